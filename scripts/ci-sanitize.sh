#!/usr/bin/env bash
# The checks that keep the program honest, run by CI after scripts/test.sh:
#  1. the offscreen tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#     (build folder build-sanitize); any report fails the run;
#  2. the store's fuzz target (clang's libFuzzer) for a fixed short budget on the
#     committed seed corpus (scripts/fuzz.sh runs it longer).
# Prints how long each part took.
# Usage: scripts/ci-sanitize.sh   (FUZZ_SECONDS=60 by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh build run test sanitize
fuzz_seconds="${FUZZ_SECONDS:-60}"

# Every offscreen test executable; the real-window and packaging tests need no
# sanitizer of their own, as they drive the same code.
tests=(tst_store tst_picture tst_picturesets tst_review tst_vocabulary tst_platform
       tst_mainwindow tst_listbox tst_demo tst_romaji tst_words tst_wordswindow tst_history
       tst_speech tst_rules tst_drill tst_fsrs tst_sync tst_wordsundo)

start=$(date +%s)
# -O1 with line tables only: the usual choice for sanitizers, and much quicker to
# build than full debug information.
cmake -S . -B build-sanitize -DMIRABANTO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
# The child processes that the store and review tests start.
targets=(helper_killwriter helper_killreview helper_addpoints helper_holdlock)
for t in "${tests[@]}"; do targets+=("$t"); done
cmake --build build-sanitize -j"$(nproc)" $(printf -- '--target %s ' "${targets[@]}")
built=$(date +%s)

# Qt and the system libraries are not instrumented: leaks they keep until exit are theirs.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-sanitize --output-on-failure -R "^($(IFS='|'; echo "${tests[*]}"))\$"
tested=$(date +%s)

FUZZ_SECONDS="$fuzz_seconds" scripts/fuzz.sh
fuzzed=$(date +%s)

echo "sanitizer build: $((built - start)) s, sanitizer tests: $((tested - built)) s," \
     "fuzzing (build and run): $((fuzzed - tested)) s"
