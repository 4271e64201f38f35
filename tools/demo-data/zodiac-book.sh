#!/usr/bin/env bash
# The Clock Tower Society's almanac on the editor's desk, the close-up of
# case 2's newsroom whose clasp takes four zodiac medallions. Runs after
# chronicle-office.sh, which draws the almanac in the newsroom and the four
# medallions about it.
#   Investigations/Demo2/zoom_ZodiacBook/  (720x560)
#     background.jpg  the editor's desk under the lamp, the blotter's edge
#     cover.png       the almanac closed: dark green morocco, gilt tooling,
#                     its clasp a ring of four empty sockets at twelve,
#                     three, six and nine o'clock, each framed by its
#                     constellation's gilt stars and name (Aries, Cancer,
#                     Libra, Capricorn), which tell the medallion it takes
#     place1..4.png   a socket's rim lit
#     fig1..4.png     a medallion seated (Aries, Cancer, Libra, Capricorn)
#     scr1..4.png     the medallions at cursor size
#     open_locks.png  the clasp sprung
#     open.png        the book open on pasted photographs
#     fotos.png       the Society before the new tower, 1906 (evidence)
#     Sounds: zodiak_item_right, zodiak_item_wrong, zodiak_book_open,
#             zodiak_tap (the room's soft bad click)
#   and the room's definitions and texts.
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
ROOM=$INV/zoom_ZodiacBook
I=$ROOM/Images
mkdir -p "$I" "$ROOM/Sounds" "$TXT/zoom_ZodiacBook"
W=720; H=560
# the clasp's centre on the cover and the sockets' distance from it
CX=360; CY=250; RR=96; SR_=34
# the sockets' centres: twelve, three, six and nine o'clock
SOCKETS=("$CX $((CY - RR))" "$((CX + RR)) $CY" "$CX $((CY + RR))" "$((CX - RR)) $CY")
GLYPHS=("♈" "♋" "♎" "♑")
NAMES=(ARIES CANCER LIBRA CAPRICORN)
SYM=$DEJAVU/DejaVuSans.ttf

# ==== the desk and the closed almanac ===========================================
convert -seed 901 -size ${W}x120 xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x50+0 -normalize -level 25%,75% grain_h.miff
convert -size ${W}x${H} xc:'#3e2412' grain_h.miff -compose overlay -composite \
    -fill '#1e3a28' -draw "rectangle 0,470 720,560" -fill '#c8a04a' -draw "rectangle 0,468 720,470" desk.miff
