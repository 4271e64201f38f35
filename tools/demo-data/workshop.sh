#!/usr/bin/env bash
# The investigation "Demo"'s room "Workshop": the clockmaker's workshop behind
# the tower square, by a low gas flame. A plastered wall with a fogged window,
# stopped clocks and a tool rack, a long oak bench strewn with wheels and
# tools. Every thing the player can find, take or look at closer is a picture
# of its own, placed by the room's objects.ini (the coordinates below are the
# same ones):
#   background.jpg                 845x768  the workshop, without the things below
#   spectacles, oilcan, pliers, hourglass, scissors, candle
#                                  the hidden objects, dimmed into the scene
#   wall_clock.png                 150x230  the regulator on the wall, its face
#                                           grey with grime (the zoom item of
#                                           the close-up zoom_ClockFace)
#   wall_clock_clean.png           150x230  the same regulator, its face
#                                           scrubbed clean (shown once the
#                                           close-up's work is done)
#   bench_plans.png                190x80   the plans rolled out on the bench
#                                           (the zoom item of zoom_Plans)
#   brush_frames.png               288x40   the bristle brush: four frames of
#                                           72x40 of a scrub, the bristle tips
#                                           sweeping (animation "brush"; frame 2
#                                           is the brush at rest)
#   brush_icon.png                 39x39    the brush in the inventory
#                                           (animation "brush_icon")
#   lens.png, lens_icon.png                 the watchmaker's lens on the shelf,
#                                           and its inventory picture
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
ROOM=$OUT/Investigations/Demo/Workshop/Images
mkdir -p "$ROOM"
W=845; H=768

# the same toning as the study's things: darker, warmer in the gaslight,
# soft at the edges
dim() {
    convert "$1" -blur 0x0.5 -modulate "${3:-75},85" -fill '#2a1808' -colorize 14% "${PNG_OPTS[@]}" "PNG32:$2"
}

# ---- the wall: old plaster, stained and patched, brick where it fell -------
convert -seed 51 -size 845x560 xc:gray50 +noise gaussian -colorspace gray -blur 0x9 -normalize plaster_big.miff
convert -seed 52 -size 845x560 xc:gray50 +noise gaussian -colorspace gray -blur 0x1 -normalize plaster_fine.miff
convert -size 845x560 xc:'#3c2e20' \( plaster_big.miff +level 38%,62% \) -compose overlay -composite \
    \( plaster_fine.miff +level 44%,56% \) -compose soft-light -composite \
    \( -size 845x560 gradient:'#00000000'-'#00000060' \) -compose over -composite plaster.miff
