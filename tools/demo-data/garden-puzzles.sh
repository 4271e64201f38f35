#!/usr/bin/env bash
# Three puzzle close-ups of the clock tower's garden (investigation "Demo2"),
# and the things in the garden that they need; run after garden-maze.sh,
# whose garden files it adds to (its own lines follow a marker, and are
# written again on every run).
#   Investigations/Demo2/Garden/Images: puzzlebox.png (the sundial's plinth
#                                 with a bronze box on it: the zoom item
#                                 PuzzleBox), pavilion.png (a little
#                                 pavilion's shelf of figurines: Pavilion),
#                                 fountain_rim.png (the fountain's mossy rim:
#                                 Fountain), potting_bench.png, tin.png and
#                                 tin_open.png (the gardener's tin, shut and
#                                 open with the nine box pieces), disk_1..5
#                                 and jade_1..4 (the pieces), apple, cork,
#                                 cigarettes, lighter, twig (quest items;
#                                 the twig with its strip picture twig_icon)
#   Investigations/Demo2/zoom_PuzzleBox/  700x500, the box on the plinth
#                                 close up: the lacquered lid with five round
#                                 seats and four cut-outs, the brass disks
#                                 and jade pieces, the glow in the seams, the
#                                 tower's spare winding key on red velvet;
#                                 the five chinbox_... sounds, box_tap
#   Investigations/Demo2/zoom_Figurines/  700x500, the pavilion's shelf: five
#                                 porcelain figurines with their things in
#                                 their hands, the drawer under the shelf
#                                 with the folded note; chinfigure_select,
#                                 chinfigure_swap, chinfigure_win, shelf_tap
#   Investigations/Demo2/zoom_CrabPuzzle/  700x500, the fountain's rim: wet
#                                 stones, five holes under the mossy rim and
#                                 what plugs four of them, the crab with and
#                                 without the prism, the prism, the twig held
#                                 three ways; crab_movement, crab_catch,
#                                 crab_earring_drop, stone_tap
#   the three rooms' definitions and texts, their rows in the case's list
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
GARDEN=$INV/Garden
BOX=$INV/zoom_PuzzleBox
FIG=$INV/zoom_Figurines
CRAB=$INV/zoom_CrabPuzzle
for d in "$GARDEN/Images" "$BOX/Images" "$BOX/Sounds" "$FIG/Images" "$FIG/Sounds" "$CRAB/Images" "$CRAB/Sounds" \
    "$TXT/Garden" "$TXT/zoom_PuzzleBox" "$TXT/zoom_Figurines" "$TXT/zoom_CrabPuzzle"; do mkdir -p "$d"; done
W=700; H=500

