#!/usr/bin/env bash
# Cuts Debian's Noto fonts down to the characters the game can show — every character of the
# language files and templates, and printable ASCII — as WOFF2 files for the browser edition.
#
#   tools/web/subset-fonts.sh OUT_FOLDER
#
# The three families are the ones engine/render/Font.cpp names; each keeps all its layout
# features, so Arabic still joins and Japanese still has its forms. A font is only cut again
# when the texts or this script changed.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
mkdir -p "$out"
python=/usr/bin/python3
[ -x "$python" ] || python=python3

noto=/usr/share/fonts/truetype/noto
cjk=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
fonts=(
    # output name | source file | face in a collection
    "NotoSans-Regular|$noto/NotoSans-Regular.ttf|0"
    "NotoSansCJKjp-Regular|$cjk|0"
    "NotoNaskhArabicUI-Regular|$noto/NotoNaskhArabicUI-Regular.ttf|0"
)

characters=$out/characters.txt
"$python" - "$root/assets" >"$characters.new" <<'PY'
import pathlib, sys
seen = {chr(c) for c in range(0x20, 0x7f)}
for path in sorted(pathlib.Path(sys.argv[1]).rglob("*.json")):
    seen.update(path.read_text(encoding="utf-8"))
# Separators and marks the number formats of the twelve cultures use.
seen.update("\u00a0\u202f\u2009\u066b\u066c\u00b7\u2026\u00d7")
print("".join(sorted(c for c in seen if c >= " ")), end="")
PY
key=$( (cat "$characters.new"; cat "$0") | sha256sum | cut -c1-16)
if [ -f "$out/.key" ] && [ "$(cat "$out/.key")" = "$key" ]; then
    rm -f "$characters.new"
    exit 0
fi
mv "$characters.new" "$characters"

for entry in "${fonts[@]}"; do
    IFS='|' read -r name source face <<<"$entry"
    if [ ! -f "$source" ]; then
        echo "subset-fonts: $source is missing (the Noto font packages; run tools/setup-deps.sh)" >&2
        exit 1
    fi
    pyftsubset "$source" --font-number="$face" --text-file="$characters" --layout-features='*' \
        --flavor=woff2 --no-hinting --desubroutinize --output-file="$out/$name.woff2"
done
echo "$key" >"$out/.key"
