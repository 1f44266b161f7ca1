#!/usr/bin/env bash
# Installs the Debian packages of the purposes named: build, run, test, package,
# sanitize; with none, all of them. One list per purpose, one package per line.
# Usage: scripts/install-deps.sh [purpose...]
# shellcheck disable=SC2034 # the lists are read by name below
set -euo pipefail

# Compiling the program.
build=(
  build-essential
  cmake
  qt6-base-dev
  qt6-base-dev-tools
  qt6-charts-dev
  qt6-speech-dev
  libmecab-dev
  qt6-declarative-dev
  libgl-dev
)
# Running it: the window system plugins, the fonts of its texts and kana, the speech.
run=(
  qt6-qpa-plugins
  fonts-dejavu-core
  fonts-ipafont-gothic
  fonts-kanjistrokeorders
  qt6-translations-l10n
  qt6-speech-speechd-plugin
  speech-dispatcher
  speech-dispatcher-espeak-ng
  libmecab2
  mecab-ipadic-utf8
)
# The tests: real windows under Xvfb, screenshots, the accessibility bus, two
# synchronisation engines talking over their REST interface.
test=(
  xvfb
  xdotool
  imagemagick
  x11-utils
  libx11-dev
  openbox
  at-spi2-core
  python3-pyatspi
  dbus
  espeak-ng
  sox
  valgrind
  syncthing
  curl
)
# The Debian package and its checks.
package=(
  dpkg-dev
  file
  lintian
  appstream
  desktop-file-utils
  man-db
)
# The sanitizer build and the fuzz target.
sanitize=(
  clang
  libclang-rt-14-dev
)

purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(build run test package sanitize)
# Building and running take their packages' dependencies only: what these packages
# merely recommend (themes, translations, a desktop bus...) is no need of ours. The
# tools of the other purposes come with their recommendations (Xvfb needs its fonts).
lean=()
full=()
for purpose in "${purposes[@]}"; do
  case "$purpose" in
  build | run | test | package | sanitize) ;;
  *) echo "install-deps : usage inconnu « $purpose » (build, run, test, package ou sanitize)" >&2; exit 2 ;;
  esac
  declare -n list="$purpose"
  if [ "$purpose" = build ] || [ "$purpose" = run ]; then lean+=("${list[@]}"); else full+=("${list[@]}"); fi
  unset -n list
done

# The check of the fitted scheduler against the reference optimiser runs it on Node.js
# with npm (tools/fsrs-optimiser); a machine that has no Node yet gets Debian's.
if [[ " ${purposes[*]} " == *" test "* ]] && ! command -v npm >/dev/null; then
  full+=(nodejs npm)
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing_lean=()
missing_full=()
for p in "${lean[@]}"; do installed "$p" || missing_lean+=("$p"); done
for p in "${full[@]}"; do installed "$p" || missing_full+=("$p"); done
[ ${#missing_lean[@]} -gt 0 ] || [ ${#missing_full[@]} -gt 0 ] || exit 0

commands=("apt-get update")
[ ${#missing_lean[@]} -eq 0 ] || commands+=("apt-get install -y --no-install-recommends ${missing_lean[*]}")
[ ${#missing_full[@]} -eq 0 ] || commands+=("apt-get install -y ${missing_full[*]}")
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps : il manque des paquets Debian et sudo n'est pas installé." >&2
    echo "Lancez ces commandes en tant qu'administrateur (par exemple après « su - ») :" >&2
    printf '  %s\n' "${commands[@]}" >&2
    echo "puis relancez ce script." >&2
    exit 1
  fi
  as_root=(sudo)
fi
for command in "${commands[@]}"; do
  # shellcheck disable=SC2086 # the package names hold no blanks
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive $command
done