# bricks showing where the plaster came away, low on the left and right
awk -v s=21 'BEGIN{ srand(s); for (r = 0; r < 9; r++) { y = 380 + r * 18; off = (r % 2) * 22;
    for (x = -off; x < 845; x += 44) { c = 70 + int(rand() * 40);
        printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d\n", c + 30, c - 10, c - 30, x + 2, y + 2, x + 41, y + 15 } } }' > bricks.mvg
convert -size 845x560 xc:'#2a2018' -draw "$(cat bricks.mvg)" -blur 0x0.6 bricks.miff
convert -size 845x560 xc:black -fill white \
    -draw "polygon 0,420 60,400 130,430 170,480 150,540 0,560" \
    -draw "polygon 845,400 790,420 760,470 790,530 845,540" -blur 0x4 -threshold 50% -blur 0x1.5 brick_mask.miff
convert plaster.miff \( bricks.miff brick_mask.miff -alpha off -compose copy_opacity -composite \) -compose over -composite \
    -fill '#00000030' -draw "polygon 0,0 845,0 845,30 0,30" wall0.miff

# oak grain along x, for the bench, the shelves, the frames
convert -seed 53 -size 200x768 xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x40+0 -normalize -level 25%,75% grain.miff
convert -size ${W}x${H} xc:'#5a3a1e' grain.miff -compose overlay -composite oak.miff
convert -size ${W}x${H} xc:'#2e1c0e' grain.miff -compose overlay -composite oak_dark.miff

# ---- the window: fog, a gas lamp in the yard, the tower's dim shape --------
convert -size 176x236 gradient:'#4a5a66'-'#26323c' \
    -fill '#18202a' -draw "polygon 100,236 100,70 112,40 124,70 124,236" \
    -draw "rectangle 96,90 128,236" -fill '#222c36' -draw "circle 112,118 112,108" \
    -fill '#10161c' -draw "polygon 0,236 0,170 40,160 70,176 70,236" \
    \( -size 176x236 xc:black -fill '#ffc070' -draw "circle 40,120 40,126" -blur 0x14 \) -compose screen -composite \
    -fill '#ffe0a0' -draw "circle 40,120 40,123" -fill '#0c1014' -draw "rectangle 39,124 41,236" view0.miff
convert -seed 54 -size 176x236 xc:gray50 +noise gaussian -colorspace gray -blur 0x18 -normalize -level 30%,100% fog.miff
convert view0.miff \( -size 176x236 xc:'#8a98a0' fog.miff -alpha off -compose copy_opacity -composite -channel A -evaluate multiply 0.55 +channel \) \
    -compose over -composite -blur 0x1 view.miff
convert -size 200x260 xc:none \( oak_dark.miff -crop 200x260+0+0 +repage \) -compose over -composite \
    view.miff -geometry +12+12 -compose over -composite \
    -fill '#1e140a' -draw "rectangle 97,12 103,248 rectangle 12,88 188,93 rectangle 12,166 188,171" \
    -fill '#c0905830' -draw "line 12,12 188,12 line 12,12 12,248" \
    -fill '#d8dce070' -draw "line 20,24 60,20 line 110,100 150,96" window.miff
convert wall0.miff window.miff -geometry +30+52 -compose over -composite \
    \( oak.miff -crop 240x16+0+0 +repage -modulate 130 \) -geometry +10+312 -compose over -composite \
    -fill '#00000080' -draw "rectangle 10,328 250,331" wall1.miff

# ---- stopped clocks on the wall, all at a quarter to twelve -----------------
# clock X Y R RIM: a round wall clock, its rim, its face, hour ticks, hands
clock() {
    local x=$1 y=$2 r=$3
    printf 'fill #00000060 circle %d,%d %d,%d ' $((x + 4)) $((y + 5)) $((x + 4)) $((y + 5 + r))
    printf 'fill %s circle %d,%d %d,%d ' "$4" $x $y $x $((y + r))
    printf 'fill #e8b06050 circle %d,%d %d,%d ' $((x - r / 4)) $((y - r / 4)) $((x - r / 4)) $((y - r / 4 + r / 5))
    printf 'fill #d8ccaa circle %d,%d %d,%d ' $x $y $x $((y + r * 78 / 100))
    awk -v x=$x -v y=$y -v r=$r 'BEGIN{ printf "stroke #2a2018 stroke-width 1 ";
        for (i = 0; i < 12; i++) { a = i * 3.14159 / 6;
            printf "line %.1f,%.1f %.1f,%.1f ", x + r * 0.6 * sin(a), y - r * 0.6 * cos(a), x + r * 0.72 * sin(a), y - r * 0.72 * cos(a) }
        printf "stroke-width 2 line %d,%d %.1f,%.1f line %d,%d %.1f,%.1f stroke none ",
            x, y, x - r * 0.55, y, x, y, x - r * 0.12, y - r * 0.4 }'
}
clocks="$(clock 300 146 38 '#3a2010')$(clock 398 104 28 '#6a4a20')$(clock 486 168 32 '#2a1a10')"
# a small cuckoo case between them: a steep roof, a door, two weights
clocks+="fill #2a180c polygon 352,200 392,178 432,200 fill #3a2412 rectangle 360,200 424,262 "
clocks+="fill #d8ccaa circle 392,226 392,242 fill #1a0e06 rectangle 384,186 400,196 "
clocks+="stroke #2a2018 stroke-width 2 line 392,226 378,226 line 392,226 390,214 stroke none "
clocks+="stroke #3a2a1a stroke-width 1 line 380,262 380,300 line 404,262 404,318 stroke none "
clocks+="fill #6a5020 polygon 376,300 384,300 382,316 378,316 polygon 400,318 408,318 406,334 402,334 "
convert wall1.miff -draw "$clocks" wall2.miff

