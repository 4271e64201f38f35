#!/usr/bin/env bash
# The constabulary's crime laboratory of the investigation "Demo2", and its
# two close-ups. Makes the pictures, the sounds, and the rooms' definitions
# and texts (the bottles' words come from one list, so that both close-ups
# show the same labels).
#   Investigations/Demo2/CrimeLab/Images/background.jpg  845x768  the lab at
#                                 night: white tiles, a frosted window, the
#                                 fume cupboard, two enamel lamps, a long
#                                 bench with a microscope and glassware
#   .../bottles.png 176x120       the wall shelf of labelled reagent bottles:
#                                 the zoom item Bottles
#   .../bench.png 212x96          the test bench's rack, burner and pipette
#                                 stand: the zoom item Bench
#   .../tongs, flask, slides, spirit_lamp, mortar   Tovah's hidden objects
#   Investigations/Demo2/zoom_CrimeLabButtles/  640x420, the shelf close up:
#                                 background.jpg, bottle.png 88x200 (a
#                                 brown-glass bottle, its label blank: B1..B5
#                                 write the contents on it), tag.png 88x200
#                                 (a paper tag tied at the neck, clear
#                                 elsewhere: TB1..TB5 write on it),
#                                 lab_note.png (LAB_NOTE, the note behind the
#                                 shelf); Sounds/buttles_select.ogg (a glass
#                                 clink), buttles_swap.ogg (two bottles slid
#                                 on wood), buttles_win.ogg (a soft chime),
#                                 buttles_tap.ogg (a fingertip on the shelf:
#                                 the room's bad click)
#   Investigations/Demo2/zoom_CrimeLabMain/Images/bottle_small.png and
#                                 tag_small.png 56x128, the same bottles for
#                                 the test bench's shelf (lab-bench.sh makes
#                                 the rest of the bench)
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
LAB=$INV/CrimeLab
SHELF=$INV/zoom_CrimeLabButtles
BENCH=$INV/zoom_CrimeLabMain
for d in "$LAB/Images" "$SHELF/Images" "$SHELF/Sounds" "$BENCH/Images" "$INV/Evidence_box/Images" \
    "$TXT/CrimeLab" "$TXT/zoom_CrimeLabButtles" "$TXT/zoom_CrimeLabMain"; do mkdir -p "$d"; done

# The five bottles: item, what its label says, what its paper tag says.
BOTTLES="B1|Luminol|blood
B2|Silver nitrate|prints
B3|Zinc and acid|arsenic
B4|Ferric chloride|ink
B5|Copper sulphate|sugar"

# ---- shared textures -----------------------------------------------------------------------
# tiles W H OUT SEED: glazed white tiles of 42 pixels, grey grout, each tile
# a little off in tone, a faint gloss
tiles() {
    local w=$1 h=$2
    awk -v w="$w" -v h="$h" -v s="$4" 'BEGIN{ srand(s); for (y = 0; y < h; y += 42) for (x = 0; x < w; x += 42) {
        c = 214 + int(rand() * 14); printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d\n", c, c, c - 6, x + 1, y + 1, x + 40, y + 40
        printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d rectangle %d,%d %d,%d\n", c + 18, c + 18, c + 12, x + 1, y + 1, x + 40, y + 2, x + 1, y + 1, x + 2, y + 40
        printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d rectangle %d,%d %d,%d\n", c - 22, c - 22, c - 26, x + 1, y + 39, x + 40, y + 40, x + 39, y + 1, x + 40, y + 40 } }' \
        > tiles_$4.mvg
    convert -size ${w}x${h} xc:'#8e8e88' -draw "$(cat tiles_$4.mvg)" \
        \( -seed "$4" -size ${w}x${h} xc:gray50 +noise gaussian -colorspace gray -blur 0x3 +level 44%,56% \) \
        -compose overlay -composite "$3"
}
# wood W H OUT SEED TONE: oak along x
wood() {
    convert -seed "$4" -size $(( $1 / 4 + 1 ))x$2 xc:gray50 +noise gaussian -colorspace gray -resize "$1x$2!" \
        -motion-blur 0x30+0 -normalize +level 38%,62% grain_$4.miff
    convert -size $1x$2 xc:"$5" grain_$4.miff -compose overlay -composite "$3"
}

