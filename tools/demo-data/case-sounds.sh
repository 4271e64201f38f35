#!/usr/bin/env bash
# The sounds of the investigation's close-ups and telephone calls (the global
# group, list sounds:_sounds.list):
#   Sounds/closeup_zoomin.ogg    looking closer: a soft rising breath of air
#                                and a lens settling with a small click
#   Sounds/closeup_zoomout.ogg   stepping back: the breath falling away
#   Sounds/phone_ring.ogg        a candlestick telephone's bell: two double rings
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
S=$OUT/Sounds
mkdir -p "$S"
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 4545 -o "$2" ogg_in.wav; }

# a breath of air: pink noise through a band that sweeps, swelling and dying
sx -n -r $R -c 1 air.wav synth 0.45 pinknoise fade q 0.2 0.45 0.2
sx air.wav air_up.wav sinc 300-1400 bend 0,600,0.4 gain -n -14
sx -n -r $R -c 1 click.wav synth 0.03 whitenoise bandpass 3200 400 fade l 0 0.03 0.028 gain -n -20
sx -n -r $R -c 1 ping.wav synth 0.25 sine 2349 fade l 0.002 0.25 0.24 gain -n -26
sx -m air_up.wav "|sox -R -V1 click.wav -p pad 0.36" "|sox -R -V1 ping.wav -p pad 0.36" zoomin.wav reverb 30 50 40 gain -n -8
ogg zoomin.wav "$S/closeup_zoomin.ogg"
sx air.wav air_down.wav sinc 250-1100 bend 0,-600,0.4 reverse gain -n -14
sx air_down.wav zoomout.wav reverb 30 50 40 gain -n -10
ogg zoomout.wav "$S/closeup_zoomout.ogg"

# the bell: two gongs struck twenty times a second by the clapper
sx -r $R -c 2 -n -r $R -c 1 strike.wav synth 0.4 sine 1180 sine 1770 remix 1v0.6,2v0.3 \
    tremolo 20 90 fade l 0.005 0.4 0.08
sx strike.wav gap.wav trim 0 0.2 gain -100
sx strike.wav gap.wav strike.wav double.wav
sx -n -r $R -c 1 pause.wav trim 0 1.6
sx double.wav pause.wav double.wav ring_dry.wav
sx ring_dry.wav ring.wav reverb 20 60 30 pad 0 0.4 gain -n -6
ogg ring.wav "$S/phone_ring.ogg"
