#!/usr/bin/env bash
# The investigation "Demo2": Tovah Marsh, a young reporter of the Chronicle,
# follows a night's cargo to a warehouse on the docks. Makes her pictures for
# the play screen, the warehouse by lantern light, the town map's four new
# pins, and the investigation's definitions and texts (everything below
# Investigations/Demo2 and Language/English/Investigations/Demo2 but its
# events, which case-story.sh writes).
#   Images/GamePanel/Tovah_photo.png    150x150  her photo in a brass frame
#   Images/GamePanel/Tovah_icon.png     92x92    the message box's cameo
#   Images/GamePanel/Tovah_notepad.png  171x306  her reporter's pad
#   Images/GamePanel/Tovah_call.png     205x265  her call portrait
#   Language/English/Images/GamePanel/Tovah_title.png  150x30  her name plate
#   Images/Tovah_phone.png              210x270  at the newsroom's candlestick
#                                                telephone (an event's
#                                                LeftPersImage)
#   Investigations/_GlobalMap/Images/pin_warehouse.png, pin_garden.png,
#       pin_crimelab.png, pin_chronicle.png      the map's brass pins with
#                                                collars of their own (blue,
#                                                olive, violet, amber); made
#                                                from the study's pin, so the
#                                                script runs after case-rooms.sh;
#                                                pin_warehouse_done.png and the
#                                                others: a finished place's pin,
#                                                greyed and ticked
#   Investigations/Demo2/Warehouse/Images/background.jpg  845x768  the docks'
#                                 warehouse at night: plank walls, a beam with
#                                 a lantern, crates, a barrel, a cargo hook on
#                                 its chain, a rope net, the cargo door ajar
#                                 on the harbour
#   .../spyglass, compass, gloves, bottle, padlock   the hidden objects
#   .../vent.png          96x60   the ventilation grille low on the wall
#   Investigations/Demo2/Evidence_box/Images/background.jpg  the velvet box
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
ROOM=$INV/Warehouse/Images
PANEL=$OUT/Images/GamePanel
LPANEL=$LANG_DIR/Images/GamePanel
MAP=$OUT/Investigations/_GlobalMap/Images
mkdir -p "$ROOM" "$INV/GlobalMap.AI" "$INV/Evidence_box/Images" "$TXT/Warehouse" "$TXT/Evidence_box" "$PANEL" "$LPANEL"
W=845; H=768