# dusk: a thing of the garden in its dusk light (as garden-maze.sh darkens
# its own)
dusk() {
    convert "$1" -blur 0x0.4 -modulate "${3:-80},85" -fill '#2a2440' -colorize 12% "${PNG_OPTS[@]}" "PNG32:$2"
}
# a close-up finished in the garden's dusk: the lamp's warm pool from the
# top right, the corners in blue shadow, a painted touch and grain
closeup_finish() { # IN OUT SEED
    convert -size ${W}x${H} xc:black -fill '#ffc070' -draw "ellipse 520,120 260,200 0,360" -blur 0x80 \
        -evaluate multiply 0.40 cf_light.miff
    convert -size 900x720 radial-gradient:white-'#2a2840' -gravity center -crop ${W}x${H}+0+0 +repage cf_vig.miff
    convert "$1" cf_vig.miff -compose multiply -composite cf_light.miff -compose screen -composite \
        -modulate 96,90 -paint 1 \( -seed "$3" -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
        -compose soft-light -composite -unsharp 0x1+0.4 "$2"
}
# a thing of a close-up: softened a little and warmed, as the picture is
thing() { # IN OUT
    convert "$1" -blur 0x0.35 -modulate 96,92 "${PNG_OPTS[@]}" "PNG32:$2"
}
# weathered stone: grey with lichen and grain
stone() { # W H SEED OUT
    convert -seed "$3" -size "$1x$2" xc:'#8a867c' \( -size "$1x$2" xc:gray50 +noise gaussian -colorspace gray -blur 0x2 \
        -level 30%,70% \) -compose overlay -composite \( -size "$1x$2" xc:gray50 +noise random -colorspace gray -blur 0x0.6 \
        +level 40%,60% \) -compose overlay -composite "$4"
}

# ---- the box's pieces (drawn once: large in the close-up, small in the garden) -------------
# a brass disk of 64 with an engraved hand pointing up
convert -size 64x64 xc:none -fill '#00000050' -draw "circle 33,34 33,63" \
    -fill '#8a6a2a' -draw "circle 32,32 32,62" -fill '#c8a050' -draw "circle 32,32 32,58" \
    -fill none -stroke '#7a5a20' -strokewidth 2 -draw "circle 32,32 32,52" -stroke none \
    -fill '#5a3e14' -draw "polygon 32,10 40,24 35,24 35,44 29,44 29,24 24,24" -draw "circle 32,46 32,50" \
    -fill '#f0d890a0' -draw "arc 8,8 56,56 200,290" disk.miff
convert disk.miff -shade 120x50 -normalize -level 20%,100% disk_shade.miff 2>/dev/null || true
# a jade piece of 48 with an arrow up
convert -size 48x48 xc:none -fill '#00000050' -draw "roundrectangle 3,4 47,47 6,6" \
    -fill '#2a7a5a' -draw "roundrectangle 1,1 45,45 6,6" -fill '#4aa080' -draw "roundrectangle 4,4 42,42 5,5" \
    -fill '#e8f0d8' -draw "polygon 23,8 34,22 27,22 27,38 19,38 19,22 12,22" \
    -fill '#ffffff40' -draw "polygon 6,6 40,6 30,14 10,14" jade.miff
for n in 1 2 3 4 5; do thing disk.miff "$BOX/Images/disk$n.png"; done
for n in 1 2 3 4; do thing jade.miff "$BOX/Images/element$n.png"; done
# in the garden (the inventory's pictures): the same, small; turned so that
# no piece lies upright in the tin
for n in 1 2 3 4 5; do
    convert disk.miff -background none -rotate $((n * 67)) -resize 30x30 -gravity center -extent 30x30 "piece_d$n.miff"
    dusk "piece_d$n.miff" "$GARDEN/Images/disk_$n.png" 95
done
for n in 1 2 3 4; do
    convert jade.miff -background none -rotate $((n * 90 - 40)) -resize 26x26 -gravity center -extent 26x26 "piece_j$n.miff"
    dusk "piece_j$n.miff" "$GARDEN/Images/jade_$n.png" 95
done

# ---- the garden's things --------------------------------------------------------------------
# the sundial's plinth and the bronze box on it, 70x120
convert -size 70x120 xc:none -fill '#00000060' -draw "ellipse 40,116 32,6 0,360" \
    -fill '#8a8274' -draw "rectangle 14,40 56,114" -fill '#a8a090' -draw "rectangle 8,34 62,42 rectangle 10,108 60,116" \
    -fill '#6a6458' -draw "line 20,46 20,104" -fill '#7a4a20' -draw "rectangle 16,16 54,34" \
    -fill '#c08a40' -draw "rectangle 14,12 56,18" -fill '#e0b060' -draw "circle 35,26 35,29 line 20,14 50,14" puzzlebox.miff
dusk puzzlebox.miff "$GARDEN/Images/puzzlebox.png" 92
# the pavilion's shelf: a little red pavilion roof over a shelf of white
# figurines, 120x110
convert -size 120x110 xc:none -fill '#00000060' -draw "ellipse 62,106 56,5 0,360" \
    -fill '#8a2a1e' -draw "rectangle 10,30 16,104 rectangle 104,30 110,104" \
    -fill '#3a2a22' -draw "polygon 0,32 60,4 120,32 112,36 60,14 8,36" -fill '#c8a040' -draw "line 2,32 60,6 line 60,6 118,32" \
    -fill '#5a3a24' -draw "rectangle 16,70 104,76 rectangle 16,96 104,102" \
    -fill '#e8e4dc' -draw "roundrectangle 22,46 32,70 3,3 roundrectangle 40,44 50,70 3,3 roundrectangle 58,46 68,70 3,3 roundrectangle 76,44 86,70 3,3 roundrectangle 92,46 100,70 3,3" \
    -fill '#3a6aa0' -draw "rectangle 22,58 32,66 rectangle 58,58 68,66 rectangle 92,58 100,66" \
    -fill '#c86a8a' -draw "rectangle 40,58 50,66 rectangle 76,58 86,66" pavilion.miff
dusk pavilion.miff "$GARDEN/Images/pavilion.png" 92
# the front of the fountain's rim, green with moss, 252x30 (laid along the
# basin's lower edge)
convert -size 252x30 xc:none -fill '#b8b0a0' -draw "path 'M 2,4 Q 126,46 250,4 L 250,12 Q 126,54 2,12 Z'" \
    -fill '#4a6a2a' -draw "$(awk 'BEGIN{ srand(640); for (i = 0; i < 60; i++) { x = 6 + rand() * 240; t = (x - 126) / 124; y = 18 - 14 * t * t + rand() * 4; printf "circle %.0f,%.0f %.0f,%.0f ", x, y, x + 2 + rand() * 2, y } }')" \
    rim.miff
dusk rim.miff "$GARDEN/Images/fountain_rim.png" 90
# the potting bench by the left rose bed, 216x64: long enough for the tin
# and the five disks on its top, the jade pieces before them
convert -size 216x64 xc:none -fill '#00000050' -draw "polygon 6,60 214,56 214,64 6,64" \
    -fill '#4a3020' -draw "rectangle 8,22 14,62 rectangle 200,22 206,62 rectangle 104,22 110,62 rectangle 10,44 204,48" \
    -fill '#7a5232' -draw "rectangle 2,14 214,24" -fill '#9a6a40' -draw "line 2,14 214,14" \
    -fill '#8a4a2a' -draw "polygon 18,50 34,50 32,62 20,62 polygon 80,50 96,50 94,62 82,62 polygon 150,50 166,50 164,62 152,62" bench.miff
dusk bench.miff "$GARDEN/Images/potting_bench.png" 88
# the gardener's tin: shut (a green tin with a hinged lid), and open with
# the nine pieces on their cloth beside it (drawn by the pieces themselves)
convert -size 44x30 xc:none -fill '#2a4a3a' -draw "roundrectangle 2,8 42,28 3,3" -fill '#3a6a4a' \
    -draw "roundrectangle 0,4 44,12 3,3" -fill '#c8a040' -draw "rectangle 18,10 26,14" tin.miff
dusk tin.miff "$GARDEN/Images/tin.png" 95
convert -size 44x30 xc:none -fill '#2a4a3a' -draw "roundrectangle 2,12 42,28 3,3" -fill '#1a2a22' -draw "rectangle 5,14 39,18" \
    -fill '#3a6a4a' -draw "polygon 0,12 44,12 40,0 4,0" tin_open.miff
dusk tin_open.miff "$GARDEN/Images/tin_open.png" 95
# the quest items about the beds and the bench
convert -size 22x22 xc:none -fill '#8a1a14' -draw "circle 11,12 11,21" -fill '#c83a22' -draw "circle 9,11 9,18" \
    -fill '#4a2a14' -draw "line 11,3 12,7" -fill '#3a7a2a' -draw "ellipse 15,4 4,2 0,360" apple.miff
dusk apple.miff "$GARDEN/Images/apple.png" 95
convert -size 20x14 xc:none -fill '#b08a5a' -draw "roundrectangle 1,1 19,13 2,2" -fill '#d0aa74' -draw "ellipse 4,7 3,6 0,360" cork.miff
dusk cork.miff "$GARDEN/Images/cork.png" 95
convert -size 26x20 xc:none -fill '#e8dcc4' -draw "rectangle 1,2 25,19" -fill '#a02a22' -draw "rectangle 1,2 25,8" \
    -fill '#f0e8d0' -draw "rectangle 4,0 8,3 rectangle 10,0 14,3" cigarettes.miff
dusk cigarettes.miff "$GARDEN/Images/cigarettes.png" 95
convert -size 16x24 xc:none -fill '#a8acb0' -draw "roundrectangle 1,6 15,23 2,2" -fill '#d8dce0' -draw "rectangle 3,8 6,21" \
    -fill '#6a6e72' -draw "rectangle 1,0 11,6" -fill '#ffb040' -draw "circle 13,2 13,4" lighter.miff
dusk lighter.miff "$GARDEN/Images/lighter.png" 95
convert -size 60x16 xc:none -fill none -stroke '#5a3a1e' -strokewidth 3 -draw "path 'M 2,12 Q 30,6 58,4'" \
    -strokewidth 2 -draw "line 30,8 40,1" -stroke none -fill '#4a6a2a' -draw "ellipse 41,2 3,2 0,360" twig.miff
dusk twig.miff "$GARDEN/Images/twig.png" 95
# its strip picture: the twig is longer than a cell is wide, so laid
# across the cell
inv_icon twig.miff "$GARDEN/Images/twig_icon.png" -40 110

# ---- zoom_PuzzleBox: the box on the plinth -------------------------------------------------
# the plinth's top in stone, the sundial's gnomon's shadow, and the box's
# body open (red velvet inside) where the lid will lie
stone $W $H 641 plinth.miff
convert plinth.miff -fill '#00000040' -draw "polygon 0,0 700,0 700,30 0,60" \
    -fill '#4a6a2a' -draw "$(awk 'BEGIN{ srand(642); for (i = 0; i < 50; i++) { x = rand() * 700; y = 440 + rand() * 60; printf "circle %.0f,%.0f %.0f,%.0f ", x, y, x + 3 + rand() * 5, y } }')" \
    -fill '#00000070' -draw "rectangle 176,132 548,396" \
    -fill '#5a3414' -draw "rectangle 160,112 540,388" -fill '#8a5424' -draw "rectangle 164,116 536,384" \
    -fill '#6a0e14' -draw "rectangle 184,136 516,364" \
    -fill '#8a1a20' -draw "$(awk 'BEGIN{ srand(643); for (i = 0; i < 40; i++) { x = 190 + rand() * 320; y = 142 + rand() * 216; printf "ellipse %.0f,%.0f %.0f,6 0,360 ", x, y, 10 + rand() * 20 } }')" \
    -fill '#3a0408' -draw "rectangle 184,136 516,142 rectangle 184,136 190,364" box0.miff
closeup_finish box0.miff box.miff 644
jpg box.miff "$BOX/Images/background.jpg"
# the lid: black-red lacquer with a gold border, five round seats and four
# square cut-outs; its pieces' places (centres, in the close-up)
DISKS="230,184 470,184 350,250 230,316 470,316"
JADES="350,184 270,250 430,250 350,316"
lid_draw=""
for c in $DISKS; do x=$(( ${c%,*} - 160 )); y=$(( ${c#*,} - 112 ))
    lid_draw+="fill #1a0a06 circle $x,$y $((x + 33)),$y fill #c8a040 circle $x,$y $((x + 35)),$y fill #1a0a06 circle $x,$y $((x + 33)),$y "
done
for c in $JADES; do x=$(( ${c%,*} - 160 )); y=$(( ${c#*,} - 112 ))
    lid_draw+="fill #c8a040 rectangle $((x - 27)),$((y - 27)) $((x + 27)),$((y + 27)) fill #0e0604 rectangle $((x - 25)),$((y - 25)) $((x + 25)),$((y + 25)) "
done
convert -seed 645 -size 380x276 xc:'#3a0a08' \( -size 380x276 xc:gray50 +noise gaussian -colorspace gray -blur 0x6 \
    -level 40%,60% \) -compose overlay -composite \
    -fill none -stroke '#c8a040' -strokewidth 4 -draw "rectangle 10,10 369,265" -strokewidth 1 -draw "rectangle 18,18 361,257" \
    -stroke none -draw "$lid_draw" \
    -fill '#ffffff18' -draw "polygon 20,20 360,20 300,60 40,60" cover.miff
thing cover.miff "$BOX/Images/cover.png"
# the glow in the seams: a warm line round the lid
convert -size 380x276 xc:none -fill none -stroke '#ffc060' -strokewidth 6 -draw "rectangle 2,2 377,273" -blur 0x3 \
    -channel A -evaluate multiply 0.8 +channel lights.miff
thing lights.miff "$BOX/Images/lights.png"
# the winding key on the velvet, 150x60 (what the open box shows)
convert -size 150x60 xc:none -fill '#00000060' -draw "ellipse 78,40 66,12 0,360" \
    -fill '#c8a040' -draw "rectangle 20,26 120,34 circle 126,30 126,50 rectangle 20,18 30,42" -fill '#6a0e14' -draw "circle 126,30 126,40" \
    -fill '#f0d890' -draw "line 22,27 118,27" key.miff
thing key.miff "$BOX/Images/boxisopen.png"
inv_icon key.miff "$BOX/Images/boxisopen_icon.png" -30
printf '%s\n' "background.jpg 0565 8888" cover lights disk1 disk2 disk3 disk4 disk5 element1 element2 element3 element4 \
    boxisopen boxisopen_icon | sed '2,$s/$/.png 8888 8888/' > "$BOX/Images/_images.list"

# ---- zoom_Figurines: the pavilion's shelf ---------------------------------------------------
# a red lacquered wall with painted clouds, the shelf's dark wood
convert -seed 651 -size ${W}x${H} xc:'#6a1a14' \( -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x8 \
    -level 40%,60% \) -compose overlay -composite \
    -fill none -stroke '#c8a04060' -strokewidth 3 \
    -draw "$(awk 'BEGIN{ srand(652); for (i = 0; i < 9; i++) { x = 40 + rand() * 620; y = 30 + rand() * 80; printf "arc %.0f,%.0f %.0f,%.0f 180,360 arc %.0f,%.0f %.0f,%.0f 180,360 ", x, y, x + 40, y + 30, x + 30, y + 6, x + 70, y + 36 } }')" \
    -stroke none -fill '#3a2014' -draw "rectangle 0,0 36,500 rectangle 664,0 700,500" -fill '#8a2a1e' -draw "rectangle 6,0 30,500 rectangle 670,0 694,500" \
    -fill '#2a160c' -draw "rectangle 36,330 664,360" -fill '#5a3420' -draw "rectangle 36,322 664,334" -fill '#7a4a2a' -draw "line 36,322 664,322" \
    -fill '#2a160c' -draw "rectangle 60,360 640,500" -fill '#4a2a18' -draw "rectangle 66,366 634,494" \
    -fill '#2a160c' -draw "rectangle 270,392 430,462" -fill '#c8a040' -draw "circle 350,427 350,433" fig0.miff
closeup_finish fig0.miff fig.miff 653
jpg fig.miff "$FIG/Images/background.jpg"
# the hands' things, 26x26 each: 1 lantern, 2 fan, 3 rose, 4 bell,
# 5 scroll, 6 teacup
hand_thing() { # CODE OUT
    case $1 in
    1) convert -size 26x26 xc:none -fill '#3a2a1a' -draw "line 13,0 13,4" -fill '#e84a2a' -draw "ellipse 13,14 9,10 0,360" \
        -fill '#ffd070' -draw "ellipse 13,14 4,6 0,360" -fill '#c8a040' -draw "rectangle 8,3 18,5 rectangle 8,23 18,25" "$2" ;;
    2) convert -size 26x26 xc:none -fill '#e8d0a0' -draw "path 'M 13,24 L 1,8 Q 13,-2 25,8 Z'" \
        -stroke '#8a5a2a' -draw "line 13,24 5,6 line 13,24 13,3 line 13,24 21,6" "$2" ;;
    3) convert -size 26x26 xc:none -fill '#2a6a2a' -draw "line 13,12 13,26 ellipse 17,19 4,2 0,360" \
        -fill '#c81a3a' -draw "circle 13,9 13,17" -fill '#e84a5a' -draw "circle 12,8 12,12" "$2" ;;
    4) convert -size 26x26 xc:none -fill '#c8a040' -draw "path 'M 5,20 Q 5,4 13,4 Q 21,4 21,20 Z' rectangle 3,19 23,22" \
        -fill '#8a6a20' -draw "circle 13,23 13,25 rectangle 12,1 14,5" "$2" ;;
    5) convert -size 26x26 xc:none -fill '#f0e4c0' -draw "rectangle 6,3 20,23" -fill '#8a4a2a' -draw "rectangle 3,1 23,4 rectangle 3,22 23,25" \
        -fill '#3a2a1a' -draw "line 10,8 16,8 line 10,12 16,12 line 10,16 14,16" "$2" ;;
    6) convert -size 26x26 xc:none -fill '#f4f0e8' -draw "path 'M 3,10 L 21,10 Q 20,22 12,22 Q 4,22 3,10 Z'" \
        -fill '#3a6aa0' -draw "rectangle 5,13 19,15" -fill none -stroke '#f4f0e8' -strokewidth 2 -draw "arc 17,11 25,19 270,90" "$2" ;;
    esac
}
for c in 1 2 3 4 5 6; do hand_thing $c "hand$c.miff"; done
# a porcelain figurine 100x190: a man in a blue robe and a round hat, or a
# woman in a rose robe with her hair up; LEFT and RIGHT in its hands
figurine() { # MAN LEFT RIGHT OUT
    local robe=$([ "$1" = 1 ] && echo '#2a5a9a' || echo '#c05a7a')
    local head
    if [ "$1" = 1 ]; then head="fill #1a1a2a ellipse 50,22 22,6 0,360 roundrectangle 40,8 60,20 4,4"
    else head="fill #1a1a1a circle 50,14 50,24 fill #c8a040 line 40,12 60,8"; fi
    convert -size 100x190 xc:none -fill '#00000060' -draw "ellipse 52,186 40,5 0,360" \
        -fill '#f4f0e8' -draw "roundrectangle 30,170 70,186 4,4 path 'M 28,176 L 36,60 L 64,60 L 72,176 Z'" \
        -fill "$robe" -draw "path 'M 32,150 L 38,64 L 62,64 L 68,150 Z' rectangle 30,150 70,170" \
        -fill '#f4f0e8' -draw "circle 50,40 50,56 path 'M 36,70 L 16,110 L 22,114 L 40,82 Z' path 'M 64,70 L 84,110 L 78,114 L 60,82 Z'" \
        -fill '#2a2a2a' -draw "circle 45,40 45,42 circle 55,40 55,42" -fill '#c86a6a' -draw "ellipse 50,48 3,1 0,360" \
        -draw "$head" \
        -fill '#ffffff50' -draw "ellipse 42,100 3,30 0,360" \
        hand"$2".miff -geometry +2+100 -composite hand"$3".miff -geometry +72+100 -composite \
        -fill '#c8a040' -draw "rectangle 28,184 72,186" "$4"
}
# the one row that wins, from the left: FIGURINE5, 4, 3, 2, 1; each right
# hand holds what the next one's left holds, men and women by turns
FIGURES="1|1|5|6
2|0|4|5
3|1|3|4
4|0|2|3
5|1|1|2"
while IFS='|' read -r n man left right; do
    figurine "$man" "$left" "$right" "fig$n.miff"
    thing "fig$n.miff" "$FIG/Images/figurine$n.png"
done <<< "$FIGURES"
# the drawer under the shelf pulled open, the folded note in it
convert -size 180x80 xc:none -fill '#00000070' -draw "rectangle 6,10 178,80" -fill '#4a2a18' -draw "rectangle 0,0 172,72" \
    -fill '#2a160c' -draw "rectangle 8,4 164,50" -fill '#6a3e22' -draw "rectangle 0,50 172,72" -fill '#c8a040' -draw "circle 86,61 86,66" \
    -fill '#e8dcc0' -draw "polygon 40,12 128,8 134,40 46,44" -fill '#c8b898' -draw "line 42,28 132,24" \
    -fill '#3a3a5a' -draw "line 60,18 110,16 line 60,34 100,32" note.miff
thing note.miff "$FIG/Images/note.png"
convert -size 60x40 xc:none -fill '#e8dcc0' -draw "polygon 4,6 52,2 56,34 8,38" -fill '#c8b898' -draw "line 6,20 54,18" \
    -fill '#3a3a5a' -draw "line 14,12 44,10 line 14,28 40,26" note_small.miff
inv_icon note_small.miff "$FIG/Images/note_icon.png"
printf '%s\n' "background.jpg 0565 8888" figurine1 figurine2 figurine3 figurine4 figurine5 note note_icon |
    sed '2,$s/$/.png 8888 8888/' > "$FIG/Images/_images.list"

# ---- zoom_CrabPuzzle: the fountain's rim ----------------------------------------------------
# the basin's water at the top, the rim's curve of stone, wet stones below
# in the lamp's light
stone $W $H 661 stones0.miff
cobbles=$(awk 'BEGIN{ srand(662); for (i = 0; i < 140; i++) { x = rand() * 700; y = 240 + rand() * 270; r = 14 + rand() * 22;
    g = 90 + int(rand() * 50); printf "fill rgb(%d,%d,%d) ellipse %.0f,%.0f %.0f,%.0f 0,360 ", g, g - 4, g - 12, x, y, r, r * 0.7 } }')
