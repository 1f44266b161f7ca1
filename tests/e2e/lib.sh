# Sourced by the end-to-end scripts: the Xvfb session (scripts/xvfb.sh), the AT-SPI
# reader, a window manager, and the small helpers they share to find windows, click,
# wait, open a review, and check screenshots and files.

fail() {
    echo "e2e: FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "e2e: the program printed:" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}
step() { echo "e2e: $*"; }

e2e_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$e2e_dir/../../scripts/xvfb.sh"

# The X display of the run: an Xvfb of its own, large enough for every window.
start_display() {
    start_xvfb 1280x1024 || fail "Xvfb did not start"
    step "Xvfb on $DISPLAY"
}

# The window manager (openbox) on the display, for the runs that need a desktop's; it
# ends with the session. A script that sets its own trap ends it with stop_wm.
wm_pid=""
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    poll 100 wm_running || fail "openbox did not start"
    step "openbox on $DISPLAY"
}
stop_wm() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    wm_pid=""
}
trap 'stop_wm; stop_speechd; end_session' EXIT

# start_speech_stand_in <command>: a speech-dispatcher of the run's own (configuration,
# socket, home and runtime folder under $work; the learner's settings there too) whose
# only voice, "ja", runs the command for each utterance: the command finds the text in
# $f.txt, a file of its own (f is a fresh path under $work/wav), and appends it to
# $work/spoken.txt when done, one line each, so that a line there means its utterance is
# whole. The module puts the text in place of the first "\$DATA" only. The audio output
# is ALSA's null device: the module opens one at start but plays nothing through it.
# The program started then finds no open_jtalk in its PATH, so that the desktop's voice is
# the one that speaks, whatever this machine has installed.
speechd_pid=""
start_speech_stand_in() {
    mkdir -p "$work/no-open-jtalk"
    program_env=(PATH="$work/no-open-jtalk")
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
    unset XDG_CONFIG_HOME
    mkdir -p "$HOME/.config/Mirabanto" "$work/wav" "$work/speechd/modules" "$work/speechd-log"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    cat >"$work/speechd/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "default"
LogLevel 3
DefaultLanguage "ja"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "wav" "sd_generic" "wav.conf"
DefaultModule wav
CONF
    cat >"$work/speechd/modules/wav.conf" <<CONF
GenericExecuteSynth "f='$work/wav/'\$(date +%s%N); printf '%s' '\$DATA' >\$f.txt; $1 && cat \$f.txt >>'$work/spoken.txt' && echo >>'$work/spoken.txt'"
AddVoice "ja" "FEMALE1" "ja"
GenericLanguage "ja" "ja" "utf-8"
CONF
    local socket="$XDG_RUNTIME_DIR/speechd.sock"
    speech-dispatcher -s -t 0 -C "$work/speechd" -c unix_socket -S "$socket" \
        -L "$work/speechd-log" -P "$work/speechd.pid" >"$work/speechd-log/server.txt" 2>&1 &
    speechd_pid=$!
    poll 100 test -S "$socket" || fail "speech-dispatcher did not open its socket: $(cat "$work/speechd-log/server.txt")"
    export SPEECHD_ADDRESS="unix_socket:$socket"
    step "speech-dispatcher on $socket"
}
stop_speechd() {
    if [ -n "$speechd_pid" ]; then
        kill "$speechd_pid" 2>/dev/null || true
        wait "$speechd_pid" 2>/dev/null || true
    fi
    speechd_pid=""
}
# spoken_lines <n>: the stand-in has received at least n utterances.
spoken_lines() { [ -f "$work/spoken.txt" ] && [ "$(wc -l <"$work/spoken.txt")" -ge "$1" ]; }

# What a screen reader gets, through Debian's interpreter, which has the AT-SPI bindings
# (python3-pyatspi). The bus is the session's: such a script runs under dbus-run-session.
atspi() { /usr/bin/python3 "$e2e_dir/atspi.py" "$@"; }
start_accessible_display() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run under dbus-run-session"
    start_display
}

# poll <tenths of a second> <command...>: runs the command until it succeeds.
poll() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Visible windows whose title is exactly the text (xdotool's own match ignores case).
windows_titled() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
    return 0
}
count_titled() { [ "$(windows_titled "$1" | wc -l)" -eq "$2" ]; }

