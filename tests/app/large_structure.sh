#!/usr/bin/env bash
# A structure of 40,000 items opens, shows and runs in the window under a real X server, with the
# pointer over the workspace, and the window ends with status 0.
#   large_structure.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
unset QT_QPA_PLATFORM

# 400 rows of 100 unlinked Lowercase items.
python3 - "$work/large.stw" <<'PY'
import sys
rows = ['<swData version="1.0" scrollX="0" scrollY="0">']
for i in range(40000):
    rows.append('<item class="strlowercase" left="%d" top="%d" width="121" height="57">'
                '<link name="input" ref="lp%d" color="$0000FF"/>'
                '<link name="output" ref="lq%d" color="$0000FF"/></item>'
                % (16 + (i % 100) * 140, 16 + (i // 100) * 80, i, i))
rows.append("</swData>\n")
open(sys.argv[1], "w").write("\n".join(rows))
PY

Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# Where the workspace will be: frames shown under the pointer are where Qt does the most.
xdotool mousemove 400 400

status=0
"$program" --run-and-quit "$work/large.stw" >/dev/null 2>"$work/window.err" || status=$?
[ "$status" -eq 0 ] || { echo "the window ended with status $status"; tail -n5 "$work/window.err"; exit 1; }
grep -q '^1 pass, [0-9.]* seconds, Done$' "$work/window.err" || { cat "$work/window.err"; exit 1; }
echo "40,000 items opened, ran and closed"
