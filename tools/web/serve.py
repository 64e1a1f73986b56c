#!/usr/bin/env python3
"""Serves the browser edition (build/web/) as static files, `.wasm` with its MIME type.

    tools/web/serve.py [--bind ADDRESS] [--port PORT] [FOLDER]

It listens on the loopback address unless told otherwise: to play from a phone on the same
network, pass --bind with this machine's address on that network (or 0.0.0.0) and open
http://ADDRESS:PORT/ on the phone. Files are compressed with gzip when the browser accepts it,
as a static server in front of the game would.
"""

import argparse
import functools
import gzip
import http.server
import io
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".woff2": "font/woff2",
        ".data": "application/octet-stream",
        ".wav": "audio/wav",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if (os.path.isfile(path) and "gzip" in self.headers.get("Accept-Encoding", "")
                and not path.endswith((".woff2", ".png", ".jpg"))):
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=6)
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return io.BytesIO(body)
        return super().send_head()

    def log_message(self, format, *args):
        if os.environ.get("ZT_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default: loopback)")
    parser.add_argument("--port", type=int, default=8014)
    parser.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(__file__), "../../build/web"))
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve: no index.html in {folder}; run make web first")
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    print(f"serve: the game is at http://{args.bind}:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
