#!/usr/bin/env bash
# A structure of 40,000 items, and a chain of 50,000 linked items, each open, show and run in the
# window under a real X server, with the pointer over the workspace, and the window ends with
# status 0.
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
# A Tiny constant, 49,998 Uppercase and Lowercase items by turns, and a Viewer, each linked to the
# next.
python3 - "$work/chain.stw" <<'PY'
import sys
def place(i):
    return 'left="%d" top="%d"' % (16 + (i % 100) * 140, 16 + (i // 100) * 80)
rows = ['<swData version="1.0" scrollX="0" scrollY="0">',
        '<item class="tinyconst" %s width="155" height="60"><link name="output" ref="lp1" '
        'color="$0000FF"/><value>Strand Wise</value></item>' % place(0)]
for i in range(1, 49999):
    rows.append('<item class="%s" %s width="121" height="57"><link name="input" ref="lp%d" '
                'color="$0000FF"/><link name="output" ref="lp%d" color="$0000FF"/></item>'
                % ("struppercase" if i % 2 else "strlowercase", place(i), i, i + 1))
rows.append('<item class="viewer" %s width="211" height="194"><link name="input" ref="lp49999" '
            'color="$0000FF"/></item>' % place(49999))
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

for structure in large chain; do
    status=0
    "$program" --run-and-quit "$work/$structure.stw" >/dev/null 2>"$work/window.err" || status=$?
    [ "$status" -eq 0 ] || { echo "$structure: the window ended with status $status"; tail -n5 "$work/window.err"; exit 1; }
    grep -qE '^[12] pass(es)?, [0-9.]* seconds, Done$' "$work/window.err" || { echo "$structure:"; cat "$work/window.err"; exit 1; }
done
echo "40,000 items and a chain of 50,000 opened, ran and closed"
