#!/usr/bin/env bash
# The interface's sounds, the main menu's ambient set and its music.
#   Sounds/ui_hover.ogg, ui_click.ogg        a light tick and a latch's click
#   Sounds/dialog_open.ogg, dialog_close.ogg  a soft rush with a chime, up and down
#   Sounds/test_volume.ogg                    the chime the options dialog plays
#   Sounds/Ambient/rain_loop.ogg              16 s of rain, loops seamlessly
#   Sounds/Ambient/clock_ticks.ogg            8 s of a clock ticking nearby, loops
#   Sounds/Ambient/wind_gust.ogg              a gust of wind, 7 s
#   Sounds/Ambient/distant_bell.ogg           the tower clock striking three, far off
#   Sounds/main_menu_ambient.ini              how the menu plays the four
#   Music/menu_theme.ogg                      the menu's waltz (see music.py)
#   Music/case_theme.ogg                      the investigation's quiet loop
#   Music/in_the_chinatown.ogg                the finished game's credits music
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
S=$OUT/Sounds; A=$S/Ambient
mkdir -p "$S" "$A" "$OUT/Music"
R=44100
sx() { sox -R -V1 "$@"; }
# ogg IN OUT: Ogg Vorbis of modest quality with a fixed stream serial, so that
# the same sound gives the same file
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q "${3:-3}" --serial 4242 -o "$2" ogg_in.wav; }

# ---- interface -------------------------------------------------------------
# hover: a small bright tick, as of a fingernail on brass
sx -r $R -c 2 -n -c 1 hover.wav synth 0.09 sine 3100 sine 4650 remix 1v0.6,2v0.25 fade l 0.002 0.09 0.085 vol 0.35
ogg hover.wav "$S/ui_hover.ogg"
# click: a latch: a noise snap over a short low knock, then a second, fainter
sx -n -r $R -c 1 snap.wav synth 0.03 whitenoise highpass 1800 bandpass 3500 1200 fade l 0 0.03 0.028 vol 0.8
sx -n -r $R -c 1 knock.wav synth 0.08 sine 190 fade l 0.001 0.08 0.075 vol 0.7
sx -m snap.wav knock.wav click1.wav
sx click1.wav click2.wav vol 0.4 pad 0.045
sx -m click1.wav click2.wav click.wav gain -n -4
ogg click.wav "$S/ui_click.ogg"
# dialogs: air rushing past and a chime; the closing one falls
sx -n -r $R -c 1 rush.wav synth 0.45 pinknoise bandpass 900 800 fade h 0.15 0.45 0.3 vol 0.35
sx -r $R -c 2 -n -c 1 chime_hi.wav synth 0.9 sine 1318.5 sine 3954 remix 1v0.5,2v0.12 fade l 0.005 0.9 0.88
sx -r $R -c 2 -n -c 1 chime_lo.wav synth 0.9 sine 987.8 sine 2963 remix 1v0.5,2v0.12 fade l 0.005 0.9 0.88
sx -m rush.wav "|sox -R -V1 chime_hi.wav -p pad 0.12" open.wav reverb 40 50 60 gain -n -5
sx -m rush.wav "|sox -R -V1 chime_lo.wav -p pad 0.05" close0.wav reverb 40 50 60
sx close0.wav close.wav speed 0.94 gain -n -6
ogg open.wav "$S/dialog_open.ogg"
ogg close.wav "$S/dialog_close.ogg"
# the volume test: a two-note chime
sx -r $R -c 2 -n -c 1 c1.wav synth 1.2 sine 1046.5 sine 2093 remix 1v0.5,2v0.15 fade l 0.004 1.2 1.18
sx -r $R -c 2 -n -c 1 c2.wav synth 1.4 sine 1568 sine 3136 remix 1v0.45,2v0.12 fade l 0.004 1.4 1.38
sx -m c1.wav "|sox -R -V1 c2.wav -p pad 0.18" test.wav reverb 30 50 50 gain -n -3
ogg test.wav "$S/test_volume.ogg"

