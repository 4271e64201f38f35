#!/usr/bin/env bash
# The Chronicle's darkroom things in case 2's newsroom, and their two
# close-ups. Runs after chronicle-office.sh, whose newsroom files it adds to
# (its own lines go at their ends, so running it again replaces them).
#   Investigations/Demo2/room_ChronicleOffice/Images/
#     lectern.png     the darkroom's bookings register open on its brass
#                     lectern by the wall (the close-up zoom_Register)
#     lightbox.png    the picture desk's oak light box on the wainscot
#                     (zoom_LightBox), locked until the four bulbs are picked
#     bulb1..4.png, bulbN_icon.png   the bulbs: a ruby safelight bulb on the
#                     bookcase's shelf, an amber one by a typewriter, a green
#                     one pinned to the proof board, a frosted daylight bulb
#                     on the editor's desk; and in the strip
#   Investigations/Demo2/zoom_Register/  (640x480)
#     background.jpg  the ledger's leather covers on the brass lectern
#     back.png, next.png   brass corner tabs with arrows
#     target.png      the red ribbon marker across the spread
#     Sounds: change_page (a heavy page turned), ledger_tap (the room's soft
#             bad click)
#   Language/English/Investigations/Demo2/zoom_Register/
#     page1..4.png    the spreads of handwritten bookings
#   Investigations/Demo2/zoom_LightBox/  (640x480)
#     background.jpg  the oak light box, its frosted glass dark
#     socket1..4.png  porcelain sockets, their enamel rims in the bulbs' tints
#     litI_J.png      bulb I burning in socket J
#     glass_lit.png   the glass glowing
#     plate1..3.png   the plates on the lit glass: the clock tower at night,
#                     a man at the tower door, a face by lamplight
#     back.png, next.png   the brass arrows beside the glass
#     Sounds: bulb_setup (a bulb screwed home, a click and a hum),
#             change_page (a plate slid over glass)
#   and the rooms' definitions and texts (the event that lights the glass
#   is written with the case's others by case-story.sh).
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
ROOM=$INV/room_ChronicleOffice
REG=$INV/zoom_Register
BOX=$INV/zoom_LightBox
REGLOC=$TXT/zoom_Register
mkdir -p "$ROOM/Images" "$REG/Images" "$REG/Sounds" "$BOX/Images" "$BOX/Sounds" "$REGLOC" \
    "$TXT/room_ChronicleOffice" "$TXT/zoom_LightBox"
HAND=$DEJAVU/DejaVuSerifCondensed-Italic.ttf
[ -f "$HAND" ] || HAND=$ITALIC

# The bulbs' tints: glass, a lighter glass, and the glow they throw.
TINTS=("#a01818 #e04a3a #ff3020" "#c07814 #f0b040 #ffb030" "#1e7a34 #5ac070 #40ff70" "#d8d8d0 #ffffff #fff4d8")

# oak W H SEED OUT: oak boards, the grain running across
oak() {
    convert -seed "$3" -size "$1x$2" xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x40+0 -normalize \
        +level 30%,70% \( -size "$1x$2" xc:'#7a4e26' \) +swap -compose overlay -composite "$4"
}

# ==== the newsroom's things ===================================================
# bulb N W H OUT: a pear-shaped bulb on a brass screw cap, upright, in tint N
bulb() {
    read -r glass light _ <<< "${TINTS[$1]}"
    local w=$2 h=$3
    local cx=$((w / 2)) gy=$((h * 40 / 100)) r=$((w * 42 / 100)) capw=$((w * 36 / 100))
    convert -size ${w}x${h} xc:none \
        -fill "$glass" -draw "ellipse $cx,$gy $r,$((h * 36 / 100)) 0,360" \
        -draw "polygon $((cx - r * 6 / 10)),$((gy + h * 24 / 100)) $((cx + r * 6 / 10)),$((gy + h * 24 / 100)) $((cx + capw / 2)),$((h * 76 / 100)) $((cx - capw / 2)),$((h * 76 / 100))" \
        \( -size ${w}x${h} xc:none -fill "$light" -draw "ellipse $((cx - r / 3)),$((gy - h / 10)) $((r / 3)),$((h / 8)) 0,360" -blur 0x2 \) \
        -compose over -composite \
        -fill '#b08a3c' -draw "rectangle $((cx - capw / 2)),$((h * 76 / 100)) $((cx + capw / 2)),$((h * 94 / 100))" \
        -stroke '#6a5020' -strokewidth 1 \
        -draw "line $((cx - capw / 2)),$((h * 81 / 100)) $((cx + capw / 2)),$((h * 83 / 100))" \
        -draw "line $((cx - capw / 2)),$((h * 87 / 100)) $((cx + capw / 2)),$((h * 89 / 100))" -stroke none \
        -fill '#2a2a2a' -draw "ellipse $cx,$((h * 96 / 100)) $((capw / 4)),$((h * 3 / 100)) 0,360" "$4"
}
R=$ROOM/Images
for n in 1 2 3 4; do
    bulb $((n - 1)) 20 30 b$n.miff
    convert b$n.miff \( +clone -background black -shadow 60x1+1+1 \) +swap -background none -layers merge +repage \
        -modulate 80,90 "${PNG_OPTS[@]}" "PNG32:$R/bulb$n.png"
    bulb $((n - 1)) 40 60 bi$n.miff
    inv_icon bi$n.miff "$R/bulb${n}_icon.png"
