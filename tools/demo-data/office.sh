#!/usr/bin/env bash
# The first room of the investigation "Demo": the clockmaker's study at
# night. A panelled wall, a tall window with the moon over the roofs, a
# bookcase, a writing desk on a red rug, an iron safe in the corner. Every
# thing the player can find, click or use is a picture of its own, placed by
# the room's objects.ini (coordinates below are the same ones):
#   background.jpg                 845x768  the study, without the things below
#   cup, pen, hat, magnifier, pipe, book1, book2, book3
#                                  the hidden objects, small and dimmed into
#                                  the scene
#   key.png, key_icon.png          the brass key on the rug, and its
#                                  inventory picture
#   safe.png, safe_open.png        the safe, shut and open
#   letter.png                     the letter inside the open safe
#   lamp.png, lamp_glow.png        the desk lamp and its warm light
#   footprints.png                 muddy footprints on the floor, leading up
#                                  to the safe (shown once the lamp is lit)
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
ROOM=$OUT/Investigations/Demo/Office/Images
W=845; H=768

# ---- the wall: dark green striped paper over walnut panelling --------------
convert -seed 31 -size 845x360 xc:gray50 +noise gaussian -colorspace gray -blur 0x1.5 -normalize paper_noise.miff
convert -size 845x360 xc:'#1b2a21' -fill '#223428' \
    -draw "$(for ((x = 6; x < W; x += 30)); do printf 'rectangle %d,0 %d,360 ' $x $((x + 11)); done)" \
    -fill '#2b3d2e' -draw "$(for ((x = 11; x < W; x += 30)); do
        for ((y = 14; y < 360; y += 44)); do printf 'ellipse %d,%d 3,6 0,360 ' $x $((y + (x / 30 % 2) * 22)); done; done)" \
    paper_noise.miff -compose overlay -composite -blur 0x0.7 paper.miff
# walnut grain, run horizontally, for the panels, the rail and the furniture
convert -seed 32 -size 200x768 xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x40+0 -normalize -level 25%,75% grain.miff
convert -size ${W}x${H} xc:'#3a2416' grain.miff -compose overlay -composite walnut.miff
convert -size ${W}x${H} xc:'#24150c' grain.miff -compose overlay -composite walnut_dark.miff
# raised panels: a lighter rim at the top and left, a shadow at the bottom and right
panels=""
for ((x = 14; x < W - 60; x += 138)); do
    panels+="fill #00000040 rectangle $((x + 2)),384 $((x + 124)),582 "
    panels+="fill #c0905830 polygon $x,380 $((x + 122)),380 $((x + 116)),386 $((x + 6)),386 $((x + 6)),574 $x,580 "
    panels+="fill #00000070 polygon $((x + 122)),380 $((x + 122)),580 $x,580 $((x + 6)),574 $((x + 116)),574 $((x + 116)),386 "
done
convert walnut.miff paper.miff -geometry +0+0 -compose over -composite \
    -fill '#00000050' -draw "rectangle 0,360 845,372" \
    -draw "$panels" wall0.miff
# chair rail and skirting board
convert wall0.miff \( walnut.miff -crop 845x16+0+0 +repage -modulate 130 \) -geometry +0+350 -compose over -composite \
    -fill '#e0b07040' -draw "rectangle 0,350 845,352" -fill '#00000080' -draw "rectangle 0,366 845,369" \
    \( walnut_dark.miff -crop 845x24+0+0 +repage \) -geometry +0+590 -compose over -composite \
    -fill '#c0905840' -draw "rectangle 0,590 845,592" wall.miff

# ---- the floor: boards running away from the viewer, and a red rug --------
convert walnut_dark.miff -crop 845x154+0+614 +repage -fill '#0000008a' \
    -draw "$(for ((i = -12; i <= 12; i++)); do printf 'line %d,0 %d,154 ' $((422 + i * 44)) $((422 + i * 78)); done)" \
    -fill '#00000050' -draw "line 0,60 845,60 line 0,128 845,128" floor.miff
