#!/usr/bin/env bash
# End-to-end run of the words window in a real X server: a real double-click on a list
# opens it, a pair is selected and deleted with the Delete key and the question's "Oui",
# then the score file's bytes are checked, the window is captured and Escape closes it.
# Usage: words.sh <mirabanto> <screenshot folder>
set -euo pipefail
program=$(readlink -f "$1")
shots=$2

source "$(dirname "$0")/lib.sh"

score="$work/dir/vocabulaire/Test.ini"
score_is() { [ -f "$score" ] && [ "$(od -An -c "$score")" = "$(printf '%b' "$1" | od -An -c)" ]; }

start_xvfb 1280x1024 || fail "Xvfb did not start"
step "Xvfb on $DISPLAY"

mkdir -p "$work/dir/vocabulaire" "$shots"
printf '[General]\r\nNombre=3\r\nScore=17\r\n[Mots]\r\nchien*inu=4\r\nchat*neko=3\r\noiseau*tori=10\r\n' >"$score"

(cd "$work/dir" && exec env QT_QPA_PLATFORM=xcb "$program") >"$work/program.log" 2>&1 &
app_pid=$!

poll 100 count_titled Mirabanto 1 || fail "the main window did not map"
main=$(windows_titled Mirabanto)

# The only list, first row of ListBox2: group at 368, 16; list at 16, 32 inside it.
xdotool mousemove --window "$main" $((368 + 16 + 40)) $((16 + 32 + 8)) click --repeat 2 --delay 60 1
title="Mots de « Test »"
poll 100 count_titled "$title" 1 || fail "a double-click on the list did not open its words window"
words=$(windows_titled "$title")
step "words window $words"

# The table has the focus on its first row, selected: chat (sorted by the French word).
xdotool windowfocus --sync "$words"
xdotool key Delete
poll 100 count_titled mirabanto 1 || fail "no question before deleting"
question=$(windows_titled mirabanto)
xdotool windowfocus --sync "$question"
xdotool key alt+o
poll 100 count_titled mirabanto 0 || fail "the question did not close"

expected='[General]\r\nNombre=2\r\nScore=14\r\n[Mots]\r\nchien*inu=4\r\noiseau*tori=10\r\n'
poll 100 score_is "$expected" || fail "after the deletion Test.ini holds $(od -An -c "$score" | tr -s ' ')"
step "the pair went, Nombre and Score with it"

shot="$shots/words-window.png"
settled_shot "$words" "$shot"
expect_paper "$shot" 4 4 "the words window's corner"
step "screenshot $shot"

xdotool windowfocus --sync "$words"
xdotool key Escape
poll 100 count_titled "$title" 0 || fail "Escape did not close the words window"
step "Escape closed the words window"
