"""A small SMTP server (aiosmtpd) on 127.0.0.1, port chosen by the system.

usage: smtp_server.py [--refuse ADDRESS]... [--reject-data] [--drop-data] [--tls CERT KEY]
Each command is printed as "CMD <line>", and each message taken as
"MESSAGE <hex of the mail from>|<hex of recipients joined by ','>|<hex of the content>".
--refuse: RCPT of that address gets 550. --reject-data: the end of data gets 554.
--tls: STARTTLS is offered with that certificate.
--drop-data: after answering DATA and taking a few bytes of it, the server ends the
connection (an end of stream, then a reset) while the client is still sending.
"""
import asyncio
import os
import signal
import socket
import ssl
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402

from aiosmtpd.smtp import SMTP  # noqa: E402


class Handler:
    def __init__(self, refused, reject_data):
        self.refused = refused
        self.reject_data = reject_data

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 5.1.1 refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.reject_data:
            return "554 5.6.0 rejected"
        content = envelope.original_content or b""
        fields = [(envelope.mail_from or "").encode().hex(),
                  ",".join(envelope.rcpt_tos).encode().hex(), content.hex()]
        print("MESSAGE " + "|".join(fields), flush=True)
        return "250 OK"




def main():
    args = sys.argv[1:]
    refused, reject_data, drop_data, tls = [], False, False, None
    i = 0
    while i < len(args):
        if args[i] == "--refuse":
            refused.append(args[i + 1])
            i += 2
        elif args[i] == "--reject-data":
            reject_data = True
            i += 1
        elif args[i] == "--drop-data":
            drop_data = True
            i += 1
        elif args[i] == "--tls":
            tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            tls.load_cert_chain(args[i + 1], args[i + 2])
            i += 3
        else:
            raise SystemExit(f"unknown argument {args[i]}")
    handler = Handler(refused, reject_data)

    class Printing(SMTP):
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
                               data_size_limit=64 * 1024 * 1024, loop=loop)
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0))
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    peerlib.announce(server.sockets[0].getsockname()[1])
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    main()
