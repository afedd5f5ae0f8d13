#!/usr/bin/env bash
# Installs what building and running the programs needs, where missing, builds the two programs only,
# and starts the window, with the structure file given, if any. ./test.sh adds the rest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --run
scripts/build.sh --run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display to show the window on; start it under xvfb-run, or use build/strandwise-run FILE" >&2
    exit 1
fi
exec build/src/app/strandwise "$@"
