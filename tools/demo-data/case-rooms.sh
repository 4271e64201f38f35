#!/usr/bin/env bash
# The rooms that hold the case together, and the ticket that leads on:
#   Investigations/_GlobalMap/Images/background.jpg  845x768  the town map on
#                                 old paper: streets and blocks, the river and
#                                 its bridges, the clock tower on its square,
#                                 a park, a compass rose
#   Investigations/_GlobalMap/Images/pin_office.png, pin_workshop.png  40x64
#                                 brass pins with a green and a red collar;
#                                 the point (20,62) stands on the door;
#                                 pin_office_done.png, the study's pin once
#                                 the study is finished, grey and ticked
#   Investigations/_InvestigationCards/Images/background.jpg  845x768  a cork
#                                 board in an oak frame
#   .../page_case.png     130x64  the brass tab that opens the page "Case"
#   .../close_case.png    64x64   the brass clip that takes the cards down
#   .../case_opened.png   600x480 red thread pinned round the open page
#   .../ico_ticket.png    170x110 the ticket's thumbnail, pinned up
#   .../InvCards/Ticket.jng  480x260  the rail ticket, drawn large (the card)
#   Investigations/Demo/Evidence_box/Images/background.jpg  845x768  a walnut
#                                 box lined with crimson velvet, three beds
#   .../ev_letter.png 300x130, ev_watch.png 200x250, ev_ticket.png 324x178
#                                 the evidence, each in its bed
#   Investigations/Demo/Office/Images/ticket.png, ticket_icon.png  the ticket
#                                 on the study's desk, and in the inventory
# Sounds: Investigations/_GlobalMap/Sounds/cursor_hover_icon.ogg, a small
# brass tick when the mouse comes onto a pin.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
MAP=$OUT/Investigations/_GlobalMap/Images
CARDS=$OUT/Investigations/_InvestigationCards/Images
BOX=$OUT/Investigations/Demo/Evidence_box/Images
OFFICE=$OUT/Investigations/Demo/Office/Images
mkdir -p "$MAP" "$CARDS/InvCards" "$BOX" "$OFFICE" "$OUT/Investigations/_GlobalMap/Sounds"
W=845; H=768

# a soft shadow under a picture on alpha
shadowed() { # IN OUT DX DY
    convert "$1" \( +clone -background '#000000' -shadow 60x3+"$3"+"$4" \) +swap -background none -layers merge +repage \
        -gravity northwest -crop "$(identify -format '%wx%h' "$1")+0+0" +repage "$2"
}

# ---- the ticket, drawn once large ------------------------------------------
# cream card, a red band across, the line's name, the station, the class, a
# serial, a clipper's punch
convert -seed 71 -size 480x260 xc:gray50 +noise gaussian -colorspace gray -blur 0x2 -normalize card_n.miff
convert -size 480x260 xc:'#e6d6a8' \( card_n.miff +level 42%,58% \) -compose overlay -composite \
    -fill '#b0302a' -draw "polygon 0,150 480,70 480,110 0,190" \
    -fill none -stroke '#4a3020' -strokewidth 2 -draw "roundrectangle 10,10 469,249 10,10" \
    -strokewidth 1 -draw "roundrectangle 16,16 463,243 8,8" -stroke none \
    -fill '#3a2416' -font "$SERIF_BOLD" -pointsize 20 -gravity north -annotate +0+26 'BRASSWICK & DISTRICT RAILWAY' \
    -font "$SERIF" -pointsize 15 -annotate +0+54 'Third Class  ·  Single Journey' \
    -font "$SERIF_BOLD" -pointsize 40 -fill '#f4e8c8' -gravity center -annotate -4+4 'CLOCK TOWER' \
    -fill '#1e120a' -annotate -6+2 'CLOCK TOWER' \
    -font "$SERIF" -pointsize 14 -fill '#3a2416' -gravity southwest -annotate +30+26 'Spring Lane to Clock Tower' \
    -gravity southeast -font "$SANS_BOLD" -pointsize 18 -annotate +34+24 'No 0417' \
    -gravity northwest -fill '#1a0e06' -draw "circle 420,200 420,210" \
    -fill '#00000030' -draw "rectangle 0,250 480,260" ticket0.miff
