#!/usr/bin/env bash
# The desk's close-up in the investigation "Demo": the clockmaker's top
# drawer pulled open under the lamp, and what leads to it and frames it.
#   Office/Images/desk_drawer.png       156x62   the drawer in the study, a
#                                                little open (the zoom item)
#   zoom_Desk/Images/background.jpg     520x390  the open drawer seen from above:
#                                                papers, tools and parts of the trade
#   zoom_Desk/Images/watch.png          64x84    the gold pocket watch on its chain
#   zoom_Desk/Images/watch_icon.png     39x39    the watch in the inventory
#   zoom_Desk/Images/watch_face.png     124x124  the inside of its case, drawn large,
#                                                with its engraving
#   Images/GamePanel/closeup_frame.png  48x48    the brass frame round a close-up
#                                                (the style didaz_style_gb)
# The close-up's frame stands 5 pixels outside the picture and its band
# reaches 7 pixels in, so the painting keeps its business clear of the edge.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
OFFICE=$OUT/Investigations/Demo/Office/Images
DESK=$OUT/Investigations/Demo/zoom_Desk/Images
PANEL=$OUT/Images/GamePanel
mkdir -p "$OFFICE" "$DESK" "$PANEL"
W=520; H=390

# the same toning as the study's things: darker, bluer, soft at the edges
dim() {
    convert "$1" -blur 0x0.5 -modulate "${3:-70},80" -fill '#182848' -colorize 18% "${PNG_OPTS[@]}" "PNG32:$2"
}

# walnut grain along x, as the study's furniture
convert -seed 32 -size 200x400 xc:gray50 +noise gaussian -colorspace gray -resize 600x400\! \
    -motion-blur 0x40+0 -normalize -level 25%,75% grain.miff
convert -size 600x400 xc:'#3a2416' grain.miff -compose overlay -composite walnut.miff
convert -size 600x400 xc:'#24150c' grain.miff -compose overlay -composite walnut_dark.miff

# ---- the drawer in the study: its front pulled out a hand's width ----------
# It lies over the desk's top left drawer (228,596 to 376,650 in the room):
# the front a little lower and larger, the dark gap above it, a corner of
# paper showing, the brass knob catching the lamp.
convert -size 156x62 xc:none \
    -fill '#0a0503' -draw "rectangle 4,0 151,9" \
    -fill '#d8cca8' -draw "polygon 30,9 44,1 70,4 66,9" -fill '#b8a880' -draw "polygon 96,9 104,3 124,5 122,9" \
    \( walnut.miff -crop 156x52+0+120 +repage -modulate 105 \) -geometry +0+9 -compose over -composite \
    -fill '#e0b07060' -draw "rectangle 0,9 155,11" -fill '#00000070' -draw "rectangle 0,58 155,61 rectangle 152,9 155,61" \
    -fill none -stroke '#00000050' -draw "rectangle 8,17 147,53" -stroke none \
    -fill '#6a4a20' -draw "circle 78,36 78,42" -fill '#d8b060' -draw "circle 78,35 78,40" -fill '#fff0c0' -draw "circle 76,33 76,34" \
    drawer.miff
dim drawer.miff "$OFFICE/desk_drawer.png" 92

# ---- the close-up: the open drawer from above, under the lamp ---------------
# the drawer's walls and its bottom, seen steeply from above
convert walnut_dark.miff -crop ${W}x${H}+20+0 +repage -modulate 80 bottom.miff
convert walnut.miff -crop ${W}x${H}+0+4 +repage -modulate 115 sides.miff
convert sides.miff \
    \( bottom.miff -crop 440x320+0+0 +repage \) -geometry +40+36 -compose over -composite \
    -fill '#00000090' -draw "polygon 40,36 480,36 470,46 50,46 polygon 40,36 50,46 50,346 40,356" \
    -fill '#c0905850' -draw "polygon 480,36 480,356 470,346 470,46" -fill '#00000040' -draw "polygon 40,356 480,356 470,346 50,346" \
    -fill '#1a0e06' -draw "rectangle 0,0 519,14" -fill '#c0905840' -draw "rectangle 0,14 519,16" \
    drawer_box.miff
# a letter-book's loose pages and a bill, fanned on the bottom
convert -size ${W}x${H} xc:none \
    -fill '#00000050' -draw "polygon 66,72 250,58 262,212 78,228" \
    -fill '#cfc3a0' -draw "polygon 62,66 246,52 258,206 74,222" \
    -fill '#e2d8b8' -draw "polygon 80,88 236,70 250,196 94,214" \
    -stroke '#8a7a5a' -strokewidth 1 \
    -draw "$(for ((y = 96; y < 200; y += 12)); do printf 'line %d,%d %d,%d ' 98 $y 232 $((y - 14)); done)" \
    -stroke none -fill '#00000040' -draw "polygon 284,250 440,236 446,330 290,342" \
    -fill '#d4cbb0' -draw "polygon 280,246 436,232 442,326 286,338" \
    -stroke '#6a5a40' -draw "line 298,262 420,251 line 298,276 390,268 line 298,318 360,312" \
    -stroke '#8a2020' -strokewidth 2 -draw "line 380,300 424,296" -stroke none \
    papers.miff
