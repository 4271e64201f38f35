#!/usr/bin/env bash
# The fairground word machine in the workshop, its close-up
# "zoom_WordMachine" (720x560) and the three tokens that pay for it.
#   zoom_WordMachine/Images/background.jpg  the machine's face in red enamel
#                                 and brass: the marquee arch at the top, the
#                                 dark glass of the screen (40,82 500x330) in
#                                 a riveted bezel, a socket for each side
#                                 lamp, the lever's hub and track on the
#                                 right, the coin chute's recess and the
#                                 brass tray a paid coin rolls into, a
#                                 speaker grille; no words
#   coin.png 40x40, coin_icon.png 39x39   the machine's brass coin (MONEY1
#                                 and its 28 clones), and in the inventory
#   light.png 24x24               a side lamp: a white bulb with a four-point
#                                 glint, coloured and turned by the room
#   token_lamp.png 14x14          a lamp beside the slot (ENTER_TOKEN_SL/SR),
#                                 white: the room sets its brightness
#   enter_token.png 44x18         the glowing arrow over the slot
#   money_hole.png 48x68, money_hole_left.png, money_hole_right.png 40x68
#                                 the coin slot's dark mouth and its two
#                                 brass covers
#   solve.png, solve_pushed.png, solve_disabled.png 76x200
#                                 the lever up, pulled down, and locked dim
#   ticket_hole.png 100x96        the ticket's brass dispenser
#   disabled_screen.png 500x330   the glass's faint sheen over the screen
#   input_message.png 420x210, input_star.png 26x26, message_menu.png
#                                 400x150   the entry panel, its stars, the
#                                 message panel (light, so that the room can
#                                 tint it red)
#   Language/English/Investigations/Demo/zoom_WordMachine/ (the pictures with
#   words): caption (MAINWINDOW_CAPTION) 380x56; text_words,
#   text_common_theme, text_buy_a_letter 260x20 (the hint texts);
#   input_caption 380x28, input_caption1 380x20; btn_cancel, btn_enter,
#   btn_concede and their _pressed looks 140x40; text_free_letters,
#   text_out_of_tokens, text_token_bonus 360x110 (the panel's messages);
#   ticket 68x92, the prize
#   zoom_WordMachine/Sounds: the ten cupojoe_... sounds and machine_tap (a
#   fingertip on the enamel: the room's bad click)
#   zoom_WordMachine/Alice.ai     the notepad's heading and its line (the
#                                 prize ticket), and what Alice may do with
#                                 the machine's coins: MONEY2..MONEY29 are
#                                 written here in a loop
#   Workshop/Images/word_machine.png 112x132  the machine on the bench
#   Workshop/Images/token.png 20x20, token_icon.png 39x39  a brass token,
#                                 dimmed into the scene, and in the inventory
# The letters on the screen are the font Font_CapOJoe (fonts.sh).
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
DEMO=$OUT/Investigations/Demo
ROOM=$DEMO/zoom_WordMachine
LOC=$LANG_DIR/Investigations/Demo/zoom_WordMachine
WS=$DEMO/Workshop/Images
mkdir -p "$ROOM/Images" "$ROOM/Sounds" "$LOC" "$WS"
W=720; H=560
# the screen's glass in the close-up
SX=40; SY=82; SW=500; SH=330
# the side lamps' sockets: two columns, six rows (room.ini's Lights.*)
LX1=12; LX2=550; LY0=94; LDY=52; LN=6
# the coin chute: left cover, slot, right cover (objects.ini)
CX=372; CY=446
MONO_BOLD=$DEJAVU/DejaVuSansMono-Bold.ttf
AMBER='#ffc860'
RED_TOP='#a8221a'
RED_BOTTOM='#5a0c0a'

# ---- small things of the machine ---------------------------------------------------
# the coin: struck brass, a milled rim, a clock's face in relief
brass 40 40 coin_brass.miff
convert -size 40x40 xc:none -fill white -draw "circle 19.5,19.5 19.5,1" coin_mask.miff
convert coin_mask.miff -alpha extract -blur 0x1 -shade 135x35 -normalize -level 20%,80% coin_bevel.miff
convert coin_brass.miff coin_bevel.miff -compose overlay -composite \
    -fill none -stroke '#6a4a18' -strokewidth 1 -draw "circle 19.5,19.5 19.5,4" \
    -stroke '#7a5a20' -draw "$(for ((a = 0; a < 360; a += 15)); do awk -v a=$a 'BEGIN{ r=a*3.14159/180; printf "line %.1f,%.1f %.1f,%.1f ", 19.5+16*cos(r), 19.5+16*sin(r), 19.5+18.5*cos(r), 19.5+18.5*sin(r) }'; done)" \
    -stroke '#5a3a10' -strokewidth 2 -draw "line 19.5,19.5 19.5,10 line 19.5,19.5 26,22" -stroke none \
    -fill '#fff0c0' -draw "circle 19.5,19.5 19.5,18" \
    -fill '#ffffff50' -draw "ellipse 13,12 7,4 0,360" coin_face.miff
