#!/usr/bin/env bash
# Runs the suite of one build folder. Window tests need an X server: when none is
# given, the whole run goes under a private Xvfb.
set -euo pipefail
build=$1
jobs=${2:-2}
# The game follows the machine's language when none is stored; the suite speaks plain English
# whatever the developer's desktop says, and tests that want a language set their own.
unset LANGUAGE LC_ALL LC_MESSAGES LC_NUMERIC
export LANG=C.UTF-8
run=(ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
fi
exec "${run[@]}"
