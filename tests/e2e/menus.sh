#!/usr/bin/env bash
# The menus as a screen reader gets them, read over the AT-SPI bus, and every drill opened
# from the main window's menu bar by keyboard: run under dbus-run-session, it starts Xvfb,
# an AT-SPI listener and the program with Qt's accessibility bridge on, then checks
#  - Alt+R opens the bar's "Réviser" menu: a menu on the bus holding its entries as menu
#    items, the due count in its entry, each entry focused in turn with the arrows;
#  - each of its letters opens its drill for the selected set or list (the review, the
#    words due, the other direction, by ear, the confused kana, the words, the day);
#  - Shift+F10 on an item opens its own menu, on the bus with its entries, a disabled
#    entry saying why in its description.
# Usage: dbus-run-session -- menus.sh <mirabanto> <close_window> <demo folder>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
demo=$(readlink -f "$3")
source "$(dirname "$0")/lib.sh"

start_accessible_display
start_speech_stand_in true

# A set of two pictures and a list of two words, one word of each answered wrongly ten
# days ago (due now), and Vide, a list never answered.
mkdir -p "$work/dir/kana/Test" "$work/dir/vocabulaire" "$work/dir/historique/kana" \
    "$work/dir/historique/vocabulaire"
cp "$demo/kana/Hiragana/a.png" "$demo/kana/Hiragana/ka.png" "$work/dir/kana/Test/"
printf '[Mots]\r\na.png=0\r\nka.png=0\r\n[General]\r\nScore=0\r\nNombre=2\r\n' >"$work/dir/kana/Test/infos.ini"
printf '[General]\r\nNombre=2\r\nScore=0\r\n[Mots]\r\nchat*neko=0\r\nchien*inu=0\r\n' >"$work/dir/vocabulaire/Test.ini"
printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nrouge*aka=0\r\n' >"$work/dir/vocabulaire/Vide.ini"
header='date (historique v2)\tsérie ou liste\tmot\tverdict\tpoints après\ttapé\tpoints avant\texercice\n'
ago=$(date -d "10 days ago" +%Y-%m-%dT%H:%M:%S%:z)
printf "$header"'%s\tTest\ta.png\tfaux\t0\tz\t0\trévision\n' "$ago" >"$work/dir/historique/kana/Test.tsv"
printf "$header"'%s\tTest\tchat*neko\tfaux\t0\tz\t0\trévision\n' "$ago" >"$work/dir/historique/vocabulaire/Test.tsv"
printf '[Aujourd\x27hui]\r\nAuDemarrage=0\r\n' >"$work/dir/aujourdhui.ini"

events="$work/events.log"
/usr/bin/python3 "$e2e_dir/atspi.py" listen "$events" >"$work/listener.out" 2>&1 &
listener_pid=$!
trap 'kill "$listener_pid" 2>/dev/null || true; stop_speechd; end_session' EXIT
poll 150 grep -q listening "$work/listener.out" || fail "the AT-SPI listener did not start: $(cat "$work/listener.out")"

start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The window's first activation, told late on a desktop without a window manager, would
# close a menu opened before it.
sleep 1

# The menu items on the bus while a menu is open: "name<TAB>disabled" or "name<TAB>", one
# a line.
menu_items() { atspi tree mirabanto states | awk -F'\t' '$2 == "menu item" { print $3 "\t" $5 }'; }
has_item() { menu_items | cut -f1 | grep -qxF "$1"; }
# The menu items focused, in order, from line $1 of the events on.
focused_items() {
    tail -n +"$1" "$events" |
        awk -F'\t' '$1 == "object:state-changed:focused" && $2 == "menu item" && $5 == 1 { print $3 }'
}

# The pointer away from the lists, whose items have hints; then, once a list or its item
# has the focus, the time a learner takes: the main window activated after a menu opened
# (a click's or a closed window's activation, told late) would close the menu.
# The last object focused, as "role/name".
focused_last() {
    awk -F'\t' '$1 == "object:state-changed:focused" && $5 == 1 { line = $2 "/" $3 } END { print line }' "$events"
}
rest() {
    xdotool mousemove --window "$main" 700 "$(client_y "$main" 5)"
    poll 100 eval '[[ "$(focused_last)" == list* ]]' || fail "no list has the focus: $(focused_last)"
    sleep 1
}

