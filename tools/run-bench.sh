#!/usr/bin/env bash
# Runs the benchmarks of a Release build folder. The window's figures are taken in a real window
# drawn by software OpenGL, as on a machine without a GPU: when no X server is given, the run
# goes under a private Xvfb. Extra arguments go to Google Benchmark (--benchmark_filter=...).
# Each figure's target is in its name or in the comment above it; pin the run to one core
# (taskset -c N) to compare runs on a shared machine.
set -euo pipefail
build=$1
shift
run=(env LIBGL_ALWAYS_SOFTWARE=1 "$build/bin/zt_bench" --benchmark_min_time=0.2 "$@")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
fi
exec "${run[@]}"
