#!/usr/bin/env bash
# The Chronicle's microfilm reader, the close-up of the archive alcove in
# case 2's newsroom. Runs after chronicle-office.sh, which draws the reader
# in the newsroom and the nine reels in Tovah's strip.
#   Investigations/Demo2/zoom_Microfiche/  (800x600)
#     background.jpg  the reader's walnut desk: the tray of nine cells,
#                     each row's decade on the left and each cell's year
#                     on a card in a brass holder under it, the reader's
#                     glass and its brass film gate on the right, the index
#                     terminal's pale screen below
#     film1883..film1909.png   the film boxes, labelled by year
#     flash_h.png, flash_v.png the bars of light over a full row or column
#     gate.png, slot.png       the film gate and its slot
#     open.png        the lamp lit, a page on the glass
#     plate.png       the brass plate under the gate (the year is its text)
#     submit.png      the terminal's SEARCH key
#     monitor_off.png the terminal's dark glass
#     clipping.png    the front page of 1906 (evidence)
#     Sounds: microfiche_type_symbol, microfiche_get, microfiche_put,
#             microfiche_charging, microfiche_tap (the room's soft bad click)
#   and the room's definitions and texts.
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
ROOM=$INV/zoom_Microfiche
I=$ROOM/Images
mkdir -p "$I" "$ROOM/Sounds" "$TXT/zoom_Microfiche"
W=800; H=600
YEARS=(1883 1886 1889 1893 1896 1899 1903 1906 1909)
# the tray's cells: film boxes of 64 x 40, columns 100 apart, rows 90
FX=92; FY=170; FW=64; FH=40; DX=100; DY=90

noise() { # W H SEED BLUR OUT
    convert -seed "$3" -size "$1x$2" xc:gray50 +noise gaussian -colorspace gray -blur "0x$4" -normalize "$5"
}

# ==== the desk ================================================================
noise $W $H 801 1 grain.miff
convert -seed 802 -size ${W}x120 xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x50+0 -normalize -level 25%,75% grain_h.miff
convert -size ${W}x${H} xc:'#4a2c16' grain_h.miff -compose overlay -composite \
    \( grain.miff +level 45%,55% \) -compose overlay -composite desk.miff
# the tray: a walnut box of nine cells, each a dark well with its year
tray=""
for r in 1 2 3; do
    for c in 1 2 3; do
        x=$((FX + (c - 1) * DX)); y=$((FY + (r - 1) * DY))
        tray+="fill #1a0e06 roundrectangle $((x - 6)),$((y - 6)) $((x + FW + 6)),$((y + FH + 6)) 4,4 "
        tray+="fill #2e1a0c rectangle $((x - 3)),$((y - 3)) $((x + FW + 3)),$((y + FH + 3)) "
    done
done
convert desk.miff -fill '#00000070' -draw "roundrectangle 36,112 378,446 10,10" \
    -fill '#5a3418' -draw "roundrectangle 30,106 372,440 10,10" -fill '#6e4424' -draw "roundrectangle 34,110 368,436 8,8" \
    -draw "$tray" tray0.miff
# the labels: a decade on the left of each row, and under each cell a card
# in a brass holder with the cell's year in black ink, as large as the
# year on a box, so the player matches each box to its cell by eye
labels=()
for k in 0 1 2 3 4 5 6 7 8; do
    r=$((k / 3)); c=$((k % 3))
    convert -size 54x19 xc:'#e8dcb8' -fill none -stroke '#9a7a34' -strokewidth 2 -draw "rectangle 0,0 53,18" \
        -stroke none -font "$SANS_BOLD" -pointsize 13 -fill '#1e1408' -gravity center -annotate +0+0 "${YEARS[$k]}" \
        "label$k.miff"
    labels+=("label$k.miff" -geometry "+$((FX + c * DX + 5))+$((FY + r * DY + FH + 10))" -composite)
