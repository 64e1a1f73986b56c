#!/usr/bin/env bash
# Installs the Debian package the build made, starts the installed game headless from its
# installed path (no ZENTAROW_ASSETS_DIR: it must find its own resources) and removes it again.
# Installing needs root; as another user the check is skipped with a message.
#
#     tools/test-package.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: tools/test-package.sh BUILD_DIR}
if [ "$(id -u)" -ne 0 ]; then
    echo "test-package: skipped: installing a package needs root"
    exit 0
fi
deb=$(ls -t "$build"/zentarow_*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
    echo "test-package: no zentarow_*.deb in $build (make package builds it)" >&2
    exit 1
fi
if dpkg-query -W -f='${Status}' zentarow 2>/dev/null | grep -q '^install ok installed$'; then
    echo "test-package: skipped: a zentarow package is installed already; leaving it alone"
    exit 0
fi

data=$(mktemp -d)
cleanup() {
    dpkg -r zentarow >/dev/null 2>&1 || true
    rm -rf "$data"
}
trap cleanup EXIT

dpkg -i "$deb" >/dev/null
for file in /usr/bin/zentarow /usr/share/applications/zentarow.desktop \
            /usr/share/icons/hicolor/256x256/apps/zentarow.png \
            /usr/share/zentarow/assets/LangJson/en.json; do
    [ -e "$file" ] || { echo "test-package: the package did not install $file" >&2; exit 1; }
done
env -u ZENTAROW_ASSETS_DIR /usr/bin/zentarow --headless --frames 2 --data-dir "$data" \
    --screenshot "$data/first.png" > "$data/out.txt" 2> "$data/err.txt" || {
    echo "test-package: the installed game failed:" >&2
    cat "$data/out.txt" "$data/err.txt" >&2
    exit 1
}
# A game that found no templates runs blank and logs it: that counts as a failure too.
if grep -qiE 'cannot|no such|missing' "$data/err.txt"; then
    echo "test-package: the installed game could not find its resources:" >&2
    cat "$data/err.txt" >&2
    exit 1
fi
dpkg -r zentarow >/dev/null
if [ -e /usr/bin/zentarow ] || [ -e /usr/share/zentarow ]; then
    echo "test-package: removing the package left files behind" >&2
    exit 1
fi
echo "test-package: $(basename "$deb") installs, starts from /usr/bin and removes cleanly"
