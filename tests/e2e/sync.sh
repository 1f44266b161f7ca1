#!/usr/bin/env bash
# Two machines, one learner, through the real synchronisation engine: two Syncthing
# instances on the loopback (their own keys and configuration, made by "syncthing
# generate"; no relay, no discovery, each other's static address) share one working folder
# between two program folders. Both sides answer a list while the engines are stopped,
# the engines meet again and leave their conflict copies, and the program's own start
# merges them. Every answer of both sides must be in the merged history, once, in time
# order, and each word's points must be the replay of the answers since the common past.
# Usage: sync.sh <helper_syncside>
set -euo pipefail
helper=$1

fail() {
    echo "e2e: FAIL: $*" >&2
    for log in "$work"/syncthing-*.log; do
        [ -s "$log" ] && { echo "--- $log" >&2; tail -n 30 "$log" >&2; }
    done
    exit 1
}
step() { echo "e2e: $*"; }

command -v syncthing >/dev/null || fail "syncthing is not installed (scripts/install-deps.sh test)"
work=$(mktemp -d)
declare -A pid=()
stop_engines() {
    local side
    for side in "${!pid[@]}"; do
        kill "${pid[$side]}" 2>/dev/null || true
        wait "${pid[$side]}" 2>/dev/null || true
        unset "pid[$side]"
    done
}
trap 'stop_engines; rm -rf "$work"' EXIT
export HOME="$work/home" STNOUPGRADE=1 STNODEFAULTFOLDER=1 LC_ALL=C.UTF-8
mkdir -p "$HOME"

base=$((20000 + RANDOM % 20000))
declare -A listen=([A]=$base [B]=$((base + 1))) gui=([A]=$((base + 2)) [B]=$((base + 3)))
declare -A id=() key=([A]=e2e-key-a [B]=e2e-key-b)

# The working folder at first: a list with words at various points.
mkdir -p "$work/A/vocabulaire" "$work/B"
printf '[General]\r\nNombre=5\r\nScore=14\r\n[Mots]\r\ninu*chien=2\r\nneko*chat=3\r\ntori*oiseau=0\r\numa*cheval=9\r\nsakana*poisson=0\r\n' \
    >"$work/A/vocabulaire/Animaux.ini"
cp "$work/A/vocabulaire/Animaux.ini" "$work/initial.ini"
# The program's temporary files never leave the machine (the README's line).
for side in A B; do printf '(?d)*.tmp-*\n' >"$work/$side/.stignore"; done

answer() { # answer <side> <seed> <count>
    (cd "$work/$1" && "$helper" Animaux "$2" "$3") >>"$work/program-$1.log" 2>&1 ||
        fail "the program on side $1 failed: $(cat "$work/program-$1.log")"
}
step "the common past: 4 answers on side A"
answer A 7 4

for side in A B; do
    syncthing generate --home="$work/st-$side" --no-default-folder --skip-port-probing >/dev/null 2>&1 ||
        fail "syncthing generate failed for side $side"
    id[$side]=$(sed -n 's/.*<device id="\([A-Z0-9-]*\)".*/\1/p' "$work/st-$side/config.xml" | head -n 1)
done
for side in A B; do
    peer=$([ "$side" = A ] && echo B || echo A)
    /usr/bin/python3 - "$work/st-$side/config.xml" "${id[$side]}" "${id[$peer]}" \
        "${listen[$side]}" "${listen[$peer]}" "${gui[$side]}" "${key[$side]}" "$work/$side" <<'PY'
import copy
import sys
import xml.etree.ElementTree as ET
path, me, peer, port, peer_port, gui_port, api_key, folder_path = sys.argv[1:]
tree = ET.parse(path)
root = tree.getroot()
options = root.find("options")
for name, value in {
    "listenAddress": f"tcp://127.0.0.1:{port}",
    "globalAnnounceEnabled": "false", "localAnnounceEnabled": "false",
    "relaysEnabled": "false", "natEnabled": "false", "startBrowser": "false",
    "urAccepted": "-1", "autoUpgradeIntervalH": "0", "crashReportingEnabled": "false",
    "reconnectionIntervalS": "1", "setLowPriority": "false",
}.items():
    options.find(name).text = value
