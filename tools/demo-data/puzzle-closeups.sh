#!/usr/bin/env bash
# The workshop's two puzzle close-ups in the investigation "Demo", and their
# things in the workshop itself:
#   Workshop/Images/clock_case.png   80x110  a mahogany bracket clock on the
#                                 bench, its back door ajar (the zoom item of
#                                 zoom_ClockCase)
#   Workshop/Images/tile_box.png     96x64   a walnut box on the bench, its lid
#                                 a picture of nine tiles (the zoom item of
#                                 zoom_TileBox)
#   zoom_ClockCase (560x440): background.jpg, the bracket clock's case seen
#                                 from behind with its door open: the brass
#                                 movement, the suspension, the gong, a
#                                 repairer's label, the drawer in the base
#                                 shut flush; pendulum.png 90x150 the
#                                 pendulum's rod and bob; drawer_open.png
#                                 230x96 the drawer slid out; note.png
#                                 106x48 and key.png 50x26, the folded note
#                                 and the small key that lie in it
#   zoom_TileBox (560x440): background.jpg, the box on the bench from above,
#                                 its lid an empty tray; cell11.png ..
#                                 cell33.png 90x90, the nine tiles cut from one
#                                 painted picture whose middle cross is a
#                                 clock face (the corners are leaves of
#                                 marquetry, so they show no part of it);
#                                 box_open.png 300x300 the box opened, on red
#                                 velvet; card.png 150x92 the clockmaker's
#                                 calling card, his mark and his lines, and
#                                 card_icon.png 39x39, the card in the strip
#   the sounds, each in its room's own list: zoom_ClockCase/Sounds/case_tap.ogg
#                                 a knuckle on the case's thin back board;
#                                 zoom_TileBox/Sounds/tile_tap.ogg a fingertip
#                                 on a tile; heartbox_figure_move.ogg a tile
#                                 sliding in its groove and settling;
#                                 heartbox_open.ogg a small chime as the lid
#                                 lets go
# The close-ups' frame stands over their rims, so nothing needed lies there.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
DEMO=$OUT/Investigations/Demo
WS=$DEMO/Workshop/Images
CASE=$DEMO/zoom_ClockCase
TILES=$DEMO/zoom_TileBox
mkdir -p "$WS" "$CASE/Images" "$CASE/Sounds" "$TILES/Images" "$TILES/Sounds"
W=560; H=440

# wood grain along x: oak for the bench, mahogany and walnut for the boxes
grain() { # SEED W H OUT
    convert -seed "$1" -size $(($2 / 3))x$3 xc:gray50 +noise gaussian -colorspace gray -resize "$2x$3!" \
        -motion-blur 0x40+0 -normalize -level 25%,75% "$4"
}
grain 81 620 460 grain.miff
convert -size 620x460 xc:'#5a3a1e' grain.miff -compose overlay -composite oak.miff
convert -size 620x460 xc:'#4a1c10' grain.miff -compose overlay -composite mahogany.miff
convert -size 620x460 xc:'#3a2414' grain.miff -compose overlay -composite walnut.miff
# soft IN OUT: a thing of the scene, toned into the gaslight like the rest
soft() { convert "$1" -blur 0x0.4 -modulate 92,90 "$2"; }