convert -seed 666 stones0.miff -draw "$cobbles" \( -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x3 -level 40%,60% \) \
    -compose overlay -composite \
    -fill '#2a4a5a' -draw "path 'M 0,0 L 700,0 L 700,120 Q 350,190 0,120 Z'" \
    -fill '#4a7a8a' -draw "ellipse 200,60 90,12 0,360 ellipse 520,90 70,9 0,360" \
    -fill '#d8ecf480' -draw "ellipse 300,40 30,3 0,360 ellipse 600,70 24,3 0,360" \
    -fill '#b8b0a0' -draw "path 'M 0,120 Q 350,190 700,120 L 700,176 Q 350,246 0,176 Z'" \
    -fill '#8a8274' -draw "path 'M 0,170 Q 350,240 700,170 L 700,196 Q 350,266 0,196 Z'" \
    -fill '#4a6a2a' -draw "$(awk 'BEGIN{ srand(663); for (i = 0; i < 160; i++) { x = rand() * 700; t = (x - 350) / 350; y = 160 + 60 * (1 - t * t) + rand() * 30; printf "circle %.0f,%.0f %.0f,%.0f ", x, y, x + 2 + rand() * 4, y } }')" \
    -fill '#ffffff30' -draw "$(awk 'BEGIN{ srand(664); for (i = 0; i < 60; i++) { x = rand() * 700; y = 260 + rand() * 240; printf "ellipse %.0f,%.0f %.0f,2 0,360 ", x, y, 4 + rand() * 8 } }')" \
    crab0.miff