convert coin_face.miff coin_mask.miff -alpha off -compose copy_opacity -composite coin_body.miff
convert coin_body.miff \( +clone -alpha extract -blur 0x1.5 -level 0,80% -background black -alpha shape \) \
    +swap -compose over -composite coin.miff
png coin.miff "$ROOM/Images/coin.png"
convert coin_face.miff -filter Lanczos -resize 160x160 coin_face_big.miff
convert -size 160x160 xc:none -fill white -draw "circle 79.5,79.5 79.5,2" coin_mask_big.miff
convert coin_face_big.miff coin_mask_big.miff -alpha off -compose copy_opacity -composite coin_big.miff
inv_icon coin_big.miff "$ROOM/Images/coin_icon.png" -10

# the token: a smaller, darker brass disc with a hole through its middle
brass 20 20 tok_brass.miff
convert -size 20x20 xc:black -fill white -draw "circle 9.5,9.5 9.5,0.5" -fill black -draw "circle 9.5,9.5 9.5,7" tok_mask.miff
convert tok_mask.miff -blur 0x0.8 -shade 135x35 -normalize -level 20%,80% tok_bevel.miff
convert tok_brass.miff -modulate 80,90 tok_bevel.miff -compose overlay -composite \
    -fill none -stroke '#5a3a10' -strokewidth 1 -draw "circle 9.5,9.5 9.5,3" tok_face.miff
convert tok_face.miff tok_mask.miff -alpha off -compose copy_opacity -composite token.miff
# in the scene it lies in the dim like the hidden objects
convert token.miff -modulate 78,80 -fill '#2a1808' -colorize 10% -blur 0x0.4 token_ws.miff
png token_ws.miff "$WS/token.png"
convert -size 160x160 xc:black -fill white -draw "circle 79.5,79.5 79.5,3" -fill black -draw "circle 79.5,79.5 79.5,60" tok_mask_big.miff
brass 160 160 tok_brass_big.miff
convert tok_mask_big.miff -blur 0x2 -shade 135x35 -normalize -level 20%,80% tok_bevel_big.miff
convert tok_brass_big.miff -modulate 85,90 tok_bevel_big.miff -compose overlay -composite \
    -fill none -stroke '#5a3a10' -strokewidth 3 -draw "circle 79.5,79.5 79.5,28" \
    -stroke '#6a4a18' -strokewidth 2 -draw "$(for ((a = 0; a < 360; a += 30)); do awk -v a=$a 'BEGIN{ r=a*3.14159/180; printf "line %.1f,%.1f %.1f,%.1f ", 79.5+58*cos(r), 79.5+58*sin(r), 79.5+70*cos(r), 79.5+70*sin(r) }'; done)" \
    tok_face_big.miff
convert tok_face_big.miff tok_mask_big.miff -alpha off -compose copy_opacity -composite tok_big.miff
inv_icon tok_big.miff "$WS/token_icon.png" 12

# glow W H DRAW BLUR OUT: a white glow on see-through: DRAW in white, a
# bright core and a soft halo
glowing() {
    convert -size "$1x$2" xc:black -fill white -draw "$3" gl_core.miff
    convert gl_core.miff -blur "0x$4" -level 0,70% gl_halo.miff
    convert gl_core.miff gl_halo.miff -compose lighten -composite gl_a.miff
    convert -size "$1x$2" xc:white gl_a.miff -alpha off -compose copy_opacity -composite "$5"
}
# the side lamp: a round bulb and a four-point glint (the room turns it)
glowing 24 24 "circle 12,12 12,7 polygon 12,1 13,11 23,12 13,13 12,23 11,13 1,12 11,11" 2.5 light.miff
png light.miff "$ROOM/Images/light.png"
# the lamps beside the slot: small round bulbs
glowing 14 14 "circle 7,7 7,3.5" 1.8 tl.miff
png tl.miff "$ROOM/Images/token_lamp.png"
# the arrow over the slot
glowing 44 18 "polygon 8,3 36,3 22,15" 2 et.miff
png et.miff "$ROOM/Images/enter_token.png"

# ---- the coin slot: the mouth and its covers ------------------------------------------
# the mouth: a black slit in a brass plate, the rail the coins roll on
brass 48 68 mh_brass.miff
convert mh_brass.miff -modulate 85 -fill '#0a0604' -draw "roundrectangle 4,10 43,58 4,4" \
    -fill '#3a2810' -draw "rectangle 4,52 43,56" -fill '#c8a048' -draw "line 4,52 43,52" \
    -fill none -stroke '#f4dc9860' -draw "roundrectangle 4,10 43,58 4,4" mh.miff