# ---- a bottle: brown glass, shoulders, a ground-glass stopper, a cream label ----------------
# bottle W H OUT [FROM TO]: the label blank (the room writes on it) from
# FROM% to TO% of the height (56% to 84% unless given)
bottle() {
    local w=$1 h=$2 cx=$(( $1 / 2 ))
    local neck=$(( w * 16 / 100 )) body=$(( w * 44 / 100 )) sh=$(( h * 36 / 100 )) top=$(( h * 14 / 100 ))
    local ly0=$(( h * ${4:-56} / 100 )) ly1=$(( h * ${5:-84} / 100 ))
    convert -size ${w}x${h} xc:none \
        -fill '#00000060' -draw "ellipse $((cx + 3)),$((h - 4)) $((body + 2)),4 0,360" \
        -fill '#3a1c08' -draw "path 'M $((cx - neck)),$top L $((cx - neck)),$((sh - h / 14)) Q $((cx - body)),$((sh - h / 30)) $((cx - body)),$((sh + h / 12)) L $((cx - body)),$((h - 8)) Q $((cx - body)),$((h - 3)) $((cx - body + 6)),$((h - 3)) L $((cx + body - 6)),$((h - 3)) Q $((cx + body)),$((h - 3)) $((cx + body)),$((h - 8)) L $((cx + body)),$((sh + h / 12)) Q $((cx + body)),$((sh - h / 30)) $((cx + neck)),$((sh - h / 14)) L $((cx + neck)),$top Z'" \
        bottle_shape.miff
    # the glass lit from the left: a warm amber edge, a long highlight
    convert bottle_shape.miff \
        \( -size ${w}x${h} xc:black -sparse-color barycentric "0,0 #a05a1c $w,0 #1e0c04" \) \
        -compose src-in -composite \
        -fill '#ffe0b070' -draw "roundrectangle $((cx - body + 5)),$((sh + h / 10)) $((cx - body + 9)),$((h - 14)) 2,2" \
        -fill '#ffe8c840' -draw "rectangle $((cx - neck + 2)),$((top + 4)) $((cx - neck + 4)),$((sh - h / 12))" \
        -fill '#ffffff30' -draw "rectangle $((cx + body - 8)),$((sh + h / 8)) $((cx + body - 6)),$((h - 20))" \
        -fill '#5a3a1a' -draw "rectangle $((cx - neck - 2)),$((top - 2)) $((cx + neck + 2)),$((top + 4))" \
        -fill '#c8c0b0' -draw "roundrectangle $((cx - neck + 1)),2 $((cx + neck - 1)),$((top - 1)) 3,3" \
        -fill '#e8e2d8' -draw "ellipse $cx,3 $((neck + 2)),3 0,360" -fill '#ffffff90' -draw "rectangle $((cx - neck + 3)),4 $((cx - neck + 4)),$((top - 3))" \
        -fill '#e8dcb8' -draw "rectangle $((cx - body + 4)),$ly0 $((cx + body - 4)),$ly1" \
        -fill none -stroke '#7a2a1a' -strokewidth 1 -draw "rectangle $((cx - body + 6)),$((ly0 + 2)) $((cx + body - 6)),$((ly1 - 2))" \
        -stroke none -fill '#00000020' -draw "rectangle $((cx + body - 10)),$ly0 $((cx + body - 4)),$ly1" \
        "$3"
}
# tag W H OUT: a paper tag hung by a string at the neck, clear elsewhere;
# its writing field from 26% to 40% of the height
tag() {
    local w=$1 h=$2 cx=$(( $1 / 2 ))
    local y0=$(( h * 25 / 100 )) y1=$(( h * 41 / 100 )) tw=$(( w * 40 / 100 ))
    convert -size ${w}x${h} xc:none \
        -fill none -stroke '#d8d0b8' -strokewidth 1 -draw "line $((cx - w / 8)),$((h * 20 / 100)) $((cx - tw + 4)),$((y0 + 3))" \
        -stroke none -fill '#00000050' -draw "polygon $((cx - tw + 2)),$((y0 + 2)) $((cx + tw + 2)),$((y0 + 2)) $((cx + tw + 2)),$((y1 + 2)) $((cx - tw + 2)),$((y1 + 2))" \
        -fill '#efe6cc' -draw "polygon $((cx - tw + 6)),$y0 $((cx + tw)),$y0 $((cx + tw)),$y1 $((cx - tw + 6)),$y1 $((cx - tw)),$(((y0 + y1) / 2))" \
        -fill '#b8a880' -draw "circle $((cx - tw + 6)),$(((y0 + y1) / 2)) $((cx - tw + 8)),$(((y0 + y1) / 2))" \
        -fill '#c8b89060' -draw "rectangle $((cx - tw + 6)),$((y1 - 2)) $((cx + tw)),$y1" \
        -rotate 0 "$3"
}
# the shelf's labels carry a whole series of five names: a tall label
bottle 88 200 b_big.miff 44 90
png b_big.miff "$SHELF/Images/bottle.png"
tag 88 200 t_big.miff
png t_big.miff "$SHELF/Images/tag.png"
bottle 56 128 b_small.miff
png b_small.miff "$BENCH/Images/bottle_small.png"
tag 56 128 t_small.miff
png t_small.miff "$BENCH/Images/tag_small.png"

