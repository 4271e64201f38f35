#!/usr/bin/env bash
# The constabulary's two identification terminals in case 2's crime
# laboratory, the papers Tovah takes to them, and the warehouse's rope net
# that holds the victim's keys. Runs after crime-lab.sh and case2.sh, whose
# laboratory, warehouse, room list and texts it adds to (its own lines go
# at the files' ends, so running it again replaces them), and after
# terminal.sh, whose cabinet, tick, foot keys and sounds both terminals
# share with the workshop's records terminal.
#   Investigations/Demo2/zoom_IdBureau/  (700x520) the identification
#     bureau's terminal: the cabinet; the scanner plate, the card's print
#     sharpening in five steps, twelve file prints, the scanning frame, the
#     green frames that mark the features table's answers, the printed
#     report; the sounds pc_result_failed (a low double buzz),
#     pc_searching_process (six seconds of whir and relay ticks) and the
#     records terminal's five
#   Language/English/Investigations/Demo2/zoom_IdBureau/  the screens and
#     buttons (green words on see-through): entry and report menus, the
#     features table, the fingerprint file, the three error screens
#   Investigations/Demo2/zoom_RecordsDesk/  (700x520) the records clerk's
#     terminal: the same cabinet; the identification printed (VICTIM_FILE)
#   Language/English/Investigations/Demo2/zoom_RecordsDesk/  its screens:
#     the name search, the missing person's file, the no-record screen
#   Investigations/Demo2/CrimeLab/Images/  idbureau.png and recordsdesk.png
#     (the two terminals in the laboratory), fingerprints.png (a print card
#     in a glassine sleeve), report_text.png (the coroner's note), and their
#     strip pictures
#   Investigations/Demo2/Warehouse/Images/net.png  the rope net's mesh
#     (the zoom item of zoom_NetPuzzle)
#   Investigations/Demo2/zoom_NetPuzzle/  (640x480) the net's upper mesh
#     hanging from its pegs, seven loose ropes of it (rope1 to rope7,
#     tarred, dyed and hemp) heaped over a ring of keys tagged "J. PELLY";
#     the sounds rope_removed (hemp dragged off, its slack dropping) and
#     rope_wrong (a taut creak)
#   and the rooms' definitions and texts.
source "$(dirname "$0")/lib.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
TERM=$OUT/Investigations/Demo/zoom_Terminal
TERMLOC=$LANG_DIR/Investigations/Demo/zoom_Terminal
LAB=$INV/CrimeLab
WH=$INV/Warehouse
IDB=$INV/zoom_IdBureau
REC=$INV/zoom_RecordsDesk
NET=$INV/zoom_NetPuzzle
IDBLOC=$TXT/zoom_IdBureau
RECLOC=$TXT/zoom_RecordsDesk
mkdir -p "$IDB/Images" "$IDB/Sounds" "$REC/Images" "$REC/Sounds" "$NET/Images" "$NET/Sounds" "$IDBLOC" "$RECLOC" \
    "$TXT/zoom_NetPuzzle" "$LAB/Images" "$WH/Images"
[ -f "$TERM/Images/background.jpg" ] || { echo "victim-id: run terminal.sh first" >&2; exit 1; }

MONO=$DEJAVU/DejaVuSansMono.ttf
MONO_BOLD=$DEJAVU/DejaVuSansMono-Bold.ttf
HAND=$DEJAVU/DejaVuSerifCondensed-Italic.ttf
[ -f "$HAND" ] || HAND=$ITALIC
# the phosphor's colours, as on the workshop's records terminal
GREEN='#7dffa0'
DIM='#3f9a5c'
GREY='#4c6652'
# the screen's glass in the close-up (the records terminal's cabinet)
SX=90; SY=42; SW=520; SH=360

# glow IN OUT: the phosphor's bloom, a soft green halo under the strokes
glow() {
    convert "$1" \( +clone -channel A -blur 0x3 -evaluate multiply 0.9 +channel \) +swap \
        -compose over -composite -blur 0x0.3 "${PNG_OPTS[@]}" "PNG32:$2"
}
# text X Y SIZE COLOUR TEXT [FONT]: an annotate step, top left at X,Y
text() { printf -- '-font\n%s\n-pointsize\n%s\n-fill\n%s\n-annotate\n+%d+%d\n%s\n' "${6:-$MONO_BOLD}" "$3" "$4" "$1" "$2" "$5"; }
frame() { printf 'rectangle %d,%d %d,%d ' "$@"; }
# screen OUT TERMINAL SUBTITLE DRAW [TEXTS...]: a top screen on see-through:
# the constabulary's header and the terminal's name, a rule, the title,
# then DRAW and TEXTS
screen() {
    local out=$1 term=$2 sub=$3 draw=$4; shift 4
    local args=()
    while IFS= read -r a; do args+=("$a"); done < <(
        text 18 8 17 "$GREEN" "BRASSWICK CONSTABULARY"
        text 352 11 13 "$DIM" "$term" "$MONO"
        text 18 40 14 "$GREEN" "$sub"
        for t in "$@"; do printf '%s\n' "$t"; done)
    convert -size ${SW}x${SH} xc:none -fill none -stroke "$GREEN" -strokewidth 2 -draw "line 14,33 506,33" \
        -strokewidth 1 -draw "line 14,312 506,312 $draw" -stroke none -gravity northwest "${args[@]}" scr.miff
    glow scr.miff "$out"
}
# button W H COLOUR LABEL OUT: an outlined key with a faint fill, its label centred
button() {
    convert -size "$1x$2" xc:none -fill "${3}30" -stroke "$3" -strokewidth 2 -draw "rectangle 2,2 $(($1 - 3)),$(($2 - 3))" \
        -stroke none -fill "$3" -font "$MONO_BOLD" -pointsize 16 -gravity center -annotate +0+0 "$4" btn.miff
    glow btn.miff "$5"
}
# notice OUT TITLE BIG SMALL: a screen of one result in a double frame,
# touched anywhere on it to go on
notice() {
    # a dim wash over the whole screen, so that a touch anywhere on it counts
    convert -size ${SW}x310 xc:'#02140a70' -fill none -stroke "$GREEN" -strokewidth 2 -draw "line 14,33 506,33" \
        -draw "$(frame 50 96 470 216)" -strokewidth 1 -draw "$(frame 56 102 464 210)" -stroke none \
        -gravity northwest \
        -font "$MONO_BOLD" -pointsize 17 -fill "$GREEN" -annotate +18+8 "BRASSWICK CONSTABULARY" \
        -font "$MONO_BOLD" -pointsize 14 -annotate +18+40 "$2" \
        -font "$MONO_BOLD" -pointsize 24 -gravity north -annotate +0+124 "$3" \
        -font "$MONO" -pointsize 14 -annotate +0+172 "$4" \
        -fill "$DIM" -annotate +0+262 "(TOUCH THE SCREEN TO RETURN)" nt.miff
    glow nt.miff "$1"
}
# the status bar in reversed video: black letters on a green bar
statusbar() {
    convert -size 480x34 xc:none -fill "$GREEN" -draw "rectangle 0,0 479,33" \
        -fill '#031208' -font "$MONO_BOLD" -pointsize 15 -gravity center -annotate +0+0 "$1" sb.miff
    glow sb.miff "$2"
}
# slip W H OUT LINES...: printer's paper with a perforated edge, typed lines
# ("big:" for a heading)
slip() {
    local w=$1 h=$2 out=$3 y=10; shift 3
    local args=()
    for l in "$@"; do
        case $l in
            big:*) args+=(-font "$MONO_BOLD" -pointsize 11 -annotate +16+$y "${l#big:}"); y=$((y + 17)) ;;
            *) args+=(-font "$MONO" -pointsize 9 -annotate +16+$y "$l"); y=$((y + 13)) ;;
        esac
    done
    convert -size ${w}x${h} xc:none -fill '#00000060' -draw "rectangle 4,4 $((w - 1)),$((h - 1))" -blur 0x2 \
        -fill '#f2ecd8' -draw "rectangle 0,0 $((w - 5)),$((h - 5))" \
        -fill '#8a8270' -draw "$(for ((y = 6; y < h - 8; y += 10)); do printf 'circle 6,%d 6,%d circle %d,%d %d,%d ' $y $((y + 2)) $((w - 11)) $y $((w - 11)) $((y + 2)); done)" \
        -fill '#2a2a2a' -gravity northwest "${args[@]}" -blur 0x0.3 "${PNG_OPTS[@]}" "PNG32:$out"
}

