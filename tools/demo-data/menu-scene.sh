#!/usr/bin/env bash
# The main menu's night street: the clockmaker's shop front on the right,
# gas lamps, a distant clock tower in the fog, wet cobbles.
#   Images/Menu/menu_background.jpg   1024x768, the painted street
#   Video/waves.mov                   1024x160 Theora, the bottom strip of the
#                                     street with rain rings and shimmering
#                                     reflections (drawn over the picture's
#                                     bottom edge, tinted C0C0C0 by the menu)
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
W=1024; H=768

# ---- sky: deep blue night, fog-lit towards the horizon, soft clouds -------
convert -size ${W}x${H} gradient:'#070b18'-'#3a4663' sky0.miff
convert -seed 11 -size 512x384 plasma:grey50-grey50 -blur 0x12 -colorspace gray \
    -resize ${W}x${H}! -level 35%,70% clouds.miff
# the moon, hidden behind the clouds: only its glow, where the title will be
convert -size 900x900 radial-gradient:'#7d8db8'-black \( +clone -evaluate pow 1.8 \) -delete 0 moon_halo_small.miff
convert -size ${W}x${H} xc:black moon_halo_small.miff -geometry -170-350 -compose screen -composite moon_halo.miff
convert sky0.miff \( clouds.miff +level-colors '#000000','#435276' \) -compose screen -composite \
    moon_halo.miff -compose screen -composite sky.miff

# ---- far town: rooftops and chimneys fading into the fog ----------------
# Rows of roofs drawn as polygons, each row lighter and hazier than the one
# in front of it.
roofs() { # seed yBase height colour
    awk -v s="$1" -v yb="$2" -v h="$3" -v W=$W 'BEGIN{ srand(s); x=-20;
      printf "polygon %d,%d", x, 800;
      while (x < W+40) {
        w = 30 + rand()*70; top = yb - h*(0.4+rand()*0.6);
        if (rand() < 0.5) { printf " %d,%d %d,%d %d,%d", x, top, x+w/2, top-12-rand()*14, x+w, top }
        else { printf " %d,%d %d,%d", x, top, x+w, top }
        if (rand() < 0.45) { c = x + 6 + rand()*(w-20); printf " %d,%d %d,%d %d,%d %d,%d", c, top, c, top-10-rand()*10, c+7, top-10-rand()*10, c+7, top }
        x += w;
      }
      printf " %d,%d\n", W+40, 800 }'
}
convert -size ${W}x${H} xc:none -fill '#3b4560' -draw "$(roofs 3 455 60)" -blur 0x1.2 far3.miff
convert -size ${W}x${H} xc:none -fill '#262e44' -draw "$(roofs 5 485 70)" -blur 0x0.8 far2.miff
# the clock tower far down the street, half lost in the fog, its face lit
convert -size ${W}x${H} xc:none -fill '#2a3350' \
    -draw "polygon 444,500 444,262 440,262 440,254 472,254 472,262 468,262 468,500" \
    -draw "polygon 438,254 456,212 474,254" -draw "rectangle 455,196 457,214" \
    -fill '#222a42' -draw "rectangle 449,330 453,345" -draw "rectangle 459,330 463,345" \
    -draw "rectangle 449,370 453,385" -draw "rectangle 459,370 463,385" tower.miff
convert -size ${W}x${H} xc:none -fill '#e8c98a' -draw "circle 456,286 456,296" \
    -fill none -stroke '#5a4a30' -strokewidth 1 -draw "line 456,286 456,279" -draw "line 456,286 461,288" tower_face.miff
convert -size ${W}x${H} xc:black -fill '#d8a860' -draw "circle 456,286 456,300" -resize 25% -blur 0x4 -resize ${W}x${H}! tower_glow.miff

