#!/usr/bin/env bash
# The vent maze of the investigation "Demo2": the warehouse's air ducts,
# crawled by Tovah in the dark by her torch, close-up "zoom_VentMaze"
# (845x768, the whole scene).
#   zoom_VentMaze/Images/background.jpg  the ducts of galvanised tin seen
#                                 from above, their tops taken away: riveted
#                                 seams, the rims of the walls, the lath and
#                                 cables of the ceiling void between them;
#                                 the mouth at the right edge striped by the
#                                 warehouse's lantern light through the
#                                 grille Tovah came in by, the harbour
#                                 office's grille at the trunk's top end, an
#                                 access panel prised up at the end of a
#                                 short branch over a crate's straw
#   fan_frames.png 336x56         a fan in the duct's end: a round housing
#                                 and four blades, six frames of 15 degrees
#                                 (the blades turn without end); FUN1..FUN3
#   tovah_crawl.png 192x72        Tovah crawling, seen from above and facing
#                                 up: four frames of 48x72 (ANIMATION1U)
#   tovah_rest.png 48x72          Tovah resting on her heels, the torch on
#                                 the tin before her (ANIMATION1IDLEU)
#   light.png 900x840             the dark: a black sheet with a soft lit
#                                 hole in the middle, drawn at zoom 2 so that
#                                 it covers the scene wherever she is (LIGHT)
#   marker.png 56x64              an opaque square for the invisible markers
#                                 DRAGON and EXIT (only their shape counts)
#   foto_drago.png 232x186        a snapshot of the jade dragon in the
#                                 crate's straw, by torchlight (FOTO_DRAGO)
#   foto_exit.png 232x186         a snapshot through the grille into the
#                                 harbour office, its lamp and the masts
#                                 beyond its window (FOTO_EXIT)
#   zoom_VentMaze/darkway.map     the path grid of the same duct layout:
#                                 cells of 5x5 pixels, 169 x 154, open where
#                                 a crawling figure's middle may go (the
#                                 ducts' inside less a margin for her
#                                 shoulders), closed elsewhere and under the
#                                 fans
#   zoom_VentMaze/Sounds: ventilation_steps.ogg (hands and knees on thin
#                                 tin, a soft knocking that loops without a
#                                 seam) and vent_tap.ogg (a fingertip on the
#                                 tin: the room's bad click)
#   the lists of both folders
# The room's definitions (room.ini, items.ini, objects.ini, animations.ini,
# Tovah.ai) and its texts are written by hand; the ducts' places in them
# follow LAYOUT below.
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
ROOM=$OUT/Investigations/Demo2/zoom_VentMaze
mkdir -p "$ROOM/Images" "$ROOM/Sounds"
W=845; H=768

# The ducts' insides, in picture pixels: x0 y0 x1 y1 each (56 wide).
# A: the mouth from the warehouse, at the right edge; B: the trunk, its
# top end the harbour office's grille; C: the top run; D: the way down the
# left; E: the middle run; F: a branch down; G: the short branch to the
# dragon's crate. The fans close the ends of E, F and D.
LAYOUT="600 520 845 576
600 24 656 576
120 100 656 156
120 24 176 386
40 330 656 386
300 330 356 600
420 100 476 270"
FANS="40 330
300 544
120 24"

# ---- the layout's drawing commands and its path grid ----------------------------------
python3 - "$LAYOUT" "$FANS" "$ROOM/darkway.map" <<'EOF'
import struct, sys
rects = [tuple(map(int, l.split())) for l in sys.argv[1].strip().splitlines()]
fans = [tuple(map(int, l.split())) for l in sys.argv[2].strip().splitlines()]
def grow(r, d):
    return (r[0] - d, r[1] - d, r[2] + d, r[3] + d)
def rects_cmd(rs, d=0):
    return " ".join("rectangle %d,%d %d,%d" % grow(r, d) for r in rs)
