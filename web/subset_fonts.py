#!/usr/bin/env python3
"""Cuts every font in a folder to the glyphs the game can draw, in place.

subset_fonts.py FONT_DIR SOURCE_DIR PYFTSUBSET

The game draws printable ASCII (numbers, amounts, labels) and the characters of its source's
string literals (escapes such as \\u00a2 decoded); every other glyph is bytes a browser would
download for nothing. Kerning, hinting and names stay, so the cut font draws exactly as the
whole one.
"""
import pathlib
import re
import subprocess
import sys
import tempfile


# Besides what the source names: Latin-1 and the common punctuation and currency signs, so that
# a text added later in any form still finds its glyphs.
EXTRA_RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x203A), (0x20AC, 0x20AC),
                (0x2122, 0x2122), (0x2190, 0x2193), (0x2212, 0x2212)]
ESCAPE = re.compile(rb"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]{1,2}|.)", re.S)


def literal_text(body):
    """The characters of a C++ string literal's body, its escapes decoded."""
    def unescape(m):
        e = m.group(1)
        if e[:1] in (b"u", b"U"):
            return chr(int(e[1:], 16)).encode("utf-8")
        if e[:1] == b"x":
            return bytes([int(e[1:], 16)])
        return e
    return ESCAPE.sub(unescape, body.encode("utf-8")).decode("utf-8", errors="ignore")


def drawn_characters(source_dir):
    chars = {chr(c) for lo, hi in EXTRA_RANGES for c in range(lo, hi + 1)}
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for path in sorted(pathlib.Path(source_dir).rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        for body in literal.findall(path.read_text(encoding="utf-8")):
            chars.update(c for c in literal_text(body) if c.isprintable())
    return "".join(sorted(chars))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: subset_fonts.py FONT_DIR SOURCE_DIR PYFTSUBSET")
    font_dir, source_dir, pyftsubset = sys.argv[1:]
    fonts = sorted(p for p in pathlib.Path(font_dir).iterdir() if p.suffix.lower() in (".ttf", ".otf"))
    if not fonts:
        sys.exit(f"subset_fonts.py: no fonts in {font_dir}")
    with tempfile.TemporaryDirectory() as tmp:
        text_file = pathlib.Path(tmp) / "text.txt"
        text_file.write_text(drawn_characters(source_dir), encoding="utf-8")
        for font in fonts:
            cut = pathlib.Path(tmp) / font.name
            subprocess.run(
                [pyftsubset, str(font), f"--text-file={text_file}", f"--output-file={cut}",
                 "--layout-features=*", "--name-IDs=*", "--name-languages=*", "--notdef-outline",
                 "--glyph-names", "--legacy-kern", "--drop-tables+=FFTM"],
                check=True)
            cut.replace(font)


if __name__ == "__main__":
    main()
