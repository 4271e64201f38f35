#!/usr/bin/env bash
# The constabulary's records terminal on the workshop's bench, its close-up
# "zoom_Terminal" (700x520) and the two papers that send the player to it.
#   zoom_Terminal/Images/background.jpg  the terminal's brass cabinet seen
#                                 face on: a riveted bezel round the dark
#                                 green glass of its screen (90,42 520x360),
#                                 a maker's plate, a bank of round keys; no
#                                 words, so it needs no translation
#   zoom_Terminal/Images/check.png 30x30  a tick in the phosphor's green, put
#                                 into a tick box of a menu screen
#   zoom_Terminal/Images/movie_detector.png 64x34  a red lamp in a brass
#                                 socket on the bezel (never lit here)
#   Language/English/Investigations/Demo/zoom_Terminal/ (the room's localized
#   pictures: everything with words on it, green on see-through so that the
#   glass shows behind)
#     scr_entry, scr_report, scr_name, scr_phone, scr_profile, scr_missing,
#     scr_prints           520x360  the top screens: a header, the rules and
#                          frames, the empty tick boxes of a menu
#     btn_victimid, btn_victimid_grayed, btn_lookname, btn_lookphone,
#     btn_enter_name, btn_missing, btn_iddb  340x38  the menu buttons
#     btn_submit 140x34, btn_escape 134x34    the foot row's two keys
#     not_found            520x310  the no-record screen (all of it a button)
#     message              480x34   the status bar in reversed video
#     answer               480x200  the line's subscriber record
#     progress_back        280x22   the groove of the fingerprint search
#     phone1               80x150   a card in a clip on the bezel: the first
#                                   number traced
#     two_numbers          80x170   the same for the second and third
#     id_report            150x96   a printed report slip (never printed here)
#   zoom_Terminal/Sounds: pc_button_mouseclick (a relay's click),
#     pc_button_mouseover (a faint tick), pc_type_symbol (a key tap),
#     pc_result_complete (a short beep pair), terminal_tap (a fingertip on
#     the glass: the room's bad click)
#   Workshop/Images/terminal.png 132x124  the terminal on its walnut stand at
#                                 the bench's end, its screen glowing
#   Workshop/Images/info_note.png 56x40, info_note_icon.png 39x39  a folded
#                                 note in the clockmaker's hand
#   Workshop/Images/torn_page.png 60x46, torn_page_icon.png 39x39  a page
#                                 torn from his call book, two numbers on it
# The screen's text items are set in the font Terminal (fonts.sh).
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
new_work
cd "$WORK"
DEMO=$OUT/Investigations/Demo
ROOM=$DEMO/zoom_Terminal
LOC=$LANG_DIR/Investigations/Demo/zoom_Terminal
WS=$DEMO/Workshop/Images
mkdir -p "$ROOM/Images" "$ROOM/Sounds" "$LOC" "$WS"
W=700; H=520
# the screen's glass in the close-up
SX=90; SY=42; SW=520; SH=360
MONO=$DEJAVU/DejaVuSansMono.ttf
MONO_BOLD=$DEJAVU/DejaVuSansMono-Bold.ttf
GREEN='#7dffa0'
DIM='#3f9a5c'
GREY='#4c6652'