# ---- ambient set -------------------------------------------------------------
# loop_join IN LENGTH OVERLAP OUT: IN cut to LENGTH seconds, its next OVERLAP
# seconds faded over its start, so that the end runs on into the beginning
loop_join() {
    local in=$1 len=$2 ov=$3 out=$4
    sx "$in" lj_head.wav trim 0 "$len" fade t "$ov" 0 0
    sx "$in" lj_tail.wav trim "$len" "$ov" fade t 0 "$ov" "$ov"
    sx lj_head.wav lj_body.wav trim "$ov"
    sx lj_head.wav lj_start.wav trim 0 "$ov"
    sx -m -v 1 lj_start.wav -v 1 lj_tail.wav lj_seam.wav
    sx lj_seam.wav lj_body.wav "$out"
}
# rain: a hiss over a low rush, two independent channels, with drops
sx -n -r $R -c 2 rain_hiss.wav synth 18 pinknoise highpass 1500 lowpass 9000 vol 0.25
sx -n -r $R -c 2 rain_rush.wav synth 18 brownnoise lowpass 500 vol 0.5
awk 'BEGIN{ srand(131); for (i=0; i<70; i++) printf "%.3f %d %.2f\n", rand()*17.8, 2200+int(rand()*2500), 0.05+rand()*0.12 }' > drops.txt
drops=()
while read -r t f v; do
    sx -n -r $R -c 1 "drop_$t.wav" synth 0.04 sine "$f" fade l 0.001 0.04 0.038 vol "$v" pad "$t"
    drops+=(-v 1 "drop_$t.wav")
done < drops.txt
sx -m "${drops[@]}" drops_mono.wav
sx drops_mono.wav -c 2 drops.wav pad 0 0.5 remix 1v0.8,1v0.4 trim 0 18
sx -m -v 1 rain_hiss.wav -v 1 rain_rush.wav -v 1 drops.wav rain18.wav
loop_join rain18.wav 16 2 rain_loop.wav
sx rain_loop.wav rain_final.wav gain -n -6
ogg rain_final.wav "$A/rain_loop.ogg" 1
# a clock nearby: tick and tock in a wooden case, eight seconds exactly
sx -n -r $R -c 1 t1.wav synth 0.025 whitenoise highpass 2000 bandpass 3800 900 fade l 0 0.025 0.022 pad 0 0.475
sx -n -r $R -c 1 t2.wav synth 0.025 whitenoise highpass 1200 bandpass 2400 700 fade l 0 0.025 0.022 vol 0.8 pad 0 0.475
sx t1.wav t2.wav tt.wav
sx tt.wav ticks10.wav repeat 9 reverb 30 60 40 lowpass 5000
loop_join ticks10.wav 8 1 ticks.wav
sx ticks.wav ticks_final.wav gain -n -8
ogg ticks_final.wav "$A/clock_ticks.ogg" 1
# wind: dark noise swelling and falling, moving from one side to the other
sx -n -r $R -c 2 wind.wav synth 7 brownnoise lowpass 700 highpass 90 tremolo 0.35 40 \
    fade q 2.5 7 3 gain -n -8
ogg wind.wav "$A/wind_gust.ogg" 1
# the tower clock, far away: three strokes of a bell in fog
sx -r $R -c 5 -n -c 1 bell.wav synth 4 sine 196 sine 392 sine 466 sine 587 sine 823 \
    remix 1v0.5,2v0.3,3v0.25,4v0.15,5v0.08 fade l 0.01 4 3.9
sx bell.wav bell_pad.wav pad 0 0.5
sx bell_pad.wav bell_pad.wav bell_pad.wav bells.wav
sx bells.wav bell_far.wav lowpass 1400 reverb 80 60 100 100 30 gain -n -9
ogg bell_far.wav "$A/distant_bell.ogg" 1

cat > "$S/main_menu_ambient.ini" <<'INI'
; The main menu's sounds of the street. Each section is a sound of the
; sound list Ambient/_sounds.list (group Ambient).
[rain_loop]
loop = 1
fade = 4
volume = 0.7

[clock_ticks]
loop = 1
fade = 3
volume = 0.25/0.35
playtime = 30/60
pause = 10/25
delay = 3

[wind_gust]
volume = 0.3/0.6
pan = -0.7/0.7
pause = 8/20
delay = 5/12

[distant_bell]
volume = 0.4/0.55
pan = -0.35/0.1
pause = 50/90
delay = 18/30
INI

# ---- the menu music ------------------------------------------------------------
python3 "$HERE/music.py" "$OUT/Music/menu_theme.ogg"
# the investigation's quiet theme, and the tune under the finished game's credits
python3 "$HERE/music.py" "$OUT/Music/case_theme.ogg" case_theme
python3 "$HERE/music.py" "$OUT/Music/in_the_chinatown.ogg" in_the_chinatown
