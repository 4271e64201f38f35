#!/usr/bin/env bash
# The fax machine on the workshop's shelf and its close-up "zoom_Fax"
# (560x440): a walnut cabinet trimmed in brass, a round green button, a lit
# window that says the machine waits for a wire, and the report it prints,
# which rises out of the paper slot a line at a time.
#   zoom_Fax/Images/background.jpg  the gaslit wall, the shelf, the machine's
#                                 brass paper drum and the dark slot at its
#                                 foot (y 214); nothing of the cabinet's face
#   zoom_Fax/Images/front.png 440x212  the cabinet's face (at 60,212), drawn
#                                 over the report: its brass lip closes the
#                                 slot, the waiting window dark (at 130,290),
#                                 the button's brass ring (at 356,276)
#   zoom_Fax/Images/button.png 64x64  the round green button (at 359,279)
#   Language/English/Investigations/Demo/zoom_Fax/ (the pictures with words)
#     waiting.png 120x44          the window lit, "WAITING" (at 130,290)
#     report.png 180x200          the printed wire (at 190,214: its top at the
#                                 slot, the whole sheet inside); the print
#                                 raises it 11 lines of 16 pixels, so 24
#                                 pixels stay in the slot
#   zoom_Fax/Sounds: fax_printing (5 s of stepping motor and pin chatter),
#     fax_tap (a knuckle on the walnut: the room's bad click)
#   Workshop/Images/fax.png 86x56  the machine on the shelf over the bench (at
#                                 326,282), the zoom item of the close-up
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
DEMO=$OUT/Investigations/Demo
ROOM=$DEMO/zoom_Fax
LOC=$LANG_DIR/Investigations/Demo/zoom_Fax
WS=$DEMO/Workshop/Images
mkdir -p "$ROOM/Images" "$ROOM/Sounds" "$LOC" "$WS"
W=560; H=440
MONO=$DEJAVU/DejaVuSansMono.ttf
MONO_BOLD=$DEJAVU/DejaVuSansMono-Bold.ttf
# the cabinet's face in the close-up, the slot's line, the report's place
FX=60; FY=212; FW=440; FH=212
SLOT=214
RX=190; RW=180; RH=200

# walnut W H SEED OUT: dark walnut with its grain along x
walnut() {
    convert -seed "$3" -size $(($1 / 3 + 1))x"$2" xc:gray50 +noise gaussian -colorspace gray -resize "$1x$2"\! \
        -motion-blur 0x30+0 -normalize -level 25%,75% wal_grain.miff
    convert -size "$1x$2" xc:'#4a2c16' wal_grain.miff -compose overlay -composite "$4"
}

# ---- the background: the wall, the shelf, the drum behind the slot --------
convert -seed 81 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x6 -normalize plaster.miff
convert -size ${W}x${H} xc:'#3a2c1e' \( plaster.miff +level 40%,60% \) -compose overlay -composite \
    \( -size ${W}x${H} gradient:'#00000000'-'#00000070' \) -compose over -composite wall.miff
walnut $W 40 82 shelf.miff
# the paper drum: a brass half cylinder across the machine's back, its end
# caps, the roll of paper showing through a window in it
brass 360 70 drum0.miff
convert drum0.miff \( -size 360x70 gradient:'#ffffff'-'#505050' -level 0,100% \) -compose multiply -composite drum1.miff
rrect 360 70 0 30 drum_mask.miff
convert drum1.miff drum_mask.miff -alpha off -compose copy_opacity -composite drum.miff
convert wall.miff \
    -fill '#00000080' -draw "ellipse 280,220 230,30 0,360" -blur 0x0 \
    shelf.miff -geometry +0+$((H - 24)) -compose over -composite \
    -fill '#e0b07040' -draw "rectangle 0,$((H - 24)) $W,$((H - 23))" \
    \( -size ${W}x${H} xc:none -fill '#000000a0' -draw "roundrectangle 96,156 464,230 30,30" -blur 0x6 \) -compose over -composite \
    drum.miff -geometry +100+150 -compose over -composite \
    -fill '#2a1c0c' -draw "roundrectangle 96,158 112,222 6,6 roundrectangle 448,158 464,222 6,6" \
    -fill '#c8a048' -draw "circle 104,190 104,196 circle 456,190 456,196" \
    -fill '#1a1008' -draw "roundrectangle 180,166 380,190 6,6" -fill '#e8e0c8' -draw "roundrectangle 184,170 376,186 5,5" \
    -fill '#c8c0a8' -draw "rectangle 184,182 376,186" \
    -fill '#0a0604' -draw "rectangle 172,$((SLOT - 6)) 388,$((SLOT + 2))" \
    -fill '#f0d89060' -draw "line 172,$((SLOT - 7)) 388,$((SLOT - 7))" bg0.miff
