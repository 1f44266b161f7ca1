#!/usr/bin/env bash
# Start-up benchmark: time from launch until the main window is mapped (watched
# through the X server's map events) and peak resident memory, for the program on a
# working directory of 200 picture sets and 200 vocabulary lists, against a minimal
# Qt window with the same controls. Both run in the same Xvfb, taking turns, 10 times
# each after one warm-up; medians are printed. Then the instructions each executes up
# to its window's map, and up to its first painted frame, counted once under callgrind
# (valgrind), and their ratios.
# Usage: [BENCH_RUNS=n] scripts/bench-startup.sh [build folder]   (default: build, 10 runs)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)"
runs=${BENCH_RUNS:-10}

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

start_xvfb 1280x1024
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One start: prints "<milliseconds to map> <peak KiB>".
measure() {
    (cd "$work" && QT_QPA_PLATFORM=xcb "$build/bench/startup/time_to_map" "$2" "$1")
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

minimal="$build/bench/startup/bench_startup_minimal"
program="$build/src/mirabanto"
# BENCH_RUNS=0 leaves the timings out and counts the instructions alone.
if [ "$runs" -gt 0 ]; then
    measure "$minimal" Minimal >/dev/null # warm-up
    measure "$program" Mirabanto >/dev/null
    for _ in $(seq "$runs"); do
        measure "$minimal" Minimal >>"$work/minimal.txt"
        measure "$program" Mirabanto >>"$work/mirabanto.txt"
    done
    declare -A ms kib
    for who in minimal mirabanto; do
        ms[$who]=$(cut -d' ' -f1 "$work/$who.txt" | median)
        kib[$who]=$(cut -d' ' -f2 "$work/$who.txt" | median)
    done

    printf '%-10s %12s %14s\n' "" "map (ms)" "peak RSS (MiB)"
    for who in minimal mirabanto; do
        printf '%-10s %12s %14s\n' "$who" "${ms[$who]}" "$(awk -v k="${kib[$who]}" 'BEGIN { printf "%.1f", k / 1024 }')"
    done
    awk -v a="${ms[mirabanto]}" -v b="${ms[minimal]}" -v c="${kib[mirabanto]}" -v d="${kib[minimal]}" \
        'BEGIN { printf "ratio      %12.2f %14.2f   (target: at most 1.20 each)\n", a / b, c / d }'
fi

# Callgrind writes a program's counts right after its first call of the given function,
# and the rest of the run is left out: its first request to map a window
# (xcb_map_window), that of its main window, or its first image put on the X server
# (xcb_shm_put_image), its first painted frame, which comes seconds later under
# valgrind, so that run lingers longer.
instructions() {
    local out="$work/callgrind-$2-$3"
    (cd "$work" && TIME_TO_MAP_LINGER_MS=$4 QT_QPA_PLATFORM=xcb \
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
frame[minimal]=$(instructions "$minimal" Minimal xcb_shm_put_image "${BENCH_LINGER_MS:-20000}")
frame[mirabanto]=$(instructions "$program" Mirabanto xcb_shm_put_image "${BENCH_LINGER_MS:-20000}")
printf '\n%-10s %16s %20s\n' "" "instructions to map" "to the first frame"
for who in minimal mirabanto; do
    printf '%-10s %16s %20s\n' "$who" "${ir[$who]}" "${frame[$who]}"
done
awk -v a="${ir[mirabanto]}" -v b="${ir[minimal]}" -v c="${frame[mirabanto]}" -v d="${frame[minimal]}" \
    'BEGIN { printf "ratio      %16.3f %20.3f   (target: at most 1.05 to the map)\n", a / b, c / d }'
