#!/bin/sh
# Runs fit.mjs (see there) after installing the pinned binding when it is missing:
#   tools/fsrs-optimiser/fit.sh answers.json > weights.json
# Needs Node 20 or later and npm (scripts/install-deps.sh installs them) and, the first
# time, the npm registry.
set -eu
here=$(dirname "$0")
if [ ! -d "$here/node_modules/@open-spaced-repetition/binding" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >&2)
fi
exec node "$here/fit.mjs" "$@"