done
# the green bulb on the proof board hangs by a pin through a paper tag
convert "$R/bulb3.png" -background none -gravity north -splice 0x8 -fill '#d8cca8' -draw "rectangle 6,0 14,9" \
    -fill '#b02020' -draw "circle 10,2 10,4" "${PNG_OPTS[@]}" "PNG32:$R/bulb3.png"
# the daylight bulb lies on its side on the desk
convert "$R/bulb4.png" -background none -rotate -80 +repage -trim +repage "${PNG_OPTS[@]}" "PNG32:$R/bulb4.png"

# the lectern: a brass column and a sloped desk, the ledger open on it
convert -size 70x160 xc:none \
    -fill '#5a3a1c' -draw "polygon 2,30 68,14 68,34 2,50" \
    -fill '#e8dcc0' -draw "polygon 6,28 34,21 34,40 6,46" -fill '#dccfae' -draw "polygon 34,21 64,14 64,32 34,40" \
    -stroke '#8a7a60' -strokewidth 1 -draw "line 10,33 30,28 line 10,37 30,32 line 38,27 60,21 line 38,31 60,25" \
    -stroke none -fill '#a01818' -draw "polygon 33,36 36,35 37,56 34,54" \
    -fill '#9a7a36' -draw "rectangle 31,50 39,146" -fill '#c8a050' -draw "rectangle 33,50 35,146" \
    -fill '#8a6a2c' -draw "polygon 14,160 56,160 46,144 24,144" lect.miff
convert lect.miff \( +clone -background black -shadow 50x3+3+3 \) +swap -background none -layers merge +repage \
    -modulate 82,88 "${PNG_OPTS[@]}" "PNG32:$R/lectern.png"

# the light box: an oak case with a sloped frosted glass, four dark sockets
# along its front rail
oak 120 74 611 lbw.miff
convert lbw.miff -alpha set -background none \
    \( -size 120x74 xc:none -fill white -draw "polygon 6,0 114,0 120,74 0,74" \) -compose copy-opacity -composite \
    -fill '#2c3438' -draw "polygon 14,6 106,6 110,48 10,48" \
    -fill '#3a444a' -draw "polygon 18,10 60,10 56,44 14,44" \
    -fill '#e8e4da' -draw "$(for i in 0 1 2 3; do printf 'circle %d,60 %d,60 ' $((22 + 25 * i)) $((28 + 25 * i)); done)" \
    -fill '#222222' -draw "$(for i in 0 1 2 3; do printf 'circle %d,60 %d,60 ' $((22 + 25 * i)) $((25 + 25 * i)); done)" lb.miff
convert lb.miff \( +clone -background black -shadow 50x3+3+3 \) +swap -background none -layers merge +repage \
    -modulate 80,90 "${PNG_OPTS[@]}" "PNG32:$R/lightbox.png"

# ==== the register's close-up (640x480) ========================================
W=640; H=480
# the wall behind in shadow, the lectern's brass edge, the ledger's covers
noise $W $H 621 2 wall.miff
convert -size ${W}x${H} xc:'#1e2622' wall.miff -compose overlay -composite \
    -fill '#4a2c14' -draw "polygon 0,430 640,430 640,480 0,480" \
    -fill '#9a7a36' -draw "rectangle 20,424 620,436" -fill '#d0aa58' -draw "rectangle 20,424 620,427" \
    -fill '#3a1c10' -draw "roundrectangle 40,30 600,428 10,10" \
    -fill '#5a2a18' -draw "roundrectangle 46,36 594,422 8,8" \
    -fill '#c8a050' -draw "rectangle 46,36 80,70 rectangle 560,36 594,70 rectangle 46,388 80,422 rectangle 560,388 594,422" \
    reg0.miff