# ==== the screens shared by both terminals ====================================
# one set for each terminal, its name in the header's corner
boxes="fill none $(frame 60 110 89 139)$(frame 60 170 89 199)$(frame 60 230 89 259)"
field="fill $GREEN $(frame 20 62 500 96) fill none $(frame 20 106 500 306)"
prompt=$(text 26 68 18 '#031208' '>')
menus() { # DIR TERMINAL
    screen "$1/scr_entry.png" "$2" "CENTRAL RECORDS - SELECT A SEARCH" "$boxes" \
        "$(text 18 322 14 "$DIM" "READY." "$MONO")" "$(text 18 76 13 "$DIM" "A TICK MARKS A SEARCH DONE FOR THIS CASE." "$MONO")"
    screen "$1/scr_report.png" "$2" "VICTIM IDENTIFICATION REPORT" "$boxes" \
        "$(text 18 322 14 "$DIM" "REPORT OPEN." "$MONO")" "$(text 18 76 13 "$DIM" "COMPLETE EACH STEP, THEN PRINT." "$MONO")"
    screen "$1/scr_name.png" "$2" "NAME SEARCH - TYPE THE NAME, THEN SUBMIT" "$field" "$prompt"
    button 340 38 "$GREY" "  LOOK UP A NAME (OFF LINE)" "$1/btn_lookname_grayed.png"
    button 340 38 "$GREY" "  LOOK UP A NUMBER (OFF LINE)" "$1/btn_lookphone_grayed.png"
    button 340 38 "$GREY" "  FINGERPRINTS (OFF LINE)" "$1/btn_iddb_grayed.png"
    cp "$TERMLOC"/{btn_victimid,btn_lookname,btn_lookphone,btn_enter_name,btn_missing,btn_iddb,btn_submit,btn_escape}.png "$1/"
}
mkdir -p idb rec
menus idb "IDENT.BUREAU T.2"
menus rec "RECORDS  TERM.3"

