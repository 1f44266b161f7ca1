#!/usr/bin/env bash
# Takes the README's pictures on a copy of the demo folder, as a learner first sees it: the
# catalogue, a review, the words of a set and of a list, and the progress of a list with
# a month of answers (made up: the demo has none). Light theme, and the progress window
# under a dark desktop too when Qt's GTK theme plugin is installed
# (qt6-gtk-platformtheme). Writes docs/*.png.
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
# A month of practice on "Animaux": a few more right answers each day.
history="$work/dir/historique/vocabulaire/Animaux.tsv"
mkdir -p "$(dirname "$history")"
{
    printf 'date\tsérie ou liste\tmot\tverdict\tpoints\n'
    points=0
    for days in $(seq 30 -1 1); do
        day=$(date -u -d "-$days days" +%F)
        printf '%sT18:00:00+00:00\tAnimaux\tchat*neko\tfaux\t0\n' "$day"
        for key in chien*inu oiseau*tori poisson*sakana; do
            points=$((points < 10 ? points + 1 : 10))
            printf '%sT18:01:00+00:00\tAnimaux\t%s\tjuste\t%d\n' "$day" "$key" "$points"
        done
    done
} >"$history"
sed -i 's/^chien\*inu=0/chien*inu=10/; s/^oiseau\*tori=0/oiseau*tori=10/; s/^poisson\*sakana=0/poisson*sakana=10/; s/^Score=0/Score=30/' \
    "$work/dir/vocabulaire/Animaux.ini"

shot() { settled_shot "$1" "$docs/$2"; step "docs/$2"; }
window() { poll 100 count_titled "$1" 1 || fail "no window \"$1\""; windows_titled "$1"; }

start_program
click "$main" 60 $((48 + 8))                        # the set Hiragana
click "$main" $((384 + 60)) $((48 + 8))             # the list Animaux
xdotool mousemove --window "$main" 4 4
shot "$main" main-window.png

open_review 60 0 $((32 + 184 + 64))
for answer in a ka shi; do
    xdotool type "$answer"
    xdotool key Return
done
shot "$review" review-window.png
stop_review

xdotool mousemove --window "$main" 60 $((48 + 8)) click --repeat 2 1
words=$(window "Mots de «${nbsp}Hiragana${nbsp}»")
shot "$words" words-set.png
xdotool key --window "$words" Escape

xdotool mousemove --window "$main" $((384 + 60)) $((48 + 8)) click --repeat 2 1
words=$(window "Mots de «${nbsp}Animaux${nbsp}»")
shot "$words" words-list.png
xdotool key --window "$words" alt+p
progress=$(window "Progrès de «${nbsp}Animaux${nbsp}»")
shot "$progress" progress.png
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

if [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so ]; then
    start_program QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    click "$main" $((384 + 60)) $((48 + 8))
    xdotool mousemove --window "$main" $((384 + 60)) $((48 + 8)) click --repeat 2 1
    words=$(window "Mots de «${nbsp}Animaux${nbsp}»")
    xdotool key --window "$words" alt+p
    progress=$(window "Progrès de «${nbsp}Animaux${nbsp}»")
    shot "$progress" progress-dark.png
    kill "$app_pid"
fi
