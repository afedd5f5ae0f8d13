#!/usr/bin/env bash
# Under a virtual X server, with the pointer over the workspace: a structure of 10,000 items is
# selected, copied and pasted by the keyboard, and the saved file holds 20,000 items.
#   large_paste.sh PROGRAM
set -euo pipefail
source "$(dirname "$0")/xvfb_window.sh"
grid=$(mktemp)
# 100 rows of 100 unlinked Lowercase items.
python3 - "$grid" <<'PY'
import sys
rows = ['<swData version="1.0" scrollX="0" scrollY="0">']
for i in range(10000):
    rows.append('<item class="strlowercase" left="%d" top="%d" width="121" height="57"/>'
                % (16 + (i % 100) * 140, 16 + (i // 100) * 80))
rows.append("</swData>\n")
open(sys.argv[1], "w").write("\n".join(rows))
PY
start_window "$1" "$grid"
rm -f "$grid"

items_saved() { grep -o '<item ' "$work/structure.stw" | wc -l; }

click_at 5 5           # the empty workspace left of the first item, where the pointer stays
xdotool key ctrl+a ctrl+c ctrl+v
for _ in $(seq 240); do
    xdotool key --window "$window" ctrl+s
    sleep 0.25
    [ "$(items_saved)" -eq 20000 ] && break
done
[ "$(items_saved)" -eq 20000 ] || { echo "the saved file holds $(items_saved) items, not 20000"; exit 1; }
echo "10,000 items pasted"
