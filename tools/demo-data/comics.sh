#!/usr/bin/env bash
# The investigation "Demo"'s opening comic strip "intro": two painted pages
# of 1024x768, three panels each on cream paper with ink borders, captions
# and a speech balloon.
#   intro_p1.jpg  the detective reaches the clock shop at night: the foggy
#                 street with the shop under a gas lamp; Alice at the
#                 unlocked door; the window's clocks all stopped
#   intro_p2.jpg  inside: the dark shop with her lantern among the clocks;
#                 her call into the silence; at the back, the study door
#                 ajar with lamplight spilling out
# The game finds them as investigations:Demo/Comics/intro_p<N>.jpg.
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
DEST=$OUT/Investigations/Demo/Comics
INK='#15110d'

# paper: cream with a faint fibre, shared by both pages
convert -seed 61 -size 1024x768 xc:gray50 +noise gaussian -colorspace gray -blur 0x1 -normalize \
    +level 42%,58% paper_noise.miff
convert -size 1024x768 xc:'#efe4c8' paper_noise.miff -compose softlight -composite paper.miff

# panel IN X Y PAGE: puts a panel on the page with an ink border
panel() {
    local in=$1 x=$2 y=$3 page=$4
    local w h
    w=$(identify -format %w "$in")
    h=$(identify -format %h "$in")
    convert "$page" "$in" -geometry +$x+$y -compose over -composite \
        -fill none -stroke "$INK" -strokewidth 5 -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" "$page"
}

# caption X Y W TEXT PAGE: a yellowed caption box in the panel's corner,
# as high as its text needs
caption() {
    local x=$1 y=$2 w=$3 text=$4 page=$5
    convert -size ${w}x -background '#f3dc9a' -fill "$INK" -font "$SERIF_BOLD" -pointsize 19 \
        caption:"$text" -bordercolor '#f3dc9a' -border 8 cap.miff
    local h
    h=$(identify -format %h cap.miff)
    convert "$page" cap.miff -geometry +$x+$y -compose over -composite \
        -fill none -stroke "$INK" -strokewidth 3 \
        -draw "rectangle $x,$y $((x + w + 15)),$((y + h - 1))" "$page"
}

# a night sky: deep blue to a foggy grey-green at the horizon
sky() {
    local w=$1 h=$2 out=$3
    convert -size ${w}x${h} gradient:'#0b1424'-'#34403e' "$out"
}

# fog: soft noise, light at the bottom
fog() {
    local w=$1 h=$2 seed=$3 out=$4
    convert -seed "$seed" -size $((w / 8))x$((h / 8)) xc:gray50 +noise gaussian -colorspace gray \
        -resize ${w}x${h}\! -blur 0x12 -normalize -level 30%,100% \
        \( -size ${w}x${h} gradient:black-white \) -compose multiply -composite \
        -background '#9fb0a8' -alpha shape -channel A -evaluate multiply 0.45 +channel "$out"
}

# ---- page 1 -----------------------------------------------------------------
# A: the street (964x340): houses against the sky, the shop in the middle
# with its round clock sign, a gas lamp in front, fog over the cobbles
sky 964 340 a.miff
houses="fill #10161c polygon 0,340 0,120 70,120 70,90 150,90 150,150 250,150 250,70 300,40 350,70 350,340 "
houses+="polygon 640,340 640,90 700,60 760,90 760,130 860,130 860,100 964,100 964,340 "
windows="fill #e8b050 rectangle 40,170 62,200 rectangle 96,200 118,230 rectangle 800,170 822,200 "
windows+="fill #3a3020 rectangle 190,190 212,220 rectangle 890,150 912,180 rectangle 720,200 742,230 "
shop="fill #3a2a1c rectangle 350,110 640,340 fill #2a1c12 polygon 340,110 495,40 650,110 "
shop+="fill #1c120c rectangle 370,160 620,200 "
shop+="fill #0e1418 rectangle 380,215 520,320 fill #0a0d10 rectangle 545,215 610,340 "
shop+="fill #b08a3c circle 570,274 574,274 "
shop+="fill none stroke #b08a3c stroke-width 4 rectangle 380,215 520,320 line 450,215 450,320 line 380,268 520,268 "
sign="fill #c8a050 circle 495,70 495,40 fill #f0e6c8 circle 495,70 495,46 "
sign+="stroke #15110d stroke-width 3 line 495,70 495,52 line 495,70 508,76 fill #15110d circle 495,70 495,67 "
convert a.miff -fill '#f4f0d8' -draw "circle 860,60 860,34" -fill '#0b1424' -draw "circle 850,52 850,30" \
    -draw "$houses" -draw "$windows" -draw "$shop" -draw "$sign" \
    -fill '#c8a050' -font "$SERIF_BOLD" -pointsize 20 -annotate +420+188 'CLOCKS & WATCHES' \
    a1.miff
