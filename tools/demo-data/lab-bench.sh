#!/usr/bin/env bash
# The crime laboratory's test bench "zoom_CrimeLabMain" of the investigation
# "Demo2" (run after crime-lab.sh, whose shelf bottles and tags it puts on
# the bench, and after case2.sh, whose map script it opens the laboratory's
# pin in). Makes:
#   Investigations/Demo2/zoom_CrimeLabMain/  845x600, a tiled lab bench by
#                                 gaslight: the reagent shelf (B1..B5 and
#                                 their tags TB1..TB5, crime-lab.sh's small
#                                 bottles), the big bottle BIG_FS with its
#                                 paper label and tag, the glass pipette with
#                                 its red bulb (lying, held empty, held
#                                 full), the porcelain dish DISH1 and the
#                                 watch glass DISH2, the liquid's six looks,
#                                 the reactions FIZZ, BOIL, SMOKE and
#                                 BOIL_SMOKE (animations of six frames), the
#                                 analysis screen in its brass case with its
#                                 tick, row frame, report screen, status
#                                 lines and two brass keys, the win caption,
#                                 the typed report card, the first sample's
#                                 slip, the small dish, the empty second
#                                 bed, the fume cupboard's sash; the sounds
#                                 lab_bottle_move, lab_dropper_take,
#                                 lab_dropper_fill, lab_reaction_wrong, the
#                                 loops lab_reaction_fizz, _boil, _smoke,
#                                 lab_pc_checkbox_set and lab_bench_tap (the
#                                 room's bad click); room.ini, objects.ini,
#                                 items.ini, animations.ini, Tovah.ai
#   Language/English/Investigations/Demo2/zoom_CrimeLabMain/  the screen's
#                                 heads (a localized picture) and the texts
#   Language/English/Fonts/system_ui_big.*  the reaction's caption font
#   Investigations/Demo2/CrimeLab/  the two sample jars on the desk
#   Investigations/Demo2/GlobalMap.AI/Tovah.ai  the laboratory's pin opened
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
OGG_SERIAL=6161
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
LAB=$INV/CrimeLab
BENCH=$INV/zoom_CrimeLabMain
LOC=$TXT/zoom_CrimeLabMain
for d in "$BENCH/Images" "$BENCH/Sounds" "$LOC" "$LANG_DIR/Fonts" "$LAB/Images"; do mkdir -p "$d"; done
[ -f "$BENCH/Images/bottle_small.png" ] || { echo "lab-bench: run crime-lab.sh first" >&2; exit 1; }

# ---- the bench ------------------------------------------------------------------------------
W=845; H=600
# glazed white tiles above the bench, a dark slate top below
awk 'BEGIN{ srand(931); for (y = 0; y < 350; y += 42) for (x = 0; x < 845; x += 42) {
    c = 214 + int(rand() * 14); printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d\n", c, c, c - 6, x + 1, y + 1, x + 40, y + 40
    printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d\n", c + 16, c + 16, c + 10, x + 1, y + 1, x + 40, y + 2
    printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d\n", c - 22, c - 22, c - 26, x + 1, y + 39, x + 40, y + 40 } }' > tiles.mvg
convert -size ${W}x350 xc:'#8e8e88' -draw "$(cat tiles.mvg)" \
    \( -seed 932 -size ${W}x350 xc:gray50 +noise gaussian -colorspace gray -blur 0x3 +level 44%,56% \) \
    -compose overlay -composite wall.miff
noise $W 250 933 1.2 slate_noise.miff
convert -size ${W}x250 xc:'#24282c' slate_noise.miff -compose soft-light -composite \
    -fill '#ffffff10' -draw "polygon 0,0 845,0 845,6 0,6" slate.miff
# the reagent shelf at y 176 (the bottles stand on it), its brackets; the
# fume cupboard's mahogany frame on the left, behind the sash
convert wall.miff -background '#1a1c1e' -extent ${W}x${H} slate.miff -geometry +0+350 -compose over -composite \
    -fill '#3a3e42' -draw "rectangle 0,350 845,354" -fill '#00000070' -draw "rectangle 0,354 845,362" \
    -fill '#00000060' -draw "rectangle 130,186 500,198" \
    -fill '#5a3420' -draw "rectangle 126,174 496,190" -fill '#7a4a2a' -draw "rectangle 126,174 496,177" \
    -fill '#202020' -draw "polygon 156,190 168,190 168,226 polygon 454,190 466,190 454,226" \
    -fill '#4a2416' -draw "rectangle 0,0 16,350" \
    -fill '#00000080' -draw "rectangle 506,22 842,358" \
    bench0.miff
# the analysis screen's brass case: a cabinet on the bench's right, the
# glass's dark green, the bezel's rivets, the keys' plate under the glass
convert -size 330x340 xc:'#8a6a2a' \( -seed 934 -size 330x340 xc:gray50 +noise gaussian -colorspace gray \
    -motion-blur 0x12+90 +level 40%,60% \) -compose overlay -composite \
    -fill '#c8a04880' -draw "rectangle 0,0 330,4 rectangle 0,0 4,340" -fill '#3a2a0c80' -draw "rectangle 0,336 330,340 rectangle 326,0 330,340" \
    -fill '#2a1c0c' -draw "roundrectangle 14,12 316,284 10,10" \
    -fill '#0a1a10' -draw "roundrectangle 18,16 312,280 9,9" \
    -fill '#e8c86a' -draw "$(for x in 10 320; do for y in 10 150 290 330; do printf 'circle %d,%d %d,%d ' $x $y $x $((y + 2)); done; done)" \
    -fill '#5a4218' -draw "roundrectangle 30,290 300,330 6,6" case.miff
