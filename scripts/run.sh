#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program in a working directory
# made from demo/ (copied once to a per-user folder; the repository is never written).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" mirabanto
work="${XDG_DATA_HOME:-$HOME/.local/share}/mirabanto"
if [ ! -d "$work" ]; then
  mkdir -p "$work"
  cp -r "$root/demo/." "$work/"
fi
cd "$work"
exec "$root/build/src/mirabanto"