convert wall.miff floor.miff -geometry +0+614 -compose over -composite room0.miff
rug="fill #4a1616 polygon 120,652 740,652 830,768 20,768 "
rug+="fill none stroke #8a6a30 stroke-width 3 polygon 136,660 724,660 800,764 50,764 "
rug+="stroke #2a0c10 stroke-width 8 polygon 156,672 704,672 768,768 84,768 "
rug+="stroke #7a2a20 stroke-width 2 polygon 176,684 684,684 738,768 116,768 "
convert -seed 33 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.8 rug_noise.miff
convert -size ${W}x${H} xc:none -draw "$rug" rug.miff
convert rug.miff -background black -alpha remove \( rug_noise.miff -level 30%,70% \) -compose overlay -composite \
    \( rug.miff -alpha extract \) -alpha off -compose copy_opacity -composite rug_textured.miff
convert room0.miff rug_textured.miff -compose over -composite room1.miff

# ---- the window: night sky, the moon, roofs, curtains ----------------------
convert -size 208x248 gradient:'#0a1230'-'#23395f' sky.miff
convert -seed 34 -size 208x248 xc:black +noise random -colorspace gray -threshold 99.6% -blur 0x0.4 stars.miff
awk -v s=9 'BEGIN{ srand(s); x=-4; printf "polygon -4,260";
    while (x < 212) { w=18+rand()*30; t=190+rand()*40; printf " %d,%d %d,%d", x, t, x+w, t;
        if (rand() < 0.5) printf " %d,%d %d,%d %d,%d %d,%d", x+w-10, t, x+w-10, t-12, x+w-4, t-12, x+w-4, t;
        x += w } printf " 212,260\n" }' > roofs.mvg
convert sky.miff stars.miff -compose screen -composite \
    \( -size 208x248 xc:black -fill '#8090c0' -draw "circle 150,58 150,100" -blur 0x24 \) -compose screen -composite \
    -fill '#f2eed2' -draw "circle 150,58 150,78" -fill '#d8d2b0' -draw "circle 144,52 144,56 circle 157,64 157,67" \
    -fill '#0a0e1a' -draw "$(cat roofs.mvg)" -fill '#e8b86060' -draw "rectangle 40,212 44,218 rectangle 150,204 154,210" \
    window_view.miff
# the frame and mullions, drawn as a mask over the view
convert -size 240x280 xc:none \( walnut.miff -crop 240x280+0+0 +repage \) -compose over -composite \
    window_view.miff -geometry +16+16 -compose over -composite \
    -fill '#2a1a10' -draw "rectangle 114,16 124,264 rectangle 16,96 224,103 rectangle 16,180 224,187" \
    -fill '#7a583840' -draw "line 16,16 224,16 line 16,16 16,264" window.miff
convert room1.miff window.miff -geometry +74+54 -compose over -composite \
    \( walnut.miff -crop 270x16+0+0 +repage -modulate 140 \) -geometry +60+330 -compose over -composite \
    -fill '#00000080' -draw "rectangle 60,346 330,350" room2.miff
# velvet curtains with folds, a brass rod
curtain() { # width out
    convert -size ${1}x400 gradient:'#5a141c'-'#2a080c' \
        \( -size ${1}x1 xc: -fx "0.55+0.45*sin(i*0.45)" -scale ${1}x400\! \) -compose multiply -composite "$2"
}
curtain 70 curtain_l.miff
curtain 70 curtain_r.miff
convert room2.miff \
    curtain_l.miff -geometry +34+44 -compose over -composite \
    curtain_r.miff -geometry +292+44 -compose over -composite \
    -fill '#b08840' -draw "rectangle 24,40 372,46" -fill '#e0c070' -draw "circle 24,43 24,49 circle 372,43 372,49" \
    -fill '#3a0a1080' -draw "polygon 34,300 104,300 96,330 40,330 polygon 292,300 362,300 356,330 298,330" room3.miff

