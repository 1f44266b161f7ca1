#!/usr/bin/env bash
# The "Progrès" window on very large histories (bench/bench_bighistory.cpp): a history of
# about 1 GB of answers to a list of 2,000 words, and one of 10 million lines each naming
# a word of its own. Prints, for each, how long the window's thread stopped answering,
# when the figures stood, and the process's peak memory.
# Usage: scripts/bench-bighistory.sh [build folder]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)"
export QT_QPA_PLATFORM=offscreen
cmake --build "$build" --target bench_bighistory >/dev/null
bench="$build/bench/bench_bighistory"
"$bench" answers 20000000
"$bench" words 10000000