open("inside.draw", "w").write(rects_cmd(rects))
open("walls.draw", "w").write(rects_cmd(rects, 7))
# the seams across each duct every 84 pixels, with a rivet by each wall
seams, rivets = [], []
for x0, y0, x1, y1 in rects:
    if x1 - x0 > y1 - y0:
        for x in range(x0 + 42, x1 - 20, 84):
            seams.append("line %d,%d %d,%d" % (x, y0, x, y1))
            rivets += ["circle %d,%d %d,%d" % (x + 4, y, x + 4, y + 2) for y in (y0 + 6, y1 - 6)]
    else:
        for y in range(y0 + 42, y1 - 20, 84):
            seams.append("line %d,%d %d,%d" % (x0, y, x1, y))
            rivets += ["circle %d,%d %d,%d" % (x, y + 4, x + 2, y + 4) for x in (x0 + 6, x1 - 6)]
open("seams.draw", "w").write(" ".join(seams))
open("rivets.draw", "w").write(" ".join(rivets))
# The grid: 5-pixel cells over the picture, stored column by column; a cell
# is open (0) when it lies whole inside a duct less 10 pixels by each
# wall, so that her shoulders clear the tin, and not under a fan.
CELL, MARGIN, W, H = 5, 10, 845, 768
cols, rows = -(-W // CELL), -(-H // CELL)
def is_open(cx, cy):
    x0, y0 = cx * CELL, cy * CELL
    x1, y1 = x0 + CELL, y0 + CELL
    for fx, fy in fans:
        if x1 > fx - 4 and x0 < fx + 60 and y1 > fy - 4 and y0 < fy + 60:
            return False
    # a duct that leaves the picture has no wall at that end
    return any(x0 >= r[0] + MARGIN and y0 >= r[1] + MARGIN and
               (x1 <= r[2] - MARGIN or r[2] >= W) and y1 <= r[3] - MARGIN for r in rects)
cells = bytes(0 if is_open(x, y) else 255 for x in range(cols) for y in range(rows))
with open(sys.argv[3], "wb") as f:
    f.write(bytes([0]) + struct.pack("<II", cols, rows) + cells)
EOF

# ---- the picture ---------------------------------------------------------------------------
# the ceiling void under the ducts: dusty lath in rows, two cables and a
# copper pipe, lost in shadow
convert -seed 701 -size ${W}x${H} xc:'#2a231c' \( -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray \
    -motion-blur 0x30+0 -level 30%,70% \) -compose overlay -composite void0.miff
laths=$(awk 'BEGIN{ srand(702); for (y = 0; y < 768; y += 26) { printf "fill #%02x%02x%02x rectangle 0,%d 845,%d ",
    40 + int(rand() * 12), 32 + int(rand() * 8), 24 + int(rand() * 6), y, y + 21 } }')
convert void0.miff \( -size ${W}x${H} xc:none -draw "$laths" -fill '#0c0806' \
    -draw "$(awk 'BEGIN{ for (y = 21; y < 768; y += 26) printf "rectangle 0,%d 845,%d ", y, y + 4 }')" \) \
    -compose overlay -composite \
    -fill none -stroke '#100c0a' -strokewidth 4 -draw "path 'M 0,470 C 120,500 200,430 300,452 S 520,640 845,610'" \
    -stroke '#181410' -strokewidth 3 -draw "path 'M 700,0 C 690,200 760,300 720,460 S 640,700 690,768'" \
    -stroke '#4a2a18' -strokewidth 9 -draw "line 0,212 845,238" -stroke '#8a5a38' -strokewidth 2 -draw "line 0,209 845,235" \
    -stroke none -fill '#2a1a10' -draw "rectangle 226,206 236,226 rectangle 540,214 550,234" \
    void1.miff
# galvanised tin: a patchy crystal spangle, faint streaks of rolling
convert -seed 703 -size ${W}x${H} xc:gray50 +noise random -blur 0x2 -paint 4 -colorspace gray -level 20%,80% spangle.miff
convert -seed 704 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x20+90 -level 40%,60% streak.miff
convert -size ${W}x${H} xc:'#8a929a' \( spangle.miff +level 38%,62% \) -compose overlay -composite streak.miff -compose soft-light -composite tin.miff
convert -size ${W}x${H} xc:black -fill white -draw "$(cat inside.draw)" inside.miff
convert -size ${W}x${H} xc:black -fill white -draw "$(cat walls.draw)" walls.miff
# the ducts' shadow on the void, then the walls' rims: pale folded tin
convert void1.miff \( walls.miff -negate -blur 0x9 -roll +5+8 -level 0%,100% \) -compose multiply -composite \
    \( -size ${W}x${H} xc:'#aab2ba' spangle.miff -compose overlay -composite walls.miff -alpha off \
    -compose copy_opacity -composite \) -compose over -composite ducts0.miff