# ---- the bracket clock's open case ----------------------------------------------
# the back board in deep shadow, the side walls running in, the floor of the
# case with the drawer's front shut flush in it
convert mahogany.miff -crop ${W}x${H}+30+10 +repage -modulate 70 back.miff
convert back.miff \
    -fill '#1a0804c0' -draw "polygon 0,0 70,40 70,400 0,440" -fill '#1a0804c0' -draw "polygon 560,0 490,40 490,400 560,440" \
    -fill '#00000060' -draw "polygon 0,0 560,0 490,40 70,40" \
    -fill '#2a0e06' -draw "polygon 70,330 490,330 560,440 0,440" \
    -fill '#5a2412' -draw "rectangle 170,350 390,404" -fill '#3a140a' -draw "rectangle 174,354 386,400" \
    -fill none -stroke '#0c0402' -strokewidth 2 -draw "rectangle 170,350 390,404" -stroke none \
    -fill '#c8a048' -draw "circle 280,377 280,385" -fill '#f0d890' -draw "circle 278,375 278,377" \
    -fill '#e0b05040' -draw "line 172,351 388,351" \
    -fill '#d8ccaa' -draw "polygon 96,214 178,208 182,266 100,272" -fill none -stroke '#3a2a1a' -strokewidth 1 \
    -draw "line 106,224 168,220 line 106,234 160,230 line 106,244 166,240 line 106,254 150,251" \
    -stroke '#8a1a10' -draw "line 150,258 172,256" -stroke none \
    -fill none -stroke '#6a4a18' -strokewidth 3 -draw "ellipse 410,250 46,46 0,340 ellipse 410,250 36,36 20,360 ellipse 410,250 26,26 0,330" \
    -stroke '#d8b058' -strokewidth 1 -draw "ellipse 409,249 46,46 0,340 ellipse 409,249 36,36 20,360" -stroke none \
    -fill '#b08a38' -draw "rectangle 402,190 418,204" -fill '#3a2608' -draw "circle 410,197 410,199" case0.miff
# the movement's back plate: brass with its pillars, wheels showing through,
# the crutch and the suspension spring the pendulum hangs from
plate="fill #00000070 roundrectangle 164,46 408,176 10,10 "
plate+="fill #a07828 roundrectangle 158,40 402,170 10,10 fill #c89a40 roundrectangle 162,44 398,166 8,8 "
convert case0.miff -draw "$plate" \
    -fill '#8a6420' -draw "$(gear 212 92 34 18)" -fill '#b08a38' -draw "$(gear 210 90 34 18)" \
    -fill '#8a6420' -draw "$(gear 344 104 26 14)" -fill '#b08a38' -draw "$(gear 342 102 26 14)" \
    -fill '#7a5418' -draw "$(gear 280 138 18 12)" -fill '#d8b058' -draw "$(gear 279 137 18 12)" \
    -fill '#3a2608' -draw "circle 210,90 210,95 circle 342,102 342,106 circle 279,137 279,140" \
    -fill '#e8d090' -draw "circle 172,54 172,58 circle 388,54 388,58 circle 172,156 172,160 circle 388,156 388,160" \
    -fill '#201408' -draw "rectangle 276,166 284,196" -fill '#d8d0c0' -draw "rectangle 278,168 282,196" \
    -fill '#fff4d030' -draw "ellipse 230,70 70,14 0,360" \
    -fill none -stroke '#f0d890a0' -strokewidth 1 -draw "line 162,44 398,44" -stroke none case1.miff
finish case1.miff case.miff 82
jpg case.miff "$CASE/Images/background.jpg"

# the pendulum: a steel rod from the suspension, a lenticular brass bob with
# the gas caught on its face; its top meets the spring at 280,196
convert -size 90x150 xc:none \
    -fill '#00000050' -draw "rectangle 44,4 50,100 circle 49,116 49,148" -blur 0x2 \
    -fill '#3a3a40' -draw "rectangle 42,0 48,96" -fill '#9a9aa0' -draw "line 44,0 44,96" \
    -fill '#7a5418' -draw "circle 45,112 45,146" -fill '#c89a40' -draw "circle 45,112 45,143" \
    -fill '#e8c060' -draw "circle 45,112 45,134" -fill '#fff0c0a0' -draw "ellipse 36,102 12,7 -30,330" \
    -fill none -stroke '#5a3c10' -strokewidth 1 -draw "circle 45,112 45,140" -stroke none pendulum0.miff
soft pendulum0.miff pendulum.miff
png pendulum.miff "$CASE/Images/pendulum.png"

