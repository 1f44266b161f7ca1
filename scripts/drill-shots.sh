#!/usr/bin/env bash
# Takes the README's pictures of a wrong answer on a copy of the demo folder: in the review
# and in "Réviser les kana confondus", the kana expected and typed side by side with the
# stroke order beside the window, and the stroke order of "o" in a set that holds を too.
# Writes docs/wrong-answer-review.png, docs/wrong-answer-confused.png, docs/stroke-order-o.png.
# Usage: scripts/drill-shots.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(cd "$root" && cd "${1:-build}" && pwd)/src/mirabanto"
[ -x "$program" ] || { echo "drill-shots : compilez d'abord ($program manque)" >&2; exit 1; }
work=$(mktemp -d)
source "$root/tests/e2e/lib.sh"
trap 'end_session; rm -rf "$work"' EXIT
start_display
docs="$root/docs"

mkdir -p "$work/dir"
cp -R "$root/demo/." "$work/dir/"
# Hiragana learnt but for お and を, so that the review asks one of them.
sed -i 's/^\([^=[]*\.png\)=[0-9]*\r$/\1=10\r/; s/^\(o2\?\.png\)=10\r$/\1=0\r/' \
    "$work/dir/kana/Hiragana/infos.ini"
# シ answered "tsu" twice: the confused kana drill asks シ, then ツ.
mkdir -p "$work/dir/historique/kana"
{
    printf 'date (historique v2)\tsérie ou liste\tmot\tverdict\tpoints après\ttapé\tpoints avant\texercice\n'
    for minute in 1 2; do
        printf '2026-01-0%dT09:0%d:00+01:00\tKatakana\tshi.png\tfaux\t0\ttsu\t0\trévision\n' $minute $minute
    done
} >"$work/dir/historique/kana/Katakana.tsv"

# The screen around a window and the one beside it (the stroke order).
shot_around() {
    local geometry x y
    sleep 1
    import -window root "$work/root.png"
    eval "$(xdotool getwindowgeometry --shell "$1" | sed 's/^/w_/')"
    x=$((w_X > 20 ? w_X - 20 : 0))
    y=$((w_Y > 40 ? w_Y - 40 : 0))
    convert "$work/root.png" -crop "${2}x${3}+${x}+${y}" +repage "$docs/$4"
    step "docs/$4"
}

start_program
open_review 60 0 $((32 + 184 + 64))
xdotool type a
xdotool key Return
# The title, as a pattern for xdotool: its brackets escaped.
strokes_title="Ordre des traits — お (o) / を (wo)"
strokes_found() { xdotool search --onlyvisible --name 'Ordre des traits — お \(o\) / を \(wo\)' >/dev/null 2>&1; }
poll 100 strokes_found || fail "no stroke order of お and を"
shot_around "$review" 1240 760 wrong-answer-review.png
strokes=$(xdotool search --onlyvisible --name 'Ordre des traits — お \(o\) / を \(wo\)' | head -1)
settled_shot "$strokes" "$docs/stroke-order-o.png"
step "docs/stroke-order-o.png"
stop_review

click "$main" 60 $((48 + 3 * 16 + 8)) # the set Katakana
xdotool key Menu
sleep 0.5
xdotool key f
title="Réviser les kana confondus — Katakana"
poll 100 count_titled "$title" 1 || fail "the confused kana drill did not open"
drill=$(windows_titled "$title")
xdotool windowfocus --sync "$drill"
xdotool type tsu
xdotool key Return
poll 100 count_titled "Ordre des traits — シ" 1 || fail "no stroke order of シ"
shot_around "$drill" 1100 560 wrong-answer-confused.png
kill "$app_pid"
