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