# the drawer slid out of the base (drawn at 165,344, lower than its shut
# front, as it comes toward the eye): its front lower, the dark inside; and,
# each a picture of its own laid in it, a folded note tied with a thread
# (note.png, at 40,4 of the drawer) and a small brass key (key.png, at
# 160,16)
convert -size 230x96 xc:none \
    -fill '#00000070' -draw "polygon 10,12 222,12 230,96 4,96" -blur 0x3 \
    -fill '#2a0e06' -draw "polygon 14,0 216,0 226,60 4,60" \
    -fill '#120402' -draw "polygon 22,4 208,4 214,52 16,52" \
    -fill '#5a2412' -draw "rectangle 0,58 230,94" -fill '#3a140a' -draw "rectangle 4,62 226,90" \
    -fill '#c8a048' -draw "circle 115,76 115,84" -fill '#f0d890' -draw "circle 113,74 113,76" \
    -fill '#e0b05050' -draw "line 2,59 228,59" drawer0.miff
soft drawer0.miff drawer.miff
png drawer.miff "$CASE/Images/drawer_open.png"
convert -size 230x96 xc:none \
    -fill '#e8dcc0' -draw "polygon 46,14 132,8 140,42 54,48" -fill '#c8bca0' -draw "polygon 54,30 138,24 140,42 54,48" \
    -fill none -stroke '#8a1a10' -strokewidth 1.5 -draw "line 92,10 96,46" -stroke '#3a2a1a' -strokewidth 1 \
    -draw "line 62,20 114,16 line 62,26 104,23" -stroke none -crop 106x48+40+4 +repage note0.miff
soft note0.miff note.miff
png note.miff "$CASE/Images/note.png"
convert -size 230x96 xc:none \
    -fill '#b08a38' -draw "circle 172,30 172,38 rectangle 178,28 206,32 rectangle 198,32 202,38 rectangle 204,32 206,36" \
    -fill '#3a2608' -draw "circle 172,30 172,33" -crop 50x26+160+16 +repage key0.miff
soft key0.miff key.miff
png key.miff "$CASE/Images/key.png"

# ---- the tile box ------------------------------------------------------------------
# the bench, the box from above with its shadow, the lid's tray where the
# tiles lie (dark where a tile is missing)
convert oak.miff -crop ${W}x${H}+40+10 +repage -modulate 100 bench.miff
convert walnut.miff -crop 300x300+100+60 +repage -modulate 130,110 box_wood.miff
convert -size 300x300 xc:none -fill white -draw "roundrectangle 0,0 299,299 10,10" box_mask.miff
convert box_wood.miff box_mask.miff -alpha off -compose copy_opacity -composite \
    -fill none -stroke '#f0c87060' -strokewidth 2 -draw "roundrectangle 2,2 297,297 9,9" \
    -stroke '#1a0c04' -strokewidth 3 -draw "rectangle 13,13 286,286" -stroke none \
    -fill '#140a04' -draw "rectangle 15,15 284,284" box_top.miff
convert bench.miff \
    -fill '#2a5a3a' -draw "polygon 452,60 536,46 540,54 456,68" -fill '#e0c090' -draw "polygon 536,46 550,48 540,54" \
    -fill '#00000070' -draw "$(gear 488 392 24 14)" -fill '#b08a38' -draw "$(gear 486 388 24 14)" \
    -fill '#3a2608' -draw "circle 486,388 486,393" \
    \( -size ${W}x${H} xc:none -fill '#000000a0' -draw "roundrectangle 140,80 450,390 14,14" -blur 0x8 \) \
    -compose over -composite box_top.miff -geometry +130+70 -compose over -composite \
    -fill '#e8c06030' -draw "line 132,72 428,72" tiles0.miff
finish tiles0.miff tiles_bg.miff 83
jpg tiles_bg.miff "$TILES/Images/background.jpg"

# the lid's picture, 270x270: leaves of pale and dark marquetry in the
# corners, and across the middle cross an enamel clock face in a brass ring,
# Roman hours at the arms' ends, its hands at a quarter to twelve like every
# clock of the workshop; the face is clipped to the cross
convert walnut.miff -crop 270x270+0+0 +repage -modulate 150,110 lid_wood.miff
leaves=""
for corner in "45 45" "225 45" "45 225" "225 225"; do
    set -- $corner
    leaves+="fill #d8b878 ellipse $1,$2 30,12 45,225 fill #d8b878 ellipse $1,$2 12,30 45,225 "
    leaves+="fill #6a3a18 ellipse $1,$2 24,8 -45,135 fill #6a3a18 ellipse $1,$2 8,24 -45,135 "
    leaves+="fill #f0d890 circle $1,$2 $1,$(($2 + 6)) "