convert ticket0.miff \( -size 480x260 xc:black -fill white -draw "roundrectangle 0,0 479,259 14,14" \) \
    -alpha off -compose copy_opacity -composite -channel A -threshold 50% +channel \
    \( -size 480x260 radial-gradient:'#ffffff'-'#b8a888' \) -compose multiply -composite \
    \( -size 480x260 xc:black -fill white -draw "roundrectangle 0,0 479,259 14,14" -draw "circle 420,200 420,210" -fill black -draw "circle 420,200 420,209" \) \
    -alpha off -compose copy_opacity -composite ticket.miff
# the card: written as JNG (the card dialog's own format), its alpha kept
convert ticket.miff -background '#00000000' "${PNG_OPTS[@]}" PNG32:ticket_card.png
convert ticket_card.png -strip -quality 95 "$CARDS/InvCards/Ticket.jng"
# small forms: the study's desk, the inventory, the board, the evidence box
convert ticket.miff -filter Lanczos -resize 50x28 -modulate 70,80 -fill '#182848' -colorize 14% t_desk.miff
convert t_desk.miff -background none -rotate -8 "${PNG_OPTS[@]}" "PNG32:$OFFICE/ticket.png"
inv_icon ticket.miff "$OFFICE/ticket_icon.png" -20
convert ticket.miff -filter Lanczos -resize 320x174 -background none -gravity center -extent 324x178 ev_t.miff
shadowed ev_t.miff ev_t2.miff 3 4
png ev_t2.miff "$BOX/ev_ticket.png"
# the thumbnail, tilted, with a brass drawing pin through its corner
convert ticket.miff -filter Lanczos -resize 150x82 -background none -rotate -6 -gravity center -extent 170x110 ico0.miff
shadowed ico0.miff ico1.miff 4 5
convert ico1.miff -fill '#5a3a10' -draw "circle 30,24 30,32" -fill '#d8a840' -draw "circle 29,22 29,29" \
    -fill '#fff0c0' -draw "circle 27,20 27,22" ico.miff
png ico.miff "$CARDS/ico_ticket.png"

# ---- the town map -------------------------------------------------------------
convert -seed 72 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x30 -normalize stains.miff
convert -seed 73 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.8 -normalize fibres.miff
convert -size ${W}x${H} xc:'#dcc89c' \( stains.miff +level 35%,65% \) -compose overlay -composite \
    \( fibres.miff +level 44%,56% \) -compose soft-light -composite paper.miff
# the blocks of houses, in a loose grid with streets between them
awk -v s=31 'BEGIN{ srand(s); for (y = 60; y < 720; y += 86) for (x = 50; x < 800; x += 96) {
    w = 70 + int(rand() * 10); h = 62 + int(rand() * 8); dx = int(rand() * 6); dy = int(rand() * 6);
    printf "fill #b89a6a stroke #6a4a2a stroke-width 1 rectangle %d,%d %d,%d ", x + dx, y + dy, x + dx + w, y + dy + h;
    for (k = 6; k < w + h; k += 7) { x1 = x + dx + (k < w ? k : w); y1 = y + dy + (k < w ? 0 : k - w);
        x2 = x + dx + (k < h ? 0 : k - h); y2 = y + dy + (k < h ? k : h);
        printf "stroke #8a6a4260 line %d,%d %d,%d ", x1, y1, x2, y2 }
    printf "stroke none\n" } }' > blocks.mvg
convert -size ${W}x${H} xc:none -draw "$(cat blocks.mvg)" blocks.miff
# the river: a broad winding band from the top left to the bottom right
river_path() { # DY: the river's middle line, shifted down by DY
    printf "path 'M -20,%d C 150,%d 220,%d 330,%d C 440,%d 470,%d 560,%d C 650,%d 760,%d 880,%d'" \
        $((240 + $1)) $((220 + $1)) $((340 + $1)) $((330 + $1)) $((320 + $1)) $((380 + $1)) $((440 + $1)) $((500 + $1)) $((540 + $1)) $((520 + $1))
}
RIVER=$(river_path 0)
convert -size ${W}x${H} xc:black -fill none -stroke white -strokewidth 64 -draw "$RIVER" river_mask.miff
# the tower's square and the park: open ground
convert -size ${W}x${H} xc:black -fill white -draw "circle 660,170 660,236 circle 170,130 170,190 circle 110,650 110,732" open_mask.miff
convert river_mask.miff open_mask.miff -compose lighten -composite clear_mask.miff
convert blocks.miff \( +clone -alpha extract \( clear_mask.miff -negate \) -compose multiply -composite \) \
    -alpha off -compose copy_opacity -composite blocks_cut.miff