# ---- a gilt frame with a dim landscape, and the hat's hook ------------------
convert -size 124x100 gradient:'#1e2a3a'-'#3a3020' \
    -fill '#1a2418' -draw "polygon 0,70 30,52 60,64 90,48 124,60 124,100 0,100" \
    -fill '#c0a87060' -draw "circle 96,24 96,30" -blur 0x1.2 landscape.miff
convert room3.miff -fill '#5a4420' -draw "rectangle 378,92 528,218" -fill '#8a6a30' -draw "rectangle 382,96 524,214" \
    -fill '#3a2a10' -draw "rectangle 390,104 516,206" landscape.miff -geometry +391+105 -compose over -composite \
    -fill '#b08840' -draw "circle 470,262 470,266" -fill '#3a2a10' -draw "rectangle 468,262 472,272" room4.miff

# ---- the bookcase ------------------------------------------------------------
awk -v s=12 'BEGIN{ srand(s); split("#5a1a1a #1a3a2a #2a2a4a #6a4a1a #3a2a1a #4a3a2a #24301e #502030 #3c3c2a", c, " ");
    split("152 262 372 482", top, " "); split("250 360 470 590", bot, " ");
    for (r=1; r<=4; r++) { x=598;
        while (x < 800) {
            if (r==3 && x > 690 && x < 770) { x=770; continue }
            if (r==2 && x > 740 && x < 790) { print "fill #1a0f08 polygon " x "," bot[r] " " x+12 "," bot[r] " " x+44 "," bot[r]-46 " " x+32 "," bot[r]-50; x=790; continue }
            w=10+int(rand()*12); h=60+int(rand()*34); if (x+w > 800) break;
            col=c[1+int(rand()*9)]; y=bot[r]-h;
            printf "fill %s rectangle %d,%d %d,%d ", col, x, y, x+w-1, bot[r]-1;
            printf "fill #c8a05050 rectangle %d,%d %d,%d rectangle %d,%d %d,%d ", x+1, y+8, x+w-2, y+10, x+1, bot[r]-14, x+w-2, bot[r]-12;
            printf "fill #00000060 rectangle %d,%d %d,%d\n", x+w-3, y, x+w-1, bot[r]-1;
            x += w + (rand() < 0.15 ? 4 : 0) } } }' > books.mvg
convert room4.miff \( walnut_dark.miff -crop 242x572+0+0 +repage -modulate 70 \) -geometry +582+40 -compose over -composite \
    -draw "$(cat books.mvg)" \
    \( walnut.miff -crop 242x12+0+100 +repage \) -geometry +582+40 -compose over -composite \
    \( walnut.miff -crop 242x12+0+200 +repage \) -geometry +582+250 -compose over -composite \
    \( walnut.miff -crop 242x12+0+300 +repage \) -geometry +582+360 -compose over -composite \
    \( walnut.miff -crop 242x12+0+400 +repage \) -geometry +582+470 -compose over -composite \
    \( walnut.miff -crop 242x22+0+500 +repage \) -geometry +582+590 -compose over -composite \
    \( walnut.miff -crop 16x572+0+0 +repage -modulate 120 \) -geometry +582+40 -compose over -composite \
    \( walnut.miff -crop 16x572+0+0 +repage -modulate 90 \) -geometry +808+40 -compose over -composite \
    \( walnut.miff -crop 254x18+0+600 +repage -modulate 130 \) -geometry +576+26 -compose over -composite \
    -fill '#00000060' -draw "rectangle 598,152 808,160 rectangle 598,262 808,270 rectangle 598,372 808,380 rectangle 598,482 808,490" \
    room5.miff

