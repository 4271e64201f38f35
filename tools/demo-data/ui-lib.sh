# Drawing helpers of the interface art; sourced after lib.sh, inside $WORK.

# brass W H OUT: brushed brass, dark at the edges, bright along the middle.
# The brush strokes wrap round (virtual pixels tiled): blurred against the
# plain edge they would smear its last column into stripes along the right.
brass() {
    local w=$1 h=$2 out=$3 half=$(( ($2 + 1) / 2 ))
    convert \( -size ${w}x${half} gradient:'#f4d98a'-'#6a4a1c' -flip \) \
            \( -size ${w}x${half} gradient:'#f4d98a'-'#4a3214' \) -append -crop ${w}x${h}+0+0 +repage \
            \( -seed 5 -size ${w}x${h} xc:gray50 +noise gaussian -colorspace gray \
               -virtual-pixel tile -motion-blur 0x12+0 -level 30%,70% \) \
            -compose overlay -composite "$out"
}

# enamel W H TOP BOTTOM OUT: the dark painted field inside a frame.
enamel() {
    local w=$1 h=$2 out=$5
    convert -size ${w}x${h} gradient:"$3"-"$4" \
            \( -seed 9 -size ${w}x${h} xc:gray50 +noise gaussian -colorspace gray -blur 0x1.5 -normalize +level 40%,60% \) \
            -compose overlay -composite "$out"
}

# rrect W H INSET RADIUS OUT: a white rounded rectangle on black, as a mask.
rrect() {
    local w=$1 h=$2 i=$3 r=$4
    convert -size ${w}x${h} xc:black -fill white \
        -draw "roundrectangle $i,$i $(( w - 1 - i )),$(( h - 1 - i )) $r,$r" "$5"
}

# masked IMAGE MASK OUT: IMAGE with MASK as its alpha.
masked() {
    convert "$1" "$2" -alpha off -compose copy_opacity -composite "$3"
}

# bevel MASK OUT: light and shade of a raised edge along MASK, as a grey
# overlay (50% = no change).
bevel() {
    convert "$1" -blur 0x1.5 -shade 135x40 -normalize -level 20%,80% "$2"
}

# plaque W H STYLE OUT: a brass-framed enamel plaque, the look of the menu's
# buttons and panels. STYLE: normal, hover, pushed, disabled.
plaque() {
    local w=$1 h=$2 style=$3 out=$4 top bottom
    case $style in
        hover) top='#4a3119'; bottom='#2a1a0e' ;;
        pushed) top='#120c08'; bottom='#1e150d' ;;
        *) top='#2a211a'; bottom='#15110d' ;;
    esac
    brass "$w" "$h" p_brass.miff
    rrect "$w" "$h" 0 12 p_outer.miff
    rrect "$w" "$h" 4 9 p_inner.miff
    enamel "$w" "$h" "$top" "$bottom" p_enamel.miff
    bevel p_outer.miff p_bevel_o.miff
    convert p_inner.miff -negate -blur 0x2 -level 50%,100% -negate p_inner_shadow.miff
    convert p_brass.miff p_bevel_o.miff -compose overlay -composite \
        \( p_enamel.miff p_inner_shadow.miff -compose multiply -composite \) p_inner.miff -compose over -composite \
        -fill none -stroke '#b08a44' -strokewidth 1 -draw "roundrectangle 7,7 $(( w - 8 )),$(( h - 8 )) 6,6" \
        p_face.miff
    if [ "$style" = hover ]; then
        convert -size ${w}x${h} xc:black -fill '#ffb050' -draw "ellipse $(( w / 2 )),$(( h / 2 )) $(( w / 2 - 10 )),$(( h / 2 - 6 )) 0,360" \
            -blur 0x12 -level 0,160% p_warm.miff
        convert p_face.miff p_warm.miff -compose screen -composite p_face.miff
    fi
    if [ "$style" = pushed ]; then
        convert p_face.miff -modulate 80,100 p_face.miff
    fi
    if [ "$style" = disabled ]; then
        convert p_face.miff -modulate 70,15 p_face.miff
    fi
    masked p_face.miff p_outer.miff "$out"
}

