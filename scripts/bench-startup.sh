#!/usr/bin/env bash
# Start-up benchmark: time from launch until the main window is mapped, and peak
# resident memory, for the program on a working directory of 200 picture sets and
# 200 vocabulary lists, against a minimal Qt window with the same controls. Both run
# in the same Xvfb, 10 times each after one warm-up; medians are printed.
# Usage: scripts/bench-startup.sh [build folder]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)"
runs=${BENCH_RUNS:-10}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target mirabanto bench_startup_minimal >/dev/null

work=$(mktemp -d)
source "$root/scripts/xvfb.sh"
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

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

now_ns() { date +%s%N; }

# One start: prints "<milliseconds to map> <peak KiB>".
measure() {
    local program=$1 title=$2 started mapped window
    started=$(now_ns)
    (cd "$work" && exec env QT_QPA_PLATFORM=xcb "$program") >"$work/program.log" 2>&1 &
    app_pid=$!
    window=""
    for _ in $(seq 5000); do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.002
    done
    mapped=$(now_ns)
    if [ -z "$window" ]; then
        echo "$title never mapped:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    # Let the first paint and whatever follows it settle before reading the peak.
    sleep 0.5
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "$(((mapped - started) / 1000000)) $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A ms kib
for who in minimal mirabanto; do
    if [ "$who" = minimal ]; then
        program="$build/bench/startup/bench_startup_minimal" title=Minimal
    else
        program="$build/src/mirabanto" title=Mirabanto
    fi
    measure "$program" "$title" >/dev/null # warm-up
    : >"$work/$who.txt"
    for _ in $(seq "$runs"); do measure "$program" "$title" >>"$work/$who.txt"; done
    ms[$who]=$(cut -d' ' -f1 "$work/$who.txt" | median)
    kib[$who]=$(cut -d' ' -f2 "$work/$who.txt" | median)
done

printf '%-10s %12s %14s\n' "" "map (ms)" "peak RSS (MiB)"
for who in minimal mirabanto; do
    printf '%-10s %12s %14s\n' "$who" "${ms[$who]}" "$(awk -v k="${kib[$who]}" 'BEGIN { printf "%.1f", k / 1024 }')"
done
awk -v a="${ms[mirabanto]}" -v b="${ms[minimal]}" -v c="${kib[mirabanto]}" -v d="${kib[minimal]}" \
    'BEGIN { printf "ratio      %12.2f %14.2f   (target: at most 1.20 each)\n", a / b, c / d }'