# ---- the shelf over the bench: jars, boxes, a tin ----------------------------
shelf="fill #00000070 polygon 244,342 560,342 560,352 244,352 "
shelf+="fill #3a4a3a rectangle 300,296 326,336 fill #5a6a5a70 rectangle 303,300 308,332 fill #6a5030 rectangle 298,290 328,297 "
shelf+="fill #4a3020 rectangle 336,306 388,336 fill #7a5a3050 rectangle 336,306 388,309 "
shelf+="fill #2a3a50 rectangle 398,302 420,336 fill #5a6a8060 rectangle 401,306 405,332 fill #6a5030 rectangle 396,296 422,303 "
shelf+="fill #5a4028 rectangle 508,300 550,336 fill #8a6a3850 rectangle 508,300 550,303 fill #c8a05060 rectangle 520,314 538,322 "
convert wall2.miff -draw "$shelf" \
    \( oak.miff -crop 324x12+0+300 +repage -modulate 120 \) -geometry +240+336 -compose over -composite \
    -fill '#e0b07040' -draw "rectangle 240,336 564,337" \
    -fill '#2a1a0c' -draw "polygon 252,348 262,348 262,366 polygon 540,348 550,348 540,366" wall3.miff

# ---- the tool rack: a board of pegs with files, a saw, a hammer, calipers ---
rack="fill #00000060 rectangle 70,356 236,480 "
convert wall3.miff -draw "$rack" \
    \( oak_dark.miff -crop 164x122+0+100 +repage -modulate 130 \) -geometry +66+352 -compose over -composite \
    -fill '#1a1008' -draw "circle 90,366 90,368 circle 120,366 120,368 circle 150,366 150,368 circle 180,366 180,368 circle 212,366 212,368" \
    -fill '#8a8a86' -draw "polygon 86,368 94,368 93,440 87,440 polygon 116,368 124,368 122,452 118,452" \
    -fill '#4a3018' -draw "rectangle 86,438 94,462 rectangle 117,450 123,470" \
    -fill '#9a9a94' -draw "polygon 140,370 166,370 166,446 140,456" -fill '#5a3a1a' -draw "rectangle 144,366 162,384" \
    -fill '#3a2410' -draw "rectangle 178,368 184,456" -fill '#6a6a66' -draw "rectangle 168,368 194,382" \
    -fill none -stroke '#b08a40' -strokewidth 3 -draw "line 212,368 204,440 line 212,368 222,440" -stroke none \
    -fill '#ffffff20' -draw "line 141,372 141,452" wall4.miff

# ---- the gas bracket that lights the bench, and a drawing pinned up -------
gas="fill #00000050 polygon 436,404 452,404 452,414 436,414 "
gas+="fill #8a6420 rectangle 432,396 448,408 fill #b08a38 polygon 440,402 474,386 476,392 442,408 "
gas+="fill #c8a048 rectangle 470,376 482,392 fill #fff0c8 ellipse 476,360 12,16 0,360 "
gas+="fill #ffe8b0a0 ellipse 476,356 8,10 0,360 fill #8a6420 rectangle 468,374 484,378 "
convert wall4.miff \( -size 845x560 xc:black -fill '#ffd08a' -draw "circle 476,360 476,372" -blur 0x26 \) -compose screen -composite \
    -draw "$gas" \
    -fill '#00000050' -draw "polygon 560,398 652,392 656,470 564,476" -fill '#cfc1a0' -draw "polygon 556,392 648,386 652,464 560,470" \
    -fill none -stroke '#2a3a60' -strokewidth 2 -draw "$(gear 604 428 26 16) circle 604,428 604,436 line 572,458 636,454" \
    -stroke none -fill '#c8a048' -draw "circle 560,396 560,399 circle 646,390 646,393" wall4b.miff

# ---- the right shelf under the regulator, for the lens and a candle --------
convert wall4b.miff -fill '#00000070' -draw "polygon 684,494 845,494 845,504 684,504" \
    \( oak.miff -crop 165x12+0+500 +repage -modulate 120 \) -geometry +680+488 -compose over -composite \
    -fill '#e0b07040' -draw "rectangle 680,488 845,489" \
    -fill '#3a2a1a' -draw "rectangle 694,456 704,488" -fill '#5a4a30' -draw "rectangle 746,468 770,488" \
    -fill '#8a7a5a50' -draw "rectangle 748,470 752,486" wall5.miff

# ---- the bench: a thick oak top in perspective, its front, a vice ---------
convert wall5.miff -background '#2e1c0e' -extent ${W}x${H} \( oak.miff -crop ${W}x170+0+400 +repage \) -geometry +0+520 -compose over -composite room0.miff
bench="fill #00000090 rectangle 0,520 845,526 "
bench+="fill #e0a86030 rectangle 0,526 845,528 "
bench+="fill #00000040 polygon 0,600 845,600 845,700 0,700 "
convert room0.miff -draw "$bench" \
    \( oak_dark.miff -crop ${W}x84+0+200 +repage -modulate 110 \) -geometry +0+684 -compose over -composite \
    -fill '#f0c07050' -draw "rectangle 0,684 845,687" -fill '#00000080' -draw "rectangle 0,687 845,692" \
    -fill '#00000060' -draw "rectangle 120,700 330,768 rectangle 520,700 730,768" \
    -fill '#c0905830' -draw "rectangle 120,700 330,702 rectangle 520,700 730,702" \
    -fill '#b08a40' -draw "circle 225,732 225,737 circle 625,732 625,737" room1.miff
