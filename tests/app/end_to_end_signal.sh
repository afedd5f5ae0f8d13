#!/usr/bin/env bash
# Under a virtual X server: an item moved with the keyboard and not saved, then the signal a
# session's end or a service manager sends. The program closes by itself without a question, and
# the structure file is as it was.
#   end_to_end_signal.sh PROGRAM FIXTURE SIGNAL   (the fixture's viewer with its title at 400,27)
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
start_window "$1" "$2"
signal=$3

click_at 400 27        # the viewer's title
xdotool key Right
changed=""
for _ in $(seq 50); do
    xdotool getwindowname "$window" | grep -q '\*' && { changed=1; break; }
    sleep 0.1
done
[ -n "$changed" ] || { echo "the move did not mark the structure changed: $(xdotool getwindowname "$window")"; exit 1; }

kill "-$signal" "$pid"
# A program that asks would wait for ever: the bound only ends a test that fails.
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "the program still runs after SIG$signal"; exit 1; fi
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; exit 1; }
cmp "$work/structure.stw" "$2" || { echo "the structure file changed"; exit 1; }
echo "SIG$signal closed the window without a question and left the file as it was"
