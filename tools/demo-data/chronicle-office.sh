#!/usr/bin/env bash
# Case 2's fourth location, the Chronicle's office: the newsroom at night,
# and two close-ups at its desks. Runs after case2.sh: it adds its rooms to
# the investigation's room list, opens the map's pin for Tovah, and adds its
# message and texts to the case's files that case2.sh writes.
#   Investigations/Demo2/room_ChronicleOffice/Images/
#     background.jpg  845x768   the newsroom at night: the archive's alcove of
#                               bound volumes, a rainy window on the clock
#                               tower, the proof board, the editor's glassed
#                               office lit behind its blinds, two desks under
#                               green-shaded lamps with their typewriters
#     scissors, spectacles, inkwell, camera, matches   the hidden objects
#     blotter.png     the green leather blotter on the left desk (the
#                     close-up zoom_Invitation)
#     desk_diary.png  the diary on the right desk (zoom_AppointmentBook)
#     basket.png, basket_empty.png   the waste-paper basket full of crumpled
#                     paper, and emptied
#     scrap1..8.png, scrapN_icon.png the torn scraps on the floor, each the
#                     invitation's piece of that number, and in the strip
#     cup.png, cup_icon.png          the tin cup of pencils
#     reader.png      the microfilm reader and its index terminal in the
#                     archive's alcove (the close-up zoom_Microfiche)
#     almanac.png     the Society's almanac on the editor's desk
#                     (zoom_ZodiacBook)
#     fiche_YEAR.png, fiche_YEAR_icon.png   the nine microfilm reels, boxes
#                     labelled by year (hidden: the reader gathers them)
#     sign1..4.png, signN_icon.png   the four brass zodiac medallions (Aries,
#                     Cancer, Libra, Capricorn) about the newsroom
#   Investigations/Demo2/zoom_Invitation/  (640x480)
#     background.jpg  the blotter's green leather, tooled in gold, its corners
#     piece1..8.png   the Clock Tower Society's invitation, torn in eight
#     assemble_complete.png   the card whole, its tears showing
#     Sounds: letter_assemble_grab, _placeback, _lock, _rotate, _completed
#             and blotter_tap (the room's soft bad click)
#   Investigations/Demo2/zoom_AppointmentBook/  (640x520)
#     background.jpg  the desk by the lamp, the diary's covers under the pages
#     first_pages.png the diary open at the week before, June 1899, in ink
#     page_29.png     the blank page 29 and its facing page, dented
#     hidden_text_ontable.png  the imprint in graphite on the paper's colour
#     hidden_text.png the lines, rubbed out of the page (a quest item)
#     pen.png         the pencil, its point at the top left
#     Sounds: book_pen_use (graphite on paper, a seamless loop)
#   and the three rooms' definitions and texts.
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
ROOM=$INV/room_ChronicleOffice
INVI=$INV/zoom_Invitation
BOOK=$INV/zoom_AppointmentBook
mkdir -p "$ROOM/Images" "$INVI/Images" "$INVI/Sounds" "$BOOK/Images" "$BOOK/Sounds" \
    "$TXT/room_ChronicleOffice" "$TXT/zoom_Invitation" "$TXT/zoom_AppointmentBook"
BOLD_ITALIC=$DEJAVU/DejaVuSerif-BoldItalic.ttf

# the newsroom's things toned down into the lamplight: darker, a little
# greener, soft at the edges
dim() {
    convert "$1" -blur 0x0.5 -modulate "${3:-78},85" -fill '#10201a' -colorize 12% "${PNG_OPTS[@]}" "PNG32:$2"
}

# ==== the invitation: one painted card, torn in eight ========================
CW=400; CH=280
convert -size ${CW}x${CH} xc:'#efe4c8' \( -seed 301 -size ${CW}x${CH} xc:gray50 +noise gaussian -colorspace gray \
        -blur 0x1.2 -normalize +level 44%,56% \) -compose overlay -composite \
    \( -size ${CW}x${CH} radial-gradient:'#ffffff'-'#c8b890' \) -compose multiply -composite \
    -fill none -stroke '#a07a2c' -strokewidth 3 -draw "rectangle 14,14 385,265" \
    -stroke '#c8a050' -strokewidth 1 -draw "rectangle 21,21 378,258" \
    -stroke '#a07a2c' -draw "$(for c in 14,14 385,14 14,265 385,265; do printf 'circle %s %d,%s ' "$c" $(( ${c%,*} + 4 )) "${c#*,}"; done)" \
    -stroke none card0.miff
# the Society's emblem: a clock face in a ring of gear teeth, the hands at
# twelve
convert -size 60x60 xc:none -fill '#8a6420' \
    -draw "$(awk 'BEGIN{ for (i = 0; i < 16; i++) { a = i * 3.14159 / 8; printf "circle %.1f,%.1f %.1f,%.1f ", 30 + 26 * cos(a), 30 + 26 * sin(a), 30 + 26 * cos(a) + 3.5, 30 + 26 * sin(a) } }')" \
    -draw "circle 30,30 30,4" -fill '#f4ead0' -draw "circle 30,30 30,9" \
    -fill '#5a3a10' -draw "$(awk 'BEGIN{ for (i = 0; i < 12; i++) { a = i * 3.14159 / 6; printf "circle %.1f,%.1f %.1f,%.1f ", 30 + 17 * cos(a), 30 + 17 * sin(a), 30 + 17 * cos(a) + 1.3, 30 + 17 * sin(a) } }')" \
    -stroke '#2a1a08' -strokewidth 2 -draw "line 30,30 30,15 line 30,30 31,19" -stroke none -draw "circle 30,30 32,30" emblem.miff
convert card0.miff emblem.miff -geometry +170+26 -compose over -composite -gravity north -fill '#3a2410' \
    -font "$SERIF_BOLD" -pointsize 21 -annotate +0+92 'The Clock Tower Society' \
    -font "$ITALIC" -pointsize 13 -annotate +0+124 'requests the pleasure of your company' \
    -annotate +0+142 'at a midnight unveiling' \
    -font "$SERIF" -pointsize 14 -annotate +0+168 'Thursday, at the stroke of twelve' \
    -annotate +0+188 'The Old Clock Tower, Market Square' \
    -fill '#8a2a1a' -font "$BOLD_ITALIC" -pointsize 24 -annotate +110+214 'V.' \
    -fill '#7a5a28' -font "$ITALIC" -pointsize 10 -annotate -100+232 'Admit one.  Come alone.' +gravity card.miff

# the tears: three jagged lines down and one across, shared by the pieces
# on either side; each piece a polygon, its box, its place on the card
python3 - <<'EOF'
import random
random.seed(303)
W, H = 400, 280
def jag(a, b, n, sway):
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append([a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t])
    for p in pts[1:-1]:
        if a[0] == b[0]: p[0] += random.uniform(-sway, sway)
        else: p[1] += random.uniform(-sway, sway)
    return pts
mid = jag((0, 138), (W, 146), 24, 5)
def ymid(x):
    for (x0, y0), (x1, y1) in zip(mid, mid[1:]):
        if x0 <= x <= x1: return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return mid[-1][1]
downs = [(0, 0)] + [(x, 12) for x in (98, 204, 300)] + [(W, 0)]
tops, bottoms = [], []
for x, s in downs:
    ym = ymid(x)
    tops.append(jag((x, 0), (x, ym), 14, s) if s else [(x, 0), (x, ym)])
    bottoms.append(jag((x, ym), (x, H), 14, s) if s else [(x, ym), (x, H)])
def seg(x0, x1):
    return [p for p in mid if x0 < p[0] < x1]
pieces = []
for c in range(4):
    l, r = tops[c], tops[c + 1]
    poly = list(l) + [(p[0], p[1]) for p in seg(l[-1][0], r[-1][0])] + list(reversed(r))
    pieces.append(poly)
for c in range(4):
    l, r = bottoms[c], bottoms[c + 1]
    poly = list(l) + list(reversed(r)) + [(p[0], p[1]) for p in reversed(seg(l[0][0], r[0][0]))]
    pieces.append(poly)
with open("pieces.txt", "w") as out:
    for i, poly in enumerate(pieces):
        xs = [p[0] for p in poly]; ys = [p[1] for p in poly]
        x0, y0 = max(0, int(min(xs))), max(0, int(min(ys)))
        x1, y1 = min(W, int(max(xs)) + 1), min(H, int(max(ys)) + 1)
        out.write("%d %d %d %d %d %s\n" % (i + 1, x0, y0, x1 - x0, y1 - y0,
                  " ".join("%.1f,%.1f" % (p[0], p[1]) for p in poly)))
with open("tears.draw", "w") as out:
    out.write("polyline " + " ".join("%.1f,%.1f" % tuple(p) for p in mid) + " ")
    for t, b in zip(tops[1:-1], bottoms[1:-1]):
        out.write("polyline " + " ".join("%.1f,%.1f" % tuple(p) for p in t + b[1:]) + " ")
EOF
# each piece: the card inside its polygon, the torn edge showing the
# card's white core, cut to its box
PX=120; PY=100    # the card's place on the blotter, in the close-up
while read -r n x y w h poly; do
    convert -size ${CW}x${CH} xc:black -fill white -stroke white -strokewidth 0.6 -draw "polygon $poly" mask_$n.miff
    convert mask_$n.miff -morphology erode disk:1.5 core_$n.miff
    convert card.miff mask_$n.miff -alpha off -compose copy_opacity -composite \
        \( mask_$n.miff core_$n.miff -compose difference -composite -fill '#fbf7ec' -opaque white \
           -transparent black \) -compose over -composite -crop ${w}x${h}+$x+$y +repage piece_$n.miff
    echo "$n $((PX + x)) $((PY + y)) $w $h" >> places.txt
done < pieces.txt
# the card whole, its tears still showing
convert card.miff -fill none -stroke '#fbf7ec' -strokewidth 1.6 -draw "$(cat tears.draw)" \
    -stroke '#00000030' -strokewidth 0.6 -draw "$(cat tears.draw)" card_whole.miff

# ==== the newsroom ===========================================================
W=845; H=768
noise $W $H 311 1 grain.miff
convert -seed 312 -size ${W}x160 xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x40+0 -normalize -level 25%,75% grain_h.miff
# the wall: green-grey plaster, a dark cornice, the wainscot's panels
convert -size ${W}x470 gradient:'#34443c'-'#1e2824' \( grain.miff -crop ${W}x470+0+0 +repage +level 42%,58% \) \
    -compose overlay -composite \
    -fill '#141a16' -draw "rectangle 0,0 845,26" -fill '#2a362e' -draw "rectangle 0,26 845,30" \
    -fill '#0c100e' -draw "rectangle 0,30 845,33" wall0.miff
convert -size ${W}x80 xc:'#3a2616' \( grain_h.miff -crop ${W}x80+0+100 +repage \) -compose overlay -composite \
    -fill none -stroke '#1a0e06' -strokewidth 2 \
    -draw "$(for x in 8 118 228 338 448 558 668 778; do printf 'rectangle %d,12 %d,68 ' $x $((x + 96)); done)" \
    -stroke '#5a402460' -strokewidth 1 \
    -draw "$(for x in 8 118 228 338 448 558 668 778; do printf 'line %d,13 %d,13 ' $((x + 1)) $((x + 95)); done)" \
    -stroke none -fill '#1a0e06' -draw "rectangle 0,0 845,5" -fill '#6a4a2a' -draw "rectangle 0,0 845,1" wains.miff
convert wall0.miff wains.miff -geometry +0+390 -compose over -composite wall1.miff

# the archive's alcove on the left: a dark recess, shelves of bound volumes
awk -v s=313 'BEGIN{ srand(s); split("#5a1e1a #1e2a4a #4a3418 #2a3a22 #3a1a2a #5a4a2a", c, " ");
    for (sh = 0; sh < 5; sh++) { y = 128 + sh * 68; x = 24;
        while (x < 182) { w = 9 + int(rand() * 9); h = 44 + int(rand() * 16); k = c[1 + int(rand() * 6)];
            if (rand() < 0.08) { x += 10; continue }
            printf "fill %s rectangle %d,%d %d,%d\n", k, x, y - h, x + w - 1, y;
            printf "fill #c8a05070 rectangle %d,%d %d,%d\n", x + 1, y - h + 6, x + w - 2, y - h + 7;
            printf "fill #c8a05050 rectangle %d,%d %d,%d\n", x + 1, y - 10, x + w - 2, y - 9;
            printf "fill #00000050 rectangle %d,%d %d,%d\n", x + w - 2, y - h, x + w - 1, y;
            x += w }
        printf "fill #2a1a0c rectangle 16,%d 190,%d\nfill #5a3e22 rectangle 16,%d 190,%d\n", y, y + 8, y, y + 1 } }' > shelves.mvg
