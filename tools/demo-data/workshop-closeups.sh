#!/usr/bin/env bash
# The workshop's two close-ups in the investigation "Demo" (560x440 each):
#   zoom_ClockFace/Images/background.jpg  the regulator's face in its case: an
#                                 enamel dial in a brass bezel, Roman hours,
#                                 the hands stopped at a quarter to twelve
#   zoom_ClockFace/Images/tatu.png   84x72   the clockmaker's mark engraved
#                                 below the hands: a wheel round a key
#   zoom_ClockFace/Images/sand.png   132x100 fine sand caked over the mark
#   zoom_ClockFace/Images/dust1.png, dust2.png  560x440  the grime over the
#                                 upper and the lower half of the face, each
#                                 see-through, the rest of the picture empty
#   zoom_Plans/Images/background.jpg  the bench top from above under the gas
#   zoom_Plans/Images/plans.png   380x290  the plans of the tower's movement,
#                                 the lower right corner left blank
#   zoom_Plans/Images/secret.png  170x110  what is written in that corner, only
#                                 seen under the lens: the tower, its top
#                                 marked, midnight, the maker's mark
#   zoom_Plans/Images/pendulum.png  100x260  a bracket clock at the sheet's
#                                 side, its pendulum behind the glass
#   zoom_Plans/Images/lens_big.png  200x200  the watchmaker's lens drawn large,
#                                 shown at the mouse while the lens is held
# The close-ups' frame stands over their rims, so nothing needed lies there.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
CLOCK=$OUT/Investigations/Demo/zoom_ClockFace/Images
PLANS=$OUT/Investigations/Demo/zoom_Plans/Images
mkdir -p "$CLOCK" "$PLANS"
W=560; H=440
CX=280; CY=220

# oak grain along x, as the workshop's bench and cases
convert -seed 53 -size 200x440 xc:gray50 +noise gaussian -colorspace gray -resize 600x440\! \
    -motion-blur 0x40+0 -normalize -level 25%,75% grain.miff
convert -size 600x440 xc:'#5a3a1e' grain.miff -compose overlay -composite oak.miff
convert -size 600x440 xc:'#2e1c0e' grain.miff -compose overlay -composite oak_dark.miff

# ---- the clock face ----------------------------------------------------------
# the case around it, the brass bezel, the enamel, the chapter ring
convert oak_dark.miff -crop ${W}x${H}+20+0 +repage -modulate 140 case.miff
convert -size ${W}x${H} xc:none \
    -fill '#00000090' -draw "circle $((CX + 6)),$((CY + 8)) $((CX + 6)),$((CY + 8 + 206))" \
    -fill '#7a5418' -draw "circle $CX,$CY $CX,$((CY + 204))" \
    -fill '#d8ac48' -draw "circle $CX,$CY $CX,$((CY + 198))" \
    -fill '#9a7020' -draw "circle $CX,$CY $CX,$((CY + 190))" \
    -fill '#3a2608' -draw "circle $CX,$CY $CX,$((CY + 186))" bezel.miff
convert -size ${W}x${H} radial-gradient:'#fff8e8'-'#c8bc98' -gravity center -crop ${W}x${H}+0+0 +repage enamel_fill.miff
convert -size ${W}x${H} xc:black -fill white -draw "circle $CX,$CY $CX,$((CY + 184))" enamel_mask.miff
convert enamel_fill.miff enamel_mask.miff -alpha off -compose copy_opacity -composite enamel.miff
# the minute track, the hours in Roman numerals, the maker's oval left clear
ticks=$(awk -v cx=$CX -v cy=$CY 'BEGIN{ for (i = 0; i < 60; i++) { a = i * 3.14159265 / 30;
    r1 = (i % 5 == 0) ? 152 : 160; printf "stroke-width %d line %.1f,%.1f %.1f,%.1f ", (i % 5 == 0) ? 3 : 1,
    cx + r1 * sin(a), cy - r1 * cos(a), cx + 170 * sin(a), cy - 170 * cos(a) } }')
