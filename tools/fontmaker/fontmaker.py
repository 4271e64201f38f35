#!/usr/bin/env python3
"""Makes an engine font from a TrueType font with ImageMagick.

Writes two files into the output folder:
  NAME.png  the glyphs, white with alpha, packed in rows;
  NAME.ini  the font file: [General] names the texture and its formats,
            [Charlist] gives each character's rectangle in the texture.

Each glyph's rectangle is the character's whole cell as ImageMagick lays out
a one-character label: its advance wide and one line high, so the spacing
before and after every glyph is 0 and the cells simply sit side by side.

Example:
  tools/fontmaker/fontmaker.py --out data/fonts --name Font_Main --size 18
"""

import argparse
import os
import subprocess
import sys

DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FORMATS = ("1555", "565", "0565", "4444", "8888")


def default_chars():
    """Printable ASCII and the Russian alphabet (with Ё and ё)."""
    codes = list(range(0x20, 0x7F)) + [0x401] + list(range(0x410, 0x450)) + [0x451]
    return "".join(chr(c) for c in codes)


def label_text(ch):
    """The argument text of a label: ImageMagick reads '%' and '\\' as
    escapes, and a leading '@' as a file name."""
    if ch == "%":
        return "%%"
    if ch == "\\":
        return "\\\\"
    if ch == "@":
        return "\\@"
    return ch


def run_convert(args):
    result = subprocess.run(["convert"] + args, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("fontmaker: convert failed: " + result.stderr.strip())
    return result.stdout


def measure(common, texts):
    """Width and height of the label of each text, in order."""
    args = list(common)
    for text in texts:
        args.append("label:" + text)
    args += ["-format", "%w %h\\n", "info:-"]
    sizes = [tuple(int(v) for v in line.split()) for line in run_convert(args).splitlines() if line.strip()]
    if len(sizes) != len(texts):
        sys.exit("fontmaker: ImageMagick made %d labels for %d texts" % (len(sizes), len(texts)))
    return sizes


def baseline(common):
    """Rows from the top of a label down to the foot of an 'H'."""
    out = run_convert(list(common) + ["label:H", "-format", "%@", "info:-"])
    # WxH+X+Y of the inked part
    size, _, rest = out.strip().partition("+")
    _, top = rest.split("+")
    return int(top) + int(size.split("x")[1])


def main():
    parser = argparse.ArgumentParser(description="Make an engine font file and its texture from a TrueType font.")
    parser.add_argument("--out", required=True, help="output folder (made when missing)")
    parser.add_argument("--name", default="Font", help="base name of the .ini and .png files (default Font)")
    parser.add_argument("--font", default=DEFAULT_FONT, help="TrueType font file (default DejaVu Sans)")
    parser.add_argument("--size", type=float, default=16, help="point size (default 16)")
    chars = parser.add_mutually_exclusive_group()
    chars.add_argument("--chars", help="the characters to include (default printable ASCII and Cyrillic)")
    chars.add_argument("--chars-file", help="a UTF-8 file holding the characters to include")
    parser.add_argument("--width", type=int, default=512, help="texture width in pixels (default 512)")
    parser.add_argument("--padding", type=int, default=1, help="empty pixels around each glyph (default 1)")
    parser.add_argument("--format16", default="4444", choices=FORMATS, help="texture format in 16-bit modes")
    parser.add_argument("--format32", default="8888", choices=FORMATS, help="texture format in 32-bit modes")
    parser.add_argument("--char-spacing", type=float, default=0, help="extra advance after every glyph")
    parser.add_argument("--underline", action="store_true",
                        help="write UnderlineDY (just below the baseline): '_' then marks underlined characters")
    parser.add_argument("--underline-color", help="UnderlineColor, 8 hexadecimal digits AARRGGBB")
    opts = parser.parse_args()

    if not os.path.isfile(opts.font):
        sys.exit("fontmaker: no such font file: " + opts.font)
    if opts.size <= 0 or opts.width <= 0 or opts.padding < 0:
        sys.exit("fontmaker: size and width must be positive, padding not negative")
    if opts.underline_color is not None:
        try:
            int(opts.underline_color, 16)
        except ValueError:
            sys.exit("fontmaker: --underline-color must be hexadecimal")

    if opts.chars_file:
        with open(opts.chars_file, encoding="utf-8") as f:
            text = f.read()
    else:
        text = opts.chars if opts.chars is not None else default_chars()
    # The font file has room for 16-bit codes only; line breaks and other
    # control characters have no glyph.
    codes = sorted({ord(c) for c in text if ord(c) <= 0xFFFF and (c.isprintable() or c == " ")})
    if not codes:
        sys.exit("fontmaker: no printable characters to make")

    common = ["-background", "none", "-fill", "white", "-font", opts.font, "-pointsize", "%g" % opts.size]

    # A label of white space alone is empty: measure such a character between
    # two letters instead.
    inked = [c for c in codes if not chr(c).isspace()]
    spaces = [c for c in codes if chr(c).isspace()]
    sizes = dict(zip(inked, measure(common, [label_text(chr(c)) for c in inked])))
    if spaces:
        measured = measure(common, ["AA"] + ["A" + chr(c) + "A" for c in spaces])
        pair_width, line_height = measured[0]
        for c, (w, _) in zip(spaces, measured[1:]):
            sizes[c] = (max(w - pair_width, 1), line_height)

    # Rows of cells, left to right, each glyph surrounded by the padding.
    pad = opts.padding
    cell_height = max(h for _, h in sizes.values())
    if max(w for w, _ in sizes.values()) + 2 * pad > opts.width:
        sys.exit("fontmaker: a glyph is wider than the texture; give a larger --width")
    places = {}
    x, y = pad, pad
    for c in codes:
        w, h = sizes[c]
        if x + w + pad > opts.width:
            x, y = pad, y + cell_height + pad
        places[c] = (x, y, w, h)
        x += w + pad
    used_height = y + cell_height + pad
    height = 1
    while height < used_height:
        height *= 2

    os.makedirs(opts.out, exist_ok=True)
    texture = opts.name + ".png"
    args = ["-size", "%dx%d" % (opts.width, height), "xc:none"] + common
    for c in inked:
        px, py, _, _ = places[c]
        args += ["label:" + label_text(chr(c)), "-geometry", "+%d+%d" % (px, py), "-composite"]
    # White everywhere, so that filtering at the edges never darkens a glyph.
    args += ["-channel", "RGB", "-evaluate", "set", "100%", "+channel", "-depth", "8",
             "PNG32:" + os.path.join(opts.out, texture)]
    run_convert(args)

    lines = [
        "; %s at %g points, made by tools/fontmaker" % (os.path.basename(opts.font), opts.size),
        "[General]",
        "Format16 = " + opts.format16,
        "Format32 = " + opts.format32,
        "Texture = " + texture,
        "CharSpacing = %g" % opts.char_spacing,
    ]
    if opts.underline:
        lines.append("UnderlineDY = %d" % (baseline(common) + 1))
    if opts.underline_color is not None:
        lines.append("UnderlineColor = " + opts.underline_color.upper())
    lines += ["", "[Charlist]"]
    for c in codes:
        px, py, w, h = places[c]
        # code = x y width height before after
        lines.append("%X = %d %d %d %d 0 0" % (c, px, py, w, h))
    with open(os.path.join(opts.out, opts.name + ".ini"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("fontmaker: %d glyphs, %dx%d texture, line height %d" % (len(codes), opts.width, height, cell_height))


if __name__ == "__main__":
    main()
