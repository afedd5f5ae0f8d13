#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program, with the structure file given, if any.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display to show the window on; start it under xvfb-run, or use build/strandwise-run FILE" >&2
    exit 1
fi
exec build/src/app/strandwise "$@"