# the floor of the ducts, darker toward the walls, the seams and rivets
convert tin.miff \( inside.miff -blur 0x10 -level 0%,60% +level 55%,100% \) -compose multiply -composite \
    -fill none -stroke '#3c4248' -strokewidth 3 -draw "$(cat seams.draw)" \
    -stroke none -fill '#e0e6ea' -draw "$(cat rivets.draw)" floor0.miff
# the seams' light edge falls one pixel beside the dark line
convert floor0.miff \( -size ${W}x${H} xc:none -fill none -stroke '#d8e0e8' -strokewidth 1 -draw "$(cat seams.draw)" \
    -roll +2+2 \) -compose over -composite floor1.miff
convert ducts0.miff \( floor1.miff inside.miff -alpha off -compose copy_opacity -composite \) -compose over -composite \
    ducts1.miff
# dust along the floors and scuffs where others crawled before her
convert -seed 705 -size ${W}x${H} xc:black +noise gaussian -colorspace gray -blur 0x14 -level 55%,75% \
    inside.miff -compose multiply -composite dust.miff
convert ducts1.miff \( -size ${W}x${H} xc:'#6a5a48' dust.miff -alpha off -compose copy_opacity -composite \
    -channel A -evaluate multiply 0.55 +channel \) -compose over -composite \
    -fill none -stroke '#4a525a80' -strokewidth 2 \
    -draw "line 640,548 780,552 line 628,540 626,300 line 628,200 630,60 line 620,128 450,130 line 448,140 446,200" \
    -stroke '#4a525a50' -draw "line 640,556 790,560 line 636,540 634,320 line 634,240 636,70" ducts2.miff
# the mouth: the warehouse's lantern light through the grille's louvres,
# warm stripes on the tin; the grille's frame at the edge
stripes=$(awk 'BEGIN{ for (y = 526; y < 576; y += 9) printf "polygon 845,%d 845,%d 770,%d 770,%d ", y, y + 5, y - 2, y + 1 }')
convert ducts2.miff \( -size ${W}x${H} xc:none -fill '#ffb050' -draw "$stripes" -blur 0x2.5 \
    \( -size ${W}x${H} xc:black -fill white -draw "rectangle 760,520 845,576" -blur 0x22 \) -alpha off \
    -compose copy_opacity -composite \) -compose screen -composite \
    -fill '#30261c' -draw "rectangle 836,512 845,584" -fill '#8a7a60' -draw "rectangle 834,512 836,584" \
    mouth.miff
# the harbour office's grille at the top of the trunk: a cool light of its
# lamps through the slats
xstripes=$(awk 'BEGIN{ for (x = 604; x < 656; x += 9) printf "polygon %d,24 %d,24 %d,84 %d,84 ", x, x + 5, x + 2, x + 5 }')
convert mouth.miff \( -size ${W}x${H} xc:none -fill '#b8d0ff' -draw "$xstripes" -blur 0x2.5 \
    \( -size ${W}x${H} xc:black -fill white -draw "rectangle 600,24 656,90" -blur 0x18 \) -alpha off \
    -compose copy_opacity -composite \) -compose screen -composite \
    -fill '#1c2026' -draw "rectangle 592,16 664,26" -fill '#9aa4ae' -draw "rectangle 592,26 664,28" \
    -fill '#d8dee4' -draw "circle 598,21 598,23 circle 658,21 658,23" exitend.miff
# the access panel prised up at the end of the dragon's branch: the hole's
# dark, the crate's boards below, its straw, a glint of green; the panel
# leaning on the wall
straw=$(awk 'BEGIN{ srand(706); for (i = 0; i < 60; i++) { x = 432 + rand() * 32; y = 226 + rand() * 34;
    a = rand() * 3.14159; printf "line %.1f,%.1f %.1f,%.1f ", x, y, x + 9 * cos(a), y + 9 * sin(a) } }')
