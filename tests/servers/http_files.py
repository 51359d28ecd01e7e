"""Serves the files of one folder over HTTP on 127.0.0.1 (port chosen by the system).

usage: http_files.py ROOT
Each request is printed as "GET <path>" so a test can see what was asked.
"""
import functools
import http.server
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        print(f"GET {self.path}", flush=True)
        super().do_GET()


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    handler = functools.partial(Handler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    peerlib.serve_forever(server)


if __name__ == "__main__":
    main()