# glow IN OUT: the phosphor's bloom, a soft green halo under the strokes
glow() {
    convert "$1" \( +clone -channel A -blur 0x3 -evaluate multiply 0.9 +channel \) +swap \
        -compose over -composite -blur 0x0.3 "${PNG_OPTS[@]}" "PNG32:$2"
}
# text X Y SIZE COLOUR TEXT [FONT]: an annotate step, top left at X,Y
text() { printf -- '-font\n%s\n-pointsize\n%s\n-fill\n%s\n-annotate\n+%d+%d\n%s\n' "${6:-$MONO_BOLD}" "$3" "$4" "$1" "$2" "$5"; }
# screen OUT SUBTITLE DRAW [TEXTS...]: a top screen on see-through: the
# constabulary's header, a rule, the screen's title, then DRAW and TEXTS
screen() {
    local out=$1 sub=$2 draw=$3; shift 3
    local args=()
    while IFS= read -r a; do args+=("$a"); done < <(
        text 18 8 17 "$GREEN" "BRASSWICK CONSTABULARY"
        text 352 11 13 "$DIM" "RECORDS  TERM.7" "$MONO"
        text 18 40 14 "$GREEN" "$sub"
        for t in "$@"; do printf '%s\n' "$t"; done)
    convert -size ${SW}x${SH} xc:none -fill none -stroke "$GREEN" -strokewidth 2 -draw "line 14,33 506,33" \
        -strokewidth 1 -draw "line 14,312 506,312 $draw" -stroke none -gravity northwest "${args[@]}" scr.miff
    glow scr.miff "$out"
}
# a frame: rectangle X0,Y0 X1,Y1 in the stroke colour
frame() { printf 'rectangle %d,%d %d,%d ' "$@"; }

# ---- the top screens ----------------------------------------------------------
# a menu screen: three tick boxes at x 60 before the three buttons' rows
# (y 106, 166, 226; the buttons stand at x 110)
boxes="fill none $(frame 60 110 89 139)$(frame 60 170 89 199)$(frame 60 230 89 259)"
screen scr_entry.png "CENTRAL RECORDS - SELECT A SEARCH" "$boxes" \
    "$(text 18 322 14 "$DIM" "READY." "$MONO")" "$(text 18 76 13 "$DIM" "A TICK MARKS A SEARCH DONE FOR THIS CASE." "$MONO")"
screen scr_report.png "VICTIM IDENTIFICATION REPORT" "$boxes" \
    "$(text 18 322 14 "$DIM" "REPORT OPEN." "$MONO")" "$(text 18 76 13 "$DIM" "COMPLETE EACH STEP, THEN PRINT." "$MONO")"
# the look-up screens: the input line (reversed video, filled) and the
# record's frame below it
field="fill $GREEN $(frame 20 62 500 96) fill none $(frame 20 106 500 306)"
prompt=$(text 26 68 18 '#031208' '>')
screen scr_name.png "NAME SEARCH - TYPE A NAME, THEN SUBMIT" "$field" "$prompt"
screen scr_phone.png "EXCHANGE SEARCH - TYPE THE DIGITS, SUBMIT" "$field" "$prompt"
# the profile: the status bar and the record card lie over it
screen scr_profile.png "SUBSCRIBER PROFILE" "fill none $(frame 20 106 500 306)" \
    "$(text 18 322 14 "$DIM" "LINE RECORD." "$MONO")"
# the missing persons' list and the fingerprint file: the status bar above,
# the fingerprint's well and the progress groove's label
screen scr_missing.png "MISSING PERSONS" "fill none $(frame 20 106 500 306)" \
    "$(text 34 118 14 "$DIM" "NO.   NAME            REPORTED" "$MONO")" \
    "$(text 34 142 14 "$DIM" "----  --------------  --------" "$MONO")" \
    "$(text 34 166 14 "$DIM" "(SEARCH NOT YET RUN)" "$MONO")"
whorls=""
for r in 8 16 24 32 40 48 56; do whorls+="ellipse 95,205 $r,$((r + r / 3)) 200,520 "; done
screen scr_prints.png "FINGERPRINT FILE" "fill none $(frame 20 106 170 306) stroke-width 2 $whorls" \
    "$(text 200 120 14 "$DIM" "CLASS     WHORL" "$MONO")" "$(text 200 144 14 "$DIM" "RIDGES    22" "$MONO")" \
    "$(text 200 168 14 "$DIM" "FILE      ---" "$MONO")" "$(text 200 226 14 "$DIM" "COMPARING:" "$MONO")"

