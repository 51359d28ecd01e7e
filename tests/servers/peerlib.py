"""Shared start-up of the local test peers: bind 127.0.0.1 on a free port, say so, serve."""
import signal
import sys


def announce(port):
    print(f"PORT {port}", flush=True)


def serve_forever(server):
    def stop(*_):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, stop)
    announce(server.server_address[1])
    try:
        server.serve_forever()
    except SystemExit:
        pass
    finally:
        server.server_close()
    sys.exit(0)