# ---- the street: cobbles laid flat, then seen in perspective --------------
awk -v s=7 'BEGIN{ srand(s); for (r=0; r<26; r++) { y=r*24; off=(r%2)*21;
    for (x=-40+off; x<2440; x+=42) { w=36+rand()*5; h=19+rand()*3; dx=rand()*3; g=int(150+rand()*105);
      printf "fill rgb(%d,%d,%d) roundrectangle %d,%d %d,%d 7,7\n", g,g,g, x+dx, y+2, x+dx+w, y+2+h } } }' > cobbles.mvg
convert -size 2400x624 xc:black -draw "$(cat cobbles.mvg)" -blur 0x2.2 cobble_h.miff
convert cobble_h.miff -shade 110x35 -normalize cobble_shade.miff
convert -seed 21 -size 2400x624 plasma:grey50-grey50 -colorspace gray -blur 0x1 cobble_var.miff
convert cobble_shade.miff \( cobble_h.miff -threshold 8% \) -compose multiply -composite \
    cobble_var.miff -compose overlay -composite -level 0%,140% \
    +level-colors '#030409','#363d52' cobble_flat.miff
convert cobble_flat.miff -filter point -virtual-pixel black -background black \
    -define distort:viewport=${W}x${H}+0+0 -distort Perspective '0,0 230,492  2400,0 700,492  2400,624 2900,768  0,624 -1700,768' cobble_persp.miff
# distance haze on the street
convert -size ${W}x${H} gradient:black-black \( -size ${W}x276 gradient:'#262d44'-black \) -geometry +0+492 -composite street_haze.miff
convert cobble_persp.miff street_haze.miff -compose screen -composite street.miff

convert sky.miff far3.miff -composite tower.miff -composite far2.miff -composite \
    tower_glow.miff -compose screen -composite tower_face.miff -compose over -composite \
    street.miff -geometry +0+0 \( -size ${W}x${H} xc:black -fill white -draw "rectangle 0,492 $W,$H" -blur 0x1 \) \
    -compose over -composite stage1.miff

# ---- the houses on the left, receding towards the tower -------------------
# One long wall in perspective: near edge at the left of the picture, far
# edge near the tower. Dark, so that the menu reads well over it.
convert -seed 31 -size 512x384 plasma:grey40-grey60 -colorspace gray -resize ${W}x${H}! -blur 0x2 wall_noise.miff
convert -size ${W}x${H} xc:black -fill white -draw "polygon 0,0 400,372 400,500 0,700" left_mask.miff
convert -size ${W}x${H} xc:'#161a28' \
    -fill '#1c2133' -draw "polygon 330,300 400,372 400,500 330,512" \
    -fill '#0c0f18' -draw "polygon 0,0 330,290 330,302 0,24" \
    -fill '#10131e' -draw "polygon 0,440 330,430 330,436 0,452" \
    -fill '#0a0c14' -draw "polygon 150,470 230,462 230,560 150,600" \
    -fill '#0e111b' -draw "polygon 20,480 110,474 110,620 20,660" \
    \( wall_noise.miff -level 0%,130% \) -compose multiply -composite \
    left_mask.miff -alpha off -compose copy_opacity -composite left_wall.miff
# lit windows on the left wall: warm quads in perspective, one with a blind
convert -size ${W}x${H} xc:none \
    -fill '#c8823a' -draw "polygon 60,150 120,195 120,300 60,270" \
    -fill '#a86a30' -draw "polygon 215,250 245,270 245,330 215,316" \
    -fill '#7a4a26' -draw "polygon 350,330 362,340 362,370 350,365" \
    -fill '#30261f' -draw "polygon 60,150 120,195 120,212 60,170" \
    -fill '#1a1510' -draw "polygon 88,170 92,173 92,286 88,284" \
    -draw "polygon 60,210 120,245 120,250 60,216" left_windows.miff
convert left_windows.miff -alpha extract -resize 25% -blur 0x4.5 -resize ${W}x${H}! -level 0,60% left_windows_glow_a.miff
convert left_windows_glow_a.miff +level-colors black,'#8a5a2a' left_windows_glow.miff