png mh.miff "$ROOM/Images/money_hole.png"
# a cover: a brass cheek, rounded on its outer side, with three lamp cups
cover() { # OUT FLIP
    brass 40 68 cv_brass.miff
    rrect 40 68 0 10 cv_mask.miff
    bevel cv_mask.miff cv_bevel.miff
    convert cv_brass.miff cv_bevel.miff -compose overlay -composite \
        -fill '#3a2608' -draw "circle 20,15 20,22 circle 20,34 20,41 circle 20,53 20,60" \
        -fill '#1a1004' -draw "circle 20,15 20,20 circle 20,34 20,39 circle 20,53 20,58" \
        -fill none -stroke '#f4dc9870' -draw "roundrectangle 1,1 38,66 9,9" cv_face.miff
    convert cv_face.miff cv_mask.miff -alpha off -compose copy_opacity -composite $2 cv.miff
    png cv.miff "$1"
}
cover "$ROOM/Images/money_hole_left.png" ""
cover "$ROOM/Images/money_hole_right.png" -flop

# ---- the lever --------------------------------------------------------------------------
# lever OUT TOPY KNOB ROD: a chromed rod from the hub (38,170) up to a
# ball knob at (38,TOPY)
lever() {
    local out=$1 top=$2 knob=$3 rod=$4
    convert -size 76x200 xc:none \
        -stroke '#00000060' -strokewidth 10 -draw "line 41,173 41,$((top + 3))" -stroke none \
        -stroke "$rod" -strokewidth 8 -draw "line 38,170 38,$top" -stroke '#ffffffa0' -strokewidth 2 -draw "line 36,168 36,$((top + 2))" -stroke none \
        -fill '#00000070' -draw "circle 41,$((top + 3)) 41,$((top + 21))" \
        -fill "$knob" -draw "circle 38,$top 38,$((top + 18))" \
        -fill '#ffffff90' -draw "ellipse 32,$((top - 7)) 6,4 0,360" \
        -fill '#6a4a18' -draw "circle 38,170 38,190" -fill '#d8b058' -draw "circle 38,170 38,186" \
        -fill '#8a6420' -draw "circle 38,170 38,176" -fill '#f4dc98' -draw "circle 36,168 36,170" lever.miff
    png lever.miff "$out"
}
lever "$ROOM/Images/solve.png" 24 '#d0201a' '#c8c8c0'
lever "$ROOM/Images/solve_pushed.png" 112 '#e83020' '#c8c8c0'
# locked: the knob dark, the rod dull, a brass latch over the hub
lever solve_dis0.png 24 '#4a1410' '#6a6a64'
convert solve_dis0.png -modulate 70,40 -fill '#3a2608' -draw "roundrectangle 22,140 54,152 3,3" \
    -fill '#a88030' -draw "roundrectangle 23,141 53,150 3,3" -fill '#1a1004' -draw "circle 38,145 38,148" solve_dis.miff
png solve_dis.miff "$ROOM/Images/solve_disabled.png"

# ---- the ticket's dispenser and the ticket ----------------------------------------------------
brass 100 96 th_brass.miff
rrect 100 96 0 8 th_mask.miff
bevel th_mask.miff th_bevel.miff
convert th_brass.miff th_bevel.miff -compose overlay -composite \
    -fill '#0a0604' -draw "roundrectangle 12,2 88,10 3,3" -fill '#f4dc9880' -draw "line 12,11 88,11" \
    -fill "$RED_BOTTOM" -draw "roundrectangle 12,24 88,84 6,6" -fill "$RED_TOP" -draw "roundrectangle 14,26 86,80 5,5" \
    -fill none -stroke '#f4dc98' -strokewidth 2 -draw "$(gear 50 53 18 12)" -stroke none \
    -fill '#f4dc98' -draw "circle 50,53 50,57" th_face.miff
convert th_face.miff th_mask.miff -alpha off -compose copy_opacity -composite th.miff
png th.miff "$ROOM/Images/ticket_hole.png"
# the ticket: a buff card with a red border, a clock tower and the words
convert -size 68x92 xc:'#efe2b8' -fill none -stroke '#a8221a' -strokewidth 2 -draw "rectangle 3,3 64,88" \
    -strokewidth 1 -draw "rectangle 6,6 61,85" -stroke none \
    -fill '#5a1a10' -draw "polygon 28,58 28,34 34,26 40,34 40,58" -fill '#efe2b8' -draw "circle 34,40 34,44" \
    -fill none -stroke '#5a1a10' -draw "line 34,40 34,37 line 34,40 36,41" -stroke none \
    -fill '#a8221a' -font "$SERIF_BOLD" -pointsize 9 -gravity north -annotate +0+10 "ADMIT ONE" \
    -fill '#3a1a10' -font "$SERIF" -pointsize 7 -annotate +0+62 "ST. ALDRIC'S" -annotate +0+71 "TOWER  BELFRY" \
    -fill '#a8221a' -font "$SERIF_BOLD" -pointsize 7 -annotate +0+80 "No 0417" \
    \( -size 68x92 xc:none -fill '#0000003a' -draw "$(for ((y = 5; y < 90; y += 6)); do printf 'circle 0,%d 0,%d circle 67,%d 67,%d ' $y $((y + 2)) $y $((y + 2)); done)" \) \
    -compose dst-out -composite ticket0.miff