finish bg0.miff bg.miff 181
jpg bg.miff "$ROOM/Images/background.jpg"

# ---- the cabinet's face ---------------------------------------------------------
walnut $FW $FH 83 face_wood.miff
rrect $FW $FH 0 16 face_mask.miff
bevel face_mask.miff face_bevel.miff
# brass: the lip along the top that closes the slot, the plinth, the
# rails, the corner screws, a vent grille, the window's and button's rings
brass $FW 14 lip.miff
brass $FW 18 plinth.miff
screws=""
for p in "16,28" "$((FW - 16)),28" "16,$((FH - 34))" "$((FW - 16)),$((FH - 34))"; do
    x=${p%,*}; y=${p#*,}
    screws+="fill #5a3a12 circle $x,$y $x,$((y + 5)) fill #f4dc98 circle $((x - 1)),$((y - 1)) $((x - 1)),$((y + 1)) "
    screws+="stroke #3a2608 stroke-width 1 line $((x - 3)),$((y + 3)) $((x + 3)),$((y - 3)) stroke none "
done
vents=""
for ((x = 140; x < 300; x += 12)); do vents+="roundrectangle $x,150 $((x + 6)),182 3,3 "; done
convert face_wood.miff face_bevel.miff -compose overlay -composite \
    lip.miff -geometry +0+0 -compose over -composite \
    -fill '#00000070' -draw "rectangle 0,14 $FW,17" \
    plinth.miff -geometry +0+$((FH - 18)) -compose over -composite \
    -fill none -stroke '#c8a048' -strokewidth 2 -draw "roundrectangle 22,44 $((FW - 22)),$((FH - 32)) 10,10" \
    -stroke '#00000060' -strokewidth 1 -draw "roundrectangle 24,46 $((FW - 20)),$((FH - 30)) 10,10" -stroke none \
    -fill '#1a0e06' -draw "$vents" -fill '#c8a04860' -draw "$(echo "$vents" | sed 's/roundrectangle \([0-9]*\),150/roundrectangle \1,149/g')" \
    -fill '#1a0e06' -draw "$vents" \
    -draw "$screws" \
    -fill '#00000080' -draw "ellipse 221,31 42,12 0,360" -fill '#8a6420' -draw "ellipse 220,29 42,12 0,360" \
    -fill '#d8b460' -draw "ellipse 220,28 39,10 0,360" -fill none -stroke '#6a4a18' -strokewidth 1 \
    -draw "ellipse 220,28 35,7 0,360 $(gear 220 28 5 8) circle 220,28 220,30" -stroke none face0.miff
# the waiting window, dark: a bezel of brass round smoky amber glass
WX=$((130 - FX)); WY=$((290 - FY))
convert face0.miff \
    -fill '#00000090' -draw "roundrectangle $((WX - 8)),$((WY - 6)) $((WX + 128)),$((WY + 52)) 10,10" \
    -fill '#b08a38' -draw "roundrectangle $((WX - 6)),$((WY - 6)) $((WX + 125)),$((WY + 49)) 9,9" \
    -fill '#f0d890' -draw "roundrectangle $((WX - 6)),$((WY - 6)) $((WX + 125)),$((WY - 4)) 4,4" \
    -fill '#2a1a0a' -draw "roundrectangle $WX,$WY $((WX + 119)),$((WY + 43)) 6,6" \
    -fill '#ffffff14' -draw "polygon $((WX + 6)),$((WY + 4)) $((WX + 60)),$((WY + 4)) $((WX + 36)),$((WY + 40)) $((WX + 6)),$((WY + 40))" face1.miff
# the button's ring: a brass collar standing out of the wood
BX=$((356 - FX)); BY=$((276 - FY))
convert face1.miff \
    -fill '#00000090' -draw "circle $((BX + 37)),$((BY + 39)) $((BX + 37)),$((BY + 76))" \
    -fill '#8a6420' -draw "circle $((BX + 35)),$((BY + 35)) $((BX + 35)),$((BY + 71))" \
    -fill '#e0c070' -draw "circle $((BX + 34)),$((BY + 34)) $((BX + 34)),$((BY + 68))" \
    -fill '#6a4a18' -draw "circle $((BX + 35)),$((BY + 35)) $((BX + 35)),$((BY + 64))" \
    -fill '#140c04' -draw "circle $((BX + 35)),$((BY + 35)) $((BX + 35)),$((BY + 62))" face2.miff
convert face2.miff face_mask.miff -alpha off -compose copy_opacity -composite \
    -modulate 92,90 -fill '#2a1808' -colorize 8% face3.miff
png face3.miff "$ROOM/Images/front.png"

# ---- the button: green enamel under a domed glass, the gas's highlight -----
convert -size 64x64 radial-gradient:'#7ae08a'-'#0e4a1a' -roll -8-10 btn_dome.miff
convert -size 64x64 xc:black -fill white -draw "circle 32,32 32,5" btn_mask.miff
convert btn_dome.miff btn_mask.miff -alpha off -compose copy_opacity -composite btn_glass.miff
convert -size 64x64 xc:none -fill '#0a2a10' -draw "circle 32,32 32,2" btn_glass.miff -compose over -composite \
    -fill '#ffffffa0' -draw "ellipse 24,20 10,6 -30,330" -fill '#ffffff40' -draw "ellipse 40,46 12,4 0,360" \
    -fill none -stroke '#03140680' -strokewidth 2 -draw "circle 32,32 32,5" btn0.miff
png btn0.miff -blur 0x0.4 "$ROOM/Images/button.png"

# ---- the window lit ------------------------------------------------------------------
convert -size 120x44 radial-gradient:'#ffe9a0'-'#e08a20' \
    \( -size 120x44 xc:black -fill white -draw "roundrectangle 0,0 119,43 6,6" \) -alpha off -compose copy_opacity -composite \
    -fill '#3a1c04' -font "$MONO_BOLD" -pointsize 18 -gravity center -annotate +0+1 "WAITING" \
    -gravity northwest -fill '#ffffff30' -draw "polygon 6,4 60,4 36,40 6,40" win0.miff
convert win0.miff \( +clone -channel A -blur 0x4 +channel -fill '#ffb040' -colorize 100% \) +swap -compose over -composite win1.miff
png win1.miff "$LOC/waiting.png"

# ---- the report: the sheet, typed in the machine's purple ink -----------------
# its lines come out of the slot from the top; the line that stays inside
# (the last 24 pixels) holds no words
lines=(
    "big:BRASSWICK TELEGRAPH"
    "WIRE 0417   11TH  23.40"
    "TO    MISS A. HARTLEY"
    "FROM  INSP. GRAVES"
    "--------------------------"
    "FOUNDRY NIGHT MAN SAW A"
    "LAMP IN THE CLOCK TOWER"
    "AT MIDNIGHT. NO KEEPER ON"
    "DUTY. CRANE HOLDS THE ONLY"
    "OTHER KEY.  GO CAREFULLY."
    "--------------------------"
)
args=()
y=12
for l in "${lines[@]}"; do
    case $l in
        big:*) args+=(-font "$MONO_BOLD" -pointsize 12 -annotate +0+$y "${l#big:}"); y=$((y + 18)) ;;
        *) args+=(-font "$MONO" -pointsize 9 -annotate +0+$y "$l"); y=$((y + 14)) ;;
    esac
