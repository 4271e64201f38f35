#!/usr/bin/env bash
# The sounds of the workshop's close-ups, each in its room's own list:
#   zoom_ClockFace/Sounds/sand_cleaning.ogg  a stiff brush scrubbing enamel:
#                        bristle noise in strokes, four to a second; played
#                        looped while the brush is held, so its end runs on
#                        into its beginning (the strokes fall silent at both)
#   zoom_Plans/Sounds/clock_tick_loop.ogg    the bracket clock: a tick and a
#                        lower tock each second, with the case's small
#                        resonance; two seconds that loop without a seam
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
CLOCK=$OUT/Investigations/Demo/zoom_ClockFace/Sounds
PLANS=$OUT/Investigations/Demo/zoom_Plans/Sounds
mkdir -p "$CLOCK" "$PLANS"
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 4747 -o "$2" ogg_in.wav; }

# one stroke of the brush: a quarter second of bristle hiss that swells and
# dies, brighter on the push than on the pull
sx -n -r $R -c 1 push.wav synth 0.25 whitenoise highpass 2200 bandpass 5000 3500 fade q 0.07 0.25 0.12 gain -n -3
sx -n -r $R -c 1 pull.wav synth 0.25 pinknoise highpass 1500 bandpass 3500 2500 fade q 0.06 0.25 0.14 gain -n -6
# a grit of sand under it: sparse clicks
sx -n -r $R -c 1 grit.wav synth 0.5 whitenoise lowpass 6000 tremolo 37 100 gain -n -22
sx push.wav pull.wav push.wav pull.wav strokes.wav
sx grit.wav grit.wav grit2.wav
sx -m strokes.wav grit2.wav scrub.wav gain -n -9
ogg scrub.wav "$CLOCK/sand_cleaning.ogg"

# the clock: a click over a short wooden knock; the tock a fifth lower
beat() { # FREQ OUT
    sx -n -r $R -c 1 b_click.wav synth 0.012 whitenoise bandpass "$1" 700 fade l 0 0.012 0.011
    sx -n -r $R -c 1 b_body.wav synth 0.09 sine "$(awk -v f="$1" 'BEGIN{ print f / 5 }')" fade l 0.001 0.09 0.085 vol 0.35
    sx -m b_click.wav b_body.wav b_beat.wav
    sx b_beat.wav "$2" pad 0 "$(awk 'BEGIN{ print 1 - 0.09 }')"
}
beat 3400 tick.wav
beat 2270 tock.wav
sx tick.wav tock.wav ticktock.wav reverb 12 50 15 gain -n -8 trim 0 2
ogg ticktock.wav "$PLANS/clock_tick_loop.ogg"