# ---- buttons ------------------------------------------------------------------------
# button W H COLOUR LABEL OUT: an outlined key with a faint fill, its label
# centred, a pointer before it
button() {
    convert -size "$1x$2" xc:none -fill "${3}30" -stroke "$3" -strokewidth 2 -draw "rectangle 2,2 $(($1 - 3)),$(($2 - 3))" \
        -stroke none -fill "$3" -font "$MONO_BOLD" -pointsize 16 -gravity center -annotate +0+0 "$4" btn.miff
    glow btn.miff "$5"
}
button 340 38 "$GREEN" "> IDENTIFY A VICTIM" btn_victimid.png
button 340 38 "$GREY" "  IDENTIFY (OFF LINE)" btn_victimid_grayed.png
button 340 38 "$GREEN" "> LOOK UP A NAME" btn_lookname.png
button 340 38 "$GREEN" "> LOOK UP A NUMBER" btn_lookphone.png
button 340 38 "$GREEN" "> ENTER THE NAME" btn_enter_name.png
button 340 38 "$GREEN" "> MISSING PERSONS" btn_missing.png
button 340 38 "$GREEN" "> FINGERPRINT FILE" btn_iddb.png
button 140 34 "$GREEN" "SUBMIT" btn_submit.png
button 134 34 "$GREEN" "BACK" btn_escape.png

# the tick: a heavy check mark, bright, for a box of 30x30
convert -size 30x30 xc:none -fill none -stroke "$GREEN" -strokewidth 4 -draw "polyline 6,15 12,23 25,6" check0.miff
glow check0.miff "$ROOM/Images/check.png"

# the no-record screen: the header, a double frame, the words large
convert -size ${SW}x310 xc:none -fill none -stroke "$GREEN" -strokewidth 2 -draw "line 14,33 506,33" \
    -draw "$(frame 70 96 450 216)" -strokewidth 1 -draw "$(frame 76 102 444 210)" -stroke none \
    -gravity northwest \
    -font "$MONO_BOLD" -pointsize 17 -fill "$GREEN" -annotate +18+8 "BRASSWICK CONSTABULARY" \
    -font "$MONO_BOLD" -pointsize 14 -annotate +18+40 "SEARCH RESULT" \
    -font "$MONO_BOLD" -pointsize 28 -gravity north -annotate +0+122 "NO RECORD FOUND" \
    -font "$MONO" -pointsize 14 -annotate +0+170 "CHECK THE ENTRY AND TRY AGAIN" \
    -fill "$DIM" -annotate +0+262 "(TOUCH THE SCREEN TO RETURN)" nf.miff
glow nf.miff not_found.png

# the status bar in reversed video: black letters on a green bar
convert -size 480x34 xc:none -fill "$GREEN" -draw "rectangle 0,0 479,33" \
    -fill '#031208' -font "$MONO_BOLD" -pointsize 16 -gravity center -annotate +0+0 "** EXCHANGE RECORD LOCATED **" msg.miff
glow msg.miff message.png

# the subscriber's record: a hatched portrait well and the entries
hatch=""
for ((x = 14; x < 112; x += 6)); do hatch+="line $x,14 $((x - 14 < 14 ? 14 : x - 14)),$((x - 14 < 14 ? 14 + x - 14 : 28)) "; done
convert -size 480x200 xc:none -fill none -stroke "$DIM" -strokewidth 1 -draw "$(frame 12 12 112 140)" \
    -draw "ellipse 62,62 22,28 0,360 path 'M 24,140 C 30,104 94,104 100,140'" -stroke none \
    -gravity northwest -font "$MONO" -pointsize 14 -fill "$DIM" -annotate +20+150 "NO PHOTO" \
    -fill "$GREEN" -font "$MONO_BOLD" -pointsize 15 \
    -annotate +130+14 "LINE ........ 40517" \
    -annotate +130+38 "SUBSCRIBER .. CRANE, H. J." \
    -annotate +130+62 "PREMISES .... TOWER FOUNDRY" \
    -annotate +256+86 "MILL STREET" \
    -annotate +130+110 "TRADE ....... BELL-FOUNDER" \
    -annotate +130+134 "SERVICE ..... NIGHT AND DAY" \
    -fill "$DIM" -font "$MONO" -pointsize 13 -annotate +130+166 "CALLS OF THE 11TH: SEE EXCHANGE" answer0.miff
