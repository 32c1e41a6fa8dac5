#!/usr/bin/env python3
"""Serves the browser build (build/web) on a local port and prints where to open it.

  tools/serve_web.py [--dir build/web] [--port 8080] [--host 0.0.0.0]

Opens on every interface, so a phone on the same network can play too; prints this machine's
address and the LAN one. The page is build/web/zorblin.html ("/" leads there). Every file goes out
with its right type (application/wasm for the module, which browsers need to compile it while it
downloads), gzipped when the browser takes that, and with no caching, so a rebuild shows at the
next reload. Ctrl-C stops it.
"""
import argparse
import functools
import gzip
import http.server
import os
import socket
import sys
import threading

PAGE = "zorblin.html"
TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
}


# Compressed copies, made once per file version: the module and the data shrink to 40% and 45%,
# which is what a phone on the network then waits for.
_gzipped = {}
_gzipped_lock = threading.Lock()


def gzipped(path):
    stat = os.stat(path)
    key = (path, stat.st_mtime_ns, stat.st_size)
    with _gzipped_lock:
        if key not in _gzipped:
            with open(path, "rb") as f:
                _gzipped[key] = gzip.compress(f.read(), 6)
        return _gzipped[key]


class Handler(http.server.SimpleHTTPRequestHandler):
    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], None) or super().guess_type(path)

    def do_GET(self):
        if self.path in ("/", "/index.html") and not os.path.exists(os.path.join(self.directory, "index.html")):
            self.send_response(302)
            self.send_header("Location", "/" + PAGE)
            self.end_headers()
            return
        path = self.translate_path(self.path)
        if (os.path.splitext(path)[1] in TYPES and os.path.isfile(path)
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            body = gzipped(path)
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass  # a quiet server; the page's own log is in the browser's console


def lan_address():
    """The address this machine is reached by on its network (no packet is sent)."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        try:
            s.connect(("10.255.255.255", 1))
            return s.getsockname()[0]
        except OSError:
            return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "build", "web"))
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="0.0.0.0")
    args = parser.parse_args()
    folder = os.path.abspath(args.dir)
    if not os.path.exists(os.path.join(folder, PAGE)):
        sys.exit(f"serve_web: {folder}/{PAGE} is missing; build it with ./run --web")
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        sys.exit(f"serve_web: cannot listen on port {args.port} ({e.strerror}); try --port with another")
    port = server.server_address[1]
    print(f"serve_web: serving {folder}", flush=True)
    print(f"  on this machine:   http://localhost:{port}/{PAGE}", flush=True)
    lan = lan_address()
    if lan and args.host in ("0.0.0.0", ""):
        print(f"  on a phone nearby: http://{lan}:{port}/{PAGE}  (same network)", flush=True)
    print("Ctrl-C stops it.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()
