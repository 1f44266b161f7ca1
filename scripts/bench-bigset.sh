#!/usr/bin/env bash
# Large-set benchmark: "Actualiser" (first and second time), "Réinitialiser" and the
# review window shown on a set of 20,000 pictures, and the review window shown on a
# list of 20,000 pairs, offscreen; then the peak memory of the whole run as the system
# counts it (/usr/bin/time -v). Runs 3 times; read the medians.
# Usage: scripts/bench-bigset.sh [build folder] [pictures]   (default: build 20000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)"
size="${2:-20000}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_bigset >/dev/null

for run in 1 2 3; do
    echo "== run $run"
    QT_QPA_PLATFORM=offscreen /usr/bin/time -f "peak memory (time -v): %M kB" \
        "$build/bench/bench_bigset" "$size" 2>&1 | grep -v -e XDG_RUNTIME_DIR -e "support raise"
done
