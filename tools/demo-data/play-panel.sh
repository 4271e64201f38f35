#!/usr/bin/env bash
# The play screen's art: the side panel in dark wood and brass with its
# buttons, Alice's photo, title plate, notepad and icon, the inventory
# strip's shadow and cover, the message box and the phone call's portraits.
# Buttons are strips of five looks one above the other: the four that the
# image button cuts (normal, pushed, hover, disabled) and, last, the flash
# that the panel draws over a button that wants attention.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
PANEL=$OUT/Images/GamePanel
GLOBAL=$OUT/Images
LPANEL=$LANG_DIR/Images/GamePanel
PW=179; PH=768

# ---- the panel: dark walnut with a brass rail along the scene's edge --------
convert -seed 21 -size 60x${PH} xc:gray50 +noise gaussian -colorspace gray -resize ${PW}x${PH}\! \
    -motion-blur 0x30+90 -normalize -level 20%,80% wood_grain.miff
convert -size ${PW}x${PH} gradient:'#3a2414'-'#1c1009' wood_base.miff
convert wood_base.miff wood_grain.miff -compose overlay -composite \
    \( -size ${PW}x${PH} xc:black -fill white -draw "rectangle 10,0 $((PW - 12)),${PH}" -blur 0x18 -level 0,200% \) \
    -compose multiply -composite wood.miff
brass 6 $PH rail.miff
convert rail.miff \( -size 6x${PH} gradient:white-gray40 -rotate 90 -resize 6x${PH}\! \) -compose multiply -composite rail.miff
# recessed wells for the photo, the notepad, the buttons and the inventory
well() { # x y w h
    echo "roundrectangle $1,$2 $(($1 + $3)),$(($2 + $4)) 6,6"
}
convert wood.miff -fill '#00000070' \
    -draw "$(well 8 8 162 190)" -draw "$(well 4 202 171 308)" -draw "$(well 6 536 167 126)" \
    -draw "$(well 20 662 134 60)" -fill none -stroke '#c8a050' -strokewidth 1 \
    -draw "$(well 8 8 162 190)" -draw "$(well 6 536 167 126)" -draw "$(well 20 662 134 60)" \
    rail.miff -geometry +$((PW - 6))+0 -compose over -composite panel.miff
# brass rivets in the corners of the wells
for p in 12,12 166,12 12,194 166,194 10,540 169,540 10,658 169,658; do
    convert panel.miff -fill '#2a1a08' -draw "circle ${p%,*},${p#*,} $((${p%,*} + 3)),${p#*,}" \
        -fill '#e8c870' -draw "circle ${p%,*},${p#*,} $((${p%,*} + 2)),${p#*,}" panel.miff
done
png panel.miff "$PANEL/panel_background.png"

# the cover of a disabled panel: the wood's own shadow with a faint hatch
convert -size ${PW}x${PH} xc:'#0a0604a0' -fill '#00000030' \
    -draw "$(for ((i = -PH; i < PW; i += 12)); do printf 'line %d,0 %d,%d ' $i $((i + PH)) $PH; done)" block.miff
png block.miff "$PANEL/panel_block.png"

