#!/usr/bin/env bash
# Installs what building and running need, builds, and starts the program in a working
# directory made from demo/ (copied to a per-user folder when that folder is missing or
# empty; the repository is never written).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" build run
"$root/scripts/build.sh" mirabanto
# A relative XDG_DATA_HOME is invalid and ignored, as the XDG rule says.
data="${XDG_DATA_HOME:-}"
case "$data" in /*) ;; *) data="$HOME/.local/share" ;; esac
work="$data/mirabanto"
if [ ! -d "$work" ] || [ -z "$(ls -A "$work")" ]; then
  mkdir -p "$work"
  cp -r "$root/demo/." "$work/"
fi
cd "$work"
exec "$root/build/src/mirabanto"