convert -size $((W + 200))x$((H + 200)) radial-gradient:white-'#303030' -gravity center -crop ${W}x${H}+0+0 +repage vig.miff
convert desk.miff vig.miff -compose multiply -composite \
    \( -size ${W}x${H} xc:black -fill '#ffc070' -draw "ellipse 360,200 320,240 0,360" -blur 0x70 -evaluate multiply 0.35 \) \
    -compose screen -composite \( -seed 902 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite desk1.miff
jpg desk1.miff "$I/background.jpg"

# the cover: morocco, a gilt border, the title, the clasp's ring and the
# four constellations round its sockets. Each sign's stars run out from its
# socket's rim, joined by gilt lines, and end at the sign's name, so the
# cover says which medallion each socket takes: Aries above and right of
# the top socket, Cancer below the right one, Libra left of the bottom one,
# Capricorn above the left one.
STARS=(
    "32,-12 48,-22 66,-26 74,-20"
    "18,30 30,50 22,64 40,72"
    "-30,18 -48,34 -66,30 -78,42 -62,52"
    "-20,-28 -36,-44 -58,-42 -72,-56 -52,-62"
)
LABELS=("+286+72" "+318+296" "+58+338" "+36+124")
constellation_lines() { # N X Y: the gilt lines joining sign N's stars about (X, Y)
    local x=$2 y=$3 pts="" p
    for p in ${STARS[$1]}; do pts+="$((x + ${p%,*})),$((y + ${p#*,})) "; done
    printf 'polyline %s ' "$pts"
}
constellation_stars() { # N X Y: sign N's stars about (X, Y), the first the brightest
    local x=$2 y=$3 r=3 p
    for p in ${STARS[$1]}; do
        printf 'circle %d,%d %d,%d ' $((x + ${p%,*})) $((y + ${p#*,})) $((x + ${p%,*} + r)) $((y + ${p#*,}))
        r=2
    done
}
convert -size 430x430 xc:'#1e3a26' \
    \( -seed 903 -size 430x430 xc:gray50 +noise gaussian -colorspace gray -blur 0x0.8 \) -compose soft-light -composite \
    \( -size 430x430 xc:black -fill white -draw "roundrectangle 0,0 429,429 12,12" \) -alpha off -compose copy-opacity -composite \
    -fill none -stroke '#c8a04a' -strokewidth 3 -draw "roundrectangle 14,14 416,416 8,8" \
    -strokewidth 1 -draw "roundrectangle 22,22 408,408 6,6" -stroke none -compose over \
    \( +clone -background black -shadow 70x4+5+6 \) +swap -background none -layers merge +repage cover0.miff
# the ring and the sockets, in the cover's own coordinates (the cover at
# (145, 35))
OX=145; OY=35
ring="circle $((CX - OX)),$((CY - OY)) $((CX - OX + RR)),$((CY - OY))"
sockets=""
for n in 0 1 2 3; do
    read -r x y <<< "${SOCKETS[$n]}"
    sockets+="circle $((x - OX)),$((y - OY)) $((x - OX + SR_)),$((y - OY)) "
done
lines=""
stars=""
for n in 0 1 2 3; do
    read -r x y <<< "${SOCKETS[$n]}"
    lines+=$(constellation_lines $n $((x - OX)) $((y - OY)))
    stars+=$(constellation_stars $n $((x - OX)) $((y - OY)))
done
names=()
for n in 0 1 2 3; do names+=(-annotate "${LABELS[$n]}" "${NAMES[$n]}"); done
convert cover0.miff -fill none -stroke '#c8a04a' -strokewidth 5 -draw "$ring" \
    -stroke '#d8b860b0' -strokewidth 1 -draw "$lines" -stroke none \
    -fill '#2a1a0a' -draw "$sockets" -fill none -stroke '#a8823a' -strokewidth 4 -draw "$sockets" -stroke none \
    -fill '#f4e4a8' -draw "$stars" \
    -font "$SERIF_BOLD" -pointsize 18 -fill '#d8b860' -gravity north -annotate +0+30 'THE CLOCK TOWER SOCIETY' \
    -font "$SERIF" -pointsize 13 -annotate +0+54 'ALMANAC · MCMVI' -gravity northwest \
    -font "$SERIF_BOLD" -pointsize 11 -fill '#e0c070' "${names[@]}" cover.miff
png cover.miff "$I/cover.png"
# a socket's rim lit: a warm ring over a breath of light, which the hidden
# socket also takes its clicks by
for n in 1 2 3 4; do
    convert -size 76x76 xc:none -fill '#ffd87010' -draw "circle 38,38 38,4" \
        -fill none -stroke '#ffd870' -strokewidth 6 -draw "circle 38,38 38,6" -blur 0x2 \
        -stroke '#fff0c0' -strokewidth 2 -draw "circle 38,38 38,6" place.miff
    png place.miff "$I/place$n.png"
done
# a medallion: a brass disc, its sign raised in the middle; seated and at
# cursor size
for n in 1 2 3 4; do
    g=${GLYPHS[$((n - 1))]}
    convert -size 64x64 xc:none -fill '#6a4a18' -draw "circle 32,33 32,2" -fill '#c89a40' -draw "circle 32,32 32,3" \
        -fill '#e8c470' -draw "circle 28,28 28,10" -blur 0x0.6 -fill '#c89a40' -draw "circle 32,32 32,10" \
        -fill none -stroke '#7a5418' -strokewidth 2 -draw "circle 32,32 32,6" -stroke none \
        -font "$SYM" -pointsize 30 -fill '#5a3a10' -gravity center -annotate +1+1 "$g" -fill '#f0d890' -annotate +0+0 "$g" \
        fig.miff
    png fig.miff "$I/fig$n.png"
    convert fig.miff -resize 48x48 \( +clone -background black -shadow 60x2+2+2 \) +swap -background none -layers merge +repage scr.miff
    png scr.miff "$I/scr$n.png"
done
# the clasp sprung: its brass tongue lifted off the ring
convert -size 120x60 xc:none -fill '#00000080' -draw "roundrectangle 6,10 118,58 10,10" \
    -fill '#b08a3a' -draw "roundrectangle 0,0 112,48 10,10" -fill '#d8b060' -draw "roundrectangle 4,4 108,20 8,8" locks.miff
png locks.miff "$I/open_locks.png"
# the book open: two cream pages, photographs pasted on them. It lies at
# (50, 28) and reaches past the closed cover on every side, so that
# nothing of the cover (its title) shows round it; the pages' pictures
# stand where they stood when the book lay at (50, 70). Two sepia
# photographs are pasted in: the tower in its scaffolding, and the great
# dial hoisted into it; the third place, where the Society's portrait
# lies, is a bare patch of page between four paper corners.
convert -size 228x152 gradient:'#c8b894'-'#8a7a5a' \
    -fill '#5a4a34' -draw "polygon 90,152 90,40 114,14 138,40 138,152" \
    -stroke '#3a2e1e' -strokewidth 2 -draw "$(for y in 40 64 88 112 136; do printf 'line 78,%d 150,%d ' $y $y; done)" \
    -draw "line 78,30 78,152 line 150,30 150,152 line 78,40 150,88 line 150,88 78,136" -stroke none \
    -fill '#3a3020' -draw "rectangle 0,132 228,152 polygon 0,132 30,118 60,126 60,132 polygon 168,132 198,112 228,124 228,132" \
    -font "$SERIF" -pointsize 9 -fill '#e8dcc0' -annotate +6+146 'THE TOWER RISING, 1905' photo_a.miff
convert -size 218x142 gradient:'#b8a880'-'#7a6a4c' \
    -fill '#e8dcc0' -draw "circle 109,62 109,14" -fill none -stroke '#3a3020' -strokewidth 3 -draw "circle 109,62 109,14" \
    -strokewidth 2 -draw "line 109,62 109,28 line 109,62 132,70 line 20,0 96,20 line 198,0 122,20" -stroke none \
    -fill '#2a2218' -draw "$(for x in 30 52 166 188; do printf 'ellipse %d,120 8,22 0,360 circle %d,92 %d,100 ' $x $x $x; done)" \
    -fill '#3a3020' -draw "rectangle 0,128 218,142" -font "$SERIF" -pointsize 9 -fill '#e8dcc0' -annotate +6+138 'THE DIAL HOISTED' photo_c.miff
convert -size 620x462 xc:none -fill '#00000090' -draw "roundrectangle 8,10 619,461 10,10" \
    -fill '#1e3a26' -draw "roundrectangle 0,0 612,454 10,10" -fill '#efe4c8' -draw "rectangle 14,12 598,442" -fill '#c8bca0' -draw "rectangle 318,12 324,442" \
    -fill '#3a3020' -draw "rectangle 40,82 276,242 rectangle 346,272 572,422" \
    -fill '#e4d8ba' -draw "rectangle 96,268 304,426" \
    -fill '#3a3020' -draw "polygon 96,268 114,268 96,286 polygon 304,268 286,268 304,286 polygon 96,426 114,426 96,408 polygon 304,426 286,426 304,408" \
    photo_a.miff -geometry +44+86 -compose over -composite photo_c.miff -geometry +350+276 -compose over -composite \
    -font "$SERIF" -pointsize 12 -fill '#3a3020' -annotate +346+102 'Members at the' -annotate +346+120 'new tower, 1906' \
    -colorspace sRGB open.miff
png open.miff "$I/open.png"
# the Society before the new tower: a sepia group portrait, the clock face
# over them (drawn where the book's right page holds it)
convert -size 236x162 gradient:'#b8a888'-'#6a5a40' \
    -fill '#4a3e2a' -draw "polygon 98,162 98,30 118,6 138,30 138,162" -fill '#e8dcc0' -draw "circle 118,46 118,58" \
    -fill '#2a2218' -draw "$(for x in 20 46 72 154 180 206; do printf 'ellipse %d,120 10,28 0,360 circle %d,86 %d,96 ' $x $x $x; done)" \
    -font "$SERIF" -pointsize 10 -fill '#2a2218' -annotate +6+156 'V. ASHDOWN & THE SOCIETY, 1906' \
    -bordercolor '#f0e8d0' -border 4 -resize 200x \( +clone -background black -shadow 60x3+3+3 \) +swap -background none -layers merge +repage fotos.miff
png fotos.miff "$I/fotos.png"

# ==== sounds ==================================================================
SRATE=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 6602 -o "$2" ogg_in.wav; }
S=$ROOM/Sounds
# seated right: a brass click and a small chime
sx -n -r $SRATE -c 1 click.wav synth 0.05 brownnoise highpass 900 fade l 0 0.05 0.04 gain -n -12
sx -n -r $SRATE -c 1 chime.wav synth 0.9 sine 1568 sine 2349 fade q 0.005 0.9 0.8 gain -n -20 pad 0.05 0
sx -m click.wav chime.wav right.wav
ogg right.wav "$S/zodiak_item_right.ogg"
# seated wrong: a dull clink
sx -n -r $SRATE -c 1 wrong.wav synth 0.12 sine 420 brownnoise fade l 0 0.12 0.1 lowpass 1500 gain -n -14
ogg wrong.wav "$S/zodiak_item_wrong.ogg"
# the clasp's springs and a creaking board as the cover lifts
sx -n -r $SRATE -c 1 spring.wav synth 0.3 sine 900-300 fade l 0 0.3 0.25 gain -n -18
sx -n -r $SRATE -c 1 creak.wav synth 1.0 sawtooth 90-60 lowpass 700 tremolo 14 60 fade q 0.1 1.0 0.3 gain -n -22 pad 0.25 0
sx -m spring.wav creak.wav open.wav
ogg open.wav "$S/zodiak_book_open.ogg"
# a fingertip on the morocco
sx -n -r $SRATE -c 1 tap.wav synth 0.06 brownnoise lowpass 600 fade l 0 0.06 0.05 gain -n -18
ogg tap.wav "$S/zodiak_tap.ogg"
printf '%s 1\n' zodiak_item_right.ogg zodiak_item_wrong.ogg zodiak_book_open.ogg zodiak_tap.ogg > "$S/_sounds.list"

# ==== the definitions ==========================================================
{
    echo "background.jpg 0565 8888"
    printf '%s 8888 8888\n' fotos.png cover.png place{1,2,3,4}.png fig{1,2,3,4}.png scr{1,2,3,4}.png open_locks.png open.png
} > "$I/_images.list"
{
    echo "; The almanac's things, drawn by tools/demo-data/zodiac-book.sh: the"
    echo "; photograph under the cover, the cover, the sockets' lit rims, the"
    echo "; seated medallions, the medallions at cursor size, the sprung clasp"
    echo "; and the open book."
    image_object fotos fotos 148 298
    image_object cover cover $OX $OY
    for n in 1 2 3 4; do
        read -r x y <<< "${SOCKETS[$((n - 1))]}"
        image_object place$n place$n $((x - 38)) $((y - 38))
    done
    for n in 1 2 3 4; do
        read -r x y <<< "${SOCKETS[$((n - 1))]}"
        image_object fig$n fig$n $((x - 32)) $((y - 32))
    done
    for n in 1 2 3 4; do image_object scr$n scr$n 0 0; done
    image_object open_locks open_locks $((CX - 56)) $((CY - RR - 70))
    image_object open open 50 28
} > "$ROOM/objects.ini"
{
    cat <<'INI'
; The photograph (evidence, under the cover), the cover, the sockets PLACE1
; to PLACE4 (hidden: their rims light when a medallion is held over them),
; the seated medallions FIG1 to FIG4, the medallions at cursor size, the
; sprung clasp and the open book.

[FOTOS]
Object = fotos
IsQuestItem = 1

[COVER]
Object = cover
INI
    for n in 1 2 3 4; do printf '\n[PLACE%s]\nObject = place%s\nVisible = 0\n' $n $n; done
    for n in 1 2 3 4; do printf '\n[FIG%s]\nObject = fig%s\nVisible = 0\n' $n $n; done
    for n in 1 2 3 4; do printf '\n[SCR_FIGURE_%s]\nObject = scr%s\nVisible = 0\n' $n $n; done
    printf '\n[OPEN_LOCKS]\nObject = open_locks\nVisible = 0\n\n[OPEN]\nObject = open\nVisible = 0\n'
} > "$ROOM/items.ini"
{
    cat <<'INI'
; The Society's almanac: four zodiac medallions seated in its clasp, each
; in the socket its constellation frames, open it on a photograph.

[Room]
Class = ZodiacBookPuzzleRoom
; a click beside the clasp is a fingertip on the morocco
SoundOnBadClick = zodiak_tap

[LISTS]
count = 4
roomBackMask = PLACE
roomFigMask = FIG
invMask = SIGN

[SCALER]
minY = 120
minZoom = 0.9
maxY = 300
maxZoom = 1.05

; the sockets' centres in the picture
[Centers]
INI
    for n in 1 2 3 4; do printf 'PLACE%s = %s\n' $n "${SOCKETS[$((n - 1))]}"; done
} > "$ROOM/room.ini"
cat > "$ROOM/Tovah.ai" <<'INI'
; What Tovah says and does at the almanac.

[ROOM]
FirstEnter = zodiac_first
EnterToRoom = zodiac_enter
RoomTask = zodiac_task
; the notepad's line under the heading: the photograph inside
QuestItemsToFind = FOTOS

[FOTOS]
About = fotos_about
ClickUse = EVIDENCE
UseTo = NONE
INI
cat > "$TXT/zoom_ZodiacBook/room.txt" <<'TXT'
zodiac_first "The Society's almanac, shut by a clasp of four sockets. The stars round each one name the sign it takes."
zodiac_enter "The almanac on the editor's desk."
zodiac_task "Seat the medallions in the clasp:"
fotos_about "1906: Ashdown holds a key."
TXT
{
    echo 'FOTOS "Photograph"'
    echo 'COVER "Almanac"'
    for n in 1 2 3 4; do printf 'PLACE%s "Socket"\nFIG%s "%s medallion"\nSCR_FIGURE_%s ""\n' $n $n \
        "$(echo "${NAMES[$((n - 1))]:0:1}${NAMES[$((n - 1))]:1}" | sed 's/.*/\L&/; s/^./\U&/')" $n; done
    echo 'OPEN_LOCKS "Clasp"'
    echo 'OPEN "Almanac"'
} > "$TXT/zoom_ZodiacBook/items.txt"

# the close-up joins the investigation's list
if ! grep -qx zoom_ZodiacBook "$INV/_rooms.list"; then
    sed -i 's/^Evidence_box$/zoom_ZodiacBook\nEvidence_box/' "$INV/_rooms.list"
fi
