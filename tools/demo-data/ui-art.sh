#!/usr/bin/env bash
# The menu's and dialogs' interface art: button glyph strips, the selector,
# the title, dialog frames and the small controls.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
MENU=$OUT/Images/Menu
LMENU=$LANG_DIR/Images/Menu

# ---- main menu buttons: four glyphs one above the other, in the order the
# image button cuts them: normal, pushed, hover, disabled ------------------
STATES=(normal pushed hover disabled)
for style in "${STATES[@]}"; do plaque 300 60 $style plaque_$style.miff; done
menu_button() { # text file
    local parts=()
    for style in "${STATES[@]}"; do
        caption plaque_$style.miff "$1" 26 $style b_$style.miff
        parts+=(b_$style.miff)
    done
    png "${parts[@]}" -append "$LMENU/$2"
}
menu_button "Play" btn_play.png
menu_button "Options" btn_options.png
menu_button "Help" btn_help.png
menu_button "Credits" btn_credits.png
menu_button "Exit" btn_exit.png

# the smaller change-profile button under the welcome panel
for style in "${STATES[@]}"; do
    plaque 200 36 $style cp_plaque.miff
    caption cp_plaque.miff "Change Player" 15 $style cp_$style.miff
done
png cp_normal.miff cp_pushed.miff cp_hover.miff cp_disabled.miff -append "$LMENU/btn_change_profile.png"

# the welcome panel: a plaque for the greeting and the player's name,
# written by the interface's font
plaque 340 64 normal welcome.miff
png welcome.miff "$MENU/welcome_panel.png"

# ---- the selector: a warm glow behind the hovered button, with a brass
# clock hand pointing at it from either side ----------------------------------
convert -size 380x96 xc:black -fill '#ffb860' -draw "roundrectangle 30,22 350,74 20,20" -blur 0x11 \
    -level 0,85% sel_glow.miff
hand() { # the pointer on the left, tip towards the button
    convert -size 380x96 xc:none -fill '#2a1c0c' \
        -draw "polygon 4,48 14,40 30,46 38,48 30,50 14,56" -fill '#e2bd68' \
        -draw "polygon 6,48 15,42 29,47 35,48 29,49 15,54" \
        -fill '#2a1c0c' -draw "circle 14,48 14,53" -fill '#f4d890' -draw "circle 14,48 14,51" "$1"
}
hand sel_hand.miff
convert sel_glow.miff \( +clone -fill '#ffb860' -colorize 100 \) +swap -alpha off -compose copy_opacity -composite \
    sel_hand.miff -compose over -composite \( sel_hand.miff -flop \) -composite sel.miff
png sel.miff "$MENU/selector.png"

# ---- the title --------------------------------------------------------------
TW=560; TH=236
convert -size ${TW}x${TH} xc:black -font "$SERIF_BOLD" -fill white -gravity north \
    -pointsize 52 -annotate +0+22 "The Clockmaker's" -pointsize 74 -kerning 10 -annotate +0+92 "Secret" title_mask.miff
# each line of letters bright at its top, darker at its foot
convert \( -size ${TW}x22 xc:'#fff4c8' \) \( -size ${TW}x64 gradient:'#fff0b4'-'#9a6424' \) \
    \( -size ${TW}x8 xc:'#fff0b4' \) \( -size ${TW}x96 gradient:'#fff4c0'-'#8a561c' \) \
    \( -size ${TW}x46 xc:'#8a561c' \) -append \
    \( -seed 13 -size ${TW}x${TH} xc:gray50 +noise gaussian -colorspace gray -motion-blur 0x10+0 -level 40%,60% \) \
    -compose overlay -composite title_fill.miff
metal_text title_mask.miff title_fill.miff title_text.miff
# behind the letters: a faint clock dial, and a rule with a diamond below
awk 'BEGIN{ pi=3.14159265; for (i=0; i<60; i++) { a=i*pi/30; r1=(i%5==0)? 96 : 102;
    printf "line %.1f,%.1f %.1f,%.1f ", 280+r1*cos(a), 116+r1*sin(a), 280+108*cos(a), 116+108*sin(a) } }' > dial.mvg
convert -size ${TW}x${TH} xc:none -fill none -stroke '#d8b060' -strokewidth 2 -draw "circle 280,116 280,6" \
    -strokewidth 1 -draw "circle 280,116 280,14" -strokewidth 1.5 -draw "$(cat dial.mvg)" \
    -channel A -evaluate multiply 0.45 +channel title_dial.miff
convert -size ${TW}x${TH} xc:none -fill '#d8b060' -stroke '#2a1a08' -strokewidth 1 \
    -draw "polygon 280,200 290,208 280,216 270,208" \
    -stroke none -draw "rectangle 120,207 262,209" -draw "rectangle 298,207 440,209" \
    -draw "circle 114,208 114,211" -draw "circle 446,208 446,211" title_rule.miff