closeup_finish crab0.miff crabbg.miff 665
jpg crabbg.miff "$CRAB/Images/background.jpg"
# The holes: under the rim's lower edge, five dark mouths; each hole item
# is the rim's stone over its mouth (the crab comes out from under it).
# name x y (the item's top left; 110x64); the crab's path runs from under
# the item's middle 110 pixels down onto the stones.
HOLES="APPLE 30 176
ZIPPO 160 204
SIGARETY 296 214
PROBKA 430 204
TARGET 560 176"
while read -r name x y; do
    lower=$(echo "$name" | tr 'A-Z' 'a-z')
    # the stone over the hole, cut from the picture under the rim, with the
    # hole's dark mouth at its foot
    convert crabbg.miff -crop 110x64+"$x"+"$y" +repage \( -size 110x64 xc:black -fill white \
        -draw "path 'M 0,0 L 110,0 L 110,34 Q 96,30 90,40 Q 55,30 20,40 Q 14,30 0,34 Z'" \) \
        -alpha off -compose copy_opacity -composite \
        -fill '#0a0806' -draw "path 'M 18,40 Q 55,24 92,40 Q 55,56 18,40 Z'" \
        -fill '#4a6a2a' -draw "circle 10,8 14,8 circle 60,4 65,4 circle 98,10 102,10" \
        -fill none -stroke '#d8d0c0a0' -strokewidth 2 -draw "path 'M 20,39 Q 55,26 90,39'" hole_$lower.miff
    png hole_$lower.miff "$CRAB/Images/${lower}_dyr.png"
done <<< "$HOLES"
# the plugs in the mouths, 60x30: an apple, a cork, the packet, the lighter
convert -size 60x30 xc:none -fill '#8a1a14' -draw "ellipse 30,16 18,13 0,360" -fill '#c83a22' -draw "ellipse 26,14 12,9 0,360" \
    -fill '#4a2a14' -draw "line 30,3 31,7" plug_apple.miff
convert -size 60x30 xc:none -fill '#b08a5a' -draw "ellipse 30,16 20,11 0,360" -fill '#d0aa74' -draw "ellipse 30,14 16,8 0,360" \
    -fill '#8a6a3a' -draw "circle 26,14 26,15 circle 34,12 34,13" plug_probka.miff
