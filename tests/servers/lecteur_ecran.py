#!/usr/bin/python3
"""A screen reader's side of the accessibility bus, for one test: a private session bus, the
accessibility bus of at-spi2-core on it, and a listener of every object and window event, as
a screen reader registers one. Writes "BUS <address>" on its error output once the listener
is registered, then "EVENT <application> <type>" for each kind of event heard (once: a test
reads this output only now and then, and a pipe left full would hold the reader). Like a
screen reader, it reads the object that takes the focus (its role, name and relations: "LU <role>\t<name>\t
<relations>"). A line "ARBRE <pid>" on its input has it read every object of that process's
windows, as a screen reader's review of a window does: one "NOEUD <depth>\t<role>\t<name>\t
<relations>\t<states>" line each, then "FIN ARBRE"; it asks each object what a screen reader
asks besides (description, attributes, text and caret, value, actions, image, selection, place
on the screen), which the lines leave out. Stops on SIGTERM with what it started."""
import os
import signal
import subprocess
import sys
import time
import warnings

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
    # An action's name is asked as every screen reader of this library's versions asks it.
    warnings.simplefilter("ignore", DeprecationWarning)
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib

    def propre(texte):
        return (texte or "").replace("\t", " ").replace("\n", " ")

    def relations(objet):
        morceaux = []
        for relation in objet.get_relation_set() or []:
            cibles = []
            for i in range(relation.get_n_targets()):
                cible = relation.get_target(i)
                cibles.append(propre(cible.get_name()) if cible else "?")
            genre = relation.get_relation_type().value_nick.upper().replace("-", "_")
            morceaux.append(genre + "=" + "|".join(cibles))
        return ";".join(morceaux)

    def lire(objet):
        """What a screen reader says of an object: its role, its name, what labels it."""
        return "\t".join((objet.get_role_name(), propre(objet.get_name()), relations(objet)))

    def essayer(f, *args):
        try:
            f(*args)
        except Exception:  # an object gone meanwhile, an interface it lacks
            pass

    def detailler(objet):
        """The rest of what a screen reader asks of an object as it reviews a window."""
        essayer(objet.get_description)
        essayer(objet.get_localized_role_name)
        essayer(objet.get_attributes)
        try:
            interfaces = objet.get_interfaces() or []
        except Exception:
            return
        if "Text" in interfaces:
            essayer(Atspi.Text.get_text, objet, 0, -1)
            essayer(Atspi.Text.get_caret_offset, objet)
        if "Value" in interfaces:
            essayer(Atspi.Value.get_current_value, objet)
        if "Action" in interfaces:
            try:
                n = Atspi.Action.get_n_actions(objet)
            except Exception:
                n = 0
            for i in range(n):
                essayer(Atspi.Action.get_action_name, objet, i)
                essayer(Atspi.Action.get_key_binding, objet, i)
        if "Image" in interfaces:
            essayer(Atspi.Image.get_image_description, objet)
        if "Selection" in interfaces:
            essayer(Atspi.Selection.get_n_selected_children, objet)
        if "Component" in interfaces:
            essayer(Atspi.Component.get_extents, objet, Atspi.CoordType.SCREEN)

    entendus = set()

    def entendu(evenement):
        try:
            appli = evenement.source.get_application().get_name()
        except Exception:  # an object gone meanwhile
            appli = "?"
        if (appli, evenement.type) not in entendus:
            entendus.add((appli, evenement.type))
            print("EVENT", appli, evenement.type, file=sys.stderr, flush=True)
        focus = evenement.type.startswith("focus:") or (
            evenement.type == "object:state-changed:focused" and evenement.detail1 == 1)
        if focus:
            try:
                print("LU", lire(evenement.source), file=sys.stderr, flush=True)
            except Exception:  # gone meanwhile
                pass

    def parcourir(objet, profondeur, lignes):
        try:
            etats = objet.get_state_set()
            montre = "showing" if etats.contains(Atspi.StateType.SHOWING) else ""
            lignes.append("NOEUD %d\t%s\t%s" % (profondeur, lire(objet), montre))
            detailler(objet)
            for i in range(objet.get_child_count()):
                enfant = objet.get_child_at_index(i)
                if enfant is not None:
                    parcourir(enfant, profondeur + 1, lignes)
        except Exception as e:  # an object gone meanwhile
            lignes.append("NOEUD %d\t?\t%s\t\t" % (profondeur, propre(str(e))))

    def arbre(pid):
        lignes = []
        bureau = Atspi.get_desktop(0)
        for i in range(bureau.get_child_count()):
            appli = bureau.get_child_at_index(i)
            try:
                if appli is None or appli.get_process_id() != pid:
                    continue
            except Exception:
                continue
            for j in range(appli.get_child_count()):
                fenetre = appli.get_child_at_index(j)
                if fenetre is not None:
                    parcourir(fenetre, 0, lignes)
        lignes.append("FIN ARBRE")
        print("\n".join(lignes), file=sys.stderr, flush=True)

    def commande(source, condition):
        ligne = sys.stdin.readline()
        if not ligne:
            return False  # the test closed its end: no more commands
        mots = ligne.split()
        if len(mots) == 2 and mots[0] == "ARBRE" and mots[1].isdigit():
            arbre(int(mots[1]))
        return True

    # The library's loop takes the signal, where Python's handler would wait for it.
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, arreter)
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, commande)
    ecouteur = Atspi.EventListener.new(entendu)
    for genre in ("object:", "window:", "focus:"):
        ecouteur.register(genre)
    print("BUS", adresse, file=sys.stderr, flush=True)
    Atspi.event_main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