convert -size ${W}x${H} xc:none -fill none -stroke '#5a6e6a' -strokewidth 70 -draw "$RIVER" \
    -stroke '#8aa09a' -strokewidth 60 -draw "$RIVER" \
    -stroke '#a8bab0' -strokewidth 1 -draw "$(river_path -8)" -draw "$(river_path 9)" river.miff
# two bridges where the high street and the tower road cross
bridges="fill #c8ac7a stroke #5a3a1a stroke-width 2 polygon 270,286 300,286 300,376 270,376 "
bridges+="polygon 548,384 580,384 580,470 548,470 stroke none "
# the square with the clock tower drawn standing, seen from the south
tower="fill #c4a878 stroke #6a4a2a stroke-width 2 circle 660,170 660,228 stroke none "
tower+="fill #00000040 polygon 646,210 690,210 700,222 656,222 "
tower+="fill #8a6a42 stroke #3a2412 stroke-width 1.5 rectangle 646,120 674,212 polygon 642,120 660,88 678,120 "
tower+="fill #e8dcc0 circle 660,136 660,145 stroke #3a2412 line 660,136 660,130 line 660,136 665,136 stroke none "
tower+="fill #3a2412 rectangle 655,192 665,212 line 660,88 660,80 "
# the park: trees as little round crowns in two greens
park=$(awk 'BEGIN{ srand(5); for (i = 0; i < 40; i++) { a = rand() * 6.283; r = sqrt(rand()) * 54;
    x = 170 + r * cos(a); y = 130 + r * sin(a);
    printf "fill #00000030 circle %.0f,%.0f %.0f,%.0f fill %s circle %.0f,%.0f %.0f,%.0f ", x + 2, y + 2, x + 2, y + 8,
        (i % 3 ? "#7a8a52" : "#5e7040"), x, y, x, y + 6 } }')
# the compass rose in the bottom left: eight points, sepia and a red north
rose="fill #00000030 circle 112,652 112,716 "
rose+="fill none stroke #6a4a2a stroke-width 2 circle 110,650 110,712 stroke-width 1 circle 110,650 110,704 stroke none "
rose+="fill #8a6a42 polygon 110,650 156,604 118,650 polygon 110,650 64,604 102,650 polygon 110,650 156,696 118,650 polygon 110,650 64,696 102,650 "
rose+="fill #3a2412 polygon 110,650 110,580 122,650 fill #b0302a polygon 110,650 110,580 98,650 "
rose+="fill #3a2412 polygon 110,650 110,720 98,650 fill #c8a878 polygon 110,650 110,720 122,650 "
rose+="fill #3a2412 polygon 110,650 180,650 110,662 fill #c8a878 polygon 110,650 180,650 110,638 "
rose+="fill #3a2412 polygon 110,650 40,650 110,638 fill #c8a878 polygon 110,650 40,650 110,662 "
rose+="fill #d8a840 circle 110,650 110,656 "
# the two places of the case: the shop by the river and the workshop
places="fill #a0402a stroke #3a1a0a stroke-width 1.5 rectangle 262,470 304,494 polygon 258,470 283,452 308,470 stroke none "
places+="fill #a0402a stroke #3a1a0a stroke-width 1.5 rectangle 522,298 564,322 polygon 518,298 543,280 568,298 stroke none "
# the border: a double rule with corner squares
border="fill none stroke #4a3020 stroke-width 3 rectangle 14,14 830,753 stroke-width 1 rectangle 22,22 822,745 "
border+="fill #4a3020 rectangle 8,8 28,28 rectangle 816,8 836,28 rectangle 8,740 28,760 rectangle 816,740 836,760 stroke none "
convert paper.miff blocks_cut.miff -compose over -composite river.miff -compose over -composite \
    -draw "$bridges" -draw "$tower" -draw "$park" -draw "$rose" -draw "$places" -draw "$border" map0.miff
# folds: a paler crease with a dark side, across and down the middle
convert map0.miff -fill '#ffffff30' -draw "line 0,384 845,384 line 422,0 422,768" \
    -fill '#00000028' -draw "line 0,386 845,386 line 424,0 424,768" map1.miff