# ---- the laboratory ------------------------------------------------------------------------
W=845; H=768
tiles $W 560 wall0.miff 901
# a frosted window high on the back wall, the night beyond it blue; a
# dark dado of tiles under the bench line
convert wall0.miff \
    -fill '#30343a' -draw "rectangle 300,34 548,206" \
    \( -size 236x160 gradient:'#3a4a66'-'#1a2232' \( -seed 902 -size 236x160 xc:gray50 +noise gaussian -colorspace gray -blur 0x6 +level 40%,60% \) \
    -compose overlay -composite \) -geometry +306+40 -compose over -composite \
    -fill '#30343a' -draw "rectangle 422,40 426,200 rectangle 306,118 542,122" \
    -fill '#cdd8e860' -draw "polygon 310,44 360,44 330,114 310,114" \
    -fill '#5a6a52' -draw "rectangle 0,430 845,446" -fill '#3e4a38' -draw "rectangle 0,446 845,452" wall1.miff
# the fume cupboard on the left: a mahogany cabinet, its glass sash half
# up, a retort stand and a flask inside, a flue into the ceiling
convert wall1.miff \
    -fill '#00000070' -draw "rectangle 34,96 274,560" \
    -fill '#4a2416' -draw "rectangle 24,86 264,560 rectangle 120,0 168,86" \
    -fill '#2a140c' -draw "rectangle 40,108 248,500" \
    -fill '#6a3a20' -draw "rectangle 24,86 264,100 rectangle 24,500 264,512" \
    -fill none -stroke '#1a2a22' -strokewidth 2 -draw "line 120,160 120,480 line 96,480 150,480 line 120,300 170,300" \
    -stroke '#6a8a7a' -strokewidth 1 -draw "ellipse 170,330 14,14 0,360" -stroke none \
    -fill '#3a7a5aa0' -draw "ellipse 170,336 12,8 0,180" \
    -fill '#c8e0e030' -draw "rectangle 40,108 248,300" \
    -fill '#6a3a20' -draw "rectangle 36,296 252,308" -fill '#b89868' -draw "rectangle 130,300 158,306" \
    -fill '#ffffff40' -draw "polygon 60,112 90,112 60,200" lab0.miff
# two white enamel lamps on their cords
convert lab0.miff -fill none -stroke '#202020' -strokewidth 2 -draw "line 420,0 420,60 line 700,0 700,60" -stroke none \
    -fill '#e8e8e0' -draw "path 'M 392,84 Q 420,50 448,84 Z' path 'M 672,84 Q 700,50 728,84 Z'" \
    -fill '#fff4c8' -draw "ellipse 420,84 22,5 0,360 ellipse 700,84 22,5 0,360" lab1.miff
# the wall shelf on the right, where the zoom item's bottles stand; a
# chart of the elements beside the window
convert lab1.miff \
    -fill '#e8e0c8' -draw "rectangle 580,60 740,170" -fill none -stroke '#8a7a60' -strokewidth 1 \
    -draw "$(for ((x = 590; x < 730; x += 14)); do for ((y = 76; y < 160; y += 14)); do printf 'rectangle %d,%d %d,%d ' $x $y $((x + 10)) $((y + 10)); done; done)" \
    -stroke none -fill '#3a2a1a' -draw "rectangle 584,64 736,72" lab2.miff
# the long bench: a black slate top across the room, cupboards below
wood $W 230 bench_wood.miff 903 '#5a3620'
convert bench_wood.miff \
    -fill '#00000060' -draw "$(for x in 0 170 340 510 680; do printf 'rectangle %d,40 %d,230 ' $((x + 4)) $((x + 8)); done)" \
    -fill '#7a5030' -draw "$(for x in 0 170 340 510 680; do printf 'rectangle %d,60 %d,200 ' $((x + 22)) $((x + 150)); done)" \
    -fill '#5a3620' -draw "$(for x in 0 170 340 510 680; do printf 'rectangle %d,68 %d,192 ' $((x + 30)) $((x + 142)); done)" \
    -fill '#c8a050' -draw "$(for x in 0 170 340 510 680; do printf 'roundrectangle %d,120 %d,128 3,3 ' $((x + 70)) $((x + 102)); done)" \
    benchfront.miff
convert lab2.miff -background '#2a1a10' -extent ${W}x${H} benchfront.miff -geometry +0+538 -compose over -composite \
    -fill '#1a1c1e' -draw "rectangle 0,520 845,548" -fill '#3a3e42' -draw "rectangle 0,520 845,523" \
    -fill '#00000080' -draw "rectangle 0,548 845,556" lab3.miff
