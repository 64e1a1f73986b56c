#!/usr/bin/env bash
# Runs the suite of one build folder. Window tests need an X server: when none is
# given, the whole run goes under a private Xvfb.
set -euo pipefail
build=$1
jobs=${2:-2}
run=(ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
fi
exec "${run[@]}"