glow answer0.miff answer.png

# the progress groove
convert -size 280x22 xc:none -fill "${GREEN}20" -stroke "$GREEN" -strokewidth 1 -draw "rectangle 0,0 279,21" \
    -stroke "$DIM" -draw "$(for ((x = 20; x < 280; x += 20)); do printf 'line %d,17 %d,20 ' $x $x; done)" pb.miff
glow pb.miff progress_back.png

# ---- the close-up's background ---------------------------------------------------
# the desk's walnut under the cabinet, the cabinet's brass, the bezel's
# rivets and its bevel, the glass
convert -seed 171 -size 240x${H} xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x40+0 -normalize -level 25%,75% grain.miff
convert -size ${W}x${H} xc:'#3a2414' grain.miff -compose overlay -composite walnut.miff
brass $((W - 20)) $((H - 30)) brass0.miff
convert brass0.miff -modulate 100,90 brass1.miff
rrect $((W - 20)) $((H - 30)) 0 22 cab_mask.miff
bevel cab_mask.miff cab_bevel.miff
convert brass1.miff cab_bevel.miff -compose overlay -composite cab_mask.miff -alpha off -compose copy_opacity -composite cab.miff
# the glass: deep green-black, brighter in the middle, faint scan lines,
# the bulge's reflection of the gas in the top left
convert -size ${SW}x${SH} radial-gradient:'#0e2a18'-'#020805' \
    \( -size 1x4 xc:'#00000000' -fill '#00000050' -draw "point 0,3" -write mpr:line +delete -size ${SW}x${SH} tile:mpr:line \) \
    -compose over -composite \
    -fill '#fff0c818' -draw "ellipse 120,60 140,34 200,340" -fill '#fff0c810' -draw "ellipse 110,54 70,16 200,340" glass0.miff
rrect $SW $SH 0 26 glass_mask.miff
convert glass0.miff glass_mask.miff -alpha off -compose copy_opacity -composite glass.miff
rivets=""
shine=""
rivet() { rivets+="circle $1,$2 $1,$(($2 + 5)) "; shine+="circle $(($1 - 1)),$(($2 - 1)) $(($1 - 1)),$(($2 + 1)) "; }
for x in 40 $((W / 2)) $((W - 40)); do rivet $x 26; rivet $x $((H - 40)); done
for y in 130 250 370; do rivet 40 $y; rivet $((W - 40)) $y; done
keys=""
row=0
for y in 452 478; do
    for ((i = 0; i < 11 - row; i++)); do
        x=$((150 + row * 18 + i * 36))
        keys+="fill #00000080 circle $((x + 2)),$((y + 3)) $((x + 2)),$((y + 16)) fill #1a140c circle $x,$y $x,$((y + 14)) "
        keys+="fill #e8dcc0 circle $x,$y $x,$((y + 11)) fill #b8ac90 circle $((x + 1)),$((y + 1)) $((x + 1)),$((y + 10)) "
    done
    row=$((row + 1))
