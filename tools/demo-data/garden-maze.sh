#!/usr/bin/env bash
# The clock tower's walled garden of the investigation "Demo2" and the hedge
# maze in it, where Tovah chases Oro; run after case2.sh (the case's lists).
#   Investigations/Demo2/Garden/Images/background.jpg  845x768  the walled
#                                 garden at dusk: a gravel walk between rose
#                                 beds, the fountain in its basin, the brick
#                                 wall with the clock tower over it, the
#                                 hedges seen beyond an arch, the lamps lit
#   .../trowel, watering_can, secateurs, glove, seed_packet  the hidden objects
#   .../bench.png                 the bench on the terrace over the maze (the
#                                 zoom item "Maze")
#   Investigations/Demo2/zoom_GardenMaze/Images/background.jpg  845x768  the
#                                 maze from above: a 3 x 3 grid of gravel
#                                 courts walled by clipped hedges, the walk
#                                 round it on the lawn, the garden wall on
#                                 three sides, long dusk shadows
#   gate_v.png, gate_h.png        the iron gates, shut and open, in the
#                                 hedges across and along (four frames of
#                                 the swing each: shut, two between, open)
#   tovah.png, oro.png 160x560    the figures from above, 40x40 a frame: a
#                                 row of four walking frames for each of the
#                                 eight ways, then the standing poses (the
#                                 two at a gate, left, right, up, down)
#   cell.png                      an opaque square for the invisible courts
#   Language/.../zoom_GardenMaze: oro_info.png (the card "Oro is
#                                 taken"), oro_suspect.png (his suspect card)
#   zoom_GardenMaze/garden.map    the path grid of the same hedge layout:
#                                 8-pixel cells, 106 x 96, closed under the
#                                 hedges and the walls
#   zoom_GardenMaze/Sounds: rosary_steps.ogg (steps on gravel, a seamless
#                                 loop), rosary_gate_open.ogg,
#                                 rosary_gate_close.ogg (iron hinges and the
#                                 latch), hedge_brush.ogg (a hand brushing
#                                 the leaves: the room's bad click)
#   the rooms' definitions, the lists of their folders, and their texts
# The hedge layout, the gates and everything placed by it come from LAYOUT
# below, so that the picture, the path grid and the definitions agree.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
GARDEN=$INV/Garden
ROOM=$INV/zoom_GardenMaze
LROOM=$TXT/zoom_GardenMaze
mkdir -p "$GARDEN/Images" "$ROOM/Images" "$ROOM/Sounds" "$TXT/Garden" "$LROOM"
W=845; H=768

# ---- the layout ----------------------------------------------------------------------------
# The maze: a 3 x 3 grid of courts of 202 x 182 from (116, 97), the hedges
# 32 thick along the lines between them; courts 1 2 3 / 4 5 6 / 7 8 9. The
# openings, as the pairs of courts they join ("b" for the bottom, outside);
# a gate's id is its pair. Oro comes in at the bottom of court 8.
python3 - "$ROOM" <<'EOF'
import struct, sys
room = sys.argv[1]
W, H, X0, Y0, CW, CH, T, GAP = 845, 768, 116, 97, 202, 182, 32, 56
WALL = 14  # the garden wall along the left, top and right edges
opens = ["23", "36", "25", "56", "47", "78", "8b", "9b"]
gates = ["12", "45", "69"]
def pos(c):  # column, row of a court
    return (int(c) - 1) % 3, (int(c) - 1) // 3
