#!/usr/bin/env bash
# End-to-end run of kana typed as rōmaji: in a real X server (Xvfb), real key events
# (xdotool) type "neko" into the answer field for a word whose answer is ねこ, "hon"
# then a click on "Valider" for ほん (the final n), and "neko" for a word whose answer
# is neko; each answer must earn its point in the list's score file, byte for byte.
# Usage: romaji.sh <mirabanto>
set -euo pipefail
program=$(readlink -f "$1")

source "$(dirname "$0")/lib.sh"

start_display

# Lists in order: Chat, Livre, Romaji.
mkdir -p "$work/dir/kana" "$work/dir/vocabulaire"
bom=$'\xEF\xBB\xBF'
printf '%s[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nchat*ねこ=0\r\n' "$bom" >"$work/dir/vocabulaire/Chat.ini"
printf '%s[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nlivre*ほん=0\r\n' "$bom" >"$work/dir/vocabulaire/Livre.ini"
printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nchat*neko=0\r\n' >"$work/dir/vocabulaire/Romaji.ini"

start_program
step "main window $main"

# review <row>: opens the review of the list of that row.
review() { open_review $((384 + 60)) "$1" $((384 + 184 + 64)); }

review 0
xdotool type --delay 80 neko
xdotool key Return
expect_bytes "$work/dir/vocabulaire/Chat.ini" "${bom}\r\n[General]\r\nNombre=1\r\nScore=1\r\n[Mots]\r\nchat*ねこ=1\r\n" "after neko"
step "neko typed for ねこ earned its point"
stop_review

review 1
xdotool type --delay 80 hon
click "$review" $((32 + 64)) $((12 + 192 + 12)) # Valider
expect_bytes "$work/dir/vocabulaire/Livre.ini" "${bom}\r\n[General]\r\nNombre=1\r\nScore=1\r\n[Mots]\r\nlivre*ほん=1\r\n" "after hon"
step "hon and Valider for ほん earned its point"
stop_review

review 2
xdotool type --delay 80 neko
xdotool key Return
expect_bytes "$work/dir/vocabulaire/Romaji.ini" '[General]\r\nNombre=1\r\nScore=1\r\n[Mots]\r\nchat*neko=1\r\n' "after neko"
step "neko typed for neko earned its point"
stop_review

step "PASS"
