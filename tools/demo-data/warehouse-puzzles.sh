#!/usr/bin/env bash
# The warehouse's last two close-ups (investigation "Demo2"), and the things
# in the warehouse that lead to them; run after case2.sh, whose warehouse
# files it adds to (its own part after its marker, written again on every
# run).
#   Investigations/Demo2/Warehouse/Images: crane_box.png (the gantry crane's
#                                 control box under the rail: the zoom item
#                                 Crane), hatch.png (a trapdoor to the hold:
#                                 Hatch), crane_key.png on its nail by the
#                                 foreman's door and torch.png on a crate
#                                 (the quest items CRANE_KEY and TORCH) with
#                                 their strip pictures
#   Investigations/Demo2/zoom_Crane/  720x560, the crane's rail close up: the
#                                 hook with a sack hoisted under the trolley,
#                                 the work lamp, its bulb, its shaft of light
#                                 and the dust in it, the control box's door,
#                                 its panel and lever (up and down), the
#                                 ledger that slides out of the burst sack;
#                                 warehouse_hook_falloff, crane_tap
#   Investigations/Demo2/zoom_DarkHold/  720x560, the hold under the hatch,
#                                 nearly black: the torch and its disc of
#                                 light, the bill of lading on the roof beam
#                                 and the beam lit; flashlight_turn, hold_tap
#   the two rooms' definitions and texts, their rows in the case's list
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/room-append.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
WH=$INV/Warehouse
CRANE=$INV/zoom_Crane
HOLD=$INV/zoom_DarkHold
for d in "$WH/Images" "$CRANE/Images" "$CRANE/Sounds" "$HOLD/Images" "$HOLD/Sounds" \
    "$TXT/Warehouse" "$TXT/zoom_Crane" "$TXT/zoom_DarkHold"; do mkdir -p "$d"; done
W=720; H=560

# a thing of the warehouse in its lantern light, as case2.sh tones its own
dim() { # IN OUT [BRIGHTNESS]
    convert "$1" -blur 0x0.5 -modulate "${3:-75},85" -fill '#2a1808' -colorize 14% "${PNG_OPTS[@]}" "PNG32:$2"
}
# a thing of a close-up: softened a little and warmed, as its picture is
thing() { # IN OUT
    convert "$1" -blur 0x0.35 -modulate 96,92 "${PNG_OPTS[@]}" "PNG32:$2"
}
# tarred planks of uneven width and tone, W x HH, grain along y
planks() { # W HH SEED OUT
    convert -seed "$3" -size "${1}x160" xc:gray50 +noise gaussian -colorspace gray -resize "${1}x${2}!" \
        -motion-blur 0x40+90 -normalize -level 25%,75% pl_grain.miff
    awk -v s="$3" -v W="$1" -v H="$2" 'BEGIN{ srand(s); x = 0; while (x < W) { w = 44 + int(rand() * 26); c = 44 + int(rand() * 22);
        printf "fill rgb(%d,%d,%d) rectangle %d,0 %d,%d\n", c + 14, c, c - 14, x, x + w, H;
        printf "fill #0c0806 rectangle %d,0 %d,%d\n", x + w - 2, x + w, H;
        for (k = 0; k < 3; k++) { y = 30 + int(rand() * (H - 60)); printf "fill #1a100a circle %d,%d %d,%d\n", x + 9, y, x + 11, y;
            printf "fill #1a100a circle %d,%d %d,%d\n", x + w - 11, y, x + w - 9, y }
        x += w } }' > pl.mvg
    convert -size "${1}x${2}" xc:'#2e2014' -draw "$(cat pl.mvg)" pl_grain.miff -compose overlay -composite "$4"
}
# floor boards from y TOP to H: seams further apart toward the viewer
floor_boards() { # W H TOP SEED OUT
    convert -seed "$4" -size "160x$2" xc:gray50 +noise gaussian -colorspace gray -resize "${1}x${2}!" \
        -motion-blur 0x60+0 -normalize -level 25%,75% fl_grain.miff
    awk -v W="$1" -v H="$2" -v T="$3" -v s="$4" 'BEGIN{ srand(s); y = T; g = 12; while (y < H) { c = 52 + int(rand() * 16);
        printf "fill rgb(%d,%d,%d) rectangle 0,%d %d,%d\n", c + 12, c, c - 12, y, W, y + g;
        printf "fill #0a0604 rectangle 0,%d %d,%d\n", y + g - 2, W, y + g;
        x = int(rand() * W); printf "fill #0a0604 rectangle %d,%d %d,%d\n", x, y, x + 2, y + g;
        y += g; g = int(g * 1.35) + 2 } }' > fl.mvg
    convert -size "${1}x${2}" xc:none -draw "$(cat fl.mvg)" fl_grain.miff -compose overlay -composite \
        \( -size "${1}x${2}" xc:none -fill white -draw "rectangle 0,$3 $1,$2" \) -compose dst-in -composite "$5"
}