convert wall1.miff -fill '#0c0f0e' -draw "rectangle 16,64 190,470" -draw "$(cat shelves.mvg)" \
    -fill none -stroke '#3a2616' -strokewidth 8 -draw "path 'M 12,474 L 12,80 Q 12,56 40,56 L 166,56 Q 194,56 194,80 L 194,474'" \
    -stroke '#6a4a2a' -strokewidth 1 -draw "path 'M 8,474 L 8,80 Q 8,52 40,52 L 166,52 Q 198,52 198,80 L 198,474'" \
    -stroke none -fill '#8a6a30' -draw "roundrectangle 72,40 134,52 3,3" \
    -fill '#1a0e06' -font "$SANS_BOLD" -pointsize 8 -annotate +84+50 'ARCHIVE' wall2.miff

# the window on the clock tower: a rainy night over the roofs
convert -size 148x276 gradient:'#2a3a5a'-'#0c1420' \
    -fill '#0a0e14' -draw "polygon 0,276 0,200 22,200 22,186 40,186 40,206 64,206 64,176 70,170 76,176 76,214 102,214 102,194 148,194 148,276" \
    -fill '#121a26' -draw "rectangle 84,60 110,200 polygon 80,60 97,24 114,60" \
    -fill '#f0e0a0' -draw "circle 97,84 97,94" -fill '#3a3020' -draw "line 97,84 97,77 line 97,84 102,84" \
    -fill '#ffd890' -draw "rectangle 8,222 12,227 rectangle 30,238 34,243 rectangle 50,214 54,219 rectangle 120,226 124,231" \
    \( -seed 314 -size 148x276 xc:black +noise random -colorspace gray -threshold 99.6% -motion-blur 0x10+100 -level 0,40% \) \
    -compose screen -composite -blur 0x0.6 night.miff
convert wall2.miff night.miff -geometry +228+62 -compose over -composite \
    -fill none -stroke '#2a1a0c' -strokewidth 10 -draw "rectangle 223,57 381,343" \
    -strokewidth 6 -draw "line 302,62 302,338 line 228,200 376,200" \
    -stroke '#5a3e22' -strokewidth 1 -draw "rectangle 218,52 386,348" -stroke none \
    -fill '#3a2616' -draw "rectangle 212,344 392,356" -fill '#6a4a2a' -draw "rectangle 212,344 392,345" wall3.miff

# the proof board: cork, galley proofs pinned up, a photograph, a headline
proof() { # X Y W H: a galley proof, grey lines of type on pale paper
    printf 'fill #00000060 rectangle %d,%d %d,%d ' $(($1 + 3)) $(($2 + 3)) $(($1 + $3 + 3)) $(($2 + $4 + 3))
    printf 'fill #d8d0bc rectangle %d,%d %d,%d fill #5a564e ' $1 $2 $(($1 + $3)) $(($2 + $4))
    for ((ly = $2 + 8; ly < $2 + $4 - 6; ly += 5)); do
        printf 'rectangle %d,%d %d,%d ' $(($1 + 4)) $ly $(($1 + $3 - 4 - (ly * 7 % 11))) $((ly + 1))
    done
    printf 'fill #a0201a circle %d,%d %d,%d ' $(($1 + $3 / 2)) $(($2 + 4)) $(($1 + $3 / 2 + 2)) $(($2 + 4))
}
convert -size 174x222 xc:'#8a6a44' \( -seed 315 -size 174x222 xc:gray50 +noise impulse -colorspace gray -blur 0x0.7 \) \
    -compose overlay -composite -draw "$(proof 10 12 36 150)$(proof 52 20 36 120)$(proof 128 14 38 110)" \
    -fill '#00000060' -draw "rectangle 99,139 161,195" -fill '#e8e0cc' -draw "rectangle 96,136 158,192" \
    -fill '#3a3a36' -draw "rectangle 100,140 154,176" -fill '#6a6a62' -draw "polygon 100,176 112,154 124,168 134,150 154,176" \
    -fill '#a0201a' -draw "circle 127,138 129,138" \
    -fill '#e0d8c4' -draw "rectangle 12,176 88,208" -fill '#1a1a18' -font "$SERIF_BOLD" -pointsize 10 \
    -annotate +16+190 'CLOCKMAKER' -annotate +16+202 'VANISHES' -fill '#a0201a' -draw "circle 50,178 52,178" \
    -bordercolor '#3a2616' -border 4 board.miff
