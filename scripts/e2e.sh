#!/usr/bin/env bash
# Builds and runs the end-to-end test in Xvfb; its screenshots stay in build/shots/. The
# README's pictures are taken on the demo by scripts/demo-shots.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test
scripts/build.sh
ctest --test-dir build -R '^tst_e2e$' --output-on-failure
echo "screenshots in build/shots/"