done
convert tray0.miff "${labels[@]}" -font "$SERIF_BOLD" -pointsize 14 -fill '#f0d090' \
    -annotate +60+134 'CHRONICLE ARCHIVE · MICROFILM' \
    -font "$SANS_BOLD" -pointsize 13 -fill '#f8e8c0' \
    $(for r in 1 2 3; do printf -- '-annotate +%d+%d %ss ' 38 $((FY + (r - 1) * DY + 25)) "$((1880 + (r - 1) * 10))"; done) \
    tray1.miff
# the reader: a grey-green enamel body, its round-shouldered glass
convert tray1.miff -fill '#00000080' -draw "roundrectangle 418,38 786,352 18,18" \
    -fill '#3e4a40' -draw "roundrectangle 410,30 780,344 18,18" \
    -fill '#4e5c50' -draw "roundrectangle 416,36 774,338 14,14" \
    -fill '#0e1412' -draw "roundrectangle 440,52 750,232 10,10" \
    -fill '#1c2622' -draw "roundrectangle 446,58 744,226 8,8" \
    -fill none -stroke '#a88a40' -strokewidth 3 -draw "roundrectangle 438,50 752,234 11,11" -stroke none \
    -fill '#a88a40' -draw "circle 432,320 432,326 circle 758,320 758,326" \
    -font "$SERIF_BOLD" -pointsize 12 -fill '#d8c080' -annotate +612+334 'READER No. 2' reader.miff
# the index terminal: a cabinet under the reader, a pale screen in a bezel
convert reader.miff -fill '#00000080' -draw "roundrectangle 418,378 786,592 12,12" \
    -fill '#3a3026' -draw "roundrectangle 410,370 780,586 12,12" \
    -fill '#d8dcc8' -draw "rectangle 428,386 762,528" \
    -fill none -stroke '#a88a40' -strokewidth 3 -draw "rectangle 424,382 766,532" -stroke none \
    -fill '#b8bca8' -draw "rectangle 436,394 596,420 rectangle 604,394 756,420" \
    -font "$SANS_BOLD" -pointsize 10 -fill '#d8c080' -annotate +432+552 'INDEX · TYPE TWO WORDS' \
    -annotate +438+580 'KEYWORDS' term.miff
