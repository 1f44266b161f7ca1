#!/usr/bin/env bash
# Renders the program's PNG icons from their SVG source (run by hand after editing the
# SVG; the PNGs are committed so that building needs no SVG renderer).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
    convert -background none mirabanto.svg -resize "${size}x$size" "PNG32:mirabanto-$size.png"
done