# ---- Tovah: dark bob, a tweed cap, a mustard coat over a white collar -------
# tovah W H OUT: her head and shoulders, her cap with its peak and button
tovah() {
    local w=$1 h=$2 cx=$(( $1 / 2 )) fy=$(( $2 * 42 / 100 )) rx=$(( $1 * 19 / 100 )) ry=$(( $2 * 23 / 100 ))
    portrait "$w" "$h" '#20140e' '#7a6428' t_face.miff
    convert t_face.miff \
        -fill '#20140e' -draw "ellipse $((cx - rx)),$((fy + ry / 2)) $((rx * 4 / 10)),$((ry * 6 / 10)) 0,360" \
        -draw "ellipse $((cx + rx)),$((fy + ry / 2)) $((rx * 4 / 10)),$((ry * 6 / 10)) 0,360" \
        -fill '#5e5240' -draw "ellipse $cx,$((fy - ry * 8 / 10)) $((rx * 15 / 10)),$((ry * 5 / 10)) 0,360" \
        -fill '#6e6250' -draw "ellipse $((cx - rx / 5)),$((fy - ry * 9 / 10)) $((rx * 11 / 10)),$((ry * 3 / 10)) 0,360" \
        -fill '#3a3024' -draw "ellipse $((cx + rx / 4)),$((fy - ry * 5 / 10)) $((rx * 12 / 10)),$((ry * 14 / 100 + 1)) 0,360" \
        -fill '#2a2218' -draw "circle $cx,$((fy - ry * 12 / 10)) $((cx + rx / 8 + 1)),$((fy - ry * 12 / 10))" \
        -fill '#e8dcc0' -draw "rectangle $((cx + rx * 14 / 10)),$((fy - ry * 6 / 10)) $((cx + rx * 19 / 10)),$((fy - ry * 3 / 10))" \
        -fill '#5a4a1e' -draw "polygon $((cx - rx * 15 / 10)),$h $((cx - rx * 8 / 10)),$((h * 86 / 100)) $((cx - rx / 3)),$h" \
        -draw "polygon $((cx + rx * 15 / 10)),$h $((cx + rx * 8 / 10)),$((h * 86 / 100)) $((cx + rx / 3)),$h" \
        -blur 0x0.5 "$3"
}
tovah 134 134 t134.miff
panel_photo t134.miff "$PANEL/Tovah_photo.png"
tovah 84 84 t84.miff
panel_cameo t84.miff "$PANEL/Tovah_icon.png"
tovah 200 260 t200.miff
convert t200.miff -bordercolor '#c8a050' -border 3 -bordercolor '#3a2810' -border 2 call.miff
png call.miff "$PANEL/Tovah_call.png"
plaque 150 30 normal title.miff
caption title.miff "Tovah Marsh" 15 normal title.miff
png title.miff "$LPANEL/Tovah_title.png"
# her pad: a reporter's notebook, spiral-bound at the top, squared paper
convert -size 171x306 xc:'#e4dcc4' \
    \( -seed 61 -size 171x306 xc:gray50 +noise gaussian -colorspace gray -blur 0x1 -normalize +level 44%,56% \) \
    -compose overlay -composite -fill none -stroke '#b8c4bc' -strokewidth 1 \
    -draw "$(for ((y = 30; y < 306; y += 14)); do printf 'line 4,%d 167,%d ' $y $y; done)" \
    -draw "$(for ((x = 8; x < 171; x += 14)); do printf 'line %d,22 %d,306 ' $x $x; done)" \
    -stroke none -fill '#2a2a2c' -draw "rectangle 0,0 171,12" \
    -fill none -stroke '#9a9a98' -strokewidth 2 \
    -draw "$(for ((x = 10; x < 165; x += 12)); do printf 'ellipse %d,10 4,7 0,360 ' $x; done)" \
    -stroke none -fill '#00000018' -draw "rectangle 0,12 171,15" note.miff
png note.miff "$PANEL/Tovah_notepad.png"

# at the newsroom's candlestick telephone: the earpiece at her ear on its
# cord, the stand's mouthpiece before her chin, a green-shaded lamp behind
convert t200.miff \( -size 200x260 xc:black -fill '#3a6a3a' -draw "ellipse 168,40 60,44 0,360" -blur 0x30 \) \
    -compose screen -composite \
    -fill '#f0cfae' -draw "ellipse 148,128 11,15 0,360" \
    -fill '#101012' -draw "roundrectangle 140,92 156,136 6,6" -fill '#2a2a30' -draw "ellipse 148,92 10,5 0,360" \
    -fill none -stroke '#161618' -strokewidth 3 -draw "path 'M 148,136 Q 160,200 130,260'" -stroke none \
    -fill '#101012' -draw "rectangle 92,178 100,260 ellipse 96,176 16,9 0,360" \
    -fill '#2a2a30' -draw "ellipse 96,172 12,5 0,360" -fill '#5a5a6060' -draw "line 93,184 93,256" \
    -blur 0x0.4 phone.miff
convert phone.miff -bordercolor '#c8a050' -border 3 -bordercolor '#3a2810' -border 2 phone_rim.miff
png phone_rim.miff "$OUT/Images/Tovah_phone.png"

# ---- the map's pins: the study's pin, its collar enamelled anew ------------
for p in warehouse:'#2a4a9a' garden:'#6a7a22' crimelab:'#6a2a7a' chronicle:'#c0761a'; do
    convert "$MAP/pin_office.png" -fuzz 12% -fill "${p#*:}" -opaque '#2a6a44' pin.miff
    png pin.miff "$MAP/pin_${p%%:*}.png"
    # the place finished (locked on the map): greyed like the study's, ticked
    convert pin.miff -modulate 70,12 \
        -fill none -stroke '#2a1c10' -strokewidth 3 -draw "polyline 9,15 17,24 33,4" \
        -stroke '#5a4028' -strokewidth 1 -draw "polyline 9,15 17,24 33,4" pin_done.miff
    png pin_done.miff "$MAP/pin_${p%%:*}_done.png"