# the vice at the bench's left end: iron jaws, a screw and its bar
vice="fill #1a1a1a rectangle 4,548 58,600 fill #2e2e2c rectangle 8,530 54,552 fill #3e3e3a rectangle 10,532 52,540 "
vice+="fill #5a5a56 rectangle 24,600 36,650 fill #8a8a86 rectangle 0,640 60,646 fill #ffffff30 line 10,533 52,533 "
convert room1.miff -draw "$vice" room2.miff

# wheels, springs and screws scattered on the bench
# gear_draw CX CY R TEETH: a brass wheel lying flat, with its shadow, a
# lighter rim on the lit side and a dark hub
gear_draw() {
    printf 'fill #00000070 %s ' "$(gear "$(($1 + 2))" "$(($2 + 3))" "$3" "$4")"
    printf 'fill #a07a30 %s ' "$(gear "$1" "$2" "$3" "$4")"
    printf 'fill #c8a050 circle %d,%d %d,%d ' "$1" "$2" "$1" "$(($2 + $3 * 70 / 100))"
    printf 'fill #8a6420 circle %d,%d %d,%d ' "$1" "$2" "$1" "$(($2 + $3 * 50 / 100))"
    printf 'fill #2a1a0a circle %d,%d %d,%d ' "$1" "$2" "$1" "$(($2 + $3 / 6 + 1))"
}
gears=""
for g in "250 560 18 10" "430 650 24 14" "700 560 14 8" "760 650 20 12" "96 660 12 8" "575 560 10 6"; do
    set -- $g
    gears+="$(gear_draw "$1" "$2" "$3" "$4")"
done
convert room2.miff -draw "$gears" \
    -fill none -stroke '#b8b8c0' -strokewidth 1 -draw "$(awk 'BEGIN{ for (a = 0; a < 4 * 3.1416 * 2; a += 0.25) {
        r1 = 1.5 + a * 0.9; r2 = 1.5 + (a + 0.25) * 0.9;
        printf "line %.1f,%.1f %.1f,%.1f ", 360 + r1 * cos(a), 676 + r1 * sin(a) * 0.5, 360 + r2 * cos(a + 0.25), 676 + r2 * sin(a + 0.25) * 0.5 } }')" \
    -stroke none -fill '#a89a70' -draw "circle 600,676 600,678 circle 612,670 612,672 circle 480,590 480,592" room3.miff

# ---- the gaslight: a warm pool over the bench, the corners dark -----------
convert -size ${W}x${H} xc:black -fill '#ffb860' -draw "ellipse 430,470 420,300 0,360" -blur 0x90 \
    -evaluate multiply 0.5 gaslight.miff
# the fog's cold light through the window, on the sill and the bench's end
convert -size ${W}x${H} xc:black -fill '#6a8aa0' -draw "polygon 40,320 240,320 300,700 0,700" -blur 0x30 \
    -evaluate multiply 0.28 foglight.miff
convert -size 1200x1100 radial-gradient:white-'#282828' -gravity center -crop ${W}x${H}+0+0 +repage vignette.miff
convert room3.miff vignette.miff -compose multiply -composite gaslight.miff -compose screen -composite \
    foglight.miff -compose screen -composite -modulate 92,88 room4.miff
