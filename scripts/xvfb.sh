# Sourced by the scripts that need a real X display: start_xvfb WIDTHxHEIGHT starts
# an Xvfb on a display it picks itself (no race with other servers) and exports
# DISPLAY once the server accepts connections; stop_xvfb ends it and waits for it.
# Sourcing it also makes a scratch folder $work and, on exit, ends the program whose
# pid the script left in $app_pid, stops the server and removes $work.
xvfb_pid=""
app_pid=""
work=$(mktemp -d)
end_session() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    stop_xvfb
    rm -rf "$work"
}
trap end_session EXIT

start_xvfb() {
    local size=$1 number_file
    number_file=$(mktemp)
    # No auto-repeat: a key whose release comes late must not type twice. No reset when
    # the last client leaves: a script that starts a second program right after the first
    # ends would otherwise meet a server in the middle of its reset.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -r -noreset 3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$number_file" ]; then
        rm -f "$number_file"
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
    rm -f "$number_file"
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