# aged: darker toward the edges, a warm gaslit cast, painted
convert -size 1100x1000 radial-gradient:white-'#5a4a38' -gravity center -crop ${W}x${H}+0+0 +repage map_vig.miff
convert map1.miff map_vig.miff -compose multiply -composite -modulate 92,90 -paint 1 -unsharp 0x1+0.3 map.miff
jpg map.miff "$MAP/background.jpg"
# the pins: a brass ball with an enamel collar, a steel needle, a shadow
pin() { # COLLAR OUT
    convert -size 40x64 xc:none \
        -fill '#00000050' -draw "ellipse 26,60 8,3 0,360 polygon 22,24 32,24 27,60" \
        -fill none -stroke '#9a9a98' -strokewidth 2 -draw "line 20,28 20,62" -stroke '#e0e0dc' -strokewidth 1 -draw "line 19,30 19,58" \
        -stroke none -fill "$1" -draw "ellipse 20,28 8,4 0,360" \
        -fill '#6a4810' -draw "circle 20,17 20,31" -fill '#d8a840' -draw "circle 20,16 20,29" \
        -fill '#f4d888' -draw "circle 16,12 16,18" -fill '#fff8e0' -draw "circle 15,11 15,13" pin.miff
    png pin.miff "$2"
}
pin '#2a6a44' "$MAP/pin_office.png"
pin '#a02a22' "$MAP/pin_workshop.png"
# a place that is done: its pin greyed like old pewter, pressed down to the
# paper, and an ink tick across the ball
convert "$MAP/pin_office.png" -modulate 70,12 \
    -fill none -stroke '#2a1c10' -strokewidth 3 -draw "polyline 9,15 17,24 33,4" \
    -stroke '#5a4028' -strokewidth 1 -draw "polyline 9,15 17,24 33,4" pin_done.miff
png pin_done.miff "$MAP/pin_office_done.png"

# ---- the clue board ------------------------------------------------------------
convert -seed 74 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.9 -normalize cork_n.miff
convert -seed 75 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x14 -normalize cork_b.miff
convert -size ${W}x${H} xc:'#a06a38' \( cork_n.miff +level 25%,75% \) -compose overlay -composite \
    \( cork_b.miff +level 40%,60% \) -compose overlay -composite cork.miff
convert -seed 76 -size 200x768 xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x40+0 -normalize -level 25%,75% grain.miff
convert -size ${W}x${H} xc:'#4a2e16' grain.miff -compose overlay -composite oak.miff
convert oak.miff cork.miff -geometry +0+0 -compose over -composite \
    \( -size ${W}x${H} xc:black -fill white -draw "rectangle 34,34 810,733" \) -alpha off -compose copy_opacity -composite board_in.miff
convert oak.miff board_in.miff -compose over -composite \
    -fill none -stroke '#00000090' -strokewidth 6 -draw "rectangle 37,37 807,730" \
    -stroke '#e0b07050' -strokewidth 2 -draw "rectangle 2,2 842,765" -stroke '#00000080' -draw "rectangle 32,32 812,735" \
    -stroke none board0.miff
# a few old pin holes and the pale squares of notes taken down long ago
convert board0.miff -fill '#00000040' -draw "$(awk 'BEGIN{ srand(9); for (i = 0; i < 30; i++) {
    x = int(60 + rand() * 720); y = int(60 + rand() * 640); printf "circle %d,%d %d,%d ", x, y, x + 1, y } }')" \
    -fill '#ffffff14' -draw "rectangle 600,520 720,600 rectangle 150,560 240,650" board1.miff
convert -size ${W}x${H} xc:black -fill '#ffc070' -draw "ellipse 420,340 420,320 0,360" -blur 0x90 -evaluate multiply 0.35 board_light.miff
convert -size 1200x1100 radial-gradient:white-'#303030' -gravity center -crop ${W}x${H}+0+0 +repage board_vig.miff
convert board1.miff board_vig.miff -compose multiply -composite board_light.miff -compose screen -composite \
    -paint 1 -unsharp 0x1+0.3 board.miff