numerals=""
i=0
for n in XII I II III IIII V VI VII VIII IX X XI; do
    read -r nx ny < <(awk -v i=$i -v cx=$CX -v cy=$CY 'BEGIN{ a = i * 3.14159265 / 6; printf "%d %d\n", 128 * sin(a), -128 * cos(a) }')
    numerals+=" -annotate +${nx}+$((ny + 1)) $n"
    i=$((i + 1))
done
convert bezel.miff enamel.miff -compose over -composite \
    -fill none -stroke '#2a2218' -draw "circle $CX,$CY $CX,$((CY + 171)) circle $CX,$CY $CX,$((CY + 159))" -draw "$ticks" \
    -stroke none -fill '#1e1a14' -font "$SERIF" -pointsize 30 -gravity center $numerals -gravity northwest \
    -fill none -stroke '#8a7a5a' -strokewidth 1 -draw "ellipse 280,298 50,42 0,360" -stroke none \
    face.miff
# the hands, stopped at a quarter to twelve, blued steel with a brass boss
hands="fill #00000050 polygon 284,226 222,228 218,222 284,218 "
hands+="fill #1a2230 polygon 280,224 282,120 286,116 288,120 290,224 "
hands+="fill #1a2230 polygon 282,226 150,222 146,218 150,214 282,214 "
hands+="fill #1a2230 ellipse 174,218 10,6 0,360 ellipse 286,148 6,10 0,360 "
hands+="fill #c8a048 circle 284,220 284,230 fill #f0d890 circle 282,218 282,221 "
convert case.miff face.miff -compose over -composite -draw "$hands" \
    -fill '#fff8e060' -draw "ellipse 200,120 60,26 -30,200" clock0.miff
finish clock0.miff clock.miff 61
jpg clock.miff "$CLOCK/background.jpg"

# the maker's mark: a wheel of twelve teeth round an upright key, engraved
# fine on an oval of the enamel (so that the brush can find it anywhere on it)
convert -size 84x72 xc:none -fill '#e6dcc0' -draw "ellipse 42,36 41,35 0,360" \
    -fill none -stroke '#3a2a14' -strokewidth 2 -draw "$(gear 42 34 25 12)" \
    -strokewidth 1 -draw "circle 42,34 42,50" \
    -stroke none -fill '#3a2a14' -draw "circle 42,24 42,29 rectangle 40,28 44,50 rectangle 44,42 49,45 rectangle 44,47 48,50" \
    -fill '#e6dcc0' -draw "circle 42,24 42,26" \
    -fill none -stroke '#3a2a1480' -draw "ellipse 42,36 38,32 0,360" mark.miff
png mark.miff "$CLOCK/tatu.png"
# the sand: a caked crust, grainy, thicker in the middle, ragged at its rim
convert -seed 62 -size 132x100 xc:black -fill white -draw "ellipse 66,50 60,44 0,360" \
    \( +clone +noise gaussian -blur 0x4 \) -compose multiply -composite -blur 0x2 -level 30%,55% sand_a.miff
convert -seed 63 -size 132x100 xc:gray50 +noise gaussian -colorspace gray -blur 0x0.7 -normalize sand_n.miff
convert -size 132x100 xc:'#a88a5a' \( sand_n.miff +level 30%,70% \) -compose overlay -composite \
    \( -size 132x100 radial-gradient:'#ffffff'-'#807060' \) -compose multiply -composite \
    sand_a.miff -alpha off -compose copy_opacity -composite sand.miff
png sand.miff "$CLOCK/sand.png"
# the grime: brownish grey, uneven, see-through; the upper layer reaches a
# little below the centre, the lower one a little above it, so no clean seam
convert -seed 64 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x6 -normalize grime_n.miff
convert -seed 65 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x1 -normalize grime_f.miff
grime() { # Y0 Y1 OUT: the grime over the face between the rows Y0 and Y1
    convert -size ${W}x${H} xc:black -fill white -draw "circle $CX,$CY $CX,$((CY + 186))" \
        \( -size ${W}x${H} xc:black -fill white -draw "rectangle 0,$1 $W,$2" -blur 0x8 \) -compose multiply -composite \
        \( grime_n.miff +level 55%,95% \) -compose multiply -composite gr_a.miff
    convert -size ${W}x${H} xc:'#6a5e48' \( grime_f.miff +level 35%,65% \) -compose overlay -composite \
        gr_a.miff -alpha off -compose copy_opacity -composite "$3"
}
grime 0 236 dust1.miff
grime 204 $H dust2.miff
png dust1.miff "$CLOCK/dust1.png"
png dust2.miff "$CLOCK/dust2.png"