# ---- the clockmaker's house: brick, a lit shop window, a clock ------------
awk -v s=41 'BEGIN{ srand(s); for (r=0; r<52; r++) { y=100+r*10; off=(r%2)*12;
    for (x=548-off; x<1040; x+=24) { g=int(90+rand()*70); rr=g; gg=int(g*0.55); bb=int(g*0.45);
      printf "fill rgb(%d,%d,%d) rectangle %d,%d %d,%d\n", rr,gg,bb, x+1, y+1, x+22, y+8 } } }' > bricks.mvg
convert -size ${W}x${H} xc:'#1a0f0c' -draw "$(cat bricks.mvg)" \
    \( wall_noise.miff -level 10%,110% \) -compose multiply -composite -blur 0x0.6 bricks.miff
# light falls on the bricks from the shop window and the lamp; darkness above
convert -size ${W}x${H} xc:black -fill white -draw "ellipse 735,520 260,200 0,360" -resize 25% -blur 0x22.5 -resize ${W}x${H}! \
    -fill '#606060' -draw "ellipse 760,236 90,80 0,360" -resize 25% -blur 0x7.5 -resize ${W}x${H}! facade_light.miff
convert bricks.miff \( facade_light.miff -level 0,100% -evaluate add 18% \) -compose multiply -composite \
    -fill '#1c1830' -colorize 18% facade_bricks.miff
convert -size ${W}x${H} xc:black -fill white -draw "rectangle 560,100 1024,612" facade_mask.miff
convert facade_bricks.miff facade_mask.miff -alpha off -compose copy_opacity -composite facade.miff

# shop front: pilasters, fascia, window, door, painted dark green and gold
convert -size ${W}x${H} xc:none \
    -fill '#0f1a16' -draw "rectangle 582,362 1008,612" \
    -fill '#1d2d26' -draw "rectangle 576,356 1014,370" \
    -fill '#16241f' -draw "rectangle 588,374 1002,420" \
    -fill none -stroke '#b8923f' -strokewidth 2 -draw "rectangle 594,380 996,414" \
    -stroke '#7a6030' -strokewidth 1 -draw "rectangle 598,384 992,410" \
    -stroke none -fill '#1a2a24' -draw "rectangle 586,424 604,612" -draw "rectangle 866,424 884,612" \
    -draw "rectangle 976,424 1002,612" \
    -fill '#22332c' -draw "rectangle 606,590 864,612" \
    -fill none -stroke '#8a7034' -strokewidth 1 -draw "rectangle 612,594 858,608" \
    -stroke none -fill '#1c1f28' -draw "polygon 548,612 1024,612 1024,628 530,628" \
    -fill '#3a4050' -draw "polygon 530,627 1024,627 1024,630 528,630" \
    -fill '#12141b' -draw "polygon 528,630 1024,630 1024,636 526,636" shopfront.miff
# the emblem on the fascia: a gold clock face between two flourishes
convert -size ${W}x${H} xc:none -fill none -stroke '#d8b060' -strokewidth 2 \
    -draw "circle 795,397 795,411" -draw "line 795,397 795,388" -draw "line 795,397 802,400" \
    -strokewidth 1.5 -draw "path 'M 775,397 C 755,385 735,409 705,397'" \
    -draw "path 'M 815,397 C 835,385 855,409 885,397'" \
    -draw "line 640,397 700,397" -draw "line 890,397 950,397" emblem.miff

# the window's interior: warm light, shelves of clocks, a longcase clock
convert -size 260x158 radial-gradient:'#ffd890'-'#9a5420' -resize 260x158! \
    \( -size 260x158 gradient:'#ffffff'-'#c08060' \) -compose multiply -composite win_bg.miff