png ticket0.miff ticket.png

# ---- the screen's panels ---------------------------------------------------------------------
# the glass's sheen: two faint diagonal bands and a bright lip at the top
convert -size ${SW}x${SH} xc:none -fill '#ffffff12' -draw "polygon 40,0 150,0 40,330 0,330 0,120" \
    -fill '#ffffff0a' -draw "polygon 190,0 230,0 120,330 80,330" \
    -fill '#fff0d018' -draw "roundrectangle 16,4 484,9 3,3" -blur 0x3 ds0.miff
rrect $SW $SH 0 24 ds_mask.miff
convert ds0.miff -alpha extract ds_a.miff
convert ds_a.miff ds_mask.miff -compose multiply -composite ds_am.miff
convert ds0.miff ds_am.miff -alpha off -compose copy_opacity -composite ds.miff
png ds.miff "$ROOM/Images/disabled_screen.png"

# panel W H OUT FACE EDGE: a rounded panel of enamel FACE in a brass rim
panel() {
    local w=$1 h=$2 out=$3
    brass "$w" "$h" pn_brass.miff
    rrect "$w" "$h" 0 16 pn_outer.miff
    rrect "$w" "$h" 6 12 pn_inner.miff
    bevel pn_outer.miff pn_bevel.miff
    enamel "$w" "$h" "$4" "$5" pn_enamel.miff
    convert pn_inner.miff -negate -blur 0x3 -level 50%,100% -negate pn_shadow.miff
    convert pn_brass.miff pn_bevel.miff -compose overlay -composite \
        \( pn_enamel.miff pn_shadow.miff -compose multiply -composite \) pn_inner.miff -compose over -composite \
        -fill none -stroke '#f4dc98a0' -strokewidth 1 -draw "roundrectangle 10,10 $((w - 11)),$((h - 11)) 8,8" pn_face.miff
    convert pn_face.miff pn_outer.miff -alpha off -compose copy_opacity -composite \
        \( +clone -alpha extract -blur 0x4 -level 0,70% -background black -alpha shape -roll +3+5 \) \
        +swap -compose over -composite "$out"
}
# the entry panel: deep red enamel, room for the theme row in its middle
panel 420 210 im0.miff "$RED_TOP" "$RED_BOTTOM"
convert im0.miff -fill '#0a0604' -draw "roundrectangle 150,72 270,112 6,6" \
    -fill none -stroke '#f4dc9880' -draw "roundrectangle 150,72 270,112 6,6" im.miff
png im.miff "$ROOM/Images/input_message.png"
# the message panel: cream enamel (the room tints it red when the tokens
# are gone)
panel 400 150 mm.miff '#f4ead0' '#d8c8a0'
png mm.miff "$ROOM/Images/message_menu.png"
# a star of the entry panel
convert -size 26x26 xc:none -fill "$AMBER" \
    -draw "$(awk 'BEGIN{ printf "polygon"; for (i = 0; i < 10; i++) { r = (i % 2) ? 5 : 12; a = -1.5708 + i * 3.14159 / 5; printf " %.1f,%.1f", 13 + r * cos(a), 13 + r * sin(a) } }')" \
    \( +clone -alpha extract -blur 0x2 -level 0,60% -background '#ff9e3a' -alpha shape \) +swap -compose over -composite star.miff
png star.miff "$ROOM/Images/input_star.png"

# ---- the pictures with words ----------------------------------------------------------------------
# lit TEXT W H SIZE OUT: amber letters lit on the glass, left aligned
lit() {
    convert -size "$2x$3" xc:none -font "$MONO_BOLD" -pointsize "$4" -fill "$AMBER" -gravity west -annotate +2+0 "$1" lt.miff
    convert lt.miff \( +clone -channel A -blur 0x2.5 -evaluate multiply 0.8 +channel -fill '#ff8a20' -colorize 100% \) \
        +swap -compose over -composite "${PNG_OPTS[@]}" "PNG32:$5"
}
lit "THE SIX CLUES" 260 20 14 text_words.png
lit "THEIR COMMON THEME" 260 20 14 text_common_theme.png
lit "ONE TOKEN BUYS A LETTER" 260 20 14 text_buy_a_letter.png
# the marquee's caption: brass letters with a warm glow on the red arch
convert -size 380x56 xc:black -font "$SERIF_BOLD" -pointsize 34 -fill white -gravity center -annotate +0+0 "WORD MACHINE" cap_mask.miff
brass 380 56 cap_brass.miff
metal_text cap_mask.miff cap_brass.miff caption0.miff
png caption0.miff caption.png
# the entry panel's captions
convert -size 380x28 xc:none -font "$SERIF_BOLD" -pointsize 19 -fill '#f4dc98' -gravity center -annotate +0+0 "NAME THE COMMON THEME" \
    \( +clone -alpha extract -blur 0x1.5 -level 0,70% -background black -alpha shape -roll +1+2 \) +swap -compose over -composite ic.miff
