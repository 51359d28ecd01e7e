"""Answers for download tests on 127.0.0.1 (port chosen by the system).

  /size/<n>          200 with n bytes (a repeating pattern)
  /slow/<n>/<parts>  200 with n bytes sent in <parts> pieces, 0.1 s apart
  /status/<code>     that status with a short body
  /redirect/<n>      302 to /size/<n>
  /drop/<n>          announces n bytes, sends half, closes the connection
"""
import http.server
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402


def pattern(n):
    base = bytes(range(256))
    return (base * (n // 256 + 1))[:n]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_body(self, code, body, length=None):
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        print(f"GET {self.path}", flush=True)
        parts = self.path.strip("/").split("/")
        try:
            kind = parts[0]
            if kind == "size":
                self.send_body(200, pattern(int(parts[1])))
            elif kind == "slow":
                n, pieces = int(parts[1]), int(parts[2])
                body = pattern(n)
                self.send_response(200)
                self.send_header("Content-Length", str(n))
                self.end_headers()
                step = max(1, n // pieces)
                for i in range(0, n, step):
                    self.wfile.write(body[i:i + step])
                    self.wfile.flush()
                    time.sleep(0.1)
            elif kind == "status":
                self.send_body(int(parts[1]), b"<html>erreur</html>")
            elif kind == "redirect":
                self.send_response(302)
                self.send_header("Location", f"/size/{parts[1]}")
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif kind == "drop":
                n = int(parts[1])
                self.send_body(200, pattern(n // 2), length=n)
                self.close_connection = True
            else:
                self.send_body(404, b"inconnu")
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    peerlib.serve_forever(server)


if __name__ == "__main__":
    main()