convert -size 260x158 xc:none \
    -fill '#3a2416' -draw "rectangle 0,58 260,63" -draw "rectangle 0,112 260,117" \
    -fill '#2a180e' -draw "rectangle 12,8 52,158" -draw "rectangle 8,2 56,14" \
    -fill '#f0e2b8' -draw "circle 32,36 32,50" \
    -fill '#a07030' -draw "rectangle 30,70 34,120" -draw "circle 32,124 32,132" \
    -fill '#4a2c18' -draw "roundrectangle 74,22 108,58 6,6" -draw "roundrectangle 124,30 150,58 4,4" \
    -draw "roundrectangle 176,18 214,58 8,8" -draw "roundrectangle 226,32 252,58 4,4" \
    -draw "roundrectangle 70,78 96,112 4,4" -draw "roundrectangle 112,84 160,112 6,6" \
    -draw "roundrectangle 176,74 204,112 5,5" -draw "roundrectangle 218,82 250,112 5,5" \
    -fill '#f6ebc8' -draw "circle 91,38 91,50" -draw "circle 137,42 137,50" -draw "circle 195,36 195,50" \
    -draw "circle 239,44 239,52" -draw "circle 83,93 83,102" -draw "circle 136,97 136,107" \
    -draw "circle 190,91 190,100" -draw "circle 234,96 234,105" \
    -fill none -stroke '#3a2a1a' -strokewidth 1 \
    -draw "line 91,38 91,31" -draw "line 91,38 96,40" -draw "line 137,42 137,36" -draw "line 137,42 141,44" \
    -draw "line 195,36 195,27" -draw "line 195,36 201,33" -draw "line 239,44 239,38" \
    -draw "line 83,93 83,87" -draw "line 136,97 142,97" -draw "line 190,91 190,85" -draw "line 234,96 230,92" \
    -stroke '#8a6a30' -strokewidth 2 -fill none -draw "circle 150,140 150,152" -draw "circle 176,136 176,146" \
    -draw "circle 110,138 110,146" win_things.miff
convert win_bg.miff win_things.miff -composite \
    \( -size 260x158 xc:black -fill '#3a3a3a' -draw "polygon 150,0 200,0 60,158 10,158" -blur 0x6 \) -compose screen -composite \
    -blur 0x0.7 win_inside.miff
# mullions and the transom bar of the window, and the door with its lit glass
convert -size ${W}x${H} xc:none win_inside.miff -geometry +605+432 -composite \
    -fill '#101a16' -draw "rectangle 605,468 865,473" -draw "rectangle 690,432 694,590" -draw "rectangle 776,432 780,590" \
    -draw "rectangle 605,430 865,434" \
    -fill '#1e1410' -draw "rectangle 888,430 972,612" \
    -fill '#e8a858' -draw "rectangle 898,444 962,520" \
    -fill '#1e1410' -draw "rectangle 928,444 932,520" -draw "rectangle 898,480 962,484" \
    -fill none -stroke '#3a2a20' -strokewidth 2 -draw "rectangle 898,534 962,600" \
    -stroke none -fill '#d0a050' -draw "circle 962,560 962,564" shopwin.miff
# upper floor: two windows (one with a lamp behind a curtain) and the clock
convert -size ${W}x${H} xc:none \
    -fill '#2a2622' -draw "rectangle 626,172 716,186" -draw "rectangle 806,172 896,186" \
    -draw "rectangle 630,300 712,308" -draw "rectangle 810,300 892,308" \
    -fill '#0c0e16' -draw "rectangle 636,186 706,300" \
    -fill '#a8703c' -draw "rectangle 816,186 886,300" \
    -fill '#6a4226' -draw "polygon 816,186 846,186 838,300 816,300" -draw "polygon 886,186 858,186 866,300 886,300" \
    -fill '#1a1614' -draw "rectangle 669,186 673,300" -draw "rectangle 636,240 706,244" \
    -draw "rectangle 849,186 853,300" -draw "rectangle 816,240 886,244" \
    -fill '#2a3040' -draw "polygon 640,190 668,190 640,236" upper.miff
