#!/usr/bin/env bash
# The window's --run-and-quit gives what the runner gives for the same structure: the viewers'
# text on standard output, the closing line on standard error, the same exit status.
#   run_and_quit.sh PROGRAM RUNNER FIXTURE
set -euo pipefail
program=$1
runner=$2
fixture=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home of the test's own: the recent files the program writes stay in it.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

"$program" --run-and-quit "$fixture" >"$work/window.out" 2>"$work/window.err"
"$runner" "$fixture" >"$work/runner.out" 2>/dev/null
cmp "$work/window.out" "$work/runner.out" || { echo "the viewers' text differs from the runner's"; exit 1; }
grep -q '^1 pass, [0-9.]* seconds, Done$' "$work/window.err" || { cat "$work/window.err"; exit 1; }
# The closing line is read by programs: C numbers under any locale.
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$program" --run-and-quit "$fixture" >/dev/null 2>"$work/german.err"
grep -q '^1 pass, [0-9]*\.[0-9]* seconds, Done$' "$work/german.err" || { cat "$work/german.err"; exit 1; }

# Output that cannot be written ends with the reason after the closing line, status 1.
status=0
"$program" --run-and-quit "$fixture" >/dev/full 2>"$work/full.err" || status=$?
[ "$status" -eq 1 ] || { echo "standard output on a full disk gave exit status $status, not 1"; exit 1; }
tail -n2 "$work/full.err" | head -n1 | grep -q '^1 pass, [0-9.]* seconds, Done$' || { cat "$work/full.err"; exit 1; }
[ "$(tail -n1 "$work/full.err")" = "Cannot write to standard output: No space left on device" ] ||
    { cat "$work/full.err"; exit 1; }

# SIGTERM stops the run as the runner's does: the closing line, status 3, and the file holds every
# entry of the run (eight digits a pass).
endless="$(dirname "$fixture")/index-endless-file.stw"
(cd "$work" && exec "$program" --run-and-quit "$endless" >/dev/null 2>"$work/term.err") &
pid=$!
until [ -s "$work/numbers.txt" ] || ! kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
kill -TERM "$pid"
# A run that would not stop fills the disk: the bound only ends a test that fails.
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; echo "the run went on after SIGTERM"; exit 1; fi
status=0
wait "$pid" || status=$?
[ "$status" -eq 3 ] || { echo "SIGTERM gave exit status $status, not 3"; cat "$work/term.err"; exit 1; }
passes=$(sed -n 's/^\([0-9]*\) passes, [0-9.]* seconds, Aborted by user$/\1/p' "$work/term.err")
[ -n "$passes" ] || { cat "$work/term.err"; exit 1; }
[ "$(stat -c %s "$work/numbers.txt")" -eq $((passes * 8)) ] ||
    { echo "$(stat -c %s "$work/numbers.txt") bytes written in $passes passes"; exit 1; }

status=0
"$program" --run-and-quit "$work/missing.stw" >/dev/null 2>"$work/missing.err" || status=$?
[ "$status" -eq 2 ] || { echo "a missing file gave exit status $status, not 2"; exit 1; }
grep -q 'Could not load file.' "$work/missing.err" || { cat "$work/missing.err"; exit 1; }
echo "the window's run matches the runner's"