# on the bench: a brass microscope, flasks, a retort, a rack of tubes
convert lab3.miff \
    -fill '#00000060' -draw "ellipse 690,522 46,6 0,360 ellipse 500,522 30,4 0,360" \
    -fill '#2a2a2a' -draw "rectangle 654,506 726,520" -fill '#8a6a2a' -draw "rectangle 680,420 694,506" \
    -fill '#c8a048' -draw "polygon 672,380 694,376 712,452 696,456" -fill '#2a2a2a' -draw "rectangle 668,448 712,460" \
    -fill '#e8c868' -draw "rectangle 676,376 690,386" -fill '#c8a048' -draw "ellipse 700,480 18,6 0,360" \
    -fill '#a8d0c860' -draw "polygon 480,520 520,520 506,480 506,456 494,456 494,480" \
    -fill '#c83a3a90' -draw "polygon 484,518 516,518 508,498 492,498" \
    -fill none -stroke '#d8e8e8a0' -strokewidth 1 -draw "polygon 480,520 520,520 506,480 506,456 494,456 494,480" -stroke none \
    -fill '#6a8aa060' -draw "ellipse 790,500 20,20 0,360 rectangle 786,452 794,482" \
    -fill none -stroke '#d8e8e8a0' -strokewidth 1 -draw "ellipse 790,500 20,20 0,360 line 794,452 830,440" -stroke none \
    -fill '#3a2418' -draw "rectangle 580,480 640,520" \
    -fill '#c8d8e0a0' -draw "$(for x in 586 598 610 622 634; do printf 'rectangle %d,450 %d,500 ' $x $((x + 6)); done)" \
    -fill '#3a7ac0a0' -draw "rectangle 598,478 604,500" -fill '#c0a03aa0' -draw "rectangle 622,470 628,500" lab4a.miff
# the fume cupboard's sash: a lit glass pane with a green glow from the
# flask inside, brass pulls; panels on its lower doors
convert lab4a.miff \
    \( -size 208x192 gradient:'#6a8a7a50'-'#10181400' \) -geometry +40+108 -compose screen -composite -compose over \
    -fill '#ffffff28' -draw "polygon 150,112 200,112 120,296 70,296" \
    -fill '#c8a048' -draw "roundrectangle 104,292 124,298 2,2 roundrectangle 164,292 184,298 2,2" \
    -fill none -stroke '#6a3a20' -strokewidth 3 -draw "rectangle 48,318 136,488 rectangle 152,318 240,488" \
    -stroke '#2a140c' -strokewidth 1 -draw "rectangle 54,324 130,482 rectangle 158,324 234,482" -stroke none \
    -fill '#c8a048' -draw "circle 140,404 140,408 circle 148,404 148,408" lab4b.miff
# a clock over the shelf; a notice board of pinned papers and a
# photograph; the gas taps along the bench's edge; a stack of ledgers
convert lab4b.miff \
    -fill '#00000050' -draw "circle 794,262 794,296" -fill '#3a2414' -draw "circle 790,258 790,292" \
    -fill '#f0ead8' -draw "circle 790,258 790,286" -fill none -stroke '#2a2a2a' -strokewidth 2 \
    -draw "line 790,258 790,238 line 790,258 806,266" -stroke '#8a8070' -strokewidth 1 \
    -draw "$(for a in 0 30 60 90 120 150 180 210 240 270 300 330; do awk -v a=$a 'BEGIN{ r = a * 3.14159 / 180; printf "line %d,%d %d,%d ", 790 + 24 * sin(r), 258 - 24 * cos(r), 790 + 27 * sin(r), 258 - 27 * cos(r) }'; done)" \
    -stroke none -fill '#00000050' -draw "rectangle 310,262 470,382" -fill '#6a4a2a' -draw "rectangle 304,256 464,376" \
    -fill '#b89868' -draw "rectangle 312,264 456,368" \
    -fill '#efe6d0' -draw "polygon 322,272 372,270 374,330 324,332" -fill '#e8e0c0' -draw "polygon 384,276 444,280 440,316 382,312" \
    -fill '#d8d0b8' -draw "polygon 392,322 450,320 452,360 394,362" -fill '#4a4038' -draw "rectangle 330,340 370,362" \
    -fill '#8a7a6a' -draw "ellipse 350,348 6,6 0,360 rectangle 342,354 358,362" \
    -fill '#b0301c' -draw "circle 346,274 346,277 circle 414,279 414,282 circle 420,323 420,326" \
    -fill none -stroke '#3a3a5a' -strokewidth 1 \
    -draw "line 328,284 364,283 line 328,292 360,291 line 328,300 366,299 line 328,308 356,307 line 390,288 436,290 line 390,298 430,300 line 398,334 444,332 line 398,344 436,342" \
    -stroke none -fill '#8a8a8a' -draw "$(for x in 40 220 460 640 820; do printf 'rectangle %d,526 %d,534 ' $x $((x + 6)); done)" \
    -fill '#c8a048' -draw "$(for x in 40 220 460 640 820; do printf 'rectangle %d,522 %d,526 ' $((x - 2)) $((x + 8)); done)" \
    -fill '#5a2a1a' -draw "rectangle 16,500 86,512" -fill '#2a3a4a' -draw "rectangle 20,488 84,500" -fill '#6a5a2a' -draw "rectangle 14,478 80,488" \
    -fill '#e8e0c8' -draw "rectangle 84,502 86,510 rectangle 82,490 84,498 rectangle 78,480 80,486" lab4.miff