done
convert lid_wood.miff -draw "$leaves" lid_leaves.miff
ticks=$(awk 'BEGIN{ for (i = 0; i < 60; i++) { a = i * 3.14159265 / 30;
    r1 = (i % 5 == 0) ? 104 : 110; printf "stroke-width %d line %.1f,%.1f %.1f,%.1f ", (i % 5 == 0) ? 3 : 1,
    135 + r1 * sin(a), 135 - r1 * cos(a), 135 + 118 * sin(a), 135 - 118 * cos(a) } }')
convert -size 270x270 radial-gradient:'#fff8e8'-'#c8bc98' \( -size 270x270 xc:black -fill white -draw "circle 135,135 135,256" \) \
    -alpha off -compose copy_opacity -composite face_enamel.miff
convert -size 270x270 xc:none \
    -fill '#7a5418' -draw "circle 135,135 135,268" -fill '#d8ac48' -draw "circle 135,135 135,264" \
    -fill '#9a7020' -draw "circle 135,135 135,258" \
    face_enamel.miff -compose over -composite \
    -fill none -stroke '#2a2218' -draw "circle 135,135 135,254 circle 135,135 135,238" -draw "$ticks" -stroke none \
    -fill '#1e1a14' -font "$SERIF" -pointsize 34 -gravity center \
    -annotate +0-82 XII -annotate +84+0 III -annotate +0+84 VI -annotate -84+0 IX -gravity northwest \
    -fill '#00000050' -draw "polygon 139,141 77,143 73,137 139,133" \
    -fill '#1a2230' -draw "polygon 131,139 133,55 137,51 141,55 143,139 polygon 137,141 57,137 53,133 57,129 137,129" \
    -fill '#1a2230' -draw "ellipse 77,133 9,5 0,360 ellipse 137,77 5,9 0,360" \
    -fill '#c8a048' -draw "circle 137,135 137,145" -fill '#f0d890' -draw "circle 135,133 135,136" \
    -fill '#fff8e050' -draw "ellipse 90,70 48,18 -30,200" face_full.miff
convert -size 270x270 xc:black -fill white -draw "rectangle 90,0 179,269 rectangle 0,90 269,179" cross.miff
convert face_full.miff \( +clone -alpha extract cross.miff -compose multiply -composite \) \
    -alpha off -compose copy_opacity -composite face_cross.miff
convert lid_leaves.miff face_cross.miff -compose over -composite lid.miff
# each tile: its part of the picture, a bevel catching the gas, a dark joint
convert -size 90x90 xc:gray50 -fill gray80 -draw "polygon 0,0 90,0 86,4 4,4 4,86 0,90" \
    -fill gray25 -draw "polygon 90,90 0,90 4,86 86,86 86,4 90,0" tile_bevel.miff
for r in 1 2 3; do
    for c in 1 2 3; do
        convert lid.miff -crop 90x90+$(((c - 1) * 90))+$(((r - 1) * 90)) +repage \
            tile_bevel.miff -compose overlay -composite \
            -fill none -stroke '#1a0c0480' -strokewidth 1 -draw "rectangle 0,0 89,89" -stroke none tile0.miff
        soft tile0.miff tile.miff
        png tile.miff "$TILES/Images/cell$r$c.png"
    done
done

# the box opened: the lid gone, red velvet inside the walnut walls, a bed
# for the card in the middle
convert -seed 84 -size 270x270 xc:gray50 +noise gaussian -colorspace gray -blur 0x1.2 -normalize velvet_n.miff
convert -size 270x270 xc:'#7a1418' \( velvet_n.miff +level 40%,60% \) -compose overlay -composite \
    \( -size 270x270 radial-gradient:'#ffffff'-'#503030' \) -compose multiply -composite velvet.miff
