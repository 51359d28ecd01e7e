"""A small SMTP server (aiosmtpd) on 127.0.0.1, port chosen by the system.

usage: smtp_server.py [--refuse ADDRESS]... [--refuse-with ADDRESS REPLY]... [--mail-reply REPLY]
                      [--reject-data] [--data-reply REPLY] [--size-limit BYTES]
                      [--too-big BYTES REPLY] [--drop-data] [--tls CERT KEY]
Each connection is printed as "CONNECT", every command line the client sends (outside the
data) as "LINE <hex of the line without its line end>", some commands also as "CMD <line>",
and each message taken as "PARSED <fields>" then
"MESSAGE <hex of the mail from>|<hex of recipients joined by ','>|<hex of the content>".
PARSED is the message as Python's email package reads it (policy=default), fields
"name:hex" joined by "|" (hex of UTF-8): from, to, subject, date (the Date header), when
(its ISO 8601 reading by email.utils.parsedate_to_datetime, empty when unreadable),
message-id, charset and body (the text part decoded), attachments (count), then name<i> and
data<i> (the raw bytes) of each attachment, and defects (count over all parts).
--refuse: RCPT of that address gets 550. --refuse-with: RCPT of that address gets REPLY.
--mail-reply: MAIL FROM gets REPLY. A REPLY may hold several lines joined by CR LF, as
servers send multi-line replies ("552-5.2.2 ...\r\n552 5.2.2 ...").
--reject-data: the end of data gets 554.
--data-reply: the end of data gets that reply. --size-limit: a message over BYTES gets the
server's 552. --too-big: a message over BYTES gets REPLY, smaller ones are taken.
--tls: STARTTLS is offered with that certificate.
--drop-data: after answering DATA and taking a few bytes of it, the server ends the
connection (an end of stream, then a reset) while the client is still sending.
"""
import asyncio
import email
import email.policy
import email.utils
import os
import signal
import socket
import ssl
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402

from aiosmtpd.smtp import SMTP  # noqa: E402


def hexa(text):
    return (text or "").encode("utf-8", "surrogateescape").hex()


def parsed(content):
    """The message as a mail reader sees it, one line."""
    msg = email.message_from_bytes(content, policy=email.policy.default)
    fields = []

    def add(name, value):
        fields.append(f"{name}:{value.hex() if isinstance(value, bytes) else hexa(value)}")

    for name in ("from", "to", "subject", "date", "message-id"):
        add(name, str(msg[name]) if msg[name] is not None else "")
    try:
        when = email.utils.parsedate_to_datetime(str(msg["date"])).isoformat()
    except Exception:  # noqa: BLE001 - an unreadable date is what the test looks for
        when = ""
    add("when", when)
    body = msg.get_body(preferencelist=("plain",))
    add("charset", body.get_content_charset() if body is not None else "")
    try:
        add("body", body.get_content() if body is not None else "")
    except Exception as e:  # noqa: BLE001
        add("body", f"<unreadable: {e}>")
    attachments = list(msg.iter_attachments())
    add("attachments", str(len(attachments)))
    for i, part in enumerate(attachments):
        add(f"name{i}", part.get_filename() or "")
        add(f"data{i}", part.get_payload(decode=True) or b"")
    defects = sum(len(part.defects) for part in msg.walk())
    add("defects", str(defects))
    return "|".join(fields)


class Handler:
    def __init__(self, refused, reject_data, too_big, mail_reply):
        self.refused = refused
        self.reject_data = reject_data
        self.too_big = too_big
        self.mail_reply = mail_reply

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.mail_reply:
            return self.mail_reply
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return self.refused[address]
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.reject_data:
            return self.reject_data
        content = envelope.original_content or b""
        if self.too_big and len(content) > self.too_big[0]:
            return self.too_big[1]
        print("PARSED " + parsed(content), flush=True)
        fields = [(envelope.mail_from or "").encode().hex(),
                  ",".join(envelope.rcpt_tos).encode().hex(), content.hex()]
        print("MESSAGE " + "|".join(fields), flush=True)
        return "250 OK"




def main():
    args = sys.argv[1:]
    refused, reject_data, drop_data, tls, size_limit, too_big = {}, None, False, None, 64 * 1024 * 1024, None
    mail_reply = None
    i = 0
    while i < len(args):
        if args[i] == "--refuse":
            refused[args[i + 1]] = "550 5.1.1 refused"
            i += 2
        elif args[i] == "--refuse-with":
            refused[args[i + 1]] = args[i + 2]
            i += 3
        elif args[i] == "--mail-reply":
            mail_reply = args[i + 1]
            i += 2
        elif args[i] == "--reject-data":
            reject_data = "554 5.6.0 rejected"
            i += 1
        elif args[i] == "--data-reply":
            reject_data = args[i + 1]
            i += 2
        elif args[i] == "--too-big":
            too_big = (int(args[i + 1]), args[i + 2])
            i += 3
        elif args[i] == "--size-limit":
            size_limit = int(args[i + 1])
            i += 2
        elif args[i] == "--drop-data":
            drop_data = True
            i += 1
        elif args[i] == "--tls":
            tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            tls.load_cert_chain(args[i + 1], args[i + 2])
            i += 3
        else:
            raise SystemExit(f"unknown argument {args[i]}")
    handler = Handler(refused, reject_data, too_big, mail_reply)

    class Printing(SMTP):
        async def _handle_client(self):
            # Every line read as a command (the data is read up to "\r\n" instead).
            print("CONNECT", flush=True)
            reader = self._reader
            readuntil = reader.readuntil

            async def recording(separator=b"\n"):
                line = await readuntil(separator)
                if separator == b"\n":
                    print("LINE " + line.rstrip(b"\r\n").hex(), flush=True)
                return line

            reader.readuntil = recording
            return await super()._handle_client()

        async def smtp_EHLO(self, arg):
            print(f"CMD EHLO {arg}", flush=True)
            return await super().smtp_EHLO(arg)

        async def smtp_MAIL(self, arg):
            print(f"CMD MAIL {arg}", flush=True)
            return await super().smtp_MAIL(arg)

        async def smtp_RCPT(self, arg):
            print(f"CMD RCPT {arg}", flush=True)
            return await super().smtp_RCPT(arg)

        async def smtp_STARTTLS(self, arg):
            print("CMD STARTTLS", flush=True)
            return await super().smtp_STARTTLS(arg)

        async def smtp_DATA(self, arg):
            if not drop_data:
                return await super().smtp_DATA(arg)
            print("CMD DATA", flush=True)
            await self.push("354 End data with <CR><LF>.<CR><LF>")
            await self._reader.read(64 * 1024)
            # The end of stream first, so that the client's next writes meet a reset of a
            # connection the peer has closed: the case that raises SIGPIPE in a sender.
            raw = self.transport.get_extra_info("socket")
            raw.shutdown(socket.SHUT_WR)
            raw.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            print("DROPPED", flush=True)
            self.transport.abort()

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    factory = lambda: Printing(handler, tls_context=tls, require_starttls=False,  # noqa: E731
                               data_size_limit=size_limit, loop=loop)
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0))
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    peerlib.announce(server.sockets[0].getsockname()[1])
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    main()
