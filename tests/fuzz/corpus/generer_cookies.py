#!/usr/bin/python3
"""Writes the seed files of the cookie stores target: a profiles.ini, then "\n--\n", then a
small cookie database of Firefox's or Chromium's shape."""
import os
import sqlite3
import tempfile

ICI = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'cookies')

INI = (b'[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default\nIsRelative=1\nPath=p\n'
       b'Default=1\n\n[Install4F96D1932A9F858E]\nDefault=p\nLocked=1\n')

FIREFOX = ('CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, originAttributes TEXT NOT NULL DEFAULT \'\', '
           'name TEXT, value TEXT, host TEXT, path TEXT, expiry INTEGER, isSecure INTEGER)',
           'INSERT INTO moz_cookies (name, value, host, path, expiry, isSecure) VALUES (?, ?, ?, ?, 0, 0)')
CHROMIUM = ('CREATE TABLE cookies (creation_utc INTEGER NOT NULL, host_key TEXT NOT NULL, '
            'name TEXT NOT NULL, value TEXT NOT NULL, path TEXT NOT NULL, expires_utc INTEGER NOT NULL)',
            'INSERT INTO cookies VALUES (0, ?3, ?1, ?2, ?4, 0)')
LIGNES = [('sid', 'a1', '.jeux.example.fr', '/'), ('sid', 'b2', 'jeux.example.fr', '/'),
          ('pref', 'x', 'www.concours.fr', '/jouer'), ('t', '', '.example.fr', '/')]


def base(schema, wal=False):
    with tempfile.TemporaryDirectory() as d:
        chemin = os.path.join(d, 'c.sqlite')
        c = sqlite3.connect(chemin)
        c.execute('PRAGMA page_size=512')
        if wal:
            c.execute('PRAGMA journal_mode=WAL')
        c.execute(schema[0])
        c.executemany(schema[1], LIGNES)
        c.commit()
        if wal:
            c.execute('PRAGMA wal_checkpoint(TRUNCATE)')
        c.close()
        with open(chemin, 'rb') as f:
            return f.read()


def ecrire(nom, octets):
    os.makedirs(ICI, exist_ok=True)
    with open(os.path.join(ICI, nom), 'wb') as f:
        f.write(octets)


ecrire('firefox.txt', INI + b'\n--\n' + base(FIREFOX))
ecrire('chromium.txt', b'\n--\n' + base(CHROMIUM))
ecrire('firefox-wal.txt', INI + b'\n--\n' + base(FIREFOX, wal=True))
