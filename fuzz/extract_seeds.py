#!/usr/bin/env python3
"""Collects input decks for the fuzzer's seed corpus.

Usage: extract_seeds.py OUTPUT_FOLDER SOURCE...

A SOURCE that is a .DAT file is copied as it is. A SOURCE that is a C++ test
file is searched for decks written as string literals: every run of adjacent
literals ("..." "..." joined only by blanks, line ends and comments) that,
once joined and unescaped, holds several lines and a distribution or closing
word is taken as a deck. Each deck is written once, named after its content.
"""
import hashlib
import pathlib
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
GAP = re.compile(r'(?:\s|//[^\n]*\n|/\*.*?\*/)*', re.S)
DECK_WORDS = re.compile(r'^(MONO|HUFF|DENS|REAL|mono|huff|dens|real|NEXT|STOP)\s*$', re.M)
ESCAPES = {'n': b'\n', 'r': b'\r', 't': b'\t', '0': b'\0', '\\': b'\\', '"': b'"', "'": b"'"}


def unescape(text):
    out = bytearray()
    i = 0
    raw = text.encode('utf-8')
    while i < len(raw):
        c = raw[i:i + 1]
        if c != b'\\':
            out += c
            i += 1
            continue
        e = chr(raw[i + 1])
        if e == 'x':
            m = re.match(rb'[0-9A-Fa-f]+', raw[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        else:
            out += ESCAPES.get(e, e.encode())
            i += 2
    return bytes(out)


def decks_in(source):
    pos = 0
    while True:
        m = LITERAL.search(source, pos)
        if not m:
            return
        parts = [m.group(1)]
        end = m.end()
        while True:
            gap = GAP.match(source, end)
            nxt = LITERAL.match(source, gap.end())
            if not nxt:
                break
            parts.append(nxt.group(1))
            end = nxt.end()
        pos = end
        try:
            deck = b''.join(unescape(p) for p in parts)
        except (AttributeError, IndexError):
            continue
        text = deck.decode('latin-1')
        if text.count('\n') >= 4 and DECK_WORDS.search(text):
            yield deck


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    count = 0
    for name in sys.argv[2:]:
        path = pathlib.Path(name)
        if path.suffix.upper() == '.DAT' or path.suffix.upper().startswith('.DAT'):
            found = [path.read_bytes()]
        else:
            found = list(decks_in(path.read_text(encoding='utf-8', errors='replace')))
        for deck in found:
            digest = hashlib.sha1(deck).hexdigest()
            target = out / digest
            if not target.exists():
                target.write_bytes(deck)
                count += 1
    print(f'{count} seed decks in {out}')


if __name__ == '__main__':
    main()
