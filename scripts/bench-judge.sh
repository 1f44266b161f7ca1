#!/usr/bin/env bash
# Judgement benchmark on a list of 20,000 pairs and a set of 20,000 pictures, offscreen:
# 1. times, bytes written and score-file bytes read per judgement (bench_judge);
# 2. processor instructions per judgement, counted by callgrind over the judgements only;
# 3. the flush to disk apart: calls and time of fsync/fdatasync per judgement (strace).
# Usage: scripts/bench-judge.sh [build folder] [pairs] [pictures]   (default: build 20000 20000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)"
pairs="${2:-20000}"
pictures="${3:-20000}"
bench="$build/bench/bench_judge"
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_judge >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

echo "== times and input/output (200 judgements of each kind)"
"$bench" "$pairs" "$pictures" 200 2>/dev/null

echo "== instructions per judgement (callgrind, 20 judgements of each kind)"
judged=20
(cd "$out" && valgrind --tool=callgrind --instr-atstart=no \
    --callgrind-out-file="$out/cg.%p" "$bench" "$pairs" "$pictures" "$judged" >/dev/null 2>&1)
for dump in "$out"/cg.*.[0-9]*; do
    kind="$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")"
    total="$(sed -n 's/^totals: //p' "$dump")"
    [ -n "$kind" ] && printf '%-26s %12.0f instructions\n' "$kind" "$((total / judged))"
done

echo "== flush to disk (strace, 200 judgements of each kind)"
strace -f -c -e trace=fsync,fdatasync -o "$out/strace" "$bench" "$pairs" "$pictures" 200 >/dev/null 2>&1
cat "$out/strace"
echo "(800 judgements in all; a review's start flushes too)"