done
convert -size ${RW}x${RH} xc:'#f2ecda' \
    \( -seed 84 -size ${RW}x${RH} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.8 +level 46%,54% \) -compose overlay -composite \
    -fill '#e4dcc4' -draw "rectangle 0,0 10,$RH rectangle $((RW - 11)),0 $RW,$RH" \
    -fill '#b8ae94' -draw "$(for ((y = 6; y < RH; y += 12)); do printf 'circle 5,%d 5,%d circle %d,%d %d,%d ' $y $((y + 2)) $((RW - 6)) $y $((RW - 6)) $((y + 2)); done)" \
    -fill '#3a2a5a' -gravity north "${args[@]}" -gravity northwest \
    -fill '#00000018' -draw "rectangle 0,0 $RW,2" -blur 0x0.3 rep0.miff
png rep0.miff "$LOC/report.png"

# ---- the lists ----------------------------------------------------------------------
printf '%s\n' "background.jpg 0565 8888" "front.png 8888 8888" "button.png 8888 8888" > "$ROOM/Images/_images.list"
printf '%s\n' "waiting.png 8888 8888" "report.png 8888 8888" > "$LOC/_images.list"

# ---- the machine on the workshop's shelf ----------------------------------------
# drawn small, then toned like the workshop's other things
walnut 86 40 85 ws_wood.miff
brass 60 14 ws_drum.miff
convert -size 86x56 xc:none \
    -fill '#00000080' -draw "polygon 2,52 84,52 86,56 0,56" -blur 0x1.5 \
    \( ws_drum.miff \( -size 60x14 xc:black -fill white -draw "roundrectangle 0,0 59,13 6,6" \) -alpha off -compose copy_opacity -composite \) \
    -geometry +13+4 -compose over -composite \
    -fill '#0a0604' -draw "rectangle 24,15 62,17" \
    \( ws_wood.miff \( -size 86x40 xc:black -fill white -draw "roundrectangle 0,0 85,39 4,4" \) -alpha off -compose copy_opacity -composite \) \
    -geometry +0+16 -compose over -composite \
    -fill '#c8a048' -draw "rectangle 0,16 85,18 rectangle 0,52 85,55" \
    -fill '#8a6420' -draw "roundrectangle 15,28 41,40 2,2" -fill '#ffc860' -draw "roundrectangle 17,30 39,38 2,2" \
    -fill '#8a6420' -draw "circle 63,34 63,41" -fill '#3aa050' -draw "circle 63,34 63,39" -fill '#c0ffc880' -draw "circle 62,32 62,33" \
    -fill '#1a0e06' -draw "rectangle 30,44 33,49 rectangle 38,44 41,49 rectangle 46,44 49,49 rectangle 54,44 57,49" ws0.miff