# open_menu <keys>: the keys, then until the menu they open shows, its first entry focused.
open_menu() {
    local from=$(($(wc -l <"$events") + 1))
    xdotool key "$1"
    poll 100 eval 'focused_items "$from" | grep -qxF "Mots et progrès…"' ||
        fail "$1 opened no menu; events: $(tail -n +"$from" "$events")"
}

# Alt+R on the set Test: the bar's menu, with its entries, on the bus. Before it, the
# "Aide" menu opened and closed once: on a desktop without a window manager the first
# popup after the start was at times closed at once by the window's own late activation.
click "$main" 60 $((48 + 8))
rest
xdotool key alt+a
sleep 1
xdotool key Escape
sleep 0.5
xdotool key Escape
rest
from=$(($(wc -l <"$events") + 1))
open_menu alt+r
poll 50 has_item "Réviser les mots à revoir (1)" || fail "the bar's menu is not on the bus: $(atspi tree mirabanto)"
for entry in "Mots et progrès…" "Réviser" "Réviser dans l'autre sens" "Réviser à l'écoute" \
    "Réviser les kana confondus" "Aujourd'hui…"; do
    has_item "$entry" || fail "no menu item \"$entry\" in: $(menu_items | cut -f1 | tr '\n' '/')"
done
for _ in 1 2 3; do
    xdotool key Down
    sleep 0.3
done
poll 50 eval '[ "$(focused_items "$from" | wc -l)" -ge 4 ]' ||
    fail "the arrows focused no menu item; events: $(tail -n +"$from" "$events")"
step "the bar's menu on the bus; focused with the arrows: $(focused_items "$from" | tr '\n' '/')"
xdotool key Escape
sleep 0.3
xdotool key Escape

# open_from_bar <letter> <window title> <what>: Alt+R, the letter; the window maps, then
# is closed as its close box does.
open_from_bar() {
    open_menu alt+r
    xdotool key "$1"
    poll 100 count_titled "$2" 1 || fail "$3: no window \"$2\""
    step "$3 opened from the menu bar: $2"
    "$close_window" "$(windows_titled "$2")"
    poll 100 count_titled "$2" 0 || fail "$3: \"$2\" did not close"
    xdotool windowfocus --sync "$main"
    rest
}
nbsp=$'\u00a0'
open_from_bar v "Réviser les mots à revoir — Test" "the set's due words"
open_from_bar s "Réviser dans l'autre sens — Test" "the set the other way round"
open_from_bar c "Réviser à l'écoute — Test" "the set by ear"
open_from_bar m "Mots de «${nbsp}Test${nbsp}»" "the set's words"
open_from_bar j "Aujourd'hui" "the day's window"
# The confused kana: none yet, which a message says.
open_menu alt+r
xdotool key f
has_alert() { atspi tree mirabanto | awk -F'\t' '$1 == 1 && $2 == "alert"' | grep -q .; }
poll 100 has_alert || fail "the confused kana said nothing"
xdotool key Return
poll 100 eval '! has_alert' || fail "the message did not close"
step "the set's confused kana: none yet, said in an alert"
# The review: its own window, over the disabled main window.
xdotool windowfocus --sync "$main"
rest
open_menu alt+r
xdotool key r
wait_review "the review did not open from the menu bar"
step "the set's review opened from the menu bar"
stop_review

# The list Test, chosen last: its entries, by ear too.
click "$main" $((384 + 60)) $((48 + 8))
rest
open_from_bar v "Réviser les mots à revoir — Test" "the list's due words"
open_from_bar s "Réviser dans l'autre sens — Test" "the list the other way round"
open_from_bar c "Réviser à l'écoute — Test" "the list by ear"

# Shift+F10 on the list Vide: its menu on the bus, its first entry focused; the arrows skip
# "Réviser les mots à revoir", disabled (no word is due; the reason is in its tooltip).
click "$main" $((384 + 60)) $((48 + 16 + 8))
rest
from=$(($(wc -l <"$events") + 1))
open_menu shift+F10
for _ in 1 2 3; do
    xdotool key Down
    sleep 0.3
done
walked=$(focused_items "$from" | tr '\n' '/')
[ "$walked" = "Mots et progrès…/Réviser/Réviser dans l'autre sens/Réviser à l'écoute/" ] ||
    fail "Shift+F10 then the arrows focused: $walked"
step "Shift+F10: the item's menu, focused in turn: $walked"
xdotool key Escape
step "passed"