convert -size 60x30 xc:none -fill '#e8dcc4' -draw "rectangle 10,6 50,26" -fill '#a02a22' -draw "rectangle 10,6 50,14" \
    -fill '#f0e8d0' -draw "rectangle 16,2 22,7 rectangle 26,2 32,7" plug_sigarety.miff
convert -size 60x30 xc:none -fill '#a8acb0' -draw "roundrectangle 18,8 42,28 3,3" -fill '#d8dce0' -draw "rectangle 22,10 26,26" \
    -fill '#6a6e72' -draw "rectangle 18,2 36,9" plug_zippo.miff
for p in apple probka sigarety zippo; do thing plug_$p.miff "$CRAB/Images/$p.png"; done
# the crab, 64x48, claws forward (down the picture), clutching the blue
# prism from the tower's lamp; and the same crab without it
crab_body() { # OUT WITH-PRISM
    local prism=""
    [ "$2" = 1 ] && prism="fill #3a6ae8 polygon 26,36 38,36 32,47 fill #a8c8ff polygon 28,37 33,37 31,43"
    convert -size 64x48 xc:none -fill '#00000050' -draw "ellipse 33,22 22,14 0,360" \
        -fill none -stroke '#8a1a10' -strokewidth 3 \
        -draw "line 14,16 2,8 line 12,22 1,22 line 14,28 3,36 line 50,16 62,8 line 52,22 63,22 line 50,28 61,36" \
        -draw "line 22,30 18,40 line 42,30 46,40" -stroke none \
        -fill '#c82a1a' -draw "ellipse 32,20 20,13 0,360" -fill '#e84a2a' -draw "ellipse 30,16 12,6 0,360" \
        -fill '#c82a1a' -draw "ellipse 18,42 7,5 0,360 ellipse 46,42 7,5 0,360" \
        -fill '#1a1a1a' -draw "circle 26,8 26,10 circle 38,8 38,10" -draw "$prism" "$1"
}
crab_body crab.miff 1
crab_body crab2.miff 0
thing crab.miff "$CRAB/Images/crab.png"
thing crab2.miff "$CRAB/Images/crab_bez_cristala.png"
# the prism dropped on the stones, 30x30, and its inventory picture
convert -size 30x30 xc:none -fill '#00000050' -draw "ellipse 16,26 11,3 0,360" -fill '#3a6ae8' -draw "polygon 6,24 24,24 15,4" \
    -fill '#a8c8ff' -draw "polygon 9,22 15,22 14,8" -fill '#ffffff' -draw "circle 14,10 14,11" cristal.miff
thing cristal.miff "$CRAB/Images/cristal.png"
inv_icon cristal.miff "$CRAB/Images/cristal_icon.png"
# the twig held in the hand, 64x190: the hand holds it at (31, 173), its
# forked tip at the top; alone, with the crab clinging to its tip, and
# with the crab that lost the prism
twig_big() { # OUT CRAB
    convert -size 64x190 xc:none -fill none -stroke '#5a3a1e' -strokewidth 5 -draw "path 'M 31,186 Q 26,100 32,14'" \
        -strokewidth 3 -draw "line 32,20 22,4 line 32,20 42,6 line 29,90 14,70" -stroke none \
        -fill '#4a6a2a' -draw "ellipse 14,68 5,3 0,360 ellipse 42,6 4,2 0,360" "$1"
    if [ -n "$2" ]; then
        convert "$1" \( "$2" -resize 70% \) -geometry +9+6 -composite "$1"
    fi
}
twig_big palka.miff ""
twig_big palka1.miff crab.miff
twig_big palka2.miff crab2.miff
for p in palka palka1 palka2; do thing $p.miff "$CRAB/Images/$p.png"; done
printf '%s\n' "background.jpg 0565 8888" crab crab_bez_cristala cristal cristal_icon palka palka1 palka2 \
    apple probka sigarety zippo apple_dyr probka_dyr sigarety_dyr zippo_dyr target_dyr |
    sed '2,$s/$/.png 8888 8888/' > "$CRAB/Images/_images.list"

# ---- sounds ---------------------------------------------------------------------------------
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 6262 -o "$2" ogg_in.wav; }
# the box: a small chime (a piece seated right), a wooden click (an
# element turned), a piece put down, a spring and the lid, and brass
# turning on wood (a seamless loop of 1 s)
sx -n -r $R -c 1 chime.wav synth 0.9 sine 1568 sine 2349 remix - fade l 0.002 0.9 0.85 vol 0.4 gain -n -12
ogg chime.wav "$BOX/Sounds/chinbox_itemvalidated.ogg"
sx -n -r $R -c 1 click.wav synth 0.06 pinknoise lowpass 2500 highpass 400 fade l 0.001 0.06 0.05 gain -n -10
ogg click.wav "$BOX/Sounds/chinbox_clickitem.ogg"
sx -n -r $R -c 1 put.wav synth 0.16 brownnoise lowpass 1200 fade l 0.002 0.16 0.14 gain -n -9
ogg put.wav "$BOX/Sounds/chinbox_putitem.ogg"
sx -n -r $R -c 1 spring.wav synth 0.5 sine 300-1200 tremolo 40 60 fade l 0.01 0.5 0.3 vol 0.5
sx -n -r $R -c 1 lid.wav synth 0.4 brownnoise lowpass 900 fade l 0.005 0.4 0.35 vol 0.8
sx lid.wav lidp.wav pad 0.45 0
sx -m spring.wav lidp.wav open.wav reverb 20 40 20 gain -n -10
ogg open.wav "$BOX/Sounds/chinbox_open.ogg"
sx -n -r $R -c 1 rot.wav synth 1.0 pinknoise highpass 600 lowpass 3500 tremolo 12 70 gain -n -22
ogg rot.wav "$BOX/Sounds/chinbox_rotating.ogg"
sx -n -r $R -c 1 tap1.wav synth 0.08 brownnoise lowpass 1500 fade l 0.001 0.08 0.07 gain -n -20
ogg tap1.wav "$BOX/Sounds/box_tap.ogg"
printf '%s 1\n' chinbox_itemvalidated.ogg chinbox_clickitem.ogg chinbox_putitem.ogg chinbox_open.ogg chinbox_rotating.ogg \
    box_tap.ogg > "$BOX/Sounds/_sounds.list"
# the figurines: porcelain lifted, two set down in each other's place, a
# little gong for the row
sx -n -r $R -c 1 sel.wav synth 0.25 sine 2637 sine 3951 remix - fade l 0.001 0.25 0.22 gain -n -16
ogg sel.wav "$FIG/Sounds/chinfigure_select.ogg"
sx -n -r $R -c 1 sw1.wav synth 0.12 pinknoise lowpass 3000 highpass 500 fade l 0.001 0.12 0.1 vol 0.6
sx sw1.wav sw2.wav pad 0.18 0
sx -m sw1.wav sw2.wav swap.wav gain -n -12
ogg swap.wav "$FIG/Sounds/chinfigure_swap.ogg"
sx -n -r $R -c 1 gong.wav synth 2.0 sine 196 sine 392 sine 523 remix - tremolo 3 20 fade l 0.005 2.0 1.8 gain -n -10
ogg gong.wav "$FIG/Sounds/chinfigure_win.ogg"
sx -n -r $R -c 1 tap2.wav synth 0.07 brownnoise lowpass 1800 fade l 0.001 0.07 0.06 gain -n -20
ogg tap2.wav "$FIG/Sounds/shelf_tap.ogg"
printf '%s 1\n' chinfigure_select.ogg chinfigure_swap.ogg chinfigure_win.ogg shelf_tap.ogg > "$FIG/Sounds/_sounds.list"
# the crab: claws ticking on stone (a loop of 1 s), the twig's snap as it
# catches, the prism's glassy fall on stone
for i in 0 1 2 3 4 5 6 7; do
    sx -n -r $R -c 1 tk$i.wav synth 0.03 whitenoise highpass 2500 fade l 0.001 0.03 0.025 vol 0.$((5 + i % 4))
    sx tk$i.wav tkp$i.wav pad "0.$((i * 12 + 3))" 0
