#!/usr/bin/env bash
# Two copies of the program answering one list at once, through their real windows
# (offscreen), for a given time; then what the folder holds: the answers given by both,
# the answers in the history, each word's points against its history's last line, the
# total against the words, and the words above 10 points.
# Usage: scripts/two-copies.sh [build folder] [seconds] [words]   (default: build 60 300)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)"
seconds="${2:-60}"
words="${3:-300}"
helper="$build/tests/helper_reviewcopy"
export QT_QPA_PLATFORM=offscreen

cmake --build "$build" --target helper_reviewcopy >/dev/null
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/vocabulaire"
{
    printf '[General]\r\nNombre=%d\r\nScore=0\r\n[Mots]\r\n' "$words"
    for i in $(seq 1 "$words"); do printf 'mot%d*kotoba%d=0\r\n' "$i" "$i"; done
} >"$folder/vocabulaire/Liste.ini"

(cd "$folder" && "$helper" 1 "$seconds" >"$folder/first.out" 2>"$folder/first.err") &
first=$!
(cd "$folder" && "$helper" 2 "$seconds" >"$folder/second.out" 2>"$folder/second.err") &
second=$!
wait "$first" "$second"

python3 - "$folder" <<'PY'
import re, sys, pathlib
folder = pathlib.Path(sys.argv[1])
given = 0
for name in ("first.out", "second.out"):
    text = (folder / name).read_text()
    print(f"{name.split('.')[0]:>6} copy: {text.strip()}")
    given += int(re.search(r"answers (\d+)", text).group(1))
points, score = {}, None
section = None
for line in (folder / "vocabulaire/Liste.ini").read_bytes().decode("utf-8").splitlines():
    if line.startswith("["):
        section = line.strip("[]")
    elif "=" in line:
        key, value = line.split("=", 1)
        if section == "Mots":
            points[key] = int(value)
        elif key == "Score":
            score = int(value)
history = (folder / "historique/vocabulaire/Liste.tsv").read_text().splitlines()[1:]
last = {}
for line in history:
    fields = line.split("\t")
    if len(fields) == 5:
        last[fields[2]] = int(fields[4])
disagree = [k for k in points if k in last and last[k] != points[k]]
print(f"answers given: {given}; answers in the history: {len(history)}")
print(f"score file: Score={score}, sum of the words {sum(points.values())}; "
      f"words whose points differ from their history's last line: {len(disagree)}")
print(f"words above 10: {sum(1 for p in points.values() if p > 10)} "
      f"(highest {max(points.values())}); words at 10: "
      f"{sum(1 for p in points.values() if p == 10)} of {len(points)}")
left = sorted(p.name for p in (folder / "vocabulaire").iterdir() if p.name != "Liste.ini")
print(f"other files left in vocabulaire/: {left or 'none'}")
PY
