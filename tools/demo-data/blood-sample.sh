#!/usr/bin/env bash
# The evidence tray on the laboratory's bench (investigation "Demo2"): its
# place in the laboratory and its close-up, where a swab takes a sample of
# the blood on Oro's glove; run after crime-lab.sh, whose laboratory files
# it adds to (its own part after its marker, written again on every run).
#   Investigations/Demo2/CrimeLab/Images: tray.png (a white enamel tray with
#                                 a leather glove in it: the zoom item
#                                 EvidenceTray)
#   Investigations/Demo2/zoom_BloodSample/  640x420, the tray close up on the
#                                 bench's slate: Oro's torn glove on a linen
#                                 cloth, the blood on its back, the swab (its
#                                 strip picture the paper sleeve), the sealed
#                                 sample bag; tray_tap
#   the room's definitions and texts, its row in the case's list
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/room-append.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
LAB=$INV/CrimeLab
ROOM=$INV/zoom_BloodSample
I=$ROOM/Images
for d in "$LAB/Images" "$I" "$ROOM/Sounds" "$TXT/CrimeLab" "$TXT/zoom_BloodSample"; do mkdir -p "$d"; done
W=640; H=420

# a thing of the close-up: softened a little, as its picture is
thing() { # IN OUT
    convert "$1" -blur 0x0.35 -modulate 96,94 "${PNG_OPTS[@]}" "PNG32:$2"
}
# the glove: brown leather, the fingers spread, torn over the knuckles
glove() { # OUT
    convert -size 260x190 xc:none -fill '#00000050' -draw "path 'M 60,186 Q 30,120 50,70 L 190,40 Q 250,60 240,120 Q 200,180 60,186 Z'" \
        -fill '#6a4224' -draw "path 'M 52,178 Q 20,120 44,64 L 186,34 Q 244,52 232,114 Q 196,170 52,178 Z'" \
        -draw "roundrectangle 40,20 70,90 14,14 roundrectangle 80,6 110,76 14,14 roundrectangle 120,4 150,74 14,14 roundrectangle 160,14 188,80 14,14" \
        -draw "path 'M 200,110 Q 240,90 256,118 Q 246,132 214,134 Z'" \
        -fill '#8a5a32' -draw "ellipse 130,110 70,34 0,360" -fill '#5a361c' -draw "rectangle 30,160 120,186" \
        -fill none -stroke '#3a2210' -strokewidth 2 -draw "line 52,86 188,64 path 'M 70,100 Q 130,90 190,98'" \
        -stroke '#2a1808' -strokewidth 3 -draw "path 'M 90,60 L 100,72 L 108,62 L 120,74 L 128,60'" -stroke none \
        -fill '#e8d8b8' -draw "polygon 96,66 100,72 104,66 polygon 112,68 120,74 122,66" "$1"
}

# ==== the tray in the laboratory ================================================================
glove glove.miff
convert -size 110x40 xc:none -fill '#00000060' -draw "roundrectangle 4,8 110,40 8,8" \
    -fill '#1e3a6a' -draw "roundrectangle 0,4 104,36 8,8" -fill '#ecebe4' -draw "roundrectangle 3,6 101,33 6,6" \
    -fill '#d8d6cc' -draw "rectangle 12,12 94,30" \( glove.miff -resize 56x40 \) -geometry +26+4 -compose over -composite tray.miff
convert tray.miff -blur 0x0.4 -modulate 88,85 "${PNG_OPTS[@]}" "PNG32:$LAB/Images/tray.png"

# ==== zoom_BloodSample: the tray on the slate ===================================================
convert -seed 1211 -size ${W}x${H} xc:'#2a2e30' \( -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x3 +level 40%,60% \) \
    -compose overlay -composite \
    -fill '#00000080' -draw "roundrectangle 46,36 612,402 26,26" \
    -fill '#1e3a6a' -draw "roundrectangle 30,20 600,390 26,26" -fill '#ecebe4' -draw "roundrectangle 40,30 590,380 20,20" \
    -fill '#d4d2c8' -draw "roundrectangle 60,50 570,360 16,16" -fill '#f4f3ee' -draw "roundrectangle 44,32 586,40 6,6" \
    -fill '#e8e0cc' -draw "polygon 90,80 430,66 444,330 100,346" -fill '#d4cab4' -draw "polygon 100,346 444,330 446,338 102,354" \
    -stroke '#c8bca0' -strokewidth 1 -draw "$(for i in $(seq 0 12 250); do printf 'line %d,%d %d,%d ' $((92 + i)) 80 $((102 + i)) 346; done)" -stroke none \
    -fill '#c8a04a' -draw "roundrectangle 470,300 570,350 4,4" \
    -fill '#f4f3ee' -draw "ellipse 510,130 62,48 0,360" -fill '#c8d0d4' -draw "ellipse 510,134 54,40 0,360" tray0.miff