png ic.miff input_caption.png
convert -size 380x20 xc:none -font "$SERIF" -pointsize 13 -fill '#f0d8b0' -gravity center \
    -annotate +0+0 "Click a slot, type its letter; arrows move; ENTER sends" ic1.miff
png ic1.miff input_caption1.png
# key LABEL STYLE OUT: a brass key of 140x40
key() {
    plaque 140 40 "$2" key0.miff
    caption key0.miff "$1" 15 "$2" key1.miff
    png key1.miff "$3"
}
key "CANCEL" normal btn_cancel.png
key "CANCEL" pushed btn_cancel_pressed.png
key "ENTER" normal btn_enter.png
key "ENTER" pushed btn_enter_pressed.png
key "GIVE UP" normal btn_concede.png
key "GIVE UP" pushed btn_concede_pressed.png
# message TITLE LINE1 LINE2 OUT [red]: the panel's words, dark on the cream;
# on the panel the room tints red, cream letters over a dark shadow
message() {
    local title='#8a1410' body='#3a2010' note='#5a4028'
    [ "${5:-}" = red ] && { title='#fff2c8'; body='#fff8e8'; note='#ffe6b8'; }
    convert -size 360x110 xc:none -gravity north -font "$SERIF_BOLD" -pointsize 22 -fill "$title" -annotate +0+8 "$1" \
        -font "$SERIF" -pointsize 14 -fill "$body" -annotate +0+48 "$2" -annotate +0+68 "$3" \
        -font "$SERIF_BOLD" -pointsize 14 -fill "$note" -annotate +0+88 "(click to go on)" msg.miff
    if [ "${5:-}" = red ]; then
        convert msg.miff \( +clone -channel A -morphology dilate disk:1.5 -blur 0x1.2 +channel -fill '#300804' -colorize 100% \) \
            +swap -compose over -composite msg.miff
    fi
    png msg.miff "$4"
}
message "FREE LETTERS!" "The machine has settled on its puzzle" "and shows you three letters for nothing." text_free_letters.png
message "OUT OF TOKENS" "No token and no coin left to pay with:" "name the theme now, or give up." text_out_of_tokens.png red
message "A COIN FOR YOU!" "Five letters found: the machine pays out." "Pick up the coin from the tray." text_token_bonus.png

# ---- the close-up's background ---------------------------------------------------------------------
# the wall behind in the gaslight, the cabinet in red enamel with a brass
# rim, the marquee's arch
convert -size ${W}x${H} xc:'#2a1c12' wall.miff
rrect $W $H 2 26 cab_mask.miff
enamel $W $H "$RED_TOP" "$RED_BOTTOM" cab_enamel.miff
brass $W $H cab_brass.miff
rrect $W $H 12 20 cab_inner.miff
bevel cab_mask.miff cab_bevel.miff
convert cab_inner.miff -negate -blur 0x4 -level 50%,100% -negate cab_shadow.miff
convert cab_brass.miff cab_bevel.miff -compose overlay -composite \
    \( cab_enamel.miff cab_shadow.miff -compose multiply -composite \) cab_inner.miff -compose over -composite cab0.miff
convert cab0.miff cab_mask.miff -alpha off -compose copy_opacity -composite cab.miff
# the marquee: a brass arch with a row of little lamp studs
arch="path 'M 150,78 L 150,40 Q 360,-12 570,40 L 570,78 Z'"
convert -size ${W}x${H} xc:none -fill white -draw "$arch" arch_mask.miff
convert cab_brass.miff arch_mask.miff -alpha off -compose copy_opacity -composite \
    \( arch_mask.miff -alpha extract -blur 0x1.5 -shade 135x40 -normalize -level 20%,80% \) -compose overlay -composite arch0.miff
convert arch_mask.miff -alpha extract arch_a.miff
convert arch0.miff -alpha off arch_a.miff -compose copy_opacity -composite arch.miff
studs=""
for ((i = 0; i < 17; i++)); do
    x=$((166 + i * 24)); y=$(awk -v x=$x 'BEGIN{ t = (x - 150) / 420; printf "%d", 40 - 52 * 2 * t * (1 - t) + 6 }')
    studs+="circle $x,$y $x,$((y + 3)) "
done
# the screen's bezel: a brass frame with rivets round the glass
rivets=""
shine=""
rivet() { rivets+="circle $1,$2 $1,$(($2 + 4)) "; shine+="circle $(($1 - 1)),$(($2 - 1)) $(($1 - 1)),$(($2 + 1)) "; }
for x in 60 170 290 410 520; do rivet $x $((SY - 6)); rivet $x $((SY + SH + 7)); done
for y in 150 250 350; do rivet $((SX - 6)) $y; rivet $((SX + SW + 6)) $y; done
# the glass: near black with a green depth, faint horizontal ruling
convert -size ${SW}x${SH} radial-gradient:'#15241c'-'#030605' \
    \( -size 1x3 xc:'#00000000' -fill '#00000040' -draw "point 0,2" -write mpr:line +delete -size ${SW}x${SH} tile:mpr:line \) \
    -compose over -composite glass0.miff
