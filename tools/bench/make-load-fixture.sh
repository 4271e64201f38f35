#!/usr/bin/env bash
# Makes the loading benchmark's data in DIR: 50 PNG images (48 pictures from
# 1024x768 down to 128x64, some with alpha, and 2 particle textures), 20 Ogg
# Vorbis sounds of 0.5 to 4 s and 10 particle systems, with their lists.
#   tools/bench/make-load-fixture.sh DIR
set -euo pipefail
DIR=${1:?usage: make-load-fixture.sh DIR}
mkdir -p "$DIR/images/Particles" "$DIR/sounds" "$DIR/particles"

sizes=(1024x768 800x600 512x512 256x256 128x64)
: >"$DIR/images/_images.list"
for i in $(seq 0 47); do
  size=${sizes[$((i % 5))]}
  name=$(printf 'pic%02d.png' "$i")
  if (( i % 4 == 3 )); then
    # With a soft alpha ramp, as cut-out scene items have.
    convert -seed "$i" -size "$size" plasma:fractal \( -size "$size" gradient: \) \
      -alpha off -compose copy_opacity -composite "PNG32:$DIR/images/$name"
  else
    convert -seed "$i" -size "$size" plasma:fractal "PNG24:$DIR/images/$name"
  fi
  echo "$name 4444 8888" >>"$DIR/images/_images.list"
done

: >"$DIR/images/Particles/_images.list"
for name in spark glow; do
  convert -size 32x32 radial-gradient:white-none "PNG32:$DIR/images/Particles/$name.png"
  echo "$name.png 4444 8888" >>"$DIR/images/Particles/_images.list"
done

: >"$DIR/sounds/_sounds.list"
for i in $(seq 0 19); do
  name=$(printf 'snd%02d' "$i")
  seconds=$(awk "BEGIN { print 0.5 + ($i % 8) * 0.5 }")
  channels=$(( i % 3 == 0 ? 2 : 1 ))
  sox -q -n -r 44100 -c "$channels" -b 16 "$DIR/sounds/$name.wav" \
    synth "$seconds" pluck $((220 + i * 20)) synth "$seconds" pinknoise mix vol 0.5
  oggenc -Q -q 4 -o "$DIR/sounds/$name.ogg" "$DIR/sounds/$name.wav"
  rm "$DIR/sounds/$name.wav"
  echo "$name.ogg 1" >>"$DIR/sounds/_sounds.list"
done

: >"$DIR/particles/_particles.list"
for i in $(seq 0 9); do
  name=$(printf 'fx%02d' "$i")
  texture=$([ $((i % 2)) = 0 ] && echo spark || echo glow)
  cat >"$DIR/particles/$name.psys" <<PSYS
max_particles $((100 + i * 50))
fps 60
emitter_life -1
emit_per_sec $((20 + i * 10))
particle_life 1 2
velocity 30 60
size 8 2 1
color FFFFCC66 00FF3300 0.1 0.2
texture $texture
PSYS
  echo "$name" >>"$DIR/particles/_particles.list"
done
echo "made in $DIR"
