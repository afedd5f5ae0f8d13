#!/usr/bin/env bash
# Under a virtual X server: switches Live preview on from the View menu, types a pattern into
# Replace of Constant -> Replace -> Viewer, and checks that the viewer follows without Run (its
# text saved through its own button). Then runs the structure and hovers the cord from Replace to
# the viewer: the cord's tool tip appears.
#   end_to_end_preview.sh PROGRAM CONSTANT_REPLACE_VIEWER_STRUCTURE
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
start_window "$1" "$2"

shot() {
    import -window root "$work/$1.png"
    [ -z "${E2E_SHOTS:-}" ] || cp "$work/$1.png" "$E2E_SHOTS"/
}
fail() {
    shot failed
    echo "$1"
    exit 1
}
# Pixels in the colour of a tool tip's background.
tip_pixels() {
    import -window root "$work/tip.png"
    convert "$work/tip.png" -fill black +opaque "rgb(255,255,220)" -fill white -opaque "rgb(255,255,220)" \
        -format "%[fx:round(mean*w*h)]" info:
}

click_at 700 400
xdotool key alt+v
sleep 0.3
xdotool key Return
sleep 0.3
grep -q "LivePreview=1" "$XDG_CONFIG_HOME"/Quorvane/SW.conf 2>/dev/null || fail "the switch was not stored"

click_at 408 82          # Replace's pattern edit
xdotool type --delay 120 "o"
sleep 1.5
shot previewed

# The viewer's "Save data to file" button, then the file dialog's name field.
click_at 624 62
sleep 0.8
xdotool type --delay 10 "$work/viewer.txt"
xdotool key Return
for _ in $(seq 30); do [ -s "$work/viewer.txt" ] && break; sleep 0.1; done
got=$(cat "$work/viewer.txt" 2>/dev/null || true)
[ "$got" = "hell0 w0rld" ] || fail "the viewer shows \"$got\", not \"hell0 w0rld\", without a run"

click_at 700 400
xdotool key --window "$window" ctrl+r
sleep 0.5
before=$(tip_pixels)
# The lowest point of the cord from Replace's output to the viewer's input.
xdotool mousemove $((origin_x + 512)) $((origin_y + 277))
sleep 0.1
xdotool mousemove $((origin_x + 514)) $((origin_y + 277))
sleep 1.5
after=$(tip_pixels)
shot hovered
[ "$after" -gt $((before + 200)) ] || fail "no tool tip over the cord ($before, then $after pixels)"
echo "the viewer followed the typed pattern without Run; the cord's tool tip showed"