convert wall3.miff -fill '#00000070' -draw "rectangle 414,98 598,324" board.miff -geometry +408+92 -compose over -composite wall4.miff

# the editor's glassed office on the right: a lit room behind glass and
# half-drawn blinds, EDITOR in gold on the door
convert -size 250x400 gradient:'#8a6a3a'-'#3a2812' \
    -fill '#2a1a0a' -draw "rectangle 40,250 210,300 rectangle 50,300 60,400 rectangle 190,300 200,400" \
    -fill '#1a1008' -draw "rectangle 150,120 230,250" -fill '#3a2a18' -draw "$(for y in 140 170 200 230; do printf 'rectangle 154,%d 226,%d ' $y $((y + 3)); done)" \
    -fill '#2a3a2a' -draw "polygon 90,232 110,212 130,232" -fill '#ffe8a0' -draw "ellipse 110,236 24,6 0,360" \
    -fill '#1a1008' -draw "rectangle 20,150 26,250 ellipse 23,146 14,6 0,360" \
    \( -size 250x400 xc:none -fill '#b8a88090' -draw "$(for ((y = 0; y < 150; y += 7)); do printf 'rectangle 0,%d 250,%d ' $y $((y + 4)); done)" \
       -fill '#8a7a5ac0' -draw "rectangle 0,150 250,154" \) -compose over -composite -blur 0x0.8 office_in.miff
convert -size 250x400 xc:none -fill '#ffffff18' -draw "polygon 20,0 60,0 0,90 0,40 polygon 150,0 170,0 60,400 40,400" glare.miff
convert wall4.miff office_in.miff -geometry +596+40 -compose over -composite glare.miff -geometry +596+40 -compose over -composite \
    -fill none -stroke '#2a1a0c' -strokewidth 10 -draw "rectangle 600,40 840,440 line 680,40 680,440 line 760,40 760,440 line 600,240 840,240" \
    -stroke '#5a3e22' -strokewidth 1 -draw "rectangle 594,35 845,446" -stroke none \
    -fill '#3a2616' -draw "rectangle 594,440 845,472" -fill '#1a0e06' -draw "rectangle 682,252 758,254" \
    -fill '#d8b060' -font "$SERIF_BOLD" -pointsize 15 -annotate +687+290 'EDITOR' \
    -fill '#c8a050' -draw "circle 748,330 748,334" wall5.miff

# the floor: dark boards, worn pale along the aisle between the desks
convert -size ${W}x298 xc:'#21170e' \( grain_h.miff -crop ${W}x298+0+300 +repage \) -compose overlay -composite \
    -fill '#0c0806' -draw "$(for y in 12 28 48 72 100 132 168 208 252; do printf 'rectangle 0,%d 845,%d ' $y $((y + 1)); done)" \
    -fill '#0c080680' -draw "$(awk 'BEGIN{ srand(316); for (i = 0; i < 30; i++) { y = int(rand() * 290); x = int(rand() * 820);
        printf "rectangle %d,%d %d,%d ", x, y, x + 1, y + 10 } }')" floor0.miff
convert -size ${W}x298 xc:black -fill white -draw "ellipse 430,170 120,160 0,360" -blur 0x50 -evaluate multiply 0.08 wear.miff
convert floor0.miff wear.miff -compose screen -composite floor.miff
convert wall5.miff -background '#1a120a' -extent ${W}x${H} floor.miff -geometry +0+470 -compose over -composite \
    -fill '#00000090' -draw "rectangle 0,466 845,472" room0.miff

# the desks: oak tops, drawers below; the left one by the alcove, the
# right one before the editor's glass
desk() { # X0 X1 TOP FRONT BOTTOM SEED
    local x0=$1 x1=$2 t=$3 f=$4 b=$5
    convert -size $((x1 - x0 + 20))x$((b - t)) xc:none \
        -fill '#00000080' -draw "rectangle 12,$((f - t)) $((x1 - x0 + 16)),$((b - t))" \
        -fill '#7a5430' -draw "polygon 10,0 $((x1 - x0 + 10)),0 $((x1 - x0 + 20)),$((f - t)) 0,$((f - t))" \
        -fill '#8a6238' -draw "polygon 10,0 $((x1 - x0 + 10)),0 $((x1 - x0 + 11)),3 9,3" \
        -fill '#4a2e16' -draw "rectangle 0,$((f - t)) $((x1 - x0 + 20)),$((b - t))" \
        -fill '#b08a58' -draw "rectangle 0,$((f - t)) $((x1 - x0 + 20)),$((f - t + 2))" \
        -fill '#1a0e06' -draw "rectangle 0,$((f - t + 3)) $((x1 - x0 + 20)),$((f - t + 6)) rectangle 0,$((b - t - 4)) $((x1 - x0 + 20)),$((b - t))" \
        -fill none -stroke '#1a0e06' -strokewidth 2 \
        -draw "rectangle 12,$((f - t + 14)) 110,$((f - t + 50)) rectangle 12,$((f - t + 58)) 110,$((b - t - 6)) rectangle $((x1 - x0 - 90)),$((f - t + 14)) $((x1 - x0 + 8)),$((f - t + 50)) rectangle $((x1 - x0 - 90)),$((f - t + 58)) $((x1 - x0 + 8)),$((b - t - 6))" \
        -stroke none -fill '#c8a050' \
        -draw "rectangle 52,$((f - t + 30)) 70,$((f - t + 33)) rectangle 52,$((f - t + 80)) 70,$((f - t + 83)) rectangle $((x1 - x0 - 50)),$((f - t + 30)) $((x1 - x0 - 32)),$((f - t + 33)) rectangle $((x1 - x0 - 50)),$((f - t + 80)) $((x1 - x0 - 32)),$((f - t + 83))" \
        \( grain_h.miff -crop $((x1 - x0 + 20))x$((b - t))+$6+$6 +repage \) -compose overlay -composite desk_$x0.miff
    echo "desk_$x0.miff -geometry +$((x0 - 10))+$t -compose over -composite"
}
# typewriter X Y: a black machine, its round keys, a sheet in its roller
typewriter() {
    local x=$1 y=$2
    printf 'fill #00000070 ellipse %d,%d 70,10 0,360 ' $((x + 66)) $((y + 62))
    printf 'fill #e8e0cc polygon %d,%d %d,%d %d,%d %d,%d ' $((x + 30)) $((y - 30)) $((x + 100)) $((y - 34)) $((x + 104)) $((y + 8)) $((x + 32)) $((y + 8))
    printf 'fill #6a665c rectangle %d,%d %d,%d rectangle %d,%d %d,%d ' $((x + 40)) $((y - 20)) $((x + 90)) $((y - 19)) $((x + 40)) $((y - 12)) $((x + 80)) $((y - 11))
    printf 'fill #141414 roundrectangle %d,%d %d,%d 6,6 ' $((x + 6)) $((y + 2)) $((x + 126)) $((y + 18))
    printf 'fill #1e1e1e polygon %d,%d %d,%d %d,%d %d,%d ' $((x + 10)) $((y + 18)) $((x + 122)) $((y + 18)) $((x + 132)) $((y + 58)) $((x)) $((y + 58))
    printf 'fill #3a3a38 ellipse %d,%d 6,6 0,360 ellipse %d,%d 6,6 0,360 ' $((x + 2)) $((y + 10)) $((x + 130)) $((y + 10))
    local r k
    for r in 0 1 2 3; do for ((k = 0; k < 10; k++)); do
        printf 'fill #c8c4b8 circle %d,%d %d,%d ' $((x + 18 + r * 2 + k * 10)) $((y + 26 + r * 8)) $((x + 21 + r * 2 + k * 10)) $((y + 26 + r * 8))
    done; done
    printf 'fill #8a8680 rectangle %d,%d %d,%d ' $((x + 40)) $((y + 56)) $((x + 92)) $((y + 58))
    printf 'fill #b0a890 rectangle %d,%d %d,%d ' $((x + 8)) $((y + 3)) $((x + 124)) $((y + 4))
}
# lamp X Y: a banker's lamp, its green glass shade over a brass stem;
# Y is the shade's top
lamp() {
    local x=$1 y=$2
    printf 'fill #00000060 ellipse %d,%d 30,6 0,360 ' $x $((y + 68))
    printf 'fill #8a6424 ellipse %d,%d 24,6 0,360 rectangle %d,%d %d,%d ' $x $((y + 64)) $((x - 3)) $((y + 20)) $((x + 3)) $((y + 64))
    printf 'fill #1e5a32 path "M %d,%d Q %d,%d %d,%d L %d,%d Q %d,%d %d,%d Z" ' \
        $((x - 40)) $((y + 24)) $x $((y - 10)) $((x + 40)) $((y + 24)) $((x + 36)) $((y + 26)) $x $((y + 18)) $((x - 36)) $((y + 26))
    printf 'fill #4a9a5a80 path "M %d,%d Q %d,%d %d,%d" ' $((x - 30)) $((y + 16)) $((x - 6)) $((y + 2)) $((x + 14)) $((y + 6))
    printf 'fill #fff0c0 ellipse %d,%d 34,3 0,360 ' $x $((y + 25))
}
convert room0.miff $(desk 30 410 518 558 700 20) $(desk 450 830 540 582 722 90) \
    -draw "$(typewriter 60 470)$(typewriter 480 494)$(lamp 330 448)$(lamp 796 472)" room1.miff