convert bench0.miff case.miff -geometry +508+18 -compose over -composite bench1.miff
# the lamp's pool on the slate, the corners darker, a little grain
convert -size ${W}x${H} xc:black -fill '#ffe8b8' -draw "ellipse 300,420 360,220 0,360" -blur 0x90 -evaluate multiply 0.32 light.miff
convert -size 1100x900 radial-gradient:white-'#202020' -gravity center -crop ${W}x${H}+0+0 +repage vig.miff
convert bench1.miff vig.miff -compose multiply -composite light.miff -compose screen -composite -modulate 94,84 \
    \( -seed 935 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 bench.miff
jpg bench.miff "$BENCH/Images/background.jpg"

# ---- the things on the bench ------------------------------------------------------------------
I=$BENCH/Images
# the big bottle: brown glass, a wide cream label for the description
convert -size 120x220 xc:none -fill '#00000060' -draw "ellipse 64,214 52,5 0,360" \
    -fill '#3a1c08' -draw "path 'M 46,20 L 46,52 Q 10,62 10,92 L 10,206 Q 10,214 18,214 L 102,214 Q 110,214 110,206 L 110,92 Q 110,62 74,52 L 74,20 Z'" \
    big0.miff
convert big0.miff \( -size 120x220 xc:black -sparse-color barycentric "0,0 #a05a1c 120,0 #1e0c04" \) -compose src-in -composite \
    -fill '#ffe0b060' -draw "roundrectangle 16,96 21,200 2,2" \
    -fill '#5a3a1a' -draw "rectangle 42,16 78,24" -fill '#c8c0b0' -draw "roundrectangle 46,2 74,16 3,3" \
    -fill '#e8dcb8' -draw "rectangle 14,104 106,190" \
    -fill none -stroke '#7a2a1a' -strokewidth 1 -draw "rectangle 17,107 103,187" -stroke none big.miff
png big.miff "$I/big_bottle.png"
# its tag: the paper tied at the neck (clear elsewhere)
convert -size 120x220 xc:none -fill none -stroke '#d8d0b8' -draw "line 52,36 30,60" -stroke none \
    -fill '#00000050' -draw "polygon 26,60 96,60 96,84 26,84" \
    -fill '#efe6cc' -draw "polygon 30,58 94,58 94,82 30,82 22,70" -fill '#b8a880' -draw "circle 30,70 32,70" big_tag.miff
png big_tag.miff "$I/big_tag.png"
# the pipette: a glass tube with a red rubber bulb; lying on the slate,
# held upright (the tip at its lower-left corner), and held full
pipette() {  # pipette OUT LIQUID
    convert -size 26x130 xc:none \
        -fill '#d8e8ecb0' -draw "polygon 2,128 6,128 9,60 13,60 13,52 9,52" \
        -fill '#d8e8ecb0' -draw "rectangle 9,40 15,62" \
        -fill "$2" -draw "polygon 3,127 6,127 9,70 13,70 13,64 8,64" \
        -fill none -stroke '#f4faffd0' -strokewidth 1 -draw "polyline 2,128 9,60 9,40" -stroke none \
        -fill '#a01818' -draw "roundrectangle 7,4 19,42 6,8" -fill '#d04040' -draw "roundrectangle 9,8 12,36 2,4" \
        -fill '#601010' -draw "rectangle 7,38 19,42" "$1"
}
pipette p_empty.miff '#00000000'
pipette p_full.miff '#c89020c0'
png p_empty.miff "$I/pipette.png"
png p_full.miff "$I/pipette_full.png"
convert p_empty.miff -background none -rotate 78 +repage -trim +repage \
    \( +clone -alpha extract -blur 0x2 -level 0,60% -background black -alpha shape \) +swap -geometry +0+0 -compose over -composite \
    p_table.miff
png p_table.miff "$I/table_pipette.png"
# the porcelain dish and the watch glass, seen from a little above
convert -size 150x60 xc:none -fill '#00000070' -draw "ellipse 78,36 72,20 0,360" \
    -fill '#e8e6e0' -draw "ellipse 75,30 72,24 0,360" -fill '#c8c4bc' -draw "ellipse 75,28 58,16 0,360" \
    -fill '#d8d6d0' -draw "ellipse 75,30 56,14 0,360" -fill '#ffffff90' -draw "ellipse 40,22 12,4 0,360" dish1.miff
png dish1.miff "$I/dish1.png"
convert -size 150x60 xc:none -fill '#00000050' -draw "ellipse 78,36 72,18 0,360" \
    -fill '#d0e0e870' -draw "ellipse 75,30 72,22 0,360" -fill none -stroke '#f0f8ffa0' -draw "ellipse 75,30 72,22 0,360" \
    -stroke none -fill '#ffffffa0' -draw "ellipse 44,22 16,3 0,360" dish2.miff
png dish2.miff "$I/dish2.png"
# the liquid in the dish: empty (a damp sheen the pipette is aimed at) and
# five colours
convert -size 112x30 xc:none -fill '#b0b8c040' -draw "ellipse 56,15 54,13 0,360" -fill '#ffffff50' -draw "ellipse 36,10 10,2 0,360" \
    liq_empty.miff
png liq_empty.miff "$I/dish_empty.png"
for c in red:'#a81818' green:'#2a8a3a' blue:'#2a4ab0' amber:'#d09020' black:'#141414'; do
    convert -size 112x30 xc:none -fill "${c#*:}e0" -draw "ellipse 56,15 54,13 0,360" \
        -fill '#ffffff60' -draw "ellipse 36,10 12,3 0,360" "liq_${c%%:*}.miff"
    png "liq_${c%%:*}.miff" "$I/dish_${c%%:*}.png"
done
# the reactions, six frames of 112x80 side by side: fizzing bubbles, a
# rolling boil, a curl of smoke, and the steam over a boil
awk 'BEGIN{ srand(936); for (f = 0; f < 6; f++) { for (i = 0; i < 14; i++) { x = f * 112 + 14 + int(rand() * 84); y = 44 + int(rand() * 30) - f * 3;
    r = 1 + int(rand() * 3); printf "circle %d,%d %d,%d ", x, y, x, y + r } } }' > fizz.txt