convert box_wood.miff box_mask.miff -alpha off -compose copy_opacity -composite \
    -fill none -stroke '#f0c87060' -strokewidth 2 -draw "roundrectangle 2,2 297,297 9,9" -stroke none \
    velvet.miff -geometry +15+15 -compose over -composite \
    -fill '#00000080' -draw "polygon 15,15 285,15 275,25 25,25 25,275 15,285" \
    -fill '#4a0a0c' -draw "roundrectangle 66,98 234,202 6,6" -fill '#00000040' -draw "roundrectangle 70,102 230,110 4,4" \
    box0.miff
soft box0.miff box.miff
png box.miff "$TILES/Images/box_open.png"
# the calling card: cream board with a deckled edge, the maker's mark (a
# wheel round a key) and his engraved lines, a corner turned down
mark="fill none stroke #3a2a14 stroke-width 2 $(gear 34 46 18 10) stroke-width 1 circle 34,46 34,58 stroke none "
mark+="fill #3a2a14 circle 34,38 34,42 rectangle 33,41 36,58 rectangle 36,52 40,54 rectangle 36,56 39,58 "
lines="fill none stroke #2a2018 stroke-width 2 polyline 64,30 "
lines+="$(awk 'BEGIN{ srand(11); x = 66; while (x < 138) { printf "%d,%d ", x, 30 - int(rand() * 5); x += 4 } }')"
lines+=" stroke-width 1 line 64,46 132,46 line 64,56 120,56 line 64,66 126,66 "
convert -size 150x92 xc:none -fill '#00000060' -draw "rectangle 4,5 149,91" -blur 0x2 \
    -fill '#f2e8d0' -draw "polygon 0,0 150,0 150,76 134,92 0,92" -fill '#d8ccb0' -draw "polygon 150,76 134,76 134,92" \
    -fill none -stroke '#b09868' -strokewidth 1 -draw "rectangle 5,5 144,86" -stroke none \
    -draw "$mark" -draw "$lines" card0.miff
soft card0.miff card.miff
png card.miff "$TILES/Images/card.png"
# and in the inventory: the card whole in a strip's cell, so that the picked
# item's well shows it beside its line rather than across it
inv_icon card.miff "$TILES/Images/card_icon.png"

# ---- the two things in the workshop ------------------------------------------------
# the bracket clock: a mahogany case with a brass handle, a small enamel
# dial, the glazed door with the pendulum's bob; its back door stands ajar
convert mahogany.miff -crop 72x104+200+100 +repage -modulate 130,110 cc_wood.miff
convert -size 80x110 xc:none -fill '#00000080' -draw "roundrectangle 6,10 79,109 5,5" -blur 0x2 \
    cc_wood.miff -geometry +2+4 -compose over -composite \
    -fill '#2a0e06' -draw "polygon 2,8 38,0 74,8 74,12 2,12" -fill '#c8a048' -draw "rectangle 30,0 46,3" \
    -fill '#b08a38' -draw "circle 38,38 38,58" -fill '#e8e0c8' -draw "circle 38,38 38,55" \
    -stroke '#2a2018' -strokewidth 1 -draw "$(awk 'BEGIN{ for (i = 0; i < 12; i++) { a = i * 3.14159 / 6;
        printf "line %.1f,%.1f %.1f,%.1f ", 38 + 13 * sin(a), 38 - 13 * cos(a), 38 + 16 * sin(a), 38 - 16 * cos(a) } }')" \
    -draw "line 38,38 38,26 line 38,38 28,38" -stroke none \
    -fill '#120804' -draw "rectangle 12,64 64,104" -fill none -stroke '#b08a38' -strokewidth 1 -draw "rectangle 11,63 65,105" \
    -stroke '#c8a048' -draw "line 38,64 38,92" -stroke none -fill '#d8b050' -draw "circle 38,94 38,99" \
    -fill '#b0c8d820' -draw "polygon 14,66 26,66 16,102 14,102" \
    -fill '#1a0804' -draw "polygon 74,14 79,18 79,100 74,104" -fill '#e0b05060' -draw "line 74,14 74,104" cc0.miff