def gap(pair):
    """The opening's rectangle in the hedge, and whether the hedge runs across (vertical line)."""
    a, b = pair
    ca, ra = pos(a)
    if b == "b":
        x = X0 + ca * CW + CW // 2
        return (x - GAP // 2, Y0 + 3 * CH - T // 2, x + GAP // 2, Y0 + 3 * CH + T // 2), False
    cb, rb = pos(b)
    if ra == rb:  # side by side: the hedge between them is upright
        x = X0 + max(ca, cb) * CW
        y = Y0 + ra * CH + CH // 2
        return (x - T // 2, y - GAP // 2, x + T // 2, y + GAP // 2), True
    x = X0 + ca * CW + CW // 2
    y = Y0 + max(ra, rb) * CH
    return (x - GAP // 2, y - T // 2, x + GAP // 2, y + T // 2), False
hedges = []
for i in range(4):
    hedges.append((X0 + i * CW - T // 2, Y0 - T // 2, X0 + i * CW + T // 2, Y0 + 3 * CH + T // 2))
    hedges.append((X0 - T // 2, Y0 + i * CH - T // 2, X0 + 3 * CW + T // 2, Y0 + i * CH + T // 2))
gaps = [gap(p)[0] for p in opens + gates]
def inside(r, x, y):
    return r[0] <= x < r[2] and r[1] <= y < r[3]
def closed_px(x, y):
    if x < WALL or y < WALL or x >= W - WALL:
        return True
    return any(inside(h, x, y) for h in hedges) and not any(inside(g, x, y) for g in gaps)
# the grid: a cell is closed when any of its pixels is (sampled every 2)
CELL = 8
cols, rows = -(-W // CELL), -(-H // CELL)
def cell_closed(cx, cy):
    return any(closed_px(x, y) for x in range(cx * CELL, min(W, cx * CELL + CELL), 2)
               for y in range(cy * CELL, min(H, cy * CELL + CELL), 2))
cells = bytes(255 if cell_closed(x, y) else 0 for x in range(cols) for y in range(rows))
with open(room + "/garden.map", "wb") as f:
    f.write(bytes([0]) + struct.pack("<II", cols, rows) + cells)
# drawing: the hedges as rectangles less the openings (a mask drawn white,
# the openings black over it)
open("hedges.draw", "w").write(" ".join("rectangle %d,%d %d,%d" % (h[0], h[1], h[2] - 1, h[3] - 1) for h in hedges))
open("gaps.draw", "w").write(" ".join("rectangle %d,%d %d,%d" % (g[0], g[1], g[2] - 1, g[3] - 1) for g in gaps))
# the knots where hedges meet, for their clipped yew balls
open("knots.txt", "w").write("\n".join("%d %d" % (X0 + i * CW, Y0 + j * CH) for i in range(4) for j in range(4)))
# The gate items: each is the gap's hedge twice as long as the opening,
# so that the shut gate's middle half (what the room closes) is exactly
# the opening and the ends lie on the hedge.
with open("gates.txt", "w") as f:
    for g in gates:
        (x0, y0, x1, y1), upright = gap(g)
        if upright:
            f.write("%s v %d %d\n" % (g, x0 - T // 2, y0 - GAP // 2))
        else:
            f.write("%s h %d %d\n" % (g, x0 - GAP // 2, y0 - T // 2))
# the courts' open sides (0 left, 1 right, 2 up, 3 down) and their gates
sides = {c: [] for c in "123456789"}
dpairs = {c: [] for c in "123456789"}
def side_of(a, b):
    if b == "b":
        return 3
    ca, ra = pos(a)
    cb, rb = pos(b)
    return 0 if cb < ca else 1 if cb > ca else 2 if rb < ra else 3
for p in opens + gates:
    for a, b in ((p[0], p[1]), (p[1], p[0])):
        if a == "b":
            continue
        sides[a].append(side_of(a, b))
        if p in gates:
            dpairs[a] += [int(p), side_of(a, b)]
with open("cells.ini", "w") as f:
    f.write("ids = %s\n" % ",".join("123456789"))
    for c in "123456789":
        f.write("%s = %s\n" % (c, ",".join(str(s) for s in sorted(sides[c]))))
    for c in "123456789":
        # every court names its gates, an empty list where it has none
        f.write("d%s = %s\n" % (c, ",".join(str(v) for v in dpairs[c])))
with open("courts.txt", "w") as f:
    for c in "123456789":
        cx, cy = pos(c)
        f.write("%s %d %d\n" % (c, X0 + cx * CW, Y0 + cy * CH))
EOF

# ---- the maze from above -------------------------------------------------------------------
# the lawn: fine blades in two greens, mown in broad stripes
convert -seed 601 -size ${W}x${H} xc:'#4a6a2a' \( -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray \
    -motion-blur 0x3+70 -level 25%,75% \) -compose overlay -composite \
    \( -size ${W}x${H} xc:none -fill '#ffffff14' \
    -draw "$(awk 'BEGIN{ for (x = -400; x < 845; x += 120) printf "polygon %d,0 %d,0 %d,768 %d,768 ", x, x + 60, x + 460, x + 400 }')" \) \
    -compose over -composite lawn.miff
# gravel: pale stones, a little warm, rolled flat
convert -seed 602 -size ${W}x${H} xc:'#a89a80' \( -size ${W}x${H} xc:gray50 +noise random -colorspace gray -blur 0x0.9 \
    -level 10%,90% +level 36%,64% \) -compose overlay -composite \
    \( -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x12 -level 40%,60% \) -compose soft-light -composite \
    gravel.miff
# where the gravel lies: the courts, the walk round the maze, the path in
# from the bottom of the picture
convert -size ${W}x${H} xc:black -fill white -draw "roundrectangle 44,32 800,716 30,30" \
    -draw "rectangle 390,700 448,768" -blur 0x1.2 gravel_mask.miff
convert lawn.miff \( gravel.miff gravel_mask.miff -alpha off -compose copy_opacity -composite \) -compose over -composite \
    \( -size ${W}x${H} xc:none -fill none -stroke '#3a3a2a90' -strokewidth 3 -draw "roundrectangle 44,32 800,716 30,30" \) \
    -compose over -composite ground0.miff
# the centre court: a compass rose laid in dark and pale stone
awk 'BEGIN{ cx = 419; cy = 370; pi = 3.14159265; for (k = 0; k < 8; k++) { a = k * pi / 4; r = (k % 2) ? 34 : 58;
    printf "polygon %.1f,%.1f %.1f,%.1f %.1f,%.1f ", cx + r * sin(a), cy - r * cos(a), cx + 9 * sin(a + pi / 2), cy - 9 * cos(a + pi / 2),
    cx + 9 * sin(a - pi / 2), cy - 9 * cos(a - pi / 2) } }' > rose.draw
convert ground0.miff -fill '#6a6258' -draw "circle 419,370 419,438" -fill '#c8bca4' -draw "circle 419,370 419,432" \
    -fill '#5a4a3a' -draw "$(cat rose.draw)" -fill '#d8c8a0' -draw "circle 419,370 419,378" \
    -fill none -stroke '#8a7a60' -strokewidth 2 -draw "circle 419,370 419,420" ground1.miff
# the garden wall along the left, the top and the right: old brick with a
# stone coping
convert -size ${W}x${H} xc:black -fill white -draw "rectangle 0,0 13,768 rectangle 0,0 845,13 rectangle 831,0 845,768" wall_mask.miff
convert -seed 603 -size ${W}x${H} xc:'#7a3a26' \( -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.7 \
    -level 30%,70% \) -compose overlay -composite -fill '#b8aa90' \
    -draw "rectangle 0,0 6,768 rectangle 0,0 845,6 rectangle 838,0 845,768" bricks.miff
convert ground1.miff \( wall_mask.miff -blur 0x6 -level 0,60% -negate \) -compose multiply -composite \
    \( bricks.miff wall_mask.miff -alpha off -compose copy_opacity -composite \) -compose over -composite ground2.miff
# the hedges: clipped yew, dense small leaves, lit along their tops from
# the low sun at the top left; their long shadows on the gravel
convert -size ${W}x${H} xc:black -fill white -draw "$(cat hedges.draw)" -fill black -draw "$(cat gaps.draw)" hedge_mask.miff
knots=$(awk '{ printf "circle %d,%d %d,%d ", $1, $2, $1 + 20, $2 }' knots.txt)
convert hedge_mask.miff -fill white -draw "$knots" -fill black -draw "$(cat gaps.draw)" hedge_mask2.miff
convert -seed 604 -size ${W}x${H} xc:'#2e4c22' \( -size ${W}x${H} xc:gray50 +noise random -colorspace gray -blur 0x1.1 \
    -level 15%,85% \) -compose overlay -composite \( -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x3 \
    -level 35%,65% \) -compose overlay -composite leaves.miff
convert hedge_mask2.miff -blur 0x4 -shade 135x35 -normalize -level 15%,85% hedge_shade.miff
convert leaves.miff hedge_shade.miff -compose overlay -composite hedge_tex.miff
convert ground2.miff \( hedge_mask2.miff -roll +9+11 -blur 0x5 -level 0,100% -negate -level 0%,100% +level 45%,100% \) \
    -compose multiply -composite \
    \( hedge_tex.miff hedge_mask2.miff -alpha off -compose copy_opacity -composite \) -compose over -composite maze0.miff
# the yew balls at the knots stand a little higher: a ring of light
convert maze0.miff -fill none -stroke '#7a9a4a60' -strokewidth 2 \
    -draw "$(awk '{ printf "arc %d,%d %d,%d 190,280 ", $1 - 17, $2 - 17, $1 + 17, $2 + 17 }' knots.txt)" -stroke none maze1.miff
# rose bushes in the lawn below, a stone urn at each corner of the walk,
# two lamps on the wall, lit
roses=$(awk 'BEGIN{ srand(605); for (i = 0; i < 34; i++) { x = (i < 17) ? 40 + rand() * 320 : 490 + rand() * 320; y = 730 + rand() * 34;
    printf "fill #%02x2a%02x circle %.0f,%.0f %.0f,%.0f ", 140 + int(rand() * 80), 40 + int(rand() * 30), x, y, x + 4 + rand() * 3, y } }')
convert maze1.miff -fill '#2a4a1e' -draw "rectangle 30,724 370,768 rectangle 480,724 820,768" \
    -fill '#3a5a26' -draw "$(awk 'BEGIN{ srand(606); for (i = 0; i < 60; i++) { x = (i < 30) ? 34 + rand() * 330 : 484 + rand() * 330; y = 728 + rand() * 40; printf "circle %.0f,%.0f %.0f,%.0f ", x, y, x + 7, y } }')" \
    -draw "$roses" \
    -fill '#00000060' -draw "circle 66,54 66,74 circle 782,54 782,74" \
    -fill '#9a9284' -draw "circle 60,48 60,66 circle 776,48 776,66" -fill '#c8c0b0' -draw "circle 58,46 58,58 circle 774,46 774,58" \
    -fill '#3a5a26' -draw "circle 58,46 58,54 circle 774,46 774,54" maze2.miff
convert -size ${W}x${H} xc:black -fill '#ffc878' -draw "circle 24,300 24,304 circle 821,300 821,304" -blur 0x40 \
    -evaluate multiply 2.5 lamps.miff
convert maze2.miff -fill '#1a1a1a' -draw "circle 22,300 22,306 circle 823,300 823,306" \
    -fill '#fff0c0' -draw "circle 22,300 22,303 circle 823,300 823,303" lamps.miff -compose screen -composite maze3.miff
# dusk: warm low light from the top left, the far corner in blue shadow,
# a painted touch and grain
convert -size ${W}x${H} xc:black -fill '#ffb060' -draw "ellipse 120,60 520,360 0,360" -blur 0x140 -evaluate multiply 0.45 sun.miff
convert -size 1200x1100 radial-gradient:white-'#3a3450' -gravity center -crop ${W}x${H}+0+0 +repage dusk.miff
convert maze3.miff dusk.miff -compose multiply -composite sun.miff -compose screen -composite -modulate 96,90 -paint 1 \
    \( -seed 607 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) -compose soft-light -composite \
    -unsharp 0x1+0.4 maze.miff
jpg maze.miff "$ROOM/Images/background.jpg"

# ---- the gates -----------------------------------------------------------------------------
# An iron gate in an upright hedge, 64x112: the hedge's end faces at the
# opening's top and bottom (y 28 and 84), two leaves hung on stone posts.
# A swing frame turns both leaves by ANGLE towards the left; 0 is shut, 90
# open (the leaves lie against the hedge's ends).
leaf() { # X0 Y0 ANGLE SIGN: a leaf of 28 hung at (X0, Y0), pointing down (SIGN 1) or up (-1)
    awk -v x="$1" -v y="$2" -v a="$3" -v s="$4" 'BEGIN{ r = a * 3.14159265 / 180; ex = x - 27 * sin(r); ey = y + s * 27 * cos(r);
        printf "%.1f %.1f %.1f %.1f\n", x, y, ex, ey }'
}
gate_frame() { # ANGLE OUT
    read -r ax ay bx by < <(leaf 32 30 "$1" 1)
    read -r cx cy dx dy < <(leaf 32 82 "$1" -1)
    bars=$(awk -v ax="$ax" -v ay="$ay" -v bx="$bx" -v by="$by" -v cx="$cx" -v cy="$cy" -v dx="$dx" -v dy="$dy" 'BEGIN{
        for (k = 1; k < 5; k++) { t = k / 5; printf "circle %.1f,%.1f %.1f,%.1f circle %.1f,%.1f %.1f,%.1f ",
            ax + (bx - ax) * t, ay + (by - ay) * t, ax + (bx - ax) * t + 1.6, ay + (by - ay) * t,
            cx + (dx - cx) * t, cy + (dy - cy) * t, cx + (dx - cx) * t + 1.6, cy + (dy - cy) * t } }')
    convert -size 64x112 xc:none \
        -stroke '#00000070' -strokewidth 5 -draw "line $((${ax%.*} + 3)),$((${ay%.*} + 4)) $((${bx%.*} + 3)),$((${by%.*} + 4))" \
        -draw "line $((${cx%.*} + 3)),$((${cy%.*} + 4)) $((${dx%.*} + 3)),$((${dy%.*} + 4))" \
        -stroke '#1a1816' -strokewidth 5 -draw "line $ax,$ay $bx,$by line $cx,$cy $dx,$dy" \
        -stroke '#5a544c' -strokewidth 1.5 -draw "line $ax,$ay $bx,$by line $cx,$cy $dx,$dy" -stroke none \
        -fill '#c8a048' -draw "$bars" \
        -fill '#00000070' -draw "rectangle 27,23 43,37 rectangle 27,75 43,89" \
        -fill '#8a8274' -draw "rectangle 24,20 40,34 rectangle 24,78 40,92" \
        -fill '#b8b0a0' -draw "rectangle 26,22 38,32 rectangle 26,80 38,90" \
        -fill '#6a6254' -draw "circle 32,27 32,30 circle 32,85 32,88" "$2"
}
for a in 0 30 60 90; do gate_frame $a gate$a.miff; done
convert gate0.miff -blur 0x0.3 g_shut.miff
convert gate90.miff -blur 0x0.3 g_open.miff
convert gate0.miff gate30.miff gate60.miff gate90.miff +append -blur 0x0.3 g_swing.miff
png g_shut.miff "$ROOM/Images/gate_v_shut.png"
png g_open.miff "$ROOM/Images/gate_v_open.png"
png g_swing.miff "$ROOM/Images/gate_v_swing.png"
# in a hedge along the rows: the same turned a quarter (the leaves open
# towards the top)
for f in shut open; do png g_$f.miff -rotate 90 "$ROOM/Images/gate_h_$f.png"; done
convert gate0.miff gate30.miff gate60.miff gate90.miff -rotate 90 -blur 0x0.3 +append g_hswing.miff
png g_hswing.miff "$ROOM/Images/gate_h_swing.png"
convert -size 202x182 xc:'#802020' cell.miff
png cell.miff "$ROOM/Images/cell.png"

# ---- the figures from above ------------------------------------------------------------------
# figure OUT STRIDE COAT SLEEVE CAP HAIR EXTRA: one frame facing up, drawn
# at 80x80 and halved: boots, the coat's shoulders and skirt, the sleeves
# swinging against the stride, the hands, the cap with its peak to the
# front, and EXTRA (a satchel's strap, a turned-up collar)
figure() {
    local s=$2 a=$(( $2 / 2 ))
    convert -size 80x80 xc:none -fill '#00000066' -draw "ellipse 46,47 22,17 0,360" -blur 0x3 \
        -fill '#1a120c' -draw "ellipse 32,$((40 - s)) 6,10 0,360 ellipse 48,$((40 + s)) 6,10 0,360" \
        -fill "$4" -draw "ellipse 19,$((42 + a)) 7,11 0,360 ellipse 61,$((42 - a)) 7,11 0,360" \
        -fill '#e2b48e' -draw "circle 19,$((31 + a)) 19,$((35 + a)) circle 61,$((31 - a)) 61,$((35 - a))" \
        -fill "$3" -draw "ellipse 40,46 17,14 0,360 ellipse 40,41 21,12 0,360" \
        -fill '#00000030' -draw "line 40,30 40,60" \
        -draw "$7" \
        -fill "$6" -draw "ellipse 40,45 12,7 0,360" \
        -fill "$5" -draw "circle 40,38 40,49" -fill '#ffffff20' -draw "circle 37,35 37,41" \
        -fill "$5" -draw "ellipse 40,28 9,5 180,360" -fill '#00000040' -draw "line 32,29 48,29" \
        -resize 40x40 "$1"
}
# figure_sheet NAME COAT SLEEVE CAP HAIR EXTRA OUT: the four strides in
# each of the eight ways, then the standing poses (at a gate twice, left,
# right, up, down)
figure_sheet() {
    local strides=(0 12 0 -12)
    for i in 0 1 2 3; do figure f$i.miff "${strides[$i]}" "$2" "$3" "$4" "$5" "$6"; done
    local rows=()
    for angle in 0 45 90 135 180 225 270 315; do
        for i in 0 1 2 3; do convert f$i.miff -background none -virtual-pixel transparent -distort SRT "$angle" r$i.miff; done
        convert r0.miff r1.miff r2.miff r3.miff +append row_$angle.miff
        rows+=(row_$angle.miff)
    done
    for angle in 0 0 270 90 0 180; do
        convert f0.miff -background none -virtual-pixel transparent -distort SRT "$angle" -background none -extent 160x40 \
            stand_$angle.miff
        rows+=(stand_$angle.miff)
    done
    convert "${rows[@]}" -append "$7"
}
# Tovah: the mustard coat and tweed cap of her portrait (it shows on the
# green hedges), her dark bob, her satchel's strap across her back
figure_sheet tovah '#c8962a' '#a87a22' '#6e6250' '#20140e' "fill none stroke #4a2e18 stroke-width 3 line 24,34 54,56 stroke none" \
    tovah.miff
png tovah.miff "$ROOM/Images/tovah.png"
# Oro: a long coat of dark charcoal, its collar up, a flat black cap
figure_sheet oro '#2c2c34' '#24242a' '#121216' '#121216' "fill #3a3a44 ellipse 40,36 13,5 0,360" oro.miff
png oro.miff "$ROOM/Images/oro.png"

# ---- the cards: Oro taken, and his suspect card ---------------------------------------------
# a parchment caption card with the words, framed in brass
convert -size 300x70 xc:'#e8dcbc' \( -seed 608 -size 300x70 xc:gray50 +noise gaussian -colorspace gray -blur 0x2 \
    -level 40%,60% \) -compose overlay -composite \
    -fill none -stroke '#8a6a34' -strokewidth 3 -draw "roundrectangle 2,2 297,67 8,8" -stroke '#c8a050' -strokewidth 1 \
    -draw "roundrectangle 7,7 292,62 6,6" -stroke none \
    -font "$SERIF_BOLD" -pointsize 28 -gravity center -fill '#00000040' -annotate +1+2 "Oro is taken" \
    -fill '#5a2a14' -annotate +0+0 "Oro is taken" info.miff
convert info.miff \( +clone -background black -shadow 70x4+3+4 \) +swap -background none -layers merge +repage info2.miff
png info2.miff "$LROOM/oro_info.png"
# his suspect card: a police card with his likeness (a man in his flat
# cap, his coat's collar up, a moustache), the name and a stamp, clipped
# together, pale against the gravel
convert -size 84x100 radial-gradient:'#6a5a48'-'#231a12' \
    -fill '#2c2c34' -draw "ellipse 42,112 40,36 0,360" -draw "polygon 14,82 30,64 42,84 54,64 70,82 70,100 14,100" \
    -fill '#d8b494' -draw "rectangle 35,58 49,74" -fill '#e4c0a0' -draw "ellipse 42,46 15,20 0,360" \
    -fill '#2a2018' -draw "ellipse 28,44 3,6 0,360 ellipse 56,44 3,6 0,360" \
    -fill '#4a4a54' -draw "polygon 18,36 24,24 44,20 64,24 68,34 42,38" \
    -fill '#3a3a44' -draw "polygon 22,32 28,26 44,23 60,26 62,32 42,34" \
    -fill '#121216' -draw "ellipse 42,37 22,4 0,360" -fill '#5a5a64' -draw "circle 44,23 44,25" \
    -fill '#2a1c14' -draw "rectangle 31,42 39,43 rectangle 45,42 53,43" \
    -fill '#f4ecdc' -draw "ellipse 35,47 3,1 0,360 ellipse 49,47 3,1 0,360" \
    -fill '#2a2a20' -draw "circle 35,47 36,47 circle 49,47 50,47" \
    -stroke '#a87a60' -strokewidth 1 -draw "line 42,46 40,54" -stroke none \
    -fill '#2a2018' -draw "polygon 33,58 42,55 51,58 48,60 42,58 36,60" \
    -fill '#9a7058' -draw "rectangle 38,62 46,63" -blur 0x0.6 o_face.miff
convert -size 220x140 xc:'#efe6cc' \( -seed 609 -size 220x140 xc:gray50 +noise gaussian -colorspace gray -blur 0x1.5 \
    -level 42%,58% \) -compose overlay -composite \
    -fill '#8a2a22' -draw "rectangle 0,0 220,22" -font "$SANS_BOLD" -pointsize 13 -fill '#f4ead0' \
    -annotate +10+16 "SUSPECT" -font "$SERIF" -pointsize 15 -fill '#2a2018' -annotate +104+48 "Oro" \
    -pointsize 11 -annotate +104+68 "seen at the docks" -annotate +104+84 "dark coat, flat cap" \
    -fill none -stroke '#8a2a2290' -strokewidth 2 -draw "circle 176,112 176,132" -stroke none \
    -fill '#8a2a2290' -pointsize 10 -annotate +160+116 "TAKEN" \
    -compose over \( o_face.miff -bordercolor '#f8f4e8' -border 3 \) -geometry +8+28 -composite card.miff
convert card.miff -background none -rotate -4 \( +clone -background black -shadow 70x4+3+4 \) +swap -background none \
    -layers merge +repage card2.miff
png card2.miff "$LROOM/oro_suspect.png"
printf '%s 8888 8888\n' oro_info.png oro_suspect.png > "$LROOM/_images.list"
printf '%s\n' "background.jpg 0565 8888" gate_v_shut.png gate_v_open.png gate_v_swing.png gate_h_shut.png gate_h_open.png \
    gate_h_swing.png tovah.png oro.png cell.png | sed '2,$s/$/ 8888 8888/' > "$ROOM/Images/_images.list"

# ---- the garden at dusk ----------------------------------------------------------------------
# the sky over the wall, the clock tower dark against it, its face lit
convert -size ${W}x260 gradient:'#3a3462'-'#e89a5a' sky.miff
convert -size ${W}x${H} xc:'#4a5a34' sky.miff -geometry +0+0 -composite \
    -fill '#1e1a22' -draw "rectangle 560,20 680,260 polygon 550,24 620,-40 690,24" \
    -fill '#f4e0a0' -draw "circle 620,100 620,132" -fill '#2a2018' -draw "line 620,100 620,76 line 620,100 636,108" \
    -fill none -stroke '#8a6a34' -strokewidth 3 -draw "circle 620,100 620,132" -stroke none \
    -fill '#14121a' -draw "polygon 0,190 60,150 130,170 200,130 260,160 300,190 0,260 polygon 700,180 760,140 845,160 845,260 700,260" \
    garden0.miff
# the brick wall across, the arch in it with the hedges beyond
convert -seed 610 -size ${W}x110 xc:'#7a3a26' \( -size ${W}x110 xc:gray50 +noise gaussian -colorspace gray -blur 0x0.8 \
    -level 30%,70% \) -compose overlay -composite \
    -fill none -stroke '#4a2418' -strokewidth 1 \
    -draw "$(awk 'BEGIN{ for (y = 8; y < 110; y += 10) { printf "line 0,%d 845,%d ", y, y; o = (y / 10 % 2) * 14;
        for (x = o; x < 845; x += 28) printf "line %d,%d %d,%d ", x, y, x, y + 10 } }')" \
    -stroke none -fill '#b8aa90' -draw "rectangle 0,0 845,8" wall.miff
convert garden0.miff wall.miff -geometry +0+200 -composite \
    -fill '#2a3a1e' -draw "rectangle 330,212 510,310" -fill '#1e3018' -draw "ellipse 420,222 90,40 180,360" \
    -fill '#3a5a2a' -draw "rectangle 340,240 400,310 rectangle 440,240 500,310" -fill '#2a4220' -draw "rectangle 400,258 440,310" \
    -fill none -stroke '#c8b898' -strokewidth 10 -draw "arc 330,170 510,260 180,360 line 330,214 330,310 line 510,214 510,310" \
    -stroke none garden1.miff
# the gravel walk from the arch down to us, widening; the lawn each side
convert -seed 611 -size ${W}x${H} xc:'#a09078' \( -size ${W}x${H} xc:gray50 +noise random -colorspace gray -blur 0x0.8 \
    -level 10%,90% +level 38%,62% \) -compose overlay -composite gwalk.miff
convert -size ${W}x${H} xc:black -fill white -draw "polygon 380,310 460,310 700,768 140,768" \
    -draw "ellipse 420,520 190,70 0,360" -blur 0x1 walk_mask.miff
convert -seed 612 -size ${W}x458 xc:'#4a6a2a' \( -size ${W}x458 xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x4+80 \
    -level 25%,75% \) -compose overlay -composite lawn2.miff
convert garden1.miff lawn2.miff -geometry +0+310 -composite \
    \( gwalk.miff walk_mask.miff -alpha off -compose copy_opacity -composite \) -compose over -composite garden2.miff
# the fountain: a round stone basin, water, a dolphin's jet
convert garden2.miff -fill '#00000050' -draw "ellipse 430,530 130,46 0,360" \
    -fill '#9a9284' -draw "ellipse 420,520 126,44 0,360" -fill '#c8c0b0' -draw "ellipse 420,514 122,40 0,360" \
    -fill '#3a5a6a' -draw "ellipse 420,514 108,32 0,360" -fill '#6a8a9a' -draw "ellipse 400,508 60,14 0,360" \
    -fill '#8a8274' -draw "rectangle 410,430 430,514" -fill '#b8b0a0' -draw "ellipse 420,430 26,10 0,360" \
    -fill none -stroke '#d8ecf4b0' -strokewidth 3 -draw "path 'M 420,420 Q 420,380 448,396 Q 470,410 476,470'" \
    -draw "path 'M 420,420 Q 420,384 392,398 Q 370,412 364,470'" -stroke none \
    -fill '#e8f4f880' -draw "ellipse 470,490 16,5 0,360 ellipse 370,490 16,5 0,360" garden3.miff
# rose beds each side of the walk: dark leaves, red and pink blooms
rosebed() { # X Y W H SEED
    awk -v x0="$1" -v y0="$2" -v w="$3" -v h="$4" -v sd="$5" 'BEGIN{ srand(sd);
        for (i = 0; i < w * h / 180; i++) { x = x0 + rand() * w; y = y0 + rand() * h; printf "fill #%02x%02x1c circle %.0f,%.0f %.0f,%.0f ",
            30 + int(rand() * 20), 60 + int(rand() * 30), x, y, x + 6 + rand() * 5, y }
        for (i = 0; i < w * h / 500; i++) { x = x0 + rand() * w; y = y0 + rand() * h; printf "fill #%02x%02x%02x circle %.0f,%.0f %.0f,%.0f ",
            170 + int(rand() * 70), 30 + int(rand() * 70), 50 + int(rand() * 50), x, y, x + 3 + rand() * 3, y } }'
}
convert garden3.miff -fill '#3a2a1a' -draw "polygon 20,600 200,600 150,740 0,740 polygon 640,600 820,600 845,740 690,740" \
    -draw "$(rosebed 10 600 190 140 613)" -draw "$(rosebed 650 600 190 140 614)" \
    -draw "$(rosebed 60 360 180 70 615)" -draw "$(rosebed 610 360 180 70 616)" garden4.miff
# the terrace's stone edge on the right, and two lamps lit on the wall
convert garden4.miff -fill '#8a8274' -draw "polygon 560,430 845,410 845,440 560,456" \
    -fill '#1a1a1a' -draw "rectangle 150,240 156,300 rectangle 690,240 696,300" \
    -fill '#ffe0a0' -draw "circle 153,236 153,244 circle 693,236 693,244" garden5.miff
convert -size ${W}x${H} xc:black -fill '#ffc070' -draw "circle 153,240 153,250 circle 693,240 693,250" -blur 0x50 \
    -evaluate multiply 2 glow.miff
convert -size 1200x1100 radial-gradient:white-'#2e2a44' -gravity center -crop ${W}x${H}+0+0 +repage gvig.miff
convert garden5.miff gvig.miff -compose multiply -composite glow.miff -compose screen -composite -modulate 95,88 -paint 1 \
    \( -seed 617 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) -compose soft-light -composite \
    -unsharp 0x1+0.4 garden.miff
jpg garden.miff "$GARDEN/Images/background.jpg"
# darken: a thing of the garden in its dusk light
dusk() {
    convert "$1" -blur 0x0.4 -modulate "${3:-80},85" -fill '#2a2440' -colorize 12% "${PNG_OPTS[@]}" "PNG32:$2"
}
# the bench on the terrace over the maze: teak slats on iron ends
convert -size 150x70 xc:none -fill '#00000060' -draw "polygon 10,62 146,58 146,68 10,70" \
    -fill '#2a2420' -draw "rectangle 14,20 20,64 rectangle 130,20 136,64" \
    -fill '#8a5a30' -draw "rectangle 6,8 144,14 rectangle 6,18 144,24 rectangle 6,34 144,40 rectangle 6,42 144,48" \
    -fill '#b07a44' -draw "line 6,8 144,8 line 6,34 144,34" bench.miff
dusk bench.miff "$GARDEN/Images/bench.png" 90
# the hidden objects
convert -size 44x16 xc:none -fill '#6a4424' -draw "roundrectangle 0,5 18,11 3,3" -fill '#a0a4a8' \
    -draw "polygon 18,4 38,2 44,8 38,14 18,12" -fill '#ffffff60' -draw "line 20,5 38,4" trowel.miff
dusk trowel.miff "$GARDEN/Images/trowel.png"
convert -size 46x34 xc:none -fill '#4a6a5a' -draw "roundrectangle 8,10 32,32 4,4 polygon 30,16 46,4 46,8 32,22" \
    -fill none -stroke '#3a5a4a' -strokewidth 3 -draw "arc 10,0 30,20 180,360" -stroke none \
    -fill '#6a8a7a' -draw "rectangle 10,12 14,30" can.miff
dusk can.miff "$GARDEN/Images/watering_can.png"
convert -size 36x22 xc:none -fill '#a02a22' -draw "roundrectangle 0,2 14,8 3,3 roundrectangle 0,12 14,18 3,3" \
    -fill '#c0c4c8' -draw "polygon 14,4 34,9 14,12 polygon 14,10 34,11 14,16" -fill '#2a2a2a' -draw "circle 16,10 16,12" secateurs.miff
dusk secateurs.miff "$GARDEN/Images/secateurs.png"
convert -size 30x26 xc:none -fill '#c8a878' -draw "roundrectangle 4,8 24,24 5,5 roundrectangle 2,2 8,14 3,3" \
    -draw "roundrectangle 9,0 14,10 2,2 roundrectangle 15,1 20,10 2,2" -fill '#8a6a44' -draw "rectangle 4,20 24,24" glove.miff
dusk glove.miff "$GARDEN/Images/glove.png"
convert -size 24x32 xc:none -fill '#e8dcbc' -draw "rectangle 1,1 22,30" -fill '#c83a2a' -draw "circle 11,14 11,20" \
    -fill '#3a7a2a' -draw "polygon 11,20 14,26 8,26" -fill '#2a2018' -draw "rectangle 4,3 19,6" seeds.miff
dusk seeds.miff "$GARDEN/Images/seed_packet.png" 85
printf '%s\n' "background.jpg 0565 8888" bench trowel watering_can secateurs glove seed_packet |
    sed '2,$s/$/.png 8888 8888/' > "$GARDEN/Images/_images.list"

# ---- sounds --------------------------------------------------------------------------------
R=44100
S=$ROOM/Sounds
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 6161 -o "$2" ogg_in.wav; }
# a step on gravel: a short crunch of filtered noise, each a little
# different; four steps in two seconds, each dying out before the loop's end
crunch() { # OUT SEED-ISH LOWPASS LOUDNESS
    sx -n -r $R -c 1 "$1" synth 0.14 whitenoise highpass 900 lowpass "$2" tremolo 38 90 fade q 0.005 0.14 0.11 vol "$3"
}
crunch c1.wav 5200 0.9
crunch c2.wav 4600 0.7
crunch c3.wav 5600 0.85
crunch c4.wav 4900 0.65
sx c1.wav c1p.wav pad 0.02 0
sx c2.wav c2p.wav pad 0.52 0
sx c3.wav c3p.wav pad 1.01 0
sx c4.wav c4p.wav pad 1.50 0
sx -m c1p.wav c2p.wav c3p.wav c4p.wav steps.wav pad 0 2 trim 0 2.0 gain -n -18
ogg steps.wav "$S/rosary_steps.ogg"
# an iron gate: the hinge's creak (a gliding squeal), then the latch
sx -n -r $R -c 1 creak.wav synth 0.5 sawtooth 380-520 tremolo 30 70 lowpass 2200 highpass 300 fade q 0.05 0.5 0.15 vol 0.4
sx -n -r $R -c 1 latch.wav synth 0.12 square 900 sine 2300 remix - fade l 0.001 0.12 0.11 lowpass 3000 vol 0.5
sx creak.wav open.wav reverb 20 50 30 gain -n -14
ogg open.wav "$S/rosary_gate_open.ogg"
sx -n -r $R -c 1 creak2.wav synth 0.45 sawtooth 520-360 tremolo 28 70 lowpass 2200 highpass 300 fade q 0.03 0.45 0.1 vol 0.4
sx latch.wav latchp.wav pad 0.42 0
sx -m creak2.wav latchp.wav close.wav reverb 20 50 30 gain -n -14
ogg close.wav "$S/rosary_gate_close.ogg"
# a hand brushing the clipped leaves: the room's soft bad click
sx -n -r $R -c 1 brush.wav synth 0.25 pinknoise highpass 1500 lowpass 6000 tremolo 60 80 fade q 0.02 0.25 0.15 gain -n -24
ogg brush.wav "$S/hedge_brush.ogg"
printf '%s 1\n' rosary_steps.ogg rosary_gate_open.ogg rosary_gate_close.ogg hedge_brush.ogg > "$S/_sounds.list"

# ---- the definitions -------------------------------------------------------------------------
cat > "$GARDEN/room.ini" <<'INI'
; The clock tower's walled garden at dusk.

[Room]
Class = RoomBase
INI
{
    echo "; The pictures of the garden, drawn by tools/demo-data/garden-maze.sh."
    image_objects bench:660,372 trowel:256,566 watering_can:98,326 secateurs:512,668 glove:300,474 seed_packet:748,624
} > "$GARDEN/objects.ini"
{
    echo "; The things of the garden: five hidden objects on Tovah's list, and"
    echo "; the bench on the terrace over the hedge maze: a click looks down on"
    echo "; the maze (the close-up zoom_GardenMaze)."
    for o in Trowel:trowel WateringCan:watering_can Secateurs:secateurs Glove:glove SeedPacket:seed_packet; do
        hidden_object "${o%%:*}" "${o#*:}"
    done
    printf '\n[Maze]\nClass = ZoomRoom\nObject = bench\nUseRoom = zoom_GardenMaze\n'
} > "$GARDEN/items.ini"
cat > "$GARDEN/Tovah.ai" <<'INI'
; What Tovah says and does in the garden.

[ROOM]
FirstEnter = garden_first
EnterToRoom = garden_enter
RoomTask = garden_task
ISpyItemsCount = 5
ISpyDiffLevel = 1

[Maze]
UseTo = ONESELF
INI
cat > "$TXT/Garden/room.txt" <<'TXT'
garden_first "The tower's garden. A man in a dark coat just ran into the hedge maze. The bench overlooks it."
garden_enter "The tower's garden again, quiet under the clock."
garden_task "Search the garden:"
TXT
cat > "$TXT/Garden/items.txt" <<'TXT'
Trowel "Trowel"
WateringCan "Watering can"
Secateurs "Secateurs"
Glove "Gardening glove"
SeedPacket "Packet of seeds"
Maze "The hedge maze"
TXT
# the maze: its settings, the courts and gates of LAYOUT
{
    cat <<'INI'
; The hedge maze seen from the terrace: nine gravel courts walled by yew,
; joined by openings and three iron gates. Tovah walks where she is sent
; and swings a gate she is sent to; Oro runs from her when she reaches his
; court, and is taken in the centre court or when no way is left to him.

[Room]
Class = GardenMazeRoom
; a click on the hedges brushes the leaves, not the wrong-click sound
SoundOnBadClick = hedge_brush

; The path grid garden.map: 8-pixel cells over the picture; a figure
; needs 3 x 3 open cells. Oro walks in from the bottom into court 8.
[MapInfo]
CellWidth = 8
CellHeight = 8
UnitSize = 3
StartCell = 8
EditorMode = 0

; Seconds a figure waits at a gate before it swings it, and the figures'
; speeds in grid columns a second.
[Timers]
OpenDoor = 0.5
CloseDoor = 0.5
OroSpeed = 7
RavelleSpeed = 8

; The gates, named by the two courts they join: each gate's swing item,
; and where the swing is drawn from the open gate's place.
[Doors]
ids = 12,45,69
12 = VOROTA12
45 = VOROTA45
69 = VOROTA69
VOROTA12 = 0 0
VOROTA45 = 0 0
VOROTA69 = 0 0

; The courts, row by row from the top left; each court's open sides
; (0 left, 1 right, 2 up, 3 down), and "d" its gates' sides (gate, side).
[Cells]
INI
    cat cells.ini
} > "$ROOM/room.ini"
{
    echo "; The pictures of the hedge maze, drawn by tools/demo-data/garden-maze.sh."
    echo "; The courts are invisible squares; the room places the figures."
    while read -r c x y; do printf '\n[cell%s]\nClass = image\nImage = cell\nX = %s\nY = %s\n' "$c" "$x" "$y"; done < courts.txt
    while read -r g dir x y; do
        for f in open shut; do printf '\n[gate%s_%s]\nClass = image\nImage = gate_%s_%s\nX = %s\nY = %s\nAlphaClick = 0\n' "$g" "$f" "$dir" "$f" "$x" "$y"; done
        printf '\n[gate%s_swing]\nClass = animation\nX = %s\nY = %s\n' "$g" "$x" "$y"
    done < gates.txt
    for who in tovah oro; do
        for pose in u ru r rd d ld l lu od cd idlel idler idleu idled; do
            printf '\n[%s_%s]\nClass = animation\nX = 0\nY = 0\n' "$who" "$pose"
        done
    done
    printf '\n[oro_info]\nClass = image\nImage = oro_info\nX = 270\nY = 6\n'
    printf '\n[oro_suspect]\nClass = image\nImage = oro_suspect\nX = 596\nY = 560\n'
} > "$ROOM/objects.ini"
{
    echo "; A gate swings in four frames of 64 x 112 (shut to open; the room plays"
    echo "; them backwards to shut it). The figures walk in four frames of 40 x 40"
    echo "; a way, a row of their sheets each; the standing poses are one frame."
    while read -r g dir x y; do
        [ "$dir" = v ] && size="64 112" || size="112 64"
        printf '\n[gate%s_swing]\nTextureName = gate_%s_swing\nRectFirstSprite = 0 0 %s\nFramesCount = 4\nAnimSpeed = 0.1\nAnimMode = 0\n' \
            "$g" "$dir" "$size"
    done < gates.txt
    for who in tovah oro; do
        row=0
        for pose in u ru r rd d ld l lu od cd idlel idler idleu idled; do
            frames=1
            [ $row -lt 8 ] && frames=4
            printf '\n[%s_%s]\nTextureName = %s\nRectFirstSprite = 0 %d 40 40\nFramesCount = %d\nAnimSpeed = 0.12\nAnimMode = 1\n' \
                "$who" "$pose" "$who" $((row * 40)) $frames
            row=$((row + 1))
        done
    done
} > "$ROOM/animations.ini"
{
    echo "; The things of the hedge maze, drawn in this order: the invisible courts,"
    echo "; the gates (open, shut, swinging), Oro's suspect card, the figures in"
    echo "; their fourteen poses (walking up, up right, ... up left; at a gate"
    echo "; twice; standing left, right, up, down), and the caption over all."
    for c in 1 2 3 4 5 6 7 8 9; do printf '\n[CELL%s]\nObject = cell%s\nVisible = 0\n' "$c" "$c"; done
    while read -r g dir x y; do
        printf '\n[OTKRVOROTA%s]\nObject = gate%s_open\n' "$g" "$g"
        printf '\n[ZAKRVOROTA%s]\nObject = gate%s_shut\nVisible = 0\n' "$g" "$g"
        printf '\n[VOROTA%s]\nObject = gate%s_swing\nVisible = 0\n' "$g" "$g"
    done < gates.txt
    printf '\n; taken as evidence once Oro is caught\n[WO_ORO_SUSPECT]\nObject = oro_suspect\nIsQuestItem = 1\nVisible = 0\n'
    for n in 1:tovah 2:oro; do
        for pose in U:u RU:ru R:r RD:rd D:d LD:ld L:l LU:lu OD:od CD:cd IDLEL:idlel IDLER:idler IDLEU:idleu IDLED:idled; do
            printf '\n[ANIMATION%s%s]\nObject = %s_%s\nVisible = 0\n' "${n%%:*}" "${pose%%:*}" "${n#*:}" "${pose#*:}"
        done
    done
    printf '\n[WO_ORO_INFO]\nObject = oro_info\nVisible = 0\n'
} > "$ROOM/items.ini"
cat > "$ROOM/Tovah.ai" <<'INI'
; What Tovah says and does in the hedge maze.

[ROOM]
FirstEnter = gardenmaze_first
EnterToRoom = gardenmaze_enter
RoomTask = gardenmaze_task
QuestItemsToFind = WO_ORO_SUSPECT

[WO_ORO_SUSPECT]
About = oro_suspect_about
ClickUse = EVIDENCE
UseTo = NONE
INI
cat > "$LROOM/room.txt" <<'TXT'
gardenmaze_first "He's in the maze! Click where I go, or on a gate. Corner him, or catch him on the compass court."
gardenmaze_enter "The hedge maze from the terrace."
gardenmaze_task "Catch the man in the dark coat:"
OroIsTaken "Got you, Oro! The constable at the gate will walk you to the station."
oro_suspect_about "Oro's card from the constabulary: seen at the docks."
TXT
cat > "$LROOM/items.txt" <<'TXT'
WO_ORO_SUSPECT "Oro's suspect card"
WO_ORO_INFO "Oro is taken"
TXT
