#!/usr/bin/env bash
# End-to-end run in a real X server: starts Xvfb and the built program in a working
# directory of its own, drives it with real mouse and key events (xdotool) through
# one answered word, then checks the score file's bytes, the windows' screenshots and
# that closing the main window during a review ends the program.
# Usage: e2e.sh <mirabanto> <close_window> <demo folder> <screenshot folder>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
demo=$(readlink -f "$3")
shots=$4

source "$(dirname "$0")/lib.sh"

start_display

# The working directory: one set holding one picture (so the answer is known), beside
# the demo's sets and lists so the screenshots look like a learner's catalogue.
mkdir -p "$work/dir/kana/Test" "$work/dir/vocabulaire"
cp "$demo/kana/Hiragana/a.png" "$work/dir/kana/Test/a.png"
cp -R "$demo/kana/Hiragana" "$demo/kana/Katakana" "$demo/kana/Voyelles BMP" "$work/dir/kana/"
cp "$demo/vocabulaire/"{Animaux,"Animaux (kana)",Couleurs,Nombres}.ini "$work/dir/vocabulaire/"
printf '\xEF\xBB\xBF[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nchat*ねこ=0\r\n' >"$work/dir/vocabulaire/Test kana.ini"
score="$work/dir/kana/Test/infos.ini"
mkdir -p "$shots"

start_program
step "main window $main"
# The menu bar above the client area of 713 x 493, which keeps its size.
[ "$client_top" -gt 10 ] && [ "$client_top" -lt 60 ] || fail "a menu bar of $client_top pixels"
expect_geometry "$main" "211,130,713,$((493 + client_top))" "main window"
expect_icon "$main" "the main window"

# Sets in order: Hiragana, Katakana, Test, Voyelles BMP; rows are 16 pixels from client 32, 48.
click "$main" 60 $((48 + 2 * 16 + 8))
poll 100 count_titled mirabanto 1 || fail "no message box for the set without a score file"
dialog=$(windows_titled mirabanto)
expect_icon "$dialog" "the message box"
step "missing score file reported in a box titled mirabanto"
xdotool windowfocus --sync "$dialog"
xdotool key Return
poll 100 count_titled mirabanto 0 || fail "the message box did not close on Return"
[ ! -e "$score" ] || fail "selecting the set wrote its score file"

actualiser_x=$((32 + 64))
actualiser_y=$((16 + 424 + 12))
click "$main" "$actualiser_x" "$actualiser_y"
expect_bytes "$score" '[Mots]\r\na.png=0\r\n[General]\r\nScore=0\r\nNombre=1\r\n' "after Actualiser"
step "Actualiser wrote the score file"
xdotool mousemove --window "$main" 4 "$(client_y "$main" 4)" # no hint over the screenshot

settled_shot "$main" "$shots/main-window.png"
# The pixels are checked in the client area.
shot_main="$work/main-client.png"
convert "$shots/main-window.png" -crop "713x493+0+$client_top" +repage "$shot_main"
white=255,255,255
silver=192,192,192
expect_pixel "$shot_main" 3 3 "$white" "window corner"
expect_pixel "$shot_main" 8 200 "$white" "left of the group Kana"
expect_pixel "$shot_main" 356 200 "$white" "between the groups"
expect_pixel "$shot_main" 705 485 "$white" "bottom right corner"
expect_paper "$shot_main" 28 200 "left of ListBox1"
expect_pixel "$shot_main" 32 48 "$silver" "ListBox1 top left corner"
expect_pixel "$shot_main" 328 312 "$silver" "ListBox1 bottom right corner"
expect_paper "$shot_main" 332 200 "right of ListBox1"
expect_paper "$shot_main" 200 44 "above ListBox1"
expect_paper "$shot_main" 200 317 "below ListBox1"
expect_pixel "$shot_main" $((384 + 150)) 200 "$silver" "ListBox2"
expect_paper "$shot_main" 380 200 "left of ListBox2"
expect_not_pixel "$shot_main" 250 $((48 + 2 * 16 + 8)) "$silver" "selected row of ListBox1"
step "main window screenshot checked"

