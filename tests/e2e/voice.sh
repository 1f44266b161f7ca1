#!/usr/bin/env bash
# End-to-end run of Open JTalk's voice with the real program and the real open_jtalk:
# the program finds, in its PATH, a stand-in that records the text it is given and keeps
# a copy of the WAV file it makes, then runs the real open_jtalk. Sound goes to a
# PulseAudio server of the run's own whose only output is a null sink, and what reaches
# that sink is recorded from its monitor. A review of a rōmaji list answers "gakkou":
# Open JTalk must have been given its pronunciation, ガッコー, made a WAV file of sound,
# and that sound must have been played. Then the words window of the demo's "Animaux
# (kana)" list is captured with its column of pitch accents.
# Usage: voice.sh <mirabanto> <close_window> <demo folder> <screenshot folder>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")
demo=$(readlink -f "$3")
shots=$4
mkdir -p "$shots"

source "$(dirname "$0")/lib.sh"

for tool in open_jtalk pulseaudio parec sox; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -f /var/lib/mecab/dic/open-jtalk/naist-jdic/sys.dic ] || fail "open-jtalk-mecab-naist-jdic is not installed"
[ -f /usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice ] ||
    fail "hts-voice-nitech-jp-atr503-m001 (Debian's contrib) is not installed"

pulse_pid=""
parec_pid=""
stop_sound() {
    for pid in "$parec_pid" "$pulse_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    parec_pid=""
    pulse_pid=""
}
trap 'stop_sound; stop_wm; end_session' EXIT

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config/Mirabanto" "$work/bin" "$work/jtalk" "$work/dir/vocabulaire"
mkdir -m 700 "$XDG_RUNTIME_DIR"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm \
    -L "module-null-sink sink_name=mirabanto" \
    -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
    >"$work/pulse.log" 2>&1 &
pulse_pid=$!
export PULSE_SERVER="unix:$work/pulse.sock"
poll 100 test -S "$work/pulse.sock" || fail "pulseaudio did not start: $(cat "$work/pulse.log")"
parec -d mirabanto.monitor --file-format=wav "$work/played.wav" &
parec_pid=$!
step "pulseaudio on $work/pulse.sock, its sink recorded"

# The stand-in: the text on its input recorded once the real program has made the WAV
# file, a copy of which is kept, numbered.
real=$(command -v open_jtalk)
cat >"$work/bin/open_jtalk" <<STANDIN
#!/bin/bash
PATH=$PATH
input=\$(cat)
out=""
previous=""
for argument in "\$@"; do
    [ "\$previous" = -ow ] && out=\$argument
    previous=\$argument
done
printf '%s\n' "\$input" | '$real' "\$@" || exit
cp "\$out" "$work/jtalk/\$(date +%s%N).wav"
printf '%s\n' "\$input" >>"$work/jtalk-input.txt"
STANDIN
chmod +x "$work/bin/open_jtalk"
printf '[parole]\nprononcerReponses=true\n' >"$HOME/.config/Mirabanto/Mirabanto.conf"
printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nécole*gakkou=0\r\n' >"$work/dir/vocabulaire/Chat.ini"

start_display
start_program PATH="$work/bin"
step "main window $main"

open_review $((384 + 60)) 0 $((384 + 184 + 64))
xdotool type --delay 80 gakkou
xdotool key Return
jtalk_lines() { [ -f "$work/jtalk-input.txt" ] && [ "$(wc -l <"$work/jtalk-input.txt")" -ge "$1" ]; }
poll 300 jtalk_lines 1 || fail "Open JTalk was given nothing after \"gakkou\""
[ "$(cat "$work/jtalk-input.txt")" = ガッコー ] ||
    fail "Open JTalk was given \"$(cat "$work/jtalk-input.txt")\", expected ガッコー"
step "Open JTalk was given: $(cat "$work/jtalk-input.txt")"

# sound_of <wav>: "length rms" of the file.
sound_of() {
    local stat
    stat=$(sox "$1" -n stat 2>&1) || fail "sox cannot read $(basename "$1"): $stat"
    echo "$(awk -F: '/^Length/ { print $2 }' <<<"$stat") $(awk -F: '/^RMS +amplitude/ { print $2 }' <<<"$stat")"
}
made=$(find "$work/jtalk" -name '*.wav')
[ "$(wc -l <<<"$made")" -eq 1 ] || fail "Open JTalk made $(wc -l <<<"$made") WAV files, expected 1"
read -r length rms <<<"$(sound_of "$made")"
awk -v l="$length" -v r="$rms" 'BEGIN { exit !(l > 0.3 && r > 0.01) }' ||
    fail "Open JTalk's WAV is silence: length $length s, RMS $rms"
step "Open JTalk's WAV: $length s, RMS $rms"

# The word is heard: what reached the sink holds sound (the recording of the monitor
# stops once the word has had time to end).
sleep 2
kill "$parec_pid"
wait "$parec_pid" 2>/dev/null || true
parec_pid=""
read -r length rms <<<"$(sound_of "$work/played.wav")"
awk -v r="$rms" 'BEGIN { exit !(r > 0.002) }' ||
    fail "nothing was played: the sink heard $length s of RMS $rms"
step "played: $length s recorded at the sink, RMS $rms"

settled_shot "$review" "$shots/review-open-jtalk.png"
stop_review
close_program "$main"

# The demo's kana animals in the words window, with their accents.
rm "$work/dir/vocabulaire/Chat.ini"
cp "$demo/vocabulaire/Animaux (kana).ini" "$work/dir/vocabulaire/"
start_program PATH="$work/bin"
nbsp=$'\xc2\xa0'
title="Mots de «${nbsp}Animaux (kana)${nbsp}»"
# The title's brackets would be read as a pattern's: the window is found by a plain word.
words_window() {
    local id
    for id in $(xdotool search --onlyvisible --name Animaux 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] && echo "$id"
    done
    return 0
}
has_words_window() { [ -n "$(words_window)" ]; }
xdotool mousemove --window "$main" $((368 + 16 + 40)) "$(client_y "$main" $((16 + 32 + 8)))" click --repeat 2 --delay 60 1
poll 100 has_words_window || fail "a double-click on the list did not open its words window"
words=$(words_window)
xdotool windowsize "$words" 1000 560
settled_shot "$words" "$shots/words-accent.png"
step "words window captured: $shots/words-accent.png"
"$close_window" "$words"
close_program "$main"
step "Open JTalk spoke"