convert exitend.miff -fill '#0a0806' -draw "rectangle 430,222 466,264" \
    -fill '#3a2814' -draw "rectangle 432,224 464,230 rectangle 432,256 464,262" \
    -fill none -stroke '#b89848' -strokewidth 1 -draw "$straw" -stroke none \
    -fill '#3a9a68' -draw "ellipse 450,244 4,2.5 20,340" -fill '#a8f0c8' -draw "circle 451,243 451,244" \
    -fill none -stroke '#050403' -strokewidth 2 -draw "rectangle 429,221 467,265" -stroke none \
    -fill '#00000060' -draw "polygon 422,218 432,210 436,270 424,276" \
    -fill '#8a929a' -draw "polygon 420,216 428,210 430,268 421,272" -fill '#c0c8d0' -draw "line 420,216 428,210" \
    hatch.miff
# finished: a cold cast, the corners darker, the paint's touch and grain
convert -size 1100x1000 radial-gradient:white-'#303030' -gravity center -crop ${W}x${H}+0+0 +repage vig.miff
convert hatch.miff vig.miff -compose multiply -composite -modulate 92,80 -paint 1 \
    \( -seed 707 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 bg.miff
jpg bg.miff "$ROOM/Images/background.jpg"

# ---- the fans ------------------------------------------------------------------------------
# a round steel housing in the duct's end, four blades about a hub; the
# frames turn the blades by 15 degrees, a quarter turn in six frames
convert -size 56x56 xc:none -fill '#00000080' -draw "circle 29,30 29,57" -blur 0x2 \
    -fill '#4a5056' -draw "circle 28,28 28,55" -fill '#15181a' -draw "circle 28,28 28,50" \
    -fill none -stroke '#a8b0b8' -strokewidth 1 -draw "circle 28,28 28,54" -stroke none housing.miff
frames=()
for i in 0 1 2 3 4 5; do
    blades=$(awk -v t=$((i * 15)) 'BEGIN{ for (k = 0; k < 4; k++) { a = (t + 90 * k) * 3.14159265 / 180;
        printf "path '\''M 28,28 Q %.1f,%.1f %.1f,%.1f Q %.1f,%.1f 28,28'\'' ",
        28 + 22 * cos(a - 0.2), 28 + 22 * sin(a - 0.2), 28 + 21 * cos(a + 0.15), 28 + 21 * sin(a + 0.15),
        28 + 12 * cos(a + 0.6), 28 + 12 * sin(a + 0.6) } }')
    convert housing.miff -fill '#7a838c' -draw "$blades" -fill none -stroke '#c0c8d0' -strokewidth 0.6 -draw "$blades" \
        -stroke none -fill '#2a2e32' -draw "circle 28,28 28,34" -fill '#b8c0c8' -draw "circle 27,27 27,28" \
        -fill none -stroke '#5a6268' -strokewidth 1 -draw "line 4,28 52,28 line 28,4 28,52" -stroke none fan$i.miff
    frames+=(fan$i.miff)
done
convert "${frames[@]}" +append -modulate 90,85 fans.miff
png fans.miff "$ROOM/Images/fan_frames.png"

