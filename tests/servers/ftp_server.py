"""A small FTP server over one folder on 127.0.0.1 (port chosen by the system).

usage: ftp_server.py ROOT USER PASSWORD [hostile mode...]
Passive mode (PASV, EPSV) is refused, so a client must open active data connections.
Each command is printed as "CMD <verb> <argument>" (PASS hidden) so a test can see what was asked.

Hostile modes, for the tests of a client that must not hang or fill its disk:
  --drip-data N     data connections move N bytes a second, both ways
  --drip-control N  every reply, the greeting included, goes out N bytes a second
  --endless         RETR sends zeros for ever, whatever the file; SIZE says nothing of it
  --wrong-size      SIZE answers 1 byte, whatever the file holds
  --quota N         the account holds N bytes at most: a STOR that would pass it is refused
                    with 552 and its file removed (as a server does when the quota is full)

Modes of servers that answer as other real ones do:
  --multiline       the greeting, the login's 230, the 226 that confirms a transfer and every
                    250 come on several lines, as pure-ftpd sends them
  --short-upload N  a completed STOR keeps N bytes fewer than it received (still confirmed)
  --no-rename-over  RNTO onto an existing file is refused with 553
  --refuse-rename   every RNTO is refused with 553

Modes that stop a client at a chosen point, for the tests of what the user does there:
  --hold VERB N FILE  the Nth VERB command (counted over every connection) is held, unanswered,
                      until FILE exists; "HOLD <VERB>" is printed when the hold starts, then
                      "RELEASE <VERB>" when the command runs, or "HOLD GONE <VERB>" when the
                      client left meanwhile (the command is then not run)
  --drop-after VERB   the connection is closed right after the reply to each VERB

Faults at chosen steps, for a table of cases run against one peer:
  --control FILE    read again before each command and each connection, a setting a line;
                    a test replaces it whole between its cases, and a new content starts
                    every count again. Settings:
      fault VERB MODE [N [COUNT]]
                    the Nth VERB command (counted over every connection; 1 by default) and
                    the COUNT - 1 after it (COUNT 1 by default, 0: every one from the Nth)
                    meet MODE instead of their normal reply:
                      after   the command is carried out, then the connection closes before
                              its reply (for STOR: once the file is whole, before its 226)
                      before  the connection closes before the command is carried out
                      421     "421" and the connection closes, the command not carried out
                      refuse  "550", the command not carried out
                    "FAULT <MODE> <VERB>" is printed as each one is met.
      closed-after-fault
                    once a fault was met, each new connection is greeted with 421 and closed
                    (a server the client cannot come back to); "CLOSED" is printed
      no-rename-over, refuse-rename, quota N
                    as the options of the same names
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402

from pyftpdlib.authorizers import DummyAuthorizer  # noqa: E402
from pyftpdlib.filesystems import AbstractedFS  # noqa: E402
from pyftpdlib.handlers import (  # noqa: E402
    DTPHandler,
    FileProducer,
    FTPHandler,
    ThrottledDTPHandler,
    _FileReadWriteError,
)
from pyftpdlib.servers import FTPServer  # noqa: E402

OPTIONS = None
HOLD_COUNT = [0]
CONTROL = None


class Control:
    """The settings of --control, read again whenever the file changes."""

    def __init__(self, path):
        self.path = path
        self.text = None
        self.faults = []
        self.flags = set()
        self.quota = None
        self.counts = {}
        self.faulted = False

    def current(self):
        try:
            with open(self.path, encoding="utf8") as f:
                text = f.read()
        except FileNotFoundError:
            text = ""
        if text != self.text:
            self.text = text
            self.faults, self.flags, self.quota = [], set(), None
            self.counts, self.faulted = {}, False
            for line in text.splitlines():
                words = line.split()
                if not words:
                    continue
                if words[0] == "fault":
                    verb, mode = words[1].upper(), words[2]
                    first = int(words[3]) if len(words) > 3 else 1
                    count = int(words[4]) if len(words) > 4 else 1
                    self.faults.append((verb, mode, first, count))
                elif words[0] == "quota":
                    self.quota = int(words[1])
                else:
                    self.flags.add(words[0])
        return self

    def meet(self, verb):
        """Counts the command; the mode of the fault it meets, or None."""
        n = self.counts.get(verb, 0) + 1
        self.counts[verb] = n
        for fverb, mode, first, count in self.faults:
            if fverb == verb and n >= first and (count == 0 or n < first + count):
                self.faulted = True
                return mode
        return None


def control():
    return CONTROL.current() if CONTROL else None


def flag(name):
    ctl = control()
    return getattr(OPTIONS, name.replace("-", "_")) or bool(ctl and name in ctl.flags)


def quota():
    if OPTIONS.quota is not None:
        return OPTIONS.quota
    ctl = control()
    return ctl.quota if ctl else None


class ActiveOnlyHandler(FTPHandler):
    # The server and its peer are both on 127.0.0.1; active connections to it are fine.
    permit_privileged_ports = True
    _drip_queue = b""
    _dripping = False
    _drop_reply = False
    _dropped = False

    def handle(self):
        ctl = control()
        if ctl and ctl.faulted and "closed-after-fault" in ctl.flags:
            print("CLOSED", flush=True)
            self.respond("421 Service not available, closing control connection.")
            self.close_when_done()
            return
        return super().handle()

    def pre_process_command(self, line, cmd, arg):
        shown = "****" if cmd == "PASS" else (arg or "")
        print(f"CMD {cmd} {shown}".rstrip(), flush=True)
        ctl = control()
        mode = ctl.meet(cmd) if ctl else None
        if mode:
            print(f"FAULT {mode} {cmd}", flush=True)
            if mode == "before":
                self.close()
                return None
            if mode == "421":
                self.respond("421 Service not available, closing control connection.")
                self.close_when_done()
                return None
            if mode == "refuse":
                self.respond("550 Not allowed by this server.")
                return None
            self._drop_reply = True  # "after"
        if OPTIONS.hold and cmd == OPTIONS.hold[0].upper():
            HOLD_COUNT[0] += 1
            if HOLD_COUNT[0] == int(OPTIONS.hold[1]):
                print(f"HOLD {cmd}", flush=True)
                self._held(line, cmd, arg)
                return None
        return self._run(line, cmd, arg)

    def _run(self, line, cmd, arg):
        result = super().pre_process_command(line, cmd, arg)
        if OPTIONS.drop_after and cmd == OPTIONS.drop_after.upper():
            self.close_when_done()
        return result

    def _held(self, line, cmd, arg):
        if self._closed:
            print(f"HOLD GONE {cmd}", flush=True)
            return
        if not os.path.exists(OPTIONS.hold[2]):
            self.ioloop.call_later(0.02, self._held, line, cmd, arg, _errback=self.handle_error)
            return
        print(f"RELEASE {cmd}", flush=True)
        self._run(line, cmd, arg)

    def respond(self, resp, logfun=None):
        if self._dropped:
            return None
        if self._drop_reply and resp[:1] in "2345":
            # The command was carried out; its reply never leaves. Closed from the loop: the
            # reply may come from inside the data channel's own closing.
            self._dropped = True
            print(f"DROPPED {resp[:3]}", flush=True)
            self.ioloop.call_later(0, self.close, _errback=self.handle_error)
            return None
        if OPTIONS.multiline:
            resp = MULTILINE.get(resp[:3], lambda r: r)(resp)
        if logfun is None:
            return super().respond(resp)
        return super().respond(resp, logfun=logfun)

    def on_file_received(self, file):
        if OPTIONS.short_upload and os.path.isfile(file):
            size = os.path.getsize(file)
            os.truncate(file, max(0, size - OPTIONS.short_upload))

    def ftp_RNTO(self, path):
        over = flag("no-rename-over") and os.path.lexists(path)
        if self._rnfr and (flag("refuse-rename") or over):
            self._rnfr = None
            self.respond("553 Can't rename: destination exists or is not allowed.")
            return
        return super().ftp_RNTO(path)

    def ftp_PASV(self, line):
        self.respond("502 Passive mode refused by this server.")

    def ftp_EPSV(self, line):
        self.respond("502 Passive mode refused by this server.")

    # --- hostile modes

    def push(self, s):
        if not OPTIONS.drip_control:
            return super().push(s)
        self._drip_queue += s.encode("utf8")
        if not self._dripping:
            self._drip_next()

    def _drip_next(self):
        if self._closed or not self._drip_queue:
            self._dripping = False
            return
        self._dripping = True
        byte, self._drip_queue = self._drip_queue[:1], self._drip_queue[1:]
        super(FTPHandler, self).push(byte)  # the channel's own push of bytes
        self.ioloop.call_later(1.0 / OPTIONS.drip_control, self._drip_next, _errback=self.handle_error)

    def ftp_RETR(self, file):
        if not OPTIONS.endless:
            return super().ftp_RETR(file)
        zeros = Endless()
        self.push_dtp_data(FileProducer(zeros, self._current_type), isproducer=True, file=zeros, cmd="RETR")
        return file

    def ftp_SIZE(self, path):
        if OPTIONS.endless:
            self.respond("502 SIZE not implemented.")
            return
        if OPTIONS.wrong_size:
            self.respond("213 1")
            return
        return super().ftp_SIZE(path)

    def on_incomplete_file_received(self, file):
        if quota() is not None and os.path.exists(file):
            os.remove(file)


# The replies pure-ftpd sends on several lines, each from the one-line reply pyftpdlib makes.
MULTILINE = {
    "220": lambda r: ("220---------- Welcome to Pure-FTPd [privsep] ----------\r\n"
                      "220-You are user number 1 of 50 allowed.\r\n"
                      "220-Local time is now 16:20. Server port: 21.\r\n"
                      "220 You will be disconnected after 15 minutes of inactivity."),
    "230": lambda r: ("230-Your bandwidth usage is restricted\r\n"
                      "230 OK. Current restricted directory is /"),
    "226": lambda r: ("226-File successfully transferred\r\n"
                      "226 0.001 seconds (measured here), 1.84 Mbytes per second"),
    "250": lambda r: "250-" + r[4:] + "\r\n250 OK",
}


class Endless:
    """A file of zeros without end (no fileno: no sendfile)."""

    name = "<endless>"
    closed = False

    def read(self, n):
        return b"\0" * n

    def close(self):
        self.closed = True


class QuotaFile:
    """A file being stored that refuses to grow past the quota."""

    def __init__(self, f, limit):
        self._f = f
        self._limit = limit
        self._count = 0
        self.name = f.name

    @property
    def closed(self):
        return self._f.closed

    def write(self, data):
        self._count += len(data)
        if self._count > self._limit:
            raise OSError(122, "Disk quota exceeded")
        return self._f.write(data)

    def close(self):
        self._f.close()


class QuotaFS(AbstractedFS):
    def open(self, filename, mode):
        limit = quota()
        if limit is None or not ("w" in mode or "a" in mode):
            return super().open(filename, mode)
        # What the account's other files take counts against the quota; a file opened to be
        # appended to counts its own bytes too.
        target = os.path.realpath(filename)
        used = 0
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.realpath(os.path.join(folder, name))
                if path != target or "a" in mode:
                    used += os.path.getsize(path)
        return QuotaFile(super().open(filename, mode), limit - used)


class QuotaDTPHandler(DTPHandler):
    def handle_error(self):
        if isinstance(sys.exc_info()[1], _FileReadWriteError):
            self._resp = ("552 Quota exceeded.", lambda *a, **k: None)
            self.close()
            return
        super().handle_error()


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("user")
    parser.add_argument("password")
    parser.add_argument("--drip-data", type=int, default=0)
    parser.add_argument("--drip-control", type=float, default=0)
    parser.add_argument("--endless", action="store_true")
    parser.add_argument("--wrong-size", action="store_true")
    parser.add_argument("--quota", type=int, default=None)
    parser.add_argument("--multiline", action="store_true")
    parser.add_argument("--short-upload", type=int, default=0)
    parser.add_argument("--no-rename-over", action="store_true")
    parser.add_argument("--refuse-rename", action="store_true")
    parser.add_argument("--hold", nargs=3, metavar=("VERB", "N", "FILE"))
    parser.add_argument("--drop-after")
    parser.add_argument("--control")
    OPTIONS = parser.parse_args()
    global CONTROL
    CONTROL = Control(OPTIONS.control) if OPTIONS.control else None

    authorizer = DummyAuthorizer()
    authorizer.add_user(OPTIONS.user, OPTIONS.password, OPTIONS.root, perm="elradfmw")
    handler = ActiveOnlyHandler
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    handler.auth_failed_timeout = 0.05
    if OPTIONS.drip_data:
        ThrottledDTPHandler.read_limit = OPTIONS.drip_data
        ThrottledDTPHandler.write_limit = OPTIONS.drip_data
        handler.dtp_handler = ThrottledDTPHandler
    if OPTIONS.quota is not None or CONTROL:
        handler.abstracted_fs = QuotaFS
        handler.dtp_handler = QuotaDTPHandler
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
