#!/usr/bin/env bash
# Starts the program under a virtual X server with its accessibility bridge on, and compares the
# accessible names of every item panel, as a screen reader reads them over AT-SPI, with a list.
#   accessibility.sh PROGRAM FIXTURE EXPECTED
# Exits 77 (skipped) with the reason when no accessibility bus can be started here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
exec dbus-run-session -- bash "$here/accessibility_session.sh" "$@"