# The hint of "Actualiser" shows while the pointer rests on it, and goes when it leaves.
xdotool mousemove --window "$main" "$actualiser_x" "$(client_y "$main" "$actualiser_y")"
poll 100 count_visible 3 || fail "no hint shown over Actualiser"
xdotool mousemove --window "$main" 4 "$(client_y "$main" 4)"
poll 100 count_visible 2 || fail "the hint of Actualiser stayed after the pointer left"
step "Actualiser shows its hint"

click "$main" $((32 + 184 + 64)) $((16 + 424 + 12)) # Réviser
wait_review "the review window did not map"
step "review window $review"
expect_geometry "$review" "220,211,633,370" "review window"
expect_icon "$review" "the review window"
expect_bytes "$score" '[Mots]\r\na.png=0\r\n[General]\r\nScore=0\r\nNombre=1\r\n' "after Réviser"

answer_x=$((32 + 100))
answer_y=$((12 + 160 + 12))
click "$review" "$answer_x" "$answer_y"
xdotool windowfocus --sync "$review"
xdotool type a
xdotool key Return
expect_bytes "$score" '[Mots]\r\na.png=1\r\n[General]\r\nScore=1\r\nNombre=1\r\n' "after the answer"
step "the right answer earned its point"

shot_review="$shots/review-window.png"
settled_shot "$review" "$shot_review"
expect_pixel "$shot_review" 3 3 "$white" "review window corner"
expect_pixel "$shot_review" $((32 + 280)) "$answer_y" "$silver" "answer field"
expect_pixel "$shot_review" 8 100 "$white" "left of the group Réviser"
expect_paper "$shot_review" 28 "$answer_y" "left of the answer field"
expect_pixel "$shot_review" 32 172 "$silver" "answer field top left corner"
expect_pixel "$shot_review" 328 195 "$silver" "answer field bottom right corner"
expect_paper "$shot_review" $((32 + 280)) 168 "above the answer field"
expect_paper "$shot_review" $((32 + 280)) 199 "below the answer field"
darkest=$(convert "$shot_review" -crop 161x113+40+44 -colorspace Gray -format '%[fx:round(255*minima)]' info:)
[ "$darkest" -lt 64 ] || fail "no kana drawn in the picture area (darkest grey $darkest)"
step "review window screenshot checked"

stop_review
step "Arrêter closed the review"

# A vocabulary list in kana, answered in kana: lists in order Animaux, Animaux (kana),
# Couleurs, Nombres, Test kana.
open_review $((384 + 60)) 4 $((384 + 184 + 64))
kana_list="$work/dir/vocabulaire/Test kana.ini"
kana_answered='\xEF\xBB\xBF\r\n[General]\r\nNombre=1\r\nScore=1\r\n[Mots]\r\nchat*ねこ=1\r\n'
# xdotool types a character beyond the keyboard by remapping a spare key, which can
# race with the program reading the previous one; a garbled answer is judged wrong,
# leaves the word at 0 points and draws it again, so a second try is harmless.
for attempt in 1 2 3; do
    xdotool type --delay 120 ねこ
    xdotool key Return
    poll 30 holds "$kana_list" "$kana_answered" && break
done
holds "$kana_list" "$kana_answered" || fail "after ねこ, Test kana.ini holds $(od -An -c "$kana_list" | tr -s ' ')"
step "the answer ねこ typed in kana earned its point"
stop_review

# Closing the main window while a review is open (and the main window disabled) ends
# the program at once.
click "$main" $((32 + 184 + 64)) $((16 + 424 + 12))
poll 100 count_titled Mirabanto 2 || fail "the main window was not enabled again after Arrêter"
close_program "$main"
expect_bytes "$score" '[Mots]\r\na.png=1\r\n[General]\r\nScore=1\r\nNombre=1\r\n' "after closing"
step "closing the main window during a review ended the program"
echo "e2e: passed (screenshots in $shots)"
