"""Smiley pages on 127.0.0.1 (port chosen by the system).

  /smileys/<n>   200 with a small page naming page n
  /attente/<n>   holds its answer for a minute (a site that never answers)
Each request is printed as "GET <path>" so a test can see what was asked.
"""
import http.server
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        print(f"GET {self.path}", flush=True)
        if self.path.startswith("/attente/"):
            time.sleep(60)
        body = f"<html><body><p>smileys, page {self.path.rsplit('/', 1)[-1]}</p></body></html>".encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    peerlib.serve_forever(server)


if __name__ == "__main__":
    main()
