#!/usr/bin/env bash
# The climbing rose by the garden's wall (investigation "Demo2"): its place
# in the garden and its close-up; run after garden-puzzles.sh, whose garden
# files it adds to (its own part after its marker, written again on every
# run).
#   Investigations/Demo2/Garden/Images: rosebed.png (a white trellis on the
#                                 wall with a climbing rose and a broad leaf
#                                 caught in it: the zoom item RoseBed;
#                                 rosebed_bare.png, the same without the
#                                 leaf: RoseBedBare, shown once it is off)
#   Investigations/Demo2/zoom_RoseGarden/  720x560, the rose close up: the
#                                 brick wall and its trellis, the bed and
#                                 the flagstones; the broad leaf caught over
#                                 the rose and its shadow, three rose
#                                 chafers with their strip pictures, their
#                                 marks on the leaf, the rose and its five
#                                 petals, the dried blood on the stones;
#                                 leaves_bug_put, rose_tap
#   the room's definitions and texts, its row in the case's list
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/room-append.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
GARDEN=$INV/Garden
ROSE=$INV/zoom_RoseGarden
I=$ROSE/Images
for d in "$GARDEN/Images" "$I" "$ROSE/Sounds" "$TXT/Garden" "$TXT/zoom_RoseGarden"; do mkdir -p "$d"; done
W=720; H=560

# a thing of the garden in its dusk light (as garden-maze.sh darkens its own)
dusk() { # IN OUT [BRIGHTNESS]
    convert "$1" -blur 0x0.4 -modulate "${3:-80},85" -fill '#2a2440' -colorize 12% "${PNG_OPTS[@]}" "PNG32:$2"
}
# a thing of the close-up: softened a little, as its picture is
thing() { # IN OUT
    convert "$1" -blur 0x0.35 -modulate 96,92 "${PNG_OPTS[@]}" "PNG32:$2"
}
# a rose bloom of radius R at (X, Y): dark outer petals, lighter inner
# folds, a deep heart
bloom() { # X Y R
    local x=$1 y=$2 r=$3
    printf 'fill #5a0a12 circle %d,%d %d,%d ' "$x" "$y" "$x" $((y + r))
    printf 'fill #b01a2a ellipse %d,%d %d,%d 0,360 ' "$x" $((y - r / 6)) $((r * 4 / 5)) $((r * 3 / 4))
    printf 'fill #de3442 ellipse %d,%d %d,%d 0,360 ' $((x - r / 5)) $((y - r / 4)) $((r / 2)) $((r / 2))
    printf 'fill #7a0e18 ellipse %d,%d %d,%d 0,360 ' $((x + r / 6)) $((y - r / 5)) $((r / 3)) $((r / 3))
    printf 'fill #e04a50 ellipse %d,%d %d,%d 200,340 ' "$x" $((y - r / 3)) $((r / 2)) $((r / 4))
    printf 'fill #3a040a circle %d,%d %d,%d ' "$x" $((y - r / 6)) "$x" $((y - r / 6 + r / 6))
}
# a rose leaflet at (X, Y), turned by A degrees, of length L
leaflet() { # X Y A L
    awk -v x="$1" -v y="$2" -v a="$3" -v l="$4" 'BEGIN{ t = a * 3.14159 / 180; c = cos(t); s = sin(t); l = l * 1.5;
        w = l * 0.55; printf "fill #3a6e2c path '"'"'M %.0f,%.0f Q %.0f,%.0f %.0f,%.0f Q %.0f,%.0f %.0f,%.0f Z'"'"' ", x, y,
            x + c * l / 2 - s * w, y + s * l / 2 + c * w, x + c * l, y + s * l,
            x + c * l / 2 + s * w, y + s * l / 2 - c * w, x, y;
        printf "stroke #24481c stroke-width 1 line %.0f,%.0f %.0f,%.0f stroke none ", x, y, x + c * l * 0.9, y + s * l * 0.9 }'
}
# the broad leaf: a catalpa's heart-shaped leaf, yellowing, its veins
broad_leaf() { # OUT
    convert -size 190x124 xc:none \
        -fill '#6a7a2a' -draw "path 'M 18,62 Q 40,4 110,8 Q 176,14 186,62 Q 176,112 110,118 Q 40,120 18,62 Z'" \
        -fill '#8a9432' -draw "path 'M 26,60 Q 50,14 110,16 Q 168,22 176,60 Q 110,56 26,60 Z'" \
        -fill '#a8a040' -draw "ellipse 120,44 40,16 0,360" \
        -fill none -stroke '#4a5a1a' -strokewidth 2 -draw "line 6,62 182,62" -strokewidth 1 \
        -draw "line 60,62 90,22 line 100,62 128,18 line 140,62 160,28 line 60,62 90,102 line 100,62 128,108 line 140,62 160,98" \
        -stroke '#5a4a1a' -strokewidth 3 -draw "line 0,66 18,62" -stroke none \
        -fill '#7a5a2a80' -draw "ellipse 150,90 10,6 0,360 ellipse 60,30 6,4 0,360" -blur 0x0.4 "$1"
}
# a rose chafer: a beetle of green metal, its shine, six legs; 34x28
chafer() { # OUT TINT
    convert -size 34x28 xc:none -fill none -stroke '#1a1a10' -strokewidth 1 \
        -draw "line 8,8 2,4 line 7,14 1,14 line 8,20 2,25 line 26,8 32,4 line 27,14 33,14 line 26,20 32,25" -stroke none \
        -fill '#00000050' -draw "ellipse 18,17 12,9 0,360" \
        -fill "$2" -draw "ellipse 17,15 11,9 0,360" -fill '#1a3a1a' -draw "ellipse 17,5 5,4 0,360" \
        -fill none -stroke '#0e2410' -strokewidth 1 -draw "line 17,8 17,24" -stroke none \
        -fill '#e8f8c080' -draw "ellipse 13,11 4,2 0,360 ellipse 21,12 2,1 0,360" "$1"
}

