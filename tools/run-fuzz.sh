#!/usr/bin/env bash
# Runs every fuzz target of a build folder for the given seconds; fails on the first report.
set -euo pipefail
build=$1
seconds=${2:-60}
shopt -s nullglob
targets=("$build"/bin/zt_fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "fuzz: no targets built yet"
    exit 0
fi
for target in "${targets[@]}"; do
    name=$(basename "$target")
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/seeds/${name#zt_fuzz_}" ] && seeds=("fuzz/seeds/${name#zt_fuzz_}")
    echo "fuzz: $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" "${seeds[@]}" \
        > "$build/$name.log" 2>&1 || { tail -n 60 "$build/$name.log"; exit 1; }
done
echo "fuzz: ${#targets[@]} targets ran clean"