convert room4.miff -paint 2 \( -seed 55 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 room.miff
jpg room.miff "$ROOM/background.jpg"

# ---- the regulator on the wall: a long case, its face grey with grime -------
# regulator FACE BLOTCHES OUT: the regulator with its dial in FACE, and the
# grime's darker blotches over it when BLOTCHES is 1
regulator() {
    local blotches=()
    [ "$2" = 1 ] && blotches=(-fill '#6a7068' -draw "circle 60,60 60,80 circle 92,88 92,100")
    convert -size 150x230 xc:none \
        -fill '#00000060' -draw "roundrectangle 8,10 148,228 8,8" \
        \( oak_dark.miff -crop 140x220+0+40 +repage -modulate 150 \) -geometry +4+4 -compose over -composite \
        -fill '#2a180c' -draw "polygon 0,16 75,0 150,16 150,22 0,22" -fill '#d8a84060' -draw "line 2,17 75,2 line 75,2 148,17" \
        -fill '#1a0e06' -draw "rectangle 14,128 136,220" -fill '#3a2a1a80' -draw "rectangle 18,132 132,216" \
        -fill '#c8a050' -draw "circle 75,200 75,212" -fill none -stroke '#c8a050' -strokewidth 2 -draw "line 75,140 75,190" -stroke none \
        -fill '#a8c0d020' -draw "polygon 22,134 50,134 26,214 22,214" \
        -fill '#b08a40' -draw "circle 75,72 75,122" -fill "$1" -draw "circle 75,72 75,116" \
        "${blotches[@]}" \
        -stroke '#2a2a24' -strokewidth 1 -draw "$(awk 'BEGIN{ for (i = 0; i < 12; i++) { a = i * 3.14159 / 6;
            printf "line %.1f,%.1f %.1f,%.1f ", 75 + 30 * sin(a), 72 - 30 * cos(a), 75 + 38 * sin(a), 72 - 38 * cos(a) } }')" \
        -strokewidth 3 -draw "line 75,72 49,72 line 75,72 72,48" -stroke none -fill '#1a1a14' -draw "circle 75,72 75,75" \
        -fill '#fff0c040' -draw "ellipse 60,54 12,6 0,360" "$3"
}
regulator '#8a9088' 1 regulator.miff
dim regulator.miff "$ROOM/wall_clock.png" 90
# the same regulator once its face is scrubbed: white enamel, no grime (shown
# in place of the grimy one when the close-up's work is done)
regulator '#e8dcc0' 0 regulator_clean.miff
dim regulator_clean.miff "$ROOM/wall_clock_clean.png" 90

# ---- the plans rolled out on the bench, held by a wheel and a tin ----------
convert -size 190x80 xc:none \
    -fill '#00000060' -draw "polygon 10,14 186,10 188,78 6,76" \
    -fill '#c8c0a0' -draw "polygon 8,10 182,6 184,72 4,72" \
    -fill '#a8a080' -draw "polygon 170,6 182,6 184,72 172,72" -fill '#ddd4b4' -draw "ellipse 176,39 6,34 0,360" \
    -fill none -stroke '#3a4a70' -strokewidth 1 \
    -draw "circle 60,40 60,20 circle 60,40 60,30 line 30,40 90,40 line 60,10 60,70 rectangle 104,22 150,62 line 104,42 150,42 line 127,22 127,62 polyline 16,64 40,56 60,64 84,56" \
    -stroke none -fill '#6a5030' -draw "ellipse 20,20 12,8 0,360" -fill '#8a6a40' -draw "ellipse 20,17 12,6 0,360" \
    plans_roll.miff
dim plans_roll.miff "$ROOM/bench_plans.png" 85

# ---- the hidden objects --------------------------------------------------------
# round spectacles folded on the shelf
convert -size 46x18 xc:none -fill none -stroke '#c8a050' -strokewidth 2 \
    -draw "circle 11,9 11,2 circle 35,9 35,2 arc 18,4 28,12 200,340 line 2,8 0,4 line 44,8 46,4" \
    -stroke none -fill '#a0b8c840' -draw "circle 11,9 11,3 circle 35,9 35,3" -fill '#ffffff60' -draw "point 8,6 point 32,6" spectacles.miff
dim spectacles.miff "$ROOM/spectacles.png" 80
# a brass oil can with a long spout at the back of the bench
convert -size 40x44 xc:none -fill '#8a6a28' -draw "ellipse 16,34 14,9 0,360" -fill '#b08a38' -draw "ellipse 16,31 14,8 0,360" \
    -fill '#c8a048' -draw "polygon 10,24 22,24 18,14 14,14" -fill none -stroke '#a88030' -strokewidth 2 -draw "line 18,16 38,2" \
    -stroke none -fill '#f0d89060' -draw "ellipse 10,28 4,3 0,360" oilcan.miff
dim oilcan.miff "$ROOM/oilcan.png" 75
# pliers, open a little, on the bench
convert -size 50x22 xc:none -fill '#5a5a56' -draw "polygon 0,8 22,10 22,13 0,12 polygon 0,16 22,12 22,15 2,20" \
    -fill '#2a2a28' -draw "circle 24,12 24,15" -fill '#7a2a1a' -draw "polygon 26,10 50,4 50,8 26,13 polygon 26,13 50,16 50,20 26,15" \
    -fill '#ffffff30' -draw "line 2,9 20,10" pliers.miff