# ==== the things in the warehouse ==============================================================
# the crane's control box under the rail: its conduit up to the beam, a
# box of green-grey iron, rivets, a brass plate and a keyhole, 48x150
convert -size 48x150 xc:none -fill '#00000070' -draw "rectangle 24,0 30,70 rectangle 4,72 47,149" \
    -fill '#3a3a36' -draw "rectangle 20,0 26,68" -fill '#5a5a52' -draw "rectangle 21,0 22,68" \
    -fill '#2a2a26' -draw "rectangle 16,60 30,70" \
    -fill '#3e4a40' -draw "roundrectangle 1,68 43,146 3,3" -fill '#4e5c50' -draw "rectangle 4,72 40,76" \
    -fill '#22281e' -draw "rectangle 6,80 38,140" -fill '#46524a' -draw "rectangle 8,82 36,138" \
    -fill '#b08a3a' -draw "rectangle 12,88 32,98" -fill '#3a2a10' -draw "line 14,93 30,93" \
    -fill '#0a0a0a' -draw "circle 30,116 30,118 rectangle 29,117 31,122" \
    -fill '#8a8a80' -draw "circle 4,71 4,72 circle 40,71 40,72 circle 4,143 4,144 circle 40,143 40,144" box.miff
dim box.miff "$WH/Images/crane_box.png" 78
# the trapdoor to the hold in the floor, seen from above at a slant: its
# boards, two strap hinges, an iron ring, the dark gap round it; 190x64
convert -size 190x64 xc:none -fill '#0a0604' -draw "polygon 16,0 174,0 190,63 0,63" \
    -fill '#4a3420' -draw "polygon 19,2 171,2 186,61 4,61" \
    -fill '#1a1008' -draw "line 56,3 50,59 line 95,3 95,59 line 134,3 140,59" \
    -fill '#56402a' -draw "polygon 22,4 54,4 48,58 8,58 polygon 136,4 168,4 182,58 142,58" \
    -fill '#2a2824' -draw "polygon 30,10 80,10 80,16 28,16 polygon 30,44 82,44 82,50 26,50" \
    -fill none -stroke '#4a4640' -strokewidth 3 -draw "ellipse 140,32 12,6 0,360" -stroke none \
    -fill '#6a665e' -draw "circle 30,13 30,14 circle 30,47 30,48" hatch.miff
dim hatch.miff "$WH/Images/hatch.png" 78
# the crane's key on its nail: a big iron key with a brass tag, 26x56
convert -size 26x56 xc:none -fill '#00000060' -draw "circle 15,6 15,9" -fill '#2a2622' -draw "circle 13,4 13,7" \
    -fill none -stroke '#6a665e' -strokewidth 3 -draw "circle 13,16 13,23" -stroke none \
    -fill '#5a564e' -draw "rectangle 11,22 15,50 rectangle 15,40 22,44 rectangle 15,46 20,50" \
    -fill '#9a968a' -draw "line 12,24 12,48" \
    -fill '#b08a3a' -draw "polygon 6,24 12,28 8,38 2,34" -fill '#3a2a10' -draw "point 6,31" key.miff
dim key.miff "$WH/Images/crane_key.png" 95
inv_icon key.miff "$WH/Images/crane_key_icon.png" -35 115
# a nickel hand torch lying on the crate, its lens toward the door; 70x26
convert -size 70x26 xc:none -fill '#00000060' -draw "ellipse 36,22 32,4 0,360" \
    -fill '#6a6a66' -draw "roundrectangle 2,6 46,18 4,4" -fill '#a8a8a0' -draw "rectangle 4,7 44,9" \
    -fill '#3a3a36' -draw "rectangle 10,6 12,18 rectangle 20,6 22,18" -fill '#2a2a26' -draw "rectangle 30,9 36,15" \
    -fill '#8a8a84' -draw "polygon 46,4 62,1 62,23 46,20" -fill '#c8c8c0' -draw "rectangle 60,1 66,23" \
    -fill '#e8e4c8' -draw "ellipse 66,12 3,10 0,360" torch.miff
dim torch.miff "$WH/Images/torch.png" 72
inv_icon torch.miff "$WH/Images/torch_icon.png" 30 115

