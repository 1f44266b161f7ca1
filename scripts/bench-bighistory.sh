#!/usr/bin/env bash
# Very large histories and score files (bench/bench_bighistory.cpp,
# bench/bench_historystalls.cpp, bench/bench_parsemem.cpp):
# - the "Progrès" window on a history of about 1 GB of answers to a list of 2,000 words, and
#   on one of 10 million lines each naming a word of its own: how long the window's thread
#   stopped answering, when the figures stood, and the process's peak memory;
# - a click on an item (its due count), the due review's words and the confused kana on a
#   255 MB and a 1 GB history, each beside the same work on the window's thread;
# - a 32 MB score file of section headers alone beside one of pairs of the same size.
# Usage: scripts/bench-bighistory.sh [build folder]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)"
export QT_QPA_PLATFORM=offscreen
cmake --build "$build" --target bench_bighistory bench_historystalls bench_parsemem >/dev/null
"$build/bench/bench_bighistory" answers 20000000
"$build/bench/bench_bighistory" words 10000000
"$build/bench/bench_historystalls" 255
"$build/bench/bench_historystalls" 1000
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
for kind in cap headers; do
  echo "score file: $kind"
  "$build/bench/bench_parsemem" make "$kind" "$kind.ini"
  "$build/bench/bench_parsemem" run "$kind.ini"
done