# ---- buttons ----------------------------------------------------------------
STATES=(normal pushed hover disabled)
# icon NAME W H COLOUR OUT: a line-drawn symbol centred on a W x H button
icon() {
    local name=$1 w=$2 h=$3 c=$4 out=$5 cx=$(($2 / 2)) cy=$(($3 / 2))
    local draw
    case $name in
        back) draw="polygon $((cx - 14)),$cy $((cx - 2)),$((cy - 10)) $((cx - 2)),$((cy - 4)) $((cx + 14)),$((cy - 4)) $((cx + 14)),$((cy + 4)) $((cx - 2)),$((cy + 4)) $((cx - 2)),$((cy + 10))" ;;
        map) draw="fill none stroke $c stroke-width 2 polyline $((cx - 15)),$((cy - 9)) $((cx - 5)),$((cy - 12)) $((cx + 5)),$((cy - 9)) $((cx + 15)),$((cy - 12)) $((cx + 15)),$((cy + 9)) $((cx + 5)),$((cy + 12)) $((cx - 5)),$((cy + 9)) $((cx - 15)),$((cy + 12)) $((cx - 15)),$((cy - 9)) line $((cx - 5)),$((cy - 12)) $((cx - 5)),$((cy + 9)) line $((cx + 5)),$((cy - 9)) $((cx + 5)),$((cy + 12))" ;;
        clues) draw="fill none stroke $c stroke-width 3 circle $((cx - 3)),$((cy - 3)) $((cx + 5)),$((cy - 3)) stroke-width 4 line $((cx + 3)),$((cy + 3)) $((cx + 11)),$((cy + 11))" ;;
        evidences) draw="fill none stroke $c stroke-width 2 rectangle $((cx - 13)),$((cy - 4)) $((cx + 13)),$((cy + 11)) polygon $((cx - 15)),$((cy - 4)) $((cx - 11)),$((cy - 11)) $((cx + 11)),$((cy - 11)) $((cx + 15)),$((cy - 4)) line $((cx - 4)),$((cy + 2)) $((cx + 4)),$((cy + 2))" ;;
        hints) cx=$((w / 3)); draw="fill none stroke $c stroke-width 2 circle $cx,$((cy - 4)) $((cx + 8)),$((cy - 4)) line $((cx - 4)),$((cy + 7)) $((cx + 4)),$((cy + 7)) line $((cx - 3)),$((cy + 11)) $((cx + 3)),$((cy + 11))" ;;
        solve) draw="fill none stroke $c stroke-width 4 polyline $((cx - 12)),$cy $((cx - 3)),$((cy + 9)) $((cx + 13)),$((cy - 9))" ;;
        left) draw="polygon $((cx - 5)),$cy $((cx + 5)),$((cy - 12)) $((cx + 5)),$((cy + 12))" ;;
        right) draw="polygon $((cx + 5)),$cy $((cx - 5)),$((cy - 12)) $((cx - 5)),$((cy + 12))" ;;
        close) draw="fill none stroke $c stroke-width 3 line $((cx - 6)),$((cy - 6)) $((cx + 6)),$((cy + 6)) line $((cx + 6)),$((cy - 6)) $((cx - 6)),$((cy + 6))" ;;
        *) draw="" ;;
    esac
    convert -size ${w}x${h} xc:none -fill "$c" -stroke none -draw "$draw" "$out"
}
# flash W H OUT: a warm glow over the whole button, strongest at its rim
flash_look() {
    local w=$1 h=$2
    rrect "$w" "$h" 0 $(( h / 3 )) f_mask.miff
    convert f_mask.miff -morphology EdgeIn disk:3 -blur 0x1.5 -level 0,70% \
        \( f_mask.miff -evaluate multiply 0.3 \) -compose lighten -composite f_alpha.miff
    convert -size ${w}x${h} xc:'#ffd070' f_alpha.miff -alpha off -compose copy_opacity -composite "$3"
}
# button NAME W H ICON OUT: the five looks of a plaque with its symbol
button() {
    local name=$1 w=$2 h=$3 sym=$4 out=$5 parts=()
    for style in "${STATES[@]}"; do
        plaque "$w" "$h" $style b_$style.miff
        local colour='#e8c878'
        case $style in hover) colour='#fff1c4' ;; pushed) colour='#c8a45a' ;; disabled) colour='#6a645a' ;; esac
        if [ -n "$sym" ]; then
            icon "$sym" "$w" "$h" "$colour" b_icon.miff
            convert b_$style.miff b_icon.miff -compose over -composite b_$style.miff
        fi
        parts+=(b_$style.miff)
    done
    flash_look "$w" "$h" b_flash.miff
    png "${parts[@]}" b_flash.miff -append "$out"
}
button back 76 36 back "$GLOBAL/btn_back.png"
button clues 76 36 clues "$GLOBAL/btn_clues.png"
button evidences 76 36 evidences "$GLOBAL/btn_evidences.png"
button map 76 36 map "$PANEL/btn_map.png"
button hints 76 36 hints "$PANEL/btn_hints.png"
button solve 76 36 solve "$PANEL/btn_solve.png"
button menu 159 34 "" "$PANEL/btn_menu.png"
button left 22 48 left "$PANEL/arrow_left.png"
button right 22 48 right "$PANEL/arrow_right.png"
button close 26 26 close "$PANEL/btn_close.png"

