#!/usr/bin/env bash
# End-to-end run under a window manager (openbox) in a real X server: the keys of the
# focused buttons, and the review window as a window of the main window's (transient
# for it, kept above it, active after a click on the disabled main window); then the
# same click without a window manager, where the program alone keeps the order.
# Usage: wm.sh <mirabanto> <close_window> <demo folder>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
demo=$(readlink -f "$3")

source "$(dirname "$0")/lib.sh"

active_window() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
is_active() { [ "$(active_window)" = "$(printf '0x%x' "$1")" ]; }
# The managed windows from bottom to top, as the window manager stacks them.
topmost() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | tail -n 1 | tr -d ' '; }
is_topmost() { [ "$(topmost)" = "$(printf '0x%x' "$1")" ]; }
client_origin() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

start_display
start_wm

# One set holding one picture at 5 points.
mkdir -p "$work/dir/kana/Test"
cp "$demo/kana/Hiragana/a.png" "$work/dir/kana/Test/a.png"
score="$work/dir/kana/Test/infos.ini"
printf '[Mots]\r\na.png=5\r\n[General]\r\nScore=5\r\nNombre=1\r\n' >"$score"

start_program
poll 100 is_active "$main" || fail "the main window is not active"
poll 100 has_focus "$main" || fail "the main window has no keyboard focus"
step "main window $main"

# The list of sets has the focus; Tab moves it to "Réviser", and Enter presses it.
xdotool key Tab
xdotool key Return
poll 100 count_titled mirabanto 1 || fail "Enter on the focused Réviser showed no message"
dialog=$(windows_titled mirabanto)
poll 100 is_active "$dialog" || fail "the message box is not active"
xdotool key Return
poll 100 count_titled mirabanto 0 || fail "the message box did not close on Return"
step "Tab to Réviser then Enter: the message that no set is selected"

click "$main" 60 $((48 + 8))           # the set Test
click "$main" $((32 + 184 + 64)) $((16 + 424 + 12)) # Réviser
wait_review "the review window did not map"
poll 100 is_active "$review" || fail "the review window is not active"
step "review window $review"

transient=$(xprop -id "$review" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ "$transient" = "$(printf '0x%x' "$main")" ] ||
    fail "the review window is transient for '$transient', not for the main window"
read -r mx my _ _ < <(client_origin "$main")
read -r rx ry rw rh < <(client_origin "$review")
[ "$((rx - mx)),$((ry - my)),$rw,$rh" = "9,81,633,370" ] ||
    fail "review window at $((rx - mx)),$((ry - my)) from the main window, size ${rw}x$rh"
step "the review window is transient for the main window, in its place"

# A click on the part of the disabled main window that shows: the review window
# stays above it and active.
click "$main" 700 20
sleep 0.5
poll 100 is_topmost "$review" || fail "the main window came over the review window"
poll 100 is_active "$review" || fail "the review window is not active after a click on the main window"
step "a click on the main window leaves the review window on top and active"

# "Valider" clicked with the mouse judges the empty answer and keeps the focus; Enter
# presses it again.
click "$review" $((32 + 64)) $((12 + 192 + 12))
expect_bytes "$score" '[Mots]\r\na.png=2\r\n[General]\r\nScore=2\r\nNombre=1\r\n' "after Valider clicked"
xdotool key Return
expect_bytes "$score" '[Mots]\r\na.png=0\r\n[General]\r\nScore=0\r\nNombre=1\r\n' "after Enter on Valider"
step "Enter pressed the focused Valider again"

stop_review
poll 100 is_active "$main" || fail "the main window is not active after the review"

close_program "$main"
step "passed under openbox"

# Without a window manager the program alone keeps the review window in front: a click
# on the main window gives the keyboard focus back to the review window.
stop_wm
step "without a window manager"
start_program
click "$main" 60 $((48 + 8))
click "$main" $((32 + 184 + 64)) $((16 + 424 + 12))
wait_review "the review window did not map without a window manager"
expect_geometry "$review" "220,211,633,370" "review window"
# xwininfo lists the top-level windows from top to bottom.
review_above_main() {
    xwininfo -root -children | awk '{print $1}' | grep -E "^($(printf '0x%x' "$main")|$(printf '0x%x' "$review"))$" |
        head -n 1 | grep -qx "$(printf '0x%x' "$review")"
}
click "$main" 700 20
sleep 0.5
poll 100 has_focus "$review" || fail "without a window manager the review window lost the focus to the main window"
review_above_main || fail "without a window manager the main window came over the review window"
step "without a window manager a click on the main window leaves the focus in the review window"
close_program "$main"
echo "e2e: passed under openbox and without a window manager"
