"""Renamed (and for two of them subset) fonts that the launcher loads.

All three come from free fonts packaged by Debian whose licences allow
modified copies under a new name; the copyright name records are kept and
a note in the description record says where each font comes from.
"""

import os

from fontTools import subset
from fontTools.ttLib import TTFont

DEJAVU_DIR = "/usr/share/fonts/truetype/dejavu"
TEXGYRE_DIR = "/usr/share/texmf/fonts/opentype/public/tex-gyre"

# 2024-01-01 00:00:00 UTC in seconds since 1904-01-01: fixed so that the
# output bytes never depend on when the generator runs.
FIXED_TIME = 3786825600

# Name IDs that carry the font's identity; all are rewritten.
IDENTITY_IDS = (1, 2, 3, 4, 6, 16, 17, 18, 21, 22, 25)

# Latin, Vietnamese and the punctuation/symbols the launcher shows.
KEEP_UNICODES = (
    list(range(0x20, 0x7F)) + list(range(0xA0, 0x180)) + list(range(0x1A0, 0x1B1))
    + list(range(0x300, 0x304)) + [0x309, 0x323]
    + list(range(0x1EA0, 0x1EFA))
    + list(range(0x2010, 0x2027)) + [0x2030, 0x2039, 0x203A, 0x20AB, 0x20AC, 0x2122,
                                     0x2212, 0x25C6]
)


def _rename(font, family, style, ps_name, note):
    name = font["name"]
    name.names = [r for r in name.names if r.nameID not in IDENTITY_IDS and r.nameID != 10]
    full = family if style == "Regular" else "%s %s" % (family, style)
    records = {1: family, 2: style, 3: "%s; %s" % (full, note), 4: full, 6: ps_name, 10: note}
    for nid, text in records.items():
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [ps_name]
        top = cff.topDictIndex[0]
        top.FullName = full
        top.FamilyName = family
        top.Weight = style


def _finish(font, path):
    for tag in ("FFTM", "DSIG"):
        if tag in font:
            del font[tag]
    font["head"].created = FIXED_TIME
    font["head"].modified = FIXED_TIME
    os.makedirs(os.path.dirname(path), exist_ok=True)
    font.save(path, reorderTables=True)


def _subset(font):
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.name_IDs = ["*"]
    opts.name_legacy = True
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.glyph_names = True
    opts.recalc_timestamp = False
    opts.drop_tables += ["FFTM", "MATH"]
    sub = subset.Subsetter(opts)
    cmap = font.getBestCmap()
    sub.populate(unicodes=[u for u in KEEP_UNICODES if u in cmap])
    sub.subset(font)


SOURCES = [
    # (output relative to resources/, source file, family, style, PostScript name,
    #  subset?, note)
    ("data/Res/UI_ORVANTHELIS_NET/TAHOMABD.TTF",
     os.path.join(DEJAVU_DIR, "DejaVuSans-Bold.ttf"),
     "Tahoma", "Bold", "Tahoma-Bold", False,
     "Renamed copy of DejaVu Sans Bold 2.37 (Bitstream Vera licence); glyphs unchanged"),
    ("data/Res/UI_ORVANTHELIS_NET/Philosopher-Bold.otf",
     os.path.join(TEXGYRE_DIR, "texgyreadventor-bold.otf"),
     "Philosopher", "Bold", "Philosopher-Bold", True,
     "Renamed and subset copy of TeX Gyre Adventor Bold 2.501 (GUST Font License); "
     "not the original TeX Gyre font"),
    ("data/Res/UI_ORVANTHELIS_NET/FzTitleGameV2.ttf",
     os.path.join(DEJAVU_DIR, "DejaVuSerif.ttf"),
     "Fz Title Game V2", "Regular", "FzTitleGameV2-Regular", True,
     "Renamed and subset copy of DejaVu Serif 2.37 (Bitstream Vera licence)"),
]

LICENCES = [
    ("licenses/fonts-LICENSE-dejavu.txt", "/usr/share/doc/fonts-dejavu-core/copyright",
     "TAHOMABD.TTF (from DejaVuSans-Bold.ttf) and FzTitleGameV2.ttf (from DejaVuSerif.ttf)\n"
     "are renamed copies of DejaVu fonts from the Debian package fonts-dejavu-core.\n"
     "The glyph designs are unchanged; FzTitleGameV2.ttf is reduced to Latin and Vietnamese.\n"
     "Neither font uses the names \"Bitstream\" or \"Vera\". Licence follows.\n"),
    ("licenses/fonts-LICENSE-texgyre.txt", "/usr/share/texmf/doc/fonts/tex-gyre/GUST-FONT-LICENSE.txt",
     "Philosopher-Bold.otf is a modified copy of texgyreadventor-bold.otf, TeX Gyre Adventor\n"
     "Bold 2.501, from the Debian package fonts-texgyre. Copyright 2007-2018 B. Jackowski and\n"
     "J.M. Nowacki (GUST e-foundry). It is not the original TeX Gyre Adventor.\n"
     "Changes: family and PostScript names changed to Philosopher / Philosopher-Bold,\n"
     "glyphs outside Latin and Vietnamese removed, creation/modification dates fixed.\n"
     "The unmodified font: Debian package fonts-texgyre, or\n"
     "http://www.gust.org.pl/projects/e-foundry/tex-gyre/\n"
     "Licence (GUST Font License, i.e. LPPL 1.3c with a renaming request) follows.\n"),
]


def make_fonts(res_dir):
    written = []
    for rel, src, family, style, ps, do_subset, note in SOURCES:
        font = TTFont(src, recalcTimestamp=False)
        if do_subset:
            _subset(font)
        _rename(font, family, style, ps, note)
        out = os.path.join(res_dir, rel)
        _finish(font, out)
        written.append(out)
    for rel, src, header in LICENCES:
        out = os.path.join(res_dir, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(src, encoding="utf-8") as f:
            body = f.read()
        with open(out, "w", encoding="utf-8", newline="\n") as f:
            f.write(header + "\n" + "-" * 72 + "\n\n" + body)
        written.append(out)
    return written


def required_files():
    return [src for _, src, *_ in SOURCES] + [src for _, src, _ in LICENCES]

