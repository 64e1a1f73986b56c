#!/usr/bin/env bash
# Runs a node script of tools/web/ after installing its driver (playwright-core, pinned by
# package-lock.json) from the npm registry when it is missing or the lock file changed. The
# driver uses the system's Chromium; it downloads no browser of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
stamp=$here/node_modules/.zentarow-lock
if [ ! -f "$stamp" ] || ! cmp -s "$here/package-lock.json" "$stamp"; then
    (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp "$here/package-lock.json" "$stamp"
fi
cd "$root"
exec node "$@"