done

# ---- the warehouse ---------------------------------------------------------
# the same toning as the workshop's things: darker, warmer, soft at the edges
dim() {
    convert "$1" -blur 0x0.5 -modulate "${3:-75},85" -fill '#2a1808' -colorize 14% "${PNG_OPTS[@]}" "PNG32:$2"
}
# grain along y for the wall's planks, along x for the floor and the crates
convert -seed 81 -size ${W}x160 xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x40+90 -normalize -level 25%,75% grain_v.miff
convert -seed 82 -size 160x${H} xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x40+0 -normalize -level 25%,75% grain_h.miff
# the wall: tarred planks of uneven width and tone, their seams dark
awk -v s=83 'BEGIN{ srand(s); x = 0; while (x < 845) { w = 38 + int(rand() * 22); c = 44 + int(rand() * 22);
    printf "fill rgb(%d,%d,%d) rectangle %d,0 %d,560\n", c + 14, c, c - 14, x, x + w;
    printf "fill #0c0806 rectangle %d,0 %d,560\n", x + w - 2, x + w;
    for (k = 0; k < 2; k++) { y = 60 + int(rand() * 440); printf "fill #1a100a circle %d,%d %d,%d\n", x + 8, y, x + 10, y;
        printf "fill #1a100a circle %d,%d %d,%d\n", x + w - 10, y, x + w - 8, y }
    x += w } }' > planks.mvg
convert -size ${W}x560 xc:'#2e2014' -draw "$(cat planks.mvg)" \( grain_v.miff -crop ${W}x560+0+0 +repage \) \
    -compose overlay -composite wall0.miff
# the cargo door on the right: two tall leaves, the right one ajar on the
# harbour at night: the moon over the water, a steamer's lights, a bollard
convert -size 92x400 gradient:'#24364e'-'#0e1826' \
    -fill '#e8e4d0' -draw "circle 56,58 56,68" \
    -fill '#0a1018' -draw "rectangle 0,246 92,400" \
    -fill '#142234' -draw "polygon 0,250 92,244 92,262 0,266" \
    -fill '#05080c' -draw "polygon 0,236 30,228 34,214 38,228 60,232 64,246 0,250 rectangle 20,170 23,230" \
    -fill '#ffd890' -draw "circle 10,238 10,239 circle 44,236 44,237" \
    -fill '#c8c8b0' -draw "$(awk 'BEGIN{ srand(7); for (i = 0; i < 30; i++) { y = 262 + i * 4.5; x = 56 + (rand() - 0.5) * (6 + i);
        printf "line %.0f,%.0f %.0f,%.0f ", x - 3 - i / 6, y, x + 3 + i / 6, y } }')" \
    -fill '#060606' -draw "rectangle 10,330 40,400 ellipse 25,330 15,5 0,360" -blur 0x0.8 harbour.miff
door="fill #00000070 rectangle 592,112 830,560 "
door+="fill #1c1208 rectangle 600,120 822,560 "
convert wall0.miff -draw "$door" harbour.miff -geometry +704+160 -compose over -composite \
    \( -size 110x400 xc:'#3e2c1a' \( grain_v.miff -crop 110x400+300+0 +repage \) -compose overlay -composite \) -geometry +600+160 -compose over -composite \
    \( -size 40x400 xc:'#2c1e10' \( grain_v.miff -crop 40x400+500+0 +repage \) -compose overlay -composite \) -geometry +796+160 -compose over -composite \
    -fill '#120a04' -draw "rectangle 600,120 822,160 rectangle 652,160 656,560 polygon 604,168 706,556 706,538 620,168" \
    -fill '#7a7a78' -draw "rectangle 694,330 702,380" -fill '#5a3a20' -draw "polygon 604,520 706,168 706,186 620,520" \
    -fill '#00000080' -draw "rectangle 796,160 804,560" wall1.miff