dim pliers.miff "$ROOM/pliers.png" 80
# an hourglass on the shelf, its sand run through
convert -size 26x44 xc:none -fill '#3a2412' -draw "rectangle 0,0 25,4 rectangle 0,39 25,43" \
    -fill '#5a3a1e' -draw "rectangle 2,4 4,39 rectangle 21,4 23,39" \
    -fill '#c8d0d040' -draw "polygon 6,5 20,5 14,22 20,38 6,38 12,22" \
    -fill '#d8b070' -draw "polygon 7,38 19,38 16,30 10,30" -fill '#ffffff50' -draw "line 8,8 11,18" hourglass.miff
dim hourglass.miff "$ROOM/hourglass.png" 80
# scissors, closed, at the bench's front
convert -size 40x26 xc:none -fill none -stroke '#2a2a28' -strokewidth 3 -draw "circle 7,7 7,2 circle 7,19 7,14" \
    -stroke none -fill '#9a9a96' -draw "polygon 12,9 40,12 40,14 12,12 polygon 12,17 40,14 40,12 12,14" \
    -fill '#ffffff40' -draw "line 14,10 38,12" scissors.miff
dim scissors.miff "$ROOM/scissors.png" 78
# a tallow candle in a tin holder, unlit
convert -size 20x50 xc:none -fill '#6a5a3a' -draw "ellipse 10,46 10,4 0,360" -fill '#e0d6b8' -draw "rectangle 6,10 14,45" \
    -fill '#c8bea0' -draw "rectangle 12,10 14,45" -fill '#1a1a1a' -draw "line 10,4 10,10" -fill '#f0e8d060' -draw "polygon 6,10 8,16 8,24 6,24" candle.miff
dim candle.miff "$ROOM/candle.png" 75

# ---- the brush: a wooden handle, a brass ferrule, a head of bristles --------
# brush ANGLE SPLAY OUT: the brush tilted by ANGLE, its bristles bent by
# SPLAY pixels, on a 72x40 frame
brush() {
    convert -size 72x40 xc:none \
        -fill '#00000050' -draw "roundrectangle 8,28 56,36 3,3" \
        -fill '#6a3a1a' -draw "roundrectangle 4,14 40,24 5,5" -fill '#8a5428' -draw "roundrectangle 6,15 38,19 4,2" \
        -fill '#2a1408' -draw "circle 10,19 10,21" \
        -fill '#b08a38' -draw "rectangle 38,12 46,26" -fill '#f0d08070' -draw "rectangle 39,13 45,15" \
        -fill '#3a2a1a' -draw "polygon 46,12 $((62 + $2)),8 $((66 + $2)),30 46,26" \
        -stroke '#5a4630' -strokewidth 1 \
        -draw "$(for ((k = 0; k < 8; k++)); do printf 'line 46,%d %d,%d ' $((13 + k * 2)) $((63 + $2 + k / 3)) $((9 + k * 3)); done)" \
        -stroke none -background none -rotate "$1" -gravity center -extent 72x40 "$3"
}
# the handle keeps still; only the bristle tips sweep from side to side, so
# the brush lying in the workshop barely stirs, and on the cursor the
# strokes show in the bristles (frame 2 is the brush at rest)
brush 0 3 b0.miff
brush 0 1 b1.miff
brush 0 0 b2.miff
brush 0 -2 b3.miff
convert b0.miff b1.miff b2.miff b3.miff +append brush_strip.miff
dim brush_strip.miff "$ROOM/brush_frames.png" 85
inv_icon b2.miff "$ROOM/brush_icon.png" -24 110

# ---- the watchmaker's lens: a black eyeglass with its lens catching the gas -
convert -size 44x44 xc:none -fill '#00000050' -draw "ellipse 24,38 16,4 0,360" \
    -fill '#1a1a18' -draw "polygon 8,20 36,20 32,38 12,38" -fill '#2e2e2a' -draw "ellipse 22,20 14,5 0,360" \
    -fill '#8aa0b0' -draw "ellipse 22,20 11,4 0,360" -fill '#fff0c0a0' -draw "ellipse 18,19 4,1.5 0,360" \
    -fill '#3a3a36' -draw "ellipse 22,37 10,3 0,360" -fill '#ffffff20' -draw "line 11,24 14,36" lens.miff
dim lens.miff "$ROOM/lens.png" 95
inv_icon lens.miff "$ROOM/lens_icon.png" 12 110
