#!/usr/bin/env bash
# The particle textures and the two particle systems of the main menu.
#   Images/Particles/fog_puff.png     256x128 soft cloud, white with alpha
#   Images/Particles/light_glow.png   128x128 round glow, white with alpha
#   Images/Particles/rain_streak.png  8x64 falling streak, white with alpha
#   Particles/Fog.psys                fog drifting along the street (fired at 700,600)
#   Particles/WindowsLight.psys       warm light stirring in the shop window (fired at 730,525)
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
P=$OUT/Images/Particles

# fog: soft, low-contrast cloudy noise filling most of a wide oval, so that
# few puffs make a smooth veil (little of the quad is left transparent)
convert -seed 111 -size 128x64 plasma:grey50-grey50 -colorspace gray -resize 256x128! -blur 0x6 -normalize \
    +level 25%,100% fog_noise.miff
convert -size 256x128 radial-gradient:white-black -level 0,60% fog_oval.miff
convert fog_noise.miff fog_oval.miff -compose multiply -composite -level 0,80% fog_a.miff
png -size 256x128 xc:white fog_a.miff -alpha off -compose copy_opacity -composite "$P/fog_puff.png"

# light: a glow that falls off smoothly to nothing at the rim
convert -size 128x128 xc:black -fill white -draw "circle 64,64 64,80" -blur 0x18 -level 0,85% glow_a.miff
png -size 128x128 xc:white glow_a.miff -alpha off -compose copy_opacity -composite "$P/light_glow.png"

# rain: a thin streak, brightest at its lower end
convert -size 8x64 xc:black -fill white -draw "line 4,2 4,61" -blur 0x0.8 \
    \( -size 8x64 gradient:'#303030'-white \) -compose multiply -composite rain_a.miff
png -size 8x64 xc:white rain_a.miff -alpha off -compose copy_opacity -composite "$P/rain_streak.png"

mkdir -p "$OUT/Particles"
# Fog: puffs born small all along the street that grow as they drift left
# and fade, so that none pops in or out. The box spans the picture's width
# around the point the menu fires it at (700, 600). About 30 puffs of at
# most 1.15 times the picture cover about 0.9 screens of pixels a frame: the
# fog is cheap to draw without a graphics card.
cat > "$OUT/Particles/Fog.psys" <<'PSYS'
; fog along the street of the main menu
texture fog_puff
blend_mode 0
max_particles 36
fps 30
emitter_type 1
emitter_size 600 70
emitter_angle 0
emitter_life -1
emit_per_sec 2
particle_life 12 18
spread 3.04 3.24
velocity 5 14
gravity -0.4 0.1
wind -0.3 0
size 0.6 1.15 0.5
spin 0 0.12 1
color 4FC4CCDC 00A8B4CC 0.3 0.2
PSYS
# WindowsLight: soft warm glows rising slowly inside the shop window,
# added to the picture's light.
cat > "$OUT/Particles/WindowsLight.psys" <<'PSYS'
; warm light stirring behind the shop window of the main menu
texture light_glow
blend_mode 1
max_particles 36
fps 30
emitter_type 1
emitter_size 115 62
emitter_angle 0
emitter_life -1
emit_per_sec 6
particle_life 3 5.5
spread 0 6.2831855
velocity 2 7
gravity -4 -1
wind -1 1
size 0.3 1.3 0.4
spin 0 0 0
color 78FFC878 00FF9440 0.5 0.3
PSYS

# sparkle: a four-pointed twinkle with a bright core, white with alpha (the
# system tints it gold)
convert -size 128x128 xc:black -fill white \
    -draw "polygon 64,4 70,58 124,64 70,70 64,124 58,70 4,64 58,58" -blur 0x2 \
    \( -size 128x128 xc:black -fill white -draw "circle 64,64 64,80" -blur 0x10 \) \
    -compose lighten -composite -resize 32x32 sparkle_a.miff
png -size 32x32 xc:white sparkle_a.miff -alpha off -compose copy_opacity -composite "$P/sparkle.png"

# MagicStars: golden twinkles over a scene item that asks to be looked at;
# the item sets the emitter's box to its own size and the rate to its area.
cat > "$OUT/Particles/MagicStars.psys" <<'PSYS'
; golden sparkles over a scene item
texture sparkle
blend_mode 1
max_particles 48
fps 30
emitter_type 1
emitter_size 40 40
emitter_angle 0
emitter_life -1
emit_per_sec 12
particle_life 0.6 1.2
spread 0 6.2831855
velocity 2 8
gravity -3 0
wind 0 0
size 0.2 0.9 0.5
spin 0 0.8 1
color FFFFE8A0 00FFC040 0.2 0.4
PSYS
