# Shared settings of the demo-data scripts; sourced, not run.
# Every script writes below $OUT (the GameData folder of the data tree)
# and keeps its working files in its own temporary folder.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT=${OUT:-$ROOT/data/GameData}
LANG_DIR=$OUT/Language/English

# The fonts of fonts-dejavu-core, the only typefaces the art uses.
DEJAVU=/usr/share/fonts/truetype/dejavu
SERIF=$DEJAVU/DejaVuSerif.ttf
SERIF_BOLD=$DEJAVU/DejaVuSerif-Bold.ttf
SANS=$DEJAVU/DejaVuSans.ttf
SANS_BOLD=$DEJAVU/DejaVuSans-Bold.ttf
# the ink of handwritten lines
ITALIC=$DEJAVU/DejaVuSerif-Italic.ttf

# ImageMagick writes dates and software names into PNG chunks unless told
# not to; without them the same script gives the same bytes.
PNG_OPTS=(-strip -define png:exclude-chunks=date,time)

# A working folder that goes away with the script.
# With DEMO_KEEP set the folder stays, for looking at the steps.
new_work() {
    WORK=$(mktemp -d)
    if [ -z "${DEMO_KEEP:-}" ]; then
        trap 'rm -rf "$WORK"' EXIT
    else
        echo "working folder: $WORK" >&2
    fi
}

# png IN... OUT: runs convert and writes OUT as a clean 32-bit PNG.
png() {
    local out=${!#}
    local args=("${@:1:$#-1}")
    mkdir -p "$(dirname "$out")"
    convert "${args[@]}" "${PNG_OPTS[@]}" "PNG32:$out"
}

# jpg IN... OUT: an opaque picture as a JPEG of good quality.
jpg() {
    local out=${!#}
    local args=("${@:1:$#-1}")
    mkdir -p "$(dirname "$out")"
    convert "${args[@]}" -strip -sampling-factor 1x1 -quality 90 "$out"
}

# finish IN OUT SEED: a close-up of W x H (set by the script) finished in
# the workshop's gaslight: the warm pool from the top left, dark corners,
# a painted touch and a little grain, as the rooms are finished
finish() {
    convert -size ${W}x${H} xc:black -fill '#ffc070' -draw "ellipse 230,170 260,210 0,360" -blur 0x70 \
        -evaluate multiply 0.42 fin_light.miff
    convert -size 860x680 radial-gradient:white-'#262626' -gravity northwest -crop ${W}x${H}+130+110 +repage fin_vig.miff
    convert "$1" fin_vig.miff -compose multiply -composite fin_light.miff -compose screen -composite \
        -modulate 95,88 -paint 1 \( -seed "$3" -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
        -compose soft-light -composite -unsharp 0x1+0.4 "$2"
}

# A room's picture object: image_object NAME IMAGE X Y (a section of objects.ini).
image_object() { printf '\n[%s]\nClass = image\nImage = %s\nX = %s\nY = %s\n' "$1" "$2" "$3" "$4"; }
# Image objects placed by a list of NAME:X,Y, each showing the picture of its name.
image_objects() {
    local o xy
    for o in "$@"; do xy=${o#*:}; image_object "${o%%:*}" "${o%%:*}" "${xy%,*}" "${xy#*,}"; done
}
# A hidden object of the player's list: hidden_object NAME OBJECT (a section of items.ini).
hidden_object() { printf '\n[%s]\nObject = %s\nIsISpyItem = 1\nDiffLevel = 1\n' "$1" "$2"; }

# noise W H SEED BLUR OUT: a grey texture for overlays.
noise() {
    convert -seed "$3" -size "$1x$2" xc:gray50 +noise gaussian -colorspace gray -blur "0x$4" -normalize "$5"
}

# sx ARGS...: sox, quiet and repeatable (-R: the same dither on every run).
sx() { sox -R -V1 "$@"; }
# ogg IN OUT: IN as Ogg Vorbis of quality 3 whose stream has the serial
# $OGG_SERIAL, the script's own, so that the same sound gives the same bytes.
ogg() {
    sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial "$OGG_SERIAL" -o "$2" ogg_in.wav
}

# The inventory strip's cell: the panel's strip shows each item's inventory
# picture in a cell this wide (and 56 high), clipped to it, and the picked
# item's dialog centres its well on a picture of this size.
ICON_SIZE=39
# inv_icon IN OUT [ANGLE [BRIGHTNESS]]: an item's inventory picture: IN tilted
# by ANGLE degrees, fitted whole into the cell with two pixels to spare on
# each side, a soft shadow round it, brightened by BRIGHTNESS percent (100)
inv_icon() {
    local fit=$((ICON_SIZE - 4))
    convert "$1" -background none -rotate "${3:-0}" -trim +repage -filter Lanczos -resize ${fit}x${fit} \
        -gravity center -extent ${ICON_SIZE}x${ICON_SIZE} \
        \( +clone -alpha extract -blur 0x2 -level 0,60% -background '#000000' -alpha shape \) \
        +swap -compose over -composite -modulate "${4:-100}" "${PNG_OPTS[@]}" "PNG32:$2"
}