convert reg0.miff \( -size ${W}x${H} xc:black -fill white -draw "ellipse 320,230 360,260 0,360" -blur 0x60 \) \
    -compose multiply -composite -modulate 100,90 reg1.miff
finish reg1.miff reg.miff 622
jpg reg.miff "$REG/Images/background.jpg"

# the spreads: two cream pages ruled in columns, bookings written in ink
PX=60; PY=46; PW=520; PH=368
spread() { # N OUT: the empty spread, the page numbers N*2-1 and N*2
    noise $PW $PH $((630 + $1)) 1 sp_noise.miff
    convert -size ${PW}x${PH} xc:'#efe6cc' sp_noise.miff -compose overlay -composite \
        \( -size ${PW}x${PH} xc:none -fill '#00000030' -draw "rectangle 252,0 268,$PH" -blur 0x6 \) -compose over -composite \
        -stroke '#9ab0c8' -strokewidth 1 \
        -draw "$(for y in $(seq 70 22 350); do printf 'line 18,%d 244,%d line 276,%d 502,%d ' $y $y $y $y; done)" \
        -stroke '#c07070' -draw "line 20,48 20,352 line 278,48 278,352" \
        -stroke none -fill '#3a2a1a' -font "$SERIF_BOLD" -pointsize 13 \
        -annotate +24+40 'DARKROOM' -annotate +282+40 'BOOKINGS' \
        -font "$SERIF" -pointsize 9 -annotate +24+62 'Day, hours, name and purpose' \
        -annotate +282+62 'Day, hours, name and purpose' \
        -font "$ITALIC" -pointsize 10 -annotate +120+360 "$(( $1 * 2 - 1 ))" -annotate +380+360 "$(( $1 * 2 ))" \
        "$2"
}
# write FILE IN OUT: the lines "side|text" (0 the left page, 1 the right)
# written in ink on the spread's rules, one booking a line or two
write() {
    local args=() y=(88 88) side text
    while IFS='|' read -r side text; do
        args+=(-annotate "+$((side == 0 ? 24 : 282))+${y[$side]}" "$text")
        y[$side]=$((${y[$side]} + 22))
    done < "$1"
    convert "$2" -fill '#1e2a4a' -font "$HAND" -pointsize 12 "${args[@]}" "$3"
}
cat > p1.txt <<'EOF'
0|Mon. 4th, 8 to 10 am: H. Pike
0|    the fire at the mill
0|Mon. 4th, 2 to 5 pm: R. Doyle
0|    portraits for Sunday
0|Tues. 5th, 9 am to noon: H. Pike
0|Tues. 5th, 6 to 8 pm: T. Marsh
0|    the harbour pictures
0|Wed. 6th, 10 am to 1 pm: R. Doyle
1|Wed. 6th, 4 to 6 pm: press office
1|    the Mayor's ball
1|Thurs. 7th, 8 to 11 am: H. Pike
1|    the regatta
1|Fri. 8th, 9 to 11 am: E. Quill
1|    plates for the engraver
1|Fri. 8th, 7 to 10 pm: T. Marsh
1|Sat. 9th: closed, safelight mended
EOF
cat > p2.txt <<'EOF'
0|Mon. 11th, 8 to 10 am: H. Pike
0|Mon. 11th, 1 to 4 pm: R. Doyle
0|    the new tram line
0|Tues. 12th, 9 am to noon: E. Quill
0|Tues. 12th, 5 to 7 pm: T. Marsh
0|    the warehouse fire
1|Wed. 13th, 8 to 10 am: H. Pike
1|Wed. 13th, 2 to 6 pm: R. Doyle
1|    the council
1|Wed. 13th, 8 to 9 pm: press office
EOF
cat > p3.txt <<'EOF'
0|Wed. 13th, 9 to 11 pm: R. Doyle
0|    (cancelled)
0|Thurs. 14th, 8 to 11 am: H. Pike
0|Thurs. 14th, noon to 3 pm: E. Quill
1|Thurs. 14th, 4 to 6 pm: R. Doyle
1|    the clock tower
1|Thurs. 14th, 6 to 8 pm: T. Marsh
1|    (not come)
EOF
cat > p4.txt <<'EOF'
0|Thurs. 14th, 8 to 10 pm:
0|    the room aired
1|Thurs. 14th, 10 pm to midnight:
1|    V. ASHDOWN, for Mr Crane
1|Fri. 15th: the red bulbs gone
1|    from the shelf
EOF
for n in 1 2 3 4; do
    spread $n sp$n.miff
    write p$n.txt sp$n.miff spw$n.miff
    convert spw$n.miff -blur 0x0.4 -modulate 94,90 "${PNG_OPTS[@]}" "PNG32:$REGLOC/page$n.png"