# ---- the plans on the bench ----------------------------------------------------
convert oak.miff -crop ${W}x${H}+10+0 +repage -modulate 105 bench.miff
# a pencil, dividers and a loose wheel at the sheet's edges
convert bench.miff -fill '#00000060' -draw "polygon 34,392 214,378 216,386 36,400" \
    -fill '#2a5a3a' -draw "polygon 30,386 210,372 212,380 32,394" -fill '#e0c090' -draw "polygon 210,372 226,378 212,380" \
    -fill none -stroke '#a8a8a0' -strokewidth 2 -draw "line 30,40 150,28 line 30,40 140,54" -stroke none \
    -fill '#c8a048' -draw "circle 30,40 30,45" \
    -fill '#00000070' -draw "$(gear 486 396 26 14)" -fill '#b08a38' -draw "$(gear 484 392 26 14)" \
    -fill '#8a6420' -draw "circle 484,392 484,404" -fill '#2a1a0a' -draw "circle 484,392 484,396" plans_bg0.miff
finish plans_bg0.miff plans_bg.miff 66
jpg plans_bg.miff "$PLANS/background.jpg"

# the sheet: aged paper, ink in iron-blue, the tower in elevation on the left,
# the going train's wheels on the right, a border and a title block of
# scribbled lines; its lower right corner is left blank
convert -seed 67 -size 380x290 xc:gray50 +noise gaussian -colorspace gray -blur 0x8 -normalize paper_n.miff
convert -size 380x290 xc:'#d8ccaa' \( paper_n.miff +level 40%,60% \) -compose overlay -composite \
    \( -size 380x290 radial-gradient:'#ffffff'-'#a89878' \) -compose multiply -composite paper.miff
ink="fill none stroke #2a3450 stroke-width 1 rectangle 10,10 369,279 rectangle 14,14 365,275 "
# the tower: the shaft, the belfry, the spire, the dial
ink+="polyline 40,262 40,110 110,110 110,262 line 30,262 120,262 "
ink+="rectangle 46,70 104,110 polyline 46,70 75,22 104,70 line 75,22 75,14 "
ink+="circle 75,140 75,160 circle 75,140 75,156 line 75,140 75,126 line 75,140 86,140 "
ink+="line 56,180 56,250 line 94,180 94,250 rectangle 62,200 88,250 line 52,80 98,80 "
ink+="$(for ((y = 22; y < 262; y += 8)); do printf 'line 120,%d 120,%d ' $y $((y + 4)); done)"
# the train of wheels, meshed along a line, with their arbors
for g in "190 62 30 22" "246 90 20 14" "288 60 24 16" "330 90 15 12" "160 122 16 12"; do
    set -- $g
    ink+="$(gear "$1" "$2" "$3" "$4") circle $1,$2 $1,$(($2 + $3 / 3)) "
done
ink+="line 190,62 246,90 line 246,90 288,60 line 288,60 330,90 line 190,62 160,122 "
# an escapement: the anchor over its wheel
ink+="polyline 200,140 224,126 248,140 line 224,126 224,158 circle 224,158 224,162 "
# dimension lines and scribbled notes
ink+="line 136,176 190,176 line 136,172 136,180 line 190,172 190,180 "
ink+="$(awk 'BEGIN{ srand(7); for (r = 0; r < 5; r++) { x = 136; y = 194 + r * 9; printf "polyline";
    while (x < 172 + (r % 2) * 10) { printf " %d,%d %d,%d", x, y, x + 3, y - 2 - int(rand() * 3); x += 5 } printf " " } }')"
convert paper.miff -draw "$ink" -blur 0x0.4 \
    \( -size 380x290 xc:black -fill white -draw "polygon 0,0 380,0 380,290 0,290" \
        -fill black -draw "polygon 0,0 10,0 0,12 polygon 380,290 364,290 380,276" \) -alpha off -compose copy_opacity -composite \
    sheet.miff