# the beams: one across under the roof, its brace, the lantern's hook
beam="fill #00000080 rectangle 0,70 845,78 fill #1a1008 rectangle 0,28 845,72 fill #4a3018 rectangle 0,28 845,32 "
beam+="fill #120a04 polygon 0,72 90,180 104,180 14,72 polygon 845,72 750,180 736,180 831,72 "
beam+="fill #3a3a38 circle 180,50 180,54 circle 420,50 420,54 circle 700,50 700,54 "
convert wall1.miff -draw "$beam" wall2.miff
# the rope net hung on two pegs left of the door: a sagging mesh of knots
net=$(awk 'BEGIN{ x0 = 250; x1 = 470; y0 = 110; rows = 9; cols = 10; dy = 24;
    for (r = 0; r <= rows; r++) for (c = 0; c <= cols; c++) {
        t = c / cols; sag = 34 * sin(t * 3.14159) * (0.3 + 0.7 * r / rows);
        X[r, c] = x0 + (x1 - x0) * t + (r % 2) * 6 - 3; Y[r, c] = y0 + r * dy + sag }
    printf "fill none stroke #00000070 stroke-width 3 ";
    for (r = 0; r <= rows; r++) for (c = 0; c < cols; c++) printf "line %.0f,%.0f %.0f,%.0f ", X[r, c] + 2, Y[r, c] + 3, X[r, c + 1] + 2, Y[r, c + 1] + 3;
    for (r = 0; r < rows; r++) for (c = 0; c <= cols; c++) printf "line %.0f,%.0f %.0f,%.0f ", X[r, c] + 2, Y[r, c] + 3, X[r + 1, c] + 2, Y[r + 1, c] + 3;
    printf "stroke #8a6e44 stroke-width 2 ";
    for (r = 0; r <= rows; r++) for (c = 0; c < cols; c++) printf "line %.0f,%.0f %.0f,%.0f ", X[r, c], Y[r, c], X[r, c + 1], Y[r, c + 1];
    for (r = 0; r < rows; r++) for (c = 0; c <= cols; c++) printf "line %.0f,%.0f %.0f,%.0f ", X[r, c], Y[r, c], X[r + 1, c], Y[r + 1, c];
    printf "stroke none fill #a08658 ";
    for (r = 0; r <= rows; r++) for (c = 0; c <= cols; c++) printf "circle %.0f,%.0f %.0f,%.0f ", X[r, c], Y[r, c], X[r, c] + 2, Y[r, c];
    printf "fill #2a1a0c circle %d,%d %d,%d circle %d,%d %d,%d ", x0 - 3, y0 - 4, x0 + 3, y0 - 4, x1 - 3, y0 - 4, x1 + 3, y0 - 4 }')
convert wall2.miff -draw "$net" wall3.miff
# the floor: broad boards running into the room, worn pale down the middle
convert -size ${W}x208 xc:'#3a2a1a' \( grain_h.miff -crop ${W}x208+0+400 +repage \) -compose overlay -composite \
    -fill '#0c0806' -draw "$(for y in 14 32 54 80 110 144 182; do printf 'rectangle 0,%d 845,%d ' $y $((y + 1)); done)" \
    -fill '#0c080680' -draw "$(awk 'BEGIN{ srand(11); for (i = 0; i < 24; i++) { y = int(rand() * 200); x = int(rand() * 800);
        printf "rectangle %d,%d %d,%d ", x, y, x + 1, y + 12 } }')" floor0.miff
convert -size ${W}x208 xc:black -fill '#ffffff' -draw "ellipse 420,120 300,90 0,360" -blur 0x50 -evaluate multiply 0.18 wear.miff
convert floor0.miff wear.miff -compose screen -composite floor.miff
convert wall3.miff -background '#1a120a' -extent ${W}x${H} floor.miff -geometry +0+560 -compose over -composite \
    -fill '#00000090' -draw "rectangle 0,556 845,562" -fill '#6a4a2a60' -draw "rectangle 0,562 845,563" room0.miff