convert tray0.miff glove.miff -geometry +130+100 -compose over -composite tray1.miff
# the lab's enamel lamp from above: a cold pool, the slate's corners dark
convert -size ${W}x${H} xc:black -fill '#f0f4ff' -draw "ellipse 300,190 280,200 0,360" -blur 0x70 -evaluate multiply 0.28 bs_light.miff
convert -size 860x640 radial-gradient:white-'#303034' -gravity center -crop ${W}x${H}+0+0 +repage bs_vig.miff
convert tray1.miff bs_vig.miff -compose multiply -composite bs_light.miff -compose screen -composite \
    -paint 1 \( -seed 1212 -size ${W}x${H} xc:gray50 +noise gaussian -colorspace gray -blur 0x0.6 \) \
    -compose soft-light -composite -unsharp 0x1+0.4 \
    -fill '#2a2014' -font "$SERIF_BOLD" -pointsize 12 -annotate +482+320 'EXHIBIT 14' \
    -font "$ITALIC" -pointsize 11 -annotate +482+338 'Tower garden' bs.miff
jpg bs.miff "$I/background.jpg"
# the blood on the glove's back: dried brown-red, darker at its edge
convert -size 80x50 xc:none -fill '#4a0c0ad0' -draw "ellipse 38,24 32,16 10,350 ellipse 64,34 10,7 0,360" \
    -fill '#6a1410c0' -draw "ellipse 36,22 22,10 0,360" -blur 0x0.8 -fill '#2a0604e0' -draw "circle 70,12 70,14 circle 12,38 12,40" blood.miff
thing blood.miff "$I/blood.png"
# the swab: a birch stick, the cotton tip at the top left, where the mouse
# holds it; its strip picture the sealed paper sleeve
convert -size 100x100 xc:none -fill none -stroke '#00000050' -strokewidth 5 -draw "line 16,18 98,98" \
    -stroke '#d8c08a' -strokewidth 4 -draw "line 12,12 94,94" -stroke '#f0e0b0' -strokewidth 1 -draw "line 14,12 94,92" -stroke none \
    -fill '#f8f8f4' -draw "ellipse 10,10 9,7 45,405" -fill '#e0e0dc' -draw "ellipse 12,12 5,4 45,405" swab.miff
thing swab.miff "$I/tampon.png"
convert -size 120x40 xc:none -fill '#00000050' -draw "roundrectangle 4,6 120,40 4,4" \
    -fill '#f0ece0' -draw "roundrectangle 0,2 114,34 4,4" -fill '#e0d8c4' -draw "polygon 100,2 114,2 114,34 100,34" \
    -fill '#2a4a8a' -draw "rectangle 8,8 20,28" -font "$SANS_BOLD" -pointsize 10 -fill '#2a4a8a' -annotate +26+16 'STERILE' \
    -font "$SANS" -pointsize 8 -fill '#4a4a44' -annotate +26+28 'cotton swab' sleeve.miff
inv_icon sleeve.miff "$I/tampon_icon.png" -30 110
# the sample bag: clear, sealed with red wax, a label in Tovah's hand
convert -size 110x130 xc:none -fill '#00000040' -draw "roundrectangle 6,6 110,130 6,6" \
    -fill '#e8eef2c0' -draw "roundrectangle 0,0 104,124 6,6" -fill '#ffffff60' -draw "rectangle 8,6 20,118" \
    -fill '#c8c8c0' -draw "rectangle 0,10 104,16" -fill '#8a1410' -draw "circle 52,13 52,22" -fill '#b02a20' -draw "circle 50,11 50,16" \
    -fill '#f0e8d0' -draw "rectangle 12,40 98,86" -font "$SANS_BOLD" -pointsize 8 -fill '#2a2014' -annotate +18+54 'BLOOD SAMPLE' \
    -font "$ITALIC" -pointsize 9 -fill '#1a1a40' -annotate +18+68 'glove, exh. 14' -annotate +18+80 'T. Marsh' \
    -fill none -stroke '#d8c08a' -strokewidth 3 -draw "line 30,96 80,116" -stroke none -fill '#8a6a5a' -draw "ellipse 28,95 6,4 20,380" paket.miff