done
# the booking of that night underlined, and its page dog-eared
convert "$REGLOC/page4.png" -stroke '#8a1a1a' -strokewidth 2 -fill none -draw "line 282,114 436,114" \
    -stroke none -fill '#d8ccae' -draw "polygon 520,368 520,338 490,368" "${PNG_OPTS[@]}" "PNG32:$REGLOC/page4.png"

# brass corner tabs: a rounded triangle with an arrow pressed in
tab() { # DIRECTION OUT
    convert -size 54x54 xc:none -fill '#8a6a2c' -draw "roundrectangle 0,0 53,53 8,8" \
        -fill '#c8a050' -draw "roundrectangle 3,3 50,50 6,6" \
        -fill '#e8cc80' -draw "roundrectangle 5,5 48,20 4,4" \
        -fill '#4a3410' -draw "$([ "$1" = back ] && echo 'polygon 14,27 32,15 32,39' || echo 'polygon 40,27 22,15 22,39')" \
        -draw "$([ "$1" = back ] && echo 'rectangle 30,23 42,31' || echo 'rectangle 12,23 24,31')" tab.miff
    convert tab.miff \( +clone -background black -shadow 60x2+2+2 \) +swap -background none -layers merge +repage \
        "${PNG_OPTS[@]}" "PNG32:$2"
}
tab back "$REG/Images/back.png"
tab next "$REG/Images/next.png"
# the ribbon marker: red silk over the gutter, its end forked
convert -size 20x400 xc:none -fill '#8a1010' -draw "polygon 3,0 17,0 17,392 10,380 3,392" \
    -fill '#c03030' -draw "rectangle 6,0 9,384" -blur 0x0.5 \
    \( +clone -background black -shadow 50x2+2+2 \) +swap -background none -layers merge +repage \
    "${PNG_OPTS[@]}" "PNG32:$REG/Images/target.png"

# ==== the light box's close-up (640x480) =======================================
# oak all round, the sloped frosted glass in its rebate, the front rail with
# its sockets' holes, the bench below
oak $W $H 641 boxoak.miff
noise 400 250 642 1.5 frost.miff
GX=120; GY=36; GW=400; GH=250
convert boxoak.miff \
    -fill '#3a2410' -draw "rectangle $((GX - 10)),$((GY - 10)) $((GX + GW + 9)),$((GY + GH + 9))" \
    \( -size ${GW}x${GH} xc:'#2a3236' frost.miff -compose overlay -composite \) -geometry +$GX+$GY -compose over -composite \
    -fill '#5a3418' -draw "rectangle 40,320 600,440" -fill '#8a5a30' -draw "rectangle 40,320 600,326" \
    -fill '#2a1808' -draw "rectangle 0,452 640,480" \
    -fill '#c8a050' -draw "circle 60,60 64,60 circle 580,60 584,60 circle 60,400 64,400 circle 580,400 584,400" box0.miff
finish box0.miff box1.miff 643
jpg box1.miff "$BOX/Images/background.jpg"
# the glass lit: a warm white glow, brighter in the middle
convert -size ${GW}x${GH} xc:'#f4ecd8' frost.miff -compose overlay -composite \
    \( -size ${GW}x${GH} radial-gradient:'#ffffff'-'#c8bca0' \) -compose multiply -composite \
    "${PNG_OPTS[@]}" "PNG32:$BOX/Images/glass_lit.png"

# the sockets: porcelain cups, the enamel rim in the bulb's tint
SX=(140 240 340 440); SY=350; SW=64
for j in 1 2 3 4; do
    read -r glass light _ <<< "${TINTS[$((j - 1))]}"
    convert -size ${SW}x${SW} xc:none -fill "$glass" -draw "circle 32,32 32,2" \
        -fill "$light" -draw "circle 32,32 32,6" -fill "$glass" -draw "circle 32,32 32,9" \
        -fill '#f2efe6' -draw "circle 32,32 32,12" -fill '#c8c4b8' -draw "circle 34,34 34,16" \
        -fill '#1a1a1a' -draw "circle 32,32 32,22" -fill '#8a7040' -draw "circle 32,32 32,25" \
        -fill '#1a1a1a' -draw "circle 32,32 32,28" \
        \( +clone -background black -shadow 60x2+2+3 \) +swap -background none -layers merge +repage \
        -crop ${SW}x${SW}+0+0 +repage "${PNG_OPTS[@]}" "PNG32:$BOX/Images/socket$j.png"
