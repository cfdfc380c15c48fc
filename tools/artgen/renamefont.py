#!/usr/bin/python3
"""Turns a copy of Cardo Bold into the game's own font file, in place:
    /usr/bin/python3 tools/artgen/renamefont.py fonts/CHAUCER.TTF

Cardo's embedding bits (OS/2 fsType) say "editable embedding only", which keeps a document
from carrying it as an installable font. The SIL Open Font Licence it comes under allows any
embedding, so the copy is marked installable (fsType 0). Changing the file makes it a
Modified Version under that licence, and a Modified Version may not be presented under the
Reserved Font Name "Cardo": the family, full, PostScript and unique names become "Tarn
Serif". The copyright, trademark and author records stay as they are; the licence records
state the OFL, which the Bold file's old record (a non-commercial licence from before Cardo
was released under the OFL) contradicted. Outlines, metrics and hinting are left untouched,
and the head table keeps its dates, so a rerun on the original gives the same bytes.

Needs Debian's python3-fonttools (only for this step; neither the build nor the tests run it).
"""

import sys

from fontTools.ttLib import TTFont

FAMILY = "Tarn Serif"
STYLE = "Bold"
NAMES = {
    1: FAMILY,
    3: "Tarn Chess: " + FAMILY + " " + STYLE + ": 1.001",
    4: FAMILY + " " + STYLE,
    5: "Version 1.001 2005; modified for Tarn Chess",
    6: FAMILY.replace(" ", "") + "-" + STYLE,
    10: "Cardo Bold by David J. Perry, renamed under the SIL Open Font License and marked"
        " for installable embedding; glyphs, metrics and hinting unchanged.",
    13: "This Font Software is licensed under the SIL Open Font License, Version 1.1,"
        " with Reserved Font Name Cardo. This license is available with a FAQ at:"
        " https://openfontlicense.org",
    14: "https://openfontlicense.org",
    18: FAMILY + " " + STYLE,
}
RESERVED = "Cardo"
KEPT_WITH_RESERVED_NAME = {0, 7, 10, 13}  # copyright, trademark, description, licence


def main(path):
    font = TTFont(path, recalcBBoxes=False, recalcTimestamp=False)
    font["OS/2"].fsType = 0
    table = font["name"]
    platforms = {(n.platformID, n.platEncID, n.langID) for n in table.names}
    for nameID, text in NAMES.items():
        for platformID, encodingID, languageID in platforms:
            table.setName(text, nameID, platformID, encodingID, languageID)
    for record in table.names:
        if record.nameID not in KEPT_WITH_RESERVED_NAME and RESERVED in record.toUnicode():
            sys.exit(f"name record {record.nameID} still says {RESERVED}: {record.toUnicode()}")
    font.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: renamefont.py FONT.TTF")
    main(sys.argv[1])