thing paket.miff "$I/paket.png"
printf '%s\n' "background.jpg 0565 8888" blood tampon tampon_icon paket | sed '2,$s/$/.png 8888 8888/' > "$I/_images.list"

# ==== sounds ====================================================================================
R=44100
OGG_SERIAL=7121
# a fingertip on enamel: the close-up's bad click
sx -n -r $R -c 1 tap.wav synth 0.05 sine 2600 brownnoise fade l 0 0.05 0.045 lowpass 3000 gain -n -20
ogg tap.wav "$ROOM/Sounds/tray_tap.ogg"
printf '%s 1\n' tray_tap.ogg > "$ROOM/Sounds/_sounds.list"

# ==== the tray in the laboratory ================================================================
MARK="; ---- the evidence tray, written by tools/demo-data/blood-sample.sh"
part_readd "$LAB/objects.ini" "$MARK"
# at the counter's front below the books, clear of the bureau's terminal and its
# plinth
image_objects tray:52,514 >> "$LAB/objects.ini"
part_readd "$LAB/items.ini" "$MARK"
cat >> "$LAB/items.ini" <<'INI'
; The evidence tray on the bench, Oro's glove in it (its close-up
; zoom_BloodSample): brought in once Oro is caught in the garden (an event
; of the investigation shows it).

[EvidenceTray]
Class = ZoomRoom
Object = tray
UseRoom = zoom_BloodSample
Visible = 0
INI
part_readd "$LAB/Tovah.ai" "$MARK"
printf '\n[EvidenceTray]\nUseTo = ONESELF\n' >> "$LAB/Tovah.ai"
list_readd "$LAB/Images/_images.list" "tray.png 8888 8888"
text_readd "$TXT/CrimeLab/items.txt" <<'TXT'
EvidenceTray "Evidence tray"
TXT

# ==== zoom_BloodSample's definitions ============================================================
{
    echo "; The evidence tray close up, drawn by tools/demo-data/blood-sample.sh."
    image_objects blood:262,206 tampon:458,84 paket:456,160
} > "$ROOM/objects.ini"
cat > "$ROOM/items.ini" <<'INI'
; The blood on the glove's back; the swab in its dish, drawn at the mouse
; while it is held; the sealed sample bag, once the swab has taken the
; blood. The blood takes no item of its own: the swab on it is the room's.

[BLOOD]
Object = blood

[TAMPON]
Object = tampon
IsQuestItem = 1

[PAKET]
Object = paket
IsQuestItem = 1
Visible = 0
INI
cat > "$ROOM/room.ini" <<'INI'
; Oro's torn glove in the evidence tray: a swab takes the blood on its
; back into a sealed bag.

[Room]
Class = GettingBloodSample
; a click on the tray is a fingertip on enamel
SoundOnBadClick = tray_tap
INI
cat > "$ROOM/Tovah.ai" <<'INI'
; What Tovah says and does at the evidence tray.

[ROOM]
FirstEnter = tray_first
EnterToRoom = tray_enter
RoomTask = tray_task
; the notepad's line under the heading: the sealed sample
QuestItemsToFind = PAKET

[TAMPON]
About = tampon_about
UseTo = zoom_BloodSample:BLOOD

[PAKET]
About = paket_about
ClickUse = EVIDENCE
UseTo = NONE
INI
cat > "$TXT/zoom_BloodSample/room.txt" <<'TXT'
tray_first "Oro's glove, from the tower garden. Torn at the knuckles, and that stain on the back is blood."
tray_enter "The evidence tray."
tray_task "Take a sample of the blood:"
tampon_about "A sterile swab, still in its paper sleeve."
paket_about "The blood from Oro's glove, sealed and labelled. The laboratory can match it now."
TXT
cat > "$TXT/zoom_BloodSample/items.txt" <<'TXT'
BLOOD "Blood stain"
TAMPON "Swab"
PAKET "Sample bag"
TXT

# ==== the case's list ===========================================================================
room_listed "$INV/_rooms.list" zoom_CrimeLabMain zoom_BloodSample