png title_dial.miff title_rule.miff -composite title_text.miff -composite "$LMENU/title_logo.png"

# the studio's mark for a corner of the menu
convert -size 240x44 xc:black -font "$SERIF_BOLD" -fill white -pointsize 19 -gravity west \
    -annotate +46+0 "Brasswick Studio" brand_mask.miff
convert -size 240x44 xc:black -fill white -draw "$(gear 21 22 16 10)" -fill black -draw "circle 21,22 21,28" \
    brand_gear.miff
convert brand_mask.miff brand_gear.miff -compose lighten -composite brand_all.miff
brass 240 44 brand_fill.miff
metal_text brand_all.miff brand_fill.miff brand.miff
png brand.miff "$MENU/brand.png"

# ---- dialogs -------------------------------------------------------------------
# The window frame: 256x256, cut as a nine-part style with 64-pixel corners;
# the edges and the 128x128 interior repeat seamlessly when tiled.
convert -seed 17 -size 128x128 xc:gray50 +noise gaussian -colorspace gray -virtual-pixel tile -blur 0x3 \
    -normalize +level 44%,56% \( +clone \) +append \( +clone \) -append paper_noise.miff
convert -seed 19 -size 128x128 xc:gray50 +noise gaussian -colorspace gray -virtual-pixel tile -blur 0x0.8 \
    -normalize +level 47%,53% \( +clone \) +append \( +clone \) -append paper_grain.miff
convert -size 256x256 xc:'#221c17' paper_noise.miff -compose overlay -composite \
    paper_grain.miff -compose overlay -composite paper.miff
# brass rim with rounded corners, an inner gold line, rivets in the corners
rrect 256 256 2 22 frame_outer.miff
rrect 256 256 12 14 frame_inner.miff
brass 256 256 frame_brass0.miff
# the brass of the rim runs along each edge: lighter outside, darker inside
convert frame_inner.miff -negate -blur 0x3 frame_rim_shade.miff
convert frame_outer.miff -blur 0x1.5 -shade 135x40 -normalize -level 25%,75% frame_bevel.miff
convert -size 256x256 xc:'#8a6630' \( -seed 23 -size 256x256 xc:gray50 +noise gaussian -colorspace gray \
    -virtual-pixel tile -motion-blur 0x10+0 -level 40%,60% \) -compose overlay -composite \
    frame_bevel.miff -compose overlay -composite frame_rim.miff
convert frame_inner.miff -negate -morphology dilate disk:1 -blur 0x4 -negate -level 0,100% frame_inner_shade.miff
convert paper.miff frame_inner_shade.miff -compose multiply -composite frame_paper.miff
convert frame_rim.miff frame_paper.miff frame_inner.miff -compose over -composite \
    -fill none -stroke '#a8843c' -strokewidth 1.5 -draw "roundrectangle 20,20 235,235 8,8" \
    -stroke '#3a2a14' -strokewidth 1 -draw "roundrectangle 22,22 233,233 7,7" \
    -stroke '#1a1008' -fill '#c89a4a' -draw "circle 30,30 30,34" -draw "circle 225,30 225,34" \
    -draw "circle 30,225 30,229" -draw "circle 225,225 225,229" frame_face.miff
masked frame_face.miff frame_outer.miff frame_all.miff
png frame_all.miff "$MENU/dialog_frame.png"

# a title plate for the top of a dialog (the title is written by a font)
plaque 360 52 normal header.miff
convert -size 440x52 xc:none \
    -fill none -stroke '#c89a4a' -strokewidth 2 \
    -draw "path 'M 40,26 C 30,10 14,14 8,26 C 14,38 30,42 40,26'" \
    -draw "path 'M 400,26 C 410,10 426,14 432,26 C 426,38 410,42 400,26'" \
    -strokewidth 1 -draw "line 2,26 40,26" -draw "line 400,26 438,26" \
    header.miff -geometry +40+0 -compose over -composite header_all.miff
png header_all.miff "$MENU/dialog_header.png"

# the dialogs' push button, blank: its caption is written by the font
for style in "${STATES[@]}"; do plaque 180 44 $style db_$style.miff; done
png db_normal.miff db_pushed.miff db_hover.miff db_disabled.miff -append "$MENU/button.png"

