#!/usr/bin/env bash
# End-to-end run of the answers' history, read over the AT-SPI bus as a screen reader
# would: run under dbus-run-session, it starts Xvfb, an AT-SPI registry and the program
# with Qt's accessibility bridge on, answers a real review of a one-word list with real
# keys (right, wrong, right), checks the history file, then opens the list's words window
# and its "Progrès" window and reads the day's figures, the word's figures and the latest
# review from the accessibility tree. A few earlier days of history are prepared so the
# chart has a shape; the screenshot of the window goes to the screenshot folder.
# Usage: dbus-run-session -- history.sh <mirabanto> <close_window> <screenshot folder>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
shots=$3
source "$(dirname "$0")/lib.sh"

start_accessible_display
mkdir -p "$shots"

# One word left to learn, so every draw asks it; two memorised ones with a past.
mkdir -p "$work/dir/vocabulaire" "$work/dir/historique/vocabulaire"
printf '[General]\r\nNombre=3\r\nScore=20\r\n[Mots]\r\nchat*neko=0\r\nchien*inu=10\r\noiseau*tori=10\r\n' \
    >"$work/dir/vocabulaire/Test.ini"
history="$work/dir/historique/vocabulaire/Test.tsv"
{
    printf 'date\tsérie ou liste\tmot\tverdict\tpoints\n'
    points_chien=6 points_oiseau=4
    for days in 6 5 4 3 2 1; do
        day=$(date -u -d "-$days days" +%Y-%m-%d)
        printf '%sT18:00:00+00:00\tTest\tchat*neko\tfaux\t0\n' "$day"
        if [ $points_chien -lt 10 ]; then
            points_chien=$((points_chien + 1))
            printf '%sT18:01:00+00:00\tTest\tchien*inu\tjuste\t%d\n' "$day" "$points_chien"
        fi
        if [ $((days % 2)) -eq 0 ]; then
            points_oiseau=$((points_oiseau + 2))
            printf '%sT18:02:00+00:00\tTest\toiseau*tori\tjuste\t%d\n' "$day" "$((points_oiseau - 1))"
            printf '%sT18:03:00+00:00\tTest\toiseau*tori\tjuste\t%d\n' "$day" "$points_oiseau"
        fi
    done
} >"$history"
prepared=$(wc -l <"$history")
# A word is due: the day's window would open over the catalogue at the start.
printf '[Aujourd\x27hui]\r\nAuDemarrage=0\r\n' >"$work/dir/aujourdhui.ini"

# The accessibility bus is started before the program, which looks for it once.
atspi tree mirabanto >/dev/null 2>&1 || true
start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TZ=UTC
step "main window $main"

# The list (first row of ListBox2, group at 368, 16), then its "Réviser".
click "$main" $((368 + 16 + 40)) $((16 + 32 + 8))
click "$main" $((368 + 184 + 64)) $((16 + 424 + 12))
wait_review "the review window did not map"
xdotool windowfocus --sync "$review"
for typed in neko x neko; do
    xdotool type --delay 40 "$typed"
    xdotool key Return
    sleep 0.3
done
lines_are() { [ "$(wc -l <"$history")" -eq "$1" ]; }
poll 100 lines_are $((prepared + 3)) || fail "the history holds $(wc -l <"$history") lines, expected $((prepared + 3))"
answers=$(tail -n 3 "$history" | cut -f2-5 | tr '\t\n' ' |')
[ "$answers" = "Test chat*neko juste 1|Test chat*neko faux 0|Test chat*neko juste 1|" ] ||
    fail "the review's lines are: $answers"
today=$(date -u +%Y-%m-%d)
[ "$(tail -n 3 "$history" | cut -c1-10 | sort -u)" = "$today" ] || fail "the lines are not dated today"
step "three judgements, three lines: $answers"
"$close_window" "$review"
poll 100 count_titled Mirabanto 1 || fail "the review window did not close"

# The words window (double-click on the list), then "Progrès" with its mnemonic.
xdotool mousemove --window "$main" $((368 + 16 + 40)) "$(client_y "$main" $((16 + 32 + 8)))" click --repeat 2 --delay 60 1
nbsp=$'\xc2\xa0'
words_title="Mots de «${nbsp}Test${nbsp}»"
poll 100 count_titled "$words_title" 1 || fail "the words window did not open"
words=$(windows_titled "$words_title")
xdotool windowfocus --sync "$words"
xdotool key alt+p
progress_title="Progrès de «${nbsp}Test${nbsp}»"
poll 100 count_titled "$progress_title" 1 || fail "the Progrès window did not open"
progress=$(windows_titled "$progress_title")
step "Progrès window $progress"

tree=$(atspi tree mirabanto) || fail "the program is not on the AT-SPI bus"
has() { echo "$tree" | grep -qF -- "$1"; }
latest=$(echo "$tree" | awk -F'\t' '$3 ~ /^Dernière révision/ { print $3; exit }')
[[ "$latest" == "Dernière révision${nbsp}: le $(date -u +%d/%m/%Y) de "*", 3 réponses, 2 justes. Aucun mot n'a été mémorisé." ]] ||
    fail "the latest review reads \"$latest\""
step "read: $latest"
# The day's row of the table beside the chart: date, score, right, wrong, total.
day_row=$(echo "$tree" | awk -F'\t' -v day="$(date -u +%d/%m/%Y)" '
    found && $2 == "table cell" { row = row "|" $3; if (++cells == 4) { print row; exit } }
    $2 == "table cell" && $3 == day { found = 1; row = $3 }')
[ "$day_row" = "$(date -u +%d/%m/%Y)|70,0${nbsp}%|2|1|3" ] || fail "today's row reads \"$day_row\""
step "today's row: $day_row"
has "Graphique${nbsp}: score et réponses par jour" || fail "no chart in the tree"

settled_shot "$progress" "$shots/progress.png"
expect_not_pixel "$shots/progress.png" 4 4 "0,0,0" "the Progrès window is painted"

# The words that resist: the second tab, read the same way.
xdotool windowfocus --sync "$progress"
xdotool key alt+m
sleep 0.5
tree=$(atspi tree mirabanto)
word_row=$(echo "$tree" | awk -F'\t' '
    found && $2 == "table cell" { row = row "|" $3; if (++cells == 3) { print row; exit } }
    $2 == "table cell" && $3 == "chat — neko" { found = 1; row = $3 }')
[ "$word_row" = "chat — neko|9|7|77,8${nbsp}%" ] || fail "the word's row reads \"$word_row\""
first_word=$(echo "$tree" | awk -F'\t' '$2 == "table cell" && $3 ~ / — / { print $3; exit }')
[ "$first_word" = "chat — neko" ] || fail "the word most often wrong is not first: $first_word"
step "most often wrong first: $word_row"
settled_shot "$progress" "$shots/progress-words.png"

xdotool key Escape
poll 100 count_titled "$progress_title" 0 || fail "Escape did not close the Progrès window"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "e2e: the review's answers reached the history and the Progrès window"
