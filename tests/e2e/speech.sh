#!/usr/bin/env bash
# End-to-end run of the spoken answers with the real chain: the program's text-to-speech
# reaches a speech-dispatcher started here (its own configuration, socket, home and
# runtime folder) whose output module writes each utterance to a WAV file through
# espeak-ng and logs the text it received; no sound card is needed. A short review
# answers こんにちは in a kana list, "gakkou" in a rōmaji list, the picture "shi"
# of a hiragana set and of a katakana set; then each answer must have been received as its
# kana as pronounced (the particle は as "wa", gakkou's long vowel as ー, when MeCab's
# dictionary is installed) and each WAV file must hold sound, not silence. Open JTalk,
# even where it is installed, is out of the program's reach: this is the desktop's voice.
# Usage: speech.sh <mirabanto> <close_window> <demo folder> <screenshot folder>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
demo=$(readlink -f "$3")
shots=$4
mkdir -p "$shots"

source "$(dirname "$0")/lib.sh"

for tool in speech-dispatcher espeak-ng sox; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# The stand-in writes each utterance to a WAV file through espeak-ng. A home of the
# run's own: the learner's settings have the spoken answers on, as a tick of the box in
# an earlier run leaves them.
start_speech_stand_in "espeak-ng -v \$VOICE -f \$f.txt -w \$f.part && mv \$f.part \$f.wav"
printf '[parole]\nprononcerReponses=true\n' >"$HOME/.config/Mirabanto/Mirabanto.conf"

start_display

# Sets in order: Hiragana, Katakana; lists: Chat, Chat (kana).
mkdir -p "$work/dir/kana/Hiragana" "$work/dir/kana/Katakana" "$work/dir/vocabulaire"
cp "$demo/kana/Hiragana/shi.png" "$work/dir/kana/Hiragana/"
cp "$demo/kana/Katakana/shi.png" "$work/dir/kana/Katakana/"
for set in Hiragana Katakana; do
    printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nshi.png=0\r\n' >"$work/dir/kana/$set/infos.ini"
done
printf '\xEF\xBB\xBF[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nbonjour*こんにちは=0\r\n' >"$work/dir/vocabulaire/Chat (kana).ini"
printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nécole*gakkou=0\r\n' >"$work/dir/vocabulaire/Chat.ini"

start_program
step "main window $main"

# answer <typed> <utterances so far>: judged, then said before the next answer.
answer() {
    xdotool type --delay 80 "$1"
    xdotool key Return
    # The first answer waits for the speech to load and find its voice.
    poll 300 spoken_lines "$2" || fail "no speech received after \"$1\" (speech-dispatcher: $(tail -5 "$work/speechd-log/server.txt"))"
}

open_review $((384 + 60)) 1 $((384 + 184 + 64))
settled_shot "$review" "$shots/review-speech.png"
answer konnichiha 1
stop_review
open_review $((384 + 60)) 0 $((384 + 184 + 64))
answer gakkou 2
stop_review
open_review 60 0 $((32 + 184 + 64))
answer shi 3
stop_review
open_review 60 1 $((32 + 184 + 64))
answer shi 4
stop_review
close_program "$main"

# Without MeCab's dictionary, kana are said as written.
expected=$'こんにちは\nがっこう\nし\nシ'
[ -f /var/lib/mecab/dic/ipadic-utf8/sys.dic ] && expected=$'コンニチワ\nガッコー\nシ\nシ'
[ "$(cat "$work/spoken.txt")" = "$expected" ] ||
    fail "the speech received $(tr '\n' ' ' <"$work/spoken.txt"), expected $(tr '\n' ' ' <<<"$expected")"
step "received: $(tr '\n' ' ' <"$work/spoken.txt")"

# Every WAV file a real utterance: some length, and a level well above silence.
count=$(find "$work/wav" -name '*.wav' | wc -l)
[ "$count" -eq 4 ] || fail "$count WAV files, expected 4"
for wav in "$work"/wav/*.wav; do
    stat=$(sox "$wav" -n stat 2>&1) || fail "sox cannot read $(basename "$wav"): $stat"
    length=$(awk -F: '/^Length/ { print $2 }' <<<"$stat")
    rms=$(awk -F: '/^RMS +amplitude/ { print $2 }' <<<"$stat")
    awk -v l="$length" -v r="$rms" 'BEGIN { exit !(l > 0.1 && r > 0.01) }' ||
        fail "$(basename "$wav") is silence: length $length s, RMS $rms"
    step "$(basename "$wav"): $length s, RMS $rms"
done
step "all spoken"
