"""A stand-in for the maker's contest-listing web service, on 127.0.0.1 (free port).

usage: fake_service.py [--pseudo P] [--password W] [--uid N] [--statut N]
                       [--version V] [--answer PATH=FILE ...] [--slow PATH=SECONDS ...]
                       [--delay PATH=SECONDS ...] [--hold PATH=FILE:TEXT ...]

Serves every request the program sends to the service root: account login, new-contest
count and list, contests with comments and their comments, organiser sites and their
information pages, feedback, address echo, external reference links, version
information and news. Answers are cp1252 bytes in the service's tagged text form.

--pseudo/--password: the one valid account (UTF-8 here; the program sends cp1252,
    percent-encoded). --statut: the login status a valid account gets (2 valid, 1 import
    not enabled in the profile). --answer PATH=FILE: answer PATH with FILE's bytes as they
    are (for truncated or malformed answers). --tls: serve https with a throw-away
    self-signed certificate (which a careful client refuses). --slow PATH=SECONDS: trickle
    the answer to PATH, one byte a second after the headers, for SECONDS (a slow service).
    --delay PATH=SECONDS: wait that long before answering PATH (for what shows while the
    program waits). --hold PATH=FILE:TEXT: answer PATH only once FILE holds TEXT (at most 20 s),
    for what the program does while it waits for that answer.
Test paths: /test/slow-headers?s=N (waits N seconds before answering),
/test/slow-body?s=N (sends the headers and a few bytes, then waits N seconds),
/test/redirect?to=URL (302 to URL), /test/headers (the request line and headers), /test/big?n=N (N bytes of text, no length given),
/test/trickle?s=N (two bytes a second for N seconds), /test/flood?octet=B&tete=T&id=I (T, then byte B
without end; prints "FLOOD I <bytes sent>" once the client hangs up).
Each request is printed as "GET <path>" so a test can see what was asked.
"""
import argparse
import datetime
import http.server
import os
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peerlib  # noqa: E402

ARGS = None


def day(offset):
    d = datetime.date.today() + datetime.timedelta(days=offset)
    return f"{d.year}/{d.month}/{d.day}"


# The contests the service publishes. "rivaxid" is the import number the program asks by.
CONTESTS = [
    dict(id=1001, rivaxid=501, comm="", site="Jeux &amp; Cadeaux", url="http://jeux.example/c1",
         urllead="", type=1, support=1, part=1, rating=4, regl="http://jeux.example/r1",
         lot="Un v\xe9lo", nbrep=2, newprinc="", newrep="bleu , rouge", approx=0, qs=0,
         debut=day(-3), fin=day(20)),
    dict(id=1002, rivaxid=502, comm="Attention&nbsp;: tirage mensuel", site="Caf\xe9 Gourmand",
         url="http://cafe.example/jeu?a=1&amp;b=2", urllead="http://lead.example/2", type=5,
         support=3, part=2, rating=2, regl="", lot="Des bons d'achat", nbrep=0, newprinc="",
         newrep="", approx=1, qs=1, debut=day(-10), fin=day(5)),
    dict(id=1003, rivaxid=503, comm="Fini hier", site="Vieux Site", url="http://vieux.example/",
         urllead="", type=2, support=9, part=1, rating=5, regl="", lot="Rien", nbrep=1,
         newprinc="Cliquer", newrep="oui", approx=0, qs=0, debut=day(-40), fin=day(-1)),
]

COMMENTS = {
    1001: [("alice", "12/12/2026 10:15", "Gagn\xe9 un v\xe9lo !\nMerci"),
           ("bob", "13/12/2026 08:00", "  Rien re\xe7u  ")],
    1002: [("carole", "01/12/2026 09:00", "")],
}

SITES = [
    (12, "Jeux &amp; Cadeaux", 1, True),
    (345, "Caf\xe9 Gourmand", 2, False),
    (999999, "Site Interdit", 3, True),
]

NEWS = [
    (30, None, "Bienvenue"),
    (31, ("http://forum.example/", "le forum"), "Nouveaut\xe9 : <strong>les vues</strong>"),
    (32, None, "Maintenance&nbsp;ce soir"),
]


