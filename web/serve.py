#!/usr/bin/env python3
"""Serves vexlo's web build on loopback with the headers a threaded page needs.

    web/serve.py [--port N] [--no-isolation] [--scenarios DIR] ROOT

ROOT (build/web) is served at /, and --scenarios DIR (tests/web) at /scenarios/. Every response carries Cross-Origin-Opener-Policy: same-origin and
Cross-Origin-Embedder-Policy: require-corp, which make the page cross-origin isolated: only such a
page may share memory between threads, so only there does the threaded build run (the page
picks the build without threads otherwise; --no-isolation serves it that way, to try it). The
server listens on 127.0.0.1 only, prints its address on the first line, and stops on SIGINT or
SIGTERM.
"""
import argparse
import functools
import http.server
import os
import signal
import socketserver
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    isolated = True
    extra = {}  # URL prefix -> folder

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".scenario": "text/plain; charset=utf-8",
    }

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def translate_path(self, path):
        for prefix, folder in self.extra.items():
            if path.startswith(prefix):
                inner = super().translate_path("/" + path[len(prefix):])
                return os.path.join(folder, os.path.relpath(inner, self.directory))
        return super().translate_path(path)

    def log_message(self, format, *args):
        pass  # quiet: the test prints what matters


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=8022)
    parser.add_argument("--no-isolation", action="store_true")
    parser.add_argument("--scenarios")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit(f"web/serve.py: {root} holds no index.html (make web builds it)")
    Handler.isolated = not args.no_isolation
    if args.scenarios:
        Handler.extra = {"/scenarios/": os.path.abspath(args.scenarios)}
    server = Server(("127.0.0.1", args.port), functools.partial(Handler, directory=root))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    host, port = server.server_address
    isolation = "cross-origin isolated" if Handler.isolated else "not isolated (no threads)"
    print(f"http://{host}:{port}/ serves {root}, {isolation}", flush=True)
    try:
        server.serve_forever()
    except (KeyboardInterrupt, SystemExit):
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
