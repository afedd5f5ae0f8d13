#!/usr/bin/env bash
# Installs the Debian packages this project needs, only those that are missing.
# Runs as root, or through sudo when it is available.
#   setup.sh --run   only what building and running the two programs needs (./run.sh)
#   setup.sh         that and everything the tests, the benchmarks and the package need (./test.sh)
set -euo pipefail

# Building and running strandwise and strandwise-run.
packages=(
    g++ cmake make pkg-config
    libpcre2-dev libpugixml-dev
    qt6-base-dev
)
# The tests, the sanitizer and fuzzing runs, the benchmarks, the icons and the package.
test_packages=(
    libgtest-dev libgmock-dev googletest
    xvfb xauth xdotool imagemagick
    at-spi2-core dbus-daemon python3-pyatspi
    time python3 parallel python3-distributed
    ripgrep mawk
    clang libclang-rt-14-dev clang-format
    dpkg-dev lintian librsvg2-bin
    shared-mime-info desktop-file-utils xdg-utils libglib2.0-bin appstream
)
case "${1:-}" in
--run) ;;
"") packages+=("${test_packages[@]}") ;;
*)
    echo "usage: setup.sh [--run]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