gui = root.find("gui")
gui.find("address").text = f"127.0.0.1:{gui_port}"
gui.find("apikey").text = api_key
device = ET.SubElement(root, "device", id=peer, name="peer", compression="metadata",
                       introducer="false", skipIntroductionRemovals="false", introducedBy="")
ET.SubElement(device, "address").text = f"tcp://127.0.0.1:{peer_port}"
# The folder as the engine's own defaults make one (conflict copies kept, 10 at most),
# shared with the peer; scanned when the engine starts, not watched.
folder = copy.deepcopy(root.find("defaults/folder"))
folder.attrib.update(id="mirabanto", label="Mirabanto", path=folder_path,
                     fsWatcherEnabled="false")
ET.SubElement(folder, "device", id=peer, introducedBy="")
root.insert(0, folder)
tree.write(path)
PY
done

start_engines() {
    local side
    for side in A B; do
        syncthing serve --home="$work/st-$side" --no-browser --no-restart --logflags=0 \
            >>"$work/syncthing-$side.log" 2>&1 &
        pid[$side]=$!
    done
}
rest() { # rest <side> <method> <path>
    curl -sf -X "$2" -H "X-API-Key: ${key[$1]}" "http://127.0.0.1:${gui[$1]}$3"
}
# The two program folders hold the same files, the engines' own aside.
same_files() {
    diff -r -x .stfolder -x .stignore -x '.syncthing.*' "$work/A" "$work/B" >/dev/null 2>&1
}
# Both engines idle, each seeing the other's index whole.
settled() {
    local side peer
    for side in A B; do
        peer=$([ "$side" = A ] && echo B || echo A)
        rest "$side" GET "/rest/db/completion?folder=mirabanto&device=${id[$peer]}" |
            grep -q '"completion": *100' || return 1
        rest "$side" GET "/rest/db/status?folder=mirabanto" | grep -q '"state": *"idle"' || return 1
    done
}
wait_for() { # wait_for <seconds> <what> <command...>
    local seconds=$1 what=$2
    shift 2
    for ((i = 0; i < seconds * 5; i++)); do
        "$@" && return 0
        sleep 0.2
    done
    fail "$what within $seconds s"
}
conflicts() { find "$work/$1" -name '*.sync-conflict-*' -not -path '*/sauvegardes/*' | sort; }
has_conflicts() {
    [ "$(conflicts A | grep -c 'vocabulaire/Animaux.sync-conflict-.*\.ini$')" -ge 1 ] &&
        [ "$(conflicts A | grep -c 'historique/vocabulaire/Animaux.sync-conflict-.*\.tsv$')" -ge 1 ]
}

step "engines A and B on tcp://127.0.0.1:${listen[A]} and :${listen[B]}: first synchronisation"
start_engines
wait_for 60 "the two sides did not synchronise" eval 'same_files && settled'
stop_engines

step "apart: each side answers (A, B, A, B, one second apart)"
answer A 11 5
sleep 1.1
answer B 22 5
sleep 1.1
answer A 33 3
sleep 1.1
answer B 44 3
hist=historique/vocabulaire/Animaux.tsv
cp "$work/A/$hist" "$work/history-A.tsv"
cp "$work/B/$hist" "$work/history-B.tsv"
cp "$work/A/vocabulaire/Animaux.ini" "$work/score-A.ini"
cp "$work/B/vocabulaire/Animaux.ini" "$work/score-B.ini"

step "the engines meet again"
start_engines
wait_for 90 "no conflict copies came" eval 'has_conflicts && same_files && settled'
conflicts A | sed "s|$work/A/|e2e:   conflict copy: |"

