#!/usr/bin/env bash
# Starts the real program under a virtual X server, drags the constant's output onto the viewer's
# input with real mouse events, runs and saves with the keyboard, and checks the saved file.
#   end_to_end.sh PROGRAM FIXTURE
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
start_window "$1" "$2"

# Port centres: the constant's output at (20+8+24, 20+170+8), the viewer's input at (320+32, 198).
drag 52 198 352 198
xdotool key --window "$window" ctrl+r
save_until '<link name="input" ref="lp111".*<link name="input" ref="lp111"'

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
