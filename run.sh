#!/usr/bin/env bash
# Installs what is missing, builds, and runs the example structure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
exec build/strandwise-run "${1:-examples/hello.stw}"
