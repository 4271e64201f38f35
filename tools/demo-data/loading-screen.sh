#!/usr/bin/env bash
# The loading screen: a clock face in sepia that gains its colours as the
# progress grows, and the progress bar.
#   Images/LoadingScreen/loading_background.jpg  1024x768
#   Images/LoadingScreen/loading_inlay.png       400x400, the coloured face
#                                                (place at 312,130)
#   Images/LoadingScreen/progress_frame.png      620x48 (place at 202,640)
#   Images/LoadingScreen/progress_fill.png       580x16, stretches sideways
#                                                (full bar at 222,656)
#   Images/LoadingScreen/seal.png                96x96 wax seal
#   Images/LoadingScreen/number_frame.png        120x120 ring for the case number
#   Language/English/Images/LoadingScreen/loading_title.png, loading_caption.png,
#   case_label.png                               the texts
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
W=1024; H=768
LS=$OUT/Images/LoadingScreen; LLS=$LANG_DIR/Images/LoadingScreen

# ---- the clock face, in colour: brass rim, ivory dial, numerals, hands -------
awk 'BEGIN{ pi=3.14159265; for (i=0; i<60; i++) { a=i*pi/30; r1=(i%5==0)? 150 : 158;
    printf "line %.1f,%.1f %.1f,%.1f ", 200+r1*cos(a), 200+r1*sin(a), 200+166*cos(a), 200+166*sin(a) } }' > ticks.mvg
num=(XII I II III IIII V VI VII VIII IX X XI)
annot=()
for i in $(seq 0 11); do
    read -r x y < <(awk -v i=$i 'BEGIN{ pi=3.14159265; a=i*pi/6 - pi/2; printf "%d %d\n", 200+124*cos(a), 200+124*sin(a) }')
    annot+=(-annotate "+$(( x - 200 ))+$(( y - 200 ))" "${num[$i]}")
done
brass 400 400 face_brass.miff
convert -size 400x400 xc:none face_brass.miff -compose over -composite \
    \( -size 400x400 xc:black -fill white -draw "circle 200,200 200,6" \) -alpha off -compose copy_opacity -composite \
    \( -size 400x400 xc:none -fill '#efe4c4' -draw "circle 200,200 200,22" \) -compose over -composite \
    \( -size 400x400 radial-gradient:'#00000000'-'#5a3a1480' \) -compose over -composite \
    -fill none -stroke '#2a1a0c' -strokewidth 2 -draw "circle 200,200 200,22" -draw "circle 200,200 200,36" \
    -strokewidth 2 -draw "$(cat ticks.mvg)" -stroke none \
    -font "$SERIF_BOLD" -pointsize 26 -fill '#2a1a0c' -gravity center "${annot[@]}" -gravity northwest \
    -fill none -stroke '#c89a48' -strokewidth 1 -draw "circle 200,200 200,80" \
    -stroke '#1a1008' -strokewidth 7 -draw "line 200,200 200,104" -strokewidth 5 -draw "line 200,200 262,236" \
    -stroke '#9a2a1a' -strokewidth 1.5 -draw "line 200,230 146,86" \
    -stroke none -fill '#c89a48' -draw "circle 200,200 200,209" -fill '#1a1008' -draw "circle 200,200 200,203" \
    \( -size 400x400 xc:black -fill white -draw "circle 200,200 200,6" \) -alpha off -compose copy_opacity -composite \
    face.miff
png face.miff "$LS/loading_inlay.png"

# ---- the background: dark wood and clockwork, the face in sepia -------------
convert -seed 101 -size 256x192 plasma:grey50-grey50 -colorspace gray -resize ${W}x${H}! -blur 0x3 wood0.miff
convert -seed 103 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x40+0 -level 35%,65% grain.miff
convert wood0.miff grain.miff -compose overlay -composite -colorspace sRGB +level-colors '#0c0705','#3a2414' wood.miff
# gears in the dark behind the face
convert -size ${W}x${H} xc:none -fill '#6a4a2a' \
    -draw "$(gear 250 260 150 18)" -draw "$(gear 800 520 190 22)" -draw "$(gear 820 150 90 12)" -draw "$(gear 190 620 100 14)" \
    -fill black -draw "circle 250,260 250,330" -draw "circle 800,520 800,600" -draw "circle 820,150 820,190" \
    -draw "circle 190,620 190,660" -channel A -fx "a*0.55" +channel \
    -fill none -stroke '#00000080' -strokewidth 10 -draw "circle 250,260 250,300" -draw "circle 800,520 800,560" gears.miff