# ---- the desk ------------------------------------------------------------------
desk="fill #00000070 polygon 180,600 690,600 720,768 150,768 "
desk+="fill #4a2e18 polygon 215,528 650,528 675,566 190,566 "
desk+="fill #1c3426 polygon 250,534 615,534 630,558 235,558 "
desk+="fill #b0884040 polygon 252,535 613,535 614,537 251,537 "
convert room5.miff -draw "$desk" \
    \( walnut.miff -crop 486x18+0+200 +repage -modulate 90 \) -geometry +190+566 -compose over -composite \
    \( walnut_dark.miff -crop 436x184+0+300 +repage -modulate 120 \) -geometry +215+584 -compose over -composite \
    -fill '#0c0604' -draw "rectangle 385,590 480,768" \
    -fill '#00000060' -draw "rectangle 228,596 376,650 rectangle 228,658 376,712 rectangle 228,720 376,768 rectangle 490,596 638,650 rectangle 490,658 638,712 rectangle 490,720 638,768" \
    -fill '#c0905830' -draw "rectangle 228,596 376,598 rectangle 228,658 376,660 rectangle 228,720 376,722 rectangle 490,596 638,598 rectangle 490,658 638,660 rectangle 490,720 638,722" \
    -fill '#c8a050' -draw "circle 302,623 302,627 circle 302,685 302,689 circle 302,746 302,750 circle 564,623 564,627 circle 564,685 564,689 circle 564,746 564,750" \
    -fill '#fff0c060' -draw "point 301,622 point 301,684 point 301,745 point 563,622 point 563,684 point 563,745" \
    -fill '#c8c0a8' -draw "polygon 520,538 580,536 584,556 522,558" -fill '#a8a08a' -draw "polygon 524,541 576,539 579,552 526,554" \
    -fill '#20202080' -draw "line 530,545 570,544 line 530,549 566,548" room6.miff

# ---- the moonlight: a cool shaft over the sill, the panels and the rug --------
convert -size ${W}x${H} xc:black -fill '#5a74b0' \
    -draw "polygon 90,350 300,350 350,768 0,768" -fill black \
    -draw "polygon 186,350 198,350 200,768 170,768 polygon 90,500 330,500 336,520 70,520" \
    -blur 0x22 -evaluate multiply 0.55 moonlight.miff
# night: everything darker towards the corners, the moonlight added on top
convert -size 1200x1100 radial-gradient:white-'#303030' -gravity center -crop ${W}x${H}+0+0 +repage vignette.miff
convert room6.miff vignette.miff -compose multiply -composite moonlight.miff -compose screen -composite \
    -modulate 95,85 room7.miff