# a pencil, a jeweller's loupe, tweezers, three brass wheels and a hairspring
convert -size ${W}x${H} xc:none \
    -fill '#00000060' -draw "polygon 86,262 236,300 232,310 82,272" \
    -fill '#b08a30' -draw "polygon 84,256 228,292 226,300 82,264" -fill '#2a1a10' -draw "polygon 228,292 244,298 226,300" \
    -fill '#d8a8a0' -draw "polygon 70,252 84,256 82,264 68,260" \
    -fill '#00000060' -draw "circle 172,346 172,320" \
    -fill '#161616' -draw "circle 168,340 168,316" -fill '#3a4a5a' -draw "circle 168,340 168,324" \
    -fill '#a0b8d060' -draw "ellipse 162,334 8,5 0,360" \
    -fill '#a8a8a0' -draw "polygon 316,196 372,166 374,170 320,200 polygon 316,196 376,180 376,184 320,200" \
    tools.miff
convert -size ${W}x${H} xc:none -fill none -stroke '#c8a050' -strokewidth 6 \
    -draw "circle 400,96 400,72" -draw "circle 442,130 442,116" -draw "circle 368,140 368,130" \
    -stroke '#8a6a28' -strokewidth 2 \
    -draw "line 400,74 400,118 line 378,96 422,96 line 384,80 416,112 line 384,112 416,80" \
    -draw "line 442,118 442,142 line 430,130 454,130" -draw "line 368,132 368,148 line 360,140 376,140" \
    -stroke '#f0d88a' -strokewidth 1 -draw "arc 378,74 422,118 200,290" \
    -stroke '#b8b8c0' -strokewidth 1 -draw "$(awk 'BEGIN{ for (a = 0; a < 4 * 3.1416 * 2; a += 0.2) {
            r1 = 2 + a * 1.3; r2 = 2 + (a + 0.2) * 1.3;
            printf "line %.1f,%.1f %.1f,%.1f ", 110 + r1 * cos(a), 160 + r1 * sin(a), 110 + r2 * cos(a + 0.2), 160 + r2 * sin(a + 0.2) } }')" \
    -blur 0x0.5 parts.miff
# the lamp's warm pool from the top left, darkness in the far corners
convert -size ${W}x${H} xc:black -fill '#ffcf8a' -draw "ellipse 220,150 260,200 0,360" -blur 0x60 \
    -evaluate multiply 0.55 lamplight.miff
convert -size 800x620 radial-gradient:white-'#202020' -gravity northwest -crop ${W}x${H}+60+40 +repage vignette.miff
convert drawer_box.miff papers.miff -compose over -composite tools.miff -compose over -composite parts.miff -compose over -composite \
    vignette.miff -compose multiply -composite lamplight.miff -compose screen -composite \
    -modulate 95,85 -paint 1 \( -seed 37 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 desk.miff
jpg desk.miff "$DESK/background.jpg"

# ---- the pocket watch on its chain -------------------------------------------
# watch SIZE OUT: a gold hunter case, its lid open to show the dial, filling
# a SIZE x SIZE square
watch() { # SIZE OUT
    local s=$1 c=$(( $1 / 2 )) r=$(( $1 * 40 / 100 ))
    convert -size ${s}x${s} xc:none \
        -fill '#5a3a10' -draw "circle $c,$((c + 1)) $c,$((c + 1 + r + 1))" \
        -fill '#d8a840' -draw "circle $c,$c $c,$((c + r))" \
        -fill '#f4dc90' -draw "circle $((c - r / 5)),$((c - r / 5)) $((c - r / 5)),$((c - r / 5 + r / 3))" \
        -fill '#a87a24' -draw "circle $c,$c $c,$((c + r * 86 / 100))" \
        -fill '#f2ead4' -draw "circle $c,$c $c,$((c + r * 76 / 100))" \
        -stroke '#2a2018' -strokewidth 1 \
        -draw "$(awk -v c=$c -v r=$r 'BEGIN{ for (i = 0; i < 12; i++) { a = i * 3.14159 / 6;
            printf "line %.1f,%.1f %.1f,%.1f ", c + r * 0.62 * sin(a), c - r * 0.62 * cos(a), c + r * 0.72 * sin(a), c - r * 0.72 * cos(a) } }')" \
        -strokewidth 2 -draw "line $c,$c $c,$((c - r * 55 / 100))" \
        -draw "line $c,$c $((c + r * 30 / 100)),$((c + r * 15 / 100))" \
        -stroke none -fill '#2a2018' -draw "circle $c,$c $c,$((c + 2))" \
        "$2"
}
watch 56 watch_body.miff
# the bow and crown above the case, the chain looping down and away
convert -size 64x84 xc:none \
    -fill none -stroke '#4a3010' -strokewidth 3 -draw "ellipse 32,14 7,8 180,360" \
    -stroke '#d8a840' -strokewidth 2 -draw "ellipse 32,13 7,8 180,360" \
    -stroke none -fill '#c89838' -draw "roundrectangle 28,14 36,24 2,2" \
    -fill none -stroke '#b08830' -strokewidth 1.5 \
    -draw "$(awk 'BEGIN{ for (i = 0; i <= 10; i++) { t = i / 10; u = 1 - t;
        x = u * u * u * 29 + 3 * u * u * t * 14 + 3 * u * t * t * 0 + t * t * t * 4;
        y = u * u * u * 6 + 3 * u * u * t * 0 + 3 * u * t * t * 4 + t * t * t * 30;
        printf "ellipse %.1f,%.1f %s 0,360 ", x, y, (i % 2 ? "1.6,2.6" : "2.6,1.6") } }')" \
    -stroke none watch_body.miff -geometry +4+20 -compose over -composite \
    watch.miff
