#!/usr/bin/env bash
# Clean-build benchmark: the program as run.sh builds it (target mirabanto, the modules it
# loads included), from an empty build folder each time, without a compiler cache, with
# the processor time (user + system) and the wall time that /usr/bin/time reports. Each
# variant is "name:source folder:cmake options"; the variants take turns in one run, so
# that they meet the same load on the machine.
# Each build's log and /usr/bin/time's report stay in build-measure-logs/.
# Usage: scripts/bench-build.sh [variant...]
#   default: "pch:.:-DMIRABANTO_UNITY=OFF" against "unity:.:" (this tree's choice)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
variants=("$@")
[ ${#variants[@]} -gt 0 ] || variants=("pch:.:-DMIRABANTO_UNITY=OFF" "unity:.:")
jobs=${BENCH_JOBS:-$(nproc)}
logs="$root/build-measure-logs"
mkdir -p "$logs"

printf '%-14s %12s %10s %10s %12s\n' variant "processor(s)" "wall(s)" "steps" "size(MiB)"
for variant in "${variants[@]}"; do
    IFS=: read -r name source options <<<"$variant"
    source="$(cd "$root" && cd "$source" && pwd)"
    build="$root/build-measure-$name"
    rm -rf "$build"
    # shellcheck disable=SC2086 # the options are words
    cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo $options >"$logs/$name.configure.log" 2>&1
    /usr/bin/time -v -o "$logs/$name.time" cmake --build "$build" -j"$jobs" --target mirabanto \
        >"$logs/$name.log" 2>&1 || { echo "$name: the build failed, see $logs/$name.log" >&2; continue; }
    user=$(awk -F': ' '/User time/ { print $2 }' "$logs/$name.time")
    sys=$(awk -F': ' '/System time/ { print $2 }' "$logs/$name.time")
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$logs/$name.time" |
        awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
    size=$(du -sm "$build" | cut -f1)
    printf '%-14s %12.1f %10.1f %10s %12s\n' "$name" "$(echo "$user + $sys" | bc)" "$wall" \
        "$(grep -c '^\[' "$logs/$name.log")" "$size"
done