done
keys+="fill #00000080 roundrectangle 236,500 466,514 7,7 fill #e8dcc0 roundrectangle 234,498 462,510 6,6 "
convert walnut.miff \( -size ${W}x${H} xc:none -fill '#000000a0' -draw "roundrectangle 14,14 $((W - 4)),$((H - 10)) 24,24" -blur 0x8 \) \
    -compose over -composite cab.miff -geometry +10+6 -compose over -composite \
    -fill '#00000090' -draw "roundrectangle $((SX - 14)),$((SY - 14)) $((SX + SW + 14)),$((SY + SH + 14)) 34,34" \
    -fill '#2a1c0c' -draw "roundrectangle $((SX - 8)),$((SY - 8)) $((SX + SW + 8)),$((SY + SH + 8)) 30,30" \
    glass.miff -geometry +$SX+$SY -compose over -composite \
    -fill none -stroke '#f0d89070' -strokewidth 2 -draw "roundrectangle $((SX - 9)),$((SY - 9)) $((SX + SW + 9)),$((SY + SH + 9)) 31,31" -stroke none \
    -fill '#5a3a12' -draw "$rivets" -fill '#f4dc98' -draw "$shine" \
    -fill '#3a2608' -draw "roundrectangle 250,414 450,436 4,4" -fill '#c8a048' -draw "roundrectangle 252,416 448,434 3,3" \
    -fill none -stroke '#6a4a18' -strokewidth 1 -draw "$(gear 270 425 7 8) line 286,425 430,425 line 286,421 400,421 line 286,429 410,429" -stroke none \
    -draw "$keys" term0.miff
finish term0.miff term.miff 172
jpg term.miff "$ROOM/Images/background.jpg"

# the lamp of the detector: a dark red glass in a brass cup
convert -size 64x34 xc:none -fill '#00000070' -draw "ellipse 34,20 26,12 0,360" -fill '#8a6420' -draw "ellipse 32,17 26,12 0,360" \
    -fill '#c89a40' -draw "ellipse 32,16 22,10 0,360" -fill '#d02818' -draw "ellipse 32,16 14,7 0,360" \
    -fill '#ffb0a0a0' -draw "ellipse 28,13 5,2 0,360" md.miff
png md.miff "$ROOM/Images/movie_detector.png"

# ---- the cards in their clips, the report slip ------------------------------------
# card W H OUT LINES...: a cream card, the lines typed in purple ribbon ink,
# a brass clip over its top
card() {
    local w=$1 h=$2 out=$3 y=34; shift 3
    local args=()
    for l in "$@"; do
        case $l in
            big:*) args+=(-font "$MONO_BOLD" -pointsize 17 -annotate +0+$y "${l#big:}"); y=$((y + 22)) ;;
            *) args+=(-font "$MONO" -pointsize 10 -annotate +0+$y "$l"); y=$((y + 14)) ;;
        esac
    done
    convert -size ${w}x${h} xc:none -fill '#00000060' -draw "rectangle 4,8 $((w - 1)),$((h - 1))" -blur 0x2 \
        -fill '#efe6cc' -draw "rectangle 0,4 $((w - 5)),$((h - 5))" -fill '#d8ccaa' -draw "polygon $((w - 5)),$((h - 19)) $((w - 5)),$((h - 5)) $((w - 19)),$((h - 5))" \
        -fill '#3a2a5a' -gravity north "${args[@]}" -gravity northwest \
        -fill '#6a4a18' -draw "roundrectangle $((w / 2 - 16)),0 $((w / 2 + 12)),14 3,3" -fill '#d8b058' -draw "roundrectangle $((w / 2 - 15)),0 $((w / 2 + 11)),11 3,3" \
        -blur 0x0.3 "${PNG_OPTS[@]}" "PNG32:$out"
}
card 80 150 phone1.png "TRACED" "big:40517" "CRANE, H.J." "TOWER" "FOUNDRY"
card 80 170 two_numbers.png "TRACED" "big:31862" "TOWER OFF." "big:27094" "GABLE ROW" "CALL BOX"
# the report slip: printer's paper with a perforated edge
convert -size 150x96 xc:none -fill '#00000060' -draw "rectangle 4,4 149,95" -blur 0x2 -fill '#f2ecd8' -draw "rectangle 0,0 145,91" \
    -fill '#8a8270' -draw "$(for ((y = 6; y < 90; y += 10)); do printf 'circle 6,%d 6,%d circle 139,%d 139,%d ' $y $((y + 2)) $y $((y + 2)); done)" \
    -fill '#2a2a2a' -font "$MONO_BOLD" -pointsize 10 -annotate +16+8 "IDENTIFICATION" -font "$MONO" -pointsize 9 \
    -annotate +16+26 "NAME    ..........." -annotate +16+40 "FILE    ..........." -annotate +16+54 "MISSING ..........." \
    -annotate +16+72 "PRINTED TERM.7" report.miff
