#!/usr/bin/env bash
# "mirabanto --rappel" on a year of history: four sets and four lists of 150 words, each
# answered 60 times a day for 365 days (175,200 lines, about 14 MB). Prints the wall time
# and peak memory of three runs (words due, nothing answered today, so a notification is
# asked of the session bus, which has no server here: the run ends at the refusal), of
# three runs after an answer today (nothing to say), and of "mirabanto --version" beside
# them as the reference of a bare start.
# Usage: scripts/bench-rappel.sh [build folder]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(cd "$root" && cd "${1:-build}" && pwd)/src/mirabanto"
[ -x "$program" ] || { echo "bench-rappel : compilez d'abord ($program manque)" >&2; exit 1; }
if [ -z "${BENCH_RAPPEL_SESSION:-}" ]; then
    exec env BENCH_RAPPEL_SESSION=1 dbus-run-session -- "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p vocabulaire kana historique/vocabulaire historique/kana
/usr/bin/python3 - <<'PY'
import datetime, os, random
random.seed(7)
start = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=1))) - datetime.timedelta(days=365)
header = "date (historique v2)\tsérie ou liste\tmot\tverdict\tpoints après\ttapé\tpoints avant\texercice\n"
for kind, folder in (("vocabulaire", "vocabulaire"), ("kana", "kana")):
    for n in range(4):
        name = f"{kind}{n}"
        keys = [f"mot{i}*kotoba{i}" if kind == "vocabulaire" else f"k{i}.png" for i in range(150)]
        ini = "[General]\r\nNombre=150\r\nScore=0\r\n[Mots]\r\n" + "".join(f"{k}=0\r\n" for k in keys)
        if kind == "vocabulaire":
            open(f"vocabulaire/{name}.ini", "w", newline="").write(ini)
        else:
            os.makedirs(f"kana/{name}", exist_ok=True)
            open(f"kana/{name}/infos.ini", "w", newline="").write(ini)
        with open(f"historique/{folder}/{name}.tsv", "w") as out:
            out.write(header)
            for day in range(365):
                for a in range(60):
                    when = start + datetime.timedelta(days=day, minutes=a)
                    verdict = "juste" if random.random() < 0.85 else "faux"
                    out.write(f"{when.isoformat(timespec='seconds')}\t{name}\t{random.choice(keys)}\t{verdict}\t0\tx\t0\trévision\n")
PY
echo "history: $(cat historique/*/*.tsv | wc -l) lines, $(du -sh historique | cut -f1)"
measure() {
    local label=$1
    shift
    for _ in 1 2 3; do
        /usr/bin/time -f "$label: %e s, %M kB" "$@" >/dev/null 2>>"$work/times" || true
    done
    grep "^$label" "$work/times"
}
measure "--version (reference)" "$program" --version
measure "--rappel, words due" "$program" --rappel
now=$(date +%Y-%m-%dT%H:%M:%S%:z)
printf '%s\tvocabulaire0\tmot1*kotoba1\tjuste\t0\tx\t0\trévision\n' "$now" >>historique/vocabulaire/vocabulaire0.tsv
measure "--rappel, answered today" "$program" --rappel
