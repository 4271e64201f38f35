#!/usr/bin/env bash
# The help screen: a "How to Play" page of aged paper in a brass frame on dark
# wood, six short instructions each beside an inked picture, and how to go
# back. The game draws it whole over the screen, so it carries its words and
# lives under the language folder.
#   Language/English/Images/Help_screen.jpg     1024x768
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
W=1024; H=768
INK='#3a2412'
SOFT_INK='#4e3820'

# ---- dark wood around the page, as on the loading screen ----------------------
convert -seed 201 -size 256x192 plasma:grey50-grey50 -colorspace gray -resize ${W}x${H}! -blur 0x3 wood0.miff
convert -seed 203 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x40+0 -level 35%,65% grain.miff
convert wood0.miff grain.miff -compose overlay -composite -colorspace sRGB +level-colors '#0c0705','#34200f' wood.miff

# ---- the page: parchment with blotches, darker and foxed towards its edges ------
PX=52; PY=34; PW=920; PH=700
convert -seed 211 -size 230x175 plasma:grey50-grey50 -colorspace gray -resize ${PW}x${PH}! -blur 0x6 \
    -level 25%,75% paper_clouds.miff
convert -seed 213 -size ${PW}x${PH} xc:gray50 +noise gaussian -colorspace gray -blur 0x1 -normalize +level 46%,54% \
    paper_fibre.miff
convert paper_clouds.miff +level 30%,70% paper_clouds_soft.miff
convert -size ${PW}x${PH} xc:'#dccaa0' paper_clouds_soft.miff -compose soft_light -composite \
    paper_fibre.miff -compose overlay -composite paper0.miff
# a few faint stains
convert -size ${PW}x${PH} xc:white -fill '#c8a878' \
    -draw "ellipse 760,600 70,46 0,360" -draw "ellipse 130,640 40,26 0,360" -draw "ellipse 850,90 30,22 0,360" \
    -blur 0x18 +level 45%,100% stains.miff
convert -size 1300x1000 radial-gradient:white-'#7a5a30' -gravity center -crop ${PW}x${PH}+0+0 +repage \
    -level 0,75% +level 30%,100% paper_edge.miff
convert paper0.miff stains.miff -compose multiply -composite paper_edge.miff -compose multiply -composite paper.miff

# ---- the brass frame around the page, brushed along its edges -------------------
FW=$(( PW + 36 )); FH=$(( PH + 36 ))
rrect $FW $FH 0 18 frame_outer.miff
bevel frame_outer.miff frame_bevel0.miff
convert frame_bevel0.miff +level 25%,75% frame_bevel.miff
convert -seed 217 -size ${FW}x${FH} xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x10+0 -level 44%,56% +level 35%,65% brush_h.miff
convert -seed 219 -size ${FW}x${FH} xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x10+90 -level 44%,56% +level 35%,65% brush_v.miff
convert -size ${FW}x${FH} xc:black -fill white -draw "rectangle 0,24 40,$(( FH - 25 ))" \
    -draw "rectangle $(( FW - 41 )),24 $(( FW - 1 )),$(( FH - 25 ))" sides.miff
convert brush_h.miff brush_v.miff sides.miff -composite brush.miff
convert -size ${FW}x${FH} xc:'#c09448' brush.miff -compose overlay -composite \
    frame_bevel.miff -compose overlay -composite \
    -fill none -stroke '#e8c070' -strokewidth 1.5 -draw "roundrectangle 6,6 $(( FW - 7 )),$(( FH - 7 )) 14,14" \
    frame_face.miff
rrect $PW $PH 0 6 page_mask.miff
convert paper.miff page_mask.miff -alpha off -compose copy_opacity -composite page.miff
# the page sits in the frame with a soft shadow along its upper edges
convert -size ${FW}x${FH} xc:none -fill '#00000080' -draw "roundrectangle 17,17 $(( FW - 17 )),$(( FH - 17 )) 8,8" \
    -blur 0x2 page_shadow.miff
convert frame_face.miff frame_outer.miff -alpha off -compose copy_opacity -composite \
    page_shadow.miff -compose over -composite \
    page.miff -geometry +18+18 -compose over -composite \
    -fill none -stroke '#2a1a0c' -strokewidth 1 -draw "roundrectangle 17,17 $(( FW - 18 )),$(( FH - 18 )) 7,7" \
    -stroke '#1a1008' -fill '#c89a4a' -draw "circle 9,9 9,13" -draw "circle $(( FW - 10 )),9 $(( FW - 10 )),13" \
    -draw "circle 9,$(( FH - 10 )) 9,$(( FH - 6 ))" -draw "circle $(( FW - 10 )),$(( FH - 10 )) $(( FW - 10 )),$(( FH - 6 ))" \
    framed.miff