# crate X Y W H SEED: a slatted crate, three boards a side, braced corner to
# corner, its edges dark; the stencil comes after
crate() {
    local x=$1 y=$2 w=$3 h=$4
    convert -size ${w}x${h} xc:'#8a6638' \( grain_h.miff -crop ${w}x${h}+$5+$5 +repage \) -compose overlay -composite \
        -fill '#00000060' -draw "rectangle 0,$((h / 3)) $w,$((h / 3 + 2)) rectangle 0,$((h * 2 / 3)) $w,$((h * 2 / 3 + 2))" \
        -fill none -stroke '#3a2410' -strokewidth 10 -draw "rectangle 5,5 $((w - 6)),$((h - 6))" \
        -strokewidth 9 -draw "line 10,$((h - 10)) $((w - 10)),10" \
        -stroke '#00000070' -strokewidth 1 -draw "rectangle 0,0 $((w - 1)),$((h - 1)) rectangle 10,10 $((w - 11)),$((h - 11))" \
        -stroke none -fill '#c8a06840' -draw "rectangle 0,0 $w,1" \
        -fill '#2a2a28' -draw "circle 6,6 6,8 circle $((w - 7)),6 $((w - 7)),8 circle 6,$((h - 7)) 6,$((h - 5)) circle $((w - 7)),$((h - 7)) $((w - 7)),$((h - 5))" \
        crate_$1_$2.miff
    echo "crate_$1_$2.miff -geometry +$x+$y -compose over -composite"
}
convert room0.miff $(crate 20 380 210 190 10) $(crate 40 240 170 142 60) $(crate 340 456 124 114 120) \
    -fill '#00000070' -draw "polygon 20,570 240,570 260,590 30,590 polygon 340,570 470,570 484,584 346,584" room1.miff
convert room1.miff -gravity northwest \
    -font "$SANS_BOLD" -pointsize 26 -fill '#140c06d0' -annotate +56+440 'CANTON' \
    -pointsize 15 -annotate +62+474 'TEA  ·  No 14' \
    -pointsize 20 -annotate +70+292 'KEEP DRY' \
    -pointsize 14 -annotate +360+496 'HARBOUR' -annotate +370+514 'BOARD' \
    -fill none -stroke '#140c06d0' -strokewidth 2 -draw "polygon 178,504 196,536 160,536 polygon 402,530 412,548 392,548" \
    -stroke none room2.miff
# a barrel between the crates: bellied staves, two iron hoops, its lid
staves=$(for d in -30 -15 0 15 30; do printf "path 'M %d,456 Q %d,512 %d,568' " $((290 + d)) $((290 + d * 13 / 10)) $((290 + d)); done)
hoop() { # Y: an iron hoop round the barrel's belly at height Y
    printf "path 'M %d,%d Q 290,%d %d,%d' " $((244 - (${1} > 500 ? 4 : 0))) "$1" $(($1 + 10)) $((336 + (${1} > 500 ? 4 : 0))) "$1"
}
convert room2.miff -fill '#00000070' -draw "ellipse 292,576 52,10 0,360" \
    -fill '#5e3c1c' -draw "path 'M 248,452 Q 234,512 248,572 L 332,572 Q 346,512 332,452 Z'" \
    -fill '#7a5028' -draw "path 'M 268,454 Q 262,512 268,570 L 306,570 Q 312,512 306,454 Z'" \
    -fill none -stroke '#2e1c0c' -strokewidth 1 -draw "$staves" \
    -stroke '#24201c' -strokewidth 7 -draw "$(hoop 476)$(hoop 540)" \
    -stroke '#7a766e' -strokewidth 1 -draw "$(hoop 473)$(hoop 537)" -stroke none \
    -fill '#3a2412' -draw "ellipse 290,452 42,9 0,360" -fill '#4e321a' -draw "ellipse 290,451 36,6 0,360" room3.miff
