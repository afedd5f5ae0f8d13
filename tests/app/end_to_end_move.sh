#!/usr/bin/env bash
# Under a virtual X server: selects three items with a rectangle, drags one of them by its title
# with real mouse events, and checks in the saved file that all three moved.
#   end_to_end_move.sh PROGRAM FIXTURE   (the fixture's items at left 20, 200, 380, top 20)
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
start_window "$1" "$2"

drag 5 5 560 100     # a rectangle round the three
drag 240 27 290 127  # the middle one's title, 50 right and 100 down
save_until 'left="70" top="120".*left="250" top="120".*left="430" top="120"'
[ -z "${E2E_SHOTS:-}" ] || { import -window root "$work/moved.png"; cp "$work"/*.png "$E2E_SHOTS"/; }
echo "the three selected items moved together"