jpg board.miff "$CARDS/background.jpg"
# the page's tab: a brass plaque with a magnifier engraved on it
convert -size 130x64 xc:none -fill '#00000060' -draw "roundrectangle 4,6 129,63 10,10" \
    -fill '#7a5418' -draw "roundrectangle 0,0 124,58 10,10" -fill '#d8ac48' -draw "roundrectangle 2,2 122,56 9,9" \
    \( -size 130x64 gradient:'#f4d890'-'#a87a28' \) -compose atop -composite \
    -fill none -stroke '#5a3a0c' -strokewidth 1 -draw "roundrectangle 8,8 116,50 6,6" \
    -strokewidth 3 -draw "circle 56,26 56,40 line 66,36 80,48" -stroke '#fff0c080' -strokewidth 1 -draw "arc 46,16 66,36 200,280" \
    -stroke none -fill '#5a3a0c' -draw "circle 16,29 16,32 circle 108,29 108,32" tab.miff
png tab.miff "$CARDS/page_case.png"
# the clip: a round brass button with a cross
convert -size 64x64 xc:none -fill '#00000060' -draw "circle 34,35 34,62" \
    -fill '#7a5418' -draw "circle 31,31 31,59" -fill '#d8ac48' -draw "circle 31,31 31,56" \
    \( -size 64x64 radial-gradient:'#f8e0a0'-'#a07020' \) -compose atop -composite \
    -stroke '#5a3a0c' -strokewidth 5 -draw "line 20,20 42,42 line 42,20 20,42" \
    -stroke '#fff0c070' -strokewidth 1 -draw "line 19,18 41,40" -stroke none clip.miff
png clip.miff "$CARDS/close_case.png"
# the open page: red thread wound between four brass pins
convert -size 600x480 xc:none -fill none -stroke '#00000050' -strokewidth 3 \
    -draw "polyline 22,24 582,20 578,462 18,456 22,24" \
    -stroke '#a01c18' -strokewidth 2 -draw "polyline 20,20 580,16 576,458 16,452 20,20" \
    -stroke '#d04030' -strokewidth 1 -draw "polyline 20,19 580,15 576,457 16,451 20,19" -stroke none \
    -fill '#5a3a10' -draw "circle 20,20 20,28 circle 580,16 580,24 circle 576,458 576,466 circle 16,452 16,460" \
    -fill '#d8a840' -draw "circle 19,18 19,25 circle 579,14 579,21 circle 575,456 575,463 circle 15,450 15,457" \
    -fill '#fff0c0' -draw "circle 17,16 17,18 circle 577,12 577,14 circle 573,454 573,456 circle 13,448 13,450" thread.miff
png thread.miff "$CARDS/case_opened.png"

# ---- the evidence box ------------------------------------------------------------
convert -size ${W}x${H} xc:'#3a2416' grain.miff -compose overlay -composite walnut.miff
convert -seed 77 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x1.2 -normalize velvet_n.miff
# the pile's sheen: broad soft folds of light across the crimson
convert -seed 78 -size 212x192 xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! -blur 0x18 -normalize sheen.miff
convert -size ${W}x${H} xc:'#5a1018' \( sheen.miff +level 25%,75% \) -compose overlay -composite \
    \( velvet_n.miff +level 35%,65% \) -compose overlay -composite velvet.miff
# the beds: sunken shapes of each piece, darker, lit at their lower rims
beds="fill #2a060a roundrectangle 100,158 424,312 10,10 ellipse 630,282 108,132 0,360 roundrectangle 138,468 486,670 10,10 "
beds_hi="fill #a0303840 roundrectangle 104,300 420,312 4,4 roundrectangle 142,658 482,670 4,4 "
convert velvet.miff -draw "$beds" -draw "$beds_hi" \
    -fill '#00000060' -draw "roundrectangle 100,158 424,170 6,6 roundrectangle 138,468 486,480 6,6" velvet_beds.miff