# ---- Tovah --------------------------------------------------------------------------------
# from above, facing up, 48x72 a frame with her middle at 24,36, dressed as
# her portrait: the tweed cap and its peak over her dark bob, the mustard
# coat, a satchel on her back, dark trousers and boots; the torch in her
# right hand, its lens lit. The crawl moves the hands and the knees in turn.
COAT='#7a6428'; SLEEVE='#6a5622'; SEAM='#5a4a1e'; SKIN='#e2b48e'; HAIR='#20140e'; LEGS='#2a2a36'; BOOT='#18120e'
# cap X Y: the cap seen from above, its peak toward the top
cap() {
    printf 'fill %s ellipse %d,%d 8,9 0,360 ' "$HAIR" "$1" "$(($2 + 2))"
    printf 'fill #5e5240 ellipse %d,%d 7,7.5 0,360 fill #6e6250 ellipse %d,%d 4,4 0,360 ' "$1" "$2" "$(($1 - 1))" "$(($2 - 2))"
    printf 'fill #3a3024 ellipse %d,%d 6,3 180,360 fill #2a2218 circle %d,%d %d,%d ' "$1" "$(($2 - 6))" "$1" "$2" "$1" "$(($2 + 1))"
}
tovah() { # OUT LEFT_HAND_Y RIGHT_HAND_Y LEFT_FOOT_Y RIGHT_FOOT_Y
    convert -size 48x72 xc:none -fill '#00000070' -draw "ellipse 26,40 14,28 0,360" -blur 0x3 \
        -fill "$LEGS" -draw "roundrectangle 14,44 22,$4 4,4 roundrectangle 26,44 34,$5 4,4" \
        -fill "$BOOT" -draw "roundrectangle 14,$(($4 - 6)) 22,$4 3,3 roundrectangle 26,$(($5 - 6)) 34,$5 3,3" \
        -fill none -stroke "$SLEEVE" -strokewidth 6 -draw "line 14,28 12,$(($2 + 4)) line 34,28 36,$(($3 + 4))" \
        -stroke none -fill "$COAT" -draw "ellipse 24,38 12,15 0,360" \
        -fill "$SEAM" -draw "line 24,26 24,52" \
        -fill '#6a4424' -draw "roundrectangle 17,36 31,48 3,3" -fill '#8a6034' -draw "rectangle 17,36 31,39" \
        -fill none -stroke '#5a3820' -strokewidth 2 -draw "line 14,28 30,46" -stroke none \
        -fill "$SKIN" -draw "circle 12,$2 12,$(($2 + 3)) circle 36,$3 36,$(($3 + 3))" \
        -fill '#2a2a2a' -draw "rectangle 34,$(($3 - 12)) 38,$(($3 - 1))" -fill '#d8b058' -draw "rectangle 33,$(($3 - 14)) 39,$(($3 - 11))" \
        -fill '#fff8d8' -draw "rectangle 34,$(($3 - 14)) 38,$(($3 - 13))" \
        -draw "$(cap 24 20)" "$1"
}
tovah cr0.miff 6 12 66 70
tovah cr1.miff 9 9 68 68
tovah cr2.miff 12 6 70 66
tovah cr3.miff 9 9 68 68
convert cr0.miff cr1.miff cr2.miff cr3.miff +append -blur 0x0.3 crawl.miff
png crawl.miff "$ROOM/Images/tovah_crawl.png"
# resting: sat back on her heels, the boots showing behind her, her hands on
# her knees, the torch laid on the tin before her with its beam
convert -size 48x72 xc:none -fill '#00000070' -draw "ellipse 26,42 14,20 0,360" -blur 0x3 \
    -fill "$BOOT" -draw "roundrectangle 14,52 22,62 3,3 roundrectangle 26,52 34,62 3,3" \
    -fill "$LEGS" -draw "ellipse 17,44 6,10 0,360 ellipse 31,44 6,10 0,360" \
    -fill "$COAT" -draw "ellipse 24,40 13,13 0,360" -fill "$SEAM" -draw "line 24,30 24,52" \
    -fill '#6a4424' -draw "roundrectangle 17,40 31,50 3,3" \
    -fill none -stroke "$SLEEVE" -strokewidth 6 -draw "line 13,34 14,26 line 35,34 34,26" -stroke none \
    -fill "$SKIN" -draw "circle 15,25 15,28 circle 33,25 33,28" \
    -draw "$(cap 24 32)" \
    -fill '#2a2a2a' -draw "rectangle 22,6 26,16" -fill '#d8b058' -draw "rectangle 21,4 27,7" \
    -fill '#fff8d860' -draw "polygon 21,4 27,4 32,0 16,0" rest0.miff
convert rest0.miff -blur 0x0.3 rest.miff
png rest.miff "$ROOM/Images/tovah_rest.png"

# ---- the dark, and the markers ---------------------------------------------------------------
# black, but for a soft round hole; at zoom 2 the hole is about 110 pixels
# across clear and fades out by 130
convert -size 900x840 xc:white -fill black -draw "circle 450,420 450,474" -blur 0x16 \
    -level 0%,100% -evaluate multiply 0.985 light_a.miff
convert -size 900x840 xc:black light_a.miff -alpha off -compose copy_opacity -composite light.miff
png light.miff "$ROOM/Images/light.png"
convert -size 56x64 xc:'#802020' marker.miff
png marker.miff "$ROOM/Images/marker.png"