# the cargo hook on its chain, hanging from the beam before the door
chain=$(awk 'BEGIN{ for (y = 74; y < 300; y += 12) { if ((y / 12) % 2 < 1) printf "ellipse 530,%d 5,8 0,360 ", y + 6;
    else printf "ellipse 530,%d 2,8 0,360 ", y + 6 } }')
convert room3.miff -fill none -stroke '#00000080' -strokewidth 3 -draw "$chain" \
    -stroke '#7a7670' -strokewidth 3 -draw "$chain" -stroke none \
    -fill '#2a2826' -draw "roundrectangle 522,300 538,320 4,4" \
    -fill none -stroke '#1a1918' -strokewidth 13 -draw "path 'M 530,318 L 530,352 Q 532,398 500,394 Q 474,388 482,362'" \
    -stroke '#7e7a72' -strokewidth 4 -draw "path 'M 527,322 L 527,352 Q 528,390 502,388'" -stroke none \
    -fill '#1a1918' -draw "polygon 474,364 486,348 490,366" room4.miff
# the lantern on its hook from the beam: a tin frame round a lit glass
lantern="fill none stroke #2a2622 stroke-width 2 line 180,72 180,104 stroke none "
lantern+="fill #2a2622 polygon 164,114 196,114 186,104 174,104 rectangle 162,114 198,118 rectangle 162,160 198,166 "
lantern+="fill #ffd890 rectangle 166,118 194,160 fill #fff4c8 ellipse 180,142 5,9 0,360 "
lantern+="fill #2a2622 rectangle 166,118 169,160 rectangle 191,118 194,160 rectangle 178,118 182,160 "
# a coil of rope on the floor before the crates, straw spilt round them
coil=$(awk 'BEGIN{ for (r = 0; r < 6; r++) { rx = 64 - r * 9; ry = 20 - r * 3;
    printf "fill none stroke #00000080 stroke-width 6 ellipse 150,%d %d,%d 0,360 ", 662 + 2, rx, ry;
    printf "stroke #8a6e44 stroke-width 5 ellipse 150,%d %d,%d 0,360 ", 660 - r * 2, rx, ry;
    printf "stroke #a88a58 stroke-width 1 ellipse 150,%d %d,%d 200,340 ", 658 - r * 2, rx, ry } }')
straw=$(awk 'BEGIN{ srand(13); printf "stroke #a08850 stroke-width 1 ";
    for (i = 0; i < 140; i++) { x = 20 + rand() * 500; y = 572 + rand() * 70; a = rand() * 3.1416; l = 6 + rand() * 10;
        printf "line %.0f,%.0f %.0f,%.0f ", x, y, x + l * cos(a), y + l * sin(a) * 0.4 } }')
convert room4.miff -draw "$straw" -draw "$coil" -stroke none -draw "$lantern" room5.miff
# the lantern's light: a warm pool on the floor and the crates, the corners
# lost in the dark; the moon's cold light from the door across the boards
convert -size ${W}x${H} xc:black -fill '#ffb060' -draw "ellipse 300,360 380,330 0,360" -blur 0x90 \
    -evaluate multiply 0.72 lantern_light.miff
convert -size ${W}x${H} xc:black -fill '#ffe0a0' -draw "circle 180,140 180,166" -blur 0x22 glow.miff
convert -size ${W}x${H} xc:black -fill '#5a7a9a' -draw "polygon 706,562 796,562 820,700 660,700" -blur 0x24 \
    -evaluate multiply 0.3 moonlight.miff
convert -size 1200x1100 radial-gradient:white-'#141414' -gravity center -crop ${W}x${H}+40+0 +repage vignette.miff
convert room5.miff vignette.miff -compose multiply -composite lantern_light.miff -compose screen -composite \
    glow.miff -compose screen -composite moonlight.miff -compose screen -composite -modulate 88,86 room6.miff