def record(c):
    parts = [f"<ID>{c['id']}</ID>"]
    for tag, key in (("COMM", "comm"), ("RIVAXID", "rivaxid"), ("SITE", "site"), ("URL", "url"),
                     ("URLLEAD", "urllead"), ("TYPE", "type"), ("SUPPORT", "support"),
                     ("PART", "part"), ("RATING", "rating"), ("REGL", "regl"), ("LOT", "lot"),
                     ("NBREP", "nbrep"), ("NEWPRINC", "newprinc"), ("NEWREP", "newrep"),
                     ("APPROX", "approx"), ("QS", "qs"), ("DEBUT", "debut"), ("FIN", "fin")):
        parts.append(f"<{tag}>{c[key]}</{tag}>")
    return "".join(parts) + "\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, fmt, *args):
        pass

    def send_text(self, text, status=200, ctype="text/html; charset=windows-1252"):
        body = text if isinstance(text, bytes) else text.encode("cp1252", errors="replace")
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def query(self):
        q = urllib.parse.urlsplit(self.path).query
        return urllib.parse.parse_qs(q, keep_blank_values=True, encoding="cp1252", errors="replace")

    def account_ok(self, q):
        return (q.get("pseudo", [None])[0] == ARGS.pseudo
                and q.get("password", [None])[0] == ARGS.password)

    def do_GET(self):
        print(f"GET {self.path}", flush=True)
        path = urllib.parse.urlsplit(self.path).path
        q = self.query()
        for spec in ARGS.slow:
            name, _, seconds = spec.partition("=")
            if name == path:
                return self.trickle({"s": [seconds]})
        for spec in ARGS.delay:
            name, _, seconds = spec.partition("=")
            if name == path:
                time.sleep(float(seconds))
        for spec in ARGS.hold:
            name, _, rest = spec.partition("=")
            if name == path:
                file, _, text = rest.partition(":")
                limit = time.monotonic() + 20
                while time.monotonic() < limit and not file_holds(file, text):
                    time.sleep(0.02)
        for spec in ARGS.answer:
            name, _, file = spec.partition("=")
            if name == path:
                with open(file, "rb") as f:
                    return self.send_text(f.read())
        handler = ROUTES.get(path)
        if handler is None:
            return self.send_text("<html><body><h1>404 Not Found</h1></body></html>", 404)
        return handler(self, q)

    # --- the service -------------------------------------------------------------
    def login(self, q):
        if self.account_ok(q):
            self.send_text(f"<reponse>\n<LOGIN>{ARGS.statut}</LOGIN>\n<ID>{ARGS.uid}</ID>\n</reponse>\n")
        else:
            self.send_text("<reponse>\n<LOGIN>0</LOGIN>\n</reponse>\n")

    def listnew(self, q):
        if not self.account_ok(q):
            return self.send_text("<reponse></reponse>\n")
        lo = int(q.get("min", ["0"])[0])
        hi = int(q.get("max", ["0"])[0])
        if "reimport" in q:
            chosen = [c for c in CONTESTS if c["id"] == lo]
        else:
            chosen = [c for c in CONTESTS if lo <= c["rivaxid"] <= hi]
        self.send_text("<reponse>\n" + "".join(record(c) for c in chosen) + "</reponse>\n")

    def nbnew(self, q):
        last = int(q.get("lastid", ["0"])[0])
        n = sum(1 for c in CONTESTS if c["rivaxid"] > last)
        self.send_text(f"<reponse><NBNEW>{n}</NBNEW></reponse>\n")

    def listcomm(self, q):
        self.send_text("<liste>" + "".join(f"<id>{i}</id>" for i in sorted(COMMENTS)) + "</liste>\n")

    def comm(self, q):
        blocks = COMMENTS.get(int(q.get("commid", ["0"])[0]), [])
        self.send_text("".join(f"<USR>{u}</USR><DTH>{d}</DTH><TXT>{t}</TXT>\n" for u, d, t in blocks))

    def listsites(self, q):
        out = ["<sites>\n"]
        for ident, name, ip, page in SITES:
            out.append(f"<S><ID>{ident:06d}</ID><N>{name}</N><IP>{ip}</IP><CM>{1 if page else 0}</CM></S>\n")
        out.append("</sites>\n")
        self.send_text("".join(out))

    def sites(self, q):
        ident = int(q.get("siteid", ["0"])[0])
        uid = q.get("uid", ["0"])[0]
        name = next((n for i, n, _, _ in SITES if i == ident), None)
        if name is None:
            return self.send_text("")
        head = "<div class=\"infos-site\">".ljust(30)
        tail = "</div><!-- fin infos site -->".ljust(34)
        body = (f"<p>Site <strong>{name}</strong> (membre {uid})</p>"
                f"<p><u>Attention</u> :<br />une seule participation par foyer</p>")
        self.send_text(head + body + tail)

    def feedback(self, q):
        self.send_text("OK")

    def whatismyip(self, q):
        proxy = self.headers.get("X-Forwarded-For")
        if proxy:
            self.send_text(f"<html><body>IP proxy : {proxy}<br>IP client : {self.client_address[0]}</body></html>")
        else:
            self.send_text(f"<html><body>IP client : {self.client_address[0]}</body></html>")

    def root(self):
        return f"http://{self.headers.get('Host', '127.0.0.1')}/"

    def extref(self, q):
        links = {i: f"http://rivax.example/lien{i}.html" for i in range(23)}
        links[12] = "http://rivax.example/nouvelle-version.html"
        links[23] = self.root() + "Rivax/news.xml"
        self.send_text("<extref>\n" + "".join(f"<{i}>{u}</{i}>\n" for i, u in links.items()) + "</extref>\n")

    def updateinfo(self, q):
        self.send_text(f"<?xml version=\"1.0\"?>\n<update><versionexe>{ARGS.version}</versionexe></update>\n")

    def news(self, q):
        out = ["<?xml version=\"1.0\"?>\n<infosRivax>\n"]
        for ident, link, msg in NEWS:
            out.append(f"<news><id>{ident}</id>")
            if link:
                out.append(f"<url>{link[0]}</url><labelurl>{link[1]}</labelurl>")
            out.append(f"<msg>{msg}</msg></news>\n")
        out.append("</infosRivax>\n")
        self.send_text("".join(out))

    # --- test paths --------------------------------------------------------------
    def slow_headers(self, q):
        time.sleep(float(q.get("s", ["30"])[0]))
        self.send_text("<reponse>enfin</reponse>")

    def slow_body(self, q):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", "1000")
        self.end_headers()
        self.wfile.write(b"debut")
        self.wfile.flush()
        time.sleep(float(q.get("s", ["30"])[0]))
        try:
            self.wfile.write(b"x" * 995)
        except OSError:
            pass

    def big(self, q):
        n = int(q.get("n", ["0"])[0])
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        chunk = b"0123456789abcde\n" * 4096
        try:
            while n > 0:
                self.wfile.write(chunk[:n])
                n -= min(n, len(chunk))
        except OSError:
            pass

    def trickle(self, q):
        # Two bytes a second, for s seconds: never slow enough for a stall time-out.
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        fin = time.monotonic() + float(q.get("s", ["120"])[0])
        try:
            while time.monotonic() < fin:
                self.wfile.write(b"ab")
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            pass

    def flood(self, q):
        # The same byte without end (up to a bound far past any cap), then the count of bytes
        # the client took before it hung up.
        octet = bytes([int(q.get("octet", ["0"])[0])])
        tete = q.get("tete", [""])[0].encode("cp1252")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        chunk = octet * (1 << 20)
        sent = 0
        try:
            self.wfile.write(tete)
            while sent < (8 << 30):
                self.wfile.write(chunk)
                sent += len(chunk)
        except OSError:
            pass
        print(f"FLOOD {q.get('id', ['?'])[0]} {sent}", flush=True)

    def echo_headers(self, q):
        self.send_text(f"{self.command} {self.path} {self.request_version}\n" + str(self.headers))

    def redirect(self, q):
        self.send_response(302)
        self.send_header("Location", q.get("to", ["/"])[0])
        self.send_header("Content-Length", "0")
        self.end_headers()