done
# the lights: bulb I burning in socket J, its glow on the glass above and
# on the socket's rim; a bulb in a socket not its own burns as brightly
LW=96; LH=150; LY=$((SY + SW / 2 - 126))
for i in 1 2 3 4; do
    read -r glass light glow <<< "${TINTS[$((i - 1))]}"
    bulb $((i - 1)) 52 78 lb$i.miff
    convert lb$i.miff -fill "$light" -colorize 35% lbl$i.miff
    convert -size ${LW}x${LH} xc:none \( -size ${LW}x${LH} xc:none -fill "$glow" -draw "circle 48,50 48,4" -blur 0x14 \
        -channel A -evaluate multiply 0.75 +channel \) -compose over -composite \
        lbl$i.miff -geometry +22+12 -compose over -composite \
        -fill '#fffef0' -draw "ellipse 48,40 6,10 0,360" -blur 0x0.6 lit$i.miff
    for j in 1 2 3 4; do
        png lit$i.miff "$BOX/Images/lit${i}_$j.png"
    done
done
# the plates: glass negatives printed positive by the light, in sepia from
# dark umber to cream over their whole range, so that the lit glass shows
# them clearly (the mount's border laid on with plain "over": the grain's
# overlay would darken the whole plate)
plate() { # N OUT: a picture of 300x200 in a black glass mount
    convert -size 300x200 xc:'#2a2418' "$1" -compose over -composite -colorspace gray -auto-level -gamma 1.3 \
        -colorspace sRGB +level-colors '#24180c','#f6e6c4' \
        \( -seed "$3" -size 300x200 xc:gray50 +noise gaussian -colorspace gray -blur 0x0.8 +level 44%,56% \) \
        -compose overlay -composite -compose over -bordercolor '#101010' -border 8 -alpha set -channel A -evaluate set 94% +channel \
        "${PNG_OPTS[@]}" "PNG32:$2"
}
# the clock tower at night, its face lit, rooftops in the rain
convert -size 300x200 gradient:'#303848'-'#0c1018' -fill '#141820' -draw "rectangle 128,30 172,200" \
    -draw "polygon 124,30 176,30 150,2" -fill '#f0e8c8' -draw "circle 150,64 150,50" -fill '#201810' \
    -draw "line 150,64 150,54 line 150,64 158,66" \
    -fill '#0a0c10' -draw "polygon 0,160 40,140 80,150 110,130 128,150 128,200 0,200" \
    -draw "polygon 172,140 210,150 240,128 300,146 300,200 172,200" \
    -fill '#d0b870' -draw "rectangle 60,170 64,176 rectangle 220,160 224,166 rectangle 260,172 264,178" tower.miff
plate tower.miff "$BOX/Images/plate1.png" 651
# a man at the tower door: a figure in a long coat and hat by the arch
convert -size 300x200 xc:'#3a3a3a' -fill '#5a5a58' -draw "rectangle 0,0 300,200" \
    -fill '#2a2a28' -draw "rectangle 90,20 210,200" -fill '#101010' -draw "roundrectangle 114,60 186,200 36,36" \
    -fill '#c8c0a8' -draw "circle 150,92 150,84" -fill '#181818' -draw "polygon 134,86 166,86 160,78 140,78" \
    -draw "polygon 128,100 172,100 180,196 120,196" -fill '#909088' -draw "rectangle 224,40 236,120" \
    -fill '#e0d8b0' -draw "circle 230,52 230,46" door.miff
plate door.miff "$BOX/Images/plate2.png" 652
# a face by lamplight: a man's face half in shadow, a moustache, a collar
convert -size 300x200 xc:'#141414' \( -size 300x200 xc:none -fill '#f0d8a8' -draw "circle 110,60 110,10" -blur 0x30 \) \
    -compose screen -composite -fill '#b89870' -draw "ellipse 150,96 44,60 0,360" \
    -fill '#201810' -draw "ellipse 170,96 26,60 0,360" -draw "ellipse 150,40 46,16 180,360" \
    -fill '#2a1a10' -draw "ellipse 134,88 6,3 0,360 ellipse 166,88 6,3 0,360" \
    -draw "polygon 128,124 172,124 164,132 136,132" -fill '#e8e0d0' -draw "polygon 110,156 150,176 190,156 196,200 104,200" \
    face.miff
