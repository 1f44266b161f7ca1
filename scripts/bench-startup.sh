#!/usr/bin/env bash
# Start-up benchmark: time from launch until the main window is mapped (watched
# through the X server's map events) and peak resident memory, for the program on a
# working directory of 200 picture sets and 200 vocabulary lists, against a minimal
# Qt window with the same controls. Both run in the same Xvfb, taking turns, 10 times
# each after one warm-up; medians are printed. Then the instructions each executes up
# to its window's map, and up to its first painted frame, counted once under callgrind
# (valgrind), and their ratios.
# The program is also started on the same catalogue with the conflict copies that
# Syncthing leaves of every list (BENCH_COPIES per list, 1 by default: 200 copies), put
# back before each start, which must show its window as soon as without them. With
# BENCH_REFERENCE=<another build of the program>, that build takes its turns too, on both
# catalogues, so that two versions are compared in one run.
# BENCH_FRAMES=0 counts the instructions up to the map alone, which is quicker.
# Usage: [BENCH_RUNS=n] [BENCH_COPIES=n] [BENCH_REFERENCE=program] scripts/bench-startup.sh [build folder]
#   (default: build, 10 runs)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)"
runs=${BENCH_RUNS:-10}
copies=${BENCH_COPIES:-1}
reference=${BENCH_REFERENCE:-}
frames=${BENCH_FRAMES:-1}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target mirabanto bench_startup_minimal time_to_map >/dev/null

source "$root/scripts/xvfb.sh"

# The catalogue: 200 sets of 5 pictures with their score files, 200 lists of 20 pairs.
mkdir -p "$work/kana" "$work/vocabulaire"
for i in $(seq -w 1 200); do
    set_dir="$work/kana/Série $i"
    mkdir -p "$set_dir"
    cp "$root"/demo/kana/Hiragana/{a,i,u,e,o}.png "$set_dir/"
    printf '[Mots]\r\na.png=0\r\ni.png=0\r\nu.png=0\r\ne.png=0\r\no.png=0\r\n[General]\r\nScore=0\r\nNombre=5\r\n' >"$set_dir/infos.ini"
    {
        printf '[General]\r\nNombre=20\r\nScore=0\r\n[Mots]\r\n'
        for w in $(seq 1 20); do printf 'mot%s*tango%s=0\r\n' "$w" "$w"; done
    } >"$work/vocabulaire/Liste $i.ini"
done

# The same catalogue as another machine's engine left it: each list's copies beside it.
# A start that merges them moves them away, so each start gets them back from $work/pristine.
mkdir -p "$work/synced" "$work/pristine"
cp -r "$work/kana" "$work/synced/"
cp -r "$work/vocabulaire" "$work/pristine/"
for i in $(seq -w 1 200); do
    for c in $(seq "$copies"); do
        {
            printf '[General]\r\nNombre=21\r\nScore=%s\r\n[Mots]\r\n' "$((c + 1))"
            for w in $(seq 1 20); do printf 'mot%s*tango%s=0\r\n' "$w" "$w"; done
            printf 'mot%s*nouveau=%s\r\n' "$c" "$((c + 1))"
        } >"$work/pristine/vocabulaire/Liste $i.sync-conflict-20261217-10$(printf %04d "$c")-BBBBBBB.ini"
    done
done
restore_copies() {
    rm -rf "$work/synced/vocabulaire" "$work/synced/sauvegardes" "$work/synced/historique"
    cp -r "$work/pristine/vocabulaire" "$work/synced/"
}

