#!/usr/bin/env bash
# Builds the store's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs it on the committed seed corpus
# (fuzz/corpus) for FUZZ_SECONDS seconds (default 600). Inputs it finds are kept in
# build-fuzz/corpus; a broken property or a sanitizer report fails the run and leaves
# the input as build-fuzz/crash-*. Reproduce one with: build-fuzz/fuzz_store <file>
# Usage: FUZZ_SECONDS=3600 scripts/fuzz.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-600}"

CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
mkdir -p build-fuzz/corpus
# A memory file system spares the disk the store's flushes, which would slow the
# fuzzing down a hundredfold.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="detect_leaks=0"
(cd build-fuzz && ./fuzz_store -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/" corpus "$root/fuzz/corpus")
