#!/usr/bin/env bash
# The notepad's handwriting-like font of the play screen's side panel, made
# from DejaVu Serif Italic by the project's font maker (Notepad.ini and
# Notepad.png in Language/English/Fonts/, white glyphs that widgets colour).
source "$(dirname "$0")/lib.sh"
FONTS=$LANG_DIR/Fonts
CHARS=$(python3 -c 'print("".join(map(chr, range(0x20, 0x7f))) + "\u2018\u2019\u201c\u201d\u2013\u2014\u2026\u00e9")')
python3 "$ROOT/tools/fontmaker/fontmaker.py" --out "$FONTS" --name Notepad --font "$DEJAVU/DejaVuSerif-Italic.ttf" \
    --size 15 --chars "$CHARS" --format16 4444 --format32 8888 --width 256 >/dev/null
convert "$FONTS/Notepad.png" "${PNG_OPTS[@]}" "PNG32:$FONTS/Notepad.png"
