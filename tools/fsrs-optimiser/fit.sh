#!/bin/sh
# Runs fit.mjs (see there) after installing the pinned binding when it is missing:
#   tools/fsrs-optimiser/fit.sh answers.json > weights.json
# Needs Node 20 or later and npm (scripts/install-deps.sh installs them) and, the first
# time, the npm registry.
set -eu
here=$(dirname "$0")
if [ ! -d "$here/node_modules/@open-spaced-repetition/binding" ]; then
    # npm install with the lock file, not npm ci: the binding names platform packages that
    # the registry does not hold, which npm ci takes for a lock out of step and refuses.
    (cd "$here" && npm install --no-audit --no-fund --loglevel=error >&2)
fi
exec node "$here/fit.mjs" "$@"