# ---- the photos ------------------------------------------------------------------------------
# snapshot PICTURE OUT ANGLE: a print with a white border, a little turned,
# with its shadow
snapshot() {
    convert "$1" -bordercolor '#f4f0e6' -border 8 -gravity south -background '#f4f0e6' -splice 0x14 -gravity northwest \
        -bordercolor '#d8d2c4' -border 1 -background none -rotate "$3" print.miff
    convert print.miff \( +clone -background black -shadow 70x4+3+4 \) +swap -background none -layers merge +repage \
        -gravity center -background none -extent 232x186 "$2"
}
# the jade dragon coiled in the straw, the torch's beam on it: its body a
# row of discs along a wave, thick behind the head and thin to the tail,
# spines along its back, scales, two legs, horns, whiskers and a red eye
awk 'BEGIN{ n = 60; for (i = 0; i <= n; i++) { t = i / n; w = 4 + 14 * sin(t * 1.5708 + 0.2) * (1 - 0.55 * t);
    if (t > 0.8) w *= 1 - (t - 0.8) * 2.5;
    printf "%.1f %.1f %.1f\n", 30 + 140 * t, 92 + 26 * sin(t * 6.9115) - 20 * t, w } }' > dragon.pts
discs() { awk -v dx="$1" -v dy="$2" -v k="$3" '{ printf "circle %.1f,%.1f %.1f,%.1f ", $1 + dx, $2 + dy * $3, $1 + dx, $2 + dy * $3 + $3 * k }' dragon.pts; }
convert -size 196x140 xc:none \
    -fill '#1a5a3a' -draw "$(awk 'NR % 5 == 0 && NR < 55 { printf "polygon %.1f,%.1f %.1f,%.1f %.1f,%.1f ", $1 - 3, $2 - $3 / 2 + 1, $1 + 1, $2 - $3 / 2 - 6, $1 + 4, $2 - $3 / 2 + 1 }' dragon.pts)" \
    -fill '#2e8a5a' -draw "polygon 62,112 54,128 60,130 70,112 polygon 118,58 112,74 118,76 126,58" \
    -fill '#0e3a24' -draw "$(discs 1 0.15 0.5)" -fill '#2e8a5a' -draw "$(discs 0 0 0.5)" -fill '#5cc08a' -draw "$(discs -1 -0.2 0.2)" \
    -fill none -stroke '#1e6a44' -strokewidth 1 \
    -draw "$(awk 'NR % 3 == 0 && NR < 58 { printf "arc %.1f,%.1f %.1f,%.1f 200,340 ", $1 - $3 / 3, $2 - $3 / 3, $1 + $3 / 3, $2 + $3 / 3 }' dragon.pts)" \
    -stroke none -fill '#2e8a5a' -draw "ellipse 22,84 14,10 0,360 polygon 14,80 -2,88 14,94" -fill '#3aa070' -draw "polygon 2,86 12,80 12,92" \
    -fill '#7ad0a0' -draw "polygon 22,76 30,58 28,76 polygon 28,78 40,64 32,80 polygon 168,86 184,76 176,94" \
    -fill none -stroke '#7ad0a0' -strokewidth 1 -draw "path 'M 6,90 Q 0,104 10,112' path 'M 8,84 Q -2,76 4,66'" -stroke none \
    -fill '#d02818' -draw "circle 18,82 18,84" -fill '#fff0c0' -draw "circle 17,81 17,81.6" dragon.miff
convert -seed 708 -size 196x140 xc:'#2a1c0c' \
    \( -size 196x140 xc:none -fill none -stroke '#c8a048' -strokewidth 1.2 \
    -draw "$(awk 'BEGIN{ srand(709); for (i = 0; i < 500; i++) { x = rand() * 196; y = rand() * 140; a = rand() * 3.14159;
        l = 6 + rand() * 14; printf "line %.1f,%.1f %.1f,%.1f ", x, y, x + l * cos(a), y + l * sin(a) } }')" \) \
    -compose over -composite \
    -fill '#4a3018' -draw "rectangle 0,0 196,12 rectangle 0,128 196,140" -fill '#2a1a0c' -draw "line 0,12 196,12" \
    \( dragon.miff \( +clone -background black -shadow 80x3+2+3 \) +swap -background none -layers merge +repage \
    -gravity center -extent 196x140 \) -gravity northwest -compose over -composite \
    \( -size 196x140 radial-gradient:'#ffe8b0'-black -gravity center -crop 196x140+0+0 +repage \) -compose multiply -composite \
    -modulate 115,95 dragon_shot.miff
