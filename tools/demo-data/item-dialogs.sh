#!/usr/bin/env bash
# The art of the dialogs that follow an item (group GamePanel), in the look
# of the play screen's message box: parchment in a brass frame, and wells
# sunk into it for what the dialogs hold.
#   Images/GamePanel/item_box.png       520x200  the picked item's dialog: parchment in brass
#   Images/GamePanel/item_well.png      63x63    the well its item's inventory picture stands in
#   Images/GamePanel/speech_box.png     384x200  a character's line about an item (event for an item)
#   Images/GamePanel/ident_box.png      420x150  a character's line identifying an item
#   Images/GamePanel/ident_tray.png     200x130  the green baize tray the identified item lies on
#   Images/GamePanel/portrait_well.png  222x282  the brass frame a character's portrait sits in
#   Sounds/dialog_show.ogg                       a dialog with a character opening: a soft two-note chime
# The evidence panel and the card window use the dialogs' frame style
# (DialogFrame), which stretches to any size.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
PANEL=$OUT/Images/GamePanel
S=$OUT/Sounds
mkdir -p "$PANEL" "$S"

# paper W H SEED OUT: aged parchment, darker towards its edges
paper() {
    local w=$1 h=$2 out=$4
    convert -size ${w}x${h} xc:'#e6d6ae' \
        \( -seed "$3" -size ${w}x${h} xc:gray50 +noise gaussian -colorspace gray -blur 0x2 -normalize +level 42%,58% \) \
        -compose overlay -composite \
        \( -size ${w}x${h} xc:black -fill white -draw "rectangle 30,18 $((w - 30)),$((h - 18))" -blur 0x20 +level 50%,100% \) \
        -compose multiply -composite "$out"
}

# framed_paper W H SEED OUT: parchment inside a bevelled brass frame with
# rounded corners, the message box's look at another size
framed_paper() {
    local w=$1 h=$2 out=$4
    paper "$w" "$h" "$3" fp_paper.miff
    brass "$w" "$h" fp_brass.miff
    rrect "$w" "$h" 0 12 fp_outer.miff
    rrect "$w" "$h" 6 8 fp_inner.miff
    bevel fp_outer.miff fp_bevel.miff
    convert fp_brass.miff fp_bevel.miff -compose overlay -composite fp_paper.miff fp_inner.miff -compose over -composite \
        fp_outer.miff -alpha off -compose copy_opacity -composite "$out"
}

framed_paper 520 200 61 box.miff
png box.miff "$PANEL/item_box.png"
framed_paper 384 200 62 speech.miff
png speech.miff "$PANEL/speech_box.png"
framed_paper 420 150 63 ident.miff
png ident.miff "$PANEL/ident_box.png"

# the item's well: a brass ring around a dark hollow, shaded at its top,
# twelve pixels wider on each side than the inventory picture it holds
WELL=$((ICON_SIZE + 24))
brass $WELL $WELL well_brass.miff
rrect $WELL $WELL 0 12 well_outer.miff
rrect $WELL $WELL 6 9 well_inner.miff
bevel well_outer.miff well_bevel.miff
convert -size ${WELL}x${WELL} gradient:'#1a120a'-'#3a2a18' \
    \( well_inner.miff -negate -blur 0x4 -level 50%,100% -negate \) -compose multiply -composite well_hollow.miff
convert well_brass.miff well_bevel.miff -compose overlay -composite well_hollow.miff well_inner.miff -compose over -composite \
    well_outer.miff -alpha off -compose copy_opacity -composite well.miff
png well.miff "$PANEL/item_well.png"

# the identification tray: green baize in a brass rim
brass 200 130 tray_brass.miff
rrect 200 130 0 10 tray_outer.miff
rrect 200 130 7 6 tray_inner.miff
bevel tray_outer.miff tray_bevel.miff
convert -size 200x130 xc:'#1e4a30' \( -seed 64 -size 200x130 xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \
    -normalize +level 44%,56% \) -compose overlay -composite \
    \( tray_inner.miff -negate -blur 0x5 -level 50%,100% -negate \) -compose multiply -composite tray_baize.miff
convert tray_brass.miff tray_bevel.miff -compose overlay -composite tray_baize.miff tray_inner.miff -compose over -composite \
    tray_outer.miff -alpha off -compose copy_opacity -composite tray.miff
png tray.miff "$PANEL/ident_tray.png"

# the portrait's frame: brass around a dim ground, the portrait (210x270)
# drawn over it 6 pixels in
brass 222 282 pw_brass.miff
rrect 222 282 0 8 pw_outer.miff
rrect 222 282 5 4 pw_inner.miff
bevel pw_outer.miff pw_bevel.miff
convert -size 222x282 radial-gradient:'#4a3e32'-'#1a140e' pw_ground.miff
convert pw_brass.miff pw_bevel.miff -compose overlay -composite pw_ground.miff pw_inner.miff -compose over -composite \
    pw_outer.miff -alpha off -compose copy_opacity -composite pw.miff
png pw.miff "$PANEL/portrait_well.png"

# ---- the sound: a soft chime, a fifth rising, with a breath of paper --------
R=44100
sx() { sox -R -V1 "$@"; }
tone() { sx -r $R -c 2 -n -c 1 "$3" synth "$1" sine "$2" sine "$(awk -v f="$2" 'BEGIN{ print f * 2 }')" \
    remix 1v0.5,2v0.1 fade l 0.004 "$1" "$(awk -v l="$1" 'BEGIN{ print l - 0.02 }')"; }
tone 0.45 784 t1.wav
tone 0.7 1174.7 t2.wav
sx -n -r $R -c 1 breath.wav synth 0.25 pinknoise highpass 1200 fade q 0.05 0.25 0.18 vol 0.25
sx -m t1.wav "|sox -R -V1 t2.wav -p pad 0.12" breath.wav show.wav reverb 30 50 50 gain -n -7
sx show.wav -b 16 -e signed-integer ogg_in.wav
oggenc -Q -q 3 --serial 4344 -o "$S/dialog_show.ogg" ogg_in.wav