done
sx -m tkp0.wav tkp1.wav tkp2.wav tkp3.wav tkp4.wav tkp5.wav tkp6.wav tkp7.wav claws.wav pad 0 1 trim 0 1.0 gain -n -18
ogg claws.wav "$CRAB/Sounds/crab_movement.ogg"
sx -n -r $R -c 1 snap.wav synth 0.2 brownnoise highpass 300 lowpass 2500 fade l 0.001 0.2 0.18 gain -n -10
ogg snap.wav "$CRAB/Sounds/crab_catch.ogg"
sx -n -r $R -c 1 glass.wav synth 0.7 sine 3520 sine 4698 remix - fade l 0.001 0.7 0.65 vol 0.5
sx -n -r $R -c 1 glass2.wav synth 0.4 sine 3400 fade l 0.001 0.4 0.35 vol 0.3
sx glass2.wav glass2p.wav pad 0.12 0
sx -m glass.wav glass2p.wav drop.wav gain -n -12
ogg drop.wav "$CRAB/Sounds/crab_earring_drop.ogg"
sx -n -r $R -c 1 tap3.wav synth 0.06 brownnoise lowpass 1200 fade l 0.001 0.06 0.05 gain -n -20
ogg tap3.wav "$CRAB/Sounds/stone_tap.ogg"
printf '%s 1\n' crab_movement.ogg crab_catch.ogg crab_earring_drop.ogg stone_tap.ogg > "$CRAB/Sounds/_sounds.list"

# ---- the garden's additions ------------------------------------------------------------------
# Places in the garden (top left): the things and the nine pieces, which
# lie beside the open tin on the potting bench.
GARDEN_THINGS="puzzlebox 226 372
pavilion 636 470
fountain_rim 294 536
potting_bench 12 470
tin 24 458
tin_open 24 458
apple 200 706
cork 596 560
cigarettes 210 580
lighter 600 438
twig 254 640"
PIECES="disk_1 70 452
disk_2 100 450
disk_3 130 454
disk_4 160 452
disk_5 190 455
jade_1 75 484
jade_2 102 486
jade_3 130 484
jade_4 158 487"
MARK="; ---- the garden's puzzles, written by tools/demo-data/garden-puzzles.sh"
# drops what an earlier run added after the marker, then adds it again
readd() { # FILE
    if grep -qxF "$MARK" "$1"; then sed -i "/^$(printf '%s' "$MARK" | sed 's/[.\/*]/\\&/g')\$/,\$d" "$1"; fi
    sed -i -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$1"
    printf '\n%s\n' "$MARK" >> "$1"
}
# a text file's lines: drops the keys of the lines on stdin, adds them
readd_txt() { # FILE
    cat > readd_txt.in
    awk 'NR == FNR { k[$1] = 1; next } !($1 in k)' readd_txt.in "$1" > readd_txt.out
    cat readd_txt.out readd_txt.in > "$1"
}
readd "$GARDEN/objects.ini"
# The rim is a thin band of stone and moss: the whole of its picture, where
# its sparkles show, opens the close-up, not only its opaque pixels.
while read -r o x y; do
    printf '\n[%s]\nClass = image\nImage = %s\nX = %s\nY = %s\n' "$o" "$o" "$x" "$y"
    if [ "$o" = fountain_rim ]; then printf 'AlphaClick = 0\n'; fi
done <<< "$GARDEN_THINGS"$'\n'"$PIECES" >> "$GARDEN/objects.ini"
readd "$GARDEN/items.ini"
cat >> "$GARDEN/items.ini" <<'INI'
; Three close-ups: the bronze box on the sundial's plinth, the pavilion's
; shelf of figurines, the fountain's mossy rim where a crab lives.

[PuzzleBox]
Class = ZoomRoom
Object = puzzlebox
UseRoom = zoom_PuzzleBox

[Pavilion]
Class = ZoomRoom
Object = pavilion
UseRoom = zoom_Figurines

[Fountain]
Class = ZoomRoom
Object = fountain_rim
UseRoom = zoom_CrabPuzzle

; the potting bench, and the gardener's tin on it: opened, it shows the
; box's nine pieces
[PottingBench]
Object = potting_bench

[Tin]
Class = Container
Object = tin
ContainerShow = TinOpen,BoxDisk1,BoxDisk2,BoxDisk3,BoxDisk4,BoxDisk5,BoxJade1,BoxJade2,BoxJade3,BoxJade4
ContainerHide = Tin

[TinOpen]
Object = tin_open
Visible = 0
INI
for n in 1 2 3 4 5; do printf '\n[BoxDisk%s]\nObject = disk_%s\nIsQuestItem = 1\nVisible = 0\n' $n $n; done >> "$GARDEN/items.ini"
for n in 1 2 3 4; do printf '\n[BoxJade%s]\nObject = jade_%s\nIsQuestItem = 1\nVisible = 0\n' $n $n; done >> "$GARDEN/items.ini"
{
    printf '\n; what the crab at the fountain is kept off with, and caught with\n'
    for o in APPLE:apple CORK:cork PACKET_OF_CIGARETTES:cigarettes LIGHTER:lighter TWIG:twig; do
        printf '\n[%s]\nObject = %s\nIsQuestItem = 1\n' "${o%%:*}" "${o#*:}"
    done
} >> "$GARDEN/items.ini"
readd "$GARDEN/Tovah.ai"
{
    for z in PuzzleBox Pavilion Fountain Tin; do printf '\n[%s]\nUseTo = ONESELF\n' "$z"; done
    for n in 1 2 3 4 5; do printf '\n[BoxDisk%s]\nAbout = piece_disk_about\nUseTo = zoom_PuzzleBox:COVER\n' $n; done
    for n in 1 2 3 4; do printf '\n[BoxJade%s]\nAbout = piece_jade_about\nUseTo = zoom_PuzzleBox:COVER\n' $n; done
    for o in APPLE:APPLE_DYR:apple CORK:PROBKA_DYR:cork PACKET_OF_CIGARETTES:SIGARETY_DYR:cigarettes LIGHTER:ZIPPO_DYR:lighter; do
        IFS=: read -r item hole key <<< "$o"
        printf '\n[%s]\nAbout = %s_about\nUseTo = zoom_CrabPuzzle:%s\n' "$item" "$key" "$hole"
    done
    printf '\n; the twig names no hole but the crab, so that it is picked into the\n; strip (NONE would keep it out): the close-up takes it itself\n[TWIG]\nAbout = twig_about\nUseTo = zoom_CrabPuzzle:CRAB\n'
} >> "$GARDEN/Tovah.ai"
images=$(cut -d' ' -f1 <<< "$GARDEN_THINGS"$'\n'"$PIECES"$'\n'twig_icon)
grep -vxF -f <(sed 's/$/.png 8888 8888/' <<< "$images") "$GARDEN/Images/_images.list" > images.tmp || true
sed 's/$/.png 8888 8888/' <<< "$images" >> images.tmp
cp images.tmp "$GARDEN/Images/_images.list"
readd_txt "$TXT/Garden/items.txt" <<'TXT'
PuzzleBox "Bronze box"
Pavilion "Pavilion"
Fountain "Fountain"
PottingBench "Potting bench"
Tin "Gardener's tin"
BoxDisk1 "Brass disk"
BoxDisk2 "Brass disk"
BoxDisk3 "Brass disk"
BoxDisk4 "Brass disk"
BoxDisk5 "Brass disk"
BoxJade1 "Jade piece"
BoxJade2 "Jade piece"
BoxJade3 "Jade piece"
BoxJade4 "Jade piece"
APPLE "Apple"
CORK "Cork"
PACKET_OF_CIGARETTES "Packet of cigarettes"
LIGHTER "Lighter"
TWIG "Forked twig"
TXT
readd_txt "$TXT/Garden/room.txt" <<'TXT'
piece_disk_about "A brass disk with a hand engraved on it. It must belong to the box on the sundial."
piece_jade_about "A jade piece with an arrow cut into it. It would fit a square hole."
apple_about "A windfall apple, just the size of a hole in a stone."
cork_about "A cork from the gardener's bottle."
cigarettes_about "Somebody's packet of cigarettes, dropped by the bench."
lighter_about "A brass lighter. Not the gardener's, I'd say."
twig_about "A forked twig. Good for prodding things that pinch."
TXT

