#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the test suite need.
# Safe to run again and again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ make pkg-config clang libclang-rt-14-dev
    # tests and benchmarks; the include rules' check (python3), and make format and format-check
    googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool openssl python3 clang-format
    # libraries
    libssl-dev nlohmann-json3-dev libfontconfig-dev zlib1g-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    # desktop notifications (the daily-coins notice while the game is in the background)
    libnotify-dev
    # the play-log uploader's HTTP client
    libcurl4-openssl-dev
    # the games server: HTTP (Boost.Beast), its two databases, and the load generator
    libboost-dev libsqlite3-dev libpqxx-dev postgresql wrk
    # fonts for the twelve languages
    fonts-noto-core fonts-noto-ui-core fonts-noto-cjk
    # the browser edition: the WebAssembly compiler, Debian source packages, font subsetting,
    # and the browser its test drives
    emscripten node-acorn dpkg-dev fonttools python3-brotli chromium
)
# The browser test's driver comes from the npm registry; npm itself only when node came
# without it (a node from elsewhere usually brings its own).
if ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "setup: these packages are missing and I am not root and have no sudo:" >&2
        echo "       ${missing[*]}" >&2
        echo "       install them with apt-get as root, then run make again." >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -qq || ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "setup: could not install ${missing[*]}; see apt-get's message above." >&2
    exit 1
fi
