#!/usr/bin/env bash
# The dialogs of play (the in-game menu, the finish and solve boxes, the
# save-and-exit question and the personages help use the dialog frame and
# buttons of ui-art.sh) and what they add:
#   Images/GamePanel/hint_balloon.png     48x48    the hover balloon: parchment in a thin brass rim, nine-part
#   Language/English/Images/Investigation_complete.png  540x300  title card of a solved case
#   Language/English/Images/The_end.png   540x300  title card of the end of the game
#   Sounds/investigation_completed.ogg    the fanfare of a solved case (3.3 s)
# The win picture zooms the cards up to 1.8 times their size, so they are
# small enough to stay on a 1024x768 screen then (972x540).
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
PANEL=$OUT/Images/GamePanel
LIMG=$LANG_DIR/Images
S=$OUT/Sounds
mkdir -p "$S"

# ---- the hint balloon: 16-pixel corners and edges around a paper middle ----------
convert -seed 301 -size 48x48 xc:'#efe0b4' \( +clone +noise gaussian -colorspace gray -blur 0x0.6 -normalize \
    +level 44%,56% \) -compose overlay -composite balloon_paper.miff
rrect 48 48 0 9 balloon_mask.miff
convert balloon_paper.miff -fill none -stroke '#8a6428' -strokewidth 2 -draw "roundrectangle 1,1 46,46 8,8" \
    -stroke '#e8c878' -strokewidth 1 -draw "roundrectangle 3,3 44,44 6,6" balloon_face.miff
masked balloon_face.miff balloon_mask.miff balloon.miff
png balloon.miff "$PANEL/hint_balloon.png"

# ---- the title cards: painted enamel in a brass frame, metal letters -------------
CW=540; CH=300
rrect $CW $CH 0 22 card_outer.miff
rrect $CW $CH 16 12 card_inner.miff
brass $CW $CH card_brass.miff
bevel card_outer.miff card_bevel.miff
enamel $CW $CH '#2c2118' '#120d09' card_enamel.miff
convert card_inner.miff -negate -blur 0x4 -level 50%,100% -negate card_inner_shadow.miff
# a faint clock dial behind the words
awk 'BEGIN{ pi=3.14159265; for (i=0; i<60; i++) { a=i*pi/30; r1=(i%5==0)? 104 : 112;
    printf "line %.1f,%.1f %.1f,%.1f ", 270+r1*cos(a), 150+r1*sin(a), 270+118*cos(a), 150+118*sin(a) } }' > dial.mvg
convert -size ${CW}x${CH} xc:none -fill none -stroke '#c89a48' -strokewidth 1.5 -draw "$(cat dial.mvg)" \
    -strokewidth 1 -draw "circle 270,150 270,30" -draw "$(gear 270 150 60 16)" \
    -channel A -evaluate multiply 0.22 +channel card_dial.miff
convert card_brass.miff card_bevel.miff -compose overlay -composite \
    \( card_enamel.miff card_inner_shadow.miff -compose multiply -composite card_dial.miff -compose over -composite \) \
    card_inner.miff -compose over -composite \
    -fill none -stroke '#b08a44' -strokewidth 1 -draw "roundrectangle 22,22 $((CW - 23)),$((CH - 23)) 10,10" \
    card_face.miff
masked card_face.miff card_outer.miff card.miff

# card BIG SMALL OUT: the big words in metal letters, the small line below them
card() {
    convert -size ${CW}x${CH} xc:black -font "$SERIF_BOLD" -fill white -gravity center -pointsize 62 \
        -annotate +0-22 "$1" t_mask.miff
    convert \( -size ${CW}x118 xc:'#fff4c8' \) \( -size ${CW}x70 gradient:'#fff0b4'-'#9a6424' \) \
        \( -size ${CW}x112 xc:'#9a6424' \) -append \
        \( -seed 307 -size ${CW}x${CH} xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x10+0 -level 40%,60% \) \
        -compose overlay -composite t_fill.miff
    metal_text t_mask.miff t_fill.miff t_text.miff
    convert -size ${CW}x${CH} xc:none -font "$SERIF" -pointsize 24 -fill '#e8d4a0' -gravity center \
        -annotate +0+44 "$2" \
        -fill '#d8b060' -stroke '#2a1a08' -strokewidth 1 -draw "polygon 270,220 278,226 270,232 262,226" \
        -stroke none -draw "rectangle 150,225 256,227" -draw "rectangle 284,225 390,227" t_line.miff
    png card.miff t_text.miff -composite t_line.miff -composite "$3"
}
card "Case Closed" "Investigation complete" "$LIMG/Investigation_complete.png"
card "The End" "Thank you for playing" "$LIMG/The_end.png"

# ---- sounds -------------------------------------------------------------------
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 4345 -o "$2" ogg_in.wav; }
# horn LENGTH FREQ OUT: a soft brass tone (a filtered saw with a fifth above)
horn() { sx -r $R -c 2 -n -c 1 "$3" synth "$1" sawtooth "$2" sawtooth "$(awk -v f="$2" 'BEGIN{ print f * 1.5 }')" \
    remix 1v0.7,2v0.15 lowpass 1800 fade h 0.04 "$1" "$(awk -v l="$1" 'BEGIN{ print l * 0.35 }')"; }
# the fanfare: G4 C5 E5 rising, G5 held, then the whole C major chord dying away
horn 0.22 392.0 f1.wav
horn 0.22 523.25 f2.wav
horn 0.22 659.25 f3.wav
horn 0.6 783.99 f4.wav
for f in 523.25 659.25 783.99 1046.5; do horn 2.3 $f chord_$f.wav; done
sx -m chord_523.25.wav chord_659.25.wav chord_783.99.wav chord_1046.5.wav chord.wav
sx -m f1.wav "|sox -R -V1 f2.wav -p pad 0.2" "|sox -R -V1 f3.wav -p pad 0.4" "|sox -R -V1 f4.wav -p pad 0.6" \
    "|sox -R -V1 chord.wav -p pad 1.0" fanfare.wav reverb 45 50 70 gain -n -3 trim 0 3.3 fade t 0 3.3 0.3
ogg fanfare.wav "$S/investigation_completed.ogg"
