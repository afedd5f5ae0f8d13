#!/usr/bin/env bash
# Under a virtual X server: builds Constant -> Replace -> Viewer through the window alone (items
# from the workspace's menu, the text, the pattern and the replacement typed, the ports linked by
# dragging), runs it, saves the viewer's text through its own button and checks it.
#   end_to_end_build.sh PROGRAM EMPTY_STRUCTURE
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
start_window "$1" "$2"

# Adds an item at a workspace point from the right-click menu: Add, then the category and the
# kind, each a number of steps down from the first entry of its menu.
add_at() {
    local x=$1 y=$2 category=$3 kind=$4
    xdotool mousemove $((origin_x + x)) $((origin_y + y)) click 3
    sleep 0.3
    xdotool key Down Right
    for _ in $(seq "$category"); do xdotool key Down; done
    xdotool key Right
    for _ in $(seq "$kind"); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
}

add_at 40 40 0 3    # Input/Output: Constant value
add_at 300 40 1 2   # RegExps: Replace
add_at 600 40 0 2   # Input/Output: Viewer
click_at 140 120
xdotool type --delay 20 "hello world"
click_at 408 82
xdotool type --delay 20 "o"
click_at 408 136
xdotool type --delay 20 "0"
drag 72 218 332 173   # the constant's output onto Replace's input
drag 388 173 632 218  # Replace's output onto the viewer's input
xdotool key --window "$window" ctrl+r
sleep 0.5

# The viewer's "Save data to file" button, then the file dialog's name field.
click_at 624 62
sleep 0.8
xdotool type --delay 10 "$work/viewer.txt"
xdotool key Return
for _ in $(seq 30); do [ -s "$work/viewer.txt" ] && break; sleep 0.1; done
[ -z "${E2E_SHOTS:-}" ] || { import -window root "$work/built.png"; cp "$work"/*.png "$E2E_SHOTS"/; }
got=$(cat "$work/viewer.txt" 2>/dev/null || true)
if [ "$got" != "hell0 w0rld" ]; then
    import -window root "$work/built.png"
    echo "the viewer shows \"$got\", not \"hell0 w0rld\""
    [ -z "${E2E_SHOTS:-}" ] || cp "$work"/*.png "$E2E_SHOTS"/
    exit 1
fi
echo "built, linked and run through the window; the viewer shows the replaced text"
