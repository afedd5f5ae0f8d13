#!/usr/bin/env bash
# Configures and builds the project in build/ (Release with debug information). STRANDWISE_WERROR=ON
# in the environment turns compiler warnings into errors, as CI does.
#   build.sh         everything: the programs, the tests, the benchmarks and the package's files
#   build.sh --run   only the two programs, strandwise and strandwise-run
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
case "${1:-}" in
--run) targets=(--target strandwise strandwise-run) ;;
"") ;;
*)
    echo "usage: build.sh [--run]" >&2
    exit 2
    ;;
esac
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRANDWISE_WERROR="${STRANDWISE_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)" "${targets[@]}"