# ==== zoom_Crane: the rail, the hook, the lamp and the control box ============================
C=$CRANE/Images
planks $W 480 1601 wall.miff
floor_boards $W $H 470 1602 floor.miff
# the gantry rail: an iron I-beam under the roof, rivets, the trolley on it
# with its pulley block and the chain's end; the conduit down to the box
rail="fill #1a1816 rectangle 0,10 720,46 fill #3a3834 rectangle 0,14 720,20 rectangle 0,38 720,44 "
rail+="fill #2a2826 rectangle 0,20 720,38 fill #5a5650 $(for x in $(seq 20 60 700); do printf 'circle %d,17 %d,18 circle %d,41 %d,42 ' $x $x $x $x; done)"
trolley="fill #121110 rectangle 262,2 338,14 fill #2a2826 circle 276,10 276,18 circle 324,10 324,18 "
trolley+="fill #5a5650 circle 276,10 276,13 circle 324,10 324,13 fill #24221e rectangle 284,44 316,58 fill #4a4640 rectangle 286,46 314,48 "
trolley+="fill #3a3832 circle 300,52 300,58 fill none stroke #5a564e stroke-width 3 ellipse 300,62 4,6 0,360 stroke none"
cbox="fill #00000080 rectangle 478,176 646,392 fill #2e3830 roundrectangle 470,168 640,384 6,6 "
cbox+="fill #3e4a40 rectangle 476,174 634,180 fill #1a1e18 rectangle 540,46 552,168 fill #4a4a44 rectangle 542,46 544,168 "
cbox+="fill #8a8a80 $(for p in 476,174 634,174 476,378 634,378; do printf 'circle %s %d,%d ' $p $((${p%,*})) $((${p#*,} + 2)); done)"
# the work lamp: an enamel shade on a bracket over the left
lamp="fill #1a1816 rectangle 20,56 30,110 rectangle 20,62 104,68 fill #24221e polygon 96,66 112,66 108,80 100,80 "
lamp+="fill #2e4a36 polygon 86,80 122,80 146,114 62,114 fill #e8e4d8 polygon 70,110 138,110 144,116 64,116"
convert wall.miff -background '#2e2014' -extent ${W}x${H} floor.miff -compose over -composite \
    -fill '#0a0604' -draw "rectangle 0,466 720,472" -draw "$rail" -draw "$trolley" -draw "$cbox" -draw "$lamp" crane0.miff
# the lantern's warm light from the right, the corners dark
convert -size ${W}x${H} xc:black -fill '#ffb060' -draw "ellipse 560,300 300,260 0,360" -blur 0x90 -evaluate multiply 0.3 cr_light.miff
convert -size 1000x820 radial-gradient:white-'#202020' -gravity center -crop ${W}x${H}+0+0 +repage cr_vig.miff
convert crane0.miff cr_vig.miff -compose multiply -composite cr_light.miff -compose screen -composite \
    -modulate 100,125 -sigmoidal-contrast 3x40% -paint 1 \( -seed 1603 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 crane.miff
jpg crane.miff "$C/background.jpg"
# the hook with a sack hoisted on it, 120x110: the hook's eye hangs from
# the trolley's chain end, the sack's rope over its bill; falling, it lands
# with the sack on the boards
convert -size 120x110 xc:none \
    -fill '#00000060' -draw "ellipse 64,106 50,4 0,360" \
    -fill '#8a6e44' -draw "path 'M 50,44 Q 20,58 14,82 Q 12,108 60,108 Q 108,108 106,82 Q 100,58 70,44 Z'" \
    -fill '#a88a58' -draw "path 'M 52,48 Q 30,60 24,80 Q 24,96 44,100 Q 36,72 56,50 Z'" \
    -fill '#5a4428' -draw "path 'M 60,104 Q 96,100 100,80 Q 96,98 60,104 Z'" \
    -fill '#5a4628' -draw "rectangle 48,40 72,48" -fill none -stroke '#6a5230' -strokewidth 1 \
    -draw "line 30,68 90,70 line 22,88 98,90" -stroke '#7a6038' -strokewidth 2 -draw "line 52,42 60,30 line 68,42 60,30" \
    -stroke '#2a2622' -strokewidth 5 -draw "ellipse 60,6 5,5 0,360" \
    -stroke '#3a3630' -strokewidth 6 -draw "line 60,11 60,22" -strokewidth 6 -draw "arc 48,16 74,40 -10,190" \
    -stroke '#7a766c' -strokewidth 1 -draw "line 59,11 59,22 arc 50,18 72,38 0,120" -stroke none \
    -fill '#3a3630' -draw "polygon 46,26 50,22 52,30" \
    -font "$SANS_BOLD" -pointsize 11 -fill '#3a2a16' -annotate +40+84 'CANTON' hook.miff
thing hook.miff "$C/kruk.png"
# the work lamp's bulb lit, its shaft of light down across the hook's fall
# and the boards, the dust turning in it
convert -size 110x60 xc:none -fill '#fff0c0' -draw "ellipse 55,8 36,8 0,360" -blur 0x6 \
    -fill '#fffbe8' -draw "ellipse 55,6 20,4 0,360" light_on.miff
thing light_on.miff "$C/light_on.png"
# (the gradient darkens the colour alone: the shaft's own edges keep the
# rest of the close-up clear)
convert -size ${W}x${H} xc:none -fill '#ffe8b0' -draw "polygon 66,116 142,116 460,560 90,560" -blur 0x14 shaft.miff
convert shaft.miff \( -size ${W}x${H} gradient:white-'#606060' \) -compose multiply -composite \
    \( shaft.miff -alpha extract \) -alpha off -compose copy-opacity -composite \
    -channel A -evaluate multiply 0.42 +channel luch.miff
png luch.miff "$C/luch.png"
awk 'BEGIN{ srand(1604); for (i = 0; i < 140; i++) { t = rand(); y = 120 + t * 430; l = 66 + t * 24; r = 142 + t * 318;
    x = l + rand() * (r - l); s = rand() < 0.2 ? 1.4 : 0.7; printf "circle %.1f,%.1f %.1f,%.1f ", x, y, x + s, y } }' > dust.mvg