# papers on the desks, a telephone on the right desk, a chair's back
papers="fill #00000050 polygon 176,532 236,528 240,546 180,550 fill #d8d0bc polygon 174,528 234,524 238,542 178,546 "
papers+="fill #c8c0aa polygon 180,524 236,522 238,534 182,536 "
papers+="fill #00000050 polygon 626,560 700,560 702,574 624,574 fill #d0c8b4 polygon 624,556 698,556 700,570 622,570 "
papers+="fill #101012 rectangle 716,500 722,552 ellipse 719,552 14,5 0,360 ellipse 719,498 8,4 0,360 "
papers+="fill #101012 roundrectangle 728,508 736,530 3,3 fill none stroke #161618 stroke-width 2 path 'M 732,530 Q 742,548 722,552' stroke none "
convert room1.miff -draw "$papers" \
    -fill '#1e140c' -draw "roundrectangle 196,606 268,640 8,8 rectangle 204,640 212,700 rectangle 252,640 260,700" \
    -fill '#2a1c10' -draw "roundrectangle 200,608 264,624 6,6" room2.miff
# the light: green-shaded lamps throw warm pools on the desks; the
# editor's office glows through its glass; the night's blue at the window
convert -size ${W}x${H} xc:black -fill '#ffd088' -draw "ellipse 310,540 160,40 0,360 ellipse 730,562 150,36 0,360" -blur 0x30 \
    -evaluate multiply 0.42 pools.miff
convert -size ${W}x${H} xc:black -fill '#ffc070' -draw "rectangle 600,40 845,440" -blur 0x60 -evaluate multiply 0.12 office_glow.miff
convert -size ${W}x${H} xc:black -fill '#40608a' -draw "rectangle 228,62 376,340" -blur 0x50 -evaluate multiply 0.3 moon.miff
convert -size ${W}x${H} xc:black -fill '#80ff90' -draw "ellipse 330,470 44,10 0,360 ellipse 796,494 44,10 0,360" -blur 0x8 \
    -evaluate multiply 0.35 shade_glow.miff
convert -size 1200x1100 radial-gradient:white-'#161616' -gravity center -crop ${W}x${H}+0+40 +repage vignette.miff
convert room2.miff vignette.miff -compose multiply -composite pools.miff -compose screen -composite \
    office_glow.miff -compose screen -composite moon.miff -compose screen -composite shade_glow.miff -compose screen -composite \
    -modulate 92,90 room3.miff
