#!/usr/bin/env bash
# Lays the made art out the way the menus will show it, for a look by eye:
#   bash tools/demo-data/contact-sheet.sh OUTPUT-FOLDER
# writes menu.png (the main menu with a dialog open), loading.png and
# sheet.png (every image on a grey ground) into OUTPUT-FOLDER. Nothing here
# goes into the data tree.
source "$(dirname "$0")/lib.sh"
DEST=${1:?usage: contact-sheet.sh OUTPUT-FOLDER}
mkdir -p "$DEST"
new_work
cd "$WORK"
M=$OUT/Images/Menu; LM=$LANG_DIR/Images/Menu; L=$OUT/Images/LoadingScreen; LL=$LANG_DIR/Images/LoadingScreen
F=$LANG_DIR/Fonts

# nine W H IMAGE CORNER OUT: IMAGE drawn as a nine-part style into WxH,
# corners CORNER pixels square, edges and interior tiled.
nine() {
    local w=$1 h=$2 img=$3 c=$4 out=$5 iw ih
    read -r iw ih < <(identify -format '%w %h\n' "$img")
    local ew=$(( iw - 2 * c )) eh=$(( ih - 2 * c ))
    convert "$img" -crop ${ew}x${eh}+$c+$c +repage n_in.miff
    convert "$img" -crop ${ew}x${c}+$c+0 +repage n_t.miff
    convert "$img" -crop ${ew}x${c}+$c+$(( ih - c )) +repage n_b.miff
    convert "$img" -crop ${c}x${eh}+0+$c +repage n_l.miff
    convert "$img" -crop ${c}x${eh}+$(( iw - c ))+$c +repage n_r.miff
    convert -size ${w}x${h} xc:none \
        \( -size $(( w - 2 * c ))x$(( h - 2 * c )) tile:n_in.miff \) -geometry +$c+$c -composite \
        \( -size $(( w - 2 * c ))x$c tile:n_t.miff \) -geometry +$c+0 -composite \
        \( -size $(( w - 2 * c ))x$c tile:n_b.miff \) -geometry +$c+$(( h - c )) -composite \
        \( -size ${c}x$(( h - 2 * c )) tile:n_l.miff \) -geometry +0+$c -composite \
        \( -size ${c}x$(( h - 2 * c )) tile:n_r.miff \) -geometry +$(( w - c ))+$c -composite \
        \( "$img" -crop ${c}x${c}+0+0 +repage \) -geometry +0+0 -composite \
        \( "$img" -crop ${c}x${c}+$(( iw - c ))+0 +repage \) -geometry +$(( w - c ))+0 -composite \
        \( "$img" -crop ${c}x${c}+0+$(( ih - c )) +repage \) -geometry +0+$(( h - c )) -composite \
        \( "$img" -crop ${c}x${c}+$(( iw - c ))+$(( ih - c )) +repage \) -geometry +$(( w - c ))+$(( h - c )) -composite \
        "$out"
}
# glyph IMAGE INDEX COUNT [h]: one glyph of a strip (vertical unless h)
glyph() {
    local iw ih; read -r iw ih < <(identify -format '%w %h\n' "$1")
    if [ "${4:-v}" = h ]; then convert "$1" -crop $(( iw / $3 ))x$ih+$(( iw / $3 * $2 ))+0 +repage "g_$2_$(basename "$1").miff"
    else convert "$1" -crop ${iw}x$(( ih / $3 ))+0+$(( ih / $3 * $2 )) +repage "g_$2_$(basename "$1").miff"; fi
    echo "g_$2_$(basename "$1").miff"
}
# text FONT-SIZE COLOUR TEXT: a label in the given DejaVu face, as the
# bitmap font would print it
text() { convert -background none -font "$1" -pointsize "$2" -fill "$3" label:"$4" "t_$RANDOM.miff" && ls -t t_*.miff | head -1; }

# ---- the main menu with the options dialog over it ----------------------------
ffmpeg -v error -y -i "$OUT/Video/waves.mov" -vf "select=eq(n\,40)" -vsync 0 video.png
convert "$M/menu_background.jpg" \( video.png -evaluate multiply 0.7529 \) -geometry +0+608 -composite back.png
# the particles as they stand half a minute after the menu fired them
python3 "$HERE/particle-preview.py" back.png back_fx.png 30 "$OUT/Images/Particles" \
    "$OUT/Particles/WindowsLight.psys@730,525" "$OUT/Particles/Fog.psys@700,600"
convert back_fx.png "$LM/title_logo.png" -geometry +20+14 -composite \
    "$M/selector.png" -geometry +30+332 -composite menu0.miff
y=280; i=0
for b in play options help credits exit; do
    state=0; [ $b = options ] && state=2
    convert menu0.miff "$(glyph "$LM/btn_$b.png" $state 4)" -geometry +70+$y -composite menu0.miff
    y=$(( y + 70 ))
done
convert menu0.miff "$M/welcome_panel.png" -geometry +40+652 -composite \
    "$(text "$SERIF" 17 '#e8d4a0' 'Welcome back,')" -geometry +62+660 -composite \
    "$(text "$SERIF_BOLD" 20 '#ffe8b0' 'Inspector Hale')" -geometry +62+682 -composite \
    "$(glyph "$LM/btn_change_profile.png" 0 4)" -geometry +178+722 -composite \
    "$M/brand.png" -geometry +770+716 -composite menu1.miff