# lamplight from the top left, dark corners, a little grain
convert -size $((W + 200))x$((H + 200)) radial-gradient:white-'#303030' -gravity center -crop ${W}x${H}+0+0 +repage vig.miff
convert term.miff vig.miff -compose multiply -composite \
    \( -size ${W}x${H} xc:black -fill '#ffc070' -draw "ellipse 200,160 300,240 0,360" -blur 0x80 -evaluate multiply 0.3 \) \
    -compose screen -composite \( -seed 803 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite desk1.miff
jpg desk1.miff "$I/background.jpg"

# ==== the things ==============================================================
# a film box: a buff card box with a red label and the year in ink
for k in 0 1 2 3 4 5 6 7 8; do
    y=${YEARS[$k]}
    convert -size ${FW}x${FH} xc:'#c8b488' \
        \( -seed $((810 + k)) -size ${FW}x${FH} xc:gray50 +noise gaussian -colorspace gray -blur 0x1 \) \
        -compose soft-light -composite \
        -fill '#8a2a1a' -draw "rectangle 4,6 $((FW - 5)),22" \
        -fill '#3a2a1a' -draw "rectangle 0,$((FH - 6)) $FW,$FH" \
        -fill none -stroke '#5a4a30' -draw "rectangle 0,0 $((FW - 1)),$((FH - 1))" -stroke none \
        -font "$SANS_BOLD" -pointsize 12 -fill '#f0e0c0' -gravity north -annotate +0+7 "$y" \
        -font "$SANS" -pointsize 7 -fill '#3a2a1a' -annotate +0+25 'MICROFILM' -gravity northwest film.miff
    png film.miff "$I/film$y.png"
done
# the bars of light: a soft gold glow over a row (the cells' hit height) and
# over a column
convert -size 330x80 xc:none -fill '#ffe8a060' -draw "roundrectangle 4,4 325,75 14,14" -blur 0x5 flash_h.miff
png flash_h.miff "$I/flash_h.png"
convert -size 80x268 xc:none -fill '#ffe8a060' -draw "roundrectangle 4,4 75,263 14,14" -blur 0x5 flash_v.miff
png flash_v.miff "$I/flash_v.png"
# the film gate: a brass frame with a dark slot for one box
convert -size 130x76 xc:none -fill '#00000080' -draw "roundrectangle 3,3 129,75 8,8" \
    -fill '#8a6a2a' -draw "roundrectangle 0,0 126,72 8,8" -fill '#b8923e' -draw "roundrectangle 3,3 123,69 6,6" \
    -fill '#1a140e' -draw "rectangle 30,16 96,58" gate.miff
png gate.miff "$I/gate.png"
convert -size ${FW}x${FH} xc:'#120e0a' -fill '#2a2218' -draw "rectangle 2,2 $((FW - 3)),$((FH - 3))" slot.miff
png slot.miff "$I/slot.png"
# the lit glass: a warm page of newsprint thrown on the screen
convert -size 298x168 xc:'#f0e6c0' open0.miff
# columns of type: two grey lines a row
columns() { # FROM STEP TO LEFT1 RIGHT1 LEFT2 RIGHT2 H: one mvg of type lines
    local ly
    for ((ly = $1; ly <= $3; ly += $2)); do
        printf 'rectangle %d,%d %d,%d rectangle %d,%d %d,%d ' $4 $ly $5 $((ly + $8)) $6 $ly $7 $((ly + $8))
    done
}
convert open0.miff -fill '#4a3e2a' -draw "$(columns 44 12 152 14 140 156 284 4)" -blur 0x0.7 open1.miff
convert open1.miff -font "$SERIF_BOLD" -pointsize 20 -fill '#2a2010' -gravity north -annotate +0+8 'THE CHRONICLE' \
    \( -size 298x168 radial-gradient:white-'#907050' \) -compose multiply -composite open.miff
png open.miff "$I/open.png"
# the brass plate the year is written on
convert -size 100x30 xc:'#a88a40' -fill '#c8a854' -draw "rectangle 2,2 97,27" \
    -fill '#6a5020' -draw "circle 7,15 7,17 circle 92,15 92,17" plate.miff
png plate.miff "$I/plate.png"
# the SEARCH key
convert -size 110x32 xc:none -fill '#00000080' -draw "roundrectangle 2,2 109,31 6,6" \
    -fill '#2a3a2a' -draw "roundrectangle 0,0 106,28 6,6" -fill '#4a6a4a' -draw "roundrectangle 2,2 104,26 5,5" \
    -font "$SANS_BOLD" -pointsize 13 -fill '#e8f0d0' -gravity center -annotate +0-1 'SEARCH' submit.miff
png submit.miff "$I/submit.png"
# the terminal's dark glass, a faint sheen across it
convert -size 342x150 gradient:'#1a201c'-'#0a0e0c' \
    \( -size 342x150 xc:none -fill '#ffffff18' -draw "polygon 0,0 140,0 40,150 0,150" \) -compose over -composite monoff.miff
png monoff.miff "$I/monitor_off.png"
# the front page of 1906, as the clipping Tovah takes
convert -size 300x380 xc:'#e8dcb8' \
    \( -seed 830 -size 300x380 xc:gray50 +noise gaussian -colorspace gray -blur 0x1.2 \) -compose soft-light -composite \
    -fill '#2a2010' -font "$SERIF_BOLD" -pointsize 24 -gravity north -annotate +0+12 'THE CHRONICLE' \
    -font "$SERIF" -pointsize 9 -annotate +0+42 'BRASSWICK · THURSDAY, 11 OCTOBER 1906 · ONE PENNY' \
    -draw "rectangle 12,56 288,57" -font "$SERIF_BOLD" -pointsize 19 -annotate +0+64 'CLOCK TOWER UNVEILED' \
    -font "$SERIF" -pointsize 10 -annotate +0+90 'Society founder V. Ashdown sets the great movement going' \
    -fill '#6a6050' -draw "rectangle 20,110 280,236" -fill '#2a2418' -draw "polygon 130,230 150,122 170,230" \
    -fill '#e8dcb8' -draw "circle 150,150 150,158" -fill '#2a2010' \
    -draw "$(columns 248 10 358 20 142 158 280 3)" \
    -gravity northwest -blur 0x0.4 clip0.miff
convert clip0.miff \( +clone -background black -shadow 60x4+4+4 \) +swap -background none -layers merge +repage clip.miff
png clip.miff "$I/clipping.png"

# ==== sounds ==================================================================
SR=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 6601 -o "$2" ogg_in.wav; }
S=$ROOM/Sounds
# a key of the terminal: a short plastic tick
sx -n -r $SR -c 1 key.wav synth 0.035 pinknoise highpass 1800 fade l 0 0.035 0.03 gain -n -14
ogg key.wav "$S/microfiche_type_symbol.ogg"
# a box lifted from its cell: a card scrape up
sx -n -r $SR -c 1 get.wav synth 0.18 brownnoise bandpass 1400 900 fade q 0.02 0.18 0.1 gain -n -16
ogg get.wav "$S/microfiche_get.ogg"
# a box set down: a soft card tap
sx -n -r $SR -c 1 put.wav synth 0.08 brownnoise lowpass 1200 fade l 0 0.08 0.07 gain -n -12
ogg put.wav "$S/microfiche_put.ogg"
# a reel threaded and the lamp's hum rising
sx -n -r $SR -c 1 thread.wav synth 0.25 pinknoise bandpass 2500 1500 fade q 0.02 0.25 0.1 gain -n -20
sx -n -r $SR -c 1 hum.wav synth 1.4 sine 100 sine 200 fade q 0.4 1.4 0.4 gain -n -22 pad 0.2 0
sx -m thread.wav hum.wav charge.wav
ogg charge.wav "$S/microfiche_charging.ogg"
# a fingertip on the walnut
sx -n -r $SR -c 1 tap.wav synth 0.06 brownnoise lowpass 700 fade l 0 0.06 0.05 gain -n -18
ogg tap.wav "$S/microfiche_tap.ogg"
printf '%s 1\n' microfiche_type_symbol.ogg microfiche_get.ogg microfiche_put.ogg microfiche_charging.ogg \
    microfiche_tap.ogg > "$S/_sounds.list"

