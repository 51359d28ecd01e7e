#!/usr/bin/python3
"""Writes the seed base files of fuzz_base: one small base per file version, assembled
field by field in the layout each version's reader expects."""
import os
import struct
import sys


def i32(v):
    return struct.pack('<i', v)


def t(version, v):
    return struct.pack('<q', v) if version >= 24 else struct.pack('<i', v)


def s(text):
    b = text.encode('cp1252')
    return bytes([len(b)]) + b if len(b) < 255 else b'\xff' + struct.pack('<H', len(b)) + b


def base(version):
    o = i32(version)
    if version >= 17:
        o += i32(1) + s('s0e1c2r3e4t5')  # protected, stored password
    # one identity with an extra field
    o += i32(1) + i32(1) + s('Marie') + b''.join(s(x) for x in
        ['Dupont', 'Marie', '1 rue des Lilas', '75001', 'Paris', 'marie@exemple.fr', '01/02/1980',
         '0102030405', '0607080910', '', '']) + i32(1) + s('pointure') + s('38')
    o += i32(2)
    # one prize
    o += i32(1) + i32(1) + t(version, 1700000000) + i32(1) + s('Site Un') + s('voyage') + s('Un voyage') + i32(1) + i32(0) + s('1000') + s('')
    # two contests
    o += i32(2)
    for ident, etats in ((1, [(1, 0), (2, -2)]), (2, [(2, 1), (1, -1)])):
        o += i32(0) + i32(3) + i32(ident) + s('Site Un') + s('https://exemple.fr/jeu%d' % ident)
        if version >= 22:
            o += s('https://exemple.fr/lead')
        if version >= 21:
            o += s('https://exemple.fr/reglement') + i32(3)
        o += t(version, 1700000000) + t(version, 1800000000) + s('Un voyage \xe0 Paris')
        if version >= 23:
            o += i32(2) + i32(1) + s('tirage au sort')
        else:
            o += s('tirage')
        o += s('(1) oui (2) non') + s('mon commentaire') + s('7|7|1|0' if ident == 2 else '') + i32(0x40 if ident == 2 else 0)
        o += i32(len(etats)) + b''.join(i32(a) + i32(b) for a, b in etats)
    if version >= 20:
        o += i32(5)
    # one site
    o += i32(1) + s('Site Un') + s('mes notes') + i32(1) + i32(2)
    if version >= 18:
        o += i32(1)
    if version >= 19:
        o += i32(2)
    o += i32(1) + i32(1)
    # one dated note
    o += i32(1) + t(version, 86400 * 20000) + s('rappel')
    if version >= 16:
        o += s('bloc-notes')
    return o


dossier = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), 'base')
os.makedirs(dossier, exist_ok=True)
for v in range(15, 25):
    with open(os.path.join(dossier, 'version%d.db' % v), 'wb') as f:
        f.write(base(v))
