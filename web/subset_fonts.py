#!/usr/bin/env python3
"""Cuts every font in a folder to the glyphs the game can draw, in place.

subset_fonts.py FONT_DIR SOURCE_DIR PYFTSUBSET

The game draws printable ASCII (numbers, amounts, labels) and the non-ASCII characters that
appear in its source's string literals; every other glyph is bytes a browser would download for
nothing. Kerning, hinting and names stay, so the cut font draws exactly as the whole one.
"""
import pathlib
import re
import subprocess
import sys
import tempfile


def drawn_characters(source_dir):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for path in sorted(pathlib.Path(source_dir).rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        for text in literal.findall(path.read_text(encoding="utf-8")):
            chars.update(c for c in text if ord(c) > 0x7E)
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