# ---- the inventory strip: the shadow its rim casts, and its cover ------------
convert -size 127x52 xc:black -fill white -draw "rectangle 4,5 127,52" -blur 0x3 -negate -level 0,70% inv_a.miff
convert -size 127x52 xc:black inv_a.miff -alpha off -compose copy_opacity -composite inv.miff
png inv.miff "$PANEL/Inventory_shadow.png"
convert -size 127x52 xc:'#120a06c0' -fill '#3a2a1880' \
    -draw "$(for ((i = -52; i < 127; i += 8)); do printf 'line %d,0 %d,52 ' $i $((i + 52)); done)" invblock.miff
png invblock.miff "$PANEL/inventory_block.png"

# ---- Alice: a drawn portrait ---------------------------------------------------
portrait 134 134 '#8a3a1c' '#2c3a4e' alice_face.miff
# the photo: the portrait in a brass frame, mounted on the panel
panel_photo alice_face.miff "$PANEL/Alice_photo.png"
# the icon of the message box: a smaller cameo
portrait 84 84 '#8a3a1c' '#2c3a4e' icon_face.miff
panel_cameo icon_face.miff "$PANEL/Alice_icon.png"
# the phone call's portraits: Alice, and the inspector on the line
portrait 200 260 '#8a3a1c' '#2c3a4e' call_alice.miff
portrait 200 260 '#3a3a40' '#1a1a22' call_insp.miff
for who in alice insp; do
    convert call_$who.miff -bordercolor '#c8a050' -border 3 -bordercolor '#3a2810' -border 2 call_$who.miff
done
png call_alice.miff "$PANEL/Alice_call.png"
png call_insp.miff "$PANEL/Inspector_call.png"

# the title plate with her name, and the notepad paper: plain, with a red
# margin and no ruled lines (the lists' lines follow their texts' heights,
# which no fixed ruling would match: its lines would cross the writing)
plaque 150 30 normal title.miff
caption title.miff "Alice Hartley" 15 normal title.miff
png title.miff "$LPANEL/Alice_title.png"
convert -size 171x306 xc:'#eadfbf' \
    \( -seed 31 -size 171x306 xc:gray50 +noise gaussian -colorspace gray -blur 0x1 -normalize +level 44%,56% \) \
    -compose overlay -composite -fill none \
    -stroke '#c46a5a' -strokewidth 1 -draw "line 16,0 16,306" -stroke none -fill '#00000018' -draw "rectangle 0,0 171,3" \
    note.miff
png note.miff "$PANEL/Alice_notepad.png"

# ---- the message box: parchment in a brass frame -------------------------------
convert -size 600x120 xc:'#e6d6ae' \
    \( -seed 41 -size 600x120 xc:gray50 +noise gaussian -colorspace gray -blur 0x2 -normalize +level 42%,58% \) \
    -compose overlay -composite \( -size 600x120 xc:black -fill white -draw "rectangle 30,18 570,102" -blur 0x20 \) \
    -compose multiply -composite msg_paper.miff
brass 600 120 msg_brass.miff
rrect 600 120 0 12 msg_outer.miff
rrect 600 120 6 8 msg_inner.miff
bevel msg_outer.miff msg_bevel.miff
convert msg_brass.miff msg_bevel.miff -compose overlay -composite msg_paper.miff msg_inner.miff -compose over -composite \
    msg_outer.miff -alpha off -compose copy_opacity -composite msg.miff
png msg.miff "$PANEL/message_box.png"