snapshot dragon_shot.miff foto_d.miff -4
png foto_d.miff "$ROOM/Images/foto_drago.png"
# the harbour office through the grille: a lamp on a desk of ledgers, the
# window beyond it, masts against the night; the slats dark across it all
convert -size 196x140 gradient:'#3a3020'-'#1a140e' \
    -fill '#1a2a48' -draw "rectangle 110,14 182,76" -fill '#2a3a60' -draw "rectangle 110,52 182,76" \
    -fill none -stroke '#0a0a10' -strokewidth 2 -draw "line 128,30 128,76 line 160,20 160,76 line 118,40 140,40 line 150,32 172,32" \
    -stroke '#4a3a28' -strokewidth 4 -draw "rectangle 110,14 182,76 line 146,14 146,76" -stroke none \
    -fill '#fff0b8' -draw "circle 170,18 170,19" -fill '#5a3a20' -draw "rectangle 0,92 196,140" \
    -fill '#e8dcc0' -draw "polygon 20,96 70,94 74,104 22,106" -fill '#8a2a20' -draw "rectangle 84,86 112,98" \
    -fill '#d8b058' -draw "rectangle 50,60 54,92 ellipse 52,58 14,8 180,360" \
    \( -size 196x140 xc:none -fill '#ffd88060' -draw "ellipse 52,84 60,30 0,360" -blur 0x12 \) -compose screen -composite \
    -fill '#0c0a08' -draw "$(awk 'BEGIN{ for (y = 4; y < 140; y += 18) printf "rectangle 0,%d 196,%d ", y, y + 7 }')" \
    -fill '#3a3028' -draw "$(awk 'BEGIN{ for (y = 4; y < 140; y += 18) printf "line 0,%d 196,%d ", y, y }')" \
    -modulate 110,90 exit_shot.miff
snapshot exit_shot.miff foto_e.miff 3
png foto_e.miff "$ROOM/Images/foto_exit.png"

printf '%s\n' "background.jpg 0565 8888" fan_frames.png tovah_crawl.png tovah_rest.png light.png marker.png \
    foto_drago.png foto_exit.png | sed '2,$s/$/ 8888 8888/' > "$ROOM/Images/_images.list"

# ---- sounds ----------------------------------------------------------------------------------
R=44100
S=$ROOM/Sounds
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 5858 -o "$2" ogg_in.wav; }
# one knock of a palm or a knee on thin tin: a dull thud and the sheet's
# short ring, softened by the duct
knock() { # OUT PITCH LOUDNESS
    sx -n -r $R -c 1 kn_t.wav synth 0.04 brownnoise lowpass 600 fade l 0 0.04 0.035
    sx -n -r $R -c 1 kn_r.wav synth 0.22 sine "$2" sine "$(awk -v f="$2" 'BEGIN{ print f * 2.76 }')" \
        sine "$(awk -v f="$2" 'BEGIN{ print f * 5.4 }')" remix - fade l 0.001 0.22 0.21 vol 0.35
    sx -m kn_t.wav kn_r.wav "$1" lowpass 2500 vol "$3"
}
knock k1.wav 310 1.0
knock k2.wav 290 0.7
knock k3.wav 335 0.85
knock k4.wav 300 0.6
# hand, knee, hand, knee in an uneven crawl, two seconds that loop: every
# knock dies out before the loop's end
sx k1.wav k1p.wav pad 0.05 0
sx k2.wav k2p.wav pad 0.42 0
sx k3.wav k3p.wav pad 0.98 0
sx k4.wav k4p.wav pad 1.40 0
sx -m k1p.wav k2p.wav k3p.wav k4p.wav steps.wav reverb 12 60 20 pad 0 2 trim 0 2.0 gain -n -15
ogg steps.wav "$S/ventilation_steps.ogg"
# a fingertip on the tin: the room's soft bad click
sx -n -r $R -c 1 tp1.wav synth 0.02 pinknoise lowpass 1200 fade l 0 0.02 0.018
sx -n -r $R -c 1 tp2.wav synth 0.09 sine 520 sine 1435 remix - fade l 0.001 0.09 0.085 vol 0.3
sx -m tp1.wav tp2.wav tap.wav gain -n -24 pad 0 0.04
ogg tap.wav "$S/vent_tap.ogg"
printf '%s 1\n' ventilation_steps.ogg vent_tap.ogg > "$S/_sounds.list"