# ==== the definitions ==========================================================
{
    echo "background.jpg 0565 8888"
    printf '%s 8888 8888\n' gate.png slot.png open.png plate.png flash_h.png flash_v.png submit.png monitor_off.png \
        clipping.png $(for y in "${YEARS[@]}"; do echo film$y.png; done)
} > "$I/_images.list"
{
    echo "; The reader's things, drawn by tools/demo-data/microfiche.sh: the gate"
    echo "; and its slot, the lit glass and the year plate, the terminal's"
    echo "; boxes, results, key and dark glass, the bars, the films over them,"
    echo "; the clipping last."
    image_object gate gate 470 250
    image_object slot slot 503 267
    image_object open open 446 58
    printf '\n[year_name]\nClass = text\nImage = plate\nX = 640\nY = 270\nWidth = 100\nHeight = 30\n'
    printf 'Font = Terminal\nFontSize = 1.0\nHorzFormat = center\nVertFormat = center\nTextColor = FF2A1A08\n'
    for n in 1 2; do
        x=$((436 + (n - 1) * 168))
        printf '\n[editbox%s]\nClass = text\nImage = \nColor = 00000000\nX = %s\nY = 394\nWidth = 152\nHeight = 26\n' $n $x
        printf 'Font = Terminal\nFontSize = 1.0\nHorzFormat = left\nVertFormat = center\nTextColor = FF1A2014\n'
    done
    printf '\n[results]\nClass = text\nImage = \nColor = 00000000\nX = 436\nY = 426\nWidth = 320\nHeight = 98\n'
    printf 'Font = Terminal\nFontSize = 0.8\nHorzFormat = left\nVertFormat = top\nTextColor = FF1A2014\n'
    image_object submit submit 650 540
    image_object monitor_off monitor_off 426 384
    # The bars stand where the room puts them: the row bar from the tray's
    # left edge, the column bar over the first column's cells grown by a
    # fifth, both from the top of the first row's reach (a box high above
    # it).
    image_object flash_h flash_h 44 $((FY - FH))
    image_object flash_v flash_v $((FX - FW / 5)) $((FY - FH))
    for k in 0 1 2 3 4 5 6 7 8; do
        r=$((k / 3 + 1)); c=$((k % 3 + 1))
        image_object "film$r$c" "film${YEARS[$k]}" $((FX + (c - 1) * DX)) $((FY + (r - 1) * DY))
    done
    image_object clipping clipping 250 100
} > "$ROOM/objects.ini"
{
    cat <<'INI'
; The tray's films (row and column in the name), the gate and its slot, the
; lit glass, the year plate, the bars, the terminal's two typing boxes, its
; key, its results and dark glass, and the clipping the right reel shows.

[PROECTOR]
Object = gate

[TARGET]
Object = slot

[FIGURE_OPEN]
Object = open
Visible = 0

[YEAR_NAME]
Object = year_name

[FLASH_HORIZ]
Object = flash_h
Visible = 0

[FLASH_VERT]
Object = flash_v
Visible = 0

[EDITBOX1]
Object = editbox1

[EDITBOX2]
Object = editbox2

[RESULTS]
Object = results

[BTN_SUBMIT]
Object = submit

[MONIK_OFF]
Object = monitor_off

[CLIPPING]
Object = clipping
IsQuestItem = 1
Visible = 0
INI
    for r in 1 2 3; do for c in 1 2 3; do printf '\n[FILM%s%s]\nObject = film%s%s\n' $r $c $r $c; done; done
} > "$ROOM/items.ini"
cat > "$ROOM/room.ini" <<'INI'
; The Chronicle's microfilm reader: the reels sorted into the tray, the
; clock tower found in the index, the 1906 reel threaded into the gate.