convert room3.miff -paint 1 \( -seed 317 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 room.miff
R=$ROOM/Images
jpg room.miff "$R/background.jpg"

# ---- the newsroom's things -------------------------------------------------
# the green leather blotter on the left desk, in its leather corners
convert -size 128x34 xc:none -fill '#00000050' -draw "polygon 8,6 124,6 128,34 4,34" \
    -fill '#1e4a2a' -draw "polygon 6,2 120,2 124,30 2,30" \
    -fill '#3a2010' -draw "polygon 6,2 26,2 20,30 2,30 polygon 100,2 120,2 124,30 106,30" \
    -fill none -stroke '#c8a05080' -strokewidth 1 -draw "polygon 28,5 98,5 102,27 24,27" -stroke none \
    -fill '#f0e8d460' -draw "polygon 48,10 78,8 80,22 46,24" blotter.miff
dim blotter.miff "$R/blotter.png" 95
# the diary on the right desk: burgundy cloth, a gilt year, its ribbon
convert -size 64x30 xc:none -fill '#00000050' -draw "polygon 6,8 62,6 64,30 4,30" \
    -fill '#e8e0c8' -draw "polygon 6,8 58,6 60,24 4,26" -fill '#5a1a1a' -draw "polygon 4,4 56,2 58,22 2,24" \
    -fill '#3a0e0e' -draw "rectangle 2,4 6,24" -fill '#c8a050' -font "$SERIF_BOLD" -pointsize 7 -annotate +26+16 '1899' \
    -fill '#a02020' -draw "polygon 40,23 43,23 44,30 41,29" desk_diary.miff
dim desk_diary.miff "$R/desk_diary.png" 95
# the tin cup of pencils on the right desk, and in the strip
cup() { # SIZE OUT: drawn on 64 x 64, scaled
    convert -size 64x64 xc:none \
        -fill '#00000050' -draw "ellipse 33,60 16,4 0,360" \
        -fill '#c8a048' -draw "polygon 24,6 28,4 30,34 26,34" -fill '#2a2a28' -draw "polygon 24,6 28,4 26,0" \
        -fill '#3a6a3a' -draw "polygon 32,2 36,2 36,34 32,34" -fill '#2a2a28' -draw "polygon 32,2 36,2 34,-2" \
        -fill '#a02a22' -draw "polygon 38,8 42,10 38,34 34,34" \
        -fill '#8a8a86' -draw "polygon 20,26 46,26 44,60 22,60" -fill '#b0b0aa' -draw "polygon 24,28 30,28 29,58 25,58" \
        -fill '#5a5a56' -draw "ellipse 33,26 13,4 0,360" -fill '#6a6a66' -draw "rectangle 22,40 44,42" \
        -resize "$1" "$2"
}
cup 64x64 cup64.miff
dim cup64.miff cup_icon.miff 100
inv_icon cup_icon.miff "$R/cup_icon.png"
cup 36x36 cup36.miff
dim cup36.miff "$R/cup.png" 85
# the waste-paper basket: woven cane, crumpled paper heaped in it, and
# emptied
basket() { # FULL OUT
    local top=""
    [ "$1" = 1 ] && top="fill #d8d0bc circle 22,14 22,26 circle 44,10 44,22 circle 34,20 34,30 circle 54,18 54,26 fill #b0a890 circle 30,12 30,18 circle 50,14 50,18"
    convert -size 76x90 xc:none -fill '#00000060' -draw "ellipse 38,86 30,5 0,360" \
        -fill '#7a5a2a' -draw "polygon 6,22 70,22 62,86 14,86" \
        -fill none -stroke '#4a3214' -strokewidth 1 \
        -draw "$(for ((y = 28; y < 86; y += 6)); do printf 'line %d,%d %d,%d ' $((6 + (y - 22) / 8)) $y $((70 - (y - 22) / 8)) $y; done)" \
        -draw "$(for ((x = 12; x < 68; x += 8)); do printf 'line %d,22 %d,86 ' $x $((38 + (x - 38) * 3 / 4)); done)" \
        -stroke none -fill '#1a1008' -draw "ellipse 38,22 32,7 0,360" -draw "$top" \
        -fill '#9a7a3a' -draw "ellipse 38,22 32,3 180,360" "$2"
}
basket 1 basket.miff
dim basket.miff "$R/basket.png" 85
basket 0 basket_empty.miff
dim basket_empty.miff "$R/basket_empty.png" 85
# the scraps on the floor round the basket: each its piece of the card,
# small and turned a little; in the strip, the piece in a 64 x 64 cell
SCRAPS="1 262 716 -14
2 318 738 22
3 378 724 -30
4 446 736 40
5 506 726 8
6 566 740 -40
7 626 724 60
8 686 740 -8"
while read -r n x y turn; do
    convert piece_$n.miff -background none -rotate "$turn" -resize 27% scrap_$n.miff
    dim scrap_$n.miff "$R/scrap$n.png" 66
    inv_icon piece_$n.miff "$R/scrap${n}_icon.png"
    read -r sw sh < <(identify -format '%w %h\n' scrap_$n.miff)
    echo "$n $((x - sw / 2)) $((y - sh / 2))" >> scrap_places.txt
done <<< "$SCRAPS"
# the hidden objects: scissors, spectacles, an inkwell, a press camera, a
# box of matches
convert -size 52x24 xc:none -fill '#00000050' -draw "ellipse 28,20 22,3 0,360" \
    -fill none -stroke '#2a2a2a' -strokewidth 3 -draw "ellipse 8,9 6,5 0,360 ellipse 8,18 6,4 0,360" -stroke none \
    -fill '#b8b8b4' -draw "polygon 13,10 50,4 51,6 14,13 polygon 13,16 50,10 51,12 14,18" -fill '#3a3a38' -draw "circle 16,13 16,15" scissors.miff
dim scissors.miff "$R/scissors.png" 85
convert -size 44x18 xc:none -fill none -stroke '#c8a048' -strokewidth 2 -draw "circle 11,10 11,2 circle 31,10 31,2 arc 17,4 25,12 200,340 line 3,8 0,3 line 39,8 43,3" \
    -stroke none -fill '#c8e0e840' -draw "circle 11,10 11,3 circle 31,10 31,3" spectacles.miff
dim spectacles.miff "$R/spectacles.png" 90
convert -size 24x26 xc:none -fill '#00000050' -draw "ellipse 13,24 11,2 0,360" -fill '#141c2a' -draw "roundrectangle 2,8 22,24 4,4" \
    -fill '#2a3a5a' -draw "rectangle 5,11 8,20" -fill '#1a1a18' -draw "rectangle 8,2 16,9" -fill '#c8a048' -draw "rectangle 7,8 17,10" inkwell.miff
dim inkwell.miff "$R/inkwell.png" 90
convert -size 50x42 xc:none -fill '#00000050' -draw "ellipse 26,40 22,3 0,360" \
    -fill '#1a1a18' -draw "rectangle 2,8 22,38" -fill '#2a2a28' -draw "polygon 22,12 38,16 38,32 22,36" \
    -fill '#3a3a38' -draw "$(for x in 24 28 32 36; do printf 'line %d,%d %d,%d ' $x $((12 + (x - 22) / 4)) $x $((36 - (x - 22) / 4)); done)" \
    -fill '#101010' -draw "circle 43,24 43,32" -fill '#6a7a8a' -draw "circle 43,24 43,29" -fill '#e8f0ff' -draw "circle 41,22 41,23" \
    -fill '#b0b0aa' -draw "rectangle 6,2 16,8" -fill '#e8e8e0' -draw "ellipse 11,3 7,3 0,360" camera.miff
dim camera.miff "$R/camera.png" 80
convert -size 28x16 xc:none -fill '#00000050' -draw "rectangle 3,4 27,15" -fill '#c8a048' -draw "rectangle 0,2 24,13" \
    -fill '#a02a22' -draw "rectangle 0,5 24,10" -fill '#f0e0c0' -font "$SANS_BOLD" -pointsize 5 -annotate +3+9 'SAFETY' \
    -fill '#e8dcc0' -draw "rectangle 20,0 27,2" -fill '#a02a22' -draw "circle 26,1 27,1" matches.miff
dim matches.miff "$R/matches.png" 85

# ==== the invitation's close-up: the blotter, the torn card ==================
W=640; H=480
convert -size ${W}x${H} xc:'#3a2412' \( grain_h.miff -crop ${W}x${H}+100+100 +repage \) -compose overlay -composite \
    -fill '#00000080' -draw "rectangle 44,44 604,444" \
    -fill '#1e4a2a' -draw "rectangle 36,36 600,440" \
    \( -seed 321 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x1.4 -normalize +level 38%,62% \) \
    -compose overlay -composite \
    -fill none -stroke '#c8a050' -strokewidth 1 -draw "rectangle 92,50 544,426 rectangle 96,54 540,422" -stroke none \
    -fill '#3a2010' -draw "polygon 36,36 110,36 36,110 polygon 600,36 526,36 600,110 polygon 36,440 110,440 36,366 polygon 600,440 526,440 600,366" \
    -fill none -stroke '#1a0e06' -strokewidth 1 -draw "line 110,36 36,110 line 526,36 600,110 line 36,366 110,440 line 526,440 600,366" \
    -stroke '#5a3a2080' -draw "line 106,40 40,106 line 530,40 596,106 line 40,370 106,436 line 530,436 596,370" -stroke none \
    -fill '#0000002a' -draw "rectangle $((PX + 4)),$((PY + 6)) $((PX + CW + 4)),$((PY + CH + 6))" blotter0.miff
finish blotter0.miff blotter1.miff 322
jpg blotter1.miff "$INVI/Images/background.jpg"
for n in 1 2 3 4 5 6 7 8; do png piece_$n.miff "$INVI/Images/piece$n.png"; done
png card_whole.miff "$INVI/Images/assemble_complete.png"

# ==== the appointment book's close-up ========================================
W=640; H=520
BX=28; BY=40       # the open diary's place: two pages of 290 x 420 and the gutter
PAGE_X=340; PAGE_Y=68; PAGE_W=264; PAGE_H=360   # page 29's writing area, the rubbing canvas
HX=356; HY=110; HW=232; HH=150                  # the imprint's picture on the page
convert -size ${W}x${H} xc:'#3a2412' \( grain_h.miff -crop ${W}x${H}+200+200 +repage \) -compose overlay -composite \
    -fill '#00000070' -draw "rectangle $((BX + 8)),$((BY + 10)) $((BX + 592)),$((BY + 452))" \
    -fill '#4a1414' -draw "roundrectangle $((BX - 6)),$((BY - 6)) $((BX + 590)),$((BY + 444)) 8,8" \
    -fill '#2a0a0a' -draw "rectangle $((BX + 288)),$((BY - 6)) $((BX + 296)),$((BY + 444))" book0.miff
finish book0.miff book1.miff 331
jpg book1.miff "$BOOK/Images/background.jpg"
# paper: cream, a little grain, ruled faintly, the dates printed at the top
paper() { # W H SEED OUT
    convert -size "$1x$2" xc:'#ece2c6' \( -seed "$3" -size "$1x$2" xc:gray50 +noise gaussian -colorspace gray -blur 0x0.8 \
        -normalize +level 46%,54% \) -compose overlay -composite "$4"
}
ruled() { # LEFT: the faint rules of a page of 290 x 420 whose left edge is LEFT
    for ((y = 92; y < 410; y += 22)); do printf 'line %d,%d %d,%d ' $(($1 + 16)) $y $(($1 + 274)) $y; done
}
spread() { # OUT: both pages of the open diary, the gutter's shade between
    paper 584 424 "$2" sp.miff
    convert sp.miff -fill none -stroke '#9ab0c470' -strokewidth 1 -draw "$(ruled 0)$(ruled 294)" -stroke none \
        \( -size 424x24 gradient:'#00000000'-'#00000038' -rotate -90 \) -geometry +268+0 -compose over -composite \
        \( -size 424x24 gradient:'#00000038'-'#00000000' -rotate -90 \) -geometry +292+0 -compose over -composite \
        -fill '#00000040' -draw "rectangle 0,0 584,1 rectangle 0,422 584,424" "$1"
}
# FIRST_PAGES: the diary open at the week before (June 1899), written in ink
spread fp0.miff 332
convert fp0.miff -fill '#2a2a4a' -font "$ITALIC" -pointsize 13 \
    -annotate +22+60 'Thursday 22nd' -annotate +30+86 '9 am  the printers, proofs' -annotate +30+108 '12  lunch with H. at the Crown' \
    -annotate +30+130 '4 pm  council meeting' -annotate +22+196 'Friday 23rd' -annotate +30+218 'telegraph office, wire to London' \
    -annotate +30+240 'dinner: the Society?' \
    -annotate +316+60 'Saturday 24th' -annotate +324+86 '10 am  the archive' -annotate +324+108 'ask about the tower clock' \
    -annotate +316+174 'Monday 26th' -annotate +324+196 '3 pm  the tower clock'"'"'s keeper' \
    -fill '#8a2a2a' -font "$SERIF_BOLD" -pointsize 11 -annotate +22+34 'JUNE 1899' -annotate +316+34 'JUNE 1899' \
    -fill '#00000030' -draw "polygon 574,380 584,376 584,424 568,424" fp1.miff
png fp1.miff "$BOOK/Images/first_pages.png"
# PAGE_29: the left page written, the right one blank, dented by the
# writing of the page torn out over it (a faint shade only)
spread p0.miff 333
convert -size ${HW}x${HH} xc:none -fill '#00000000' -font "$ITALIC" -pointsize 22 \
    -fill '#000000' -annotate +4+30 'Thurs. 11 pm' -annotate +30+66 '- the tower -' -annotate +10+102 'bring the key' -annotate +150+138 '- V.' \
    dents_src.miff
convert dents_src.miff -alpha extract -blur 0x0.6 -shade 300x60 -normalize +level 46%,54% dents.miff
convert p0.miff -fill '#2a2a4a' -font "$ITALIC" -pointsize 13 -annotate +22+60 'Wednesday 28th' -annotate +30+86 'the harbour, 6 am' \
    -annotate +30+108 'Pier Seven - ask the watchman' -fill '#8a2a2a' -font "$SERIF_BOLD" -pointsize 11 \
    -annotate +22+34 'JUNE 1899' -annotate +316+34 '29' \
    dents.miff -geometry +$((HX - BX - 3))+$((HY - BY + 2)) -compose overlay -composite p1.miff
png p1.miff "$BOOK/Images/page_29.png"
# the imprint as the pencil brings it up: graphite grey hatching with the
# dented writing dark, on the paper's colour at its top left corner
paper $HW $HH 334 hp.miff
convert hp.miff \( \( -seed 335 -size ${HW}x${HH} xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x6+60 -normalize \
        +level 76%,97% \) \( -size ${HW}x${HH} radial-gradient:black-white -level 0,60% \) -compose screen -composite \) \
    -compose multiply -composite \
    \( dents_src.miff -alpha extract -blur 0x0.5 -negate +level 26%,100% \) -compose multiply -composite hidden0.miff
convert p0.miff -crop 1x1+$((HX - BX - 3 + 40))+$((HY - BY + 2 + 100)) +repage -format '%[pixel:p{0,0}]' info: > paper_colour.txt
convert hidden0.miff -fill "$(cat paper_colour.txt)" -draw "point 0,0" hidden.miff
png hidden.miff "$BOOK/Images/hidden_text_ontable.png"
# HIDDEN_TEXT: the lines as they stand once rubbed out, graphite on
# nothing, a quest item over the page
convert -size ${HW}x${HH} xc:none -font "$ITALIC" -pointsize 22 -fill '#3a3a40' \
    -annotate +4+30 'Thurs. 11 pm' -annotate +30+66 '- the tower -' -annotate +10+102 'bring the key' -annotate +150+138 '- V.' \
    hidden_text.miff
png hidden_text.miff "$BOOK/Images/hidden_text.png"
convert hidden_text.miff -trim +repage -resize 60x60 -background none -gravity center -extent 64x64 \
    \( -size 64x64 xc:'#ece2c6' \) +swap -compose over -composite ht_icon.miff
inv_icon ht_icon.miff "$BOOK/Images/hidden_text_icon.png"
# the pencil at the cursor: its point at the top left, the body down to
# the right, the end's brass ferrule and eraser
convert -size 72x72 xc:none -fill '#00000040' -draw "polygon 6,2 72,64 66,70 2,6" \
    -fill '#e8c89a' -draw "polygon 0,0 14,6 6,14" -fill '#2a2a2c' -draw "polygon 0,0 5,2 2,5" \
    -fill '#3a6a3a' -draw "polygon 14,6 62,52 54,60 6,14" -fill '#5a8a5a' -draw "polygon 12,6 60,52 58,54 10,8" \
    -fill '#c8a048' -draw "polygon 62,52 68,58 60,66 54,60" -fill '#c87a7a' -draw "polygon 68,58 71,62 64,70 60,66" pen.miff
png pen.miff "$BOOK/Images/pen.png"

# ==== sounds =================================================================
SR=44100
OGG_SERIAL=6363
S=$INVI/Sounds
# paper lifted: a short dry rustle
sx -n -r $SR -c 1 grab.wav synth 0.16 pinknoise highpass 1800 lowpass 7000 fade q 0.02 0.16 0.1 gain -n -20
ogg grab.wav "$S/letter_assemble_grab.ogg"
# paper slid over leather: a longer, softer hiss that fades
sx -n -r $SR -c 1 slide.wav synth 0.34 pinknoise highpass 900 lowpass 4500 tremolo 18 40 fade q 0.05 0.34 0.22 gain -n -22
ogg slide.wav "$S/letter_assemble_placeback.ogg"
# pressed into place: a soft thump under a fingertip and the paper's tick
sx -n -r $SR -c 1 th1.wav synth 0.12 brownnoise lowpass 400 fade l 0 0.12 0.11
sx -n -r $SR -c 1 th2.wav synth 0.03 whitenoise highpass 3000 fade l 0 0.03 0.028 vol 0.4
sx -m th1.wav th2.wav lock.wav gain -n -18
ogg lock.wav "$S/letter_assemble_lock.ogg"
# flicked round: a quick crisp tick
sx -n -r $SR -c 1 flick.wav synth 0.07 whitenoise highpass 2500 lowpass 9000 fade l 0.002 0.07 0.06 gain -n -22
ogg flick.wav "$S/letter_assemble_rotate.ogg"
# the card whole: a small chime, two bells and their octave
sx -n -r $SR -c 1 ch1.wav synth 1.6 sine 880 sine 1760 remix - fade l 0.002 1.6 1.5
sx -n -r $SR -c 1 ch2.wav synth 1.4 sine 1318.5 sine 2637 remix - fade l 0.002 1.4 1.3 pad 0.18 0
sx -m ch1.wav ch2.wav chime.wav reverb 30 50 60 gain -n -14
ogg chime.wav "$S/letter_assemble_completed.ogg"
# a knuckle on the leather: the room's soft bad click
sx -n -r $SR -c 1 tap.wav synth 0.08 brownnoise lowpass 700 fade l 0 0.08 0.07 gain -n -26 pad 0 0.03
ogg tap.wav "$S/blotter_tap.ogg"
printf '%s 1\n' letter_assemble_grab.ogg letter_assemble_placeback.ogg letter_assemble_lock.ogg \
    letter_assemble_rotate.ogg letter_assemble_completed.ogg blotter_tap.ogg > "$S/_sounds.list"
# graphite on paper: a grainy scratch whose strokes swing back and forth,
# two seconds that loop (the strokes' rhythm divides the loop)
sx -n -r $SR -c 1 rub0.wav synth 2.0 pinknoise highpass 1200 lowpass 6000 synth 2.0 sine amod 4 60 gain -n -20
sx rub0.wav rub.wav fade q 0 2.0 0
ogg rub.wav "$BOOK/Sounds/book_pen_use.ogg"
printf '%s 1\n' book_pen_use.ogg > "$BOOK/Sounds/_sounds.list"

# ==== the archive's reader, the almanac, the reels and the medallions ========
# the microfilm reader: a grey-green hood on a cabinet, its glass faintly lit
convert -size 96x104 xc:none -fill '#00000060' -draw "roundrectangle 6,8 95,103 6,6" \
    -fill '#3e4a40' -draw "roundrectangle 8,0 88,62 8,8" -fill '#1c2a24' -draw "roundrectangle 16,8 80,48 4,4" \
    -fill '#6a8a70' -draw "roundrectangle 20,12 76,44 3,3" -fill '#a88a40' -draw "rectangle 36,52 60,58" \
    -fill '#3a2a1a' -draw "rectangle 4,62 92,104" -fill '#d8dcc8' -draw "rectangle 14,68 58,88" \
    -fill '#5a4a30' -draw "rectangle 64,70 86,76 rectangle 64,82 86,88" reader0.miff
dim reader0.miff "$R/reader.png" 90
# the almanac: green morocco, a gilt ring of four sockets on its cover
convert -size 76x52 xc:none -fill '#00000060' -draw "polygon 6,10 74,4 76,48 8,52" \
    -fill '#1e3a26' -draw "polygon 2,8 70,2 72,44 4,48" -fill '#efe4c8' -draw "polygon 4,48 72,44 72,46 4,50" \
    -fill none -stroke '#c8a04a' -strokewidth 2 -draw "circle 37,25 37,13" -strokewidth 1 \
    -draw "circle 37,13 37,10 circle 49,25 49,22 circle 37,37 37,34 circle 25,25 25,22" almanac0.miff
dim almanac0.miff "$R/almanac.png" 95
# a reel's box labelled by its year, small in the room and in the strip:
# the label across the whole box, so the year reads in the strip's small
# cells, where the player picks the reel for each cell of the reader's tray
FICHES="1883 1886 1889 1893 1896 1899 1903 1906 1909"
for y in $FICHES; do
    convert -size 64x64 xc:none -fill '#00000050' -draw "rectangle 7,17 62,53" \
        -fill '#c8b488' -draw "rectangle 4,14 59,50" -fill '#8a2a1a' -draw "rectangle 6,17 57,39" \
        -fill '#3a2a1a' -draw "rectangle 4,45 59,50" -font "$SANS_BOLD" -pointsize 17 -fill '#f8ecd0' \
        -gravity north -annotate +0+18 "$y" -gravity northwest fiche.miff
    inv_icon fiche.miff "$R/fiche_${y}_icon.png"
    convert fiche.miff -resize 32x32 fiche32.miff
    dim fiche32.miff "$R/fiche_$y.png" 90
done
# a brass medallion, its sign raised, in the room and in the strip
GLYPHS=("♈" "♋" "♎" "♑")
for n in 1 2 3 4; do
    g=${GLYPHS[$((n - 1))]}
    convert -size 64x64 xc:none -fill '#6a4a18' -draw "circle 32,33 32,2" -fill '#c89a40' -draw "circle 32,32 32,3" \
        -fill '#e8c470' -draw "circle 28,28 28,10" -blur 0x0.6 -fill '#c89a40' -draw "circle 32,32 32,10" \
        -font "$DEJAVU/DejaVuSans.ttf" -pointsize 30 -fill '#5a3a10' -gravity center -annotate +1+1 "$g" \
        -fill '#f0d890' -annotate +0+0 "$g" -gravity northwest sign.miff
    inv_icon sign.miff "$R/sign${n}_icon.png"
    convert sign.miff -resize 26x26 sign26.miff
    dim sign26.miff "$R/sign$n.png" 95
done

# ==== the definitions ========================================================
# the newsroom's pictures
printf '%s\n' "background.jpg 0565 8888" scissors spectacles inkwell camera matches blotter desk_diary basket basket_empty \
    cup cup_icon $(for n in 1 2 3 4 5 6 7 8; do echo scrap$n scrap${n}_icon; done) reader almanac \
    $(for y in $FICHES; do echo fiche_$y fiche_${y}_icon; done) $(for n in 1 2 3 4; do echo sign$n sign${n}_icon; done) |
    sed '2,$s/$/.png 8888 8888/' > "$R/_images.list"
HIDDEN="scissors:196,508 spectacles:452,292 inkwell:392,520 camera:132,364 matches:238,330"
{
    echo "; The pictures of the newsroom, drawn by tools/demo-data/chronicle-office.sh."
    image_objects $HIDDEN
    image_object blotter blotter 244 522
    image_object desk_diary desk_diary 626 548
    image_object cup cup 748 514
    image_object basket_empty basket_empty 398 618
    image_object basket basket 398 618
    while read -r n x y; do image_object scrap$n scrap$n "$x" "$y"; done < scrap_places.txt
    image_object reader reader 28 372
    image_object almanac almanac 662 288
    # the reels wait out of sight on the archive's shelves
    for y in $FICHES; do image_object fiche_$y fiche_$y 40 300; done
    image_objects sign1:308,470 sign2:690,466 sign3:560,142 sign4:92,700
} > "$ROOM/objects.ini"
cat > "$ROOM/room.ini" <<'INI'
; The Chronicle's newsroom at night: green-shaded lamps over the desks,
; the editor's glassed office lit at the back.

[Room]
Class = RoomBase
INI
{
    cat <<'INI'
; The things of the newsroom: five hidden objects on Tovah's list; the
; waste-paper basket, whose click spills eight torn scraps of a card on the
; floor; the blotter, whose close-up pieces the card together once every
; scrap is picked; the diary on the right desk and the cup of pencils that
; rubs its blank page.
INI
    for o in Scissors Spectacles Inkwell Camera Matches; do hidden_object "$o" "${o,,}"; done
    printf '\n[Basket]\nClass = Container\nObject = basket\nContainerShow = BasketEmpty,%s\nContainerHide = Basket\n' \
        "$(printf 'Scrap%s,' 1 2 3 4 5 6 7 | sed 's/,$//'),Scrap8"
    printf '\n[BasketEmpty]\nObject = basket_empty\nVisible = 0\n'
    for n in 1 2 3 4 5 6 7 8; do
        printf '\n[Scrap%s]\nObject = scrap%s\nGroup = Scraps\nIsQuestItem = 1\nVisible = 0\n' $n $n
    done
    cat <<'INI'

; Locked until the basket is emptied and every scrap of its group picked.
[Blotter]
Class = ZoomRoom
Object = blotter
UseRoom = zoom_Invitation
DependenceFromInvisibleItem = Basket
DependenceFromInvisibleGroup = Scraps

[DeskDiary]
Class = ZoomRoom
Object = desk_diary
UseRoom = zoom_AppointmentBook

; The cup of pencils goes into the strip; its pencil rubs the diary's page.
[STAKANSKARAND]
Object = cup
IsQuestItem = 1

; The microfilm reader in the archive's alcove, and the Society's almanac on
; the editor's desk.
[Microfiche]
Class = ZoomRoom
Object = reader
UseRoom = zoom_Microfiche

[ZodiacBook]
Class = ZoomRoom
Object = almanac
UseRoom = zoom_ZodiacBook

; The reels of the Chronicle's microfilm, out of sight: the reader gathers
; them into the strip.
INI
    for y in $FICHES; do printf '\n[FICHE_%s]\nObject = fiche_%s\nIsQuestItem = 1\nVisible = 0\n' $y $y; done
    printf '\n; The four zodiac medallions of the clasp of the almanac.\n'
    for n in 1 2 3 4; do printf '\n[SIGN0%s]\nObject = sign%s\nGroup = Signs\nIsQuestItem = 1\n' $n $n; done
} > "$ROOM/items.ini"
cat > "$ROOM/Tovah.ai" <<'INI'
; What Tovah says and does in the newsroom.

[ROOM]
FirstEnter = chronicle_first
EnterToRoom = chronicle_enter
RoomTask = chronicle_task
ISpyItemsCount = 5
ISpyDiffLevel = 1
; the cup of pencils is on her list; the basket's scraps are not (they
; share a Group for the blotter's lock, no hidden-object group a list can
; name), and she picks them by their UseTo lines below
QuestItemsToFind = STAKANSKARAND