convert -size 672x80 xc:none -fill none -stroke '#ffffffc0' -strokewidth 1 -draw "$(cat fizz.txt)" fizz.miff
png fizz.miff "$I/fizz.png"
awk 'BEGIN{ srand(937); for (f = 0; f < 6; f++) for (i = 0; i < 6; i++) { x = f * 112 + 20 + i * 14 + int(rand() * 6);
    h = 4 + int(rand() * 8); printf "ellipse %d,%d %d,%d 180,360 ", x, 66, 7, h } }' > boil.txt
convert -size 672x80 xc:none -fill '#ffffff50' -stroke '#ffffffa0' -strokewidth 1 -draw "$(cat boil.txt)" boil.miff
png boil.miff "$I/boil.png"
smoke() {  # smoke OUT SEED COLOUR
    for f in 0 1 2 3 4 5; do
        convert -size 112x80 xc:none -fill "$3" -draw "$(awk -v f=$f -v s="$2" 'BEGIN{ srand(s); for (i = 0; i < 7; i++) {
            y = 70 - i * 10; x = 56 + 14 * sin((i + f) * 0.9); printf "circle %d,%d %d,%d ", x, y, x, y + 6 + i } }')" \
            -blur 0x4 "sm_$f.miff"
    done
    convert sm_0.miff sm_1.miff sm_2.miff sm_3.miff sm_4.miff sm_5.miff +append "$1"
}
smoke smoke.miff 938 '#b8b8b890'
png smoke.miff "$I/smoke.png"
smoke steam.miff 939 '#f0f4f860'
png steam.miff "$I/boil_smoke.png"
# the tick: an amber cross in an 18x18 cell; the row frame: a thin amber
# line round a row of the tables
convert -size 18x18 xc:none -fill none -stroke '#ffc040' -strokewidth 3 -draw "line 3,3 14,14 line 14,3 3,14" tick.miff
png tick.miff "$I/tick.png"
convert -size 282x26 xc:none -fill none -stroke '#ffb03080' -strokewidth 2 -draw "roundrectangle 1,1 280,24 4,4" selection.miff
png selection.miff "$I/selection.png"
# the report screen (the glass lit, a pale green page; the room writes on
# it), the keys, the win caption
convert -size 294x264 xc:'#10281a' -fill '#1a4028' -draw "roundrectangle 6,6 288,258 6,6" \
    -fill '#28603a' -draw "rectangle 20,20 274,22" report_screen.miff
png report_screen.miff "$I/monitor.png"
key() {  # key OUT LABEL
    convert -size 110x32 xc:none -fill '#00000070' -draw "roundrectangle 3,4 109,31 8,8" \
        -fill '#b08a38' -draw "roundrectangle 0,0 106,28 8,8" -fill '#e8c86a' -draw "roundrectangle 2,2 104,10 6,6" \
        -fill '#3a2a0c' -font "$SERIF_BOLD" -pointsize 13 -gravity center -annotate +0-1 "$2" "$1"
}
key submit.miff "SUBMIT"
png submit.miff "$I/key_submit.png"
key continue.miff "CONTINUE"
png continue.miff "$I/key_continue.png"
convert -size 250x54 xc:none -fill '#00000060' -draw "roundrectangle 4,4 249,53 6,6" -fill '#8a1a12d0' -draw "roundrectangle 0,0 244,48 6,6" \
    -fill none -stroke '#f0d8a0' -strokewidth 2 -draw "roundrectangle 4,4 240,44 4,4" -stroke none \
    -fill '#f8e8c0' -font "$SERIF_BOLD" -pointsize 18 -gravity center -annotate +0-2 "ANALYSIS DONE" done.miff
png done.miff "$I/analysis_done.png"
# the typed report card, its inventory picture; the first sample's slip;
# the small dish the first sample goes back into; the empty second bed
convert -size 96x66 xc:none -fill '#00000060' -draw "rectangle 4,4 95,65" -fill '#f2ecd8' -draw "rectangle 0,0 91,61" \
    -fill '#8a1a12' -draw "rectangle 0,0 91,8" -fill '#2a2a2a' -draw "$(for y in 16 24 32 40 48; do printf 'rectangle 8,%d %d,%d ' $y $((60 + y % 20)) $((y + 1)); done)" \
    -fill '#8a1a1280' -draw "circle 72,46 72,56" report_card.miff