rrect $SW $SH 0 24 glass_mask.miff
convert glass0.miff glass_mask.miff -alpha off -compose copy_opacity -composite glass.miff
# the lamp sockets: a brass cup round each side lamp
sockets=""
for ((i = 0; i < LN; i++)); do
    y=$((LY0 + i * LDY + 12))
    for x in $((LX1 + 12)) $((LX2 + 12)); do
        sockets+="fill #5a3a12 circle $x,$y $x,$((y + 14)) fill #d8b058 circle $x,$y $x,$((y + 12)) fill #2a1408 circle $x,$y $x,$((y + 8)) "
    done
done
# the lever's track on the right, the ticket's shelf, the coin tray and
# the chute's dark recess, the speaker's grille on the left
grille=""
for ((y = 450; y <= 530; y += 10)); do
    for ((x = 70; x <= 290; x += 10)); do
        [ $(( (x / 10 + y / 10) % 2 )) -eq 0 ] && grille+="circle $x,$y $x,$((y + 2)) "
    done
done
convert wall.miff cab.miff -compose over -composite \
    -fill '#00000060' -draw "roundrectangle 598,96 700,320 14,14" \
    -fill '#3a0806' -draw "roundrectangle 602,100 696,316 12,12" \
    -fill '#0a0604' -draw "roundrectangle 644,128 656,292 5,5" \
    -fill none -stroke '#d8b058' -strokewidth 2 -draw "roundrectangle 602,100 696,316 12,12" -stroke none \
    arch.miff -compose over -composite \
    -fill '#fff0b0' -draw "$studs" \
    -fill '#00000090' -draw "roundrectangle $((SX - 16)),$((SY - 16)) $((SX + SW + 16)),$((SY + SH + 16)) 34,34" \
    -fill '#8a6420' -draw "roundrectangle $((SX - 12)),$((SY - 12)) $((SX + SW + 12)),$((SY + SH + 12)) 32,32" \
    -fill '#d8b058' -draw "roundrectangle $((SX - 10)),$((SY - 10)) $((SX + SW + 10)),$((SY + SH + 10)) 30,30" \
    -fill '#2a1c0c' -draw "roundrectangle $((SX - 3)),$((SY - 3)) $((SX + SW + 3)),$((SY + SH + 3)) 26,26" \
    glass.miff -geometry +$SX+$SY -compose over -composite \
    -fill '#5a3a12' -draw "$rivets" -fill '#f4dc98' -draw "$shine" \
    -draw "$sockets" \
    -fill '#00000080' -draw "roundrectangle $((CX - 6)),$((CY - 8)) $((CX + 134)),$((CY + 76)) 10,10" \
    -fill '#140a06' -draw "roundrectangle $((CX - 2)),$((CY - 4)) $((CX + 130)),$((CY + 72)) 8,8" \
    -fill '#6a4a18' -draw "roundrectangle 290,$((CY + 46)) $((CX + 4)),$((CY + 62)) 6,6" \
    -fill '#d8b058' -draw "roundrectangle 292,$((CY + 46)) $((CX + 2)),$((CY + 58)) 5,5" \
    -fill '#f4dc98' -draw "line 296,$((CY + 48)) $CX,$((CY + 48))" \
    -fill '#00000070' -draw "roundrectangle 50,436 304,546 14,14" -fill '#6a4a18' -draw "roundrectangle 54,438 300,542 12,12" \
    -fill '#1a0e06' -draw "$grille" \
    -fill '#00000070' -draw "roundrectangle 588,396 706,510 12,12" \
    -fill '#6a4a18' -draw "roundrectangle 586,506 710,516 4,4" -fill '#d8b058' -draw "roundrectangle 586,504 710,512 4,4" \
    bg0.miff
finish bg0.miff bg.miff 431
jpg bg.miff "$ROOM/Images/background.jpg"

