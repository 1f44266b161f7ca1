#!/usr/bin/env bash
# What a screen reader gets, read over the AT-SPI bus: run under dbus-run-session, it
# starts Xvfb, an AT-SPI listener and the program with Qt's accessibility bridge on,
# drives a picture review and a vocabulary review with real keys, and checks
#  - the two windows are frames (not fillers), the picture is an image named only
#    "Image à lire", announced when the review opens and after each verdict;
#  - after each Enter the verdict is announced (a notification shows, named with it), a
#    repeated verdict too, the focus stays in the answer field, and the field's
#    description holds the last verdict;
#  - Tab goes round the review's controls, then reaches the box "Prononcer les réponses"
#    before coming back to the answer field;
#  - in vocabulary mode the word asked is announced too;
#  - choosing a set with the arrows focuses its item with its summary and what else it
#    does (its menu) as description, the first key in the list with nothing selected too;
#  - after "Supprimer liste" no list item is announced as focused;
#  - the message box is an alert that holds its text, "Nouvelle liste" a dialog.
# Usage: dbus-run-session -- a11y.sh <mirabanto> <demo folder>
set -euo pipefail
program=$(readlink -f "$1")
demo=$(readlink -f "$2")
source "$(dirname "$0")/lib.sh"

start_accessible_display

# One picture set of one picture, so the answer is known, and a second set after it;
# one list of one word and an empty one after it.
mkdir -p "$work/dir/kana/Test" "$work/dir/kana/Zeta" "$work/dir/vocabulaire"
cp "$demo/kana/Hiragana/a.png" "$work/dir/kana/Test/a.png"
printf '[Mots]\r\na.png=0\r\n[General]\r\nScore=0\r\nNombre=1\r\n' >"$work/dir/kana/Test/infos.ini"
printf '[Mots]\r\nu.png=5\r\n[General]\r\nScore=5\r\nNombre=1\r\n' >"$work/dir/kana/Zeta/infos.ini"
printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nchat*neko=0\r\n' >"$work/dir/vocabulaire/Test.ini"
printf '[General]\r\nNombre=0\r\nScore=0\r\n' >"$work/dir/vocabulaire/Zut.ini"

events="$work/events.log"
# Started directly, not through the function, so that $! is the listener itself.
/usr/bin/python3 "$e2e_dir/atspi.py" listen "$events" >"$work/listener.out" 2>&1 &
listener_pid=$!
trap 'kill "$listener_pid" 2>/dev/null || true; end_session' EXIT
poll 150 grep -q listening "$work/listener.out" || fail "the AT-SPI listener did not start: $(cat "$work/listener.out")"

start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Announcements: the names of the notifications as they showed.
verdicts() {
    awk -F'\t' '$1 == "object:state-changed:showing" && $2 == "notification" && $5 == 1 { print $3 }' "$events"
}
# wait_verdicts <count>: until that many announcements have come.
has_verdicts() { [ "$(verdicts | wc -l)" -ge "$1" ]; }
expect_verdict() {
    poll 100 has_verdicts "$1" || fail "no announcement number $1; events:$(printf '\n'; cat "$events")"
    local got
    got=$(verdicts | sed -n "$1p")
    [ "$got" = "$2" ] || fail "announcement $1 is \"$got\", expected \"$2\""
    step "announced: $got"
}
# The last object that took the focus.
focused() { awk -F'\t' '$1 == "object:state-changed:focused" { line = $2 "/" $3 } END { print line }' "$events"; }
focus_in_answer() { [ "$(focused)" = "text/Réponse" ]; }
expect_focus_in_answer() {
    poll 50 focus_in_answer || fail "$1: the focus went to $(focused)"
}
answer() {
    xdotool type "$1"
    xdotool key Return
}

# list items focused, as "name<TAB>description", from line $1 of the events on.
focused_items() {
    tail -n +"$1" "$events" |
        awk -F'\t' '$1 == "object:state-changed:focused" && $2 == "list item" && $5 == 1 { print $3 "\t" $4 }'
}
has_focused_item() { focused_items "$1" | grep -qxF "$2"; }
expect_focused_item() {
    poll 100 has_focused_item "$1" "$2" ||
        fail "no list item focused as \"$2\"; focused: $(focused_items "$1" | tr '\t\n' '/;')"
    step "focused with its summary: $(echo "$2" | tr '\t' '/')"
}
nbsp=$'\u00a0'
hint="Entrée ou double-clic${nbsp}: mots et progrès"$'\u202f'"; clic droit ou touche Menu${nbsp}: Mots et progrès…, Réviser, les mots à revoir, dans l'autre sens, à l'écoute, les kana confondus"
from=$(($(wc -l <"$events") + 1))
click "$main" 60 248 # the empty part of the sets list: the focus, nothing selected
xdotool key Down
expect_focused_item "$from" "$(printf 'Test\tNombre : 1, Score : 0 %%. %s' "$hint")"
xdotool key Down
expect_focused_item "$from" "$(printf 'Zeta\tNombre : 1, Score : 50 %%. %s' "$hint")"

