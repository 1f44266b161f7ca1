#!/usr/bin/env bash
# End-to-end run of the drills beside the specified review, in real windows on a copy of
# the demo: each drill is opened from its item's menu (the Menu key, a right click), gets
# one right and one wrong answer by real key events, and must write its own points file
# (./inverse/…, ./ecoute/…) with the points rule's result and its own history
# (./historique/inverse/…, ./historique/ecoute/…) while the demo's own score files
# keep every byte. The listening drill speaks through a speech-dispatcher stand-in that
# only records what it is sent, so no voice is needed. A picture set the other way round
# is picked from by number keys. Last, a wrong answer in the specified review of a kana
# set shows the stroke order beside it. Screenshots of each go to the screenshot folder.
# Usage: drills.sh <mirabanto> <close_window> <demo folder> <screenshot folder>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
demo=$(readlink -f "$3")
shots=$4
mkdir -p "$shots"

source "$(dirname "$0")/lib.sh"

command -v speech-dispatcher >/dev/null || fail "speech-dispatcher is not installed"
start_speech_stand_in true
start_display

# The demo as a learner installs it, and a copy of it to compare with at the end.
mkdir -p "$work/dir"
cp -R "$demo/." "$work/dir/"
cp -R "$work/dir" "$work/before"

# seed <set's or list's score file> <drill's file> <key> <points>: the drill's own file
# as a learner who drilled the set or list that way has it: every word memorised but one,
# at those points, so that the drill asks that word every time.
seed() {
    mkdir -p "$(dirname "$2")"
    LC_ALL=C sed -E -e "/^\[Mots\]/,/^\[/ s/^(.+)=[0-9]+(\r?)$/\1=10\2/" \
        -e "s/^$3=10(\r?)$/$3=$4\1/" "$1" >"$2"
    grep -q "^$3=$4" "$2" || fail "seeding $2: no word $3"
}
# drill_holds <drill's file> <key> <points>: the word's points, and totals recounted.
drill_holds() {
    grep -qa "^$2=$3"$'\r'"\?$" "$1" || return 1
    local words sum
    words=$(sed -n '/^\[Mots\]/,/^\[/p' "$1" | grep -ac '=')
    sum=$(sed -n '/^\[Mots\]/,/^\[/p' "$1" | grep -a '=' | cut -d= -f2 | tr -d '\r' | awk '{ s += $1 } END { print s }')
    grep -qa "^Nombre=$words"$'\r'"\?$" "$1" && grep -qa "^Score=$sum"$'\r'"\?$" "$1"
}
# expect_drill_history <file> <lines, fields after the date joined by blanks, each ended
# by |>: the drill's own history holds its header and exactly those answers.
history_lines() { [ -f "$1" ] && [ "$(wc -l <"$1")" -eq "$2" ]; }
expect_drill_history() {
    poll 100 history_lines "$1" 3 || fail "${1#"$work/dir/"} holds $(cat "$1" 2>/dev/null)"
    local got
    got=$(tail -n 2 "$1" | cut -f2- | tr '\t\n' ' |')
    [ "$got" = "$2" ] || fail "${1#"$work/dir/"}: $got, expected $2"
    step "${1#"$work/dir/"}: $got"
}
# answer <window> <typed>: typed in the drill's answer field, then Return.
answer() {
    xdotool windowfocus --sync "$1"
    xdotool type --delay 80 "$2"
    xdotool key Return
}

start_program
step "main window $main"

# (a) The other direction, from the first list's menu opened with the Menu key. Lists in
# order: Animaux, Animaux (kana), … in the group at 368, 16, rows 16 pixels from 48.
reverse_file="$work/dir/inverse/vocabulaire/Animaux.ini"
seed "$work/dir/vocabulaire/Animaux.ini" "$reverse_file" 'chat\*neko' 5
click "$main" $((384 + 60)) $((48 + 8))
xdotool key Menu
sleep 0.5
xdotool key s
reverse_title="Réviser dans l'autre sens — Animaux"
poll 100 count_titled "$reverse_title" 1 || fail "the reverse drill did not open from the menu"
reverse=$(windows_titled "$reverse_title")
step "reverse drill $reverse"
answer "$reverse" chat
poll 100 drill_holds "$reverse_file" 'chat\*neko' 6 || fail "after the right answer: $(grep -a neko "$reverse_file")"
step "right answer \"chat\" for neko: 5 -> 6 in inverse/vocabulaire/Animaux.ini"
answer "$reverse" chien
poll 100 drill_holds "$reverse_file" 'chat\*neko' 3 || fail "after the wrong answer: $(grep -a neko "$reverse_file")"
step "wrong answer \"chien\": 6 -> 3, totals recounted"
expect_drill_history "$work/dir/historique/inverse/vocabulaire/Animaux.tsv" \
    "Animaux chat*neko juste 6 chat 5 inverse|Animaux chat*neko faux 3 chien 6 inverse|"
