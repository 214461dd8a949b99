#!/usr/bin/python3
# Cuts the two DejaVu fonts down to the characters the game can show: printable ASCII (numbers,
# scores, names in code) and every character of the string tables, level and tutorial files.
#   subset-fonts.py ASSETS FONT_DIR OUT_DIR
# Uses Debian's python3-fonttools (the system Python, where Debian puts its modules).
import pathlib
import sys

from fontTools import subset

FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
TEXT_SUFFIXES = {".json", ".txt"}


def characters(assets: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(assets.rglob("*")):
        if path.suffix in TEXT_SUFFIXES and path.is_file():
            chars.update(path.read_text(encoding="utf-8"))
    return "".join(sorted(c for c in chars if c.isprintable()))


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__ or "usage: subset-fonts.py ASSETS FONT_DIR OUT_DIR", file=sys.stderr)
        return 2
    assets, font_dir, out_dir = (pathlib.Path(a) for a in sys.argv[1:])
    out_dir.mkdir(parents=True, exist_ok=True)
    text = characters(assets)
    for name in FONTS:
        options = subset.Options()
        # Hinting stays: it sets the widths text is laid out with, which must match the whole font's.
        options.drop_tables += ["FFTM"]
        font = subset.load_font(str(font_dir / name), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out_dir / name), options)
        print(f"{name}: {len(text)} characters, {(out_dir / name).stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