convert walnut.miff \( velvet_beds.miff -crop 765x688+40+40 +repage \) -geometry +40+40 -compose over -composite \
    -fill none -stroke '#00000090' -strokewidth 8 -draw "rectangle 44,44 800,723" \
    -stroke '#c0905840' -strokewidth 2 -draw "rectangle 38,38 806,729 rectangle 2,2 842,765" -stroke none \
    -fill '#8a6420' -draw "rectangle 200,4 280,30 rectangle 564,4 644,30" -fill '#d8ac48' -draw "rectangle 202,6 278,26 rectangle 566,6 642,26" \
    -fill '#5a3a0c' -draw "circle 214,16 214,19 circle 266,16 266,19 circle 578,16 578,19 circle 630,16 630,19" \
    -fill '#7a5418' -draw "roundrectangle 640,680 790,718 6,6" -fill '#d8ac48' -draw "roundrectangle 642,682 788,716 5,5" \
    -fill none -stroke '#5a3a0c' -strokewidth 2 -draw "circle 702,699 702,708 line 708,705 716,712" -stroke none box0.miff
convert -size ${W}x${H} xc:black -fill '#ffc070' -draw "ellipse 380,300 440,340 0,360" -blur 0x90 -evaluate multiply 0.38 box_light.miff
convert box0.miff board_vig.miff -compose multiply -composite box_light.miff -compose screen -composite \
    -paint 1 -unsharp 0x1+0.3 box.miff
jpg box.miff "$BOX/background.jpg"
# the letter: the study's envelope drawn large
convert -size 300x130 xc:none -fill '#d8ccaa' -draw "rectangle 4,4 295,125" \
    -fill none -stroke '#a89a78' -strokewidth 2 -draw "polyline 4,4 150,74 295,4" -draw "line 4,125 112,58 line 295,125 186,58" \
    -stroke none -fill '#8a1a1a' -draw "circle 150,74 150,94" -fill '#b0302a' -draw "circle 147,71 147,80" \
    -fill '#6a1010' -draw "$(gear 150 74 14 10)" -fill '#b0302a' -draw "circle 150,74 150,80" letter0.miff
shadowed letter0.miff letter1.miff 3 4
png letter1.miff "$BOX/ev_letter.png"
# the watch: a gold hunter, open, on its chain
convert -size 200x250 xc:none \
    -fill none -stroke '#b08830' -strokewidth 3 \
    -draw "$(awk 'BEGIN{ for (i = 0; i <= 18; i++) { t = i / 18; x = 100 - 80 * t; y = 44 - 34 * sin(t * 3.14159) + 10 * t;
        printf "ellipse %.1f,%.1f %s 0,360 ", x, y, (i % 2 ? "3,5" : "5,3") } }')" \
    -stroke '#d8a840' -strokewidth 4 -draw "ellipse 100,58 14,14 180,360" -stroke none \
    -fill '#c89838' -draw "roundrectangle 92,58 108,78 4,4" \
    -fill '#5a3a10' -draw "circle 100,160 100,244" -fill '#d8a840' -draw "circle 100,158 100,240" \
    \( -size 200x250 radial-gradient:'#fbe7a0'-'#9a6a18' \) -compose atop -composite \
    -fill '#a87a24' -draw "circle 100,158 100,228" -fill '#f2ead4' -draw "circle 100,158 100,220" \
    -stroke '#2a2018' -strokewidth 2 -draw "$(awk 'BEGIN{ for (i = 0; i < 12; i++) { a = i * 3.14159 / 6;
        printf "line %.1f,%.1f %.1f,%.1f ", 100 + 50 * sin(a), 158 - 50 * cos(a), 100 + 60 * sin(a), 158 - 60 * cos(a) } }')" \
    -strokewidth 3 -draw "line 100,158 100,118 line 100,158 126,170" -stroke none -fill '#2a2018' -draw "circle 100,158 100,163" \
    -fill '#fff8e060' -draw "ellipse 80,130 20,10 -30,210" watch0.miff
shadowed watch0.miff watch1.miff 3 5
png watch1.miff "$BOX/ev_watch.png"

# ---- the map's hover sound: a small brass tick with a soft ring ---------------
sx() { sox -R -V1 "$@"; }
sx -n -r 44100 -c 1 tick.wav synth 0.02 whitenoise bandpass 4200 900 fade l 0 0.02 0.018
sx -n -r 44100 -c 1 ring.wav synth 0.22 sine 2637 sine 3951 fade l 0.001 0.22 0.21 vol 0.2
sx -m tick.wav ring.wav hover.wav reverb 15 50 20 gain -n -14
sx hover.wav -b 16 -e signed-integer hover16.wav
oggenc -Q -q 3 --serial 4646 -o "$OUT/Investigations/_GlobalMap/Sounds/cursor_hover_icon.ogg" hover16.wav
