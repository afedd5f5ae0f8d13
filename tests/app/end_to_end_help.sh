#!/usr/bin/env bash
# Under a virtual X server, on the log filter: F1 with the focus in Select's pattern opens the help
# window at Select's page, and Help in the menu of a right click on Replace's title at Replace's.
#   end_to_end_help.sh PROGRAM LOG_FILTER_STRUCTURE
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
start_window "$1" "$2"

# Waits for a window of that name; fails naming what the screen showed.
wait_for_window() {
    for _ in $(seq 50); do
        xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    import -window root "$work/failed.png"
    [ -z "${E2E_SHOTS:-}" ] || cp "$work/failed.png" "$E2E_SHOTS"/
    echo "no window named \"$1\"; the windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
    exit 1
}

# Select lies at 290,10, its pattern 22 pixels under its top; Replace at 540,10.
click_at 400 42
xdotool key F1
wait_for_window "Select - Strandwise Help"
import -window root "$work/help.png"
[ -z "${E2E_SHOTS:-}" ] || cp "$work/help.png" "$E2E_SHOTS"/

# Escape closes the help window, which lies over the window where no window manager places it.
xdotool key Escape
sleep 0.3
if xdotool search --onlyvisible --name "^Select - Strandwise Help\$" >/dev/null 2>&1; then
    echo "Escape left the help window open"
    exit 1
fi
xdotool mousemove $((origin_x + 600)) $((origin_y + 16)) click 3
sleep 0.4
xdotool key Down Return
wait_for_window "Replace - Strandwise Help"
echo "F1 and the item's menu open the pages of Select and Replace"