# ==== the rose bed in the garden: a white trellis on the wall ==================================
{
    printf 'fill none stroke #d8d4c4 stroke-width 3 '
    for k in -60 -30 0 30 60 90; do printf 'line %d,0 %d,140 line %d,0 %d,140 ' $((k)) $((k + 120)) $((k + 96)) $((k - 24)); done
    printf 'stroke #2a4a1a stroke-width 3 path '"'"'M 48,140 Q 40,90 56,60 Q 70,30 50,8'"'"' path '"'"'M 52,100 Q 80,80 86,50'"'"' stroke none '
    for p in "30 40 -20 18" "62 26 200 16" "70 70 -40 18" "34 94 160 16" "80 104 -10 16" "20 120 190 14"; do leaflet $p; done
    bloom 40 30 10; bloom 74 58 11; bloom 30 84 9; bloom 66 118 10
} > bed.mvg
broad_leaf leaf_big.miff
convert -size 96x140 xc:none -draw "$(cat bed.mvg)" \( leaf_big.miff -resize 34% \) -geometry +30+46 -compose over -composite bed.miff
dusk bed.miff "$GARDEN/Images/rosebed.png" 82
# the same once the leaf has blown off (the zoom item RoseBedBare)
convert -size 96x140 xc:none -draw "$(cat bed.mvg)" bed_bare.miff
dusk bed_bare.miff "$GARDEN/Images/rosebed_bare.png" 82

# ==== zoom_RoseGarden: the wall, the trellis, the bed and the stones ============================
# the brick wall: courses of 24, each brick a little off in tone
awk 'BEGIN{ srand(1171); for (y = 0; y < 400; y += 24) { o = (y / 24) % 2 ? 30 : 0; for (x = -o; x < 720; x += 60) {
    c = 110 + int(rand() * 34); printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d\n", c, int(c * 0.42), int(c * 0.3), x + 2, y + 2, x + 58, y + 22 } } }' > bricks.mvg
convert -size ${W}x${H} xc:'#6a5a4a' -draw "$(cat bricks.mvg)" \
    \( -seed 1172 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x2 +level 40%,60% \) -compose overlay -composite wall.miff
# the bed at the wall's foot and the flagstones before it
awk 'BEGIN{ srand(1173); y = 430; while (y < 560) { h = 40 + int(rand() * 30); x = -int(rand() * 60); while (x < 720) { w = 90 + int(rand() * 70);
    c = 120 + int(rand() * 30); printf "fill rgb(%d,%d,%d) roundrectangle %d,%d %d,%d 6,6\n", c, c - 4, c - 14, x + 3, y + 3, x + w - 3, y + h - 3; x += w } y += h } }' > flags.mvg
convert wall.miff -fill '#2a1e14' -draw "rectangle 0,396 720,436" -fill '#3a2a1a' -draw "rectangle 0,396 720,402" \
    -fill '#2a2620' -draw "rectangle 0,430 720,560" -draw "$(cat flags.mvg)" bg0.miff
