#!/usr/bin/env bash
# The tutorial tips' balloon and sound:
#   Images/GamePanel/tip_balloon0.png .. tip_balloon3.png   128x128  a parchment
#       balloon in a thin brass rim whose pointer leaves the top left (0), top
#       right (1), bottom left (2) or bottom right (3) corner; nine-part, the
#       48-pixel corners hold the pointer, its tip 24 pixels in from the side
#   Sounds/show_tip.ogg   a soft two-note chime (0.5 s) as a tip appears
# The GUI styles tip_style0 to tip_style3 (gui:Tips.agui) cut them; the
# balloon's x and y in its window (24, 24) are where the pointer's tip lies.
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
PANEL=$OUT/Images/GamePanel
S=$OUT/Sounds
mkdir -p "$S"

# ---- the balloon, pointer at the top left; the others are its mirror images ----
# the outline: a rounded body from y 24 down and a pointer up to (24, 0),
# drawn four times larger and scaled down for smooth edges
convert -size 512x512 xc:black -fill white -draw "roundrectangle 0,96 511,511 56,56" \
    -draw "polygon 96,0 104,120 196,120" -resize 128x128 shape.miff
convert -seed 331 -size 128x128 xc:'#efe0b4' \( +clone +noise gaussian -colorspace gray -blur 0x0.6 -normalize \
    +level 44%,56% \) -compose overlay -composite paper.miff
# a brass rim along the edge, a lighter line inside it
convert shape.miff -morphology EdgeIn Disk:1.5 rim.miff
convert shape.miff -morphology Erode Disk:2 -morphology EdgeIn Disk:0.7 rim_inner.miff
convert paper.miff \( -size 128x128 xc:'#8a6428' rim.miff -alpha off -compose copy_opacity -composite \) \
    -compose over -composite \
    \( -size 128x128 xc:'#e8c878' rim_inner.miff -alpha off -compose copy_opacity -composite \) \
    -compose over -composite face.miff
convert face.miff shape.miff -alpha off -compose copy_opacity -composite balloon0.miff
png balloon0.miff "$PANEL/tip_balloon0.png"
png balloon0.miff -flop "$PANEL/tip_balloon1.png"
png balloon0.miff -flip "$PANEL/tip_balloon2.png"
png balloon0.miff -flip -flop "$PANEL/tip_balloon3.png"

# ---- the sound: two soft bell-like notes, E6 then B6, quietly -------------------
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 4347 -o "$2" ogg_in.wav; }
# bell LENGTH FREQ OUT: a sine with a faint octave, struck and dying away
bell() { sx -r $R -n -c 1 "$3" synth "$1" sine "$2" sine "$(awk -v f="$2" 'BEGIN{ print f * 2 }')" \
    remix 1v0.8,2v0.1 fade p 0.004 "$1" "$(awk -v l="$1" 'BEGIN{ print l * 0.9 }')"; }
bell 0.4 1318.5 n1.wav
bell 0.38 1975.5 n2.wav
sx -m n1.wav "|sox -R -V1 n2.wav -p pad 0.12" chime.wav reverb 20 50 40 gain -n -16 trim 0 0.5 fade t 0 0.5 0.1
ogg chime.wav "$S/show_tip.ogg"