# the lamps' warm pools on the bench and the wall; the night through the
# window; the corners darker
convert -size ${W}x${H} xc:black -fill '#fff0c8' -draw "ellipse 420,380 300,260 0,360 ellipse 700,380 220,240 0,360" -blur 0x80 \
    -evaluate multiply 0.35 lamp_light.miff
convert -size ${W}x${H} xc:black -fill '#fff8e0' -draw "ellipse 420,90 30,12 0,360 ellipse 700,90 30,12 0,360" -blur 0x14 \
    \( -size ${W}x${H} xc:black -fill '#5a5030' -draw "polygon 400,88 440,88 560,520 280,520 polygon 680,88 720,88 830,520 570,520" \
    -blur 0x26 \) -compose screen -composite glow.miff
convert -size 1200x1100 radial-gradient:white-'#202020' -gravity center -crop ${W}x${H}+0+0 +repage vignette.miff
convert lab4.miff vignette.miff -compose multiply -composite lamp_light.miff -compose screen -composite \
    glow.miff -compose screen -composite -modulate 92,84 -paint 1 \
    \( -seed 904 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 lab.miff
jpg lab.miff "$LAB/Images/background.jpg"

# the dimmed look of the room's things
dim() {
    convert "$1" -blur 0x0.4 -modulate "${3:-82},85" -fill '#2a2010' -colorize 10% "${PNG_OPTS[@]}" "PNG32:$2"
}
# the zoom item Bottles: the wall shelf under the chart with five small
# brown bottles, their cream labels
convert b_small.miff -resize 28x64 sb.miff
convert -size 176x120 xc:none -fill '#00000060' -draw "rectangle 6,102 174,116" \
    -fill '#4a2e1a' -draw "rectangle 2,96 172,108" -fill '#6a4428' -draw "rectangle 2,96 172,99" \
    -fill '#3a2414' -draw "polygon 20,108 30,108 30,118 polygon 146,108 156,108 146,118" \
    sb.miff -geometry +10+32 -composite sb.miff -geometry +42+32 -composite sb.miff -geometry +74+32 -composite \
    sb.miff -geometry +106+32 -composite sb.miff -geometry +138+32 -composite bottles.miff
dim bottles.miff "$LAB/Images/bottles.png" 90
# the zoom item Bench: the test bench's rack of tubes, a spirit burner and
# the pipette on its stand
convert -size 212x96 xc:none -fill '#00000060' -draw "ellipse 106,88 100,7 0,360" \
    -fill '#6a4a2a' -draw "rectangle 8,54 120,86" -fill '#8a6238' -draw "rectangle 8,54 120,60" \
    -fill '#d8e4e8b0' -draw "$(for x in 16 36 56 76 96; do printf 'roundrectangle %d,14 %d,70 4,4 ' $x $((x + 10)); done)" \
    -fill '#c04040c0' -draw "rectangle 17,50 25,68" -fill '#40a060c0' -draw "rectangle 37,44 45,68" \
    -fill '#4060c0c0' -draw "rectangle 57,54 65,68" -fill '#c0a040c0' -draw "rectangle 77,40 85,68" \
    -fill '#2a2a2a' -draw "rectangle 140,80 200,86 rectangle 166,10 172,80" -fill '#c8a048' -draw "rectangle 150,24 190,30" \
    -fill '#d8e8e8c0' -draw "rectangle 176,30 180,70" -fill '#303030' -draw "ellipse 178,30 5,4 0,360" \
    -fill '#a8c0c860' -draw "ellipse 150,70 12,12 0,360" -fill '#ffc86090' -draw "ellipse 150,56 3,6 0,360" bench.miff
dim bench.miff "$LAB/Images/bench.png" 90
# Tovah's hidden objects
convert -size 50x14 xc:none -fill none -stroke '#9a9a9a' -strokewidth 3 -draw "line 2,7 34,3 line 2,7 34,11" \
    -stroke '#6a6a6a' -strokewidth 2 -draw "line 34,3 48,6 line 34,11 48,8" -stroke none tongs.miff
dim tongs.miff "$LAB/Images/tongs.png"
convert -size 26x40 xc:none -fill '#b8d8d880' -draw "polygon 2,38 24,38 16,16 16,2 10,2 10,16" \
    -fill '#60a070b0' -draw "polygon 4,36 22,36 18,26 8,26" -fill none -stroke '#e0f0f0' -strokewidth 1 \
    -draw "polygon 2,38 24,38 16,16 16,2 10,2 10,16" -stroke none flask.miff
dim flask.miff "$LAB/Images/flask.png" 88
convert -size 36x20 xc:none -fill '#2a3a5a' -draw "rectangle 0,2 36,20" -fill '#3a4a6a' -draw "rectangle 0,2 36,6" \
    -fill '#d8e8f0c0' -draw "rectangle 4,8 32,12" -fill '#e8e0c8' -draw "rectangle 12,14 24,18" slides.miff
dim slides.miff "$LAB/Images/slides.png"
convert -size 24x30 xc:none -fill '#c8d8e0a0' -draw "ellipse 12,22 10,8 0,360" -fill '#8a6a2a' -draw "rectangle 10,8 14,14" \
    -fill '#ffd070' -draw "ellipse 12,5 3,5 0,360" -fill '#ffffffa0' -draw "ellipse 12,6 1,2 0,360" spirit.miff
dim spirit.miff "$LAB/Images/spirit_lamp.png" 90
convert -size 34x26 xc:none -fill '#d8d4c8' -draw "path 'M 2,8 Q 17,34 32,8 Z'" -fill '#a8a498' -draw "ellipse 17,8 15,4 0,360" \
    -fill '#6a5a4a' -draw "polygon 20,8 30,0 33,2 23,10" mortar.miff
dim mortar.miff "$LAB/Images/mortar.png" 85

# ---- the shelf close up (zoom_CrimeLabButtles) ------------------------------------------------
W=640; H=420
tiles $W $H sw0.miff 911
wood $W 60 shelf_wood.miff 912 '#5a3420'
# the shelf board at y 330, its front edge, iron brackets; a dark gap
# behind the bottles where the note will show
convert sw0.miff -fill '#00000070' -draw "rectangle 0,338 640,352" \
    shelf_wood.miff -geometry +0+326 -compose over -composite \
    -fill '#7a4a2a' -draw "rectangle 0,326 640,332" -fill '#2a160c' -draw "rectangle 0,384 640,388" \
    -fill '#202020' -draw "polygon 70,386 84,386 84,420 polygon 556,386 570,386 556,420" \
    -fill '#c8b890' -draw "rectangle 18,40 130,120" -fill '#2a2a2a' \
    -draw "rectangle 30,52 118,56 rectangle 30,66 106,68 rectangle 30,76 112,78 rectangle 30,86 100,88 rectangle 30,96 110,98" \
    -fill '#b0301c' -draw "circle 124,46 124,49" shelf0.miff
convert -size ${W}x${H} xc:black -fill '#fff0c8' -draw "ellipse 300,140 340,260 0,360" -blur 0x70 -evaluate multiply 0.3 sl.miff
convert -size 860x700 radial-gradient:white-'#262626' -gravity center -crop ${W}x${H}+0+0 +repage sv.miff
convert shelf0.miff sv.miff -compose multiply -composite sl.miff -compose screen -composite -modulate 94,80 -paint 1 \
    \( -seed 913 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 shelf.miff
jpg shelf.miff "$SHELF/Images/background.jpg"
# the note found behind the shelf: a folded sheet, a few lines in ink
convert -size 96x64 xc:none -fill '#00000050' -draw "polygon 6,8 94,4 92,62 8,62" \
    -fill '#efe8d4' -draw "polygon 2,4 90,0 88,58 4,58" -fill '#d8d0b8' -draw "polygon 46,2 90,0 88,58 48,58" \
    -fill none -stroke '#2a2a50' -strokewidth 1 -draw "line 10,14 40,13 line 10,22 38,22 line 10,30 42,29 line 54,14 82,12 line 54,22 80,21" \
    -stroke '#8a2a1a' -draw "line 54,38 70,38" -stroke none note.miff
png note.miff "$SHELF/Images/lab_note.png"

# ---- sounds --------------------------------------------------------------------------------
R=44100
S=$SHELF/Sounds
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 6060 -o "$2" ogg_in.wav; }
# a glass clink: two thin partials dying fast, a touch of room
sx -n -r $R -c 1 cl1.wav synth 0.5 sine 2637 sine 4186 sine 6200 remix - fade l 0.001 0.5 0.48 vol 0.4
sx cl1.wav clink.wav reverb 20 50 30 pad 0 0.1 gain -n -12
ogg clink.wav "$S/buttles_select.ogg"
# two bottles slid over wood, a soft knock as they stop
sx -n -r $R -c 1 sl1.wav synth 0.35 brownnoise lowpass 900 highpass 120 fade t 0.05 0.35 0.12 vol 0.6
sx -n -r $R -c 1 sl2.wav synth 0.3 brownnoise lowpass 700 highpass 140 fade t 0.06 0.3 0.1 vol 0.5
sx -n -r $R -c 1 kn.wav synth 0.08 sine 180 fade l 0 0.08 0.07 vol 0.5
sx sl2.wav sl2p.wav pad 0.12 0
sx kn.wav knp.wav pad 0.42 0
sx -m sl1.wav sl2p.wav knp.wav swap.wav pad 0 0.1 gain -n -14
ogg swap.wav "$S/buttles_swap.ogg"
# a soft chime: three bell notes rising
for n in 1:1047:0 2:1319:0.18 3:1568:0.36; do
    IFS=: read -r i f d <<< "$n"
    sx -n -r $R -c 1 ch$i.wav synth 1.4 sine "$f" sine "$(awk -v f="$f" 'BEGIN{ print f * 2.01 }')" remix - \
        fade l 0.005 1.4 1.35 vol 0.35 pad "$d" 0
done
sx -m ch1.wav ch2.wav ch3.wav chime.wav reverb 30 50 50 gain -n -10
ogg chime.wav "$S/buttles_win.ogg"
# a fingertip on the shelf's edge
sx -n -r $R -c 1 tp.wav synth 0.05 pinknoise lowpass 1000 fade l 0 0.05 0.045 pad 0 0.04 gain -n -24
ogg tp.wav "$S/buttles_tap.ogg"
printf '%s 1\n' buttles_select.ogg buttles_swap.ogg buttles_win.ogg buttles_tap.ogg > "$S/_sounds.list"

# ---- lists, definitions and texts -------------------------------------------------------------
printf '%s\n' "background.jpg 0565 8888" bottles bench tongs flask slides spirit_lamp mortar |
    sed '2,$s/$/.png 8888 8888/' > "$LAB/Images/_images.list"
printf '%s\n' "background.jpg 0565 8888" bottle tag lab_note | sed '2,$s/$/.png 8888 8888/' > "$SHELF/Images/_images.list"

cat > "$LAB/room.ini" <<'INI'
; The constabulary's crime laboratory at night: the fume cupboard, the
; reagent shelf and the test bench.

[Room]
Class = RoomBase
INI
{
    echo "; The pictures of the laboratory, drawn by tools/demo-data/crime-lab.sh."
    for o in bottles:590,178 bench:300,432 tongs:736,508 flask:214,266 slides:392,502 spirit_lamp:548,494 mortar:108,474; do
        xy=${o#*:}
        printf '\n[%s]\nClass = image\nImage = %s\nX = %s\nY = %s\n' "${o%%:*}" "${o%%:*}" "${xy%,*}" "${xy#*,}"
    done
} > "$LAB/objects.ini"
{
    echo "; The things of the laboratory: five hidden objects on Tovah's list, the"
    echo "; reagent shelf and the test bench, each looked at closer by a click."
    for o in Tongs:tongs Flask:flask Slides:slides SpiritLamp:spirit_lamp Mortar:mortar; do
        printf '\n[%s]\nObject = %s\nIsISpyItem = 1\nDiffLevel = 1\n' "${o%%:*}" "${o#*:}"
    done
    printf '\n[Bottles]\nClass = ZoomRoom\nObject = bottles\nUseRoom = zoom_CrimeLabButtles\n'
    printf '\n[Bench]\nClass = ZoomRoom\nObject = bench\nUseRoom = zoom_CrimeLabMain\n'
} > "$LAB/items.ini"
cat > "$LAB/Tovah.ai" <<'INI'
; What Tovah says and does in the laboratory.

[ROOM]
FirstEnter = crimelab_first
EnterToRoom = crimelab_enter
RoomTask = crimelab_task
ISpyItemsCount = 5
ISpyDiffLevel = 1

[Bottles]
UseTo = ONESELF

[Bench]
UseTo = ONESELF
INI

# objects ROOM BOTTLE TAG X0 STEP Y HBORDER VBORDER TAGVBORDER FONTSIZE
# [LABELFONTSIZE]: the bottles and their tags, text objects over their
# pictures, the words from the room's texts (the labels in FONTSIZE unless
# given)
objects() {
    local i=0 x
    while IFS='|' read -r item label tagword; do
        x=$(( $4 + i * $5 ))
        printf '\n[%s]\nClass = text\nImage = %s\nX = %d\nY = %d\nHorzBorders = %d\nVertBorders = %d\n' \
            "${item,,}" "$2" "$x" "$6" "$7" "$8"
        printf 'HorzFormat = center\nVertFormat = bottom\nFont = Serif\nFontSize = %s\nTextColor = FF3A1A0E\nStringID = %s:%s\n' \
            "${11:-${10}}" "$1" "$item"
        printf '\n[t%s]\nClass = text\nImage = %s\nX = %d\nY = %d\nHorzBorders = %d\nVertBorders = %d\n' \
            "${item,,}" "$3" "$x" "$6" "$7" "$9"
        # the tag lies on its bottle: the click goes through to the bottle
        printf 'HorzFormat = center\nVertFormat = top\nFont = Serif\nFontSize = %s\nTextColor = FF2A2A4A\nStringID = %s:T%s\nAlphaClick = 255\n' \
            "${10}" "$1" "$item"
        i=$((i + 1))
    done <<< "$BOTTLES"
}
# items ROOM: the bottles, then their tags over their necks
items() {
    while IFS='|' read -r item _ _; do printf '\n[%s]\nObject = %s\n' "$item" "${item,,}"; done <<< "$BOTTLES"
    while IFS='|' read -r item _ _; do printf '\n[T%s]\nObject = t%s\n' "$item" "${item,,}"; done <<< "$BOTTLES"
}
# texts: each bottle's and tag's words
texts() {
    while IFS='|' read -r item label tagword; do printf '%s "%s"\nT%s "%s"\n' "$item" "$label" "$item" "$tagword"; done <<< "$BOTTLES"
}

cat > "$SHELF/room.ini" <<'INI'
; The reagent shelf close up: five brown bottles and their paper tags. A
; click picks a bottle, a click on another changes the two round (their
; tags with them), and the test bench's shelf shows the same.

[Room]
Class = CrimeLabButtles
; a click beside the bottles is a fingertip on the shelf
SoundOnBadClick = buttles_tap

[Options]
Order = B1, B2, B3, B4, B5
ItemToShow = zoom_CrimeLabButtles:LAB_NOTE
INI
{
    echo "; The pictures of the shelf, drawn by tools/demo-data/crime-lab.sh: the"
    echo "; bottles stand on the board at y 330; each tag hangs at its bottle's neck"
    echo "; (the same place, its picture clear elsewhere). The note lies in the dark"
    echo "; behind the shelf until the bottles are in order."
    printf '\n[lab_note]\nClass = image\nImage = lab_note\nX = 420\nY = 262\n'
    objects zoom_CrimeLabButtles bottle tag 48 112 130 12 22 50 0.62 0.42
} > "$SHELF/objects.ini"
{
    echo "; The things of the shelf: the note (hidden until the bottles are in"
    echo "; order, then evidence), the bottles and their tags."
    printf '\n[LAB_NOTE]\nObject = lab_note\nIsQuestItem = 1\nVisible = 0\n'
    items
} > "$SHELF/items.ini"
{
    cat <<'INI'
; What Tovah says and does at the reagent shelf.

[ROOM]
FirstEnter = buttles_first
EnterToRoom = buttles_enter
RoomTask = buttles_task
; the notepad's line under the heading: the note behind the bottles
QuestItemsToFind = LAB_NOTE

[LAB_NOTE]
About = lab_note_about
ClickUse = EVIDENCE
UseTo = NONE
INI
    while IFS='|' read -r item _ _; do printf '\n[%s]\nUseTo = ONESELF\n' "$item"; done <<< "$BOTTLES"
} > "$SHELF/Tovah.ai"

cat > "$TXT/CrimeLab/room.txt" <<'TXT'
crimelab_first "The constabulary's laboratory. Inspector Graves said I might look, so long as I touch nothing. Well."
crimelab_enter "The laboratory again, its lamps lit over the benches."
crimelab_task "Search the laboratory:"
TXT
cat > "$TXT/CrimeLab/items.txt" <<'TXT'
Tongs "Crucible tongs"
Flask "Small flask"
Slides "Box of slides"
SpiritLamp "Spirit lamp"
Mortar "Mortar"
Bottles "Reagent shelf"
Bench "Test bench"
TXT
{
    cat <<'TXT'
buttles_first "The reagents, and their tags all in a muddle. Click a bottle, then another to change them round."
buttles_enter "The reagent shelf."
buttles_task "Put the reagents in order:"
lab_note_about "A note pushed behind the shelf: someone wanted the arsenic test done first, and in a hurry."
MSG_WINORDER "Every bottle where the bench wants it. And there was something behind them."
TXT
    texts
} > "$TXT/zoom_CrimeLabButtles/room.txt"
cat > "$TXT/zoom_CrimeLabButtles/items.txt" <<'TXT'
LAB_NOTE "Note from behind the shelf"
TXT
