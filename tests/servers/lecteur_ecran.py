#!/usr/bin/python3
"""A screen reader's side of the accessibility bus, for one test: a private session bus, the
accessibility bus of at-spi2-core on it, and a listener of every object and window event, as
a screen reader registers one. Writes "BUS <address>" on its error output once the listener
is registered, then "EVENT <application> <type>" for each event heard; stops on SIGTERM with
what it started."""
import os
import signal
import subprocess
import sys
import time

LANCEUR = "/usr/libexec/at-spi-bus-launcher"


def main():
    # A group of its own: whoever started it ends it with what it started.
    os.setpgrp()
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    adresse = bus.stdout.readline().strip()
    if not adresse:
        print("ERREUR dbus-daemon", file=sys.stderr, flush=True)
        return 1
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = adresse
    os.environ.pop("NO_AT_BRIDGE", None)
    lanceur = subprocess.Popen([LANCEUR, "--launch-immediately"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    enfants = [lanceur, bus]

    def arreter(*_):
        for p in enfants:
            if p.poll() is None:
                p.terminate()
        for p in enfants:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
        os._exit(0)

    signal.signal(signal.SIGTERM, arreter)
    # The accessibility bus is known once the launcher answers on the session bus.
    limite = time.monotonic() + 15
    while subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                          "org.a11y.Bus.GetAddress"], capture_output=True).returncode != 0:
        if time.monotonic() > limite:
            print("ERREUR at-spi-bus-launcher", file=sys.stderr, flush=True)
            arreter()
        time.sleep(0.05)
    # Imported once the bus is there: the library looks the accessibility bus up at import.
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    def entendu(evenement):
        try:
            appli = evenement.source.get_application().get_name()
        except Exception:  # an object gone meanwhile
            appli = "?"
        print("EVENT", appli, evenement.type, file=sys.stderr, flush=True)

    # The library's loop takes the signal, where Python's handler would wait for it.
    from gi.repository import GLib
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, arreter)
    ecouteur = Atspi.EventListener.new(entendu)
    for genre in ("object:", "window:", "focus:"):
        ecouteur.register(genre)
    print("BUS", adresse, file=sys.stderr, flush=True)
    Atspi.event_main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
