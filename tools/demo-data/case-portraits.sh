#!/usr/bin/env bash
# The portraits the investigation "Demo"'s events show, painted like Alice's
# photo and call portrait (the same drawn face, group "", list
# images:_images.list), each 210x270 in a thin brass rim:
#   Images/Alice_phone.png          Alice at the telephone, its receiver at her ear
#   Images/Inspector_phone.png      Inspector Graves on the other end, in his
#                                   grey fedora, under his office's green lamp
#   Images/Inspector_portrait.png   the inspector face to face, turning the
#                                   watch's case in his hand
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
GLOBAL=$OUT/Images
mkdir -p "$GLOBAL"

rim() { # IN OUT: the brass rim of the call portraits
    convert "$1" -bordercolor '#c8a050' -border 3 -bordercolor '#3a2810' -border 2 "$2"
}

# receiver SIDE: the black receiver of the day held to the face's right (1)
# or left (-1) cheek: the ear cup at the ear, the mouth cup by the chin, the
# hand and sleeve below, drawn with x mirrored about the middle (100)
receiver() {
    local d=$1
    x() { echo $(( 100 + $1 * d )); }
    printf 'stroke #0c0c0e stroke-width 9 fill none path "M %d,96 Q %d,132 %d,154" stroke none ' "$(x 44)" "$(x 62)" "$(x 26)"
    printf 'fill #141418 ellipse %d,92 9,14 0,360 ellipse %d,158 12,8 0,360 ' "$(x 45)" "$(x 24)"
    printf 'fill #6a6a7860 ellipse %d,86 3,5 0,360 ' "$(x 43)"
    printf 'fill #f0cfae ellipse %d,134 10,14 0,360 ' "$(x 58)"
}
# light LAYER COLOUR X Y RX RY OUT: a soft lamp's glow added to a picture
light() {
    convert "$1" \( -size 200x260 xc:black -fill "$2" -draw "ellipse $3,$4 $5,$6 0,360" -blur 0x30 \) \
        -compose screen -composite "$7"
}

# ---- Alice at the telephone ------------------------------------------------
portrait 200 260 '#8a3a1c' '#2c3a4e' alice.miff
light alice.miff '#6a4a24' 30 40 60 50 alice_lit.miff
convert alice_lit.miff -fill '#2c3a4e' -draw "polygon 146,260 150,148 174,148 186,260" \
    -draw "$(receiver 1)" -blur 0x0.4 alice_phone.miff
rim alice_phone.miff alice_phone.miff
png alice_phone.miff "$GLOBAL/Alice_phone.png"

# ---- the inspector: grey hair and moustache, a fedora, a dark coat ---------
inspector() { # OUT
    portrait 200 260 '#6a6a70' '#23242c' "$1"
    convert "$1" \
        -fill '#505058' -draw "ellipse 91,136 11,4 0,360 ellipse 109,136 11,4 0,360" \
        -fill '#2a2a30' -draw "ellipse 100,70 70,12 0,360" \
        -fill '#3a3a44' -draw "polygon 56,70 62,26 100,18 138,26 144,70" \
        -fill '#22222a' -draw "polygon 58,62 142,62 143,72 57,72" \
        -fill '#4a4a56' -draw "polygon 84,24 100,30 116,24 112,34 88,34" \
        -fill '#1a1a22' -draw "polygon 40,260 64,200 100,236 136,200 160,260" \
        -fill '#e8e0d0' -draw "polygon 86,214 100,236 114,214 100,206" -fill '#6a1a1a' -draw "polygon 96,214 104,214 102,240 98,240" \
        "$1"
}
inspector insp.miff
light insp.miff '#2a5a3a' 170 30 60 44 insp_lit.miff
convert insp_lit.miff -fill '#1a1a22' -draw "polygon 14,260 26,148 50,148 54,260" \
    -draw "$(receiver -1)" -blur 0x0.4 insp_phone.miff
rim insp_phone.miff insp_phone.miff
png insp_phone.miff "$GLOBAL/Inspector_phone.png"

# ---- the inspector face to face, the watch's case open in his hand ---------
convert insp.miff \
    -fill '#f0cfae' -draw "ellipse 150,226 18,14 0,360" \
    -fill '#5a3a10' -draw "circle 146,214 146,228" -fill '#d8a840' -draw "circle 146,212 146,225" \
    -fill '#f4dc90' -draw "circle 142,208 142,212" -fill '#e8c870' -draw "ellipse 146,194 11,5 0,360" \
    -fill '#f0cfae' -draw "ellipse 160,222 6,12 0,360" \
    -blur 0x0.4 insp_portrait.miff
rim insp_portrait.miff insp_portrait.miff
png insp_portrait.miff "$GLOBAL/Inspector_portrait.png"