settled_shot "$reverse" "$shots/reverse-drill.png"
"$close_window" "$reverse"
poll 100 count_titled "$reverse_title" 0 || fail "the reverse drill did not close"

# (b) By ear, from the first set's menu opened with a right click: the stand-in must hear
# the word at the start, again on F5 ("Réécouter"), and after each answer, as the same
# word is drawn again.
listening_file="$work/dir/ecoute/kana/Hiragana.ini"
seed "$work/dir/kana/Hiragana/infos.ini" "$listening_file" 'ka\.png' 5
click "$main" 60 $((48 + 8))
xdotool mousemove --window "$main" 60 "$(client_y "$main" $((48 + 8)))" click 3
sleep 0.5
xdotool key c
listening_title="Réviser à l'écoute — Hiragana"
poll 100 count_titled "$listening_title" 1 || fail "the listening drill did not open from the menu"
listening=$(windows_titled "$listening_title")
step "listening drill $listening"
poll 300 spoken_lines 1 || fail "nothing spoken at the start (speech-dispatcher: $(tail -5 "$work/speechd-log/server.txt"))"
xdotool windowfocus --sync "$listening"
xdotool key F5
poll 100 spoken_lines 2 || fail "F5 did not say the word again"
answer "$listening" ka
poll 100 drill_holds "$listening_file" 'ka\.png' 6 || fail "after the right answer: $(grep -a ka.png "$listening_file")"
poll 100 spoken_lines 3 || fail "the word was not said after the right answer"
step "right answer \"ka\": 5 -> 6 in ecoute/kana/Hiragana.ini"
answer "$listening" ki
poll 100 drill_holds "$listening_file" 'ka\.png' 3 || fail "after the wrong answer: $(grep -a ka.png "$listening_file")"
poll 100 spoken_lines 4 || fail "the word was not said after the wrong answer"
# The reading made kana, then pronounced (in katakana) where MeCab's dictionary is installed.
heard=か
[ -f /var/lib/mecab/dic/ipadic-utf8/sys.dic ] && heard=カ
[ "$(sort -u "$work/spoken.txt")" = "$heard" ] || fail "the stand-in heard $(tr '\n' ' ' <"$work/spoken.txt"), expected $heard each time"
step "wrong answer \"ki\": 6 -> 3; heard: $(tr '\n' ' ' <"$work/spoken.txt")"
expect_drill_history "$work/dir/historique/ecoute/kana/Hiragana.tsv" \
    "Hiragana ka.png juste 6 ka 5 écoute|Hiragana ka.png faux 3 ki 6 écoute|"
settled_shot "$listening" "$shots/listening-drill.png"
"$close_window" "$listening"
poll 100 count_titled "$listening_title" 0 || fail "the listening drill did not close"

# (c) A picture set the other way round, from the Katakana set's menu (the sets in
# order: Hiragana and its two, then Katakana). Only シ is left to learn, so every draw
# asks it; the pictures come in a random order, so key 1 is pressed until both a right
# and a wrong pick are in the drill's own history.
pictures_file="$work/dir/inverse/kana/Katakana.ini"
pictures_history="$work/dir/historique/inverse/kana/Katakana.tsv"
seed "$work/dir/kana/Katakana/infos.ini" "$pictures_file" 'shi\.png' 5
click "$main" 60 $((48 + 3 * 16 + 8))
xdotool key Menu
sleep 0.5
xdotool key s
pictures_title="Réviser dans l'autre sens — Katakana"
poll 100 count_titled "$pictures_title" 1 || fail "the set's reverse drill did not open from the menu"
pictures=$(windows_titled "$pictures_title")
step "set's reverse drill $pictures"
xdotool windowfocus --sync "$pictures"
answers_in() { [ -f "$pictures_history" ] && [ "$(wc -l <"$pictures_history")" -eq $(($1 + 1)) ]; }
picks=0
while ! { grep -q $'\tjuste\t' "$pictures_history" 2>/dev/null && grep -q $'\tfaux\t' "$pictures_history"; }; do
    [ "$picks" -lt 60 ] || fail "60 picks without both a right and a wrong one"
    xdotool key 1
    picks=$((picks + 1))
    poll 100 answers_in "$picks" || fail "pick $picks is not in ${pictures_history#"$work/dir/"}"
