#!/usr/bin/env bash
# Installs what building and running need, builds, and starts the program in a working
# directory made from demo/ (copied to a per-user folder when that folder is missing or
# empty; the repository is never written). Each of the three steps says itself in one
# French line; what apt and the compiler print goes to build/run.log, whose end is shown
# when a step fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/build"
log="$root/build/run.log"
: >"$log"

# step <line> <command...>: says the line, runs the command into the log.
step() {
  echo "$1"
  shift
  if ! "$@" >>"$log" 2>&1; then
    echo "Échec. Fin du journal ($log) :" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
}

step "Installation des paquets Debian nécessaires (s'il en manque)…" \
  "$root/scripts/install-deps.sh" build run
step "Compilation de Mirabanto (plusieurs minutes la première fois)…" \
  "$root/scripts/build.sh" mirabanto
# A relative XDG_DATA_HOME is invalid and ignored, as the XDG rule says.
data="${XDG_DATA_HOME:-}"
case "$data" in /*) ;; *) data="$HOME/.local/share" ;; esac
work="$data/mirabanto"
if [ ! -d "$work" ] || [ -z "$(ls -A "$work")" ]; then
  mkdir -p "$work"
  cp -r "$root/demo/." "$work/"
fi
echo "Démarrage de Mirabanto dans $work…"
cd "$work"
exec "$root/build/src/mirabanto"
