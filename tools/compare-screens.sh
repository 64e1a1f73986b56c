#!/usr/bin/env bash
# Compares two folders of screen pictures (the screen dump of two builds, see
# tests/app/ScreenDumpTest.cpp) byte for byte: prints each file that differs or that only one
# side has, and exits 1 when there is any, 0 when both folders hold the same files alike.
set -euo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
    echo "usage: $0 DIR_A DIR_B (two folders of screen pictures)" >&2
    exit 2
fi
a=$1
b=$2
faults=0
compared=0
while IFS= read -r -d '' name; do
    if [ ! -f "$a/$name" ]; then
        echo "only in $b: $name"
        faults=$((faults + 1))
    elif [ ! -f "$b/$name" ]; then
        echo "only in $a: $name"
        faults=$((faults + 1))
    elif ! cmp -s "$a/$name" "$b/$name"; then
        echo "differs: $name"
        faults=$((faults + 1))
    else
        compared=$((compared + 1))
    fi
done < <({
    (cd "$a" && find . -type f -printf '%P\0')
    (cd "$b" && find . -type f -printf '%P\0')
} | sort -zu)
if [ "$faults" -ne 0 ]; then
    echo "$faults of $((faults + compared)) files differ or are missing on one side"
    exit 1
fi
echo "all $compared files are the same"