# the gas lamp and its glow
convert -size 964x340 xc:none -fill '#ffd88066' -draw "circle 250,150 250,70" -blur 0x30 glow.miff
convert a1.miff glow.miff -compose screen -composite \
    -fill '#15110d' -draw "rectangle 246,160 254,340 polygon 232,160 268,160 262,128 238,128" \
    -fill '#ffe8a0' -draw "rectangle 240,132 260,156" a2.miff
fog 964 340 62 fog_a.miff
convert a2.miff \( -size 964x40 xc:'#1a1e20' \) -geometry +0+300 -compose over -composite \
    fog_a.miff -compose over -composite panel_a.miff

# B: Alice at the door (476x330): the door in lamplight, her dark coat and
# hat from behind, a hand on the handle
convert -size 476x330 gradient:'#2a2218'-'#100c08' \
    -fill '#3c2a1a' -draw "rectangle 140,20 360,330" \
    -fill '#2c1e12' -draw "rectangle 160,40 340,170 rectangle 160,190 340,320" \
    -fill '#0e1418' -draw "rectangle 180,56 320,156" \
    -fill '#c8a050' -draw "circle 330,200 330,192" \
    -fill '#efe4c8' -draw "polygon 244,64 312,64 308,100 248,100" \
    -fill '#15110d' -font "$SANS_BOLD" -pointsize 14 -annotate +250+88 'CLOSED' \
    b1.miff
convert -size 476x330 xc:none -fill '#ffd0704a' -draw "circle 60,40 60,-120" -blur 0x40 glow_b.miff
alice="fill #0c0a10 polygon 120,330 150,200 170,170 230,170 250,200 270,330 "
alice+="polygon 240,200 300,190 330,196 326,206 296,210 252,226 "
alice+="circle 200,150 200,122 fill #16121a ellipse 200,124 52,10 0,360 rectangle 170,88 230,124 "
alice+="fill #5a1e22 rectangle 170,114 230,122 "
convert b1.miff glow_b.miff -compose screen -composite -draw "$alice" panel_b.miff

# C: the shop window close up (476x330): three clock faces, every one at
# ten to twelve, behind glass with a moonlit glint
clock() {
    local cx=$1 cy=$2 r=$3
    local hx hy mx my
    # the hour hand just short of twelve, the minute hand at ten to
    hx=$cx; hy=$((cy - r * 5 / 10))
    mx=$((cx - r * 7 / 10)); my=$((cy - r * 4 / 10))
    printf 'fill #8a6a2c circle %d,%d %d,%d ' "$cx" "$cy" "$cx" $((cy - r - 6))
    printf 'fill #efe4c8 circle %d,%d %d,%d ' "$cx" "$cy" "$cx" $((cy - r))
    for a in 0 30 60 90 120 150 180 210 240 270 300 330; do
        awk -v cx="$cx" -v cy="$cy" -v r="$r" -v a="$a" 'BEGIN {
            t = a * 3.14159265 / 180
            printf "fill #15110d circle %d,%d %d,%d ", cx + sin(t) * r * 0.82, cy - cos(t) * r * 0.82,
                cx + sin(t) * r * 0.82 + 2, cy - cos(t) * r * 0.82 }'
    done
    printf 'stroke #15110d stroke-width 5 line %d,%d %d,%d ' "$cx" "$cy" "$hx" "$hy"
    printf 'stroke-width 3 line %d,%d %d,%d stroke none ' "$cx" "$cy" "$mx" "$my"
}
convert -size 476x330 gradient:'#1c2630'-'#0a0e12' \
    -fill '#2a1c12' -draw "rectangle 0,270 476,330" \
    -draw "$(clock 110 150 70)" -draw "$(clock 280 120 52)" -draw "$(clock 400 190 46)" \
    -fill '#ffffff30' -draw "polygon 20,0 70,0 0,120 0,60 polygon 300,330 340,330 476,140 476,100" \
    panel_c.miff

cp paper.miff page1.miff
panel panel_a.miff 30 24 page1.miff
panel panel_b.miff 30 404 page1.miff
panel panel_c.miff 518 404 page1.miff
caption 44 38 360 'Brasswick, a quarter past midnight.' page1.miff
caption 44 418 300 'The shop was dark, yet its door was not locked.' page1.miff
caption 532 418 330 'Every clock in the window had stopped at ten to twelve.' page1.miff
jpg page1.miff "$DEST/intro_p1.jpg"

# ---- page 2 -----------------------------------------------------------------
# A: inside the shop (590x340): shelves of clocks in the dark, lit by the
# lantern's cone from the right
shelves=""
for y in 70 170 270; do
    shelves+="fill #24180e rectangle 0,$y 590,$((y + 10)) "