png report_card.miff "$I/lab_report.png"
inv_icon report_card.miff "$I/lab_report_icon.png" -8
convert -size 50x64 xc:none -fill '#00000060' -draw "rectangle 3,5 49,63" -fill '#ece4cc' -draw "rectangle 0,2 46,60" \
    -fill '#b0301c' -draw "circle 23,6 23,9" -fill '#2a2a4a' -draw "rectangle 6,18 38,19 rectangle 6,26 40,27 rectangle 6,34 30,35 rectangle 6,44 36,45" \
    slip.miff
png slip.miff "$I/first_slip.png"
convert -size 60x26 xc:none -fill '#00000060' -draw "ellipse 32,16 28,9 0,360" -fill '#e8e6e0' -draw "ellipse 30,12 28,10 0,360" \
    -fill '#d09020d0' -draw "ellipse 30,12 20,6 0,360" small_dish.miff
png small_dish.miff "$I/small_dish.png"
convert -size 150x60 xc:none -fill '#00000030' -draw "ellipse 75,32 70,20 0,360" -fill none -stroke '#8a8a8a60' -draw "ellipse 75,32 70,20 0,360" \
    subst2.miff
png subst2.miff "$I/subst2_none.png"
# the fume cupboard's glass sash at the bench's left edge
convert -size 120x340 xc:'#20302a80' -fill '#c8e0e030' -draw "rectangle 0,0 120,340" -fill '#ffffff30' -draw "polygon 20,10 60,10 10,200" \
    -fill '#6a3a20' -draw "rectangle 0,0 120,10 rectangle 0,330 120,340 rectangle 0,0 6,340 rectangle 114,0 120,340" \
    -fill '#c8a048' -draw "roundrectangle 40,318 80,324 2,2" sash.miff
png sash.miff "$I/sash.png"

# the screen's heads, in the room's localized picture: the rows' bottles,
# the colours' swatches and names, the effects' names, the ticks' boxes
HEADS=(B3 B1 B5 B2 B4)
{
    printf 'fill #0a1a10 rectangle 0,0 294,264 '
    printf 'fill #7ad08a font-size 12 text 10,18 "ANALYSIS"  '
    i=0
    for c in '#a81818' '#2a8a3a' '#2a4ab0' '#d09020' '#141414'; do printf 'fill %s rectangle %d,47 %d,53 ' "$c" $((76 + i * 24)) $((93 + i * 24)); i=$((i + 1)); done
    r=0
    for b in "${HEADS[@]}"; do
        printf 'fill #7ad08a font-size 11 text 8,%d "No.%s" ' $((72 + r * 32)) "${b#B}"
        for c in 0 1 2 3 4; do printf 'fill none stroke #4a9a5a rectangle %d,%d %d,%d stroke none ' $((76 + c * 24)) $((58 + r * 32)) $((93 + c * 24)) $((75 + r * 32)); done
        for c in 0 1 2; do printf 'fill none stroke #4a9a5a rectangle %d,%d %d,%d stroke none ' $((208 + c * 24)) $((58 + r * 32)) $((225 + c * 24)) $((75 + r * 32)); done
        r=$((r + 1))
    done
} > heads.mvg
convert -size 294x264 xc:none -font "$SANS_BOLD" -draw "$(cat heads.mvg)" \
    -fill '#7ad08a' -font "$SANS" -pointsize 8 \
    -annotate 270x270+88+44 "RED" -annotate 270x270+112+44 "GREEN" -annotate 270x270+136+44 "BLUE" \
    -annotate 270x270+160+44 "AMBER" -annotate 270x270+184+44 "BLACK" \
    -annotate 270x270+220+52 "FIZZ" -annotate 270x270+244+52 "BOIL" -annotate 270x270+268+52 "SMOKE" heads.miff
png heads.miff "$LOC/screen_heads.png"
# the status lines' clear strip (the room writes on it)
convert -size 276x18 xc:none status_line.miff
png status_line.miff "$I/status_line.png"
echo "screen_heads.png 8888 8888" > "$LOC/_images.list"

printf '%s\n' "background.jpg 0565 8888" bottle_small tag_small big_bottle big_tag pipette pipette_full table_pipette dish1 dish2 \
    dish_empty dish_red dish_green dish_blue dish_amber dish_black fizz boil smoke boil_smoke tick selection monitor key_submit \
    key_continue analysis_done lab_report lab_report_icon first_slip small_dish subst2_none sash status_line | sed '2,$s/$/.png 8888 8888/' \
    > "$I/_images.list"

# ---- the sample jars on the laboratory's desk ----------------------------------------------
jar() {  # jar OUT CONTENT
    convert -size 30x40 xc:none -fill '#00000060' -draw "ellipse 16,37 13,3 0,360" \
        -fill '#d8e4e8a0' -draw "roundrectangle 2,8 28,38 4,4" -fill "$2" -draw "roundrectangle 4,20 26,36 3,3" \
        -fill '#3a3a3a' -draw "rectangle 4,2 26,9" -fill '#efe6cc' -draw "rectangle 8,12 22,19" -fill '#ffffff70' -draw "rectangle 5,10 7,34" "$1"
}
jar grit.miff '#7a6a52'
jar ink.miff '#1a1a4a'
for j in grit ink; do
    png $j.miff "$LAB/Images/sample_$j.png"
    inv_icon $j.miff "$LAB/Images/sample_${j}_icon.png"
