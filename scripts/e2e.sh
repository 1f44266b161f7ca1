#!/usr/bin/env bash
# Builds, runs the end-to-end test in Xvfb, and copies its screenshots of both windows
# into docs/ for the README.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test
scripts/build.sh
ctest --test-dir build -R '^tst_e2e$' --output-on-failure
mkdir -p docs
cp build/shots/main-window.png build/shots/review-window.png docs/
echo "screenshots copied to docs/"