# caption IMAGE TEXT SIZE STYLE OUT: TEXT engraved on the centre of IMAGE in
# DejaVu Serif Bold, coloured for the button's STYLE.
caption() {
    local img=$1 text=$2 size=$3 style=$4 out=$5 fill dy=0
    case $style in
        hover) fill='#fff1c4' ;;
        pushed) fill='#c8a45a'; dy=2 ;;
        disabled) fill='#7a7468' ;;
        *) fill='#e8c878' ;;
    esac
    local w h; read -r w h < <(identify -format '%w %h\n' "$img")
    convert -size ${w}x${h} xc:none -font "$SERIF_BOLD" -pointsize "$size" -gravity center \
        -fill "$fill" -annotate +0+$dy "$text" c_text.miff
    convert c_text.miff -alpha extract -blur 0x1.2 -level 0,60% c_shadow_a.miff
    convert -size ${w}x${h} xc:black c_shadow_a.miff -alpha off -compose copy_opacity -composite -roll +1+2 c_shadow.miff
    if [ "$style" = hover ]; then
        convert c_text.miff -alpha extract -blur 0x5 -level 0,70% c_glow_a.miff
        convert -size ${w}x${h} xc:'#ffa840' c_glow_a.miff -alpha off -compose copy_opacity -composite c_glow.miff
        convert "$img" c_glow.miff -composite c_shadow.miff -composite c_text.miff -composite "$out"
    else
        convert "$img" c_shadow.miff -composite c_text.miff -composite "$out"
    fi
}

# gear CX CY R TEETH: the draw command of a gear wheel's outline (a polygon).
gear() {
    awk -v cx="$1" -v cy="$2" -v r="$3" -v n="$4" 'BEGIN{ pi=3.14159265; printf "polygon";
        for (i=0; i<n*4; i++) { a=i*pi/(n*2); rr=(i%4<2)? r : r*0.84;
            printf " %.1f,%.1f", cx+rr*cos(a+pi/(n*4)), cy+rr*sin(a+pi/(n*4)) } }'
}

# metal_text MASK FILL OUT: letters cut by MASK (white on black) from the
# metal FILL, with a bevel, a dark rim and a warm glow around them.
metal_text() {
    local mask=$1 fill=$2 out=$3
    convert "$mask" -blur 0x1.2 -shade 120x32 -normalize -level 15%,85% mt_bevel.miff
    convert "$fill" mt_bevel.miff -compose overlay -composite "$mask" -alpha off -compose copy_opacity -composite mt_face.miff
    convert "$mask" -morphology dilate disk:2.5 -blur 0x0.7 mt_rim_a.miff
    convert "$mask" -morphology dilate disk:4 -blur 0x9 -level 0,90% mt_glow_a.miff
    local size; size=$(identify -format '%wx%h' "$mask")
    convert -size "$size" xc:'#ff9e3a' mt_glow_a.miff -alpha off -compose copy_opacity -composite \
        \( -size "$size" xc:'#1c0f05' mt_rim_a.miff -alpha off -compose copy_opacity -composite \) -compose over -composite \
        mt_face.miff -compose over -composite "$out"
}

# panel_photo FACE OUT: a 134x134 face in the play panel's brass photo
# frame, 150x150, written as OUT.
panel_photo() {
    brass 150 150 photo_brass.miff
    rrect 150 150 0 8 photo_outer.miff
    bevel photo_outer.miff photo_bevel.miff
    convert photo_brass.miff photo_bevel.miff -compose overlay -composite \
        "$1" -geometry +8+8 -compose over -composite \
        \( -size 150x150 xc:none -fill none -stroke '#3a2810' -strokewidth 2 -draw "rectangle 7,7 142,142" \) -composite \
        photo_outer.miff -alpha off -compose copy_opacity -composite photo.miff
    png photo.miff "$2"
}

