#!/usr/bin/env bash
# Configures and builds the project in build/ (Release with debug information). STRANDWISE_WERROR=ON
# in the environment turns compiler warnings into errors, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRANDWISE_WERROR="${STRANDWISE_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