convert framed.miff -alpha extract -blur 0x12 -level 0,80% drop_a.miff
convert -size ${FW}x${FH} xc:black drop_a.miff -alpha off -compose copy_opacity -composite drop.miff
FX=$(( PX - 18 )); FY=$(( PY - 18 ))
convert wood.miff drop.miff -geometry +$(( FX + 6 ))+$(( FY + 10 )) -compose over -composite \
    framed.miff -geometry +$FX+$FY -compose over -composite board.miff

# ---- the heading, inked, with a rule and a small clock below it -----------------
convert -size ${W}x${H} xc:none -font "$SERIF_BOLD" -pointsize 50 -fill "$INK" -gravity north \
    -annotate +0+58 "How to Play" -gravity northwest \
    -fill none -stroke "$INK" -strokewidth 1.5 -draw "line 250,140 486,140" -draw "line 538,140 774,140" \
    -draw "circle 512,140 512,154" -strokewidth 1 -draw "line 512,140 512,131" -draw "line 512,140 519,143" \
    -stroke none -fill "$INK" -draw "circle 244,140 244,143" -draw "circle 780,140 780,143" heading.miff

# ---- six instructions, each with an inked picture in a ring ----------------------
# icon NAME: the draw commands of a picture centred on 40,40 of an 80x80 tile
icon() {
    case $1 in
        find) echo "circle 34,34 34,52 line 47,47 62,62" ;;
        click) echo "polygon 30,18 30,58 40,48 47,63 53,60 46,45 60,45 line 16,22 22,26 line 26,10 28,17 line 14,34 21,34" ;;
        inventory) echo "roundrectangle 16,30 64,62 5,5 line 16,42 64,42 arc 30,16 50,40 180,360 rectangle 36,38 44,46" ;;
        hint) echo "line 24,16 56,16 line 24,64 56,64 polyline 27,16 27,22 40,40 27,58 27,64 polyline 53,16 53,22 40,40 53,58 53,64" ;;
        menu) echo "roundrectangle 14,22 66,58 6,6 roundrectangle 18,25 62,52 4,4" ;;
        case) echo "circle 40,40 40,16 line 40,40 40,24 line 40,40 51,46 line 40,17 40,20 line 63,40 60,40 line 40,63 40,60 line 17,40 20,40" ;;
    esac
}
item() { # NAME X Y TITLE TEXT
    local name=$1 x=$2 y=$3
    convert -size 80x80 xc:none -fill none -stroke "$INK" -strokewidth 2 -draw "circle 40,40 40,3" \
        -strokewidth 1 -draw "circle 40,40 40,7" \
        \( -size 80x80 xc:none -fill none -stroke "$INK" -strokewidth 3 -draw "$(icon "$name")" \) -composite \
        icon_$name.miff
    if [ "$name" = menu ]; then
        convert icon_$name.miff -font "$SANS_BOLD" -pointsize 11 -fill "$INK" -stroke none -gravity center \
            -annotate +0-1 "Menu" icon_$name.miff
    fi
    if [ "$name" = click ]; then
        convert icon_$name.miff -fill "$INK" -stroke none -draw "polygon 30,18 30,58 40,48 47,63 53,60 46,45 60,45" \
            icon_$name.miff
    fi
    convert -background none -size 300x -font "$SERIF_BOLD" -pointsize 23 -fill "$INK" caption:"$4" title_$name.miff
    convert -background none -size 300x -font "$SERIF" -pointsize 17 -interline-spacing 3 -fill "$SOFT_INK" \
        caption:"$5" body_$name.miff
    convert heading.miff icon_$name.miff -geometry +$x+$y -compose over -composite \
        title_$name.miff -geometry +$(( x + 100 ))+$(( y - 2 )) -compose over -composite \
        body_$name.miff -geometry +$(( x + 100 ))+$(( y + 32 )) -compose over -composite heading.miff
}
item find 104 186 "Find the objects" \
    "Every room of the case hides the objects on your list. Search the painted scene for each of them."
item click 534 186 "Click to pick up" \
    "Click an object when you have found it: it is taken, and its line on the notepad is struck through."
item inventory 104 342 "Use the inventory" \
    "Some things are kept for later. Take one from the inventory and click where it belongs."
item hint 534 342 "Ask for a hint" \
    "Stuck? A hint shows you where to look. Each case gives you five of them."
item case 104 498 "Solve the case" \
    "Open what is locked, gather the evidence and follow the clues to the missing clockmaker."
item menu 534 498 "Take a break" \
    "Press Menu at the foot of the panel to pause, change the options or leave."

# ---- how to go back ----------------------------------------------------------------
convert heading.miff -fill none -stroke "$SOFT_INK" -strokewidth 1 -draw "line 200,640 824,640" -stroke none \
    -font "$SERIF_BOLD" -pointsize 22 -fill "$INK" -gravity north -annotate +0+654 "Click anywhere to return" \
    text.miff

convert board.miff text.miff -compose over -composite help.miff
jpg help.miff "$LANG_DIR/Images/Help_screen.jpg"
