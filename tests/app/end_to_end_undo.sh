#!/usr/bin/env bash
# Under a virtual X server: deletes a linked item with the Delete key, undoes it with Ctrl+Z and
# finds the item and its cord back; then copies the two linked items and pastes them.
#   end_to_end_undo.sh PROGRAM FIXTURE   (a constant at 20,20 linked to a viewer at 320,20)
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
start_window "$1" "$2"

items_saved() { grep -o '<item ' "$work/structure.stw" | wc -l; }

click_at 400 27        # the viewer's title: the focus is on the item itself
xdotool key Delete
# "Delete 1 selected item?": OK, in the question's own window.
question=""
for _ in $(seq 50); do
    question=$(xdotool search --onlyvisible --name '^Strandwise$' 2>/dev/null | head -n1 || true)
    [ -n "$question" ] && break
    sleep 0.1
done
[ -n "$question" ] || { echo "no question before the delete"; exit 1; }
# Without a window manager the keyboard goes to the window under the pointer.
read -r qx qy < <(xdotool getwindowgeometry "$question" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
xdotool mousemove $((qx + 20)) $((qy + 10))
sleep 0.2
xdotool key Return
sleep 0.3
click_at 600 400       # back in the window, on the empty workspace
save_until '^<swData[^>]*><item class="const"[^>]*><value'
[ "$(items_saved)" -eq 1 ] || { echo "the viewer was not deleted"; exit 1; }

xdotool key ctrl+z     # the focus is on the empty workspace: the structure's step
save_until '<item class="viewer"'
tr -d '\n' <"$work/structure.stw" |
    grep -q 'class="const".*<link name="input" ref="lp111".*class="viewer".*<link name="input" ref="lp111"' ||
    { echo "the viewer came back without its link"; cat "$work/structure.stw"; exit 1; }
import -window root "$work/undone.png"
# The ports' centres are (42, 198) and (332, 198): the cord hangs 72 pixels (a quarter of 290) below.
cord=$(convert "$work/undone.png" -crop "1x1+$((origin_x + 187))+$((origin_y + 198 + 70))" txt:- | tail -n1)
case "$cord" in
*"(255,0,0)"*) ;;
*) echo "no red cord below the items after the undo: $cord"; exit 1 ;;
esac

drag 5 5 600 240       # a rectangle round both
xdotool key ctrl+c ctrl+v
sleep 0.3
save_until '(<item .*){4}'
links=$(grep -o '<link ' "$work/structure.stw" | wc -l)
[ "$links" -eq 4 ] || { echo "the pasted copies are not linked: $links link ends"; cat "$work/structure.stw"; exit 1; }
[ -z "${E2E_SHOTS:-}" ] || { import -window root "$work/pasted.png"; cp "$work"/*.png "$E2E_SHOTS"/; }
echo "deleted with the Delete key, undone with Ctrl+Z, copied and pasted with the keyboard"