convert -size ${W}x${H} xc:none -fill '#2c2218' -draw "circle 760,232 760,276" \
    -fill '#b08a40' -draw "circle 760,232 760,272" -fill '#efe2bc' -draw "circle 760,232 760,266" \
    -fill none -stroke '#2a2016' -strokewidth 3 -draw "line 760,232 760,208" -strokewidth 2.5 -draw "line 760,232 776,240" \
    -strokewidth 1 -draw "circle 760,232 760,262" \
    -stroke none -fill '#2a2016' -draw "circle 760,232 760,235" \
    -draw "rectangle 759,202 761,208" -draw "rectangle 759,256 761,262" -draw "rectangle 730,231 736,233" -draw "rectangle 784,231 790,233" \
    wallclock.miff
# the roof ledge
convert -size ${W}x${H} xc:none -fill '#202430' -draw "rectangle 552,92 1024,112" \
    -fill '#2c3242' -draw "rectangle 552,92 1024,96" -fill '#12141c' -draw "rectangle 560,112 1024,118" ledge.miff

# ---- gas lamps: iron posts, lanterns and their glow ------------------------
lamp() { # x baseY topY scale -> drawing of one post with its lantern
    awk -v x="$1" -v b="$2" -v t="$3" -v k="$4" 'BEGIN{
      printf "fill #0b0d12 polygon %f,%f %f,%f %f,%f %f,%f ", x-6*k,b, x+6*k,b, x+3*k,b-20*k, x-3*k,b-20*k;
      printf "rectangle %f,%f %f,%f ", x-2.2*k,t+30*k, x+2.2*k,b-18*k;
      printf "rectangle %f,%f %f,%f ", x-14*k,t+28*k, x+14*k,t+32*k;
      printf "fill #f8d890 polygon %f,%f %f,%f %f,%f %f,%f ", x-11*k,t+4*k, x+11*k,t+4*k, x+8*k,t+28*k, x-8*k,t+28*k;
      printf "fill #0b0d12 polygon %f,%f %f,%f %f,%f ", x-15*k,t+5*k, x+15*k,t+5*k, x,t-8*k;
      printf "rectangle %f,%f %f,%f ", x-1*k,t+4*k, x+1*k,t+28*k;
      printf "rectangle %f,%f %f,%f ", x-1.5*k,t-14*k, x+1.5*k,t-6*k }'
}
convert -size ${W}x${H} xc:none -draw "$(lamp 515 648 372 1.25)" -draw "$(lamp 372 508 430 0.5)" \
    -draw "$(lamp 418 492 458 0.3)" lamps.miff
# a halo for each lantern, large and faint plus small and bright
convert -size ${W}x${H} xc:black -fill '#ffca70' -draw "circle 515,392 515,400" -draw "circle 372,440 372,444" \
    -draw "circle 418,464 418,466" -blur 0x10 glow_small.miff
convert -size ${W}x${H} xc:black -fill '#c08040' -draw "circle 515,392 515,440" -draw "circle 372,440 372,458" \
    -draw "circle 418,464 418,472" -resize 25% -blur 0x15 -resize ${W}x${H}! -level 0,70% glow_large.miff
# the shop window lights the fog in front of it
convert -size ${W}x${H} xc:black -fill '#b07038' -draw "rectangle 610,440 860,585" -draw "rectangle 900,446 960,518" \
    -fill '#6a4a30' -draw "rectangle 820,190 882,296" -resize 25% -blur 0x13.75 -resize ${W}x${H}! window_glow.miff

# ---- putting the street together --------------------------------------------
convert stage1.miff left_wall.miff -composite left_windows.miff -composite \
    facade.miff -composite shopfront.miff -composite emblem.miff -composite shopwin.miff -composite \
    upper.miff -composite wallclock.miff -composite ledge.miff -composite lamps.miff -composite base.miff
# Wet cobbles mirror the lights: the picture flipped about the shop's
# threshold, smeared downwards, only on the street.
convert -size ${W}x${H} xc:black -fill white -draw "polygon 0,700 400,500 1024,500 1024,768 0,768" \
    -fill black -draw "rectangle 560,0 1024,612" -blur 0x3 street_mask.miff