convert -size ${W}x${H} xc:none -fill '#fff4d0c0' -draw "$(cat dust.mvg)" -blur 0x0.5 dust.miff
png dust.miff "$C/dust.png"
# the control box's door shut: green-grey iron, the stencil, a warning
# plate, the keyhole; 150x200 over the box's front
convert -size 150x200 xc:none -fill '#3a463c' -draw "roundrectangle 0,0 149,199 4,4" \
    -fill '#4a584c' -draw "rectangle 4,4 145,8 rectangle 4,4 8,195" -fill '#1e241e' -draw "rectangle 141,4 145,195 rectangle 4,191 145,195" \
    -font "$SANS_BOLD" -pointsize 20 -fill '#c8c0a0' -annotate +28+46 'CRANE' \
    -fill '#c8a030' -draw "rectangle 24,64 126,96" -fill '#1a1a16' -font "$SANS_BOLD" -pointsize 9 \
    -annotate +32+78 'FOREMAN ONLY' -annotate +36+91 'KEEP LOCKED' \
    -fill '#8a867c' -draw "circle 120,130 120,142" -fill '#0a0a0a' -draw "circle 120,128 120,132 rectangle 118,130 122,140" \
    -fill '#2a2a26' -draw "rectangle 146,30 150,60 rectangle 146,140 150,170" \
    -fill '#6a4a2a60' -draw "ellipse 40,170 30,10 0,360 ellipse 110,20 20,6 0,360" door.miff
thing door.miff "$C/panel_door.png"
# the box open: its door swung back, the panel of dials and a red lamp,
# the lever's slot with UP and DOWN; 150x200
convert -size 150x200 xc:none -fill '#1a201a' -draw "rectangle 0,0 149,199" -fill '#2a322a' -draw "rectangle 6,6 143,193" \
    -fill '#0e120e' -draw "circle 44,44 44,66 circle 106,44 106,66" -fill '#e8e0c8' -draw "circle 44,44 44,62 circle 106,44 106,62" \
    -stroke '#1a1a16' -strokewidth 2 -draw "line 44,44 56,34 line 106,44 96,56" -stroke none \
    -font "$SANS" -pointsize 9 -fill '#2a2a26' -annotate +32+58 'LOAD' -annotate +94+58 'AMP' \
    -fill '#6a0e0a' -draw "circle 124,92 124,100" -fill '#ff6040' -draw "circle 124,92 124,96" \
    -fill '#0a0c0a' -draw "roundrectangle 62,86 88,180 4,4" -fill '#c8c0a0' -font "$SANS_BOLD" -pointsize 10 \
    -annotate +30+98 'UP' -annotate +20+176 'DROP' -fill '#b08a3a' -draw "rectangle 100,150 138,166" \
    -fill '#1a1a16' -font "$SANS" -pointsize 8 -annotate +104+161 'BRAKE' pult.miff
convert pult.miff \( -size 150x200 xc:none -fill '#00000050' -draw "rectangle 0,0 149,199" -fill none \) -compose over -composite pult.miff
thing pult.miff "$C/pult.png"
# the lever up and down: a steel arm with a red grip, its pivot low in the
# slot
lever() { # OUT DOWN
    local tip=10 grip="roundrectangle 10,0 30,18 6,6"
    [ "$2" = 1 ] && tip=84 && grip="roundrectangle 10,76 30,94 6,6"
    convert -size 40x96 xc:none -fill none -stroke '#00000070' -strokewidth 7 -draw "line 22,50 22,$tip" \
        -stroke '#8a8a84' -strokewidth 5 -draw "line 20,48 20,$tip" -stroke '#c8c8c0' -strokewidth 1 -draw "line 19,48 19,$tip" -stroke none \
        -fill '#9a1a12' -draw "$grip" -fill '#3a3a36' -draw "circle 20,48 20,56" -fill '#7a7a74' -draw "circle 20,48 20,51" "$1"
}
lever lever_up.miff 0
lever lever_down.miff 1
thing lever_up.miff "$C/lever.png"
thing lever_down.miff "$C/lever_down.png"
# the ledger slid out of the burst sack onto the boards, coffee beans round
# it; 110x52
awk 'BEGIN{ srand(1605); for (i = 0; i < 26; i++) { x = 4 + rand() * 100; y = 30 + rand() * 20; if (x > 14 && x < 92 && y < 44) continue;
    printf "ellipse %.0f,%.0f 3,2 %d,%d ", x, y, 0, 360 } }' > beans.mvg