# painted: strokes blended by a small oil filter, then a little grain back
convert room7.miff -paint 2 \( -seed 35 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 room.miff
jpg room.miff "$ROOM/background.jpg"

# ---- the things of the room ----------------------------------------------------
# dim IN OUT [BRIGHTNESS]: an object drawn bright is toned down into the
# night, tinted with its blue and given soft edges, so that it belongs to the
# painting.
dim() {
    convert "$1" -blur 0x0.5 -modulate "${3:-70},80" -fill '#182848' -colorize 18% "${PNG_OPTS[@]}" "PNG32:$2"
}
mkdir -p "$ROOM"
# a teacup on its saucer, white porcelain with a blue band
convert -size 38x30 xc:none -fill '#b8b0a0' -draw "ellipse 19,25 18,4 0,360" \
    -fill '#d8d0c0' -draw "polygon 8,6 30,6 27,22 11,22" -fill '#e8e0d0' -draw "ellipse 19,6 11,3 0,360" \
    -fill '#5a4028' -draw "ellipse 19,6 9,2 0,360" -fill '#3a5a90' -draw "rectangle 9,12 29,14" \
    -fill none -stroke '#d0c8b8' -strokewidth 2 -draw "ellipse 32,13 4,5 270,90" cup.miff
dim cup.miff "$ROOM/cup.png" 58
# a black fountain pen with a gold nib, lying across the blotter
convert -size 54x14 xc:none -fill '#101010' -draw "polygon 2,9 40,3 42,7 4,13" -fill '#c8a050' \
    -draw "polygon 40,3 52,4 42,7 rectangle 22,6 24,9" -fill '#f0e0a050' -draw "line 6,9 38,4" pen.miff
dim pen.miff "$ROOM/pen.png" 70
# a bowler hat hung on the hook below the picture
convert -size 64x40 xc:none -fill '#1e1812' -draw "ellipse 32,32 30,7 0,360" \
    -fill '#26201a' -draw "ellipse 32,20 18,16 180,360 rectangle 14,20 50,31" \
    -fill '#3a2a1a' -draw "rectangle 14,25 50,29" -fill '#5a4a3a40' -draw "ellipse 26,12 6,4 0,360" hat.miff
dim hat.miff "$ROOM/hat.png" 85
# a magnifying glass in a gap on the third shelf
convert -size 44x44 xc:none -fill '#4a3018' -draw "polygon 24,26 28,22 42,38 38,42" \
    -fill none -stroke '#b08a40' -strokewidth 3 -draw "circle 16,16 16,3" \
    -stroke none -fill '#8090a060' -draw "circle 16,16 16,5" -fill '#ffffff60' -draw "ellipse 12,11 3,2 0,360" magnifier.miff
dim magnifier.miff "$ROOM/magnifier.png" 65
# a briar pipe on the window sill
convert -size 46x24 xc:none -fill '#3a2012' -draw "roundrectangle 30,4 44,22 4,4" \
    -fill '#1a0c06' -draw "ellipse 37,5 6,2 0,360" -fill '#2a1a10' -draw "polygon 2,12 32,14 32,18 2,15" \
    -fill '#101010' -draw "rectangle 0,12 6,15" -fill '#c0905040' -draw "line 32,8 32,18" pipe.miff
dim pipe.miff "$ROOM/pipe.png" 85
# three books: red on the rug, green on the desk, blue on top of the safe
book() { # width height cover out
    convert -size ${1}x${2} xc:none -fill "$3" -draw "rectangle 0,2 $(($1 - 1)),$(($2 - 1))" \
        -fill '#d8cfb0' -draw "rectangle 3,0 $(($1 - 4)),4" -fill '#00000050' -draw "rectangle 0,$(($2 - 4)) $(($1 - 1)),$(($2 - 1))" \
        -fill '#c8a05080' -draw "rectangle 8,$(($2 / 2)) $(($1 - 9)),$(($2 / 2 + 1))" "$4"
}
book 62 18 '#6a1c1c' book1.miff; dim book1.miff "$ROOM/book1.png" 75
book 58 16 '#1e4a30' book2.miff; dim book2.miff "$ROOM/book2.png" 75
book 54 16 '#22305a' book3.miff; dim book3.miff "$ROOM/book3.png" 80
# the brass key, a glint in the moonlight on the rug, and its inventory picture
key_draw="fill #b08a38 circle 8,8 8,1 fill #00000000 circle 8,8 8,4 fill #b08a38 rectangle 14,7 38,10 rectangle 30,10 33,15 rectangle 35,10 38,14 fill #f0d88080 line 3,5 6,3 line 16,7 36,7"
convert -size 40x16 xc:none -draw "$key_draw" key.miff
dim key.miff "$ROOM/key.png" 95
convert -size 40x16 xc:none -draw "$key_draw" -filter Lanczos -resize 400% key_big.miff
inv_icon key_big.miff "$ROOM/key_icon.png" -30 110
# the iron safe, shut: green-black with gold lines, a dial and a handle
safe_body="fill #1a2420 rectangle 4,8 146,136 fill #24322c rectangle 12,16 138,128 "
safe_body+="fill none stroke #a08040 stroke-width 1 rectangle 18,22 132,122 "
safe_body+="fill #101612 stroke none rectangle 12,130 30,140 rectangle 120,130 138,140 "
safe_body+="fill #2a3a32 rectangle 0,0 150,10 "
convert -size 150x140 xc:none -draw "$safe_body" \
    -fill '#b09050' -draw "circle 75,60 75,44" -fill '#2a2a22' -draw "circle 75,60 75,50" \
    -fill '#d0b070' -draw "rectangle 74,47 76,52" -fill '#807050' -draw "rectangle 98,56 118,64" \
    -fill '#c8a860' -draw "rectangle 54,96 96,108" -fill '#5a4a2a' -draw "rectangle 58,100 92,103" safe.miff
dim safe.miff "$ROOM/safe.png" 85
# the safe open: its door swung out to the left, the dark inside with a shelf
convert -size 150x140 xc:none -draw "fill #1a2420 rectangle 4,8 146,136 fill #2a3a32 rectangle 0,0 150,10 fill #101612 rectangle 12,130 30,140 rectangle 120,130 138,140" \
    -fill '#080a08' -draw "rectangle 14,18 136,126" -fill '#1a1e1a' -draw "rectangle 14,80 136,86" \
    -fill '#24322c' -draw "polygon 0,14 14,18 14,126 0,132" -fill '#a08040' -draw "line 4,20 4,124" safe_open.miff
dim safe_open.miff "$ROOM/safe_open.png" 85
# the letter on the safe's shelf: a long cream envelope with a red seal,
# as wide as the safe's opening takes (wider than the evidence dialog's
# panel leaves room for, so that the dialog grows for it)
convert -size 116x48 xc:none -fill '#d8ccaa' -draw "rectangle 0,0 115,47" \
    -fill none -stroke '#a89a78' -draw "polyline 0,0 58,27 115,0" -draw "line 0,47 44,22 line 115,47 72,22" \
    -stroke none -fill '#8a1a1a' -draw "circle 58,27 58,34" -fill '#b0302a' -draw "circle 57,26 57,29" \
    -fill '#00000030' -draw "rectangle 0,44 115,47" letter.miff
dim letter.miff "$ROOM/letter.png" 85
# the desk lamp: brass base and stem, a green glass shade
convert -size 100x140 xc:none -fill '#8a6a30' -draw "ellipse 50,132 34,7 0,360" \
    -fill '#b08a40' -draw "rectangle 47,60 53,130" -fill '#c8a050' -draw "ellipse 50,130 30,5 0,360" \
    -fill '#1e5a3a' -draw "polygon 8,58 92,58 80,28 20,28" -fill '#2e7a50' -draw "polygon 20,30 50,30 46,54 12,56" \
    -fill '#e0c870' -draw "rectangle 8,56 92,60 rectangle 20,26 80,29" \
    -fill none -stroke '#c8a050' -strokewidth 2 -draw "line 50,64 64,100" lamp.miff
dim lamp.miff "$ROOM/lamp.png" 90
# the lamp's light: warm, soft, strongest under the shade, and gone before
# the picture's edges, so that no edge of it shows on the wall
convert -size 380x300 xc:'#ffd89a' -alpha set -channel A \
    -fx 'd=1-hypot((i-190)/190,(j-150)/150); d<0?0:0.72*pow(d,1.5)' +channel lamp_glow.miff
png lamp_glow.miff "$ROOM/lamp_glow.png"
# muddy footprints on the boards in front of the safe, walking up to it from
# the bottom edge: a sole and a heel each, toes toward the safe, flattened
# and smaller with distance by the floor's slant; placed at 30,704 so they
# keep clear of the safe and of the key on the rug
footprint() { # X Y SCALE ANGLE
    printf 'push graphic-context translate %s,%s rotate %s scale %s,%s ' "$1" "$2" "$4" "$3" \
        "$(awk -v s="$3" 'BEGIN{ print s * 0.3 }')"
    printf 'ellipse 0,-8 7,10 0,360 ellipse 0,3 4.5,6 0,360 ellipse 0,16 5.5,5 0,360 pop graphic-context '
}
steps="$(footprint 38 53 1.8 -8)$(footprint 70 40 1.6 6)$(footprint 44 27 1.45 -10)$(footprint 68 16 1.3 4)$(footprint 50 6 1.15 -12)"
convert -size 110x64 xc:black -fill white -draw "$steps" steps.miff
convert -seed 36 -size 110x64 xc:gray50 +noise gaussian -colorspace gray -blur 0x1 -normalize mud_noise.miff
# the mud a little uneven, thinner at the rims
convert steps.miff -blur 0x0.6 \( mud_noise.miff +level 55%,100% \) -compose multiply -composite -level 0,85% steps_alpha.miff
convert -size 110x64 xc:'#4a3018' \( mud_noise.miff +level 40%,60% \) -compose soft-light -composite \
    steps_alpha.miff -alpha off -compose copy_opacity -composite footprints.miff
dim footprints.miff "$ROOM/footprints.png" 80

# ---- the safe's sounds (the room's own, list Sounds/_sounds.list) ----------
#   Sounds/safe_key.ogg      the key turned in the lock: three small metal
#                            clicks and a firmer one
#   Sounds/safe_unlock.ogg   the heavy latch let go: a low thunk and an iron
#                            clank that rings out
SOUNDS=$OUT/Investigations/Demo/Office/Sounds
mkdir -p "$SOUNDS"
safe_sx() { sox -R -V1 "$@"; }
safe_ogg() { safe_sx "$1" -b 16 -e signed-integer safe_ogg_in.wav && oggenc -Q -q 3 --serial 4444 -o "$2" safe_ogg_in.wav; }
# click FREQ LENGTH OUT: a noise snap tuned by a band, over a short ringing ping
safe_click() {
    safe_sx -n -r 44100 -c 1 sc_snap.wav synth 0.015 whitenoise bandpass "$1" 500 fade l 0 0.015 0.013
    safe_sx -n -r 44100 -c 1 sc_ring.wav synth "$2" sine "$1" sine "$(awk -v f="$1" 'BEGIN{ print f * 1.49 }')" \
        fade l 0.001 "$2" "$(awk -v l="$2" 'BEGIN{ print l - 0.002 }')" vol 0.25
    safe_sx -m sc_snap.wav sc_ring.wav "$3"
}
safe_click 3600 0.05 k1.wav
safe_click 3300 0.05 k2.wav
safe_click 3500 0.05 k3.wav
safe_click 2400 0.09 k4.wav
safe_sx -m k1.wav "|sox -R -V1 k2.wav -p pad 0.09" "|sox -R -V1 k3.wav -p pad 0.17" \
    "|sox -R -V1 k4.wav -p pad 0.33" safe_key.wav reverb 20 50 30 gain -n -8
safe_ogg safe_key.wav "$SOUNDS/safe_key.ogg"
# the latch: a thunk of the bolt, then the iron clank ringing at two pitches
safe_sx -n -r 44100 -c 1 thunk_tone.wav synth 0.3 sine 95-60 fade l 0.002 0.3 0.27
safe_sx -n -r 44100 -c 1 thunk_body.wav synth 0.12 brownnoise lowpass 450 fade l 0.001 0.12 0.1
safe_sx -m thunk_tone.wav thunk_body.wav thunk.wav
safe_sx -n -r 44100 -c 1 clank_hit.wav synth 0.04 whitenoise bandpass 1600 900 fade l 0 0.04 0.035
safe_sx -n -r 44100 -c 1 clank_ring.wav synth 0.6 sine 690 sine 1127 fade l 0.001 0.6 0.58 vol 0.3
safe_sx -m clank_hit.wav clank_ring.wav clank.wav
safe_sx -m thunk.wav "|sox -R -V1 clank.wav -p pad 0.07" safe_unlock.wav reverb 35 50 50 gain -n -6
safe_ogg safe_unlock.wav "$SOUNDS/safe_unlock.ogg"