convert -size 388x298 xc:none -fill '#00000070' -draw "rectangle 6,8 387,297" -blur 0x3 sheet.miff -geometry +0+0 -compose over -composite \
    -crop 380x290+0+0 +repage plans.miff
png plans.miff "$PLANS/plans.png"
# the writing in the blank corner, in faded brown ink: the tower with a cross
# on its top, midnight in Roman hours, a little clock at twelve, the maker's
# mark, and an initial's flourish under it
secret="fill none stroke #6a3a18 stroke-width 1.5 "
secret+="polyline 24,96 24,44 44,44 44,96 polyline 20,44 34,18 48,44 line 34,18 34,10 "
secret+="stroke #8a1a10 stroke-width 2 line 28,6 40,16 line 40,6 28,16 stroke #6a3a18 stroke-width 1.5 "
secret+="circle 34,60 34,66 line 34,60 34,55 "
secret+="path 'M 54,70 C 66,60 74,60 86,66' line 82,60 88,66 line 82,72 88,66 "
secret+="circle 118,40 118,62 line 118,40 118,22 line 118,40 119,26 "
secret+="$(gear 130 88 14 10) circle 130,88 130,93 "
secret+="path 'M 92,102 C 110,92 120,108 140,98 S 160,96 166,104' "
convert -size 170x110 xc:none -draw "$secret" \
    -fill '#6a3a18' -font "$SERIF" -pointsize 14 -annotate +96+76 'XII' -blur 0x0.5 -channel A -evaluate multiply 0.85 +channel secret.miff
png secret.miff "$PLANS/secret.png"

# the bracket clock at the sheet's side: a mahogany case with a brass dial,
# the pendulum and its bob behind a glazed door
convert -size 100x260 xc:none -fill '#00000070' -draw "roundrectangle 8,10 99,259 6,6" \
    \( oak_dark.miff -crop 92x250+40+40 +repage -modulate 150,120 \) -geometry +4+4 -compose over -composite \
    -fill '#2a1208' -draw "polygon 0,12 50,0 100,12 100,18 0,18" -fill '#e0b05060' -draw "line 2,13 50,2 line 50,2 98,13" \
    -fill '#b08a38' -draw "circle 52,62 52,98" -fill '#e8e0c8' -draw "circle 52,62 52,92" \
    -stroke '#2a2018' -strokewidth 1 -draw "$(awk 'BEGIN{ for (i = 0; i < 12; i++) { a = i * 3.14159 / 6;
        printf "line %.1f,%.1f %.1f,%.1f ", 52 + 22 * sin(a), 62 - 22 * cos(a), 52 + 28 * sin(a), 62 - 28 * cos(a) } }')" \
    -strokewidth 2 -draw "line 52,62 52,42 line 52,62 66,70" -stroke none \
    -fill '#120804' -draw "rectangle 14,112 90,246" \
    -fill none -stroke '#c8a048' -strokewidth 2 -draw "line 52,114 60,214" -stroke none \
    -fill '#d8b050' -draw "circle 61,220 61,232" -fill '#fff0c080' -draw "circle 58,217 58,219" \
    -fill '#b0c8d820' -draw "polygon 18,116 40,116 22,242 18,242" \
    -fill none -stroke '#b08a38' -strokewidth 2 -draw "rectangle 12,110 92,248" -stroke none clock_case.miff
png clock_case.miff "$PLANS/pendulum.png"

# the lens drawn large: a black horn barrel seen from above, its glass a
# little blue and see-through, the gaslight caught in it
convert -size 200x200 xc:none \
    -fill none -stroke '#00000050' -strokewidth 20 -draw "circle 104,106 104,186" \
    -stroke '#1a1a18' -strokewidth 18 -draw "circle 100,100 100,180" \
    -stroke '#4a4a44' -strokewidth 3 -draw "circle 100,100 100,188" \
    -stroke '#c8a048' -strokewidth 1 -draw "circle 100,100 100,171" -stroke none \
    -fill '#b0c8d830' -draw "circle 100,100 100,170" \
    -fill '#fff4d070' -draw "ellipse 70,64 30,12 -35,215" -fill '#ffffff30' -draw "ellipse 136,140 14,5 -35,215" \
    lens_big.miff
png lens_big.miff "$PLANS/lens_big.png"