# panel_cameo FACE OUT: an 84x84 face as the message box's round cameo in a
# brass ring, 92x92, written as OUT.
panel_cameo() {
    convert -size 92x92 xc:none -fill '#c8a050' -draw "circle 46,46 46,1" -fill '#5a4018' -draw "circle 46,46 46,4" \
        \( "$1" \( -size 84x84 xc:black -fill white -draw "circle 42,42 42,2" \) -alpha off -compose copy_opacity -composite \) \
        -geometry +4+4 -compose over -composite icon.miff
    png icon.miff "$2"
}

# portrait W H HAIR DRESS OUT: head and shoulders on a dim ground
portrait() {
    local w=$1 h=$2 hair=$3 dress=$4 out=$5
    local cx=$(( w / 2 )) fy=$(( h * 42 / 100 )) rx=$(( w * 19 / 100 )) ry=$(( h * 23 / 100 ))
    convert -size ${w}x${h} radial-gradient:'#6a5a48'-'#231a12' \
        -fill "$hair" -draw "ellipse $cx,$((fy - ry / 5)) $((rx * 14 / 10)),$((ry * 12 / 10)) 0,360" \
        -fill "$hair" -draw "ellipse $cx,$((fy - ry)) $((rx * 7 / 10)),$((ry * 4 / 10)) 0,360" \
        -fill "$dress" -draw "ellipse $cx,$((h + h / 8)) $((w * 48 / 100)),$((h * 36 / 100)) 0,360" \
        -fill '#e9c6a5' -draw "rectangle $((cx - rx * 4 / 10)),$((fy + ry * 6 / 10)) $((cx + rx * 4 / 10)),$((fy + ry * 14 / 10))" \
        -fill '#f0cfae' -draw "ellipse $cx,$fy $rx,$ry 0,360" \
        -fill "$hair" -draw "ellipse $((cx - rx / 2)),$((fy - ry * 7 / 10)) $((rx * 7 / 10)),$((ry * 4 / 10)) 0,360" \
        -draw "ellipse $((cx + rx / 2)),$((fy - ry * 7 / 10)) $((rx * 7 / 10)),$((ry * 4 / 10)) 0,360" \
        -fill white -draw "ellipse $((cx - rx * 4 / 10)),$((fy - ry / 10)) $((rx / 5)),$((ry / 10)) 0,360" \
        -draw "ellipse $((cx + rx * 4 / 10)),$((fy - ry / 10)) $((rx / 5)),$((ry / 10)) 0,360" \
        -fill '#3a6a4a' -draw "circle $((cx - rx * 4 / 10)),$((fy - ry / 10)) $((cx - rx * 4 / 10 + rx / 10 + 1)),$((fy - ry / 10))" \
        -draw "circle $((cx + rx * 4 / 10)),$((fy - ry / 10)) $((cx + rx * 4 / 10 + rx / 10 + 1)),$((fy - ry / 10))" \
        -fill none -stroke '#5a3420' -strokewidth $(( w / 90 + 1 )) \
        -draw "arc $((cx - rx * 7 / 10)),$((fy - ry * 4 / 10)) $((cx - rx / 6)),$((fy - ry / 10)) 200,330" \
        -draw "arc $((cx + rx / 6)),$((fy - ry * 4 / 10)) $((cx + rx * 7 / 10)),$((fy - ry / 10)) 210,340" \
        -stroke '#c8907a' -draw "line $cx,$fy $((cx - rx / 10)),$((fy + ry * 3 / 10))" \
        -stroke none -fill '#b04a48' -draw "ellipse $cx,$((fy + ry * 55 / 100)) $((rx * 3 / 10)),$((ry / 12 + 1)) 0,360" \
        -fill '#f6e6c8' -draw "polygon $((cx - rx * 7 / 10)),$((h * 86 / 100)) $cx,$((h * 96 / 100)) $((cx + rx * 7 / 10)),$((h * 86 / 100)) $cx,$((h * 90 / 100))" \
        -blur 0x0.6 "$out"
}
