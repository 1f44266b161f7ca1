#!/usr/bin/env bash
# Builds the Debian package in its own build folder (build-deb/, or the folder given):
# only the program, with the compiler and linker flags of Debian's package builds and
# without the tests and benchmarks. Prints the path of the .deb on its last line.
set -euo pipefail
# CPack writes the demo's file names ("Hiragana — combinaisons"): it needs a UTF-8
# locale, which a fresh container does not set.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-deb}"
# Every tool of the packaging, checked before the compile rather than after it.
missing=()
for tool in cmake cpack dpkg-deb dpkg-shlibdeps file strip gzip; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "build-deb : outils manquants : ${missing[*]}" >&2
    echo "Installez-les avec : scripts/install-deps.sh build package" >&2
    exit 1
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DMIRABANTO_DPKG_BUILDFLAGS=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >&2
cmake --build "$build" -j"$(nproc)" --target mirabanto >&2
rm -f "$build"/mirabanto_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/mirabanto_*.deb