[Room]
Class = MicrofichePuzzleRoom
; a click beside the things is a fingertip on the walnut
SoundOnBadClick = microfiche_tap

; The index's right words (the texts TRUE_ANSWER...): the clock and the
; tower; the belfry; V. Ashdown alone or with the tower, the clock or the
; Society; the Society with the clock or the tower, as the invitation Tovah
; holds names it.
[Options]
answerscount = 6
trueanswerscount = 2
nExAnswers = 7

[Table]
preffix = FILM
rows = 3
cols = 3
timer = 0.6

[KasesInfo]
FILM11 = FICHE_1883
FILM12 = FICHE_1886
FILM13 = FICHE_1889
FILM21 = FICHE_1893
FILM22 = FICHE_1896
FILM23 = FICHE_1899
FILM31 = FICHE_1903
FILM32 = FICHE_1906
FILM33 = FICHE_1909

[Proector]
lineYearNames1 = 1883, 1886, 1889
lineYearNames2 = 1893, 1896, 1899
lineYearNames3 = 1903, 1906, 1909
windata = 1906
finalReport = CLIPPING
INI
cat > "$ROOM/Tovah.ai" <<'INI'
; What Tovah says and does at the reader.

[ROOM]
FirstEnter = microfiche_first
EnterToRoom = microfiche_enter
RoomTask = microfiche_task
; the notepad's line under the heading: the front page found
QuestItemsToFind = CLIPPING