done
# added once to crime-lab.sh's laboratory
if ! grep -q '^sample_grit' "$LAB/Images/_images.list"; then
    printf '%s.png 8888 8888\n' sample_grit sample_grit_icon sample_ink sample_ink_icon >> "$LAB/Images/_images.list"
    printf '\n[sample_grit]\nClass = image\nImage = sample_grit\nX = 612\nY = 482\n' >> "$LAB/objects.ini"
    printf '\n[sample_ink]\nClass = image\nImage = sample_ink\nX = 648\nY = 484\n' >> "$LAB/objects.ini"
    printf '\n; The two samples the bench tests: the jars taken there on entry.\n' >> "$LAB/items.ini"
    printf '\n[SAMPLE_GRIT]\nObject = sample_grit\nIsQuestItem = 1\n\n[SAMPLE_INK]\nObject = sample_ink\nIsQuestItem = 1\n' >> "$LAB/items.ini"
    printf 'SAMPLE_GRIT "Jar of grit from the wharf"\nSAMPLE_INK "Jar of ink scrapings"\n' >> "$TXT/CrimeLab/items.txt"
fi
if ! grep -q '^\[SAMPLE_GRIT\]' "$LAB/Tovah.ai"; then
    # a quest item goes to the strip when it names where it is used: the
    # jars on the bench's dish (the bench takes them from the strip itself)
    printf '\n[SAMPLE_GRIT]\nAbout = sample_grit_about\nUseTo = zoom_CrimeLabMain:DISH1\n\n[SAMPLE_INK]\nAbout = sample_ink_about\nUseTo = zoom_CrimeLabMain:DISH1\n' >> "$LAB/Tovah.ai"
    printf 'sample_grit_about "Grit from the wharf, where the crate stood. The bench will tell what is in it."\n' >> "$TXT/CrimeLab/room.txt"
    printf 'sample_ink_about "Ink scraped from the harbour ledger. Was it written the same night?"\n' >> "$TXT/CrimeLab/room.txt"
fi
# the laboratory's pin on the town map opened
MAP=$INV/GlobalMap.AI/Tovah.ai
if ! grep -A1 '^\[Loc_CrimeLab\]' "$MAP" | grep -q UseTo; then
    sed -i 's/^\[Loc_CrimeLab\]$/[Loc_CrimeLab]\nUseTo = ONESELF/' "$MAP"
fi

# ---- the caption font: capitals, digits and the space -----------------------------------------
python3 "$ROOT/tools/fontmaker/fontmaker.py" --out "$LANG_DIR/Fonts" --name system_ui_big --font "$SANS_BOLD" --size 14 \
    --chars " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" --width 256 > /dev/null
# without the PNG's dates, so that the same font gives the same bytes
convert "$LANG_DIR/Fonts/system_ui_big.png" "${PNG_OPTS[@]}" "PNG32:$LANG_DIR/Fonts/system_ui_big.png"

# ---- sounds --------------------------------------------------------------------------------
R=44100
S=$BENCH/Sounds
# a glass bottle set down on the tiled slate
sx -n -r $R -c 1 g1.wav synth 0.3 sine 1900 sine 3300 remix - fade l 0.001 0.3 0.28 vol 0.25
sx -n -r $R -c 1 g2.wav synth 0.06 brownnoise lowpass 600 fade l 0 0.06 0.05 vol 0.7
sx -m g1.wav g2.wav move.wav reverb 15 50 20 pad 0 0.05 gain -n -12
ogg move.wav "$S/lab_bottle_move.ogg"
# the dropper taken up: glass on slate and a rubber squeak
sx -n -r $R -c 1 t1.wav synth 0.12 sine 2600 fade l 0.001 0.12 0.1 vol 0.2
sx -n -r $R -c 1 t2.wav synth 0.1 sine 420:520 fade t 0.01 0.1 0.05 vol 0.2
sx t2.wav t2p.wav pad 0.08 0
sx -m t1.wav t2p.wav take.wav pad 0 0.05 gain -n -14
ogg take.wav "$S/lab_dropper_take.ogg"
# the bulb squeezed and the liquid sucked up
sx -n -r $R -c 1 f1.wav synth 0.35 pinknoise lowpass 1800 highpass 300 fade t 0.05 0.35 0.15 vol 0.5
sx -n -r $R -c 1 f2.wav synth 0.2 sine 300:900 fade t 0.02 0.2 0.08 vol 0.2
sx f2.wav f2p.wav pad 0.18 0
sx -m f1.wav f2p.wav fill.wav pad 0 0.05 gain -n -14
ogg fill.wav "$S/lab_dropper_fill.ogg"
# a wrong reaction: a low buzz
sx -n -r $R -c 1 wrong.wav synth 0.6 square 110 square 116 remix - lowpass 900 fade t 0.02 0.6 0.2 gain -n -16
ogg wrong.wav "$S/lab_reaction_wrong.ogg"
# the reactions' loops, each 2 s; fades at both ends of a noise bed that
# loops on itself, so they join without a seam
loop() {  # loop OUT SOX-SYNTH...
    sx -n -r $R -c 1 l1.wav synth 2 "${@:2}"
    sx l1.wav l2.wav fade t 0.5 2 0.5
    sx l1.wav l3.wav trim 1 1
    sx l1.wav l4.wav trim 0 1
    sx l3.wav l4.wav l5.wav
    sx -m l2.wav l5.wav "$1" gain -n -16
}
loop fizz.wav whitenoise highpass 3000 tremolo 23 60
ogg fizz.wav "$S/lab_reaction_fizz.ogg"
loop boil.wav brownnoise lowpass 500 tremolo 7 80
ogg boil.wav "$S/lab_reaction_boil.ogg"
loop smoke.wav pinknoise lowpass 1200 highpass 200 tremolo 0.5 40
ogg smoke.wav "$S/lab_reaction_smoke.ogg"
# a relay's tick as a box is ticked
sx -n -r $R -c 1 tick.wav synth 0.03 square 1800 fade l 0 0.03 0.025 pad 0 0.05 gain -n -18
ogg tick.wav "$S/lab_pc_checkbox_set.ogg"
# a fingertip on the slate: the room's bad click
sx -n -r $R -c 1 tap.wav synth 0.05 pinknoise lowpass 900 fade l 0 0.05 0.045 pad 0 0.04 gain -n -24
ogg tap.wav "$S/lab_bench_tap.ogg"
printf '%s.ogg 1\n' lab_bottle_move lab_dropper_take lab_dropper_fill lab_reaction_wrong lab_reaction_fizz lab_reaction_boil \
    lab_reaction_smoke lab_pc_checkbox_set lab_bench_tap > "$S/_sounds.list"

