#!/usr/bin/env bash
# Builds OpenSSL's libcrypto for WebAssembly from Debian's own source package, so the browser
# edition encrypts its records with the same library as the desktop. The result is kept outside
# the work tree, keyed by the source version and this script's hash, so only the first build on a
# machine pays for it (a few minutes on two cores); later ones find it at once.
#
#   tools/web/build-crypto.sh          prints the folder holding include/ and lib/libcrypto.a
#
# Debian's source archive is reached through a private sources file and lists folder that mirror
# the system's own binary entries as deb-src: the system's apt configuration stays untouched.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${ZT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zentarow-web}
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"

# deb-src twins of the system's Debian entries (deb822 files and one-line lists alike).
sources=$apt_dir/sources.list
: >"$sources"
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
        /^Types:/ { types = $0 } /^URIs:/ { uris = $2 } /^Suites:/ { $1 = ""; suites = $0 }
        /^Components:/ { $1 = ""; components = $0 }
        /^$/ { flush() } END { flush() }
        function flush() {
            if (types ~ /deb/ && uris ~ /debian/) {
                n = split(suites, s, " ")
                for (i = 1; i <= n; i++) print "deb-src " uris " " s[i] components
            }
            types = uris = suites = components = ""
        }' "$file" >>"$sources"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$sources"
fi
if [ ! -s "$sources" ]; then
    echo "build-crypto: no Debian entry in the system's apt sources to take the source from" >&2
    exit 1
fi

apt_options=(-o "Dir::Etc::SourceList=$sources" -o "Dir::Etc::SourceParts=/nonexistent"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
             -qq)
versions_of() { { apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null || true; } | sed -n 's/^Version: //p' | sort -rV; }

versions=$(versions_of openssl)
if [ -z "$versions" ]; then
    apt-get "${apt_options[@]}" update >&2
    versions=$(versions_of openssl)
fi
if [ -z "$versions" ]; then
    echo "build-crypto: the openssl source package cannot be found" >&2
    exit 1
fi
key=$(sha256sum "$here/build-crypto.sh" | cut -c1-12)
for version in $versions; do
    if [ -f "$cache/openssl-$version-$key/lib/libcrypto.a" ]; then
        echo "$cache/openssl-$version-$key"
        exit 0
    fi
done

work=$(mktemp -d "$cache/openssl-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The newest version the archive still serves: a mirror may list a version whose files it has
# not (yet) got.
fetch() {
    for version in $versions; do
        if (cd "$work" && apt-get "${apt_options[@]}" source "openssl=$version" >>"$work/fetch.log" 2>&1); then
            src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'openssl-*' | head -1)
            return 0
        fi
    done
    return 1
}
src=
# Lists kept from an earlier run may name versions the archive has dropped since: read afresh.
if ! fetch; then
    apt-get "${apt_options[@]}" update >&2
    versions=$(versions_of openssl)
    fetch || true
fi
if [ -z "$src" ]; then
    tail -20 "$work/fetch.log" >&2
    echo "build-crypto: no version of the openssl source package could be fetched" >&2
    exit 1
fi
prefix=$cache/openssl-$version-$key
echo "build-crypto: building libcrypto $version for WebAssembly (once per machine)" >&2

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${JOBS:-$(nproc)}
# Only what the record files need is worth its build time: AES, the digests and the random
# generator stay; threads, sockets, engines and assembly (none of which exist in WebAssembly) go,
# and so do the other ciphers, public-key algorithms and message formats, a third of the build.
(cd "$src" &&
    CC=emcc AR=emar RANLIB=emranlib CFLAGS="-O2" ./Configure linux-generic32 no-asm no-threads \
        no-shared no-dso no-engine no-async no-sock no-dgram no-ui-console no-tests \
        no-afalgeng no-ktls no-secure-memory no-stdio no-legacy no-deprecated \
        no-aria no-bf no-blake2 no-camellia no-cast no-chacha no-cmp no-cms no-comp no-ct \
        no-des no-dh no-dsa no-ec no-ec2m no-idea no-mdc2 no-ocsp no-poly1305 no-rc2 no-rc4 \
        no-rmd160 no-scrypt no-seed no-siphash no-sm2 no-sm3 no-sm4 no-srp no-ts no-whirlpool \
        --prefix="$work/install" >"$work/build.log" 2>&1 &&
    make -j"$jobs" build_generated >>"$work/build.log" 2>&1 &&
    make -j"$jobs" libcrypto.a >>"$work/build.log" 2>&1) || {
    tail -40 "$work/build.log" >&2
    echo "build-crypto: the libcrypto build failed (its log's end is above)" >&2
    exit 1
}

mkdir -p "$work/out/lib" "$work/out/include"
cp "$src/libcrypto.a" "$work/out/lib/"
cp -r "$src/include/openssl" "$work/out/include/"
rm -rf "$prefix"
mv "$work/out" "$prefix"
echo "$prefix"
