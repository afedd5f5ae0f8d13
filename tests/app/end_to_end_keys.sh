#!/usr/bin/env bash
# Under a virtual X server: links the constant's output to the viewer's input by the keyboard
# (Enter on the port chooses, Enter links), unlinks it with Shift+Enter, puts the link back with
# Ctrl+Z, and checks the saved file after each.
#   end_to_end_keys.sh PROGRAM FIXTURE   (a constant at 20,20 and a viewer at 320,20, unlinked)
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
start_window "$1" "$2"

links_saved() { grep -o '<link ' "$work/structure.stw" | wc -l || true; }
# Presses ctrl+s until the saved file holds no link.
save_until_unlinked() {
    for _ in $(seq 20); do
        xdotool key --window "$window" ctrl+s
        sleep 0.25
        [ "$(links_saved)" -eq 0 ] && return 0
    done
    echo "the saved file still holds a link:"
    cat "$work/structure.stw"
    exit 1
}
both_ends='<link name="input" ref="lp111".*<link name="input" ref="lp111"'

# A click on the constant's output gives it the focus and links nothing; the rest is keys.
click_at 52 198
xdotool key Return     # start: the viewer's input, the only port that may take it, is chosen
sleep 0.3
import -window root "$work/choosing.png"
xdotool key Return     # link
save_until "$both_ends"

xdotool key shift+Return
save_until_unlinked

xdotool key ctrl+z
save_until "$both_ends"
[ -z "${E2E_SHOTS:-}" ] || { import -window root "$work/relinked.png"; cp "$work"/*.png "$E2E_SHOTS"/; }
echo "linked by Enter, unlinked by Shift+Enter, linked again by Ctrl+Z; the saved file followed"
