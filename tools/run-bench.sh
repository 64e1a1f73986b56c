#!/usr/bin/env bash
# Runs the benchmarks of a Release build folder. The window's figures are taken in a real window
# drawn by software OpenGL, as on a machine without a GPU: when no X server is given, the run
# goes under a private Xvfb. Extra arguments go to Google Benchmark (--benchmark_filter=...).
# Each figure's target is in its name or in the comment above it; pin the run to one core
# (taskset -c N) to compare runs on a shared machine.
#
# Then the games server's figures (zt_server_bench): the real server against private PostgreSQL
# clusters in the build folder and against SQLite, under the load generator; these take the
# machine's cores, not one. ZT_SERVER_BENCH_ARGS goes to it (e.g. a --benchmark_filter).
set -euo pipefail
build=$1
shift
run=(env LIBGL_ALWAYS_SOFTWARE=1 "$build/bin/zt_bench" --benchmark_min_time=0.2 "$@")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
    "${run[@]}"
fi
if [ -x "$build/bin/zt_server_bench" ]; then
    # shellcheck disable=SC2086 # the extra arguments are words
    "$build/bin/zt_server_bench" ${ZT_SERVER_BENCH_ARGS:-}
fi
