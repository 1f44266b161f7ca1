#!/usr/bin/env bash
# End-to-end run of the words window in a real X server, without a window manager and then
# under openbox: a real double-click on a list opens it, the first pair is deleted with the
# Delete key and the question's "Oui", the score file's bytes are checked, the window is
# captured, Ctrl+Z brings the pair back and Escape closes it. Under openbox the window and
# its question must get the keyboard focus by themselves.
# Usage: words.sh <mirabanto> <screenshot folder>
set -euo pipefail
program=$(readlink -f "$1")
shots=$2

source "$(dirname "$0")/lib.sh"

score="$work/dir/vocabulaire/Test.ini"
nbsp=$'\xc2\xa0'
title="Mots de «${nbsp}Test${nbsp}»"

# scenario <label> <yes when a window manager runs>
scenario() {
    local label=$1 managed=$2 main words question
    printf '[General]\r\nNombre=3\r\nScore=17\r\n[Mots]\r\nchien*inu=4\r\nchat*neko=3\r\noiseau*tori=10\r\n' >"$score"
    step "$label"
    start_program

    # The only list, first row of ListBox2: group at 368, 16; list at 16, 32 inside it.
    xdotool mousemove --window "$main" $((368 + 16 + 40)) "$(client_y "$main" $((16 + 32 + 8)))" click --repeat 2 --delay 60 1
    poll 100 count_titled "$title" 1 || fail "$label: a double-click on the list did not open its words window"
    words=$(windows_titled "$title")
    step "$label: words window $words"

    # The table has the focus on its first row, selected: chat (sorted by the French word).
    if [ "$managed" = yes ]; then
        poll 100 has_focus "$words" || fail "$label: the words window did not get the keyboard focus"
    else
        xdotool windowfocus --sync "$words"
    fi
    xdotool key Delete
    poll 100 count_titled mirabanto 1 || fail "$label: no question before deleting"
    question=$(windows_titled mirabanto)
    if [ "$managed" = yes ]; then
        poll 100 has_focus "$question" || fail "$label: the question did not get the keyboard focus"
    else
        xdotool windowfocus --sync "$question"
    fi
    xdotool key alt+o
    poll 100 count_titled mirabanto 0 || fail "$label: the question did not close"

    expected='[General]\r\nNombre=2\r\nScore=14\r\n[Mots]\r\nchien*inu=4\r\noiseau*tori=10\r\n'
    expect_bytes "$score" "$expected" "$label: after the deletion"
    step "$label: the pair went, Nombre and Score with it"

    local shot="$shots/words-window.png"
    settled_shot "$words" "$shot"
    expect_paper "$shot" 4 4 "$label: the words window's corner"

    # Ctrl+Z brings the pair back with its points, byte for byte.
    [ "$managed" = yes ] || xdotool windowfocus --sync "$words"
    xdotool key ctrl+z
    expect_bytes "$score" '[General]\r\nNombre=3\r\nScore=17\r\n[Mots]\r\nchien*inu=4\r\nchat*neko=3\r\noiseau*tori=10\r\n' \
        "$label: after Ctrl+Z"
    step "$label: Ctrl+Z brought the pair back"

    xdotool key Escape
    poll 100 count_titled "$title" 0 || fail "$label: Escape did not close the words window"
    step "$label: Escape closed the words window"

    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

start_display
mkdir -p "$work/dir/vocabulaire" "$shots"

scenario "no window manager" no

start_wm
scenario "openbox" yes
stop_wm
echo "e2e: words window passed without a window manager and under openbox"