dim watch.miff "$DESK/watch.png" 100
# the inventory picture: the watch larger, tilted, with a soft shadow
inv_icon watch.miff "$DESK/watch_icon.png" 12 110

# ---- the inside of the case, drawn large: its engraving ---------------------
# a polished gold disc, turned rings at its rim, and the words cut in a
# flowing hand: "To E. Voss / for thirty years / of true time"
convert -size 124x124 xc:none \
    -fill '#3a2408' -draw "circle 62,63 62,3" \
    -fill '#c8962e' -draw "circle 62,62 62,2" \
    \( -size 124x124 radial-gradient:'#fbe7a0'-'#a8741e' \) -compose atop -composite \
    -fill none -stroke '#7a521480' -strokewidth 1 -draw "circle 62,62 62,8 circle 62,62 62,12" \
    -stroke '#fff4c060' -draw "circle 62,62 62,9 circle 62,62 62,13" -stroke none \
    -fill '#5a3a0c' -font "$DEJAVU/DejaVuSerif-Italic.ttf" -gravity center \
    -pointsize 12 -annotate +0-22 'To E. Voss' \
    -pointsize 10 -annotate +0-3 'for thirty years' -annotate +0+12 'of true time' \
    -fill '#fff0c070' -annotate +1+13 'of true time' -annotate +1-2 'for thirty years' \
    -pointsize 12 -annotate +1-21 'To E. Voss' \
    -fill none -stroke '#6a4810' -strokewidth 1 -draw "line 44,86 80,86" \
    -stroke none -fill '#6a4810' -draw "polygon 62,90 66,94 62,98 58,94" \
    face.miff
png face.miff "$DESK/watch_face.png"

# ---- the close-up's brass frame (a nine-part style of 16-pixel pieces) -----
# A band of 12 pixels along the outer edge: the outer 5 lie outside the
# picture, the rest over its rim. The middle is empty.
# the band's profile by the distance d from the outer edge: a dark rim, the
# polished face, a bead and a dark lip at the inner edge; so that every edge
# piece stretches along its length without a seam
D='d = min(min(i, j), min(47 - i, 47 - j))'
convert -size 48x48 xc:black -fx "$D; d < 1 ? 0.25 : d < 3 ? 0.95 : d < 8 ? 0.78 - (d - 3) * 0.06 : d < 9 ? 0.35 : d < 10 ? 0.9 : d < 12 ? 0.3 : 0" band_v.miff
convert -size 48x48 xc:black -fx "$D; d < 12 ? 1 : 0" band_a.miff
convert -size 48x48 xc:'#f4c464' band_v.miff -compose multiply -composite \
    band_a.miff -alpha off -compose copy_opacity -composite band.miff
# square bosses with a rivet over the corners
boss=""
for c in "0 0" "32 0" "0 32" "32 32"; do
    set -- $c
    boss+="fill #8a6420 rectangle $1,$2 $(($1 + 15)),$(($2 + 15)) "
    boss+="fill #d8b060 rectangle $(($1 + 1)),$(($2 + 1)) $(($1 + 13)),$(($2 + 13)) "
    boss+="fill #b08a3a rectangle $(($1 + 3)),$(($2 + 3)) $(($1 + 12)),$(($2 + 12)) "
    boss+="fill #4a3210 circle $(($1 + 8)),$(($2 + 8)) $(($1 + 8)),$(($2 + 11)) "
    boss+="fill #f8e4a0 circle $(($1 + 7)),$(($2 + 7)) $(($1 + 7)),$(($2 + 8)) "
done
convert band.miff -draw "$boss" frame.miff
png frame.miff "$PANEL/closeup_frame.png"
