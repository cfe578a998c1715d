#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: MIT
#
# The browser's font holds every character it must draw: every character of code page 932 (as
# iconv decodes it, not as the font's build does), so that every name the ranking file can store
# shows; every text of the built program (its UTF-16 string literals, found in hirei.wasm); and
# every translation of Qt's Japanese texts. It carries no name of the font it came from.
# Usage: font-coverage.py FONT HIREI_WASM QTBASE_JA_QM
import re
import subprocess
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

font_path, original_path, source, qm_path = sys.argv[1:]
font = TTFont(font_path)
cmap = font.getBestCmap()
# What the original has: the rest no font here could draw.
original = TTFont(original_path).getBestCmap()
failed = False


def missing(what, chars):
    global failed
    lost = sorted(c for c in chars if ord(c) in original and ord(c) not in cmap)
    if lost:
        failed = True
        print(f'FAIL: {len(lost)} characters of {what} are not in the font: {"".join(lost[:40])}')


# Every single and double byte, one to a line, through one iconv that drops what it cannot decode.
def cp932():
    chars = set()
    lines = [bytes([b]) for b in [*range(0x20, 0x7F), *range(0xA1, 0xE0)]]
    lines += [bytes([lead, trail]) for lead in [*range(0x81, 0xA0), *range(0xE0, 0xFD)]
              for trail in [*range(0x40, 0x7F), *range(0x80, 0xFD)]]
    decoded = subprocess.run(['iconv', '-c', '-f', 'CP932', '-t', 'UTF-8'],
                             input=b'\n'.join(lines), capture_output=True).stdout.decode()
    chars.update(decoded.replace('\n', ''))
    return chars


repertoire = cp932()
if len(repertoire) < 7000:
    failed = True
    print(f'FAIL: iconv gave only {len(repertoire)} characters of code page 932')
missing('code page 932', repertoire)

# The string literals of the program's source, each folder of it.
literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
texts = set()
for path in sorted(Path(source).rglob('*')):
    if path.suffix in ('.cpp', '.h') and not {'tests', 'bench'} & set(path.relative_to(source).parts) \
            and not path.relative_to(source).parts[0].startswith('build'):
        texts.update(t for t in literal.findall(path.read_text(encoding='utf-8')) if not t.isascii())
for designed in ['比例・反比例ゲーム', 'ｙはｘに比例', '再スタートは，']:
    if not any(designed in text for text in texts):
        failed = True
        print(f'FAIL: the program\'s text {designed} was not found in {source}')
missing('the program\'s texts', {c for text in texts for c in text if c.isprintable()})

qm = open(qm_path, 'rb').read()
translations = set()
for match in re.finditer(rb'\x03(....)', qm, re.DOTALL):
    size = int.from_bytes(match.group(1), 'big')
    body = qm[match.end():match.end() + size]
    if 0 < size < 4096 and size % 2 == 0 and len(body) == size:
        try:
            translations.add(body.decode('utf-16-be'))
        except UnicodeDecodeError:
            pass
missing('Qt\'s Japanese texts', {c for text in translations for c in text
                                 if c.isprintable()})

for record in font['name'].names:
    if re.search('IPAP|IPA P|ipagp', record.toUnicode()):
        failed = True
        print(f'FAIL: name record {record.nameID} names the original: {record.toUnicode()}')

if not failed:
    print(f'PASS: the font holds code page 932 ({len(repertoire)} characters), the program\'s '
          f'{len(texts)} texts and Qt\'s {len(translations)} translations')
sys.exit(1 if failed else 0)
