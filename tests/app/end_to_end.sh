#!/usr/bin/env bash
# Starts the real program under a virtual X server, drags the constant's output onto the viewer's
# input with real mouse events, runs and saves with the keyboard, and checks the saved file.
#   end_to_end.sh PROGRAM FIXTURE
set -euo pipefail
program=$1
fixture=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$fixture" "$work/structure.stw"

export DISPLAY=:$((90 + RANDOM % 400))
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$pid" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

"$program" "$work/structure.stw" >"$work/out.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name "SW - " 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear"; cat "$work/out.log"; exit 1; }
sleep 0.5

# The workspace begins where the window's client area shows the workspace colour (58,110,165).
import -window root "$work/shot.png"
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
column=$((wx + 10))
top=$(convert "$work/shot.png" -crop "1x400+${column}+${wy}" txt:- |
      awk -F'[ :,]+' '/srgb\(58,110,165\)/ { print $2; exit }' || true)
[ -n "$top" ] || { echo "no workspace found in the screenshot"; exit 1; }
origin_y=$((wy + top))
origin_x=$((wx + 1))

# Port centres: the constant's output at (20+8+24, 20+170+8), the viewer's input at (320+32, 198).
xdotool mousemove $((origin_x + 52)) $((origin_y + 198)) mousedown 1
for x in 100 200 300 352; do xdotool mousemove $((origin_x + x)) $((origin_y + 198)); sleep 0.05; done
xdotool mouseup 1
sleep 0.3
xdotool key --window "$window" ctrl+r
sleep 0.3
xdotool key --window "$window" ctrl+s
sleep 0.5

links=$(grep -o '<link name="input" ref="lp111"' "$work/structure.stw" | wc -l)
if [ "$links" -ne 2 ]; then
    echo "expected the two items linked in the saved file, found $links link ends"
    cat "$work/structure.stw"
    exit 1
fi
import -window root "$work/linked.png"
# Screenshots for a look by eye, when asked for.
[ -z "${E2E_SHOTS:-}" ] || cp "$work"/*.png "$E2E_SHOTS"/
echo "linked by the mouse; saved file holds both link ends"
