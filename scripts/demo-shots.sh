#!/usr/bin/env bash
# Takes the README's pictures on a copy of the demo folder, as a learner first sees it: the
# catalogue, a review, the kana typed beside a wrong answer in the whole Katakana set; then,
# after the review's answers, the day's window, the words of a set and of a list, and the
# progress of a list with a month of answers (made up: the demo has none, so they come after
# the catalogue's picture). Light theme, and the progress window under a dark desktop too
# when Qt's GTK theme plugin is installed (qt6-gtk-platformtheme). Writes docs/*.png.
# Usage: scripts/demo-shots.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(cd "$root" && cd "${1:-build}" && pwd)/src/mirabanto"
[ -x "$program" ] || { echo "demo-shots : compilez d'abord ($program manque)" >&2; exit 1; }
work=$(mktemp -d)
source "$root/tests/e2e/lib.sh"
trap 'end_session; rm -rf "$work"' EXIT
start_display
docs="$root/docs"
nbsp=$'\u00a0'

mkdir -p "$work/dir"
cp -R "$root/demo/." "$work/dir/"
shot() { settled_shot "$1" "$docs/$2"; step "docs/$2"; }
window() {
    poll 100 count_titled "$1" 1 || fail "no window \"$1\""
    sleep 0.5 # mapped, then painted
    windows_titled "$1"
}
# close <window> <title>: Escape, then until it is gone.
close() {
    xdotool windowfocus --sync "$1" key Escape
    poll 100 count_titled "$2" 0 || fail "\"$2\" did not close"
}

start_program
click "$main" 60 $((48 + 8))                        # the set Hiragana
click "$main" $((384 + 60)) $((48 + 8))             # the list Animaux
xdotool mousemove --window "$main" 4 "$(client_y "$main" 4)"
shot "$main" main-window.png

open_review 60 0 $((32 + 184 + 64))
for answer in a ka shi; do
    xdotool type "$answer"
    xdotool key Return
done
shot "$review" review-window.png
stop_review

# The whole Katakana set (fourth row): "tsu" typed until it is wrong, which the history's
# last line tells; then the kana typed stands beside the red lines.
katakana_history="$work/dir/historique/kana/Katakana.tsv"
answers() { [ -f "$katakana_history" ] && [ "$(($(wc -l <"$katakana_history") - 1))" -ge "$1" ]; }
open_review 60 3 $((32 + 184 + 64))
for ((n = 1; n <= 10; n++)); do
    xdotool type tsu
    xdotool key Return
    poll 100 answers "$n" || fail "the answer was not recorded"
    [ "$(tail -n 1 "$katakana_history" | cut -f4)" = juste ] || break
done
shot "$review" typed-kana.png
stop_review
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# A month of practice on "Animaux": each day the first words again and a few more, one
# of them wrong; the score file ends with the points the answers gave.
list="$work/dir/vocabulaire/Animaux.ini"
history="$work/dir/historique/vocabulaire/Animaux.tsv"
mkdir -p "$(dirname "$history")"
# The keys as the file holds them (Windows-1252), and as the history writes them (UTF-8).
mapfile -t keys < <(sed -n 's/\r$//; /^\[Mots\]/,$ { /=/ s/=.*//p }' "$list")
mapfile -t words < <(printf '%s\n' "${keys[@]}" | iconv -f WINDOWS-1252 -t UTF-8)
declare -A points
{
    printf 'date\tsérie ou liste\tmot\tverdict\tpoints\n'
    for days in $(seq 30 -1 1); do
        day=$(date -u -d "-$days days" +%F)
        reached=$((12 + (30 - days)))
        for ((i = 0; i < reached && i < ${#keys[@]}; i++)); do
            key=${keys[$i]}
            now=${points[$key]:-0}
            if ((i == (days * 7) % reached)); then
                now=$((now > 3 ? now - 3 : 0))
                verdict=faux
            else
                now=$((now < 10 ? now + 1 : 10))
                verdict=juste
            fi
            points[$key]=$now
            printf '%sT18:%02d:00+00:00\tAnimaux\t%s\t%s\t%d\n' "$day" $((i % 60)) "${words[$i]}" "$verdict" "$now"
        done
    done
} >"$history"
score=0
for key in "${keys[@]}"; do
    score=$((score + ${points[$key]:-0}))
    sed -i "s/^$(printf '%s' "$key" | sed 's/[*.[\/^$]/\\&/g')=0\r\$/$key=${points[$key]:-0}\r/" "$list"
done
sed -i "s/^Score=0\r\$/Score=$score\r/" "$list"

start_program
# Words of Animaux are due: the day's window opens at the start.
today=$(window "Aujourd'hui")
sleep 1 # its figures, read in the background
shot "$today" today.png
close "$today" "Aujourd'hui"
xdotool mousemove --window "$main" 60 "$(client_y "$main" $((48 + 8)))" click --repeat 2 1
words=$(window "Mots de «${nbsp}Hiragana${nbsp}»")
shot "$words" words-set.png
close "$words" "Mots de «${nbsp}Hiragana${nbsp}»"

xdotool mousemove --window "$main" $((384 + 60)) "$(client_y "$main" $((48 + 8)))" click --repeat 2 1
words=$(window "Mots de «${nbsp}Animaux${nbsp}»")
shot "$words" words-list.png
xdotool windowfocus --sync "$words" key alt+p
progress=$(window "Progrès de «${nbsp}Animaux${nbsp}»")
shot "$progress" progress.png
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

if [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so ]; then
    start_program QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    close "$(window "Aujourd'hui")" "Aujourd'hui"
    click "$main" $((384 + 60)) $((48 + 8))
    xdotool mousemove --window "$main" $((384 + 60)) "$(client_y "$main" $((48 + 8)))" click --repeat 2 1
    words=$(window "Mots de «${nbsp}Animaux${nbsp}»")
    xdotool windowfocus --sync "$words" key alt+p
    progress=$(window "Progrès de «${nbsp}Animaux${nbsp}»")
    shot "$progress" progress-dark.png
    kill "$app_pid"
fi