# ---- the machine in the workshop -----------------------------------------------------------------------
# a countertop machine on the bench beside the gas bracket: the red cabinet,
# the marquee, the screen's faint green, the lever on its right
convert bg.miff -filter Lanczos -resize 104x81\! -modulate 125,115 ws_face.miff
rows=""
for y in 62 68 74; do rows+="rectangle 14,$y 36,$((y + 1)) rectangle 50,$y 70,$((y + 1)) "; done
rows+="rectangle 14,84 32,85 rectangle 14,94 76,95"
convert -size 112x132 xc:none \
    -fill '#00000080' -draw "polygon 6,126 110,126 112,132 4,132" -blur 0x2 \
    -fill "$RED_BOTTOM" -draw "roundrectangle 6,40 100,128 6,6" \
    ws_face.miff -geometry +4+44 -compose over -composite \
    -fill '#60e080' -draw "$rows" \
    -fill '#fff4c8' -draw "$(for y in 56 64 72 80 88 96; do printf 'circle 6,%d 6,%d circle 79,%d 79,%d ' $y $((y + 1)) $y $((y + 1)); done)" \
    -fill '#6a4a18' -draw "path 'M 16,46 L 16,24 Q 53,4 90,24 L 90,46 Z'" \
    -fill '#d8b058' -draw "path 'M 19,44 L 19,26 Q 53,8 87,26 L 87,44 Z'" \
    -fill "$RED_TOP" -draw "roundrectangle 28,24 78,38 3,3" -fill '#f4dc98' -draw "rectangle 34,30 72,32" \
    -fill '#fff0b0' -draw "$(for ((x = 24; x <= 82; x += 8)); do printf 'circle %d,20 %d,21 ' $x $x; done)" \
    -fill '#c8c8c0' -draw "rectangle 102,62 104,92" -fill '#d0201a' -draw "circle 103,60 103,65" \
    -fill '#6a4a18' -draw "rectangle 4,126 104,130" ws0.miff
# the screen's glow on the wall round it
convert ws0.miff \( -size 112x132 xc:none -fill '#60ff9030' -draw "ellipse 54,74 44,34 0,360" -blur 0x10 \) \
    -compose dst-over -composite -blur 0x0.4 -modulate 88,92 ws1.miff
png ws1.miff "$WS/word_machine.png"

# the localized pictures, with their list
for f in caption text_words text_common_theme text_buy_a_letter input_caption input_caption1 btn_cancel \
    btn_cancel_pressed btn_enter btn_enter_pressed btn_concede btn_concede_pressed text_free_letters \
    text_out_of_tokens text_token_bonus ticket; do
    cp "$f.png" "$LOC/$f.png"
    echo "$f.png 8888 8888"
done > "$LOC/_images.list"
printf '%s\n' "background.jpg 0565 8888" coin.png coin_icon.png light.png token_lamp.png enter_token.png money_hole.png \
    money_hole_left.png money_hole_right.png solve.png solve_pushed.png solve_disabled.png ticket_hole.png \
    disabled_screen.png input_message.png input_star.png message_menu.png |
    sed '2,$s/$/ 8888 8888/' > "$ROOM/Images/_images.list"

# ---- Alice's lines for the machine's coins --------------------------------------------------------------
# The room clones MONEY1 into MONEY2..MONEY29; a paid-out coin can be
# picked up only when Alice knows what it is for: the slot.
{
    echo "; What Alice does at the word machine (written by tools/demo-data/word-machine.sh)."
    echo
    echo "[ROOM]"
    echo "RoomTask = wordmachine_task"
    echo "; the notepad's line under the heading: the prize the machine pays out"
    echo "QuestItemsToFind = TICKET"
    echo
    echo "; the prize, shown large with her line, then kept in the evidence box,"
    echo "; where it can be read again (NONE keeps it out of the strip)"
    echo "[TICKET]"
    echo "About = ticket_about"
    echo "ClickUse = EVIDENCE"
    echo "UseTo = NONE"
    echo
    echo "; the coins the machine pays out go back into its slot"
    for ((n = 2; n <= 29; n++)); do
        printf '[MONEY%d]\nUseTo = zoom_WordMachine:MONEY_HOLE\n\n' "$n"
    done
} | sed '$d' > "$ROOM/Alice.ai"

