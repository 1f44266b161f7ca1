#!/usr/bin/env bash
# Installs what building, running and testing need, builds, and runs every test
# through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test
scripts/build.sh
ctest --test-dir build --output-on-failure