done
clocks=""
for i in 0 1 2 3 4 5 6 7; do
    x=$((30 + i * 72))
    clocks+="fill #3a2816 rectangle $x,$((30 + i % 2 * 6)) $((x + 44)),70 fill #b8a880 circle $((x + 22)),52 $((x + 22)),40 "
    clocks+="fill #3a2816 rectangle $((x + 8)),$((124 + (i + 1) % 2 * 8)) $((x + 40)),170 fill #b8a880 circle $((x + 24)),150 $((x + 24)),140 "
    clocks+="fill #3a2816 rectangle $x,$((214 + i % 3 * 6)) $((x + 52)),270 fill #b8a880 circle $((x + 26)),244 $((x + 26)),230 "
done
convert -size 590x340 gradient:'#1a140e'-'#0c0906' -draw "$shelves" -draw "$clocks" \
    -fill '#2a1c12' -draw "rectangle 0,300 590,340" shop_in.miff
convert -size 590x340 xc:black -fill white -draw "polygon 590,120 590,220 120,340 40,340 200,40" -blur 0x24 cone.miff
convert shop_in.miff \( -size 590x340 xc:'#a87c3c' cone.miff -compose multiply -composite \) \
    -compose screen -composite -fill '#ffe8a0' -draw "circle 575,170 575,158" panel_2a.miff

# B: her call (354x340): Alice's profile with the lantern raised, and a
# speech balloon
convert -size 354x340 gradient:'#2a2014'-'#0e0a06' \
    -fill '#0c0a10' -draw "polygon 60,340 90,200 120,170 190,170 214,200 240,340" \
    -draw "circle 150,140 150,108" -fill '#16121a' -draw "ellipse 150,110 56,10 0,360 rectangle 118,72 182,110" \
    -fill '#5a1e22' -draw "rectangle 118,100 182,108" \
    -fill '#0c0a10' -draw "polygon 200,200 260,150 270,158 214,214" \
    -fill '#ffe8a0' -draw "rectangle 258,124 286,156" -fill '#15110d' -draw "rectangle 256,116 288,124 line 272,100 272,116" \
    b2.miff
convert -size 354x340 xc:none -fill '#ffd08070' -draw "circle 272,140 272,40" -blur 0x30 glow_2b.miff
convert b2.miff glow_2b.miff -compose screen -composite \
    -fill '#fbf6e6' -stroke "$INK" -strokewidth 3 -draw "ellipse 176,272 124,50 0,360" \
    -draw "polygon 150,228 160,180 184,226" -stroke none -draw "ellipse 176,272 120,46 0,360" \
    -fill "$INK" -font "$SERIF_BOLD" -pointsize 20 -gravity northwest \
    -annotate +92+250 'Hello? Is anyone' -annotate +150+276 'here?' panel_2b.miff

# C: the study door ajar (964x330): a dark passage, the door swung in a
# hand's width, warm lamplight falling through the gap onto the boards
convert -size 964x330 gradient:'#16100a'-'#0a0705' \
    -fill '#20160e' -draw "rectangle 0,250 964,330" \
    -fill '#2e2014' -draw "rectangle 420,30 600,250" \
    -fill '#ffd080' -draw "rectangle 440,46 476,250" \
    -fill '#3c2a1a' -draw "polygon 476,46 560,30 560,266 476,250" \
    -fill '#2c1e12' -draw "polygon 488,70 548,60 548,150 488,156 polygon 488,172 548,168 548,246 488,240" \
    -fill '#c8a050' -draw "circle 548,160 548,154" \
    -fill '#0e0a07' -draw "rectangle 150,70 226,250 polygon 144,70 232,70 188,40" \
    -fill '#3a2c1c' -draw "circle 188,104 188,80" -fill '#0e0a07' -draw "line 188,104 188,88 line 188,104 176,100" \
    -fill '#141008' -draw "rectangle 700,90 900,250" -fill '#1e160e' -draw "rectangle 712,102 888,238" \
    door.miff
convert -size 964x330 xc:black -fill white -draw "polygon 440,250 476,250 640,330 330,330" -blur 0x10 spill.miff
convert -size 964x330 xc:black -fill white -draw "rectangle 440,46 476,250" -blur 0x26 halo.miff
convert door.miff \( -size 964x330 xc:'#ffc060' spill.miff -compose multiply -composite \) -compose screen -composite \
    \( -size 964x330 xc:'#ff9a40' halo.miff -compose multiply -composite \) -compose screen -composite \
    panel_2c.miff

cp paper.miff page2.miff
panel panel_2a.miff 30 24 page2.miff
panel panel_2b.miff 640 24 page2.miff
panel panel_2c.miff 30 394 page2.miff
caption 44 38 360 'Inside, not one clock was ticking.' page2.miff
caption 634 408 330 'At the back, the door of his study stood ajar...' page2.miff
jpg page2.miff "$DEST/intro_p2.jpg"