convert room6.miff -paint 1 \( -seed 84 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 room.miff
jpg room.miff "$ROOM/background.jpg"

# ---- the ventilation grille low on the wall: iron louvres, four screws ------
convert -size 96x60 xc:none -fill '#00000070' -draw "rectangle 3,4 95,59" \
    -fill '#3a3834' -draw "rectangle 0,0 92,56" -fill '#121110' -draw "rectangle 8,8 84,48" \
    -fill '#55524c' -draw "$(for y in 10 18 26 34 42; do printf 'polygon 8,%d 84,%d 84,%d 8,%d ' $y $y $((y + 4)) $((y + 5)); done)" \
    -fill '#8a867c60' -draw "$(for y in 10 18 26 34 42; do printf 'rectangle 8,%d 84,%d ' $y $y; done)" \
    -fill '#7a4a2270' -draw "ellipse 70,46 12,6 0,360 ellipse 14,12 8,4 0,360" \
    -fill '#7a766c' -draw "circle 4,4 4,6 circle 88,4 88,6 circle 4,52 4,54 circle 88,52 88,54" vent.miff
dim vent.miff "$ROOM/vent.png" 85

# ---- the hidden objects ----------------------------------------------------
# a brass spyglass, drawn out, on the small crate
convert -size 64x16 xc:none -fill '#00000050' -draw "polygon 4,14 62,12 62,15 4,16" \
    -fill '#8a6424' -draw "rectangle 2,4 20,12" -fill '#b08a38' -draw "rectangle 20,3 40,12" -fill '#c8a048' -draw "rectangle 40,2 62,13" \
    -fill '#2a1a0a' -draw "rectangle 19,3 21,12 rectangle 39,2 41,13" -fill '#f0d89070' -draw "line 2,5 62,3" spyglass.miff
dim spyglass.miff "$ROOM/spyglass.png" 80
# a pocket compass, open, on the floor
convert -size 26x26 xc:none -fill '#00000050' -draw "circle 14,15 14,26" -fill '#a07a30' -draw "circle 13,13 13,25" \
    -fill '#e8dcc0' -draw "circle 13,13 13,22" -fill '#a02a22' -draw "polygon 13,5 15,13 11,13" -fill '#2a2a2a' -draw "polygon 13,21 15,13 11,13" \
    -fill '#c8a048' -draw "circle 13,1 13,3" compass.miff
dim compass.miff "$ROOM/compass.png" 75
# a docker's leather gloves on the barrel's lid
convert -size 48x26 xc:none -fill '#00000050' -draw "ellipse 24,20 22,5 0,360" \
    -fill '#6a4424' -draw "roundrectangle 2,6 22,18 5,5 polygon 20,8 30,4 32,8 22,12" \
    -fill '#7a5230' -draw "roundrectangle 24,10 46,22 5,5 polygon 24,12 16,8 14,12 24,16" \
    -fill '#3a2412' -draw "line 6,12 18,12 line 28,16 42,16" gloves.miff
dim gloves.miff "$ROOM/gloves.png" 70
# a green bottle standing by the door, its cork in
convert -size 18x46 xc:none -fill '#00000050' -draw "ellipse 10,44 8,2 0,360" \
    -fill '#1e3a22' -draw "roundrectangle 2,16 15,45 4,4 rectangle 6,4 11,18" -fill '#8a6a40' -draw "rectangle 6,0 11,5" \
    -fill '#c8d8c060' -draw "rectangle 4,20 5,40" -fill '#d8c8a0' -draw "rectangle 3,26 14,34" bottle.miff
dim bottle.miff "$ROOM/bottle.png" 85
# an iron padlock hanging from the big crate's hasp
convert -size 22x30 xc:none -fill none -stroke '#6a6660' -strokewidth 3 -draw "arc 4,2 18,18 180,360 line 4,10 4,14 line 18,10 18,14" \
    -stroke none -fill '#3a3632' -draw "roundrectangle 1,12 21,29 3,3" -fill '#5a5650' -draw "rectangle 2,13 20,15" \
    -fill '#0a0a0a' -draw "circle 11,20 11,22 rectangle 10,21 12,25" padlock.miff
dim padlock.miff "$ROOM/padlock.png" 80

# ---- the evidence box: case 1's velvet box, the beds empty -----------------
cp "$OUT/Investigations/Demo/Evidence_box/Images/background.jpg" "$INV/Evidence_box/Images/background.jpg"

# ---- the investigation's definitions, its rooms' lists and its texts --------
printf '%s\n' Warehouse zoom_VentMaze CrimeLab zoom_CrimeLabButtles zoom_CrimeLabMain Garden zoom_GardenMaze Evidence_box > "$INV/_rooms.list"
printf '%s\n' "background.jpg 0565 8888" vent spyglass compass gloves bottle padlock |
    sed '2,$s/$/.png 8888 8888/' > "$ROOM/_images.list"
printf '%s\n' "background.jpg 0565 8888" > "$INV/Evidence_box/Images/_images.list"
cat > "$INV/_investigation.ini" <<'INI'
; The demo's second investigation: Tovah follows the night's cargo to a
; warehouse on the docks. It starts on the town map, where only the
; warehouse's pin is shown.

[Main]
Music = case_theme

[Personages]
PersonagesList = Tovah
StartPersonages = Tovah
INI
# (the case's events, _events.ini, are written whole by case-story.sh)
cat > "$INV/Tovah.ai" <<'INI'
; What Tovah is to do in the investigation as a whole.

[INVESTIGATION]
InvTask = demo2_task
INI
cat > "$INV/GlobalMap.AI/Tovah.ai" <<'INI'
; Where Tovah may go on the town map: the warehouse on the docks and the
; clock tower's garden. The other pins stay hidden until their rooms come.

[Loc_Warehouse]
UseTo = ONESELF

[Loc_Garden]
UseTo = ONESELF

[Loc_CrimeLab]

[Loc_ChronicleOffice]
INI
cat > "$INV/Warehouse/room.ini" <<'INI'
; A warehouse on the docks at night, by the light of one lantern.

[Room]
Class = RoomBase
INI
{
    echo "; The pictures of the warehouse, drawn by tools/demo-data/case2.sh."
    image_objects vent:470,496 spyglass:372,444 compass:560,676 gloves:266,432 bottle:592,590 padlock:120,478
} > "$INV/Warehouse/objects.ini"
{
    echo "; The things of the warehouse: five hidden objects on Tovah's list, and"
    echo "; the ventilation grille low on the wall: a click crawls into the ducts"
    echo "; behind it (the close-up zoom_VentMaze)."
    for o in Spyglass Compass Gloves Bottle Padlock; do hidden_object "$o" "${o,,}"; done
    printf '\n[Vent]\nClass = ZoomRoom\nObject = vent\nUseRoom = zoom_VentMaze\n'
} > "$INV/Warehouse/items.ini"
cat > "$INV/Warehouse/Tovah.ai" <<'INI'
; What Tovah says and does in the warehouse.

[ROOM]
FirstEnter = warehouse_first
EnterToRoom = warehouse_enter
RoomTask = warehouse_task
ISpyItemsCount = 5
ISpyDiffLevel = 1

[Vent]
UseTo = ONESELF
INI
cat > "$INV/Evidence_box/room.ini" <<'INI'
; The case's evidence box: the same walnut case lined with velvet.

[Room]
Class = EvidenceBox
INI
printf '; The evidence of the case: none yet.\n' > "$INV/Evidence_box/items.ini"
printf '; The evidence in its beds: none yet.\n' > "$INV/Evidence_box/objects.ini"
cat > "$TXT/investigation.txt" <<'TXT'
demo2_task "What came ashore tonight?"
TXT
cat > "$TXT/Warehouse/room.txt" <<'TXT'
warehouse_first "Pier Seven's warehouse. The watchman's gone, and the lantern's still warm."
warehouse_enter "The warehouse again. Somewhere a fan is turning in the walls."
warehouse_task "Search the warehouse:"
TXT
cat > "$TXT/Warehouse/items.txt" <<'TXT'
Spyglass "Spyglass"
Compass "Pocket compass"
Gloves "Leather gloves"
Bottle "Green bottle"
Padlock "Padlock"
Vent "Ventilation grille"
TXT
: > "$TXT/Evidence_box/items.txt"