# ---- check box: four 28x28 glyphs of the box, and the check mark --------------
checkbox_glyph() { # style out
    local face='#17120e' rim='#c8a050'
    case $1 in
        hover) face='#3a2814'; rim='#f0cc78' ;;
        pushed) face='#0c0806'; rim='#9a7a3c' ;;
        disabled) face='#1a1a1a'; rim='#6a665e' ;;
    esac
    convert -size 28x28 xc:none -fill "$rim" -draw "roundrectangle 1,1 26,26 5,5" \
        -fill '#3a2810' -draw "roundrectangle 3,3 24,24 4,4" -fill "$face" -draw "roundrectangle 4,4 23,23 3,3" \
        \( -size 28x28 xc:none -fill none -stroke '#00000090' -strokewidth 2 -draw "line 5,6 22,6" -draw "line 5,6 5,22" -blur 0x1 \) \
        -compose over -composite "$2"
}
for style in "${STATES[@]}"; do checkbox_glyph $style cb_$style.miff; done
png cb_normal.miff cb_pushed.miff cb_hover.miff cb_disabled.miff -append "$MENU/checkbox.png"
convert -size 28x28 xc:none -fill none -stroke '#1c0f05' -strokewidth 5 -draw "polyline 7,14 12,20 22,6" \
    -stroke '#f4cc6a' -strokewidth 3 -draw "polyline 7,14 12,20 22,6" check.miff
png check.miff "$MENU/checkbox_check.png"

# ---- slider: the groove, and the thumb's four glyphs (22x34 each) -------------
convert -size 280x20 xc:none -fill '#6a5028' -draw "roundrectangle 0,4 279,15 5,5" \
    -fill '#0e0a07' -draw "roundrectangle 2,6 277,13 4,4" \
    -fill none -stroke '#00000080' -draw "line 4,7 275,7" \
    -stroke '#b08a44' -strokewidth 1 -draw "line 4,16 275,16" slider_track.miff
png slider_track.miff "$MENU/slider_track.png"
thumb_glyph() { # style out
    local lift=0 mod=100,100
    case $1 in hover) mod=118,110 ;; pushed) mod=85,100; lift=1 ;; disabled) mod=70,10 ;; esac
    brass 22 34 th_brass.miff
    rrect 22 34 1 6 th_mask.miff
    bevel th_mask.miff th_bevel.miff
    convert th_brass.miff th_bevel.miff -compose overlay -composite \
        -fill '#3a2610' -draw "rectangle 10,8 11,25" -fill '#fff0c0' -draw "rectangle 12,8 12,25" \
        -modulate $mod th_face.miff
    masked th_face.miff th_mask.miff "$2"
}
for style in "${STATES[@]}"; do thumb_glyph $style th_$style.miff; done
png th_normal.miff th_pushed.miff th_hover.miff th_disabled.miff -append "$MENU/slider_thumb.png"

# ---- scroll bar (vertical, 24 wide) -------------------------------------------
# The groove stretches along its length; the thumb is four 24x60 glyphs side
# by side, each cut as a nine-part style (AutoSlice of its own rectangle, 8x20
# pieces); the arrow buttons are 24x24 glyph strips.
convert -size 24x240 xc:'#0e0a07' -fill '#2a2016' -draw "rectangle 0,0 2,239" -draw "rectangle 21,0 23,239" \
    -fill '#6a5028' -draw "rectangle 0,0 0,239" -draw "rectangle 23,0 23,239" scroll_track.miff
png scroll_track.miff "$MENU/scroll_track.png"
scroll_thumb() { # style out
    local mod=100,100
    case $1 in hover) mod=118,110 ;; pushed) mod=85,100 ;; disabled) mod=70,10 ;; esac
    brass 60 24 st_brass.miff
    convert st_brass.miff -rotate 90 st_brass_v.miff
    rrect 24 60 2 8 st_mask.miff
    bevel st_mask.miff st_bevel.miff
    convert st_brass_v.miff st_bevel.miff -compose overlay -composite \
        -fill '#3a2610' -draw "rectangle 7,26 16,26" -draw "rectangle 7,29 16,29" -draw "rectangle 7,32 16,32" \
        -fill '#fff0c0' -draw "rectangle 7,27 16,27" -draw "rectangle 7,30 16,30" -draw "rectangle 7,33 16,33" \
        -modulate $mod st_face.miff
    masked st_face.miff st_mask.miff "$2"
}
for style in "${STATES[@]}"; do scroll_thumb $style st_$style.miff; done
png st_normal.miff st_pushed.miff st_hover.miff st_disabled.miff +append "$MENU/scroll_thumb.png"
arrow_glyph() { # style direction out
    local mod=100,100
    case $1 in hover) mod=118,110 ;; pushed) mod=85,100 ;; disabled) mod=70,10 ;; esac
    brass 24 24 ar_brass.miff
    rrect 24 24 1 5 ar_mask.miff
    bevel ar_mask.miff ar_bevel.miff
    convert ar_brass.miff ar_bevel.miff -compose overlay -composite \
        -fill '#2a1a08' -draw "polygon 6,15 12,8 18,15" -modulate $mod ar_face.miff
    [ "$2" = down ] && convert ar_face.miff -flip ar_face.miff
    masked ar_face.miff ar_mask.miff "$3"
}
for dir in up down; do
    for style in "${STATES[@]}"; do arrow_glyph $style $dir ar_${dir}_$style.miff; done
    png ar_${dir}_normal.miff ar_${dir}_pushed.miff ar_${dir}_hover.miff ar_${dir}_disabled.miff -append "$MENU/scroll_$dir.png"