convert base.miff -crop ${W}x170+0+442 +repage -flip -motion-blur 0x14+90 -blur 0x1.5 refl_shop.miff
# the stones break the mirror up
convert cobble_persp.miff -colorspace gray -normalize -level 0%,55% refl_break.miff
convert -size ${W}x${H} xc:black refl_shop.miff -geometry +0+628 -composite \
    \( -size ${W}x${H} xc:black -fill white -draw "rectangle 572,628 1024,768" -blur 0x6 \) -compose multiply -composite \
    -fill '#ffc070' -draw "rectangle 510,652 520,768" -draw "rectangle 370,512 374,560" \
    -fill '#a06830' -draw "polygon 60,702 120,690 120,768 60,768" -draw "polygon 215,626 245,612 245,700 215,720" \
    -compose over -motion-blur 0x24+90 \
    street_mask.miff -compose multiply -composite \
    refl_break.miff -compose multiply -composite -level 0,45% reflections.miff
# puddles: smooth dark patches where the reflections are strongest
convert -seed 51 -size 256x96 plasma:grey50-grey50 -colorspace gray -resize ${W}x300! -blur 0x6 \
    -threshold 55% -blur 0x4 puddles_band.miff
convert -size ${W}x${H} xc:black puddles_band.miff -geometry +0+468 -composite \
    street_mask.miff -compose multiply -composite puddles.miff

# fog: a low bank along the street and a veil over the far town
convert -seed 61 -size 384x192 plasma:grey50-grey50 -colorspace gray -resize 2048x768! -blur 0x8 \
    -crop ${W}x${H}+300+0 +repage -level 25%,80% fog_noise.miff
convert -size ${W}x${H} xc:black \
    -fill '#8a8a8a' -draw "ellipse 440,455 330,80 0,360" \
    -fill '#5a5a5a' -draw "ellipse 420,600 560,50 0,360" \
    -fill '#404040' -draw "ellipse 900,700 300,60 0,360" -resize 25% -blur 0x14 -resize ${W}x${H}! fog_shape.miff
convert fog_noise.miff fog_shape.miff -compose multiply -composite fog_alpha.miff
convert -size ${W}x${H} xc:'#6c7898' fog_alpha.miff -alpha off -compose copy_opacity -composite fog.miff

# rain, seen only where a light catches it
convert -seed 71 -size ${W}x${H} xc:gray50 +noise random -channel G -separate +channel -threshold 99.3% \
    -motion-blur 0x26+100 -level 0,30% rain.miff
convert glow_small.miff glow_large.miff -compose screen -composite window_glow.miff -compose screen -composite \
    -colorspace gray -level 0,50% -evaluate add 6% rain_light.miff
convert rain.miff rain_light.miff -compose multiply -composite rain_lit.miff

# a gentle darkening of the corners
convert -size 1400x1400 radial-gradient:white-black -gravity center -crop ${W}x${H}+0+0 +repage \
    -level 0,60% -evaluate pow 0.7 +level 45%,100% vignette.miff

convert -size ${W}x276 gradient:white-'#707070' \( -size ${W}x${H} xc:white \) +swap -geometry +0+492 -composite street_shade.miff
# The whole chain once without the reflections: the movie strip lays them
# on again, rippling.
compose_scene() { # reflections-layer out
    convert base.miff street_shade.miff -compose multiply -composite \
        \( puddles.miff +level 0%,45% -negate \) -compose multiply -composite \
        "$1" -compose screen -composite \
        window_glow.miff -compose screen -composite left_windows_glow.miff -compose screen -composite \
        fog.miff -compose over -composite \
        glow_large.miff -compose screen -composite glow_small.miff -compose screen -composite \
        rain_lit.miff -compose screen -composite \
        vignette.miff -compose multiply -composite \
        "$2"
}
convert -size ${W}x${H} xc:black no_reflections.miff
compose_scene reflections.miff scene.miff
compose_scene no_reflections.miff scene_dry.miff