convert cc0.miff -blur 0x0.5 -modulate 80,85 -fill '#2a1808' -colorize 12% cc.miff
png cc.miff "$WS/clock_case.png"
# the tile box: walnut, the lid's nine tiles small, the clock face across
# their middle cross, one corner tile missing
convert lid.miff -resize 72x72 lid_small.miff
convert -size 96x64 xc:none -fill '#00000080' -draw "roundrectangle 4,6 95,63 4,4" -blur 0x2 \
    \( walnut.miff -crop 88x56+10+10 +repage -modulate 140,110 \) -geometry +2+2 -compose over -composite \
    -fill '#140a04' -draw "rectangle 10,6 82,50" \
    \( lid_small.miff -crop 72x44+0+14 +repage \) -geometry +10+6 -compose over -composite \
    -fill '#140a04' -draw "rectangle 58,32 82,50" \
    -fill none -stroke '#1a0c04' -strokewidth 1 -draw "line 34,6 34,50 line 58,6 58,50 line 10,18 82,18 line 10,42 82,42" \
    -stroke '#f0c87050' -draw "roundrectangle 2,2 89,57 4,4" -stroke none \
    -fill '#3a2414' -draw "rectangle 2,54 90,60" tb0.miff
convert tb0.miff -blur 0x0.5 -modulate 82,85 -fill '#2a1808' -colorize 12% tb.miff
png tb.miff "$WS/tile_box.png"

# ---- sounds ---------------------------------------------------------------------
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 4848 -o "$2" ogg_in.wav; }
# a knuckle on the case's thin back board: a dull knock with a short boom
sx -n -r $R -c 1 k_noise.wav synth 0.05 brownnoise lowpass 900 fade l 0 0.05 0.045
sx -n -r $R -c 1 k_body.wav synth 0.16 sine 150 fade l 0.002 0.16 0.15 vol 0.5
sx -m k_noise.wav k_body.wav case_tap.wav reverb 10 50 12 gain -n -14 trim 0 0.25
ogg case_tap.wav "$CASE/Sounds/case_tap.ogg"
# a fingertip on a tile: lighter and higher, a small wooden tock
sx -n -r $R -c 1 t_noise.wav synth 0.025 pinknoise bandpass 1800 900 fade l 0 0.025 0.022
sx -n -r $R -c 1 t_body.wav synth 0.07 sine 420 fade l 0.001 0.07 0.065 vol 0.35
sx -m t_noise.wav t_body.wav tile_tap.wav gain -n -16 pad 0 0.05
ogg tile_tap.wav "$TILES/Sounds/tile_tap.ogg"
# a tile sliding in its groove: wood rubbing on wood, then the tile settles
sx -n -r $R -c 1 s_rub.wav synth 0.22 brownnoise bandpass 700 500 tremolo 60 40 fade q 0.03 0.22 0.06
sx -n -r $R -c 1 s_stop.wav synth 0.06 sine 260 fade l 0.001 0.06 0.055 vol 0.6
sx s_rub.wav s_stop.wav slide.wav gain -n -10
ogg slide.wav "$TILES/Sounds/heartbox_figure_move.ogg"
# the lid letting go: a click of the catch, then a small two-note chime
sx -n -r $R -c 1 c_click.wav synth 0.01 whitenoise bandpass 3000 800 fade l 0 0.01 0.009
sx -n -r $R -c 1 c_bell1.wav synth 1.6 sine 1318.5 sine 2637 remix - fade l 0.002 1.6 1.55
sx -n -r $R -c 1 c_bell2.wav synth 1.4 sine 1975.5 sine 3951 remix - fade l 0.002 1.4 1.35 pad 0.18 0
sx -m c_bell1.wav c_bell2.wav c_bells.wav
sx c_click.wav c_bells.wav chime.wav reverb 30 50 40 gain -n -9 trim 0 1.9
ogg chime.wav "$TILES/Sounds/heartbox_open.ogg"
