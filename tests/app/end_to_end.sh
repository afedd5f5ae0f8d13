#!/usr/bin/env bash
# Starts the real program under a virtual X server, drags the constant's output onto the viewer's
# input with real mouse events, runs and saves with the keyboard, and checks the saved file.
#   end_to_end.sh PROGRAM FIXTURE
set -euo pipefail
program=$1
fixture=$2
work=$(mktemp -d)
cp "$fixture" "$work/structure.stw"

# Xvfb picks a free display number and writes it to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
pid=""
trap 'kill $pid "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

"$program" "$work/structure.stw" >"$work/out.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name "SW - " 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear"; cat "$work/out.log"; exit 1; }

# The workspace begins where the window's client area shows the workspace colour (58,110,165);
# the window may take a moment to be painted.
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
top=""
for _ in $(seq 50); do
    import -window root "$work/shot.png"
    top=$(convert "$work/shot.png" -crop "1x400+$((wx + 10))+${wy}" txt:- |
          awk -F'[ :,]+' '/srgb\(58,110,165\)/ { print $2; exit }' || true)
    [ -n "$top" ] && break
    sleep 0.1
done
[ -n "$top" ] || { echo "no workspace found in the screenshot"; exit 1; }
origin_y=$((wy + top))
origin_x=$((wx + 1))

# Port centres: the constant's output at (20+8+24, 20+170+8), the viewer's input at (320+32, 198).
xdotool mousemove $((origin_x + 52)) $((origin_y + 198)) mousedown 1
for x in 100 200 300 352; do xdotool mousemove $((origin_x + x)) $((origin_y + 198)); sleep 0.05; done
xdotool mouseup 1
xdotool key --window "$window" ctrl+r

# Ctrl+S saves to the file named on the command line; it is asked again until the save shows.
links=0
for _ in $(seq 20); do
    xdotool key --window "$window" ctrl+s
    sleep 0.25
    links=$(grep -o '<link name="input" ref="lp111"' "$work/structure.stw" | wc -l || true)
    [ "$links" -eq 2 ] && break
done
if [ "$links" -ne 2 ]; then
    echo "expected the two items linked in the saved file, found $links link ends"
    cat "$work/structure.stw"
    exit 1
fi
import -window root "$work/linked.png"
# The cord hangs 75 pixels (a quarter of the 300 between the ports) below them, in red.
cord=$(convert "$work/linked.png" -crop "1x1+$((origin_x + 200))+$((origin_y + 198 + 73))" txt:- | tail -n1)
case "$cord" in
*"(255,0,0)"*) ;;
*) echo "no red cord below the items: $cord"; exit 1 ;;
esac
# Screenshots for a look by eye, when asked for.
[ -z "${E2E_SHOTS:-}" ] || cp "$work"/*.png "$E2E_SHOTS"/
echo "linked by the mouse; saved file holds both link ends"