done
# Each pick replays the points rule on the drill's own file, from the 5 it was seeded with.
points=5
while IFS=$'\t' read -r _ _ key verdict after typed before drill; do
    [ "$key" = shi.png ] && [ "$drill" = inverse ] && [ "$before" = "$points" ] ||
        fail "a pick was recorded as: $key $verdict $after $typed $before $drill"
    if [ "$verdict" = juste ]; then points=$((points + 1)); else points=$((points > 3 ? points - 3 : 0)); fi
    [ "$after" = "$points" ] || fail "a $verdict pick of $typed left $after points, expected $points"
done < <(tail -n +2 "$pictures_history")
poll 100 drill_holds "$pictures_file" 'shi\.png' "$points" || fail "the set's own file: $(grep -a shi.png "$pictures_file")"
step "$picks picks, right and wrong: shi.png at $points in inverse/kana/Katakana.ini"
settled_shot "$pictures" "$shots/reverse-pictures-e2e.png"
"$close_window" "$pictures"
poll 100 count_titled "$pictures_title" 0 || fail "the set's reverse drill did not close"

# Neither drill wrote any file of the demo's own, nor a history for them.
[ ! -e "$work/dir/historique/vocabulaire" ] && [ ! -e "$work/dir/historique/kana" ] ||
    fail "a drill wrote in the set's or list's own history: $(find "$work/dir/historique")"
for file in vocabulaire/Animaux.ini kana/Hiragana/infos.ini kana/Katakana/infos.ini; do
    cmp "$work/before/$file" "$work/dir/$file" || fail "$file changed"
done
diff -r "$work/before/kana" "$work/dir/kana" >/dev/null || fail "a set's folder changed: $(diff -rq "$work/before/kana" "$work/dir/kana")"
diff -r "$work/before/vocabulaire" "$work/dir/vocabulaire" >/dev/null || fail "a list changed: $(diff -rq "$work/before/vocabulaire" "$work/dir/vocabulaire")"
step "the demo's score files kept every byte"

# (d) The specified review of the first set: a wrong answer shows the expected kana's
# strokes in a window beside the review.
open_review 60 0 $((32 + 184 + 64))
xdotool type --delay 80 xq
xdotool key Return
# Its title names the kana drawn: the window is found by the title's start.
strokes_window() { xdotool search --onlyvisible --name '^Ordre des traits — ' 2>/dev/null | head -1; }
has_strokes() { [ -n "$(strokes_window)" ]; }
poll 100 has_strokes || fail "no stroke order after a wrong answer"
strokes=$(strokes_window)
step "stroke order window $strokes"
settled_shot "$strokes" "$work/strokes-only.png"
# The review and the strokes together, as the learner sees them.
eval "$(xdotool getwindowgeometry --shell "$review" | sed 's/^/R_/')"
eval "$(xdotool getwindowgeometry --shell "$strokes" | sed 's/^/S_/')"
left=$((R_X < S_X ? R_X : S_X)) top=$((R_Y < S_Y ? R_Y : S_Y))
right=$((R_X + R_WIDTH > S_X + S_WIDTH ? R_X + R_WIDTH : S_X + S_WIDTH))
bottom=$((R_Y + R_HEIGHT > S_Y + S_HEIGHT ? R_Y + R_HEIGHT : S_Y + S_HEIGHT))
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$shots/stroke-order.png"
# A glyph was drawn: the window holds dark pixels, not paper alone.
dark=$(convert "$work/strokes-only.png" -colorspace Gray -threshold 50% -format '%[fx:round(100*(1-mean))]' info:)
[ "$dark" -ge 1 ] || fail "the stroke order window is blank"
step "strokes drawn ($dark % of the window dark)"
stop_review
close_program "$main"
step "all drills checked"
