# The session of accessibility.sh: run inside its own D-Bus session.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1 fixture=$2 expected=$3
work=$(mktemp -d)
# The program keeps its settings and recent files in a home of its own here.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
Xvfb -displayfd 3 -noreset -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
pids="$xvfb"
# The program stores the window's place as it closes: the home goes once all have ended.
trap 'kill $pids 2>/dev/null || true; wait $pids 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids="$pids $!"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" "$fixture" >"$work/out.log" 2>&1 &
pids="$pids $!"
# Panels are made as they come into view: the window is made large enough to show every item
# of the fixture before the names are read.
source "$here/xvfb_window.sh"
wait_for_window || { echo "the window did not appear"; cat "$work/out.log"; exit 1; }
xdotool windowsize --sync "$window" 1580 960
status=0
/usr/bin/python3 "$here/accessible_names.py" >"$work/names.txt" || status=$?
[ "$status" -eq 77 ] && { cat "$work/names.txt"; exit 77; }
[ "$status" -eq 0 ] || { echo "no accessible names read:"; cat "$work/names.txt" "$work/out.log"; exit 1; }
if ! diff -u "$expected" "$work/names.txt"; then
    echo "the accessible names differ from $expected"
    exit 1
fi
echo "every panel and control has its accessible name"