; the basket tipped out by a click
[Basket]
UseTo = ONESELF

[Blotter]
UseTo = ONESELF

[DeskDiary]
UseTo = ONESELF

; Carried in the strip: an item goes there only when it is used on
; something. The cup is for the diary's page and each scrap for the card
; on the blotter; the rooms take them from the strip themselves, and the
; items named here stay hidden until then, so no click applies them.
[STAKANSKARAND]
About = cup_about
UseTo = zoom_AppointmentBook:HIDDEN_TEXT_ONTABLE
INI
for n in 1 2 3 4 5 6 7 8; do printf '\n[Scrap%s]\nUseTo = zoom_Invitation:ASSEMBLE_COMPLETE\n' $n; done >> "$ROOM/Tovah.ai"
{
    printf '\n[Microfiche]\nUseTo = ONESELF\n\n[ZodiacBook]\nUseTo = ONESELF\n'
    # Each medallion is for its own socket of the almanac's clasp, whose room
    # takes it from the strip itself; the seated medallion named here stays
    # hidden until then, so no click applies it.
    for n in 1 2 3 4; do printf '\n[SIGN0%s]\nAbout = sign%s_about\nUseTo = zoom_ZodiacBook:FIG%s\n' $n $n $n; done
} >> "$ROOM/Tovah.ai"