# options dialog, 520x400 at the centre
nine 520 400 "$M/dialog_frame.png" 64 dlg.miff
convert dlg.miff "$M/dialog_header.png" -geometry +40+14 -composite \
    "$(text "$SERIF_BOLD" 26 '#f0d890' 'Options')" -gravity north -geometry +0+22 -composite -gravity northwest \
    "$(text "$SERIF" 19 '#e8d4a0' 'Sound')" -geometry +60+104 -composite \
    "$M/slider_track.png" -geometry +190+106 -composite "$(glyph "$M/slider_thumb.png" 0 4)" -geometry +370+99 -composite \
    "$(text "$SERIF" 19 '#e8d4a0' 'Music')" -geometry +60+154 -composite \
    "$M/slider_track.png" -geometry +190+156 -composite "$(glyph "$M/slider_thumb.png" 2 4)" -geometry +270+149 -composite \
    "$(glyph "$M/checkbox.png" 0 4)" -geometry +60+200 -composite "$M/checkbox_check.png" -geometry +60+200 -composite \
    "$(text "$SERIF" 19 '#e8d4a0' 'Full screen')" -geometry +100+201 -composite \
    "$(glyph "$M/checkbox.png" 2 4)" -geometry +60+244 -composite \
    "$(text "$SERIF" 19 '#e8d4a0' 'Show tips')" -geometry +100+245 -composite \
    "$(glyph "$M/button.png" 0 4)" -geometry +70+320 -composite \
    "$(text "$SERIF_BOLD" 19 '#f0d890' 'Apply')" -geometry +132+329 -composite \
    "$(glyph "$M/button.png" 2 4)" -geometry +270+320 -composite \
    "$(text "$SERIF_BOLD" 19 '#fff4d0' 'Cancel')" -geometry +326+329 -composite dlg1.miff
convert menu1.miff \( -size 1024x768 xc:'#00000060' \) -composite dlg1.miff -geometry +252+184 -composite "$DEST/menu.png"
convert menu1.miff "$DEST/menu_plain.png"

# ---- the loading screen, two thirds loaded --------------------------------------
convert "$L/loading_background.jpg" \( "$L/loading_inlay.png" -channel A -evaluate multiply 0.66 +channel \) \
    -geometry +312+130 -composite "$LL/loading_title.png" -geometry +162+20 -composite \
    "$L/seal.png" -geometry +836+600 -composite "$L/progress_groove.png" -geometry +210+648 -composite \
    \( "$L/progress_fill.png" -resize 387x16! \) -geometry +319+656 -composite \
    "$L/progress_frame.png" -geometry +202+640 -composite \
    "$LL/loading_caption.png" -geometry +392+696 -composite "$DEST/loading.png"

# ---- the desk's close-up framed over the darkened study, as play draws it -------
# The study with its lamp and drawer, darkened; the close-up centred in the
# 845x768 game window; its frame 10 pixels larger, cut in nine parts of 16.
O=$OUT/Investigations/Demo/Office/Images; Z=$OUT/Investigations/Demo/zoom_Desk/Images
FR=$OUT/Images/GamePanel/closeup_frame.png
piece() { convert "$FR" -crop "16x16+$1+$2" +repage ${3:+-resize "$3!"} "$4"; }
piece 0 0 "" tl.miff; piece 32 0 "" tr.miff; piece 0 32 "" bl.miff; piece 32 32 "" br.miff
piece 16 0 498x16 t.miff; piece 16 32 498x16 b.miff; piece 0 16 16x368 l.miff; piece 32 16 16x368 r.miff
convert "$O/background.jpg" "$O/lamp.png" -geometry +290+405 -composite "$O/desk_drawer.png" -geometry +224+592 -composite \
    -fill '#000000b0' -draw "rectangle 0,0 845,768" \
    \( "$Z/background.jpg" "$Z/watch.png" -geometry +238+212 -composite \) -geometry +162+189 -composite \
    tl.miff -geometry +157+184 -composite tr.miff -geometry +671+184 -composite \
    bl.miff -geometry +157+568 -composite br.miff -geometry +671+568 -composite \
    t.miff -geometry +173+184 -composite b.miff -geometry +173+568 -composite \
    l.miff -geometry +157+200 -composite r.miff -geometry +671+200 -composite "$DEST/closeup.png"

# ---- every picture on a grey ground, with its name -------------------------------
tiles=()
for f in "$M"/*.png "$LM"/*.png "$L"/*.png "$LL"/*.png "$OUT"/Images/Particles/*.png "$F"/*.png \
    "$OUT"/Images/*_p*.png "$Z"/*.png; do
    tiles+=("$f")
done
montage -background '#5a5f6a' -fill white -font "$SANS" -pointsize 11 -label '%t\n%wx%h' \
    "${tiles[@]}" -geometry '300x260>+8+8' -tile 6x "$DEST/sheet.png"
echo "contact sheets in $DEST: menu.png menu_plain.png loading.png closeup.png sheet.png"
