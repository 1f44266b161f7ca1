#!/usr/bin/env bash
# The daily reminder against a real notification server (dunst) on the run's own session
# bus and X display:
#   1. with words due and no answer today, "mirabanto --rappel" shows one notification
#      with the count and the names, writes nothing, and its action opens the program;
#   2. after an answer today, and in a folder with nothing due, it shows none;
#   3. "Me rappeler mes révisions" in the day's window writes the systemd timer and its
#      service (checked with systemd-analyze verify) and removes them when unticked.
# Usage (under dbus-run-session): rappel.sh <mirabanto> <close_window>
set -euo pipefail
program=$(readlink -f "$1")
close_window=$(readlink -f "$2")

source "$(dirname "$0")/lib.sh"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run under dbus-run-session"
start_display
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

# dunst records each notification through a script of its own rule: the application, the
# text, one line each.
cat >"$work/record.sh" <<SH
#!/bin/sh
printf '%s\t%s\t%s\n' "\$DUNST_APP_NAME" "\$DUNST_SUMMARY" "\$DUNST_BODY" >>"$work/notifications.txt"
SH
chmod +x "$work/record.sh"
cat >"$work/dunstrc" <<INI
[global]
    timeout = 0
[record]
    appname = "*"
    script = $work/record.sh
INI
dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
dunst_pid=$!
trap 'kill "$dunst_pid" 2>/dev/null || true; end_session' EXIT
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
        grep -q 'boolean true'
}
poll 100 owned || fail "dunst did not take the notifications' name: $(cat "$work/dunst.log")"
step "dunst serves org.freedesktop.Notifications"
notified() { [ -f "$work/notifications.txt" ] && [ "$(wc -l <"$work/notifications.txt")" -ge "$1" ]; }

# A working folder: Animaux with two words answered wrongly twenty days ago, Couleurs never
# answered.
mkdir -p "$work/dir/vocabulaire" "$work/dir/historique/vocabulaire"
printf '[General]\r\nNombre=2\r\nScore=0\r\n[Mots]\r\nchat*neko=0\r\nchien*inu=0\r\n' >"$work/dir/vocabulaire/Animaux.ini"
printf '[General]\r\nNombre=1\r\nScore=0\r\n[Mots]\r\nrouge*aka=0\r\n' >"$work/dir/vocabulaire/Couleurs.ini"
history="$work/dir/historique/vocabulaire/Animaux.tsv"
line() { printf '%s\tAnimaux\t%s\t%s\t0\tx\t0\trévision\n' "$(date -d "$1" +%Y-%m-%dT%H:%M:%S%:z)" "$2" "$3"; }
{
    printf 'date (historique v2)\tsérie ou liste\tmot\tverdict\tpoints après\ttapé\tpoints avant\texercice\n'
    line "20 days ago" "chat*neko" faux
    line "20 days ago" "chien*inu" faux
} >"$history"
snapshot() { (cd "$work/dir" && find . -printf '%p %s %T@\n' | sort); }
before=$(snapshot)

# 1. Words due, nothing answered today: one notification, then its action opens the program.
(cd "$work/dir" && exec "$program" --rappel) >"$work/rappel.log" 2>&1 &
rappel_pid=$!
poll 100 notified 1 || fail "no notification: $(cat "$work/rappel.log" "$work/dunst.log")"
[ "$(cat "$work/notifications.txt")" = "$(printf 'Mirabanto\tMirabanto\t2 mots à revoir dans Animaux')" ] ||
    fail "the notification is: $(cat "$work/notifications.txt")"
step "notified: $(cut -f3 "$work/notifications.txt")"
[ "$(snapshot)" = "$before" ] || fail "--rappel changed the folder: $(diff <(echo "$before") <(snapshot))"
step "--rappel wrote nothing"
dunstctl action 0
poll 100 eval '! kill -0 "$rappel_pid" 2>/dev/null' || fail "--rappel still runs after the action"
wait "$rappel_pid" || fail "--rappel ended with status $?"
poll 100 count_titled Mirabanto 1 || fail "the action did not open the program"
main=$(windows_titled Mirabanto)
# Words are due: the day's window opens beside it.
poll 100 count_titled "Aujourd'hui" 1 || fail "the day's window did not open at the start"
step "the notification's action opened the program and its day's window"
"$close_window" "$main"
poll 100 count_titled Mirabanto 0 || fail "the program did not end"

# 2. An answer today: nothing to say.
line "now" "chat*neko" juste >>"$history"
timeout 10 env -C "$work/dir" "$program" --rappel || fail "--rappel failed after an answer today"
sleep 1
notified 2 && fail "a notification after an answer today: $(tail -1 "$work/notifications.txt")"
step "after an answer today, no notification"
mkdir -p "$work/empty/vocabulaire"
cp "$work/dir/vocabulaire/Couleurs.ini" "$work/empty/vocabulaire/"
timeout 10 env -C "$work/empty" "$program" --rappel || fail "--rappel failed with nothing due"
sleep 1
notified 2 && fail "a notification with nothing due: $(tail -1 "$work/notifications.txt")"
step "with nothing due, no notification"

# 3. The reminder turned on and off in the day's window, by keyboard.
printf '[Aujourd\x27hui]\r\nAuDemarrage=0\r\n' >"$work/dir/aujourdhui.ini"
start_program HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME"
xdotool windowfocus --sync "$main"
xdotool key alt+r
sleep 0.5
xdotool key j
poll 100 count_titled "Aujourd'hui" 1 || fail "Aujourd'hui… did not open the day's window"
today=$(windows_titled "Aujourd'hui")
xdotool windowfocus --sync "$today"
units="$XDG_CONFIG_HOME/systemd/user"
timer_file() { ls "$units"/mirabanto-rappel-*.timer 2>/dev/null | head -1; }
xdotool key alt+v
poll 100 eval '[ -n "$(timer_file)" ]' || fail "ticking the reminder wrote no timer"
timer=$(timer_file)
service=${timer%.timer}.service
[ -f "$service" ] || fail "no service beside the timer"
[ -L "$units/timers.target.wants/$(basename "$timer")" ] || fail "the timer is not enabled"
grep -qx 'OnCalendar=\*-\*-\* 18:00:00' "$timer" || fail "the timer says: $(cat "$timer")"
grep -qxF "ExecStart=\"$program\" --rappel" "$service" || fail "the service says: $(cat "$service")"
grep -qxF "WorkingDirectory=$(cd "$work/dir" && pwd -P)" "$service" || fail "the service says: $(cat "$service")"
verify=$(systemd-analyze verify "$timer" 2>&1) || fail "systemd-analyze verify: $verify"
step "timer and service written, enabled, verified: $(basename "$timer")"
xdotool key alt+v
poll 100 eval '[ -z "$(timer_file)" ]' || fail "unticking the reminder left $(timer_file)"
[ ! -e "$service" ] || fail "unticking the reminder left the service"
[ -z "$(ls -A "$units/timers.target.wants")" ] || fail "unticking the reminder left its link"
step "timer and service removed"
close_program "$main"
step "passed"
