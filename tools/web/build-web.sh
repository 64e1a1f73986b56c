#!/usr/bin/env bash
# `make web`: builds the browser edition into build/web/ — index.html, zentarow.js, .wasm and
# .data (the assets), the sound clips, the subset fonts, the web app manifest with its icons and
# the service worker — ready to be served as static files.
#
# Everything comes from Debian: emscripten compiles the game, libcrypto is built from Debian's
# OpenSSL source (tools/web/build-crypto.sh, cached per machine), the sounds come from the
# project's own synthesiser and the fonts are Debian's Noto, cut down by fonttools to the
# characters the twelve languages use.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build/web
work=$root/build/web-build
jobs=${JOBS:-$(nproc)}
# Debian's emscripten finds acorn through NODE_PATH when the node on the path is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}

# The home-screen icons are drawn by the game's own icon tool, a program of the desktop build.
iconart=${ZT_ICONART:-$root/build/release/bin/zt_iconart}
if [ ! -x "$iconart" ]; then
    echo "build-web: $iconart is missing; build the desktop's zt_iconart (make web does)" >&2
    exit 1
fi

for tool in emcc emcmake pyftsubset; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "build-web: $tool is missing; run tools/setup-deps.sh" >&2
        exit 1
    fi
done

crypto=$("$root/tools/web/build-crypto.sh")
# The save-file key is a setting of the build, as on the desktop: the same one, or files do not
# move between the two.
key_option=()
if [ -n "${ZT_SAVE_FILE_KEY:-}" ]; then
    key_option=(-DZT_SAVE_FILE_KEY="$ZT_SAVE_FILE_KEY")
fi

# ccache, where the machine has it, makes a new clone's first build a matter of seconds.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$work/build.ninja" ]; then
    emcmake cmake -S "$root/web" -B "$work" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
        -DZT_CRYPTO_PREFIX="$crypto" "${key_option[@]}" "${launcher[@]}" >/dev/null
else
    cmake -S "$root/web" -B "$work" -DZT_CRYPTO_PREFIX="$crypto" "${key_option[@]}" >/dev/null
fi
cmake --build "$work" -j "$jobs"

mkdir -p "$out"
cp "$work/bin/zentarow.js" "$work/bin/zentarow.wasm" "$work/bin/zentarow.data" "$out/"
cp "$root/web/index.html" "$root/web/manifest.webmanifest" "$out/"
mkdir -p "$out/icons"
"$iconart" "$out/icons/icon-192.png" 192
"$iconart" "$out/icons/icon-512.png" 512
"$iconart" "$out/icons/icon-maskable-512.png" 512 maskable

# The sound clips, from the same synthesiser the desktop build runs.
if [ ! -x "$work/soundsynth" ] || [ "$root/tools/SoundSynth.cpp" -nt "$work/soundsynth" ]; then
    ${CXX:-g++} -std=c++20 -O2 -o "$work/soundsynth" "$root/tools/SoundSynth.cpp"
fi
"$work/soundsynth" "$out/Audio" >/dev/null

"$root/tools/web/subset-fonts.sh" "$out/fonts"
# The service worker keeps every file of the build (not the font cutter's notes) in a cache named
# after a hash of them all, so each build that changes a file is a new version.
rm -f "$out/service-worker.js"
files=$(cd "$out" && find . -type f ! -name '.*' ! -name '*.txt' | sed 's#^\./##' | LC_ALL=C sort)
version=$(cd "$out" && printf '%s\n' "$files" | while read -r file; do
    printf '%s %s\n' "$(sha256sum <"$file" | cut -c1-64)" "$file"
done | sha256sum | cut -c1-16)
"${PYTHON:-python3}" - "$root/web/service-worker.js" "$out/service-worker.js" "$version" "$files" <<'PY'
import json, sys
source, target, version, files = sys.argv[1:5]
text = open(source, encoding="utf-8").read()
listed = ["./"] + files.split("\n")
text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(listed, indent=2))
open(target, "w", encoding="utf-8").write(text)
PY
echo "build-web: the browser edition is in build/web/ (make serve-web serves it)"
