#!/usr/bin/env bash
# The window program answers --help and --version on standard output and ends with status 0,
# before it asks for a display: it works where no window could open.
#   help_version.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for option in --help --version; do
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$option" examples/none.stw \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 0 ] || { echo "$option: exit status $status"; cat "$work/err"; exit 1; }
    [ ! -s "$work/err" ] || { echo "$option wrote to standard error:"; cat "$work/err"; exit 1; }
    case $option in
    --help) head -1 "$work/out" | grep -qx 'Usage: strandwise \[options\] \[FILE \.\.\.\]' ;;
    --version) grep -qx 'strandwise [0-9][0-9.]*' "$work/out" ;;
    esac || { echo "$option wrote:"; cat "$work/out"; exit 1; }
done
echo "--help and --version answer without a window"