step "the program starts on side A and its list is chosen"
(cd "$work/A" && "$helper" Animaux 1 0) >"$work/merge.log" 2>&1 || fail "the merge run failed: $(cat "$work/merge.log")"
sed 's/^/e2e:   /' "$work/merge.log" | grep 'message:' || fail "the learner was told nothing"
grep -q 'message:.*Liste «.Animaux.».: [0-9]* réponses réunies' "$work/merge.log" ||
    fail "the message does not say what was merged"
[ -z "$(conflicts A)" ] || fail "conflict copies left in the folder: $(conflicts A)"
[ -n "$(find "$work/A/sauvegardes/synchronisation" -name '*.sync-conflict-*')" ] ||
    fail "the copies were not kept in sauvegardes/synchronisation"

step "checking the merged history and the replayed points"
/usr/bin/python3 - "$work/initial.ini" "$work/history-A.tsv" "$work/history-B.tsv" \
    "$work/A/$hist" "$work/A/vocabulaire/Animaux.ini" <<'PY' || fail "the merge is not the replay"
import sys
from collections import Counter
from datetime import datetime
initial, side_a, side_b, merged_path, score_path = sys.argv[1:]

def lines(path):
    with open(path, encoding="utf-8") as f:
        # Answers of either version of the history: five fields, or eight.
        return [l.rstrip("\n") for l in f.readlines()[1:] if l.count("\t") in (4, 7)]

def words(path):
    with open(path, encoding="cp1252") as f:
        text = f.read().replace("\r\n", "\n").split("[Mots]\n", 1)[1]
    return {k: int(v) for k, v in (l.split("=", 1) for l in text.splitlines() if "=" in l)}

def when(line):
    return datetime.fromisoformat(line.split("\t")[0]).timestamp()

a, b, merged = lines(side_a), lines(side_b), lines(merged_path)
common = Counter(a) & Counter(b)
expected = Counter(a) | Counter(b)
assert Counter(merged) == expected, "the merged history is not the union of both"
assert [when(l) for l in merged] == sorted(when(l) for l in merged), "not in time order"
# From the first file's points, every answer once, in time order (the common past first).
remaining = Counter(common)
b_own = []
for line in b:
    if remaining[line] > 0:
        remaining[line] -= 1
    else:
        b_own.append(line)
points = words(initial)
for line in sorted(a + b_own, key=when):
    _, _, key, verdict, _ = line.split("\t")[:5]
    if verdict == "juste":
        # Each side stops a word at 10: two sides' rights never lift it past that.
        points[key] = points[key] + 1 if points[key] < 10 else points[key]
    elif verdict == "faux":
        points[key] = max(points[key] - 3, 0)
score = words(score_path)
assert score == points, f"points {score}, replayed {points}"
with open(score_path, encoding="cp1252", newline="") as f:
    text = f.read()
assert f"Score={sum(points.values())}\r\n" in text and f"Nombre={len(points)}\r\n" in text, "totals"
only_a = sum((Counter(a) - Counter(b)).values())
only_b = sum((Counter(b) - Counter(a)).values())
print(f"e2e:   common past {sum(common.values())} answers; A alone {only_a}, B alone {only_b}; "
      f"merged history {len(merged)} answers")
print(f"e2e:   side A had {words(side_a.replace('history-A.tsv', 'score-A.ini'))}")
print(f"e2e:   side B had {words(side_b.replace('history-B.tsv', 'score-B.ini'))}")
print(f"e2e:   merged     {score}")
PY

step "side B receives the merge, with no new conflict"
rest A POST "/rest/db/scan?folder=mirabanto" >/dev/null || fail "engine A did not take the scan request"
wait_for 60 "side B did not receive the merged files" eval 'same_files && settled'
[ -z "$(conflicts B)" ] || fail "conflict copies on side B: $(conflicts B)"
step "PASS"