# the trellis and the climbing rose over the wall, about the middle
{
    printf 'fill none stroke #a8a292 stroke-width 4 '
    for k in $(seq -300 70 800); do printf 'line %d,20 %d,420 line %d,20 %d,420 ' "$k" $((k + 240)) $((k + 240)) "$k"; done
    printf 'stroke #201c14 stroke-width 10 line 170,10 170,420 line 550,10 550,420 stroke #c8c2b0 stroke-width 6 line 170,10 170,420 line 550,10 550,420 '
    printf 'stroke #2a4a1a stroke-width 7 path '"'"'M 330,430 Q 300,340 330,260 Q 360,180 300,90 Q 270,40 320,14'"'"' '
    printf 'stroke-width 5 path '"'"'M 326,300 Q 420,260 480,160 Q 500,110 470,60'"'"' path '"'"'M 320,220 Q 240,200 210,120'"'"' '
    printf 'path '"'"'M 340,380 Q 420,380 500,330'"'"' stroke none '
    for p in "300 100 -30 34" "340 60 200 30" "230 140 -60 32" "250 190 190 30" "460 90 -80 30" "490 160 20 34" \
        "440 230 -20 30" "410 270 170 28" "360 330 -10 30" "300 360 190 30" "470 330 -30 28" "210 90 150 28" "520 60 -60 26"; do leaflet $p; done
    bloom 300 60 22; bloom 480 110 20; bloom 220 160 18; bloom 460 300 20; bloom 290 360 18; bloom 520 200 16
} > trellis.mvg
# a clay pot and a trowel's handle on the stones, left and right
convert bg0.miff -draw "$(cat trellis.mvg)" \
    -fill '#00000060' -draw "ellipse 96,520 50,10 0,360" -fill '#9a4a2a' -draw "polygon 56,448 136,448 124,520 68,520" \
    -fill '#b85a34' -draw "rectangle 50,440 142,452" -fill '#2e5a26' -draw "ellipse 96,438 40,10 0,360" bg1.miff
# dusk: the lamp's warm pool from the top right, blue shadow in the corners
convert -size ${W}x${H} xc:black -fill '#ffc070' -draw "ellipse 560,120 300,220 0,360" -blur 0x90 -evaluate multiply 0.42 rg_light.miff
convert -size 940x760 radial-gradient:white-'#2a2840' -gravity center -crop ${W}x${H}+0+0 +repage rg_vig.miff
convert bg1.miff -modulate 80,85 rg_vig.miff -compose multiply -composite rg_light.miff -compose screen -composite \
    -paint 1 \( -seed 1174 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 bg.miff
jpg bg.miff "$I/background.jpg"

# the things: the broad leaf caught over the rose, its shadow on the
# trellis, the rose and its petals, the dried blood on the stones, the
# chafers, their marks on the leaf and the mark the leaf must fall past
thing leaf_big.miff "$I/leaf.png"
convert leaf_big.miff -fill black -colorize 100% -channel A -evaluate multiply 0.4 +channel -blur 0x6 shadow.miff
png shadow.miff "$I/leaf_shadow.png"
convert -size 96x96 xc:none -fill '#00000050' -draw "ellipse 50,54 40,38 0,360" -draw "$(bloom 48 50 40)" \
    -fill '#2e5a26' -draw "polygon 20,80 8,94 30,88 polygon 76,80 92,92 70,88" rose.miff
thing rose.miff "$I/rose.png"
# the five petals, each cut from the bloom: together they draw it loosely
PETALS="0 0 48 44
48 0 48 44
0 44 40 52
40 44 26 52
66 44 30 52"
n=0
while read -r x y w h; do
    n=$((n + 1))
    convert rose.miff -crop ${w}x${h}+${x}+${y} +repage -background none \
        petal.miff
    thing petal.miff "$I/petal$n.png"
done <<< "$PETALS"
convert -size 24x24 xc:none -fill '#00000001' -draw "rectangle 0,0 23,23" mark.miff
png mark.miff "$I/center.png"
# (red enough that its flash, which adds its own colour again, shows on the
# dusk stones)
convert -size 150x56 xc:none -fill '#6a1410c0' -draw "ellipse 60,30 44,14 10,350 ellipse 110,34 18,8 0,360 ellipse 26,40 10,5 0,360" \
    -fill '#8a2218a0' -draw "ellipse 62,28 30,8 0,360" -blur 0x1.2 \
    -fill '#3a0806c0' -draw "circle 132,20 132,23 circle 140,44 140,46 circle 8,22 8,24" blood.miff
png blood.miff "$I/blood.png"
for n in 1 2 3; do
    case $n in 1) tint='#2a8a3a' ;; 2) tint='#3a9a2a' ;; 3) tint='#2a7a4a' ;; esac
    chafer bug.miff "$tint"
    thing bug.miff "$I/bug$n.png"
    inv_icon bug.miff "$I/bug${n}_icon.png" $((n * 25 - 40)) 125
    convert bug.miff -channel A -evaluate multiply 0.01 +channel markb.miff
    png markb.miff "$I/listbug$n.png"
