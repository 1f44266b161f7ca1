#!/usr/bin/env bash
# Screenshots of both windows at a scale factor of 2 (QT_SCALE_FACTOR=2) in Xvfb, for
# looking at proportions and cut texts on high-density screens. Expects a built
# program in build/ (scripts/build.sh); writes build/shots-hidpi/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$root/${1:-build}/src/mirabanto"
shots="$root/${1:-build}/shots-hidpi"
mkdir -p "$shots"
source "$root/scripts/xvfb.sh"
cp -R "$root/demo/." "$work/"

start_xvfb 2560x1600

(cd "$work" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$program") >/dev/null 2>&1 &
app_pid=$!
main=$(timeout 10 xdotool search --sync --onlyvisible --name '^Mirabanto$' | head -1)
echo "main window: $(xdotool getwindowgeometry "$main" | tail -2 | tr -s ' ' | tr '\n' ' ')"
# Hiragana (first set), then "Réviser"; every client coordinate doubled, below the menu bar.
eval "$(xdotool getwindowgeometry --shell "$main")"
top=$((HEIGHT - 2 * 493))
xdotool mousemove --window "$main" $((2 * 60)) $((top + 2 * 56)) click 1
sleep 0.5
import -window "$main" "$shots/main-window.png"
xdotool mousemove --window "$main" $((2 * 280)) $((top + 2 * 452)) click 1
sleep 1
review=$(xdotool search --onlyvisible --name '^Mirabanto$' | grep -vx "$main" | head -1)
[ -n "$review" ] || { echo "the review window did not open" >&2; exit 1; }
echo "review window: $(xdotool getwindowgeometry "$review" | tail -2 | tr -s ' ' | tr '\n' ' ')"
xdotool mousemove --window "$review" $((2 * 132)) $((2 * 184)) click 1
xdotool windowfocus --sync "$review"
xdotool type zz
xdotool key Return
sleep 0.5
import -window "$review" "$shots/review-window.png"
echo "screenshots in $shots"