# the lit window glows a little on the wood around it
convert ws0.miff \( -size 86x56 xc:none -fill '#ffb04050' -draw "ellipse 28,34 18,10 0,360" -blur 0x4 \) -compose over -composite \
    -blur 0x0.4 -modulate 80,85 -fill '#2a1808' -colorize 12% ws1.miff
png ws1.miff "$WS/fax.png"

# ---- sounds -------------------------------------------------------------------------
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 6161 -o "$2" ogg_in.wav; }
S=$ROOM/Sounds
# the printing: the stepping motor's low buzz under the whole 5 seconds,
# a step's knock each time the paper moves a line, and between the steps
# the pins chattering across the line
sx -n -r $R -c 1 motor.wav synth 5 square 48 lowpass 320 tremolo 9 60 vol 0.35 fade 0.05 5 0.2
for i in $(seq 0 10); do
    sx -n -r $R -c 1 knock$i.wav synth 0.04 brownnoise lowpass 900 fade l 0 0.04 0.035 vol 0.8 pad "$(awk -v i=$i 'BEGIN{ printf "%.3f", i * 0.45 }')" 0
    sx -n -r $R -c 1 pins$i.wav synth 0.3 whitenoise bandpass 3400 1500 tremolo 70 95 fade 0.01 0.3 0.04 vol 0.35 \
        pad "$(awk -v i=$i 'BEGIN{ printf "%.3f", i * 0.45 + 0.08 }')" 0
done
sx -m motor.wav knock*.wav pins*.wav printing.wav norm -3 trim 0 5 gain -n -10
ogg printing.wav "$S/fax_printing.ogg"
# a knuckle on the walnut: a dull knock, soft
sx -n -r $R -c 1 t_body.wav synth 0.07 sine 180 fade l 0.001 0.07 0.065 vol 0.5
sx -n -r $R -c 1 t_noise.wav synth 0.02 brownnoise lowpass 800 fade l 0 0.02 0.018
sx -m t_body.wav t_noise.wav tap.wav gain -n -22 pad 0 0.04
ogg tap.wav "$S/fax_tap.ogg"
printf '%s\n' "fax_printing.ogg 1" "fax_tap.ogg 1" > "$S/_sounds.list"
