#!/usr/bin/env bash
# Builds the Debian package of a build folder into a folder of its own, checks that it holds what a
# desktop needs to open .stw files with the program, the AppStream metainfo (validated where
# appstreamcli is installed), the examples with the files they read and the Recommends, and that
# lintian --pedantic finds no error, no warning and no missing hardening in it.
#   check_package.sh BUILD_DIR [--hardened]
# With --hardened (a build with dpkg-buildflags' flags), lintian must find no missing hardening either.
set -euo pipefail
build=$1
hardened=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/strandwise_*.deb)

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
expected=(
    ./usr/bin/strandwise ./usr/bin/strandwise-run
    ./usr/share/applications/strandwise.desktop
    ./usr/share/mime/packages/strandwise.xml
    ./usr/share/icons/hicolor/scalable/apps/strandwise.svg
    ./usr/share/man/man1/strandwise.1.gz ./usr/share/man/man1/strandwise-run.1.gz
    ./usr/share/man/man7/strandwise-items.7.gz
    ./usr/share/doc/strandwise/copyright ./usr/share/doc/strandwise/changelog.gz
    ./usr/share/bash-completion/completions/strandwise ./usr/share/bash-completion/completions/strandwise-run
    ./usr/share/metainfo/org.example.strandwise.metainfo.xml
)
for example in hello/hello.stw log-filter/log-filter.stw log-filter/server.log log-filter/expected-output.txt \
               words/words.stw email-count/email-count.stw email-count/mail.txt; do
    expected+=("./usr/share/strandwise/examples/$example")
done
for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/strandwise.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
done

maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$maintainer" = "Strandwise developers <strandwise@example.org>" ] || { echo "maintainer: $maintainer"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$out/root"
changelog=$(zcat "$out/root/usr/share/doc/strandwise/changelog.gz" | head -n1)
[[ "$changelog" == "strandwise ($version) "* ]] || { echo "the changelog's last entry is not $version: $changelog"; exit 1; }
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ ", $recommends," == *", qt6-wayland,"* ]] || { echo "qt6-wayland is not recommended: $recommends"; exit 1; }
# Every file an example reads is installed beside it.
for example in "$out"/root/usr/share/strandwise/examples/*/*.stw; do
    { grep -o '<path>[^<]*</path>' "$example" || true; } | sed 's/^<path>//; s/<\/path>$//' | while read -r input; do
        [ -z "$input" ] || [ -f "$(dirname "$example")/$input" ] || { echo "$example reads $input, which is not installed"; exit 1; }
    done
done
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$out/root/usr/share/metainfo/org.example.strandwise.metainfo.xml"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$out/root/usr/share/applications/strandwise.desktop"
fi

# Pedantic, with the informational tags, of which the hardening ones must not show in a build with
# dpkg-buildflags' flags (fortify, stack protector, relro, bindnow).
status=0
lintian --pedantic --display-info --fail-on error,warning,pedantic "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$out/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian reports errors or warnings"; exit 1; }
if grep -q '^[WP]: ' "$out/lintian.log"; then
    echo "lintian --pedantic reports warnings"
    exit 1
fi
if [ "$hardened" = --hardened ] && grep -E '^I: .* hardening-' "$out/lintian.log"; then
    echo "the binaries lack hardening"
    exit 1
fi
echo "the package holds every file and lintian --pedantic reports no warning"
