#!/usr/bin/env bash
# The star of the hint's ring (the global group, list images:_images.list):
#   Images/star.png   32x32  a small five-pointed golden star with a soft
#                            warm glow, on alpha; the ring draws it turned
#                            and faded, so it is bright but small
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
# The star drawn four times larger and scaled down, for smooth edges.
points=$(awk 'BEGIN{ pi = atan2(0, -1); for (i = 0; i < 10; i++) { r = (i % 2 == 0) ? 50 : 21;
    a = -pi / 2 + i * pi / 5; printf "%.2f,%.2f ", 64 + r * cos(a), 64 + r * sin(a) } }')
convert -size 128x128 xc:none -fill '#ffd76a' -stroke '#fff4c8' -strokewidth 2 -draw "polygon $points" core.miff
# a warm glow around it, and a white-hot middle
convert core.miff -channel A -blur 0x9 -evaluate multiply 0.85 +channel -fill '#ffae30' -colorize 100 glow.miff
convert -size 128x128 radial-gradient:'#fffbeecc'-'#fffbee00' -gravity center -crop 44x44+0+0 +repage \
    -background none -gravity center -extent 128x128 middle.miff
convert glow.miff core.miff -compose over -composite middle.miff -compose over -composite \
    -resize 32x32 star.miff
png star.miff "$OUT/Images/star.png"
