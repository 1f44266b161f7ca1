#!/usr/bin/env bash
# Installs the Debian packages of the purposes named: build, run, test, package,
# sanitize; with none, all of them. One list per purpose, one package per line.
# Open JTalk's voice (for run and test) is in Debian's contrib component: it is installed
# when contrib is enabled; --contrib (or a CI run, CI=true) enables contrib on this machine
# first, otherwise one line says how to.
# Usage: scripts/install-deps.sh [--contrib] [purpose...]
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
  qt6-multimedia-dev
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
  libqt6multimedia6
  open-jtalk
  open-jtalk-mecab-naist-jdic
)
# Open JTalk's voice, from the contrib component, for run and test.
voice=hts-voice-nitech-jp-atr503-m001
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
  mecab
  pulseaudio
  pulseaudio-utils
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

contrib=false
[ "${CI:-}" = true ] && contrib=true
purposes=()
for argument in "$@"; do
  if [ "$argument" = --contrib ]; then contrib=true; else purposes+=("$argument"); fi
done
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

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing_lean=()
missing_full=()
for p in "${lean[@]}"; do installed "$p" || missing_lean+=("$p"); done
for p in "${full[@]}"; do installed "$p" || missing_full+=("$p"); done
# The voice, with run or test, when it is missing: contrib enabled here when asked.
wants_voice=false
for purpose in "${purposes[@]}"; do
  if [ "$purpose" = run ] || [ "$purpose" = test ]; then installed "$voice" || wants_voice=true; fi
done
contrib_file=/etc/apt/sources.list.d/mirabanto-contrib.sources
contrib_enabled() {
  grep -rqsE '^(Components:.*[[:space:]]contrib([[:space:]]|$)|deb .*[[:space:]]contrib([[:space:]]|$))' \
    /etc/apt/sources.list /etc/apt/sources.list.d/
}
enable_contrib=false
if $wants_voice && ! contrib_enabled; then
  if $contrib; then
    enable_contrib=true
  else
    echo "install-deps : la voix japonaise naturelle ($voice) est dans la section contrib de Debian, qui n'est pas activée : ajoutez « contrib » aux « Components » de /etc/apt/sources.list.d/debian.sources (ou lancez ce script avec --contrib), puis relancez-le." >&2
    wants_voice=false
  fi
fi
[ ${#missing_lean[@]} -gt 0 ] || [ ${#missing_full[@]} -gt 0 ] || $wants_voice || exit 0

commands=()
if $enable_contrib; then
  # The suites of Debian's own source file, read here so that a mirror stays the same.
  suites=$(awk '/^Suites:/ && !done { $1 = ""; print; done = 1 }' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
  uris=$(awk '/^URIs:/ && !done { $1 = ""; print; done = 1 }' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
  [ -n "$suites" ] || suites=" $(. /etc/os-release && echo "$VERSION_CODENAME")"
  [ -n "$uris" ] || uris=" http://deb.debian.org/debian"
  echo "install-deps : activation de la section contrib de Debian sur cette machine ($contrib_file), pour la voix $voice." >&2
  commands+=("write_contrib")
fi
commands+=("apt-get update")
[ ${#missing_lean[@]} -eq 0 ] || commands+=("apt-get install -y --no-install-recommends ${missing_lean[*]}")
[ ${#missing_full[@]} -eq 0 ] || commands+=("apt-get install -y ${missing_full[*]}")
$wants_voice && commands+=("apt-get install -y --no-install-recommends $voice")
write_contrib() {
  printf 'Types: deb\nURIs:%s\nSuites:%s\nComponents: contrib\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uris" "$suites" | "${as_root[@]}" tee "$contrib_file" >/dev/null
}
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps : il manque des paquets Debian et sudo n'est pas installé." >&2
    echo "Lancez ces commandes en tant qu'administrateur (par exemple après « su - ») :" >&2
    for command in "${commands[@]}"; do
      [ "$command" = write_contrib ] || printf '  %s\n' "$command" >&2
    done
    echo "puis relancez ce script." >&2
    exit 1
  fi
  as_root=(sudo)
fi
for command in "${commands[@]}"; do
  if [ "$command" = write_contrib ]; then
    write_contrib
    continue
  fi
  # shellcheck disable=SC2086 # the package names hold no blanks
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive $command
done