# ---- the room's definitions -------------------------------------------------------------------
cat > "$BENCH/room.ini" <<'INI'
; The test bench: the reagents are tested one by one with the pipette on a
; drop of the sample in the dish, in the order the labels name, and each
; reaction is ticked on the analysis screen; a right answer gives the
; sample's report. Two samples, one after the other.

[Room]
Class = CrimeLabMain
SoundOnBadClick = lab_bench_tap

[settings]
Selection.deltaY = 4
CorrectOrder = B1, B2, B3, B4, B5
screenbuttleorder = B3, B1, B5, B2, B4
colors = RED, GREEN, BLUE, AMBER, BLACK
effects = FIZZ, BOIL, SMOKE
samples_count = 2
report = LAB_REPORT
WinCaption = ANALYSIS_DONE
report2 = FIRST_SLIP
SmallTarelka = SMALL_DISH
items_to_out = SAMPLE_GRIT, SAMPLE_INK

[ErrorEffect]
; no reagent turns the sample black
color = BLACK
effect = SMOKE

[ColorImages]
NONE = DISH_EMPTY
RED = DISH_RED
GREEN = DISH_GREEN
BLUE = DISH_BLUE
AMBER = DISH_AMBER
BLACK = DISH_BLACK

[ColorCells]
cell = CCELL
cols = 5
dx = 6
dy = 14

[EffectCells]
cell = ECELL
cols = 3
dx = 6
dy = 14

[sample_info1]
wincolor = AMBER
wineffect = FIZZ
tarelka = DISH1

[sample_info2]
wincolor = GREEN
wineffect = SMOKE
tarelka = DISH2
INI