convert gears.miff -alpha extract -blur 0x3 gears_a.miff
convert -size ${W}x${H} xc:'#5a3e22' gears_a.miff -alpha off -compose copy_opacity -composite gears_soft.miff
convert face.miff -colorspace gray -sigmoidal-contrast 3,50% -colorspace sRGB +level-colors '#1a0e06','#8a6a44' \
    \( face.miff -alpha extract \) -alpha off -compose copy_opacity -composite -channel A -evaluate multiply 0.85 +channel face_sepia.miff
convert -size ${W}x${H} xc:black -fill '#c08040' -draw "circle 512,330 512,560" -resize 25% -blur 0x20 -resize ${W}x${H}! \
    -level 0,200% face_light.miff
convert -size 1400x1400 radial-gradient:white-black -gravity center -crop ${W}x${H}+0+0 +repage \
    -level 0,55% +level 35%,100% vignette.miff
convert wood.miff gears_soft.miff -compose over -composite face_light.miff -compose screen -composite \
    face_sepia.miff -geometry +312+130 -compose over -composite vignette.miff -compose multiply -composite loading.miff
jpg loading.miff "$LS/loading_background.jpg"

# ---- the progress bar -------------------------------------------------------
brass 620 48 pf_brass.miff
rrect 620 48 0 20 pf_outer.miff
rrect 620 48 8 10 pf_inner.miff
bevel pf_outer.miff pf_bevel.miff
convert pf_brass.miff pf_bevel.miff -compose overlay -composite pf_face.miff
convert pf_outer.miff pf_inner.miff -compose minus_src -composite pf_ring_a.miff
convert pf_face.miff pf_ring_a.miff -alpha off -compose copy_opacity -composite \
    -fill none -stroke '#2a1a0c' -strokewidth 1 -draw "roundrectangle 8,8 611,39 10,10" pf_ring.miff
png pf_ring.miff "$LS/progress_frame.png"
# the fill: a glowing amber column, even along its length so it may stretch
convert -size 580x8 gradient:'#fff2c0'-'#e89a3a' -size 580x8 gradient:'#e89a3a'-'#7a3a10' -append pfill.miff
png pfill.miff "$LS/progress_fill.png"
# the bar's groove, under the fill, for the script to place inside the frame
convert -size 604x32 xc:none -fill '#0a0604' -draw "roundrectangle 0,0 603,31 10,10" \
    \( -size 604x32 xc:none -fill none -stroke '#000000c0' -strokewidth 4 -draw "roundrectangle 1,1 602,30 10,10" -blur 0x2 \) \
    -composite groove.miff
png groove.miff "$LS/progress_groove.png"

# ---- a red wax seal with a clock pressed into it -------------------------------
convert -size 96x96 xc:none -fill '#7a1410' -draw "$(gear 48 48 44 16)" -blur 0x1.5 \
    -fill '#9a2018' -draw "circle 48,48 48,12" \
    -fill none -stroke '#5a0c08' -strokewidth 3 -draw "circle 48,48 48,22" \
    -strokewidth 3 -draw "line 48,48 48,28" -draw "line 48,48 62,54" seal0.miff
convert seal0.miff -alpha extract -blur 0x1.5 -shade 135x35 -normalize -level 20%,80% seal_bevel.miff
convert seal0.miff \( seal_bevel.miff \) -compose overlay -composite \( seal0.miff -alpha extract \) \
    -alpha off -compose copy_opacity -composite seal.miff
png seal.miff "$LS/seal.png"

# ---- a brass ring around the case number ----------------------------------------
brass 120 120 nf_brass.miff
convert -size 120x120 xc:black -fill white -draw "circle 60,60 60,2" -fill black -draw "circle 60,60 60,14" nf_ring_a.miff
bevel nf_ring_a.miff nf_bevel.miff
convert nf_brass.miff nf_bevel.miff -compose overlay -composite nf_ring_a.miff -alpha off -compose copy_opacity -composite \
    \( -size 120x120 xc:none -fill '#1a120ce0' -draw "circle 60,60 60,14" \) -compose dst_over -composite nf.miff
png nf.miff "$LS/number_frame.png"

# ---- texts ----------------------------------------------------------------------
text_image() { # text pointsize width height out
    convert -size ${3}x${4} xc:black -font "$SERIF_BOLD" -fill white -pointsize "$2" -gravity center \
        -annotate +0+0 "$1" ti_mask.miff
    convert \( -size ${3}x$(( $4 / 2 )) gradient:'#fff2c0'-'#e0b060' \) \( -size ${3}x$(( $4 - $4 / 2 )) gradient:'#e0b060'-'#8a561c' \) \
        -append ti_fill.miff
    metal_text ti_mask.miff ti_fill.miff ti.miff
    png ti.miff "$5"
}
text_image "The Clockmaker's Secret" 40 700 80 "$LLS/loading_title.png"
text_image "Loading..." 26 240 50 "$LLS/loading_caption.png"
text_image "Case" 34 160 56 "$LLS/case_label.png"