# the invitation's close-up
printf '%s\n' "background.jpg 0565 8888" piece{1,2,3,4,5,6,7,8} assemble_complete |
    sed '2,$s/$/.png 8888 8888/' > "$INVI/Images/_images.list"
{
    echo "; The pieces of the torn invitation at their places on the blotter, and"
    echo "; the card whole over them, drawn by tools/demo-data/chronicle-office.sh."
    while read -r n x y w h; do
        printf '\n[piece%s]\nClass = image\nImage = piece%s\nX = %s\nY = %s\n' $n $n "$x" "$y"
    done < places.txt
    printf '\n[assemble_complete]\nClass = image\nImage = assemble_complete\nX = %s\nY = %s\n' $PX $PY
} > "$INVI/objects.ini"
{
    echo "; The eight pieces of the invitation, each at its place, and the card"
    echo "; whole, shown once they are all laid."
    for n in 1 2 3 4 5 6 7 8; do printf '\n[PIECE%s]\nObject = piece%s\n' $n $n; done
    printf '\n[ASSEMBLE_COMPLETE]\nObject = assemble_complete\nVisible = 0\n'
} > "$INVI/items.ini"
{
    cat <<'INI'
; A green leather blotter: the scraps from the basket are laid here to piece
; the torn card together. Three lie in place when Tovah first comes.

[Room]
Class = AssembleInviationRoom
; a click on nothing is a knuckle on the leather, not the wrong-click sound
SoundOnBadClick = blotter_tap

[OPTIONS]
count = 8
mPiecesToLock = 3
prefix = PIECE

; Each piece on the blotter and the scrap in the strip that it is.
[ScreenInventaryPair]
INI
    for n in 1 2 3 4 5 6 7 8; do echo "PIECE$n = Scrap$n"; done
} > "$INVI/room.ini"
cat > "$INVI/Tovah.ai" <<'INI'
; What Tovah says at the blotter.