# ---- the identification bureau's own screens ------------------------------------
# the features table: four rows of boxes of 88x30, 6 apart, from x 136;
# the room's green frames (EYES, HAIR, HEIGHT, MARKS) mark the answers
CW=88; CH=30; CX=136; ROWS=(110 150 190 230)
FEATURES=("EYES|BLUE|GREY|BROWN|GREEN" "HAIR|RED|BLACK|FAIR|GREY" "HEIGHT|SHORT|MIDDLE|TALL" "MARKS|NONE|SCAR|TATTOO|OLD WOUND")
draw=""
words=()
for r in 0 1 2 3; do
    IFS='|' read -ra cells <<< "${FEATURES[$r]}"
    y=${ROWS[$r]}
    while IFS= read -r a; do words+=("$a"); done < <(text 22 $((y + 6)) 15 "$GREEN" "${cells[0]}")
    for ((c = 1; c < ${#cells[@]}; c++)); do
        x=$((CX + (c - 1) * (CW + 6)))
        draw+="$(frame $((x + 2)) $((y + 2)) $((x + CW - 3)) $((y + CH - 3)))"
        # the type is monospaced: 7.8 pixels a letter at this size
        tw=$((${#cells[$c]} * 78 / 10))
        while IFS= read -r a; do words+=("$a"); done < <(text $((x + (CW - tw) / 2)) $((y + 8)) 13 "$DIM" "${cells[$c]}" "$MONO")
    done
done
screen idb/scr_table.png "IDENT.BUREAU T.2" "PHYSICAL DESCRIPTION - MISSING PERSONS" "fill none $draw" \
    "$(text 18 322 14 "$DIM" "ONE BOX A ROW." "$MONO")" "${words[@]}"
# the fingerprint file: the scanner's well on the left, the file's on the
# right, the file number and the search's groove beside them
screen idb/scr_prints.png "IDENT.BUREAU T.2" "FINGERPRINT FILE - SINGLE PRINT SEARCH" \
    "fill none $(frame 20 104 170 300)$(frame 190 104 340 300)" \
    "$(text 24 286 11 "$DIM" "SCANNER" "$MONO")" "$(text 194 286 11 "$DIM" "FILE" "$MONO")" \
    "$(text 360 112 14 "$DIM" "FILES   4,212" "$MONO")" "$(text 360 136 14 "$DIM" "CLASS   WHORL" "$MONO")" \
    "$(text 360 160 14 "$DIM" "RIDGES  22" "$MONO")" "$(text 360 206 14 "$DIM" "COMPARING:" "$MONO")"
# the bar over the features table and the print file, shown with them
# whatever the search is doing (the scanner's plate asks for the card)
statusbar "** CENTRAL FILES ON LINE **" idb/message.png
# the search's groove, beside the wells
convert -size 140x22 xc:none -fill "${GREEN}20" -stroke "$GREEN" -strokewidth 1 -draw "rectangle 0,0 139,21" \
    -stroke "$DIM" -draw "$(for ((x = 14; x < 140; x += 14)); do printf 'line %d,17 %d,20 ' $x $x; done)" pb.miff
glow pb.miff idb/progress_back.png
cp idb/progress_back.png rec/
notice idb/err_info.png "VICTIM IDENTIFICATION REPORT" "NOT ENOUGH INFORMATION" "THE NAME IS NOT KNOWN: FILL THE OTHER STEPS"
notice idb/err_missing.png "MISSING PERSONS" "NO MISSING PERSON MATCHES" "NO REPORT FITS THE DESCRIPTION GIVEN"
notice idb/err_db.png "FINGERPRINT FILE" "NO MATCH IN THE PRINT FILES" "4,212 CARDS COMPARED, NONE ALIKE"
# the scanner's plate: ribbed glass with its words
convert -size 140x186 xc:none -fill "${GREEN}18" -stroke "$GREEN" -strokewidth 2 -draw "roundrectangle 3,3 136,182 8,8" \
    -stroke "${GREEN}50" -strokewidth 1 -draw "$(for ((y = 14; y < 176; y += 8)); do printf 'line 10,%d 129,%d ' $y $y; done)" \
    -stroke none -fill "$GREEN" -font "$MONO_BOLD" -pointsize 14 -gravity center -annotate +0-10 "PLACE" \
    -annotate +0+8 "CARD HERE" plate.miff
glow plate.miff idb/scanner.png
# the green frames of the features table, one box's size
convert -size ${CW}x${CH} xc:none -fill "${GREEN}38" -stroke "$GREEN" -strokewidth 3 -draw "rectangle 1,1 $((CW - 2)),$((CH - 2))" mark.miff
glow mark.miff "$IDB/Images/marker.png"
# the box the search's bar fills, over its groove: clear
convert -size 136x18 xc:none "${PNG_OPTS[@]}" "PNG32:$IDB/Images/progress_area.png"

# ---- fingerprints -----------------------------------------------------------------
# print SEED OUT: a print's ridges drawn in the phosphor's green, 130x176:
# rings round a core, twisted and waved so no two are alike
print() {
    local seed=$1
    local cx=$((55 + seed * 7 % 22)) cy=$((78 + seed * 11 % 26)) tilt=$((seed * 37 % 60 - 30)) swirl=$((seed * 53 % 140 - 70))
    local rings=""
    for ((r = 6; r < 120; r += 6)); do rings+="ellipse $cx,$cy $r,$((r + r / 3)) 0,360 "; done
    convert -size 130x176 xc:none -fill none -stroke "$GREEN" -strokewidth 2 -draw "$rings" \
        -swirl $swirl -rotate $tilt -gravity center -extent 130x176 +repage \
        -wave $((2 + seed % 3))x$((40 + seed * 9 % 30)) -gravity center -extent 130x176 \
        \( -size 130x176 xc:black -fill white -draw "ellipse 65,88 56,80 0,360" -blur 0x6 -alpha copy \) \
        -compose dst-in -composite "$2"
}
print 3 scan.miff
# the scan sharpening: FINGERPRINTS the first blur, FINGERPRINTS1 to 4 clearer
n=0
for b in 3 2 1.2 0.6 0; do
    name=fingerprints
    if [ $n -gt 0 ]; then name+=$n; fi
    if [ "$b" = 0 ]; then cp scan.miff s.miff; else
        convert scan.miff -blur 0x$b -channel A -evaluate multiply 0.$((5 + n)) +channel s.miff
    fi
    glow s.miff "$IDB/Images/$name.png"
    n=$((n + 1))
done
for n in $(seq 1 12); do
    print $((n * 5 + 7)) r.miff
    glow r.miff "$IDB/Images/fingerprintsr$n.png"
done
# the scanning frame: bright brackets at the well's corners and a scan line
convert -size 150x196 xc:none -fill none -stroke "$GREEN" -strokewidth 3 \
    -draw "polyline 2,26 2,2 26,2 polyline 123,2 147,2 147,26 polyline 2,169 2,193 26,193 polyline 123,193 147,193 147,169" \
    -strokewidth 1 -stroke "${GREEN}a0" -draw "line 8,98 141,98" find.miff
glow find.miff "$IDB/Images/find.png"

# ---- the printed papers -------------------------------------------------------------
slip 170 110 idb/id_report.png "big:IDENTIFICATION REPORT" "CASE   DOCKS, PIER 7" "NAME   UNIDENTIFIED" \
    "MISSING PERSONS  NO MATCH" "PRINT FILE       NO MATCH" "PRINTED  IDENT.BUREAU T.2"
cp idb/id_report.png rec/id_report.png
slip 170 110 rec/victim_file.png "big:IDENTIFICATION" "NAME  PELLY, JONAS" "TRADE TALLY CLERK" "      HARBOUR OFFICE" \
    "MISSING SINCE THE 12TH" "PRINTED  RECORDS TERM.3"

# ---- the records desk's own screens -----------------------------------------------
# the line under the input: how to write the name
convert -size 480x24 xc:none -fill "$DIM" -font "$MONO" -pointsize 13 -gravity northwest \
    -annotate +0+4 "FORENAME AND SURNAME, ANY ORDER, SPACED." fd.miff
glow fd.miff rec/find_hint.png
cp rec/find_hint.png idb/find_hint.png
# the missing person's file: the result screen, its title bar over it
screen rec/profile.png "RECORDS  TERM.3" "" \
    "fill none $(frame 20 104 170 300) $(frame 190 104 506 300) stroke $DIM ellipse 95,176 30,38 0,360 path 'M 48,256 C 56,206 134,206 142,256'" \
    "$(text 34 278 13 "$DIM" "NO PHOTO" "$MONO")" \
    "$(text 200 114 15 "$GREEN" "NAME ...... PELLY, JONAS")" \
    "$(text 200 136 15 "$GREEN" "TRADE ..... TALLY CLERK")" \
    "$(text 200 158 15 "$GREEN" "EMPLOYER .. HARBOUR OFFICE")" \
    "$(text 200 180 15 "$GREEN" "LODGES .... 9 ROPEWALK LANE")" \
    "$(text 200 202 15 "$GREEN" "MISSING ... SINCE THE 12TH")" \
    "$(text 200 224 15 "$GREEN" "REPORTED .. BY HIS LANDLADY")" \
    "$(text 200 254 13 "$DIM" "LAST SEEN AT PIER 7 WITH" "$MONO")" \
    "$(text 200 272 13 "$DIM" "THE WAREHOUSE KEYS." "$MONO")" \
    "$(text 18 322 14 "$DIM" "FILE FOUND." "$MONO")"
convert -size 480x24 xc:none -fill "$GREEN" -draw "rectangle 0,0 479,23" -fill '#031208' -font "$MONO_BOLD" -pointsize 15 \
    -gravity center -annotate +0+0 "MISSING PERSON - FILE 1187" pt.miff
glow pt.miff rec/profile_title.png
statusbar "** RECORD LOCATED **" rec/message.png
notice rec/not_found.png "NAME SEARCH" "NO RECORD FOUND" "CHECK THE NAME AND TRY AGAIN"
# the table and the print file the records desk never opens
cp idb/scr_table.png idb/scr_prints.png rec/

# ---- into the rooms ------------------------------------------------------------------
IDBPICS="scr_entry scr_report scr_name scr_table scr_prints btn_victimid btn_lookname btn_lookphone btn_lookname_grayed
    btn_lookphone_grayed btn_enter_name btn_missing btn_iddb btn_submit btn_escape progress_back message err_info
    err_missing err_db scanner find_hint id_report"
RECPICS="scr_entry scr_report scr_name scr_table scr_prints btn_victimid btn_lookname btn_lookphone btn_lookname_grayed
    btn_lookphone_grayed btn_enter_name btn_missing btn_iddb btn_iddb_grayed btn_submit btn_escape progress_back message
    find_hint profile profile_title not_found id_report victim_file"
for f in $IDBPICS; do cp "idb/$f.png" "$IDBLOC/"; echo "$f.png 8888 8888"; done > "$IDBLOC/_images.list"
for f in $RECPICS; do cp "rec/$f.png" "$RECLOC/"; echo "$f.png 8888 8888"; done > "$RECLOC/_images.list"
for d in "$IDB" "$REC"; do
    cp "$TERM/Images/background.jpg" "$TERM/Images/check.png" "$d/Images/"
done
{
    printf '%s\n' "background.jpg 0565 8888" "check.png 8888 8888" "marker.png 8888 8888" "progress_area.png 8888 8888" \
        "find.png 8888 8888"
    for n in "" 1 2 3 4; do echo "fingerprints$n.png 8888 8888"; done
    for n in $(seq 1 12); do echo "fingerprintsr$n.png 8888 8888"; done
} > "$IDB/Images/_images.list"
printf '%s\n' "background.jpg 0565 8888" "check.png 8888 8888" > "$REC/Images/_images.list"

# ---- the laboratory's things ------------------------------------------------------
# the identification bureau's terminal on the counter before the fume
# cupboard, and the records clerk's on a wall bracket by the clock: the
# workshop's terminal, the clerk's smaller and on an iron bracket
TERMPIC=$OUT/Investigations/Demo/Workshop/Images/terminal.png
convert "$TERMPIC" -resize 84% -modulate 96,90 "${PNG_OPTS[@]}" "PNG32:$LAB/Images/idbureau.png"
convert "$TERMPIC" -resize 76% -background none -gravity north -extent 100x118 \
    -fill '#2a2a2a' -draw "polygon 10,96 90,96 86,102 14,102 polygon 20,102 26,102 50,118 44,118 polygon 80,102 74,102 50,118 56,118" \
    -modulate 92,90 "${PNG_OPTS[@]}" "PNG32:$LAB/Images/recordsdesk.png"
# the print card: a white card with ten inked squares, two prints filled,
# in a glassine sleeve
convert -size 120x84 xc:none -fill '#00000050' -draw "rectangle 4,4 119,83" -blur 0x2 \
    -fill '#f4f0e4' -draw "rectangle 0,0 115,79" -fill none -stroke '#6a6a6a' -strokewidth 1 \
    -draw "$(for c in 0 1 2 3 4; do printf 'rectangle %d,22 %d,46 rectangle %d,50 %d,74 ' $((6 + c * 21)) $((24 + c * 21)) $((6 + c * 21)) $((24 + c * 21)); done)" \
    -stroke none -fill '#2a2a2a' -font "$MONO_BOLD" -pointsize 9 -annotate +6+14 "FINGERPRINTS - DOCKS" \
    -fill '#1a1a1a' -draw "ellipse 15,34 7,10 0,360 ellipse 36,34 7,10 0,360" \
    \( -size 120x84 xc:none -fill '#ffffff40' -draw "polygon 0,0 116,0 116,80 0,80" -fill '#ffffff60' -draw "polygon 60,0 90,0 40,80 10,80" \) \
    -compose over -composite card.miff
convert card.miff -resize 38x27 -rotate -8 -modulate 82,85 -background none "${PNG_OPTS[@]}" "PNG32:$LAB/Images/fingerprints.png"
inv_icon card.miff "$LAB/Images/fingerprints_icon.png" -8
# the coroner's note: a half sheet in ink, held large to read
convert -size 180x120 xc:'#ece2c6' -fill '#00000018' -draw "rectangle 0,0 179,4" \
    -fill '#1e2a4a' -font "$SERIF_BOLD" -pointsize 11 -annotate +10+18 "Coroner's note" \
    -font "$HAND" -pointsize 11 -annotate +10+38 "Found at the docks." -annotate +10+54 "Grey eyes, red hair," \
    -annotate +10+70 "middle height," -annotate +10+86 "an old scar across" -annotate +10+102 "the left hand." \
    -fill none -stroke '#1e2a4a' -draw "line 120,106 168,100" note.miff
convert note.miff \( +clone -background black -shadow 50x2+2+2 \) +swap -background none -layers merge +repage \
    "${PNG_OPTS[@]}" "PNG32:$LAB/Images/report_text.png"
inv_icon note.miff "$LAB/Images/report_text_icon.png" 10

# ---- the net and its close-up ---------------------------------------------------------
# the zoom item: the warehouse's net as the room shows it (cut from its
# picture, so it lies on it unseen), a glint of brass in its lower mesh
convert "$WH/Images/background.jpg" -crop 236x300+242+100 +repage \
    -fill '#e8c060' -draw "circle 170,236 170,239 circle 176,240 176,242" \
    "${PNG_OPTS[@]}" "PNG32:$WH/Images/net.png"
W=640; H=480
# The close-up is the net's upper mesh hanging from its pegs (the
# background) and seven loose ropes of its lower part heaped over the
# keys (items ROPE1 to ROPE7, each drawn over the ones before it). Each rope
# hangs from a knot of the mesh's lowest row and runs down across the keys to
# the boards, and every rope crosses every other one, so that a rope lies
# under the two after it; their upper ends stay clear to be clicked.
convert -seed 741 -size 160x${H} xc:gray50 +noise gaussian -colorspace gray -resize ${W}x${H}\! \
    -motion-blur 0x30+90 -normalize -level 25%,75% grain.miff
convert -size ${W}x${H} xc:'#4a3420' grain.miff -compose overlay -composite \
    -fill '#1a1008' -draw "$(for x in 0 92 180 274 360 452 548; do printf 'rectangle %d,0 %d,%d ' $x $((x + 2)) $H; done)" wall.miff
# the mesh's knots: rows 0 to 3 of the warehouse's net, sagging as it does
knots='function kx(r, c) { return 110 + 42 * c + (r % 2) * 10 - 5 }
    function ky(r, c) { return 90 + r * 42 + 60 * sin(c / 10 * 3.14159) * (0.3 + 0.7 * r / 8) }'
mesh=$(awk "$knots"'BEGIN{ rows = 3; cols = 10;
    printf "fill none stroke #00000080 stroke-width 6 ";
    for (r = 0; r <= rows; r++) for (c = 0; c < cols; c++) printf "line %.0f,%.0f %.0f,%.0f ", kx(r, c) + 4, ky(r, c) + 6, kx(r, c + 1) + 4, ky(r, c + 1) + 6;
    for (r = 0; r < rows; r++) for (c = 0; c <= cols; c++) printf "line %.0f,%.0f %.0f,%.0f ", kx(r, c) + 4, ky(r, c) + 6, kx(r + 1, c) + 4, ky(r + 1, c) + 6;
    printf "stroke #9a7e50 stroke-width 4 ";
    for (r = 0; r <= rows; r++) for (c = 0; c < cols; c++) printf "line %.0f,%.0f %.0f,%.0f ", kx(r, c), ky(r, c), kx(r, c + 1), ky(r, c + 1);
    for (r = 0; r < rows; r++) for (c = 0; c <= cols; c++) printf "line %.0f,%.0f %.0f,%.0f ", kx(r, c), ky(r, c), kx(r + 1, c), ky(r + 1, c);
    # the torn ends of the outer cords, hanging loose
    split("0 1 9 10", loose, " "); split("46 30 34 52", len, " ");
    for (i = 1; i <= 4; i++) { c = loose[i]; printf "line %.0f,%.0f %.0f,%.0f ", kx(3, c), ky(3, c), kx(3, c) + (c < 5 ? 4 : -4), ky(3, c) + len[i] }
    printf "stroke none fill #b89a68 ";
    for (r = 0; r <= 3; r++) for (c = 0; c <= cols; c++) printf "circle %.0f,%.0f %.0f,%.0f ", kx(r, c), ky(r, c), kx(r, c) + 4, ky(r, c);
    printf "fill #1a1008 circle %d,%d %d,%d circle %d,%d %d,%d ", 105, 82, 115, 82, 525, 82, 535, 82 }')
# the ropes: ROPE i hangs from the knot of column c[i], is twisted over the
# keys with the others about half way down and falls on to the boards,
# sagging a little; one line each: the quadratic curve's start, control and
# end
ropes=$(awk "$knots"'BEGIN{ split("3 6 2 8 4 7 5", col, " ");
    split("-14 10 -6 16 -18 6 2", jx, " "); split("8 -6 14 2 -10 16 -4", jy, " ");
    split("0.52 0.47 0.55 0.5 0.45 0.53 0.49", at, " "); split("26 14 34 20 30 12 22", sag, " ");
    for (i = 1; i <= 7; i++) {
        tx = kx(3, col[i]); ty = ky(3, col[i]); px = 360 + jx[i]; py = 345 + jy[i];
        bx = tx + (px - tx) / at[i]; by = ty + (py - ty) / at[i]; if (by > 462) by = 462;
        printf "%.0f %.0f %.0f %.0f %.0f %.0f\n", tx, ty, (tx + bx) / 2, (ty + by) / 2 + sag[i], bx, by } }')
convert wall.miff -fill '#2a2a2a' -draw "$(for y in 0 24 48; do printf 'ellipse 320,%d 8,13 0,360 ' $((y + 8)); done)" \
    -fill none -stroke '#2a2a2a' -strokewidth 7 -draw "path 'M 320,70 L 320,110 C 320,150 280,150 284,120'" -stroke none \
    -draw "$mesh" net0.miff
# the lamp's pool over the net and the keys caught in it
convert -size ${W}x${H} xc:black -fill '#ffd090' -draw "ellipse 340,290 320,260 0,360" -blur 0x70 net_light.miff
lit() { # IN OUT: a picture of the close-up lit and finished as the background is
    convert "$1" net_light.miff -compose multiply -composite -modulate 110,95 lit0.miff
    finish lit0.miff "$2" 742
}
lit net0.miff net2.miff
jpg net2.miff "$NET/Images/background.jpg"
# each rope painted on the bare close-up and lit with it, then cut out along
# its own stroke, with its shadow on what lies under it. Each rope has a
# tone of its own, so that where two cross the one on top can be told and
# its shadow falls dark across the one under it: the four lowest tarred or
# dyed (tarred black, oxblood, slate blue, bottle green), the three on top
# hemp (grey, golden, pale), the topmost (ROPE7) the lightest. The lamp's
# warm light lifts dark tones towards the planks' brown, so each is
# darkened by a brightness of its own after the light (tar most, the dyes
# less, hemp least) and the dyes are strong enough to keep their hue; at
# its upper end every rope still stands out from the bare net behind it.
tones=(x '#140d06' '#9a1a0e' '#3a5478' '#3e9a44' '#8a7a5c' '#b08a48' '#c0a878')
glints=(x '#5a4a34' '#d05040' '#7a9ac0' '#8ad07a' '#b0a080' '#dab070' '#e0cca0')
brights=(x 60 70 80 80 85 85 85)
rope_objects=()
i=0
while read -r tx ty qx qy bx by; do
    i=$((i + 1))
    curve="path 'M $tx,$ty Q $qx,$qy $bx,$by'"
    bright=${brights[i]}
    convert net0.miff -fill none -stroke "${tones[i]}" -strokewidth 11 -draw "stroke-linecap round $curve" \
        -stroke '#07040290' -draw "stroke-dasharray 2 6 $curve" \
        -stroke "${glints[i]}" -strokewidth 2 -draw "stroke-linecap round translate -2,-2 $curve" rope_on.miff
    lit rope_on.miff rope_lit.miff
    convert -size ${W}x${H} xc:black -fill none -stroke white -strokewidth 12 -draw "stroke-linecap round $curve" \
        -blur 0x0.6 rope_mask.miff
    convert -size ${W}x${H} xc:black -fill none -stroke white -strokewidth 14 \
        -draw "stroke-linecap round translate 4,6 $curve" -blur 0x2.5 -evaluate multiply 0.8 shadow_mask.miff
    convert -size ${W}x${H} xc:black shadow_mask.miff -alpha off -compose copy-opacity -composite \
        \( rope_lit.miff -modulate "$bright",90 rope_mask.miff -alpha off -compose copy-opacity -composite \) -compose over -composite \
        -trim rope.miff
    off=$(convert rope.miff -format '%X %Y' info: | tr -d '+')
    convert rope.miff +repage "${PNG_OPTS[@]}" "PNG32:$NET/Images/rope$i.png"
    rope_objects+=("rope$i:${off% *},${off#* }")
done <<<"$ropes"
# the keys: a ring, three iron keys, a card tag "J. PELLY"
key() { # X Y ANGLE: a key hanging from the ring
    printf 'push graphic-context translate %d,%d rotate %d fill #6a6a66 circle 0,8 0,14 fill #4a4a46 circle 0,8 0,10 fill #6a6a66 rectangle -2,14 2,48 rectangle 2,38 8,42 rectangle 2,44 6,48 pop graphic-context ' "$@"
}
convert -size 90x90 xc:none -fill none -stroke '#8a8a84' -strokewidth 3 -draw "circle 40,18 40,30" -stroke none \
    -draw "$(key 34 26 20) $(key 42 28 -8) $(key 48 26 -30)" \
    -fill '#e8dcc0' -draw "polygon 54,10 86,4 88,22 56,28" -fill '#8a2a1a' -font "$MONO_BOLD" -pointsize 7 \
    -draw "rotate -10 text 50,31 'J. PELLY'" keys.miff
convert keys.miff \( +clone -background black -shadow 60x2+2+2 \) +swap -background none -layers merge +repage \
    "${PNG_OPTS[@]}" "PNG32:$NET/Images/pelly_keys.png"
inv_icon keys.miff "$NET/Images/pelly_keys_icon.png"
{
    printf '%s\n' "background.jpg 0565 8888" "pelly_keys.png 8888 8888" "pelly_keys_icon.png 8888 8888"
    printf 'rope%d.png 8888 8888\n' 1 2 3 4 5 6 7
} > "$NET/Images/_images.list"

# ---- sounds ----------------------------------------------------------------------------
SR=44100
OGG_SERIAL=6464
for d in "$IDB" "$REC"; do
    cp "$TERM"/Sounds/{pc_button_mouseclick,pc_button_mouseover,pc_type_symbol,pc_result_complete,terminal_tap}.ogg "$d/Sounds/"
done
# the result failed: a low double buzz
sx -n -r $SR -c 1 z1.wav synth 0.16 square 150 lowpass 900 fade l 0.005 0.16 0.02 vol 0.5
sx -n -r $SR -c 1 z2.wav synth 0.22 square 120 lowpass 900 fade l 0.005 0.22 0.04 vol 0.5 pad 0.07 0
sx z1.wav z2.wav buzz.wav gain -n -14
ogg buzz.wav "$IDB/Sounds/pc_result_failed.ogg"
cp "$IDB/Sounds/pc_result_failed.ogg" "$REC/Sounds/"
# the search: six seconds of a motor's whir and relays ticking now and then
sx -n -r $SR -c 1 whir.wav synth 6 brownnoise sine 180 lowpass 1200 tremolo 9 30 fade q 0.3 6 0.5 gain -n -24
sx -n -r $SR -c 1 tick.wav synth 0.01 whitenoise highpass 2500 fade l 0 0.01 0.009 gain -n -16
ticks=()
for t in 0.4 0.7 1.3 1.5 2.2 2.8 3.1 3.6 4.4 4.6 5.2; do sx tick.wav "t$t.wav" pad "$t" 0; ticks+=("t$t.wav"); done
sx -m whir.wav "${ticks[@]}" search.wav trim 0 6 gain -n -16
ogg search.wav "$IDB/Sounds/pc_searching_process.ogg"
# a rope taken off the net: the tarred hemp dragged over the mesh, then its
# slack dropping on the boards
sx -n -r $SR -c 1 drag.wav synth 0.42 pinknoise bandpass 1400 900 tremolo 17 60 fade q 0.04 0.42 0.2 gain -n -20
sx -n -r $SR -c 1 drop0.wav synth 0.22 brownnoise sine 70-45 lowpass 260 fade l 0 0.22 0.2 gain -n -12
sx drop0.wav drop.wav pad 0.34 0
sx -m drag.wav drop.wav removed.wav gain -n -8
ogg removed.wav "$NET/Sounds/rope_removed.ogg"
# a rope held fast: a taut creak, the fibres slipping in jerks on the knot
sx -n -r $SR -c 1 creak1.wav synth 0.5 sawtooth 92-70 bandpass 950 500 tremolo 31 90 fade q 0.06 0.5 0.18 gain -n -16
sx -n -r $SR -c 1 creak2.wav synth 0.5 sawtooth 141-118 bandpass 1600 700 tremolo 23 80 fade q 0.1 0.5 0.25 gain -n -22
sx -m creak1.wav creak2.wav wrong.wav gain -n -9
ogg wrong.wav "$NET/Sounds/rope_wrong.ogg"
printf '%s 1\n' rope_removed.ogg rope_wrong.ogg > "$NET/Sounds/_sounds.list"
printf '%s 1\n' pc_button_mouseclick.ogg pc_button_mouseover.ogg pc_type_symbol.ogg pc_result_complete.ogg \
    pc_result_failed.ogg pc_searching_process.ogg terminal_tap.ogg > "$IDB/Sounds/_sounds.list"
printf '%s 1\n' pc_button_mouseclick.ogg pc_button_mouseover.ogg pc_type_symbol.ogg pc_result_complete.ogg \
    pc_result_failed.ogg terminal_tap.ogg > "$REC/Sounds/_sounds.list"

# ==== the definitions ==========================================================
# items.ini and objects.ini of a terminal: the pieces both have
# obj NAME X Y: an image object of the picture of its name
obj() { image_object "$1" "$1" "$2" "$3"; }
# item NAME OBJECT [VISIBLE]: an item of the room
item() { printf '\n[%s]\nObject = %s\n' "$1" "$2"; [ "${3:-1}" = 1 ] || printf 'Visible = 0\n'; }
terminal_objects() {
    for s in scr_entry scr_report scr_name scr_table scr_prints; do obj $s $SX $SY; done
    obj message 110 104
    obj find_hint 110 146
    obj progress_back 450 312
    printf '\n[editboxtext]\nClass = text\nImage =\nColor = 00000000\nX = 128\nY = 106\nWidth = 440\nHeight = 30\n'
    printf 'Font = Terminal\nFontSize = 1.0\nHorzFormat = left\nVertFormat = center\nTextColor = FF031208\n'
    obj btn_victimid 200 148; obj btn_lookname 200 208; obj btn_lookphone 200 268
    obj btn_lookname_grayed 200 208; obj btn_lookphone_grayed 200 268
    obj btn_enter_name 200 148; obj btn_missing 200 208; obj btn_iddb 200 268
    for c in vickid:152 lun:212 lupn:272 en:152 cmp:212 cidb:272; do
        image_object "check_${c%%:*}" check 150 "${c#*:}"
    done
    obj btn_submit 300 360; obj btn_escape 456 360
    obj id_report 14 404
}
terminal_items() { # the report menu's screen on which the table or the result lies
    item CAPTION_CRIME_COMPUTER scr_entry
    item CAPTION_VICTIMIDREPORT scr_report 0
    item CAPT_ENTER_NAME scr_name 0
    item TESTWINDOW scr_table 0
    item FINGERPRINTS_MENU scr_prints 0
    item MESSAGE message 0
    item PROGRESS_BACK progress_back 0
    item FIND_DLG find_hint 0
    item EDITBOXTEXT editboxtext 0
    for c in VICKID LUN LUPN EN CMP CIDB; do item CHECK_$c "check_${c,,}" 0; done
    item BTN_VICTIMID btn_victimid
    item BTN_LOOKNAME btn_lookname 0
    item BTN_LOOKNAME_GRAYED btn_lookname_grayed
    item BTN_LOOKPHONE btn_lookphone 0
    item BTN_LOOKPHONE_GRAYED btn_lookphone_grayed
    item BTN_ENTER_NAME btn_enter_name 0
    item BTN_CHECK_MISSING_PERSONS btn_missing 0
    item BTN_CHECK_ID_DATA_BASE btn_iddb 0
    item SUBMIT btn_submit 0
    item ESCAPE btn_escape 0
    item ID_REPORT id_report 0
}

# the identification bureau
{
    echo "; The identification bureau's terminal, drawn by tools/demo-data/victim-id.sh"
    echo "; on the records terminal's cabinet: the glass is 520x360 at 90,42; the"
    echo "; features table's boxes are 88x30, 6 apart, in rows from 226,152; the"
    echo "; scanner's well at 110,146 and the file's at 280,146 (150x196)."
    terminal_objects
    for e in err_info err_missing err_db; do obj $e $SX $SY; done
    obj scanner 115 151
    image_object find find 110 146
    for n in "" 1 2 3 4; do image_object fingerprints$n fingerprints$n 120 156; done
    for n in $(seq 1 12); do image_object fingerprintsr$n fingerprintsr$n 290 156; done
    # the search's bar fills this box over its groove
    image_object progress_area progress_area 452 314
    r=0
    for m in eyes hair height marks; do image_object "mark_$m" marker 226 $((152 + 40 * r)); r=$((r + 1)); done
} > "$IDB/objects.ini"
{
    echo "; The identification bureau's terminal: the records terminal's screens with"
    echo "; the features table (its answers marked by the green frames EYES, HAIR,"
    echo "; HEIGHT and MARKS) and the fingerprint file (the card's print sharpening"
    echo "; under the scanning frame, the file's prints flicking past, the search's"
    echo "; bar). Everything but the entry menu is hidden until the room shows it."
    terminal_items
    item ERR_NOT_ENOUGHT_INFO err_info 0
    item ERR_NO_MISSING_PERSONS_MATCH err_missing 0
    item ERR_NO_MATCH_IN_DB err_db 0
    item BTN_ENTER_FINGERPRINTS scanner 0
    item FINGERPRINTS_FIND find 0
    item FINGERPRINTS fingerprints 0
    for n in 1 2 3 4; do item FINGERPRINTS$n fingerprints$n 0; done
    for n in $(seq 1 12); do item FINGERPRINTSR$n fingerprintsr$n 0; done
    item FINGERPRINTS_PROGRESS progress_area 0
    for m in EYES HAIR HEIGHT MARKS; do item $m "mark_${m,,}" 0; done
    printf '\n; the report, printed on the desk below the keys: evidence\n'
} > "$IDB/items.ini"
# the report is taken as evidence
sed -i '/^\[ID_REPORT\]$/a IsQuestItem = 1' "$IDB/items.ini"
cat > "$IDB/room.ini" <<'INI'
; The identification bureau's terminal: the victim's description checked
; against the missing persons and his print against the print files.

[Room]
Class = VictimIdPuzzleRoom
; a click on the glass beside the keys is a fingertip on the screen
SoundOnBadClick = terminal_tap

; The features table: eyes (blue, grey, brown, green), hair (red, black,
; fair, grey), height (short, middle, tall), marks (none, scar, tattoo, old
; wound); the coroner's note gives grey eyes, red hair, middle height and a
; scar, old or not.
[CellsManager]
dx = 6
dy = -1
groups = EYES, 4, HAIR, 4, HEIGHT, 3, MARKS, 4
EYES = 1
HAIR = 0
HEIGHT = 1
MARKS = 1, 3

; The print search lasts six seconds; a file print flicks past every half
; second, the scan sharpens every second (to its last picture 4.5 s in).
[ProgressInfo]
maintimer = 6
righttimer = 0.5
lefttimer = 1.0
INI
cat > "$IDB/Tovah.ai" <<'INI'
; What Tovah says at the identification bureau's terminal.

[ROOM]
FirstEnter = idbureau_first
EnterToRoom = idbureau_enter
RoomTask = idbureau_task
; the notepad's line under the heading: the bureau's printed report
QuestItemsToFind = ID_REPORT

[ID_REPORT]
About = id_report_about
ClickUse = EVIDENCE
UseTo = NONE
INI
cat > "$IDBLOC/room.txt" <<'TXT'
idbureau_first "The identification bureau's terminal. The inspector's print card and the coroner's note should be enough for it."
idbureau_enter "The identification terminal hums."
idbureau_task "Identify the dead man:"
MSG_EditboxDisabled "There is no name to type: that is what we are trying to find."
MSG_NOMISSINGPERSONMTD "No one like him on the bureau's list of the missing. The records desk keeps its own."
MSG_WRONGPHYSTABLE "That isn't what the coroner wrote. I should read the note again."
MSG_NOFINGERPRINTS "The print card: it's still on the bench."
MSG_NOMATCHFOUNDINDB "No print like his in the files. He has never been in trouble."
MSG_NOFILLPHYSTABLE "No match in the print files, and the features table is still empty."
id_report_about "The bureau: no print on file, no one like him on its list of the missing. The records desk next."
TXT
cat > "$IDBLOC/items.txt" <<'TXT'
BTN_LOOKNAME_GRAYED "Look up a name (off line)"
BTN_LOOKPHONE_GRAYED "Look up a number (off line)"
BTN_ENTER_FINGERPRINTS "Scanner"
SUBMIT "Submit"
ESCAPE "Back"
ID_REPORT "Identification report"
TXT

# the records desk
{
    echo "; The records clerk's terminal, drawn by tools/demo-data/victim-id.sh on the"
    echo "; records terminal's cabinet: the glass is 520x360 at 90,42."
    terminal_objects
    obj btn_iddb_grayed 200 268
    obj profile $SX $SY
    obj profile_title 110 78
    obj not_found $SX $SY
    obj victim_file 14 404
} > "$REC/objects.ini"
{
    echo "; The records clerk's terminal: the victim's name typed on the name"
    echo "; search, his file shown, and the identification printed. The print"
    echo "; file is off line here; the table and the print file stay hidden."
    terminal_items
    item BTN_CHECK_ID_DATA_BASE_GRAYED btn_iddb_grayed 0
    item PROFILE_BACK profile 0
    item PROFILE_TITLE profile_title 0
    item PERSON_NOT_FOUND not_found 0
    item VICTIM_FILE victim_file 0
} > "$REC/items.ini"
sed -i '/^\[VICTIM_FILE\]$/a IsQuestItem = 1' "$REC/items.ini"
cat > "$REC/room.ini" <<'INI'
; The records clerk's terminal: the victim's name, typed with his keys in
; hand, finds his file, and his identification is printed.

[Room]
Class = VictimId2PuzzleRoom
SoundOnBadClick = terminal_tap

; the name on the keys' tag, and his forename (11 letters with the space)
[editbox]
name = JONAS, PELLY

; the printed identification, and the screen of his file
[WinInfo]
Report = VICTIM_FILE
TestBack = PROFILE_BACK
INI
cat > "$REC/Tovah.ai" <<'INI'
; What Tovah says at the records clerk's terminal.

[ROOM]
FirstEnter = recordsdesk_first
EnterToRoom = recordsdesk_enter
RoomTask = recordsdesk_task
; the notepad's line under the heading: the printed identification
QuestItemsToFind = VICTIM_FILE

[VICTIM_FILE]
About = victim_file_about
ClickUse = EVIDENCE
UseTo = NONE
INI
cat > "$RECLOC/room.txt" <<'TXT'
recordsdesk_first "The records clerk's terminal. It searches by name, and the keys from the net gave me one."
recordsdesk_enter "The records terminal."
recordsdesk_task "Look up the dead man's file:"
MSG_EditboxDisabled "The terminal won't take anything just now."
victim_file_about "Jonas Pelly, tally clerk at the Harbour Office, missing since the 12th. The dead man has a name."
TXT
cat > "$RECLOC/items.txt" <<'TXT'
BTN_LOOKNAME_GRAYED "Look up a name (off line)"
BTN_LOOKPHONE_GRAYED "Look up a number (off line)"
BTN_CHECK_ID_DATA_BASE_GRAYED "Fingerprints (off line)"
SUBMIT "Submit"
ESCAPE "Back"
VICTIM_FILE "Identification"
TXT

# the net's close-up
printf '; The rope net hanging from the cargo hook, a ring of keys caught in its\n; mesh; drawn by tools/demo-data/victim-id.sh.\n' > "$NET/objects.ini"
{
    # the keys first: the ropes lie over them, the last one on top
    image_object pelly_keys pelly_keys 320 316
    image_objects "${rope_objects[@]}"
} >> "$NET/objects.ini"
{
    printf '; The warehouse'"'"'s rope net close up: the keys are caught under its loose\n'
    printf '; ropes and come free once every rope is lifted off.\n\n'
    printf '[PELLY_KEYS]\nObject = pelly_keys\nIsQuestItem = 1\nDependenceFromInvisibleGroup = Ropes\n'
    for i in 1 2 3 4 5 6 7; do printf '\n[ROPE%d]\nObject = rope%d\nGroup = Ropes\n' $i $i; done
} > "$NET/items.ini"
cat > "$NET/room.ini" <<'INI'
; The warehouse's rope net, hanging from its hook, its loose ropes heaped
; over the keys.

[Room]
Class = cNetPuzzleRoom

; Each rope with the two that lie over it: it comes off once one of them
; is gone, so the ropes come off from the top one down.
[Lines]
ROPE1 = ROPE2, ROPE3
ROPE2 = ROPE3, ROPE4
ROPE3 = ROPE4, ROPE5
ROPE4 = ROPE5, ROPE6
ROPE5 = ROPE6, ROPE7
ROPE6 = ROPE7
ROPE7 =
INI
cat > "$NET/Tovah.ai" <<'INI'
; What Tovah says at the rope net.

[ROOM]
FirstEnter = net_first
EnterToRoom = net_enter
RoomTask = net_task
; the notepad's line under the heading: the keys under the ropes
QuestItemsToFind = PELLY_KEYS

[PELLY_KEYS]
About = pelly_keys_about
UseTo = zoom_RecordsDesk:BTN_ENTER_NAME
INI
cat > "$TXT/zoom_NetPuzzle/room.txt" <<'TXT'
net_first "Something is caught in the net - brass, down in the mesh."
net_enter "The rope net on its hook."
net_task "Free what is caught in the net:"
pelly_keys_about "Keys tagged 'J. PELLY', and 'Jonas' scratched on the fob. A name for the records desk."
TXT
echo "PELLY_KEYS \"Jonas Pelly's keys\"" > "$TXT/zoom_NetPuzzle/items.txt"

# ---- the laboratory's and the warehouse's own files --------------------------------
MARK='; ---- the identification terminals, added by tools/demo-data/victim-id.sh'
END='; ---- the end of the identification terminals'
# strip what an earlier run added (between the two marks), then add it again
unmark() { sed -i "/^; ---- the identification terminals, added by/,/^; ---- the end of the identification terminals/d" "$1"; }
sed -i '/^idbureau\.png \|^recordsdesk\.png \|^fingerprints\.png \|^fingerprints_icon\.png \|^report_text\.png \|^report_text_icon\.png /d' \
    "$LAB/Images/_images.list"
printf '%s 8888 8888\n' idbureau.png recordsdesk.png fingerprints.png fingerprints_icon.png report_text.png \
    report_text_icon.png >> "$LAB/Images/_images.list"
for f in objects.ini items.ini Tovah.ai; do unmark "$LAB/$f"; done
{
    echo "$MARK"
    image_object idbureau idbureau 176 426
    image_object recordsdesk recordsdesk 718 298
    image_object fingerprints fingerprints 792 504
    image_object report_text report_text 476 298
    echo "$END"
} >> "$LAB/objects.ini"
{
    echo "$MARK"
    cat <<'INI'

; The identification bureau's terminal before the fume cupboard.
[IdBureau]
Class = ZoomRoom
Object = idbureau
UseRoom = zoom_IdBureau

; The records clerk's terminal on its bracket by the clock.
[RecordsDesk]
Class = ZoomRoom
Object = recordsdesk
UseRoom = zoom_RecordsDesk

; The inspector's print card, for the bureau's scanner.
[FINGERPRINTS]
Object = fingerprints
IsQuestItem = 1

; The coroner's note pinned beside the notice board, to be read large.
[REPORT_TEXT]
Object = report_text
IsQuestItem = 1
INI
    echo "$END"
} >> "$LAB/items.ini"
{
    echo "$MARK"
    cat <<'INI'

[IdBureau]
UseTo = ONESELF

[RecordsDesk]
UseTo = ONESELF

[FINGERPRINTS]
About = fingerprints_about
UseTo = zoom_IdBureau:BTN_ENTER_FINGERPRINTS

[REPORT_TEXT]
About = report_text_about
UseTo = zoom_IdBureau:TESTWINDOW
INI
    echo "$END"
} >> "$LAB/Tovah.ai"
sed -i '/^IdBureau \|^RecordsDesk \|^FINGERPRINTS \|^REPORT_TEXT /d' "$TXT/CrimeLab/items.txt"
cat >> "$TXT/CrimeLab/items.txt" <<'TXT'
IdBureau "Identification terminal"
RecordsDesk "Records terminal"
FINGERPRINTS "Print card"
REPORT_TEXT "Coroner's note"
TXT
sed -i '/^fingerprints_about \|^report_text_about /d' "$TXT/CrimeLab/room.txt"
cat >> "$TXT/CrimeLab/room.txt" <<'TXT'
fingerprints_about "The dead man's prints, taken at the docks, in a glassine sleeve. The bureau's scanner can read them."
report_text_about "The coroner's note: found at the docks; grey eyes, red hair, middle height, an old scar across the left hand."
TXT

# the warehouse's net
sed -i '/^net\.png /d' "$WH/Images/_images.list"
echo "net.png 8888 8888" >> "$WH/Images/_images.list"
for f in objects.ini items.ini Tovah.ai; do unmark "$WH/$f"; done
{ echo "$MARK"; image_object net net 242 100; echo "$END"; } >> "$WH/objects.ini"
printf '%s\n\n; The rope net by the door, looked at closer.\n[Net]\nClass = ZoomRoom\nObject = net\nUseRoom = zoom_NetPuzzle\n%s\n' \
    "$MARK" "$END" >> "$WH/items.ini"
printf '%s\n\n[Net]\nUseTo = ONESELF\n%s\n' "$MARK" "$END" >> "$WH/Tovah.ai"
sed -i '/^Net /d' "$TXT/Warehouse/items.txt"
echo 'Net "Rope net"' >> "$TXT/Warehouse/items.txt"

# the three close-ups join the investigation's list
if ! grep -qx zoom_NetPuzzle "$INV/_rooms.list"; then
    sed -i 's/^zoom_VentMaze$/zoom_VentMaze\nzoom_NetPuzzle/' "$INV/_rooms.list"
fi
if ! grep -qx zoom_IdBureau "$INV/_rooms.list"; then
    sed -i 's/^zoom_CrimeLabMain$/zoom_CrimeLabMain\nzoom_IdBureau\nzoom_RecordsDesk/' "$INV/_rooms.list"
fi