done
printf '%s\n' "background.jpg 0565 8888" blood leaf_shadow petal1 petal2 petal3 petal4 petal5 rose center leaf \
    listbug1 listbug2 listbug3 bug1 bug2 bug3 bug1_icon bug2_icon bug3_icon | sed '2,$s/$/.png 8888 8888/' > "$I/_images.list"

# ==== sounds ====================================================================================
R=44100
OGG_SERIAL=7117
# a chafer set on the leaf: the leaf's dry rustle and its stem creaking
sx -n -r $R -c 1 rustle.wav synth 0.35 pinknoise highpass 2500 tremolo 18 80 fade q 0.02 0.35 0.2 gain -n -20
sx -n -r $R -c 1 creak.wav synth 0.25 sawtooth 180-140 lowpass 900 fade q 0.02 0.25 0.15 gain -n -28
sx -m rustle.wav creak.wav put.wav
ogg put.wav "$ROSE/Sounds/leaves_bug_put.ogg"
# a fingertip on brick: the close-up's bad click
sx -n -r $R -c 1 tap.wav synth 0.05 brownnoise lowpass 700 fade l 0 0.05 0.04 gain -n -18
ogg tap.wav "$ROSE/Sounds/rose_tap.ogg"
printf '%s 1\n' leaves_bug_put.ogg rose_tap.ogg > "$ROSE/Sounds/_sounds.list"

# ==== the rose bed in the garden ================================================================
MARK="; ---- the climbing rose, written by tools/demo-data/rose-garden.sh"
part_readd "$GARDEN/objects.ini" "$MARK"
image_objects rosebed:736,196 rosebed_bare:736,196 >> "$GARDEN/objects.ini"
part_readd "$GARDEN/items.ini" "$MARK"
cat >> "$GARDEN/items.ini" <<'INI'
; The climbing rose on its trellis by the wall (its close-up
; zoom_RoseGarden).

[RoseBed]
Class = ZoomRoom
Object = rosebed
UseRoom = zoom_RoseGarden

; The same once the leaf has blown off: an event of the investigation shows
; it in RoseBed's place.
[RoseBedBare]
Class = ZoomRoom
Object = rosebed_bare
UseRoom = zoom_RoseGarden
Visible = 0
INI
part_readd "$GARDEN/Tovah.ai" "$MARK"
printf '\n[RoseBed]\nUseTo = ONESELF\n\n[RoseBedBare]\nUseTo = ONESELF\n' >> "$GARDEN/Tovah.ai"
list_readd "$GARDEN/Images/_images.list" "rosebed.png 8888 8888" "rosebed_bare.png 8888 8888"
text_readd "$TXT/Garden/items.txt" <<'TXT'
RoseBed "Climbing rose"
RoseBedBare "Climbing rose"
TXT