# The analysis screen's glass is 294x264 at 526,34 (the case at 508,18):
# the colour cells from 602,92, the effect cells from 734,92, 24 apart,
# rows 32 apart.
{
    echo "; The pictures of the test bench, drawn by tools/demo-data/lab-bench.sh:"
    echo "; the reagent shelf at y 176 on the left, the slate from y 350, the"
    echo "; analysis screen's brass case on the right (its glass at 526,34)."
    image_object sash sash 0 6
    image_object screen_heads screen_heads 526 34
    i=0
    for b in 1 2 3 4 5; do
        x=$((140 + i * 72))
        printf '\n[b%s]\nClass = text\nImage = bottle_small\nX = %d\nY = 48\nHorzBorders = 8\nVertBorders = 20\n' "$b" "$x"
        printf 'HorzFormat = center\nVertFormat = bottom\nFont = Serif\nFontSize = 0.2\nTextColor = FF3A1A0E\nStringID = zoom_CrimeLabMain:B%s\n' "$b"
        printf '\n[tb%s]\nClass = text\nImage = tag_small\nX = %d\nY = 48\nHorzBorders = 6\nVertBorders = 32\n' "$b" "$x"
        printf 'HorzFormat = center\nVertFormat = top\nFont = Serif\nFontSize = 0.36\nTextColor = FF2A2A4A\nStringID = zoom_CrimeLabMain:TB%s\nAlphaClick = 255\n' "$b"
        i=$((i + 1))
    done
    printf '\n[big_fs]\nClass = text\nImage = big_bottle\nX = 150\nY = 340\nHorzBorders = 20\nVertBorders = 30\n'
    printf 'HorzFormat = center\nVertFormat = bottom\nFont = Serif\nFontSize = 0.4\nTextColor = FF3A1A0E\nStringID = zoom_CrimeLabMain:BIG_FS\n'
    printf '\n[tbig_fs]\nClass = text\nImage = big_tag\nX = 150\nY = 340\nHorzBorders = 30\nVertBorders = 58\n'
    printf 'HorzFormat = center\nVertFormat = top\nFont = Serif\nFontSize = 0.5\nTextColor = FF2A2A4A\nStringID = zoom_CrimeLabMain:TBIG_FS\nAlphaClick = 255\n'
    # the pipette lies left of the big bottle's place (150 to 270), clear
    # of its label and tag
    image_objects table_pipette:14,520 pipette:0,0 pipette_full:0,0 dish1:380,430 dish2:380,430 subst2_none:380,430 \
        dish_empty:399,440 dish_red:399,440 dish_green:399,440 dish_blue:399,440 dish_amber:399,440 dish_black:399,440
    for a in fizz:399,392 boil:399,392 smoke:399,380 boil_smoke:399,372; do
        xy=${a#*:}
        printf '\n[%s]\nClass = animation\nX = %s\nY = %s\nAlphaClick = 255\n' "${a%%:*}" "${xy%,*}" "${xy#*,}"
    done
    image_objects ccell:602,92 ecell:734,92 selection:532,88 small_dish:560,400 first_slip:458,200 lab_report:520,470
    printf '\n[monitor]\nClass = text\nImage = monitor\nX = 526\nY = 34\nHorzBorders = 18\nVertBorders = 32\n'
    printf 'HorzFormat = left\nVertFormat = top\nFont = sys_s\nTextColor = FFA8F0B8\nStringID = zoom_CrimeLabMain:MONITOR_EMPTY\n'
    for t in bloodtest_data:242 bloodtest_info:262; do
        printf '\n[%s]\nClass = text\nImage = status_line\nX = 536\nY = %s\n' "${t%%:*}" "${t#*:}"
        printf 'HorzFormat = left\nVertFormat = top\nFont = sys_s\nTextColor = FF7AD08A\nStringID = zoom_CrimeLabMain:%s\n' "$(echo "${t%%:*}" | tr a-z A-Z)"
    done
    image_objects submit_on:560,326 continue_on:690,326 analysis_done:550,140
} > "$BENCH/objects.ini"
# keys of the images objects whose picture is not their name
sed -i '/^\[submit_on\]/,/^$/s/^Image = submit_on/Image = key_submit/;/^\[continue_on\]/,/^$/s/^Image = continue_on/Image = key_continue/' "$BENCH/objects.ini"
sed -i '/^\[ccell\]/,/^$/s/^Image = ccell/Image = tick/;/^\[ecell\]/,/^$/s/^Image = ecell/Image = tick/' "$BENCH/objects.ini"
sed -i 's/^Image = pipette_full$/Image = pipette_full/' "$BENCH/objects.ini"

cat > "$BENCH/animations.ini" <<'INI'
; The reactions over the dish, six frames each, looped.

[fizz]
TextureName = fizz
RectFirstSprite = 0 0 112 80
FramesCount = 6
AnimSpeed = 0.08
AnimMode = 1

[boil]
TextureName = boil
RectFirstSprite = 0 0 112 80
FramesCount = 6
AnimSpeed = 0.1
AnimMode = 1

[smoke]
TextureName = smoke
RectFirstSprite = 0 0 112 80
FramesCount = 6
AnimSpeed = 0.14
AnimMode = 1

[boil_smoke]
TextureName = boil_smoke
RectFirstSprite = 0 0 112 80
FramesCount = 6
AnimSpeed = 0.16
AnimMode = 1
INI

{
    echo "; The things of the test bench: the shelf's bottles and their tags, the"
    echo "; big bottle on the slate, the pipette, the dishes and the liquid's looks,"
    echo "; the reactions, the analysis screen's tick cells, row frame, report"
    echo "; screen, status lines and keys, the report card and the first slip."
    for b in 1 2 3 4 5; do printf '\n[B%s]\nObject = b%s\n' $b $b; done
    for b in 1 2 3 4 5; do printf '\n[TB%s]\nObject = tb%s\n' $b $b; done
    printf '\n[BIG_FS]\nObject = big_fs\nVisible = 0\n\n[TBIG_FS]\nObject = tbig_fs\nVisible = 0\n'
    printf '\n[TABLE_PIPETKA]\nObject = table_pipette\n'
    printf '\n[PIPETKA]\nObject = pipette\nVisible = 0\n\n[PIPETKA_FULL]\nObject = pipette_full\nVisible = 0\n'
    printf '\n[ROOMDOOR]\nObject = sash\n'
    printf '\n[DISH1]\nObject = dish1\n\n[DISH2]\nObject = dish2\nVisible = 0\n\n[SUBST2_NONE]\nObject = subst2_none\nVisible = 0\n'
    printf '\n[DISH_EMPTY]\nObject = dish_empty\n'
    for c in RED GREEN BLUE AMBER BLACK; do printf '\n[DISH_%s]\nObject = dish_%s\nVisible = 0\n' $c "${c,,}"; done
    for e in FIZZ BOIL SMOKE BOIL_SMOKE; do printf '\n[%s]\nObject = %s\nVisible = 0\n' $e "${e,,}"; done
    printf '\n[CCELL]\nObject = ccell\nVisible = 0\n\n[ECELL]\nObject = ecell\nVisible = 0\n\n[SELECTION]\nObject = selection\nVisible = 0\n'
    printf '\n[MONITOR]\nObject = monitor\nVisible = 0\n\n[BLOODTEST_DATA]\nObject = bloodtest_data\n\n[BLOODTEST_INFO]\nObject = bloodtest_info\n'
    printf '\n[SUBMIT_ON]\nObject = submit_on\n\n[CONTINUE_ON]\nObject = continue_on\nVisible = 0\n'
    printf '\n[ANALYSIS_DONE]\nObject = analysis_done\nVisible = 0\n'
    printf '\n[LAB_REPORT]\nObject = lab_report\nIsQuestItem = 1\nVisible = 0\n'
    printf '\n[FIRST_SLIP]\nObject = first_slip\nVisible = 0\n\n[SMALL_DISH]\nObject = small_dish\nVisible = 0\n'
} > "$BENCH/items.ini"
{
    cat <<'INI'
; What Tovah says and does at the test bench. The bench acts on its own
; things (a bottle moved, the pipette filled or emptied, a tick): they carry
; no line of their own, so nothing else is said over it; only the pipette
; taken up with no bottle on the slate has one.

[ROOM]
FirstEnter = bench_first
EnterToRoom = bench_enter
RoomTask = bench_task
; the notepad's line under the heading: the laboratory's report
QuestItemsToFind = LAB_REPORT

[TABLE_PIPETKA]
UseTo = ONESELF
BadUse = bench_pipette_first

[BIG_FS]
UseTo = ONESELF

; the report card goes to the strip (NONE would file it away unseen); the
; analysis screen is where it was read
[LAB_REPORT]
About = lab_report_about
UseTo = zoom_CrimeLabMain:MONITOR
INI
    for b in 1 2 3 4 5; do printf '\n[B%s]\nUseTo = ONESELF\n' $b; done
} > "$BENCH/Tovah.ai"

# ---- texts ----------------------------------------------------------------------------------
# the reagents' tags (titles) for each sample, and the labels' positions
TITLES1=(Luminol Nitrate Marsh Ferric Copper)
TITLES2=(Benzidine Iodine Reinsch Prussian Biuret)
ORD=(first second third fourth fifth)
{
    cat <<'TXT'
bench_first "The two samples from the wharf. Once the shelf is sorted, the labels give the reagents' order."
bench_enter "The test bench."
bench_task "Sort the shelf, then test the samples:"
ROOM_TASKAFTERSORT "Test the samples on the bench:"
bench_pipette_first "A bottle on the table first."
lab_report_about "The laboratory's report: the grit and the ink came from the same place."
MONITOR_EMPTY " "
BIG_FS " "
TBIG_FS " "
BTL_UID_0 "I"
BTL_UID_1 "II"
BTL_UID_2 "III"
BTL_UID_3 "IV"
BTL_UID_4 "V"
NONE " NO REACTION"
FIZZ " FIZZ"
BOIL " BOIL"
SMOKE " SMOKE"
BOIL_SMOKE " STEAM"
DISH_EMPTY "CLEAR"
DISH_RED "RED"
DISH_GREEN "GREEN"
DISH_BLUE "BLUE"
DISH_AMBER "AMBER"
DISH_BLACK "BLACK"
BLOODTEST_DATA "SAMPLE 1: GRIT FROM PIER SEVEN"
BLOODTEST_INFO "RUN THE REAGENTS IN THE LABELS' ORDER"
BLOODTEST_DATA1 "REPORT, SAMPLE 1. Grit from Pier Seven: sand, coal dust and jade powder. The jade is carved stone, not raw."
BLOODTEST_DATA2 "REPORT, SAMPLE 2. Ink from the harbour ledger: iron-gall ink, two days old. The same hand wrote the crate's label."
BLOODTEST_DATA_2 "SAMPLE 2: INK FROM THE LEDGER"
BLOODTEST_INFO1 "SAMPLE 1 DONE. ITS SLIP IS PINNED"
WrongUseButtle "Not that one. Once the shelf is sorted, the labels give the order."
MESSAGE_NOTTESTEED "That reagent has not been tested yet."
NOTCORRECTREACTION "That is not what the dish showed. Look again."
MESSAGE_CheckInfoAboutTest "Mark on the screen what that reagent did first."
MESSAGE_CheckData "The report makes no sense. The bench is set up again."
MESSAGE_AutoReset "Once more, from the start."
MESSAGE_WIN1 "The grit is done. Now the ink."
MESSAGE_WIN2 "Both samples tested. The report is typed."
TXT
    for i in 0 1 2 3 4; do
        n=$((i + 1))
        printf 'MESSAGE_ABOUT_B%s "Series %%1%%, %%2%%, %%3%%, %%4%%, %%5%%"\n' $n
        printf 'MESSAGE_ABOUT_B%s_2 "Series %%1%%, %%2%%, %%3%%, %%4%%, %%5%%"\n' $n
        printf 'B%s "%s"\nB%s_2 "%s"\nTB%s "%s"\n' $n "${TITLES1[$i]}" $n "${TITLES2[$i]}" $n "${TITLES1[$i]}"
    done
} > "$LOC/room.txt"
cat > "$LOC/items.txt" <<'TXT'
LAB_REPORT "Laboratory report"
TXT
