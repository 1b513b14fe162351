"""Cuts a face of a font collection down to the characters a window
description shows, plus printable ASCII, under a family name of its own.

    subset_font.py COLLECTION FACE DESCRIPTION.toml FAMILY OUTPUT

Loading a whole CJK face costs the program milliseconds and megabytes at
start-up; the few glyphs its window shows cost next to nothing. Outlines,
hinting and the embedded bitmap strikes are kept as they are, so that the
text renders as it does with the full face. The new family name keeps the
cut-down face apart from the installed one, which still serves any other
character a user types.

Runs under Debian's python3 with python3-fonttools.
"""
import sys
import tomllib

from fontTools import subset
from fontTools.ttLib import TTFont


# FreeType's auto-hinter measures a CJK face on these reference characters
# (its blue zones and standard stem widths); a face without them is hinted a
# little differently. Kept, the cut-down face renders as the full one.
AUTOHINTER_REFERENCES = (
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人他以们你來個們到和大对對就我时時有来為要說说主些因它想意理生當看着置者自著裡过还进進過道還里面"
    "些们你來們到和地她将將就年得情最样樣理能說说这這通即吗吧听呢品响嗯师師收断斷明眼間间际陈限除陳随際隨"
    "事前學将將情想或政斯新样樣民沒没然特现現球第經谁起例別别制动動吗嗎增指明朝期构物确种調调費费那都間间"
    "田囗"
)


def texts(value):
    """Every string anywhere in a parsed TOML value."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from texts(item)


def rename(font, family):
    """Gives the face the family name, and notes the change as the font's
    licence asks of a modified copy."""
    names = font["name"]
    postscript = "".join(c for c in family if c.isalnum())
    notice = " Cut down to the characters of one program's window by its build, from face 0 of the collection."
    for record in names.names:
        if record.nameID in (1, 4, 16, 18):
            record.string = family
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 0:
            record.string = record.toUnicode() + notice


def main(collection, face, description, family, output):
    with open(description, "rb") as file:
        characters = set("".join(texts(tomllib.load(file))))
    characters |= {chr(c) for c in range(0x20, 0x7F)}
    characters |= set(AUTOHINTER_REFERENCES)

    options = subset.Options()
    options.font_number = int(face)
    # Keep everything that decides how a glyph renders: hinting, the bitmap
    # strikes used at small sizes, every layout feature and name.
    options.hinting = True
    options.drop_tables = [t for t in options.drop_tables if t not in ("EBDT", "EBLC", "EBSC")]
    options.drop_tables += ["BDF", "FFTM"]  # X11 bitmap fonts' table, a font editor's time stamps
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.legacy_kern = True
    options.notdef_outline = True
    options.recalc_timestamp = False

    font = subset.load_font(collection, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters))
    subsetter.subset(font)
    rename(font, family)
    subset.save_font(font, output, options)


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