done

# ---- list and edit fields: sunken panels cut as nine-part styles ---------------
sunken() { # w h radius out
    convert -size ${1}x${2} xc:none -fill '#6a5028' -draw "roundrectangle 0,0 $(( $1 - 1 )),$(( $2 - 1 )) $3,$3" \
        -fill '#0d0a08' -draw "roundrectangle 2,2 $(( $1 - 3 )),$(( $2 - 3 )) $(( $3 - 1 )),$(( $3 - 1 ))" \
        \( -size ${1}x${2} xc:none -fill none -stroke '#000000a0' -strokewidth 3 \
           -draw "roundrectangle 3,3 $(( $1 - 3 )),$(( $2 - 3 )) $3,$3" -blur 0x2 \) -compose over -composite \
        -fill none -stroke '#b08a4460' -strokewidth 1 -draw "line $3,$(( $2 - 1 )) $(( $1 - 1 - $3 )),$(( $2 - 1 ))" "$4"
}
sunken 96 96 12 list.miff
png list.miff "$MENU/list_panel.png"
sunken 48 48 8 edit.miff
png edit.miff "$MENU/edit_field.png"
# the highlight of the chosen line of a list
convert -size 360x34 xc:black -fill '#ffb050' -draw "roundrectangle 6,4 353,29 10,10" -blur 0x5 -level 0,140% \
    sel_a.miff
convert -size 360x34 xc:'#ffb050' sel_a.miff -alpha off -compose copy_opacity -composite \
    -channel A -evaluate multiply 0.45 +channel \
    -fill none -stroke '#e8c070' -strokewidth 1 -draw "line 14,3 345,3" -draw "line 14,30 345,30" list_sel.miff
png list_sel.miff "$MENU/list_selection.png"

# ---- the mouse cursor: a brass magnifying glass ----------------------------------
# 16 frames of 48x48 in a 4x4 grid (left to right, then down); a glint
# crosses the lens in the last five. Hotspot: the lens centre, (18, 18).
convert -size 48x48 xc:none \
    -stroke '#140c06' -strokewidth 9 -draw "line 29,29 43,43" \
    -stroke '#5a3418' -strokewidth 6 -draw "line 30,30 43,43" \
    -stroke '#8a5a2c' -strokewidth 2 -draw "line 31,30 42,41" \
    -stroke '#140c06' -strokewidth 8 -draw "line 27,27 31,31" \
    -stroke '#d8b060' -strokewidth 5 -draw "line 27,27 31,31" \
    -stroke '#140c06' -strokewidth 7 -fill none -draw "circle 18,18 18,32" \
    -stroke '#c89a48' -strokewidth 4 -draw "circle 18,18 18,32" \
    -stroke '#fff0b8' -strokewidth 1 -draw "arc 5,5 31,31 200,260" \
    -stroke none -fill '#b8d0e860' -draw "circle 18,18 18,30" \
    -fill '#ffffff50' -draw "ellipse 14,13 5,3 -40,320" cursor_base.miff
frames=()
for k in $(seq 0 15); do
    if [ $k -ge 11 ]; then
        p=$(( (k - 11) * 7 - 6 ))
        convert -size 48x48 xc:none -stroke white -strokewidth 3 -draw "line $(( 6 + p )),34 $(( 20 + p )),4" -blur 0x1 \
            -channel A -evaluate multiply 0.8 +channel glint_raw.miff
        convert -size 48x48 xc:black -fill white -draw "circle 18,18 18,30" lens_mask.miff
        convert glint_raw.miff \( +clone -alpha extract lens_mask.miff -compose multiply -composite \) \
            -alpha off -compose copy_opacity -composite glint.miff
        convert cursor_base.miff glint.miff -compose over -composite cur_$k.miff
    else
        cp cursor_base.miff cur_$k.miff
    fi
    frames+=(cur_$k.miff)
done
montage "${frames[@]}" -tile 4x4 -geometry 48x48+0+0 -background none cursor_grid.miff
png cursor_grid.miff "$MENU/cursor_magnifier.png"