plate face.miff "$BOX/Images/plate3.png" 653
# brass arrows beside the glass, for the plates
tab back "$BOX/Images/back.png"
tab next "$BOX/Images/next.png"

# ==== the sounds =============================================================
SR=44100
OGG_SERIAL=6565
# a heavy page turned: a slow rustle rising and falling, a soft slap at the end
sx -n -r $SR -c 1 rustle.wav synth 0.5 pinknoise highpass 500 lowpass 5000 fade q 0.2 0.5 0.25 gain -n -18
sx -n -r $SR -c 1 slap.wav synth 0.09 brownnoise lowpass 900 fade l 0 0.09 0.08 gain -n -16 pad 0.42 0
sx -m rustle.wav slap.wav page.wav
ogg page.wav "$REG/Sounds/change_page.ogg"
sx -n -r $SR -c 1 tap.wav synth 0.08 brownnoise lowpass 600 fade l 0 0.08 0.07 gain -n -26 pad 0 0.03
ogg tap.wav "$REG/Sounds/ledger_tap.ogg"
printf '%s 1\n' change_page.ogg ledger_tap.ogg > "$REG/Sounds/_sounds.list"
# a bulb screwed home: a short grind, the click, then the filament's hum
sx -n -r $SR -c 1 grind.wav synth 0.25 whitenoise bandpass 2500 1200 tremolo 18 80 fade q 0.02 0.25 0.05 gain -n -24
sx -n -r $SR -c 1 click.wav synth 0.03 whitenoise highpass 2000 fade l 0 0.03 0.028 gain -n -12 pad 0.26 0
sx -n -r $SR -c 1 hum.wav synth 0.7 sine 100 sine 200 fade q 0.05 0.7 0.4 gain -n -28 pad 0.3 0
sx -m grind.wav click.wav hum.wav setup.wav
ogg setup.wav "$BOX/Sounds/bulb_setup.ogg"
# a plate slid over glass: a smooth squeak-free hiss, high and thin
sx -n -r $SR -c 1 slide.wav synth 0.4 whitenoise bandpass 5500 2500 fade q 0.08 0.4 0.2 gain -n -24
ogg slide.wav "$BOX/Sounds/change_page.ogg"
printf '%s 1\n' bulb_setup.ogg change_page.ogg > "$BOX/Sounds/_sounds.list"

# ==== the definitions ==========================================================
MARK='; ---- the darkroom'"'"'s things, added by tools/demo-data/darkroom.sh'
# strip what an earlier run added, then add it again
unmark() { sed -i "/^; ---- the darkroom's things, added by/,\$d" "$1"; }

# the newsroom
sed -i '/^lectern\.png \|^lightbox\.png \|^bulb[1-4]\.png \|^bulb[1-4]_icon\.png /d' "$R/_images.list"
printf '%s 8888 8888\n' lectern.png lightbox.png bulb1.png bulb1_icon.png bulb2.png bulb2_icon.png bulb3.png \
    bulb3_icon.png bulb4.png bulb4_icon.png >> "$R/_images.list"
