#!/usr/bin/env bash
# Renders the program's PNG icon from its SVG source (run by hand after editing the SVG;
# the PNG is committed so that building needs no SVG renderer).
set -euo pipefail
cd "$(dirname "$0")"
convert -background none mirabanto.svg -resize 256x256 PNG32:mirabanto.png