# ---- the close-ups' definitions ---------------------------------------------------------------
# the box
{
    echo "; The pictures of the bronze box, drawn by tools/demo-data/garden-puzzles.sh."
    printf '\n[cover]\nClass = image\nImage = cover\nX = 160\nY = 112\n'
    printf '\n[lights]\nClass = image\nImage = lights\nX = 160\nY = 112\n'
    n=1; for c in $DISKS; do printf '\n[disk%s]\nClass = image\nImage = disk%s\nX = %s\nY = %s\n' $n $n $(( ${c%,*} - 32 )) $(( ${c#*,} - 32 )); n=$((n + 1)); done
    n=1; for c in $JADES; do printf '\n[element%s]\nClass = image\nImage = element%s\nX = %s\nY = %s\n' $n $n $(( ${c%,*} - 24 )) $(( ${c#*,} - 24 )); n=$((n + 1)); done
    printf '\n[boxisopen]\nClass = image\nImage = boxisopen\nX = 275\nY = 220\n'
} > "$BOX/objects.ini"
{
    cat <<'INI'
; The bronze box close up: its lacquered lid has five round seats and four
; square cut-outs. Each brass disk is put into its seat and turned by hand
; until its engraved hand points up; each jade piece goes into its cut-out
; and turns a quarter with every click. All upright, the lid fades and the
; box stands open.

[COVER]
Object = cover

[LIGHTS]
Object = lights
INI
    for n in 1 2 3 4 5; do printf '\n[DISK%s]\nObject = disk%s\nVisible = 0\n' $n $n; done
    for n in 1 2 3 4; do printf '\n[ELEMENT%s]\nObject = element%s\nVisible = 0\n' $n $n; done
    printf '\n; the open box: the tower'"'"'s spare winding key on the velvet\n[BOXISOPEN]\nObject = boxisopen\nIsQuestItem = 1\nVisible = 0\n'
} > "$BOX/items.ini"
{
    cat <<'INI'
; The bronze box on the sundial's plinth.

[Room]
Class = ChineseBoxPuzzleRoom
; a click beside the pieces is a knuckle on the box
SoundOnBadClick = box_tap

; The steps of a turn: a disk stands at one of 36, a jade piece at one of 4.
[Angles]
disks = 36
elements = 4

; Each piece and the inventory piece it comes from.
[Connections]
INI
    for n in 1 2 3 4 5; do echo "DISK$n = BoxDisk$n"; done
    for n in 1 2 3 4; do echo "ELEMENT$n = BoxJade$n"; done
    cat <<'INI'

; Seconds the lid takes to fade once every piece is upright.
[Timer]
timeofhide = 1.5

; How far a seated jade piece (zoom1) and disk (zoom2) swell as they lock.
[AutoRotate]
zoom1 = 1.3
zoom2 = 1.2
INI
} > "$BOX/room.ini"
cat > "$BOX/Tovah.ai" <<'INI'
; What Tovah says and does at the bronze box.

[ROOM]
FirstEnter = box_first
EnterToRoom = box_enter
RoomTask = box_task
; the notepad's line under the heading: what the box keeps
QuestItemsToFind = BOXISOPEN

[BOXISOPEN]
About = box_key_about
UseTo = NONE
INI
cat > "$TXT/zoom_PuzzleBox/room.txt" <<'TXT'
box_first "A bronze box with a lacquered lid: five round seats and four square holes. The pieces must be hidden in this garden."
box_enter "The bronze box on the sundial."
box_task "Open the bronze box:"
box_key_about "The tower's spare winding key. Whoever hid it here meant to come back for it."
box_turn_pieces "Every hand and arrow must point up. A click turns a jade piece; a disk turns when dragged by its rim."
TXT
cat > "$TXT/zoom_PuzzleBox/items.txt" <<'TXT'
BOXISOPEN "The tower's winding key"
TXT
# the figurines
{
    echo "; The pictures of the pavilion's shelf, drawn by tools/demo-data/garden-puzzles.sh."
    # the wrong order it starts in, from the left
    set -- 2 4 1 5 3
    for x in 150 260 370 480 590; do
        printf '\n[figurine%s]\nClass = image\nImage = figurine%s\nX = %s\nY = 140\n' "$1" "$1" "$x"
        shift
    done
    printf '\n[note]\nClass = image\nImage = note\nX = 260\nY = 388\n'
} > "$FIG/objects.ini"
{
    echo "; Five porcelain figurines on the pavilion's shelf, and the drawer under"
    echo "; it that opens with the folded note once they stand in their order."
    for n in 1 2 3 4 5; do printf '\n[FIGURINE%s]\nObject = figurine%s\n' $n $n; done
    printf '\n[NOTE]\nObject = note\nIsQuestItem = 1\nVisible = 0\n'
} > "$FIG/items.ini"
{
    cat <<'INI'
; The pavilion's shelf: a click lifts a figurine, a click on another sets
; the two in each other's place. In the right order, men and women stand
; by turns and each right hand holds what the next one's left holds; then
; the drawer under the shelf opens.

[Room]
Class = ChineseFigurinePuzzleRoom
; a click beside the figurines is a fingertip on the lacquer
SoundOnBadClick = shelf_tap

[FIGURES]
count = 5
ItemToShow = zoom_Figurines:NOTE
; the things in their hands: 1 lantern, 2 fan, 3 rose, 4 bell, 5 scroll, 6 teacup
INI
    while IFS='|' read -r n man left right; do
        printf '\n[FIGURE_%s]\nname = FIGURINE%s\nisMan = %s\nleftHand = %s\nrightHand = %s\n' "$n" "$n" "$man" "$left" "$right"
    done <<< "$FIGURES"
} > "$FIG/room.ini"
{
    cat <<'INI'
; What Tovah says and does at the pavilion's shelf.

[ROOM]
FirstEnter = figurines_first
EnterToRoom = figurines_enter
RoomTask = figurines_task
; the notepad's line under the heading: the note in the drawer
QuestItemsToFind = NOTE
INI
    for n in 1 2 3 4 5; do printf '\n[FIGURINE%s]\nUseTo = ONESELF\n' $n; done
    printf '\n[NOTE]\nAbout = note_about\nUseTo = NONE\n'
} > "$FIG/Tovah.ai"
cat > "$TXT/zoom_Figurines/room.txt" <<'TXT'
figurines_first "Five figurines, something in each hand. The gardener said: man, woman, man... each hands on what it holds."
figurines_enter "The figurines on the pavilion's shelf."
figurines_task "Put the figurines in order:"
MSG_WINORDER "That's their order - and a drawer slid open under the shelf."
note_about "'The box on the sundial keeps the tower's key. The crab keeps the light. - V.'"
TXT
cat > "$TXT/zoom_Figurines/items.txt" <<'TXT'
FIGURINE1 "Figurine with a scroll and a teacup"
FIGURINE2 "Figurine with a bell and a scroll"
FIGURINE3 "Figurine with a rose and a bell"
FIGURINE4 "Figurine with a fan and a rose"
FIGURINE5 "Figurine with a lantern and a fan"
NOTE "Folded note"
TXT
# the crab
{
    echo "; The pictures of the fountain's rim, drawn by tools/demo-data/garden-puzzles.sh."
    printf '\n[crab]\nClass = image\nImage = crab\nX = 0\nY = 0\n'
    printf '\n[crab_bez_cristala]\nClass = image\nImage = crab_bez_cristala\nX = 0\nY = 0\n'
    printf '\n[cristal]\nClass = image\nImage = cristal\nX = 590\nY = 340\n'
    while read -r name x y; do
        lower=$(echo "$name" | tr 'A-Z' 'a-z')
        printf '\n[%s_dyr]\nClass = image\nImage = %s_dyr\nX = %s\nY = %s\n' "$lower" "$lower" "$x" "$y"
        [ "$name" = TARGET ] || printf '\n[%s]\nClass = image\nImage = %s\nX = %s\nY = %s\n' "$lower" "$lower" $((x + 25)) $((y + 26))
    done <<< "$HOLES"
    for p in palka palka1 palka2; do printf '\n[%s]\nClass = image\nImage = %s\nX = 0\nY = 0\n' $p $p; done
} > "$CRAB/objects.ini"
{
    cat <<'INI'
; The fountain's rim: a crab that stole the prism of the tower's lamp runs
; out from one hole under the rim after another. Four holes are stopped
; with what fits them; then it can only come out of the last, where the
; twig catches it. Drawn in this order: the crab under the rim's stones
; (the hole items), the plugs in the holes, the prism, the twig.

[CRAB]
Object = crab

[CRAB_BEZ_CRISTALA]
Object = crab_bez_cristala
Visible = 0
INI
    for o in APPLE:APPLE PROBKA:CORK SIGARETY:PACKET_OF_CIGARETTES ZIPPO:LIGHTER; do
        lower=$(echo "${o%%:*}" | tr 'A-Z' 'a-z')
        printf '\n[%s_DYR]\nClass = Container\nObject = %s_dyr\nUsedItem = %s\nAutoActivateOnUnlock = 1\nContainerShow = %s\n' \
            "${o%%:*}" "$lower" "${o#*:}" "${o%%:*}"
    done
    printf '\n[TARGET_DYR]\nObject = target_dyr\n'
    printf '\n; the things stuck in the holes\n'
    for p in APPLE PROBKA SIGARETY ZIPPO; do printf '\n[%s]\nObject = %s\nVisible = 0\n' $p "$(echo $p | tr 'A-Z' 'a-z')"; done
    printf '\n; the prism, dropped once the crab is drawn away from its hole\n[CRISTAL]\nObject = cristal\nIsQuestItem = 1\nVisible = 0\n'
    printf '\n; the twig at the cursor: alone, with the crab, with the crab that let the prism go\n'
    for p in PALKA PALKA1 PALKA2; do printf '\n[%s]\nObject = %s\nVisible = 0\n' $p "$(echo $p | tr 'A-Z' 'a-z')"; done
} > "$CRAB/items.ini"
{
    cat <<'INI'
; The fountain's mossy rim and its crab.

[Room]
Class = CrabPuzzleRoom
; a click on the stones is a knock on wet stone
SoundOnBadClick = stone_tap

; Seconds the crab is out and in, how often it turns and how far (rad).
[CrabPuzzleRoomOptions]
DelayOfCrabShow = 2.0
DelayOfCrabHide = 1.5
DelayOfCrabRotate = 0.3
CrabRotateRange = 0.4

; The twig's tip from the cursor; each hole's path (from under its stone
; out onto the stones, x y x y) and the crab's angle there.
[CrabPuzzleRoomCoords]
palkaScykaDx = 1
palkaScykaDy = -165
DrawCurve = 0
INI
    while read -r name x y; do echo "$name = $((x + 23)) $y $((x + 23)) $((y + 120)) 0"; done <<< "$HOLES"
} > "$CRAB/room.ini"
{
    cat <<'INI'
; What Tovah says and does at the fountain's rim. The holes have no
; bad-use line: the twig on them says nothing of its own. The plug items
; name their holes where they are picked, in the garden.

[ROOM]
FirstEnter = crab_first
EnterToRoom = crab_enter
RoomTask = crab_task
; the notepad's line under the heading: the prism
QuestItemsToFind = CRISTAL
INI
    printf '\n[CRISTAL]\nAbout = cristal_about\nUseTo = NONE\n'
} > "$CRAB/Tovah.ai"
cat > "$TXT/zoom_CrabPuzzle/room.txt" <<'TXT'
crab_first "A crab in the fountain - with a blue prism in its claws. That's the glass from the tower's lamp!"
crab_enter "The fountain's mossy rim."
crab_task "Get the prism back from the crab:"
RAVELLE_BAD_CRAB "It's too quick for my hands. And it pinches."
RAVELLE_FIRSTCLK_PALKA "It just ducks into another hole. I have to stop the others first."
RAVELLE_LASKHOLECLICK "It hides in the last hole. The forked twig could hook it out."
RAVELLE_CRISTAL_DOWN "It let go of the prism! There it is on the stones."
RAVELLE_ALLITEMSFIND "An apple, a cork, the packet, the lighter: one for each of the other holes."
cristal_about "The blue prism from the tower's lamp. Without it the lamp shows no signal."
TXT
cat > "$TXT/zoom_CrabPuzzle/items.txt" <<'TXT'
CRISTAL "Blue prism"
TXT

# ---- the case's list --------------------------------------------------------------------------
if ! grep -qx zoom_PuzzleBox "$INV/_rooms.list"; then
    sed -i 's/^zoom_GardenMaze$/zoom_GardenMaze\nzoom_PuzzleBox\nzoom_Figurines\nzoom_CrabPuzzle/' "$INV/_rooms.list"
fi
