#!/usr/bin/env bash
# Takes the README's pictures again, under a virtual X server: the log filter of examples/ in the
# window after a run (docs/window.png), and the help window that F1 opens at the page of the Select
# item whose pattern has the focus (docs/help.png). Builds first when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/src/app/strandwise ] || { scripts/setup.sh; scripts/build.sh; }
work=$(mktemp -d)
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
app=""
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
# A home of its own, so the picture shows no recent files of the user's and changes none.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
(cd examples/log-filter && exec ../../build/src/app/strandwise log-filter.stw) >"$work/out.log" 2>&1 &
app=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name "SW - " 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the window did not appear"; cat "$work/out.log"; exit 1; }
sleep 1
read -r x y < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
read -r w h < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
# A click on an empty spot of the workspace gives the window the keyboard, then Ctrl+R runs.
xdotool mousemove $((x + 30)) $((y + h - 60)) click 1
sleep 0.3
xdotool key ctrl+r
sleep 1
xdotool mousemove $((x + w - 5)) $((y + h - 5))
import -window root -crop "${w}x${h}+${x}+${y}" +repage docs/window.png
echo "screenshot: docs/window.png"

# F1 with the focus in the pattern of Select, the item at 290,10 under the menu bar.
xdotool mousemove $((x + 400)) $((y + 71)) click 1
sleep 0.3
xdotool key F1
help=""
for _ in $(seq 50); do
    help=$(xdotool search --name "Strandwise Help" 2>/dev/null | head -n1 || true)
    [ -n "$help" ] && break
    sleep 0.1
done
[ -n "$help" ] || { echo "screenshot: the help window did not appear"; exit 1; }
xdotool windowmove "$help" 0 0
sleep 1
read -r w h < <(xdotool getwindowgeometry "$help" | awk '/Geometry/ { split($2, s, "x"); print s[1], s[2] }')
import -window root -crop "${w}x${h}+0+0" +repage docs/help.png
echo "screenshot: docs/help.png"