# the lectern by the wall between the bookcase and the window, the light
# box on the wainscot behind the right desk; the ruby bulb on the bookcase's
# lowest shelf, the amber one by the right typewriter, the green one on the
# proof board, the daylight bulb by the editor's door
BULBS="1:156:368 2:462:506 3:548:232 4:712:556"
unmark "$ROOM/objects.ini"
{
    echo "$MARK"
    image_object lectern lectern 200 358
    image_object lightbox lightbox 470 392
    for b in $BULBS; do IFS=: read -r n x y <<< "$b"; image_object bulb$n bulb$n "$x" "$y"; done
} >> "$ROOM/objects.ini"
unmark "$ROOM/items.ini"
{
    echo "$MARK"
    cat <<'INI'

; The darkroom's bookings register, open on its lectern.
[Register]
Class = ZoomRoom
Object = lectern
UseRoom = zoom_Register

; The picture desk's light box: locked until every bulb of its group is
; picked.
[LightBox]
Class = ZoomRoom
Object = lightbox
UseRoom = zoom_LightBox
DependenceFromInvisibleGroup = Bulbs
INI
    for n in 1 2 3 4; do printf '\n[BULB0%s]\nObject = bulb%s\nGroup = Bulbs\nIsQuestItem = 1\n' $n $n; done
} >> "$ROOM/items.ini"
unmark "$ROOM/Tovah.ai"
{
    echo "$MARK"
    printf '\n[Register]\nUseTo = ONESELF\n\n[LightBox]\nUseTo = ONESELF\n'
    # A bulb goes into the strip only when it is used on something: each is
    # for its own socket of the light box, whose room takes it from the strip
    # itself; the lit bulb named here stays hidden until then, so no click
    # applies it.
    for n in 1 2 3 4; do printf '\n[BULB0%s]\nAbout = bulb%s_about\nUseTo = zoom_LightBox:%s_LIT_%s\n' $n $n $n $n; done
} >> "$ROOM/Tovah.ai"
sed -i '/^Register \|^LightBox \|^BULB0[1-4] \|^bulb[1-4]_about /d' "$TXT/room_ChronicleOffice/items.txt"
cat >> "$TXT/room_ChronicleOffice/items.txt" <<'TXT'
Register "Darkroom register"
LightBox "Light box"
BULB01 "Ruby bulb"
BULB02 "Amber bulb"
BULB03 "Green bulb"
BULB04 "Daylight bulb"
bulb1_about "A ruby safelight bulb from the darkroom shelf. The light box's socket has a red rim."
bulb2_about "An amber bulb, hidden under a typewriter's cover. Someone meant it to stay hidden."
bulb3_about "A green bulb pinned to the proof board with a tag: 'for the picture desk'."
bulb4_about "A frosted daylight bulb, left in the editor's tray."
TXT

# the register's close-up
printf '%s\n' "background.jpg 0565 8888" "back.png 8888 8888" "next.png 8888 8888" "target.png 8888 8888" \
    > "$REG/Images/_images.list"
printf '%s 8888 8888\n' page1.png page2.png page3.png page4.png > "$REGLOC/_images.list"
{
    echo "; The register's spreads (pictures with words, in the language's folder),"
    echo "; its ribbon and its corner tabs, drawn by tools/demo-data/darkroom.sh."
    echo "; The spreads after the first are turned to by fading: they start clear."
    for n in 1 2 3 4; do
        image_object page$n page$n $PX $PY
        [ $n -gt 1 ] && printf 'Color = 0x00FFFFFF\n'
    done
    image_objects target:310,34 back:40,380 next:546,380
} > "$REG/objects.ini"
{
    echo "; The spreads of the darkroom's bookings, the ribbon and the two tabs."
    for n in 1 2 3 4; do printf '\n[PAGE%s]\nObject = page%s\n' $n $n; done
    # The ribbon counts as won once the register has stepped a frame (every
    # item starts locked and unlocks at its first step).
    printf '\n[TARGET]\nObject = target\nIsWinItem = UNLOCKED\n\n[BACK]\nObject = back\n\n[NEXT]\nObject = next\n'
    cat <<'INI'

; Thursday night's booking, on the last spread: nothing to draw, an item
; that locks with the NEXT tab, which the register locks on its last
; spread. After NEXT (items step in this order), so it follows the tab in
; the same frame; its won state is lost when it locks, which the case's
; event reads as the last spread reached.
[THURSDAY]
Visible = 0
IsWinItem = UNLOCKED
DependenceFromAccessItem = NEXT
INI
} > "$REG/items.ini"
cat > "$REG/room.ini" <<'INI'
; The darkroom's bookings register, open on its brass lectern: its spreads
; turned with the brass tabs at the corners.

[Room]
Class = ReservationsRegisterRoom
; a click on nothing is a knuckle on the ledger, not the wrong-click sound
SoundOnBadClick = ledger_tap

[GAME]
pagesCount = 4
showAfterReset = 1
INI
cat > "$REG/Tovah.ai" <<'INI'
; What Tovah says at the register.

[ROOM]
FirstEnter = register_first
EnterToRoom = register_enter
RoomTask = register_task
; the notepad's line under the heading: Thursday night's booking, struck
; by the case's event once the last spread is open
MustClickItems = THURSDAY
INI
cat > "$TXT/zoom_Register/room.txt" <<'TXT'
register_first "The darkroom's bookings. Whoever developed plates here on Thursday night had to sign for it."
register_enter "The darkroom register, open on its lectern."
register_task "Leaf through the bookings:"
TXT
cat > "$TXT/zoom_Register/items.txt" <<'TXT'
PAGE1 "Bookings"
PAGE2 "Bookings"
PAGE3 "Bookings"
PAGE4 "Bookings"
THURSDAY "Thursday night's booking"
TXT