# ==== zoom_RoseGarden's definitions =============================================================
# the leaf at (266, 150); the marks on it, where the chafers sit
LX=266; LY=150
MARKS=("$((LX + 40)) $((LY + 30))" "$((LX + 92)) $((LY + 50))" "$((LX + 130)) $((LY + 24))")
{
    echo "; The rose close up, drawn by tools/demo-data/rose-garden.sh."
    image_object blood blood 270 452
    image_object leaf_shadow leaf_shadow $((LX + 14)) $((LY + 26))
    echo "AlphaClick = 255"
    for n in 1 2 3 4 5; do
        read -r x y _ _ <<< "$(sed -n ${n}p <<< "$PETALS")"
        image_object petal$n petal$n $((300 + x)) $((200 + y))
    done
    image_object rose rose 300 200
    image_object center center 336 236
    image_object leaf leaf $LX $LY
    for n in 1 2 3; do read -r x y <<< "${MARKS[$((n - 1))]}"; image_object listbug$n listbug$n "$x" "$y"; done
    image_objects bug1:112,470 bug2:594,330 bug3:468,410
} > "$ROSE/objects.ini"
{
    cat <<'INI'
; The dried blood on the stones; the leaf's shadow; the rose's five petals
; under the bloom, which fall once the leaf has dropped past CENTER; the
; broad leaf with the chafers' places on it (LISTBUG1 to 3, never seen);
; the three rose chafers about the close-up.

[BLOOD]
Object = blood

[LEAF_SHADOW]
Object = leaf_shadow
INI
    for n in 1 2 3 4 5; do printf '\n[PETAL%s]\nObject = petal%s\n' $n $n; done
    printf '\n[ROSE]\nObject = rose\n\n[CENTER]\nObject = center\nVisible = 0\n\n[LEAF]\nObject = leaf\n'
    for n in 1 2 3; do printf '\n[LISTBUG%s]\nObject = listbug%s\nVisible = 0\n' $n $n; done
    for n in 1 2 3; do printf '\n[BUG%s]\nObject = bug%s\nIsQuestItem = 1\n' $n $n; done
} > "$ROSE/items.ini"
{
    cat <<'INI'
; The rose: three chafers set on the broad leaf weigh it down until the
; evening's gust takes it, and the rose it hid falls apart over the stones.

[Room]
Class = GardenRoseRoom
; a click on the wall is a fingertip on brick
SoundOnBadClick = rose_tap

[BugsSettings]
Items = BUG1,BUG2,BUG3

[Rose]
Items = PETAL1,PETAL2,PETAL3,PETAL4,PETAL5

[Animation]
speed = 1
Items = LEAF,BUG1,BUG2,BUG3

; Gravity, and the gust from the left, a little upward.
[PhysEngine]
engine.g = 120
engine.wind_speed.x = 220
engine.wind_speed.y = -40

; Each body whole: the leaf lifted by the gust, the chafers as heavy, the
; petals lighter and slower, each off in its own way.
INI
    body() { # NAME MASS K SPEEDX SPEEDY
        printf '\n[%s]\nmass = %s\nfrict_kf = %s\nfriction = LINE\nangle.x = 0\nangle.y = 0\nspeed.x = %s\nspeed.y = %s\ncoord.x = 0\ncoord.y = 0\n' "$@"
    }
    body LEAF 2 0.5 20 -30
    body BUG1 2 0.55 10 -20
    body BUG2 2.2 0.5 30 -40
    body BUG3 1.8 0.5 0 -10
    body PETAL1 1 0.25 -30 -20
    body PETAL2 1.1 0.25 20 -40
    body PETAL3 0.9 0.3 -50 0
    body PETAL4 1 0.28 0 -30
    body PETAL5 1.2 0.25 40 -10
} > "$ROSE/room.ini"
{
    cat <<'INI'
; What Tovah says and does at the rose.

[ROOM]
FirstEnter = rose_first
EnterToRoom = rose_enter
RoomTask = rose_task
; the notepad's line under the heading: what the leaf hid, struck by the
; case's event once the rose is bare (not the leaf itself, whose About line
; counts as a click)
MustClickItems = BLOOD

[LEAF]
About = leaf_about
INI
    for n in 1 2 3; do printf '\n[BUG%s]\nAbout = bug_about\nUseTo = zoom_RoseGarden:LEAF\n' $n; done
} > "$ROSE/Tovah.ai"
cat > "$TXT/zoom_RoseGarden/room.txt" <<'TXT'
rose_first "A leaf has blown onto the rose and caught on the thorns. Something dark shows on the stones under it."
rose_enter "The climbing rose by the wall."
rose_task "Get the leaf off the rose:"
leaf_about "Caught fast on the thorns. A little more weight and the wind would take it."
bug_about "A rose chafer. Heavy for its size - and it loves leaves."
MSG_BLOOD "Blood on the stones under the rose. Oro was hurt here."
TXT
{
    echo 'BLOOD "Dried blood"'
    echo 'LEAF_SHADOW ""'
    for n in 1 2 3 4 5; do echo "PETAL$n \"Rose petal\""; done
    echo 'ROSE "Rose"'
    echo 'CENTER ""'
    echo 'LEAF "Broad leaf"'
    for n in 1 2 3; do echo "LISTBUG$n \"\""; done
    for n in 1 2 3; do echo "BUG$n \"Rose chafer\""; done
} > "$TXT/zoom_RoseGarden/items.txt"

# ==== the case's list ===========================================================================
room_listed "$INV/_rooms.list" zoom_CrabPuzzle zoom_RoseGarden