# ---- sounds -------------------------------------------------------------------------------------------
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 6161 -o "$2" ogg_in.wav; }
S=$ROOM/Sounds
# a letter typed: a flap's short tick
sx -n -r $R -c 1 t1.wav synth 0.012 whitenoise highpass 1800 fade l 0 0.012 0.011
sx -n -r $R -c 1 t2.wav synth 0.03 sine 1200 fade l 0.001 0.03 0.028 vol 0.3
sx -m t1.wav t2.wav type.wav gain -n -14 pad 0 0.03
ogg type.wav "$S/cupojoe_type_letter.ogg"
# a token put in: its clink on the rim, then the roll down the chute
sx -n -r $R -c 1 c1.wav synth 0.35 sine 2637 fade l 0.001 0.35 0.33 vol 0.5
sx -n -r $R -c 1 c2.wav synth 0.35 sine 3951 fade l 0.001 0.25 0.24 vol 0.3
sx -m c1.wav c2.wav clink.wav
sx -n -r $R -c 1 roll.wav synth 0.6 brownnoise lowpass 900 tremolo 22 60 fade l 0.05 0.6 0.3 vol 0.5
sx clink.wav roll.wav putting.wav gain -n -12
ogg putting.wav "$S/cupojoe_token_putting.ogg"
# the bonus: a bright bell and the coin's clatter into the tray
sx -n -r $R -c 1 b1.wav synth 1.2 sine 1760 fade l 0.002 1.2 1.15 vol 0.5
sx -n -r $R -c 1 b2.wav synth 1.2 sine 4400 fade l 0.002 0.6 0.58 vol 0.2
sx -n -r $R -c 1 b3.wav synth 0.3 whitenoise bandpass 5000 2000 tremolo 30 80 fade l 0 0.3 0.25 vol 0.3 pad 0.5 0.4
sx -m b1.wav b2.wav b3.wav bonus.wav gain -n -10
ogg bonus.wav "$S/cupojoe_token_bonus.ogg"
# the lever: a ratchet, then a heavy clunk
sx -n -r $R -c 1 ra.wav synth 0.18 whitenoise bandpass 2500 800 tremolo 40 90 fade l 0 0.18 0.05 vol 0.3
sx -n -r $R -c 1 cl1.wav synth 0.25 sine 90 fade l 0.002 0.25 0.24
sx -n -r $R -c 1 cl2.wav synth 0.04 brownnoise lowpass 1500 fade l 0 0.04 0.035 pad 0 0.21
sx -m cl1.wav cl2.wav clunk.wav
sx ra.wav clunk.wav solve.wav gain -n -10
ogg solve.wav "$S/cupojoe_solve.ogg"
# the shuffle: a quick run of flap clicks
sx -n -r $R -c 1 sh.wav synth 0.2 whitenoise highpass 1500 tremolo 45 100 fade l 0.01 0.2 0.06
sx sh.wav shuffle.wav gain -n -16
ogg shuffle.wav "$S/cupojoe_shuffling_letters.ogg"
# the free letters: a little jingle up the major chord
notes=()
i=0
for f in 1046.5 1318.5 1568 2093; do
    sx -n -r $R -c 1 j$i.wav synth 0.35 sine $f fade l 0.002 0.35 0.32 pad $(awk -v i=$i 'BEGIN{ print i * 0.11 }') 0
    notes+=(j$i.wav)
    i=$((i + 1))
done
sx -m "${notes[@]}" jingle.wav gain -n -12
ogg jingle.wav "$S/cupojoe_5_free_letters.ogg"
# a panel closed: a soft felt-tipped thup
sx -n -r $R -c 1 close.wav synth 0.09 sine 220 fade l 0.003 0.09 0.08 lowpass 800 gain -n -20 pad 0 0.03
ogg close.wav "$S/cupojoe_close_msg.ogg"
# out of tokens: a sad buzzer, falling
sx -n -r $R -c 1 buzz.wav synth 0.8 square 150-110 lowpass 1200 tremolo 18 30 fade l 0.01 0.8 0.15 gain -n -14
ogg buzz.wav "$S/cupojoe_out_of_tockens.ogg"
# lost: three falling notes on a muted horn
parts=()
i=0
for f in 392 370 349; do
    sx -n -r $R -c 1 l$i.wav synth 0.32 sawtooth $f lowpass 900 fade l 0.02 0.32 0.1
    parts+=(l$i.wav)
    i=$((i + 1))
done
sx -n -r $R -c 1 l3.wav synth 0.9 sawtooth 330-300 lowpass 700 tremolo 5 40 fade l 0.02 0.9 0.5
sx "${parts[@]}" l3.wav lost.wav gain -n -14
ogg lost.wav "$S/cupojoe_lost.ogg"
# won: a fanfare on bright brass, G C E G, the last held
parts=()
i=0
for spec in "0.14 784" "0.14 1046.5" "0.14 1318.5" "0.9 1568"; do
    set -- $spec
    sx -n -r $R -c 1 w${i}a.wav synth "$1" sawtooth "$2" lowpass 3000 fade l 0.01 "$1" 0.08
    sx -n -r $R -c 1 w${i}b.wav synth "$1" sine "$(awk -v f="$2" 'BEGIN{ print f * 2 }')" fade l 0.01 "$1" 0.08 vol 0.3
    sx -m w${i}a.wav w${i}b.wav w$i.wav
    parts+=(w$i.wav)
    i=$((i + 1))
done
sx "${parts[@]}" won.wav gain -n -12
ogg won.wav "$S/cupojoe_won.ogg"
# a fingertip on the enamel: the room's soft bad click
sx -n -r $R -c 1 tp1.wav synth 0.02 pinknoise lowpass 1000 fade l 0 0.02 0.018
sx -n -r $R -c 1 tp2.wav synth 0.05 sine 260 fade l 0.001 0.05 0.045 vol 0.4
sx -m tp1.wav tp2.wav tap.wav gain -n -22 pad 0 0.04
ogg tap.wav "$S/machine_tap.ogg"
printf '%s 1\n' cupojoe_type_letter.ogg cupojoe_token_putting.ogg cupojoe_token_bonus.ogg cupojoe_solve.ogg \
    cupojoe_shuffling_letters.ogg cupojoe_5_free_letters.ogg cupojoe_close_msg.ogg cupojoe_out_of_tockens.ogg \
    cupojoe_lost.ogg cupojoe_won.ogg machine_tap.ogg > "$S/_sounds.list"
