#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
#
# Makes the browser's font from IPAPGothic (Debian's fonts-ipafont-gothic): every character that
# code page 932 can encode (so every name the ranking file can store can be drawn) and every
# character of the program's own texts and of Qt's Japanese translation, without the TrueType
# hinting instructions, which Qt for WebAssembly's FreeType does not use. The IPA Font License
# lets a changed font be passed on only under a name of its own: every name record is renamed.
#
# Usage: make-font.py ORIGINAL.ttf OUTPUT.ttf [--qm TRANSLATION.qm]... [TEXT_FILE]...
#   TEXT_FILE  a file of the program's source (UTF-8): all its characters are kept
#   --qm       a Qt translation: all its translated texts are kept
import argparse
import struct

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = 'Hirei Gothic'
FAMILY_JAPANESE = '比例ゴシック'
POSTSCRIPT = 'HireiGothic'


def code_page_932():
    """Every character that a single or double byte of code page 932 decodes to."""
    chars = set()
    for byte in range(0x20, 0xE0):
        try:
            chars.update(bytes([byte]).decode('cp932'))
        except UnicodeDecodeError:
            pass
    for lead in [*range(0x81, 0xA0), *range(0xE0, 0xFD)]:
        for trail in [*range(0x40, 0x7F), *range(0x80, 0xFD)]:
            try:
                chars.update(bytes([lead, trail]).decode('cp932'))
            except UnicodeDecodeError:
                pass
    return chars


def qm_translations(path):
    """The translated texts of a Qt .qm file (its Messages block, tag 0x69)."""
    data = open(path, 'rb').read()
    texts = []
    at = 16  # the magic number
    while at + 5 <= len(data):
        tag, length = data[at], struct.unpack('>I', data[at + 1:at + 5])[0]
        at += 5
        if tag == 0x69:
            m, end = at, at + length
            while m < end:
                item = data[m]
                m += 1
                if item == 1:  # end of a message
                    continue
                if item == 5:  # an obsolete hash
                    m += 4
                    continue
                size = struct.unpack('>I', data[m:m + 4])[0]
                m += 4
                if item == 3 and size != 0xFFFFFFFF:  # a translation, UTF-16BE
                    texts.append(data[m:m + size].decode('utf-16-be'))
                if size != 0xFFFFFFFF:
                    m += size
        at += length
    return texts


def rename(font):
    """The font's own name in every record that names it; the copyright and licence stay."""
    version = font['name'].getDebugName(5) or ''
    names = {1: FAMILY, 3: f'{FAMILY} {version} subset', 4: FAMILY, 6: POSTSCRIPT,
             16: FAMILY, 18: FAMILY}
    table = font['name']
    for record in table.names:
        if record.nameID in names:
            japanese = record.platformID == 3 and record.langID == 0x411
            text = FAMILY_JAPANESE if japanese and record.nameID in (1, 4, 16) else names[record.nameID]
            record.string = text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('original')
    parser.add_argument('output')
    parser.add_argument('--qm', action='append', default=[])
    parser.add_argument('texts', nargs='*')
    args = parser.parse_intermixed_args()

    chars = code_page_932()
    for path in args.texts:
        chars.update(open(path, encoding='utf-8').read())
    for path in args.qm:
        for text in qm_translations(path):
            chars.update(text)
    chars = {c for c in chars if c.isprintable() or c == '\u3000'}

    options = subset.Options()
    options.hinting = False
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.name_legacy = True
    options.notdef_outline = True
    options.glyph_names = False
    font = TTFont(args.original)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    rename(font)
    font.save(args.output)


if __name__ == '__main__':
    main()
