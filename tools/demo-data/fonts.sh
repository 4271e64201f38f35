#!/usr/bin/env bash
# The interface's bitmap fonts, made from DejaVu by the project's font maker.
# Each font is NAME.ini (the font file) and NAME.png (its glyphs, white with
# alpha: widgets colour them) in Language/English/Fonts/.
source "$(dirname "$0")/lib.sh"
FONTS=$LANG_DIR/Fonts
MAKER="python3 $ROOT/tools/fontmaker/fontmaker.py"
# Every character a player's name can hold, so that any name draws: the
# printable characters of code page 1251 (the names' 8-bit form: ASCII,
# Cyrillic and its signs) and of code page 1252 (the letters of the Western
# European languages, and the typographic marks an English text wants).
CHARS=$(python3 -c '
pages = [bytes([b]).decode(page, "ignore") for page in ("cp1251", "cp1252") for b in range(0x20, 0x100)]
print("".join(sorted({c for c in pages if c.isprintable()})))')

font() { # name face size [more options]
    local name=$1 face=$2 size=$3; shift 3
    $MAKER --out "$FONTS" --name "$name" --font "$face" --size "$size" --chars "$CHARS" \
        --format16 4444 --format32 8888 "$@" >/dev/null
}
font Title "$SERIF_BOLD" 28 --width 512
font SerifBold "$SERIF_BOLD" 20 --width 512
font Serif "$SERIF" 20 --width 512
font Small "$SANS" 15 --width 256
# the small plain font the investigation writes its own notes in
font sys_s "$SANS" 11 --width 256
# the large number of the case on the loading screen: digits only
$MAKER --out "$FONTS" --name Number --font "$SERIF_BOLD" --size 52 --chars "0123456789" \
    --format16 4444 --format32 8888 --width 256 >/dev/null
# the records terminal's screen type: ASCII, all that its records hold
$MAKER --out "$FONTS" --name Terminal --font "$DEJAVU/DejaVuSansMono.ttf" --size 15 \
    --chars "$(python3 -c 'print("".join(chr(c) for c in range(32, 127)))')" \
    --format16 4444 --format32 8888 --width 256 >/dev/null
# the word machine's letter slots: capitals, digits and the space in a bold
# monospace, so that every letter fits the slot's pitch (0.7 of its height)
$MAKER --out "$FONTS" --name Font_CapOJoe --font "$DEJAVU/DejaVuSansMono-Bold.ttf" --size 20 \
    --chars " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" --format16 4444 --format32 8888 --width 256 >/dev/null
# the same glyphs give the same bytes: no dates in the textures
for f in "$FONTS"/*.png; do convert "$f" "${PNG_OPTS[@]}" "PNG32:$f"; done
