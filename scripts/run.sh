#!/usr/bin/env bash
# Installs what building and running need, builds, and starts the program in a working
# directory made from demo/ (copied to a per-user folder when that folder is missing or
# empty; the repository is never written). Each of the three steps says itself in one
# French line; what apt and the compiler print goes to build/run.log, named from the
# start and whose end is shown when a step fails. While the program compiles, its line
# tells how far the build is, updated in place.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/build"
log="$root/build/run.log"
: >"$log"
echo "Journal détaillé : $log"

fail() {
  echo "Échec. Fin du journal ($log) :" >&2
  tail -n 40 "$log" >&2
  exit 1
}

# step <line> <command...>: says the line, runs the command into the log.
step() {
  echo "$1"
  shift
  "$@" >>"$log" 2>&1 || fail
}

# The build's progress, "[ 42%]" in the lines the build writes, shown on one line that
# is written again as it moves; on a terminal only, where a line can be written over.
build_step() {
  local line="Compilation de Mirabanto (plusieurs minutes la première fois)…"
  if [ ! -t 1 ]; then
    step "$line" "$@"
    return
  fi
  "$@" >>"$log" 2>&1 &
  local pid=$! shown="" percent
  while kill -0 "$pid" 2>/dev/null; do
    percent=$(grep -ao '^\[ *[0-9]*%\]' "$log" | tail -n 1 | tr -dc '0-9')
    if [ -n "$percent" ] && [ "$percent" != "$shown" ]; then
      shown=$percent
      printf '\r\033[K%s %s %%' "$line" "$percent"
    elif [ -z "$shown" ]; then
      shown=0
      printf '\r\033[K%s' "$line"
    fi
    sleep 1
  done
  if wait "$pid"; then
    printf '\r\033[K%s terminée.\n' "${line%% (*}"
  else
    echo
    fail
  fi
}

step "Installation des paquets Debian nécessaires (s'il en manque)…" \
  "$root/scripts/install-deps.sh" build run
build_step "$root/scripts/build.sh" mirabanto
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