convert -size 110x52 xc:none -fill '#00000060' -draw "polygon 16,14 96,4 104,40 22,50" \
    -fill '#5a1410' -draw "polygon 12,10 92,2 98,36 18,44" -fill '#e8dcc0' -draw "polygon 18,42 98,34 99,37 19,45" \
    -fill '#3a0c08' -draw "polygon 12,10 24,9 30,43 18,44" -fill '#c8a04a' -draw "polygon 36,19 88,13 89,22 37,28" \
    -font "$SERIF_BOLD" -pointsize 7 -fill '#3a0c08' -annotate 354x354+41+26 'MANIFEST' \
    -fill '#3a2212' -draw "$(cat beans.mvg)" ledger.miff
thing ledger.miff "$C/lastwin_item.png"
printf '%s\n' "background.jpg 0565 8888" kruk luch light_on dust panel_door pult lever lever_down lastwin_item |
    sed '2,$s/$/.png 8888 8888/' > "$C/_images.list"

# ==== zoom_DarkHold: the hold under the hatch ===================================================
D=$HOLD/Images
# the hold painted as the torch would show it; the room's picture is the
# same nearly black, and the beam lit is a piece of it
planks $W $H 1701 hull.miff
ribs="fill #140c06 $(for x in 70 250 430 610; do printf 'rectangle %d,0 %d,560 ' $x $((x + 26)); done)"
ribs+="fill #3a2616 $(for x in 70 250 430 610; do printf 'rectangle %d,0 %d,560 ' $x $((x + 4)); done)"
beam="fill #0a0604 rectangle 0,84 720,150 fill #4a3220 rectangle 0,88 720,144 fill #5e4028 rectangle 0,88 720,96 "
beam+="fill #2a1a0e rectangle 0,138 720,144 fill #1a1008 $(for x in 90 270 450 630; do printf 'circle %d,116 %d,120 ' $x $x; done)"
ladder="fill #3a2818 polygon 40,150 52,150 92,560 78,560 polygon 120,150 132,150 176,560 162,560 "
ladder+="fill #4a3420 $(for i in 0 1 2 3 4 5 6 7 8; do y=$((184 + i * 44)); printf 'polygon %d,%d %d,%d %d,%d %d,%d ' $((46 + i * 5)) $y $((128 + i * 5)) $y $((129 + i * 5)) $((y + 7)) $((47 + i * 5)) $((y + 7)); done)"
crates="fill #2e2012 rectangle 300,360 520,560 rectangle 520,420 700,560 fill #1a1008 rectangle 300,360 520,366 rectangle 520,420 700,426 "
crates+="stroke #1a1008 stroke-width 6 line 300,360 520,560 line 520,420 700,560 stroke none "
crates+="fill #3a2a18 rectangle 380,400 470,430 fill #1a1008 rectangle 380,400 470,402"
convert hull.miff -draw "$ribs" -draw "$crates" -draw "$ladder" -draw "$beam" \
    -font "$SANS_BOLD" -pointsize 22 -fill '#1a1008' -annotate +392+425 'JADE' \
    \( -size ${W}x${H} xc:black -fill white -draw "ellipse 360,280 420,330 0,360" -blur 0x60 \) -compose multiply -composite \
    -paint 1 \( -seed 1702 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite hold_lit.miff
# the hatch's square far above the ladder lets in a grey breath of dock
# light; everything else is nearly black, the ribs, the beam and the crates
# just to be made out, so that the torch is swept where something may hang
convert hold_lit.miff -modulate 100,60 -evaluate multiply 0.17 \
    \( -size ${W}x${H} xc:black -fill '#405870' -draw "polygon 30,0 150,0 190,560 60,560" -blur 0x40 -evaluate multiply 0.35 \) \
    -compose screen -composite hold_dark.miff
jpg hold_dark.miff "$D/background.jpg"
# the beam lit round the bill: the painted beam, warm, its edges soft
convert hold_lit.miff -crop 320x170+330+40 +repage -modulate 115,90 -fill '#ffc070' -colorize 12% \
    \( -size 320x170 xc:black -fill white -draw "ellipse 160,85 150,78 0,360" -blur 0x24 \) -alpha off -compose copy-opacity -composite glow.miff
png glow.miff "$D/bill_glow.png"
# the bill of lading nailed to the beam: a printed form, its lines in ink
convert -size 92x118 xc:none -fill '#00000070' -draw "polygon 6,6 92,4 90,118 4,116" \
    -fill '#e4d6b0' -draw "polygon 2,2 88,0 86,112 0,114" -fill '#c8b890' -draw "polygon 0,100 86,98 86,112 0,114" \
    -font "$SERIF_BOLD" -pointsize 7.5 -fill '#2a2014' -annotate +6+16 'BILL OF LADING' \
    -font "$SANS" -pointsize 5.5 -annotate +6+26 'S.S. MERIDIAN, PIER SEVEN' \
    -stroke '#8a7a5a' -strokewidth 1 -draw "line 8,32 80,31 line 8,72 80,71 line 8,86 80,85" -stroke none \
    -font "$ITALIC" -pointsize 9 -fill '#1a1a40' -annotate +8+46 'One crate, jade,' -annotate +8+58 'for V. A. —' \
    -annotate +8+70 'collect Thursday' -pointsize 8 -annotate +40+84 'H. Crane' \
    -fill '#3a3632' -draw "circle 44,6 44,9" -fill '#8a867c' -draw "circle 43,5 43,6" bill.miff
thing bill.miff "$D/bill.png"
# the torch in the hand's place and its disc of light: the disc's centre
# at (140, 140), where the mouse holds it. The light is a warm glow that
# the hold shows through (under a third, fading softly to nothing at
# the rim, a brighter spot in the middle), not a pale lid over it.
convert -size 280x330 xc:none \
    \( -size 280x280 radial-gradient:'#ffe0a0'-'#ffe0a000' -channel A -evaluate pow 1.2 -evaluate multiply 0.3 +channel \) -geometry +0+0 -compose over -composite \
    \( -size 140x140 radial-gradient:'#fff4d8'-'#fff4d800' -channel A -evaluate pow 1.4 -evaluate multiply 0.22 +channel \) -geometry +70+70 -compose over -composite \
    \( torch.miff -background none -rotate -70 -resize 120% \) -geometry +150+232 -compose over -composite beam.miff
png beam.miff "$D/torch_beam.png"
printf '%s\n' "background.jpg 0565 8888" bill_glow bill torch_beam | sed '2,$s/$/.png 8888 8888/' > "$D/_images.list"

# ==== sounds ====================================================================================
R=44100
OGG_SERIAL=7116
# the hook let go: the brake's ratchet racing, the chain running, the sack
# and hook hitting the boards near 1 s, then the boards and the chain
# settling; 3 s
sx -n -r $R -c 1 ratchet.wav synth 0.9 square 38-90 brownnoise fade l 0 0.9 0.05 highpass 500 tremolo 30 90 gain -n -20
sx -n -r $R -c 1 chain.wav synth 0.95 pinknoise bandpass 3200 1200 tremolo 22 70 fade l 0.02 0.95 0.1 gain -n -22
sx -n -r $R -c 1 thud0.wav synth 0.7 sine 62-38 brownnoise fade l 0 0.7 0.65 lowpass 380 gain -n -4
sx thud0.wav thud.wav pad 0.9 0
sx -n -r $R -c 1 boards0.wav synth 1.6 brownnoise lowpass 900 tremolo 7 80 fade q 0.05 1.6 1.2 gain -n -26
sx boards0.wav boards.wav pad 1.3 0
sx -n -r $R -c 1 clink0.wav synth 0.25 sine 2100 sine 3150 fade l 0 0.25 0.24 gain -n -28
sx clink0.wav clink.wav pad 1.55 0
sx -m ratchet.wav chain.wav thud.wav boards.wav clink.wav falloff0.wav
sx falloff0.wav falloff.wav pad 0 3 trim 0 3 fade t 0 3 0.3
ogg falloff.wav "$CRANE/Sounds/warehouse_hook_falloff.ogg"
# a knuckle on the tarred planks: the crane close-up's bad click
sx -n -r $R -c 1 tap.wav synth 0.07 brownnoise lowpass 500 fade l 0 0.07 0.06 gain -n -18
ogg tap.wav "$CRANE/Sounds/crane_tap.ogg"
printf '%s 1\n' warehouse_hook_falloff.ogg crane_tap.ogg > "$CRANE/Sounds/_sounds.list"
# the torch's slide switch: a small snap
sx -n -r $R -c 1 snap.wav synth 0.035 whitenoise highpass 1800 fade l 0 0.035 0.03 gain -n -14
sx -n -r $R -c 1 snap2.wav synth 0.02 sine 1400 fade l 0 0.02 0.02 gain -n -24
sx -m snap.wav snap2.wav turn.wav
ogg turn.wav "$HOLD/Sounds/flashlight_turn.ogg"
# a knock on the hold's damp wood: its bad click
sx -n -r $R -c 1 knock.wav synth 0.09 brownnoise lowpass 300 fade l 0 0.09 0.08 gain -n -16
ogg knock.wav "$HOLD/Sounds/hold_tap.ogg"
printf '%s 1\n' flashlight_turn.ogg hold_tap.ogg > "$HOLD/Sounds/_sounds.list"

# ==== the warehouse's new things ================================================================
MARK="; ---- the crane and the hold, written by tools/demo-data/warehouse-puzzles.sh"
part_readd "$WH/objects.ini" "$MARK"
image_objects crane_box:546,110 hatch:282,598 crane_key:616,236 torch:112,228 >> "$WH/objects.ini"
part_readd "$WH/items.ini" "$MARK"
cat >> "$WH/items.ini" <<'INI'
; The crane's control box under the rail (its close-up zoom_Crane) and the
; trapdoor to the hold (zoom_DarkHold); the box's key on its nail by the
; foreman's door and a hand torch on a crate.

[Crane]
Class = ZoomRoom
Object = crane_box
UseRoom = zoom_Crane

[Hatch]
Class = ZoomRoom
Object = hatch
UseRoom = zoom_DarkHold

[CRANE_KEY]
Object = crane_key
IsQuestItem = 1

[TORCH]
Object = torch
IsQuestItem = 1
INI
part_readd "$WH/Tovah.ai" "$MARK"
cat >> "$WH/Tovah.ai" <<'INI'

[Crane]
UseTo = ONESELF

[Hatch]
UseTo = ONESELF

[CRANE_KEY]
About = crane_key_about
UseTo = zoom_Crane:PANEL_DOOR
SuccessApply = crane_key_used

[TORCH]
About = torch_about
UseTo = zoom_DarkHold:BILL
INI
list_readd "$WH/Images/_images.list" "crane_box.png 8888 8888" "hatch.png 8888 8888" "crane_key.png 8888 8888" \
    "crane_key_icon.png 8888 8888" "torch.png 8888 8888" "torch_icon.png 8888 8888"
text_readd "$TXT/Warehouse/items.txt" <<'TXT'
Crane "Crane's control box"
Hatch "Trapdoor"
CRANE_KEY "Crane key"
TORCH "Hand torch"
TXT
text_readd "$TXT/Warehouse/room.txt" <<'TXT'
crane_key_about "The crane key, on the foreman's nail. Its tag says: BOX."
torch_about "A docker's hand torch. The battery still has some life in it."
TXT

# ==== zoom_Crane's definitions ==================================================================
{
    echo "; The crane's rail close up, drawn by tools/demo-data/warehouse-puzzles.sh."
    image_object kruk kruk 240 66
    image_object panel_door panel_door 480 178
    image_object pult pult 480 178
    image_object lever lever 545 240
    image_object lever_down lever_down 545 294
    image_object lastwin_item lastwin_item 346 488
    # light takes no clicks: the hook and the box lie under it
    for o in luch:0,0 light_on:50,108 dust:0,0; do
        xy=${o#*:}
        image_object "${o%%:*}" "${o%%:*}" "${xy%,*}" "${xy#*,}"
        echo "AlphaClick = 255"
    done
} > "$CRANE/objects.ini"
cat > "$CRANE/items.ini" <<'INI'
; The hook with its sack, falling once the lever is down; the control box's
; door (the crane key opens it), its panel and lever; the ledger from the
; burst sack; and, over all, the work lamp's light that comes and goes.

[KRUK]
Object = kruk
DependenceFromVisibleItem = LEVER_DOWN
SoundOnUnlock = warehouse_hook_falloff

[PANEL_DOOR]
Class = Container
Object = panel_door
UsedItem = CRANE_KEY
AutoActivateOnUnlock = 1
ContainerShow = PULT,LEVER
ContainerHide = PANEL_DOOR

[PULT]
Object = pult
Visible = 0

[LEVER]
Class = Container
Object = lever
Visible = 0
ContainerShow = LEVER_DOWN
ContainerHide = LEVER

[LEVER_DOWN]
Object = lever_down
Visible = 0

[LASTWIN_ITEM]
Object = lastwin_item
IsQuestItem = 1
Visible = 0
MagicStars = 1

[LUCH]
Object = luch

[LIGHT_ON]
Object = light_on

[DUST]
Object = dust
INI
cat > "$CRANE/room.ini" <<'INI'
; The crane's rail: its work lamp flickers on a bad wire until the control
; box is open; the lever lets the hook fall with its sack.

[Room]
Class = WarehouseRoom
; a click on the wall is a knuckle on the tarred planks
SoundOnBadClick = crane_tap

; Seconds the lamp stays off (minTime, maxTime) and on (minLuchTime,
; maxLuchTime).
[Timers]
minTime = 1.5
maxTime = 4
minLuchTime = 0.5
maxLuchTime = 1.5

; The boards under the hook, in the picture.
[Kruk]
miny = 430

[PhysEngine]
engine.g = 900
engine.wind_speed.x = 0
engine.wind_speed.y = 0

; The hook and its sack: heavy, hardly slowed by the air; it reaches the
; boards about 0.9 s after the lever.
[KRUK]
mass = 20
frict_kf = 0.05
friction = LINE
angle.x = 0
angle.y = 0
speed.x = 0
speed.y = 0
coord.x = 0
coord.y = 0
INI
cat > "$CRANE/Tovah.ai" <<'INI'
; What Tovah says and does at the crane.

[ROOM]
FirstEnter = crane_first
EnterToRoom = crane_enter
RoomTask = crane_task
; the notepad's line under the heading: the manifest in the sack
QuestItemsToFind = LASTWIN_ITEM

[PANEL_DOOR]
BadUse = panel_locked

[LEVER]
UseTo = ONESELF

[KRUK]
BadUse = kruk_high

[LASTWIN_ITEM]
About = ledger_about
ClickUse = EVIDENCE
UseTo = NONE
INI
cat > "$TXT/zoom_Crane/room.txt" <<'TXT'
crane_first "The crane's hook is still up under the rail, with a sack on it. Somebody left in a hurry."
crane_enter "The crane's rail and its control box."
crane_task "Get the sack down from the hook:"
panel_locked "Locked. The foreman keeps the key."
crane_key_used "It turns. Stiff, but it turns."
kruk_high "Far out of reach. The crane would have to let it down."
ledger_about "A ship's manifest, hidden in a sack of coffee. The jade crate is on it - and a name, V. Ashdown."
TXT
cat > "$TXT/zoom_Crane/items.txt" <<'TXT'
KRUK "Hook and sack"
PANEL_DOOR "Control box"
PULT "Control panel"
LEVER "Brake lever"
LEVER_DOWN "Brake lever"
LASTWIN_ITEM "Manifest"
LUCH ""
LIGHT_ON ""
DUST ""
TXT

# ==== zoom_DarkHold's definitions ===============================================================
{
    echo "; The hold under the hatch, drawn by tools/demo-data/warehouse-puzzles.sh."
    image_object bill_glow bill_glow 330 40
    echo "AlphaClick = 255"
    image_object bill bill 446 92
    image_object torch_beam torch_beam 0 0
    echo "AlphaClick = 255"
} > "$HOLD/objects.ini"
cat > "$HOLD/items.ini" <<'INI'
; The roof beam lit round the bill, the bill of lading found by torchlight,
; and the torch with its disc of light, drawn at the mouse while the torch
; is held.

[BILL_GLOW]
Object = bill_glow
Visible = 0

[BILL]
Object = bill
IsQuestItem = 1
Visible = 0

[TORCH_BEAM]
Object = torch_beam
Visible = 0
INI
cat > "$HOLD/room.ini" <<'INI'
; The hold, nearly black: the torch from the warehouse finds the bill of
; lading on the roof beam.

[Room]
Class = OstranesRoom
; a click in the dark is a knock on damp wood
SoundOnBadClick = hold_tap

; The torch's disc is drawn centred on the mouse.
[OPTIONS]
VinMessage = MSG_FOUNDBILL
ItemOnTable = BILL
ItemOnTable2 = BILL_GLOW
ItemOnCursor.name = TORCH
ItemOnCursor.roomName = TORCH_BEAM
ItemOnCursor.dx = -140
ItemOnCursor.dy = -140
HideItemOnCursorOnVin = 1
INI
cat > "$HOLD/Tovah.ai" <<'INI'
; What Tovah says and does in the hold.

[ROOM]
FirstEnter = hold_first
EnterToRoom = hold_enter
RoomTask = hold_task
; the notepad's line under the heading: the bill on the beam
QuestItemsToFind = BILL

[BILL]
About = bill_about
ClickUse = EVIDENCE
UseTo = NONE
INI
cat > "$TXT/zoom_DarkHold/room.txt" <<'TXT'
hold_first "The hold. I can't see my own hand down here."
hold_enter "The hold under the warehouse."
hold_task "Search the dark hold:"
MSG_FOUNDBILL "A bill of lading, nailed to the roof beam. The torch flickers out."
bill_about "A bill of lading: 'One crate, jade, for V. A. - collect Thursday.' Signed by the foreman."
TXT
cat > "$TXT/zoom_DarkHold/items.txt" <<'TXT'
BILL "Bill of lading"
BILL_GLOW ""
TORCH_BEAM ""
TXT

# ==== the case's list ===========================================================================
room_listed "$INV/_rooms.list" zoom_VentMaze zoom_Crane zoom_DarkHold
