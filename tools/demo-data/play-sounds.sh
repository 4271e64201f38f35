#!/usr/bin/env bash
# The sounds every room plays (the global group, list sounds:_sounds.list):
#   Sounds/object_click_good.ogg     a found thing: a bright two-note ping
#   Sounds/object_click_bad.ogg      a click on nothing: a dull wooden knock
#   Sounds/pick_quest_item.ogg       a quest item taken: a rising shimmer
#   Sounds/pick_item_on_cursor.ogg   a thing lifted onto the cursor: a soft pluck
#   Sounds/found_clue.ogg            an evidence found: a low bell and a chime
#   Sounds/found_inv_card.ogg        an investigation card: paper and a chime
#   Sounds/message_appear.ogg        a line of the personage: a page turned
#   Sounds/show_hint.ogg             a hint shown: a soft rising sparkle
#   Sounds/inventory_item_put.ogg    a thing put back into the strip: a soft drop
#   Sounds/inventory_item_take.ogg   a thing taken from the strip: a light lift
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
S=$OUT/Sounds
mkdir -p "$S"
R=44100
sx() { sox -R -V1 "$@"; }
# ogg IN OUT: Ogg Vorbis with a fixed stream serial, so that the same sound
# gives the same file
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 4343 -o "$2" ogg_in.wav; }
# note LENGTH FREQ OUT: a bell-like tone, its overtone a twelfth up
note() { sx -r $R -c 2 -n -c 1 "$3" synth "$1" sine "$2" sine "$(awk -v f="$2" 'BEGIN{ print f * 3 }')" \
    remix 1v0.5,2v0.12 fade l 0.003 "$1" "$(awk -v l="$1" 'BEGIN{ print l - 0.02 }')"; }

note 0.35 1568 g1.wav
note 0.5 2093 g2.wav
sx -m g1.wav "|sox -R -V1 g2.wav -p pad 0.08" good.wav reverb 25 50 40 gain -n -6
ogg good.wav "$S/object_click_good.ogg"

sx -n -r $R -c 1 bad.wav synth 0.12 sine 140 synth 0.12 pinknoise mix fade l 0.002 0.12 0.1 lowpass 900 gain -n -8
ogg bad.wav "$S/object_click_bad.ogg"

note 0.3 1046.5 q1.wav
note 0.3 1318.5 q2.wav
note 0.6 1568 q3.wav
sx -m q1.wav "|sox -R -V1 q2.wav -p pad 0.07" "|sox -R -V1 q3.wav -p pad 0.14" quest.wav reverb 40 50 60 gain -n -5
ogg quest.wav "$S/pick_quest_item.ogg"

sx -n -r $R -c 1 pluck.wav synth 0.25 pluck 440 fade l 0 0.25 0.2 gain -n -8
ogg pluck.wav "$S/pick_item_on_cursor.ogg"

note 1.2 523.25 c1.wav
note 0.8 1975.5 c2.wav
sx -m c1.wav "|sox -R -V1 c2.wav -p pad 0.2" clue.wav reverb 50 50 70 gain -n -5
ogg clue.wav "$S/found_clue.ogg"

sx -n -r $R -c 1 paper.wav synth 0.3 brownnoise highpass 1500 fade h 0.05 0.3 0.2 vol 0.5
note 0.6 1760 card_chime.wav
sx -m paper.wav "|sox -R -V1 card_chime.wav -p pad 0.15" card.wav gain -n -6
ogg card.wav "$S/found_inv_card.ogg"

sx -n -r $R -c 1 page.wav synth 0.35 pinknoise highpass 900 bandpass 2500 1500 fade q 0.08 0.35 0.22 gain -n -10
ogg page.wav "$S/message_appear.ogg"

# four quiet bell notes rising quickly, with a hall's tail
note 0.5 1318.5 h1.wav
note 0.5 1760 h2.wav
note 0.55 2349.3 h3.wav
note 0.7 2637 h4.wav
sx -m h1.wav "|sox -R -V1 h2.wav -p pad 0.06" "|sox -R -V1 h3.wav -p pad 0.12" "|sox -R -V1 h4.wav -p pad 0.18" \
    hint.wav reverb 60 50 80 gain -n -9
ogg hint.wav "$S/show_hint.ogg"

# put: a falling low tone over a soft cloth tap
sx -n -r $R -c 1 put_tone.wav synth 0.16 sine 320-150 fade l 0.002 0.16 0.13
sx -n -r $R -c 1 put_tap.wav synth 0.08 brownnoise lowpass 700 fade l 0.001 0.08 0.07
sx -m put_tone.wav put_tap.wav put.wav gain -n -9
ogg put.wav "$S/inventory_item_put.ogg"

# take: a quick rising swish with a light pluck on top
sx -n -r $R -c 1 take_swish.wav synth 0.18 pinknoise highpass 1200 bandpass 3000 2000 fade q 0.06 0.18 0.1 vol 0.5
sx -n -r $R -c 1 take_tone.wav synth 0.18 sine 420-880 fade l 0.004 0.18 0.14 vol 0.6
sx -m take_swish.wav take_tone.wav take.wav gain -n -9
ogg take.wav "$S/inventory_item_take.ogg"