; the room hears a click on these only when they are used on themselves
[EDITBOX1]
UseTo = ONESELF

[EDITBOX2]
UseTo = ONESELF

[BTN_SUBMIT]
UseTo = ONESELF

[CLIPPING]
About = clipping_about
ClickUse = EVIDENCE
UseTo = NONE
INI
cat > "$TXT/zoom_Microfiche/room.txt" <<'TXT'
microfiche_first "The Chronicle's microfilm. Someone has pulled every reel out of the tray."
microfiche_enter "The microfilm reader in the archive alcove."
microfiche_task "Sort the reels, then search the index:"
ANSWER1 "1883 - Harbour fire, docks lost"
ANSWER2 "1889 - New tram line opens"
ANSWER3 "1893 - Bell foundry strike ends"
ANSWER4 "1896 - Skating on the mill pond"
ANSWER5 "1899 - Lamp-lighters' ball"
ANSWER6 "1909 - Society dinner"
TRUE_ANSWER1 "CLOCK"
TRUE_ANSWER2 "TOWER"
TRUE_ANSWER1_1 "BELFRY"
TRUE_ANSWER2_1 ""
TRUE_ANSWER1_2 "ASHDOWN"
TRUE_ANSWER2_2 "TOWER"
TRUE_ANSWER1_3 "ASHDOWN"
TRUE_ANSWER2_3 "CLOCK"
TRUE_ANSWER1_4 "ASHDOWN"
TRUE_ANSWER2_4 ""
TRUE_ANSWER1_5 "ASHDOWN"
TRUE_ANSWER2_5 "SOCIETY"
TRUE_ANSWER1_6 "SOCIETY"
TRUE_ANSWER2_6 "CLOCK"
TRUE_ANSWER1_7 "SOCIETY"
TRUE_ANSWER2_7 "TOWER"
TRUE_ANSWER "1906 - Clock tower unveiled: front page"
MSG_NOCANUSE "That box is already where it belongs."
MSG_NOFILMSEARCH "A reel in the reader, but what am I looking for? The index first."
MSG_FILMSSORTED "All in order. The index terminal has come on."
MSG_FAILDSEARCH "Nothing useful. Other words, perhaps."
MSG_ANSWERALMOSTTRUE "Close. The index wants a second word."
MSG_TRUESEARCHFILMSSORTED "The tower's unveiling - the 1906 reel. Into the gate with it."
MSG_NOFILMSSORTED "The 1906 reel. I have to sort the tray before I can find it."
MSG_FINDFILM "There it is: the Society and its founder, V. Ashdown."
clipping_about "Front page, 1906: the clock tower unveiled by Society founder V. Ashdown."
TXT
{
    echo 'PROECTOR "Film gate"'
    echo 'TARGET "Film gate"'
    echo 'FIGURE_OPEN "Reader"'
    echo 'YEAR_NAME "Year plate"'
    echo 'FLASH_HORIZ ""'
    echo 'FLASH_VERT ""'
    echo 'EDITBOX1 "Index"'
    echo 'EDITBOX2 "Index"'
    echo 'RESULTS "Index"'
    echo 'BTN_SUBMIT "Search"'
    echo 'MONIK_OFF "Index terminal"'
    echo 'CLIPPING "Front page, 1906"'
    for k in 0 1 2 3 4 5 6 7 8; do printf 'FILM%s%s "Microfilm %s"\n' $((k / 3 + 1)) $((k % 3 + 1)) "${YEARS[$k]}"; done
} > "$TXT/zoom_Microfiche/items.txt"

# the close-up joins the investigation's list after the newsroom's others
if ! grep -qx zoom_Microfiche "$INV/_rooms.list"; then
    sed -i 's/^Evidence_box$/zoom_Microfiche\nEvidence_box/' "$INV/_rooms.list"
fi