start_xvfb 1280x1024
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One start: prints "<milliseconds to map> <peak KiB>".
measure() {
    local folder="$work"
    if [ "${3:-}" = synced ]; then
        restore_copies
        folder="$work/synced"
    fi
    (cd "$folder" && QT_QPA_PLATFORM=xcb "$build/bench/startup/time_to_map" "$2" "$1")
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

minimal="$build/bench/startup/bench_startup_minimal"
program="$build/src/mirabanto"
# Who takes turns: "<row> <program> <title> <folder>".
runners=("minimal $minimal Minimal plain" "mirabanto $program Mirabanto plain"
    "copies $program Mirabanto synced")
if [ -n "$reference" ]; then
    runners+=("reference $reference Mirabanto plain" "refcopies $reference Mirabanto synced")
fi
# BENCH_RUNS=0 leaves the timings out and counts the instructions alone.
if [ "$runs" -gt 0 ]; then
    for runner in "${runners[@]}"; do
        read -r who path title folder <<<"$runner"
        measure "$path" "$title" "$folder" >/dev/null # warm-up
    done
    for _ in $(seq "$runs"); do
        for runner in "${runners[@]}"; do
            read -r who path title folder <<<"$runner"
            measure "$path" "$title" "$folder" >>"$work/$who.txt"
        done
    done
    declare -A ms kib
    printf '%-10s %12s %14s\n' "" "map (ms)" "peak RSS (MiB)"
    for runner in "${runners[@]}"; do
        read -r who _ <<<"$runner"
        ms[$who]=$(cut -d' ' -f1 "$work/$who.txt" | median)
        kib[$who]=$(cut -d' ' -f2 "$work/$who.txt" | median)
        printf '%-10s %12s %14s\n' "$who" "${ms[$who]}" "$(awk -v k="${kib[$who]}" 'BEGIN { printf "%.1f", k / 1024 }')"
    done
    awk -v a="${ms[mirabanto]}" -v b="${ms[minimal]}" -v c="${kib[mirabanto]}" -v d="${kib[minimal]}" \
        'BEGIN { printf "ratio      %12.2f %14.2f   (target: at most 1.20 each)\n", a / b, c / d }'
    awk -v a="${ms[copies]}" -v b="${ms[mirabanto]}" -v n="$((copies * 200))" \
        'BEGIN { printf "copies     %12.2f                  (%d copies against none; target: at most 1.10)\n", a / b, n }'
    if [ -n "$reference" ]; then
        awk -v a="${ms[refcopies]}" -v b="${ms[reference]}" \
            'BEGIN { printf "reference  %12.2f                  (the same ratio for the reference)\n", a / b }'
    fi
fi

# Callgrind writes a program's counts right after its first call of the given function,
# and the rest of the run is left out: its first request to map a window
# (xcb_map_window), that of its main window, or its first image put on the X server
# (xcb_shm_put_image), its first painted frame, which comes seconds later under
# valgrind, so that run lingers longer.
instructions() {
    # Named after the program's path too: the program and its reference share a title.
    local out="$work/callgrind-$(printf '%s' "$1" | md5sum | cut -c1-8)-$3-${5:-plain}" folder="$work"
    if [ "${5:-}" = synced ]; then
        restore_copies
        folder="$work/synced"
    fi
    (cd "$folder" && TIME_TO_MAP_LINGER_MS=$4 QT_QPA_PLATFORM=xcb \
        "$build/bench/startup/time_to_map" "$2" \
        "$(command -v valgrind)" --tool=callgrind --dump-after="$3" \
        --callgrind-out-file="$out.%p" "$1") >/dev/null 2>&1
    local dump
    dump=$(ls "$out".*.1 2>/dev/null | head -n 1)
    [ -n "$dump" ] || { echo "no callgrind dump after $3 for $2" >&2; exit 1; }
    awk '/^(summary|totals):/ { print $2; exit }' "$dump"
}
declare -A ir frame
ir[minimal]=$(instructions "$minimal" Minimal xcb_map_window 500)
ir[mirabanto]=$(instructions "$program" Mirabanto xcb_map_window 500)
ir[copies]=$(instructions "$program" Mirabanto xcb_map_window 500 synced)
# first_frame <program> <title> [synced]: the count to the first frame, or "-".
first_frame() {
    if [ "$frames" -eq 0 ]; then echo -; else instructions "$1" "$2" xcb_shm_put_image "${BENCH_LINGER_MS:-20000}" "${3:-}"; fi
}
frame[minimal]=$(first_frame "$minimal" Minimal)
frame[mirabanto]=$(first_frame "$program" Mirabanto)
frame[copies]=$(first_frame "$program" Mirabanto synced)
rows=(minimal mirabanto copies)
if [ -n "$reference" ]; then
    ir[reference]=$(instructions "$reference" Mirabanto xcb_map_window 500)
    ir[refcopies]=$(instructions "$reference" Mirabanto xcb_map_window 500 synced)
    frame[reference]=$(first_frame "$reference" Mirabanto)
    frame[refcopies]=$(first_frame "$reference" Mirabanto synced)
    rows+=(reference refcopies)
fi
printf '\n%-10s %16s %20s\n' "" "instructions to map" "to the first frame"
for who in "${rows[@]}"; do
    printf '%-10s %16s %20s\n' "$who" "${ir[$who]}" "${frame[$who]}"
done
# ratio <label> <a> <b> <c> <d> <note>: a / b, and c / d when both frames were counted.
ratio() {
    awk -v l="$1" -v a="$2" -v b="$3" -v c="$4" -v d="$5" -v n="$6" \
        'BEGIN { f = (c == "-" || d == "-") ? "-" : sprintf("%.3f", c / d); printf "%-10s %16.3f %20s   (%s)\n", l, a / b, f, n }'
}
ratio ratio "${ir[mirabanto]}" "${ir[minimal]}" "${frame[mirabanto]}" "${frame[minimal]}" "target: at most 1.05 to the map"
ratio copies "${ir[copies]}" "${ir[mirabanto]}" "${frame[copies]}" "${frame[mirabanto]}" "with copies against without"
if [ -n "$reference" ]; then
    ratio reference "${ir[refcopies]}" "${ir[reference]}" "${frame[refcopies]}" "${frame[reference]}" "the same ratio for the reference"
fi
