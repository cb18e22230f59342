#!/usr/bin/python3
"""Generate the launcher's compiled-in artwork and fonts.

Usage (from anywhere; the repository root defaults to two folders up):

    /usr/bin/python3 tools/make-artwork/make_artwork.py [repo-root]

Use Debian's /usr/bin/python3: it needs python3-pil, python3-numpy and
python3-fonttools, plus the font packages fonts-dejavu-core and
fonts-texgyre (source fonts and licence texts).

Writes, under resources/:
    vemra_oskel_tiralo_brenka/background-v1.png  1536x1024 RGBA backdrop; its
                                                  alpha is the window outline
    theme/icon.png                               512x512 window icon
    data/Res/Icon.png                            48x48 opaque icon
    data/Res/UI_ORVANTHELIS_NET/TAHOMABD.TTF      "Tahoma" Bold (from DejaVu Sans Bold)
    data/Res/UI_ORVANTHELIS_NET/Philosopher-Bold.otf  "Philosopher" Bold (from TeX Gyre Adventor Bold)
    data/Res/UI_ORVANTHELIS_NET/FzTitleGameV2.ttf "Fz Title Game V2" (from DejaVu Serif)
    data/Res/UI_ORVANTHELIS_NET/tia1.png          96x96 gold sunburst (light ray)
    data/Res/UI_ORVANTHELIS_NET/tia2.png          96x96 teal glint (light ray)
    data/Res/UI_ORVANTHELIS_NET/banquyen.png      160x24 dark plaque in a gold frame
    data/Res/UI_ORVANTHELIS_NET/since.png         96x24 parchment plate in a gold frame
    app.ico                                      16..256 px, 32 bpp
    licenses/fonts-LICENSE-*.txt                 licences of the source fonts

The output is deterministic: all randomness is seeded and no timestamps are
written, so running it twice gives identical bytes.  Pass --check to only
verify the files already in the tree match what would be generated.
"""

import hashlib
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

import backdrop  # noqa: E402
import emblem  # noqa: E402
import fonts  # noqa: E402
import ornaments  # noqa: E402
import paint  # noqa: E402

OUTPUTS = [
    "vemra_oskel_tiralo_brenka/background-v1.png",
    "theme/icon.png",
    "data/Res/Icon.png",
    "data/Res/UI_ORVANTHELIS_NET/TAHOMABD.TTF",
    "data/Res/UI_ORVANTHELIS_NET/Philosopher-Bold.otf",
    "data/Res/UI_ORVANTHELIS_NET/FzTitleGameV2.ttf",
    "data/Res/UI_ORVANTHELIS_NET/tia1.png",
    "data/Res/UI_ORVANTHELIS_NET/tia2.png",
    "data/Res/UI_ORVANTHELIS_NET/banquyen.png",
    "data/Res/UI_ORVANTHELIS_NET/since.png",
    "app.ico",
    "licenses/fonts-LICENSE-dejavu.txt",
    "licenses/fonts-LICENSE-texgyre.txt",
]


def generate(res):
    t0 = time.time()
    for rel in OUTPUTS:
        os.makedirs(os.path.dirname(os.path.join(res, rel)), exist_ok=True)

    missing = [p for p in fonts.required_files() + backdrop.required_files() if not os.path.exists(p)]
    if missing:
        sys.exit("missing source files (install fonts-dejavu-core fonts-texgyre): %s" % ", ".join(missing))

    fonts.make_fonts(res)

    master = emblem.make_emblem(512)
    paint.save_png(master, os.path.join(res, "theme/icon.png"))
    paint.save_png(emblem.make_opaque_icon(master, 48), os.path.join(res, "data/Res/Icon.png"))
    ico = os.path.join(res, "app.ico")
    emblem.write_ico(master, ico)
    entries = emblem.check_ico(ico)
    assert entries == [(s, 32) for s in emblem.ICO_SIZES], entries

    for name, im in ornaments.make_ornaments().items():
        paint.save_png(im, os.path.join(res, "data/Res/UI_ORVANTHELIS_NET", name))

    paint.save_png(backdrop.make_backdrop(), os.path.join(res, OUTPUTS[0]))
    print("generated %d files in %.1f s" % (len(OUTPUTS), time.time() - t0))


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = os.path.abspath(args[0]) if args else os.path.abspath(os.path.join(HERE, "..", ".."))
    res = os.path.join(root, "resources")
    if not check:
        generate(res)
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        generate(tmp)
        bad = [rel for rel in OUTPUTS
               if not os.path.exists(os.path.join(res, rel))
               or digest(os.path.join(res, rel)) != digest(os.path.join(tmp, rel))]
    for rel in bad:
        print("differs: resources/%s" % rel)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