ROUTES = {
    "/import/login.php": Handler.login,
    "/import/listnew.php": Handler.listnew,
    "/import/nbnew.php": Handler.nbnew,
    "/import/listcomm.php": Handler.listcomm,
    "/import/comm.php": Handler.comm,
    "/import/listsites.php": Handler.listsites,
    "/import/sites.php": Handler.sites,
    "/import/feedback.php": Handler.feedback,
    "/Rivax/whatismyip.php": Handler.whatismyip,
    "/Rivax/extref.xml": Handler.extref,
    "/rivax/download/updateinfo.xml": Handler.updateinfo,
    "/Rivax/news.xml": Handler.news,
    "/test/slow-headers": Handler.slow_headers,
    "/test/slow-body": Handler.slow_body,
    "/test/redirect": Handler.redirect,
    "/test/headers": Handler.echo_headers,
    "/test/big": Handler.big,
    "/test/trickle": Handler.trickle,
    "/test/flood": Handler.flood,
}


def file_holds(file, text):
    try:
        with open(file, "rb") as f:
            return text.encode("cp1252") in f.read()
    except OSError:
        return False


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--pseudo", default="joueur")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--uid", type=int, default=4242)
    parser.add_argument("--statut", type=int, default=2)
    parser.add_argument("--version", default="v3.4")
    parser.add_argument("--answer", action="append", default=[])
    parser.add_argument("--slow", action="append", default=[])
    parser.add_argument("--delay", action="append", default=[])
    parser.add_argument("--hold", action="append", default=[])
    parser.add_argument("--tls", action="store_true")
    ARGS = parser.parse_args()

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

    server = Server(("127.0.0.1", 0), Handler)
    if ARGS.tls:
        folder = tempfile.mkdtemp(prefix="fake-service-tls-")
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                        "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        for f in (cert, key):
            os.remove(f)
        os.rmdir(folder)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    peerlib.serve_forever(server)


if __name__ == "__main__":
    main()