[ROOM]
FirstEnter = invitation_first
EnterToRoom = invitation_enter
RoomTask = invitation_task
; the notepad's line under the heading: the card whole, struck by the
; case's event that sees it so
MustClickItems = ASSEMBLE_COMPLETE
INI

# the appointment book's close-up
printf '%s\n' "background.jpg 0565 8888" first_pages page_29 hidden_text_ontable hidden_text hidden_text_icon pen |
    sed '2,$s/$/.png 8888 8888/' > "$BOOK/Images/_images.list"
{
    echo "; The diary's pages, the writing the pencil brings up and the pencil,"
    echo "; drawn by tools/demo-data/chronicle-office.sh."
    printf '\n[page_29]\nClass = image\nImage = page_29\nX = %s\nY = %s\n' $((BX + 3)) $((BY - 2))
    printf '\n[hidden_text_ontable]\nClass = image\nImage = hidden_text_ontable\nX = %s\nY = %s\n' $HX $HY
    # the lines are taken by a click anywhere on their writing, not only on
    # the pencil's strokes
    printf '\n[hidden_text]\nClass = image\nImage = hidden_text\nX = %s\nY = %s\nAlphaClick = 0\n' $HX $HY
    printf '\n[first_pages]\nClass = image\nImage = first_pages\nX = %s\nY = %s\n' $((BX + 3)) $((BY - 2))
    printf '\n[pen]\nClass = image\nImage = pen\nX = 0\nY = 0\n'
} > "$BOOK/objects.ini"
cat > "$BOOK/items.ini" <<'INI'
; The diary on the desk: open at its first pages, whose click turns to page
; 29, blank but dented by what was written on the page torn out above it.

[PAGE_29]
Object = page_29

; places the imprint's picture; shown, untinted to nothing, once it is read
[HIDDEN_TEXT_ONTABLE]
Object = hidden_text_ontable
Visible = 0

; the lines rubbed out of the page
[HIDDEN_TEXT]
Object = hidden_text
IsQuestItem = 1
Visible = 0

[FIRST_PAGES]
Class = Container
Object = first_pages
ContainerShow = PAGE_29
ContainerHide = FIRST_PAGES

; drawn at the cursor while the cup of pencils is on it
[PEN]
Object = pen
Visible = 0
INI
cat > "$BOOK/room.ini" <<INI
; A diary on the desk by the lamp: a pencil rubbed over page 29 brings up
; the writing of the page torn out above it.

[Room]
Class = AppointmentBookRoom

; The rubbing area over page 29 (x, y, width, height), the pencil's width,
; how fast it darkens the page and how far, and how much of the writing
; must come up.
[TeraPaint]
pagerect = $PAGE_X $PAGE_Y $PAGE_W $PAGE_H
pensize = 24
paintspeed = 6
maxalpha = 220
winpercent = 0.5
INI
cat > "$BOOK/Tovah.ai" <<'INI'
; What Tovah says at the diary.

[ROOM]
FirstEnter = book_first
EnterToRoom = book_enter
RoomTask = book_task
QuestItemsToFind = HIDDEN_TEXT

; the first pages turned by a click
[FIRST_PAGES]
UseTo = ONESELF

; kept in the strip (an item with no use would not go there)
[HIDDEN_TEXT]
About = hidden_text_about
UseTo = zoom_AppointmentBook:HIDDEN_TEXT_ONTABLE
INI

# the texts
cat > "$TXT/room_ChronicleOffice/room.txt" <<'TXT'
chronicle_first "The Chronicle after midnight. The presses are still, but someone has been through the editor's desk."
chronicle_enter "The newsroom again. Only the lamps are working late."
chronicle_task "Search the newsroom:"
TXT
cat > "$TXT/room_ChronicleOffice/items.txt" <<'TXT'
Scissors "Scissors"
Spectacles "Spectacles"
Inkwell "Inkwell"
Camera "Press camera"
Matches "Box of matches"
Basket "Waste-paper basket"
Blotter "Blotter"
DeskDiary "Diary"
STAKANSKARAND "Cup of pencils"
Scrap1 "Torn scrap"
Scrap2 "Torn scrap"
Scrap3 "Torn scrap"
Scrap4 "Torn scrap"
Scrap5 "Torn scrap"
Scrap6 "Torn scrap"
Scrap7 "Torn scrap"
Scrap8 "Torn scrap"
cup_about "A tin cup of soft pencils. Good for more than writing."
Microfiche "Microfilm reader"
ZodiacBook "Society almanac"
SIGN01 "Aries medallion"
SIGN02 "Cancer medallion"
SIGN03 "Libra medallion"
SIGN04 "Capricorn medallion"
sign1_about "A brass medallion stamped with the ram of Aries. It would fit a socket the size of a penny."
sign2_about "The crab of Cancer, in brass, left under a stack of proofs."
sign3_about "Libra's scales on a brass medallion pinned to the proof board."
sign4_about "Capricorn, the goat-fish, dropped by the door. The Society's almanac has four sockets like it."
TXT
for y in $FICHES; do printf 'FICHE_%s "Microfilm %s"\n' $y $y; done >> "$TXT/room_ChronicleOffice/items.txt"
cat > "$TXT/zoom_Invitation/room.txt" <<'TXT'
invitation_first "Someone tore this card up and threw it away. Let's see what it said."
invitation_enter "The torn card on the blotter."
invitation_task "Piece the card together:"
TXT
cat > "$TXT/zoom_Invitation/items.txt" <<'TXT'
ASSEMBLE_COMPLETE "The invitation"
TXT
cat > "$TXT/zoom_AppointmentBook/room.txt" <<'TXT'
book_first "His diary. Thursday's page has been torn out... but he pressed hard with his pen."
book_enter "The diary, open on the desk."
book_task "Read the page torn out"
MSG_ONFINDTEXT "There it is, in the pencil's grey: Thurs. 11 pm - the tower - bring the key - V. I'll take these lines."
hidden_text_about "Thurs. 11 pm - the tower - bring the key - V."
TXT
cat > "$TXT/zoom_AppointmentBook/items.txt" <<'TXT'
HIDDEN_TEXT "The lines of the page torn out"
TXT

# ---- the case's own files, as case2.sh left them ---------------------------
# the three rooms join the investigation's list before the evidence box
if ! grep -qx room_ChronicleOffice "$INV/_rooms.list"; then
    sed -i 's/^Evidence_box$/room_ChronicleOffice\nzoom_Invitation\nzoom_AppointmentBook\nEvidence_box/' "$INV/_rooms.list"
fi
# the map's pin opens for Tovah
if ! grep -A1 '^\[Loc_ChronicleOffice\]$' "$INV/GlobalMap.AI/Tovah.ai" | grep -q '^UseTo'; then
    sed -i 's/^\[Loc_ChronicleOffice\]$/[Loc_ChronicleOffice]\nUseTo = ONESELF/' "$INV/GlobalMap.AI/Tovah.ai"
fi
# (the card read once it is whole on the blotter is one of the case's
# events, which case-story.sh writes with their lines)