# Every visible window, the root and the hint's untitled one included.
count_visible() { [ "$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)" -eq "$1" ]; }

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
has_focus() { [ "$(xdotool getwindowfocus)" = "$1" ]; }

# holds <file> <bytes, printf escapes>: the file is there with exactly those bytes.
holds() { [ -f "$1" ] && [ "$(od -An -c "$1")" = "$(printf '%b' "$2" | od -An -c)" ]; }
# expect_bytes <file> <bytes, printf escapes> <when>: waits for the file to hold them.
expect_bytes() {
    poll 100 holds "$1" "$2" ||
        fail "$3: ${1#"$work/dir/"} holds $(od -An -c "$1" 2>/dev/null | tr -s ' ')"
}

# "r,g,b" of the pixel at x, y of a screenshot.
pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}
expect_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || fail "$5: pixel $2,$3 of $(basename "$1") is $got, expected $4"
}
# Paper: the window's white, or the faint tint a style may give a group box inside.
expect_paper() {
    local got
    got=$(pixel "$1" "$2" "$3")
    IFS=, read -r r g b <<<"$got"
    [ "$r" -ge 245 ] && [ "$g" -ge 245 ] && [ "$b" -ge 245 ] ||
        fail "$4: pixel $2,$3 of $(basename "$1") is $got, expected white"
}
expect_not_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    [ "$got" != "$4" ] || fail "$5: pixel $2,$3 of $(basename "$1") is $got"
}

expect_geometry() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X,$Y,$WIDTH,$HEIGHT" = "$2" ] || fail "$3 at $X,$Y size ${WIDTH}x$HEIGHT, expected $2 (x,y,w,h)"
}

# Screenshot of a window once two captures in a row agree, so that the repaint that
# follows the last event is in it.
settled_shot() {
    local previous="$work/previous.ppm" current="$work/current.ppm"
    import -window "$1" "ppm:$previous"
    for ((i = 0; i < 50; i++)); do
        sleep 0.1
        import -window "$1" "ppm:$current"
        if cmp -s "$previous" "$current"; then
            convert "$current" "$2"
            return 0
        fi
        mv "$current" "$previous"
    done
    fail "window $1 never stopped changing"
}

# The program's icon reaches the desktop through the window's _NET_WM_ICON, set once
# the main window has painted.
has_icon() { [[ "$(xprop -id "$1" _NET_WM_ICON 2>/dev/null)" == *"Icon (32 x 32)"* ]]; }
expect_icon() {
    poll 50 has_icon "$1" || fail "$2 carries no 32 x 32 icon"
}

# start_program [VAR=value...]: starts $program in $work/dir on the X display, with
# those settings added to its environment; once its main window maps, sets app_pid and
# main (the window). A list deleted goes to a trash under $work, not the person's own.
program_env=()
start_program() {
    (cd "$work/dir" && exec env QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$work/data" "${program_env[@]}" "$@" "$program") \
        >"$work/program.log" 2>&1 &
    app_pid=$!
    poll 100 count_titled Mirabanto 1 || fail "the main window did not map"
    main=$(windows_titled Mirabanto)
}

# wait_review <what failed>: once the review window maps beside the main window ($main),
# sets review to it.
wait_review() {
    poll 100 count_titled Mirabanto 2 || fail "$1"
    review=$(windows_titled Mirabanto | grep -vx "$main")
}
# open_review <x in the list> <row> <x of its Réviser>: selects that row of a list of the
# main window and opens its review, the focus in the answer field.
open_review() {
    click "$main" "$1" $((48 + $2 * 16 + 8))
    click "$main" "$3" $((16 + 424 + 12))
    wait_review "the review window did not open for row $2"
    click "$review" $((32 + 100)) $((12 + 160 + 12)) # the answer field
    xdotool windowfocus --sync "$review"
}
stop_review() {
    click "$review" $((32 + 184 + 64)) $((12 + 192 + 12)) # Arrêter
    poll 100 count_titled Mirabanto 1 || fail "Arrêter did not close the review window"
}

# Closes the main window as its close box does ($close_window, the script's helper) and
# checks that the program then ends of itself, with status 0.
close_program() {
    "$close_window" "$1"
    poll 100 eval '! kill -0 "$app_pid" 2>/dev/null' || fail "the program still runs after its main window was closed"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
}