# the light box's close-up
{
    echo "background.jpg 0565 8888"
    printf '%s 8888 8888\n' glass_lit.png plate1.png plate2.png plate3.png back.png next.png \
        socket1.png socket2.png socket3.png socket4.png
    for i in 1 2 3 4; do for j in 1 2 3 4; do echo "lit${i}_$j.png 8888 8888"; done; done
} > "$BOX/Images/_images.list"
{
    echo "; The light box's glass lit, its plates, the sockets and every bulb burning"
    echo "; in every socket, drawn by tools/demo-data/darkroom.sh. The plates after"
    echo "; the first are turned to by fading: they start clear."
    image_object glass_lit glass_lit $GX $GY
    for n in 1 2 3; do
        image_object plate$n plate$n $((GX + 42)) $((GY + 17))
        [ $n -gt 1 ] && printf 'Color = 0x00FFFFFF\n'
    done
    image_object back back $((GX - 64)) $((GY + 98))
    image_object next next $((GX + GW + 10)) $((GY + 98))
    for j in 1 2 3 4; do
        image_object socket$j socket$j "${SX[$((j - 1))]}" $SY
    done
    for i in 1 2 3 4; do for j in 1 2 3 4; do
        image_object lit${i}_$j lit${i}_$j $((${SX[$((j - 1))]} + SW / 2 - LW / 2)) $LY
    done; done
} > "$BOX/objects.ini"
{
    cat <<'INI'
; The glass, lit once every bulb burns in its own socket; the plates on it
; and the arrows that turn them; the four sockets, and bulb I burning in
; socket J (I_LIT_J), hidden until a bulb is put there.

[GLASS_LIT]
Object = glass_lit
Visible = 0

[PAGE1]
Object = plate1
Visible = 0

[PAGE2]
Object = plate2

[PAGE3]
Object = plate3

[BACK]
Object = back
Visible = 0

[NEXT]
Object = next
Visible = 0
INI
    for j in 1 2 3 4; do printf '\n[SOCKET%s]\nObject = socket%s\n' $j $j; done
    for i in 1 2 3 4; do for j in 1 2 3 4; do
        printf '\n[%s_LIT_%s]\nObject = lit%s_%s\nVisible = 0\n' $i $j $i $j
    done; done
} > "$BOX/items.ini"
cat > "$BOX/room.ini" <<'INI'
; The picture desk's light box: four coloured bulbs screwed into their
; sockets light its glass, and the last plates developed here can be seen
; on it.

[Room]
Class = DilaryLightsPuzzle
SoundOnBadClick = ledger_tap

; Bulb I is BULB0I in Tovah's strip, socket J the item SOCKETJ, and bulb I
; burning in socket J the item I_LIT_J.
[Table]
count = 4
outsideLamp = BULB
hole = SOCKET
insideLamp = _LIT_

; The plates on the glass, shown once it is lit.
[GAME]
pagesCount = 3
showAfterReset = 0
INI
cat > "$BOX/Tovah.ai" <<'INI'
; What Tovah says at the light box.

[ROOM]
FirstEnter = lightbox_first
EnterToRoom = lightbox_enter
RoomTask = lightbox_task
; the notepad's line under the heading: the plates on the lit glass, struck
; by the case's event that lights it
MustClickItems = GLASS_LIT
INI
cat > "$TXT/zoom_LightBox/room.txt" <<'TXT'
lightbox_first "The picture desk's light box, its bulbs gone. The sockets' rims are painted: red, amber, green and white."
lightbox_enter "The light box on the picture desk."
lightbox_task "Light the light box:"
TXT
cat > "$TXT/zoom_LightBox/items.txt" <<'TXT'
PAGE1 "Plate"
PAGE2 "Plate"
PAGE3 "Plate"
GLASS_LIT "Thursday night's plates"
TXT
# the light box needs its own sound for a bad click: the register's tap
cp "$REG/Sounds/ledger_tap.ogg" "$BOX/Sounds/ledger_tap.ogg"
printf '%s 1\n' bulb_setup.ogg change_page.ogg ledger_tap.ogg > "$BOX/Sounds/_sounds.list"

# ---- the case's own files --------------------------------------------------
# both close-ups join the investigation's list after the diary's
if ! grep -qx zoom_Register "$INV/_rooms.list"; then
    sed -i 's/^zoom_AppointmentBook$/zoom_AppointmentBook\nzoom_Register\nzoom_LightBox/' "$INV/_rooms.list"
fi
# (the glass lit once every bulb burns in its own socket is one of the
# case's events, which case-story.sh writes with their lines)