png report.miff id_report.png

# the localized pictures, with their list
for f in scr_entry scr_report scr_name scr_phone scr_profile scr_missing scr_prints btn_victimid btn_victimid_grayed \
    btn_lookname btn_lookphone btn_enter_name btn_missing btn_iddb btn_submit btn_escape not_found message answer \
    progress_back phone1 two_numbers id_report; do
    cp "$f.png" "$LOC/$f.png"
    echo "$f.png 8888 8888"
done > "$LOC/_images.list"
printf '%s\n' "background.jpg 0565 8888" "check.png 8888 8888" "movie_detector.png 8888 8888" > "$ROOM/Images/_images.list"

# ---- the workshop's things ----------------------------------------------------------
# the terminal at the bench's end: a small walnut stand, the brass cabinet
# on it with the screen's green glow and a row of keys
convert -size 132x124 xc:none \
    -fill '#00000080' -draw "polygon 8,118 128,118 132,124 4,124" -blur 0x2 \
    \( walnut.miff -crop 124x20+20+100 +repage -modulate 120 \) -geometry +4+98 -compose over -composite \
    -fill '#1a0e06' -draw "rectangle 10,116 18,124 rectangle 114,116 122,124" \
    \( brass1.miff -crop 104x92+100+100 +repage \) -geometry +14+6 -compose over -composite \
    -fill '#2a1c0c' -draw "roundrectangle 24,14 108,74 8,8" \
    -fill '#0c2414' -draw "roundrectangle 27,17 105,71 7,7" \
    -fill "${GREEN}" -draw "rectangle 34,26 80,28 rectangle 34,34 90,35 rectangle 34,40 70,41 rectangle 34,46 86,47 rectangle 34,56 60,58" \
    -fill '#e8dcc0' -draw "$(for ((x = 26; x < 108; x += 10)); do printf 'circle %d,84 %d,87 ' $x $x; done)" \
    -fill '#6a4a18' -draw "rectangle 14,94 118,98" term_ws0.miff
# the screen's light falls on the stand and spills round the cabinet
convert term_ws0.miff \( -size 132x124 xc:none -fill '#40ff8040' -draw "ellipse 66,44 58,44 0,360" -blur 0x10 \) \
    -compose dst-over -composite -blur 0x0.4 -modulate 82,88 term_ws1.miff
png term_ws1.miff "$WS/terminal.png"

# the note: folded writing paper, the clockmaker's brown ink, a name
# underlined and a number
convert -size 112x80 xc:'#e8dcbc' -fill '#d4c69e' -draw "polygon 56,0 112,0 112,80 56,80" \
    -fill none -stroke '#5a3a1a' -strokewidth 2 \
    -draw "$(awk 'BEGIN{ srand(17); for (r = 0; r < 3; r++) { x = 10; y = 16 + r * 14; printf "polyline";
        while (x < 50 - r * 6) { printf " %d,%d %d,%d", x, y, x + 3, y - 3 - int(rand() * 3); x += 5 } printf " " } }')" \
    -draw "line 10,56 46,56" -stroke none -fill '#5a3a1a' -font "$SERIF" -pointsize 15 -annotate +60+42 "40517" \
    -fill '#00000030' -draw "line 56,0 56,80" note_big.miff
convert note_big.miff -resize 56x40 \( -size 56x40 xc:none \) +swap -compose over -composite -modulate 80,85 \
    -fill '#2a1808' -colorize 12% "${PNG_OPTS[@]}" "PNG32:$WS/info_note.png"
