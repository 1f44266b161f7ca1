#!/usr/bin/env bash
# End-to-end run of what the history remembers for the learner, read over the AT-SPI bus
# as a screen reader would (run under dbus-run-session). A two-picture katakana set: シ
# never answered, ツ memorised seven weeks ago and not asked since. In real windows, with
# real keys:
#   1. the specified review asks シ; "tsu" is typed: the verdict stays the specified one,
#      the typed kana ツ is shown beside it, and the history line keeps "tsu";
#   2. the set's words window, as a table, marks ツ "à revoir";
#   3. its "Réviser les mots à revoir" asks ツ, whose right answer keeps 10 points;
#   4. its "Progrès" window names the confusion "シ ← tsu ×1".
# Screenshots of each step go to the screenshot folder.
# Usage: dbus-run-session -- due.sh <mirabanto> <close_window> <demo folder> <screenshot folder>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
demo=$(readlink -f "$3")
shots=$4
source "$(dirname "$0")/lib.sh"

start_accessible_display
mkdir -p "$shots"

set_dir="$work/dir/kana/Katakana"
mkdir -p "$set_dir" "$work/dir/vocabulaire" "$work/dir/historique/kana"
cp "$demo/kana/Katakana/shi.png" "$demo/kana/Katakana/tsu.png" "$set_dir/"
printf '[General]\r\nNombre=2\r\nScore=10\r\n[Mots]\r\nshi.png=0\r\ntsu.png=10\r\n' >"$set_dir/infos.ini"
history="$work/dir/historique/kana/Katakana.tsv"
{
    printf 'date (historique v2)\tsérie ou liste\tmot\tverdict\tpoints après\ttapé\tpoints avant\texercice\n'
    for points in 1 2 3 4 5 6 7 8 9 10; do
        day=$(date -u -d "-$((60 - points)) days" +%Y-%m-%d)
        printf '%sT18:00:00+00:00\tKatakana\ttsu.png\tjuste\t%d\ttsu\t%d\trévision\n' "$day" "$points" "$((points - 1))"
    done
} >"$history"
prepared=$(wc -l <"$history")
# A word is due: the day's window would open over the catalogue at the start.
printf '[Aujourd\x27hui]\r\nAuDemarrage=0\r\n' >"$work/dir/aujourdhui.ini"

atspi tree mirabanto >/dev/null 2>&1 || true
start_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TZ=UTC
step "main window $main"
nbsp=$'\xc2\xa0'
# grep reads the whole tree: with pipefail, a grep -q leaving early would fail the reader.
tree_has() { atspi tree mirabanto | grep -F -- "$1" >/dev/null; }

# 1. The specified review of the set (first row of the sets), "tsu" typed for シ.
open_review 60 0 $((32 + 184 + 64))
xdotool type --delay 80 tsu
xdotool key Return
lines_are() { [ "$(wc -l <"$history")" -eq "$1" ]; }
poll 100 lines_are $((prepared + 1)) || fail "the history holds $(wc -l <"$history") lines"
line=$(tail -n 1 "$history" | cut -f2- | tr '\t' ' ')
[ "$line" = "Katakana shi.png faux 0 tsu 0 révision" ] || fail "the wrong answer was recorded as: $line"
step "recorded: $line"
poll 50 tree_has "Vous avez tapé${nbsp}: ツ" || fail "the typed kana is not shown to a screen reader"
tree_has "Incorrect !" || fail "the specified verdict is not shown"
step "beside the verdict: Vous avez tapé : ツ"
settled_shot "$review" "$shots/typed-kana.png"
stop_review

# 2. The words window (double-click on the set), as a table: ツ is due.
xdotool mousemove --window "$main" 60 "$(client_y "$main" $((48 + 8)))" click --repeat 2 --delay 60 1
words_title="Mots de «${nbsp}Katakana${nbsp}»"
poll 100 count_titled "$words_title" 1 || fail "the words window did not open"
words=$(windows_titled "$words_title")
xdotool windowfocus --sync "$words"
xdotool key alt+b
row_of() {
    atspi tree mirabanto | awk -F'\t' -v key="$1" '
        found && $2 == "table cell" { row = row "|" $3; if (++cells == 4) { print row; exit } }
        $2 == "table cell" && $3 == key { found = 1; row = $3 }'
}
tsu_row_due() { [[ "$(row_of tsu.png)" == "tsu.png|tsu|10 points, mémorisé|à revoir|"* ]]; }
poll 50 tsu_row_due || fail "the words window's row of tsu.png reads \"$(row_of tsu.png)\""
step "words window: $(row_of tsu.png)"
settled_shot "$words" "$shots/words-due-set.png"

# 3. Its due review, from the keyboard: the "Réviser" menu, then "à revoir".
xdotool key alt+v
sleep 0.5
xdotool key v
due_title="Réviser les mots à revoir — Katakana"
poll 100 count_titled "$due_title" 1 || fail "the due review did not open"
due=$(windows_titled "$due_title")
xdotool windowfocus --sync "$due"
xdotool type --delay 80 tsu
xdotool key Return
poll 100 lines_are $((prepared + 2)) || fail "the due review's answer is not in the history"
line=$(tail -n 1 "$history" | cut -f2- | tr '\t' ' ')
[ "$line" = "Katakana tsu.png juste 10 tsu 10 à revoir" ] || fail "the due answer was recorded as: $line"
grep -qa '^tsu.png=10'$'\r''$' "$set_dir/infos.ini" || fail "ツ left 10 points: $(grep -a tsu "$set_dir/infos.ini")"
step "due review asked ツ: $line"
settled_shot "$due" "$shots/due-review.png"
"$close_window" "$due"
poll 100 count_titled "$due_title" 0 || fail "the due review did not close"

# 4. The "Progrès" window's confusions.
xdotool windowfocus --sync "$words"
xdotool key alt+p
progress_title="Progrès de «${nbsp}Katakana${nbsp}»"
poll 100 count_titled "$progress_title" 1 || fail "the Progrès window did not open"
progress=$(windows_titled "$progress_title")
xdotool windowfocus --sync "$progress"
xdotool key alt+c
poll 50 tree_has "シ ← tsu ×1" || fail "the Progrès window does not name the confusion"
step "Progrès: シ ← tsu ×1"
settled_shot "$progress" "$shots/confusions-e2e.png"
xdotool key Escape
poll 100 count_titled "$progress_title" 0 || fail "Escape did not close the Progrès window"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "e2e: the typed kana, the due word and the confusion reached the learner"