click "$main" 60 $((48 + 8))                         # the set Test
click "$main" $((32 + 184 + 64)) $((16 + 424 + 12)) # Réviser
wait_review "the review window did not map"
xdotool windowfocus --sync "$review"
expect_focus_in_answer "review started"

tree=$(atspi tree mirabanto) || fail "the program is not on the AT-SPI bus"
windows=$(echo "$tree" | awk -F'\t' '$1 == 1 { print $2 "/" $3 }')
[ "$windows" = "$(printf 'frame/Mirabanto\nframe/Mirabanto')" ] ||
    fail "the top-level windows are: $(echo $windows), expected two frames"
# (The announcement of the picture, a notification, bears its name too.)
picture=$(echo "$tree" | awk -F'\t' '$2 != "notification" && $3 == "Image à lire"')
[ "$(echo "$picture" | cut -f2,4)" = "$(printf 'image\t')" ] ||
    fail "the picture area is \"$picture\", expected an image named Image à lire with no description"
if echo "$tree" | grep -q 'a\.png'; then fail "the tree names the picture file: $(echo "$tree" | grep 'a\.png')"; fi
step "both windows are frames; the picture is an image named Image à lire"

expect_verdict 1 "Image à lire"

# Tab goes round the review's own controls, then the speech box, then the answer again.
tab_stops=()
for _ in 1 2 3 4 5 6 7 8 9 10; do
    xdotool key Tab
    sleep 0.3
    tab_stops+=("$(focused)")
    [ "${tab_stops[-1]}" = "text/Réponse" ] && break
done
[ "${tab_stops[-1]}" = "text/Réponse" ] || fail "Tab did not come back to the answer: ${tab_stops[*]}"
[ "${tab_stops[-2]}" = "check box/Prononcer les réponses" ] ||
    fail "the last stop before the answer is ${tab_stops[-2]}, not the speech box: ${tab_stops[*]}"
step "Tab stops: $(printf '%s > ' "${tab_stops[@]}")"

answer z
expect_verdict 2 "Incorrect ! La réponse était : a Image à lire"
answer z
expect_verdict 3 "Incorrect ! La réponse était : a Image à lire"
answer a
expect_verdict 4 "Correct ! Ce mot atteint 1 points Image à lire"
expect_focus_in_answer "after three answers"
step "the focus stayed in the answer field"

stop_review
click "$main" $((384 + 60)) $((48 + 8))                # the list Test
click "$main" $((384 + 184 + 64)) $((16 + 424 + 12)) # Réviser
wait_review "the review window did not open for the list"
xdotool windowfocus --sync "$review"
expect_verdict 5 "Mot à traduire : chat"
answer inu
expect_verdict 6 "Incorrect ! La réponse était : neko Mot à traduire : chat"
answer neko
expect_verdict 7 "Correct ! Ce mot atteint 1 points Mot à traduire : chat"
expect_focus_in_answer "after the vocabulary answers"
description=$(atspi tree mirabanto | awk -F'\t' '$2 == "text" && $3 == "Réponse" { print $4 }')
[ "$description" = "Correct ! Ce mot atteint 1 points Mot à traduire : chat" ] ||
    fail "the answer field's description is \"$description\""
step "the answer field's description holds the last verdict"

stop_review
# The list Test is still selected: "Supprimer liste" takes it away, and Zut, which takes
# its place, is not announced.
from=$(($(wc -l <"$events") + 1))
click "$main" $((368 + 16 + 64)) $((16 + 360 + 12))
poll 50 eval '[ "$(focused)" = "push button/Supprimer liste" ]' || fail "the focus is on $(focused)"
[ ! -e "$work/dir/vocabulaire/Test.ini" ] || fail "Supprimer liste left Test.ini"
sleep 1
[ -z "$(focused_items "$from")" ] || fail "after Supprimer liste, announced: $(focused_items "$from")"
step "after Supprimer liste no list item was announced"

# The message box and the input dialog, by their roles, with their texts.
click "$main" $((368 + 184 + 64)) $((16 + 424 + 12)) # Réviser, no list selected
has_alert() { atspi tree mirabanto | awk -F'\t' '$1 == 1 && $2 == "alert"' | grep -q .; }
poll 100 has_alert || fail "no alert: $(atspi tree mirabanto | awk -F'\t' '$1 == 1')"
atspi tree mirabanto | cut -f3 | grep -qxF "Vous n'avez selectionné aucune liste" ||
    fail "the alert does not hold its text: $(atspi tree mirabanto)"
xdotool key Return
step "the message box is an alert holding its text"
click "$main" $((368 + 184 + 64)) $((16 + 392 + 12)) # Nouvelle liste
has_dialog() { atspi tree mirabanto | awk -F'\t' '$1 == 1 && $2 == "dialog" && $3 == "Nouvelle liste"' | grep -q .; }
poll 100 has_dialog || fail "no dialog Nouvelle liste: $(atspi tree mirabanto | awk -F'\t' '$1 == 1')"
xdotool key Escape
step "Nouvelle liste is a dialog"
step "passed"