# ---- the movie strip ----------------------------------------------------------
# The menu draws the movie unscaled at the bottom right of the picture,
# tinted C0C0C0 (3/4 brightness): frames are painted 4/3 as bright, and the
# picture's strip is kept below 3/4 so that nothing clips. The top rows of
# the strip fade into the picture above it.
SY=608; SH=160; FPS=15; FRAMES=150
KNEE='u<0.62?u:0.62+0.12*(1-exp(-(u-0.62)/0.12))'
convert -size ${W}x${SH} gradient:black-white -level 0,25% strip_fade.miff
convert scene_dry.miff -crop ${W}x${SH}+0+$SY +repage -fx "$KNEE" strip_dry.miff
# the reflections as they reach the screen: under the fog and vignette
convert reflections.miff vignette.miff -compose multiply -composite -crop ${W}x${SH}+0+$SY +repage \
    -fx "$KNEE" strip_refl.miff
# a wavy map that tiles top to bottom: the reflections sway sideways
convert -seed 81 -size 24x300 xc:gray50 +noise gaussian -colorspace gray -virtual-pixel tile -blur 0x10 \
    -normalize -level 10%,90% -filter triangle -resize ${W}x300! wave_map.miff
# raindrops: start time, x, y and size of each ring, the same every run
awk -v s=91 -v T=$(( FRAMES )) -v W=$W -v H=$SH 'BEGIN{ srand(s);
    for (i=0; i<160; i++) printf "%d %d %d %.2f\n", int(rand()*T), int(rand()*W), 14+int(rand()*(H-20)), 0.6+rand()*0.8 }' > drops.txt
frame() { # k
    local k=$1 y=$(( $1 * 2 ))
    awk -v k=$k -v T=$FRAMES '{ age=(k-$1+T)%T; if (age < 12) { r=(2+age*1.6)*$4; a=1-age/12;
        printf "stroke rgba(255,225,180,%.3f) ellipse %d,%d %.1f,%.1f 0,360 ", a*0.8, $2, $3, r, r*0.3 } }' drops.txt > ring_$k.mvg
    convert strip_dry.miff \
        \( strip_refl.miff \( wave_map.miff -roll +0+$y -crop ${W}x${SH}+0+0 +repage \) \
           -compose displace -define compose:args=3x0 -composite \) -compose screen -composite \
        \( -size ${W}x${SH} xc:black -fill none -strokewidth 1.2 -draw "$(cat ring_$k.mvg) " -blur 0x0.6 \
           ring_light.miff -compose multiply -composite \) -compose screen -composite \
        "$2"
}
# every frame fades into frame 0 along its top rows, which the picture shows
# around the movie
movie_frame() { # k
    local k=$1
    frame $k strip_$k.miff
    convert strip_0.miff strip_$k.miff strip_fade.miff -compose over -composite \
        -evaluate multiply 1.328125 -depth 8 "frames/f$(printf %03d $k).png"
}
convert strip_refl.miff -level 0,35% -evaluate add 25% ring_light.miff
export -f frame movie_frame
export W SH FRAMES
mkdir -p frames
frame 0 strip_0.miff
seq 0 $(( FRAMES - 1 )) | MAGICK_THREAD_LIMIT=1 xargs -P "$(nproc)" -I{} bash -c 'movie_frame {}'
# the picture keeps frame 0 in its strip, at the brightness the menu shows
convert scene.miff strip_0.miff -geometry +0+$SY -compose over -composite menu.miff
mkdir -p "$OUT/Video" "$OUT/Images/Menu"
ffmpeg -nostdin -loglevel error -y -framerate $FPS -i frames/f%03d.png \
    -c:v libtheora -q:v 6 -g 30 -pix_fmt yuv420p -bitexact -map_metadata -1 "$OUT/Video/waves.mov"
jpg menu.miff "$OUT/Images/Menu/menu_background.jpg"