inv_icon note_big.miff "$WS/info_note_icon.png" -14
# the torn page: ruled paper, ragged top edge, two numbers in pencil
edge=$(awk 'BEGIN{ srand(23); printf "polygon 0,90"; for (x = 0; x <= 120; x += 6) printf " %d,%d", x, 4 + int(rand() * 10); printf " 120,90" }')
convert -size 120x90 xc:none -fill '#ece4cc' -draw "$edge" \
    -fill none -stroke '#9ab0c8' -strokewidth 1 -draw "line 0,34 120,34 line 0,52 120,52 line 0,70 120,70" \
    -stroke '#c86060' -draw "line 16,14 16,90" -stroke none \
    -fill '#3a3a44' -font "$SERIF" -pointsize 15 -annotate +24+30 "31862" -annotate +24+66 "27094" torn_big.miff
convert torn_big.miff -resize 60x46 -modulate 80,85 -fill '#2a1808' -colorize 12% "${PNG_OPTS[@]}" "PNG32:$WS/torn_page.png"
inv_icon torn_big.miff "$WS/torn_page_icon.png" 12

# ---- sounds -------------------------------------------------------------------------
R=44100
sx() { sox -R -V1 "$@"; }
ogg() { sox -R -V1 "$1" -b 16 -e signed-integer ogg_in.wav && oggenc -Q -q 3 --serial 5151 -o "$2" ogg_in.wav; }
S=$ROOM/Sounds
# a relay's click: a sharp snap and a little metal ring
sx -n -r $R -c 1 r_snap.wav synth 0.008 whitenoise highpass 2000 fade l 0 0.008 0.007
sx -n -r $R -c 1 r_ring.wav synth 0.05 sine 3100 fade l 0.001 0.05 0.048 vol 0.25
sx -m r_snap.wav r_ring.wav click.wav gain -n -12 pad 0 0.03
ogg click.wav "$S/pc_button_mouseclick.ogg"
# the cursor over a button: the faintest tick
sx -n -r $R -c 1 over.wav synth 0.012 sine 1900 fade l 0.001 0.012 0.011 gain -n -24 pad 0 0.02
ogg over.wav "$S/pc_button_mouseover.ogg"
# a key: the cap's knock and the type bar's short clack
sx -n -r $R -c 1 k_knock.wav synth 0.03 brownnoise lowpass 1400 fade l 0 0.03 0.028
sx -n -r $R -c 1 k_clack.wav synth 0.015 whitenoise bandpass 2600 900 fade l 0 0.015 0.014 pad 0.012 0
sx -m k_knock.wav k_clack.wav key.wav gain -n -14 pad 0 0.03
ogg key.wav "$S/pc_type_symbol.ogg"
# the search done: two short beeps, the second higher
sx -n -r $R -c 1 b1.wav synth 0.09 square 880 lowpass 3000 fade l 0.003 0.09 0.01 vol 0.5
sx -n -r $R -c 1 b2.wav synth 0.12 square 1320 lowpass 3000 fade l 0.003 0.12 0.02 vol 0.5 pad 0.05 0
sx b1.wav b2.wav beeps.wav gain -n -14
ogg beeps.wav "$S/pc_result_complete.ogg"
# a fingertip on the glass: a soft dull tock
sx -n -r $R -c 1 g_noise.wav synth 0.02 pinknoise lowpass 1200 fade l 0 0.02 0.018
sx -n -r $R -c 1 g_body.wav synth 0.06 sine 320 fade l 0.001 0.06 0.055 vol 0.4
sx -m g_noise.wav g_body.wav tap.wav gain -n -20 pad 0 0.04
ogg tap.wav "$S/terminal_tap.ogg"
printf '%s\n' "pc_button_mouseclick.ogg 1" "pc_button_mouseover.ogg 1" "pc_type_symbol.ogg 1" "pc_result_complete.ogg 1" \
    "terminal_tap.ogg 1" > "$S/_sounds.list"
