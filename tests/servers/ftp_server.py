"""A small FTP server over one folder on 127.0.0.1 (port chosen by the system).

usage: ftp_server.py ROOT USER PASSWORD
Passive mode (PASV, EPSV) is refused, so a client must open active data connections.
Each command is printed as "CMD <verb> <argument>" (PASS hidden) so a test can see what was asked.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402

from pyftpdlib.authorizers import DummyAuthorizer  # noqa: E402
from pyftpdlib.handlers import FTPHandler  # noqa: E402
from pyftpdlib.servers import FTPServer  # noqa: E402


class ActiveOnlyHandler(FTPHandler):
    # The server and its peer are both on 127.0.0.1; active connections to it are fine.
    permit_privileged_ports = True

    def pre_process_command(self, line, cmd, arg):
        shown = "****" if cmd == "PASS" else (arg or "")
        print(f"CMD {cmd} {shown}".rstrip(), flush=True)
        return super().pre_process_command(line, cmd, arg)

    def ftp_PASV(self, line):
        self.respond("502 Passive mode refused by this server.")

    def ftp_EPSV(self, line):
        self.respond("502 Passive mode refused by this server.")


def main():
    root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmw")
    handler = ActiveOnlyHandler
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    handler.auth_failed_timeout = 0.05
    server = FTPServer(("127.0.0.1", 0), handler)
    peerlib.announce(server.address[1])
    import signal

    def stop(*_):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, stop)
    try:
        server.serve_forever(handle_exit=False)
    except SystemExit:
        pass
    finally:
        server.close_all()


if __name__ == "__main__":
    main()
