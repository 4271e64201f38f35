#!/usr/bin/env bash
# The stories of the two cases as a player meets them (run last: it takes
# the rooms, their evidence pictures and the texts the other scripts wrote).
#   Investigations/Demo2/_events.ini      case 2's scripted events: each
#                                         location finished once its
#                                         close-ups are done, the next pin
#                                         opened, the sparkles put out, the
#                                         last finding, the win
#   Investigations/Demo/Alice.ai,         each case's task and the list
#   Investigations/Demo2/Tovah.ai         under it in the notepad: the
#                                         pieces the case's win waits on
#   Investigations/Demo2/GlobalMap.AI/Tovah.ai  only the warehouse's pin at
#                                         the start
#   Investigations/Demo2/Evidence_box/    a velvet box of nine beds and the
#                                         nine pieces Tovah keeps (pieces with
#                                         words under the language folder)
#   Investigations/Demo/Evidence_box/Images/ev_wire.png, ev_prize.png,
#       ev_note.png, ev_key.png           case 1's box: the inspector's wire,
#                                         the prize ticket, the bracket
#                                         clock's note and key (the box's
#                                         items.ini and objects.ini name them)
#   Language/English/Investigations/Demo2/investigation.txt  the lines of
#                                         the story (added by key)
#   Language/English/Investigations/Demo/investigation.txt,
#   Language/English/Investigations/Demo2/investigation.txt  the names of
#                                         the notepad's pieces (added by key)
source "$(dirname "$0")/lib.sh"
source "$HERE/room-append.sh"
new_work
cd "$WORK"
INV=$OUT/Investigations/Demo2
TXT=$LANG_DIR/Investigations/Demo2
BOX=$INV/Evidence_box
LBOX=$TXT/Evidence_box
mkdir -p "$BOX/Images" "$LBOX"

# a soft shadow under a picture on alpha
shadowed() { # IN OUT DX DY
    convert "$1" \( +clone -background '#000000' -shadow 60x3+"$3"+"$4" \) +swap -background none -layers merge +repage \
        -gravity northwest -crop "$(identify -format '%wx%h' "$1")+0+0" +repage "$2"
}
# piece IN OUT W H: a piece of evidence fitted into W x H, with its shadow
piece() {
    convert "$1" -background none -filter Lanczos -resize "$3x$4" -gravity center -extent "$(( $3 + 8 ))x$(( $4 + 8 ))" p0.miff
    shadowed p0.miff p1.miff 3 4
    png p1.miff "$2"
}

# ---- case 1's box: the wire and the prize ticket ----------------------------
CASE1=$OUT/Investigations/Demo/Evidence_box/Images
piece "$LANG_DIR/Investigations/Demo/zoom_Fax/report.png" "$CASE1/ev_wire.png" 150 166
piece "$LANG_DIR/Investigations/Demo/zoom_WordMachine/ticket.png" "$CASE1/ev_prize.png" 70 94
# and what the bracket clock's drawer held: the folded note, the little key
piece "$OUT/Investigations/Demo/zoom_ClockCase/Images/note.png" "$CASE1/ev_note.png" 150 68
piece "$OUT/Investigations/Demo/zoom_ClockCase/Images/key.png" "$CASE1/ev_key.png" 90 47
printf '%s\n' "background.jpg 0565 8888" ev_letter ev_watch ev_ticket ev_wire ev_prize ev_note ev_key |
    sed '2,$s/$/.png 8888 8888/' > "$CASE1/_images.list"

# ---- case 2's box: the walnut case, its velvet without case 1's beds --------
convert "$OUT/Investigations/Demo/Evidence_box/Images/background.jpg" box.miff
convert -size 756x664 -seed 72 plasma:'#76302a'-'#5c2220' -blur 0x3 -modulate 100,80 \
    \( -size 756x664 radial-gradient:'#ffffff'-'#8a8a8a' \) -compose multiply -composite velvet.miff
convert box.miff velvet.miff -geometry +44+46 -compose over -composite -quality 90 "$BOX/Images/background.jpg"

# the nine pieces: room, item, its picture (a file under the room's
# pictures or the language folder's), and whether it carries words
PIECES=(
    "zoom_Crane LASTWIN_ITEM Images/lastwin_item.png 0"
    "zoom_DarkHold BILL Images/bill.png 0"
    "zoom_GardenMaze WO_ORO_SUSPECT oro_suspect.png 1"
    "zoom_CrimeLabButtles LAB_NOTE Images/lab_note.png 0"
    "zoom_BloodSample PAKET Images/paket.png 0"
    "zoom_IdBureau ID_REPORT id_report.png 1"
    "zoom_RecordsDesk VICTIM_FILE victim_file.png 1"
    "zoom_Microfiche CLIPPING Images/clipping.png 0"
    "zoom_ZodiacBook FOTOS Images/fotos.png 0"
)
items="; The evidence, named as the quest items that bring it: each lies in its bed
; once picked. Every item here counts as evidence still to find while it is
; hidden, so the box holds nothing else."
objects="; The evidence in its beds, drawn by tools/demo-data/case-story.sh."
plain=("background.jpg 0565 8888")
worded=()
n=0
for entry in "${PIECES[@]}"; do
    read -r room item file words <<< "$entry"
    if [ "$words" = 1 ]; then src=$TXT/$room/$file; else src=$INV/$room/$file; fi
    name=ev_${item,,}
    if [ "$words" = 1 ]; then dest=$LBOX/$name.png; worded+=("$name.png 8888 8888"); else
        dest=$BOX/Images/$name.png; plain+=("$name.png 8888 8888"); fi
    piece "$src" "$dest" 210 170
    size=$(identify -format '%w %h' "$dest")
    read -r w h <<< "$size"
    col=$(( n % 3 )); row=$(( n / 3 ))
    x=$(( 64 + col * 244 + (230 - w) / 2 )); y=$(( 66 + row * 210 + (190 - h) / 2 ))
    items+=$(printf '\n\n[%s]\nObject = %s\nVisible = 0' "$item" "$name")
    objects+=$(printf '\n\n[%s]\nClass = image\nImage = %s\nX = %s\nY = %s' "$name" "$name" "$x" "$y")
    n=$(( n + 1 ))
done
printf '%s\n' "$items" > "$BOX/items.ini"
printf '%s\n' "$objects" > "$BOX/objects.ini"
printf '%s\n' "${plain[@]}" > "$BOX/Images/_images.list"
printf '%s\n' "${worded[@]}" > "$LBOX/_images.list"
cat > "$LBOX/items.txt" <<'TXT'
LASTWIN_ITEM "The ship's manifest"
BILL "The bill of lading"
WO_ORO_SUSPECT "Oro's card"
LAB_NOTE "The note from the shelf"
PAKET "The blood sample"
ID_REPORT "The bureau's report"
VICTIM_FILE "Jonas Pelly's file"
CLIPPING "The front page of 1906"
FOTOS "The Society's photograph"
TXT

# ---- what each heroine is to find -------------------------------------------
# Under the case's question the notepad lists, in the order the story meets
# them, every piece the case's win waits on: the first case's evidence of the
# study, then what each puzzle room gives up, each a pick of its item (a
# result that nothing picks, a number traced or a card pieced whole, is
# counted found by the events' Done for it). Each name is the piece as the
# heroine knows it, short enough for one line of the notepad, which shows as
# many as its page holds from the first one still to find.
# pieces PERSONAGE TASK TEXTS ITEM:NAME...: the case's .ai on stdout, the names
# into the case's texts
pieces() {
    local who=$1 task=$2 texts=$3 entry items=()
    shift 3
    for entry in "$@"; do items+=("${entry%%:*}"); done
    {
        printf '; What %s is to do in the investigation as a whole: the case'"'"'s task and,\n' "$who"
        printf '; under it in the notepad, the pieces the case'"'"'s win waits on (written by\n'
        printf '; tools/demo-data/case-story.sh).\n\n[INVESTIGATION]\nInvTask = %s\n' "$task"
        printf 'EvidencesToFind = %s\n' "$(IFS=,; echo "${items[*]}")"
    }
    for entry in "$@"; do printf '%s "%s"\n' "${entry%%:*}" "${entry#*:}"; done | text_readd "$texts"
}
pieces Alice demo_task "$LANG_DIR/Investigations/Demo/investigation.txt" \
    "Letter:A sealed letter" "Watch:A pocket watch" "Ticket:A rail ticket" \
    "CLOCK_NOTE:The clock's note" "CLOCK_KEY:The clock's key" \
    "CARD:The calling card" \
    "PHONE1:The note's number" "TWO_NUMBERS:The two numbers" \
    "REPORT:The waiting wire" \
    "TICKET:The prize ticket" > "$OUT/Investigations/Demo/Alice.ai"
pieces Tovah demo2_task "$TXT/investigation.txt" \
    "FOTO_DRAGO:The jade dragon" "FOTO_EXIT:The way out" \
    "LASTWIN_ITEM:The manifest" "BILL:The bill of lading" "PELLY_KEYS:Pelly's keys" \
    "LAB_NOTE:The shelf's note" "LAB_REPORT:The lab's report" \
    "ID_REPORT:Bureau's report" "VICTIM_FILE:The victim's name" \
    "WO_ORO_SUSPECT:Oro's card" "BOXISOPEN:The winding key" "NOTE:The pavilion note" \
    "CRISTAL:The blue prism" "BLOOD:The rose's blood" \
    "PAKET:The blood sample" \
    "ASSEMBLE_COMPLETE:The invitation" "HIDDEN_TEXT:The torn-out page" \
    "THURSDAY:The booking" "GLASS_LIT:Thursday's plates" \
    "CLIPPING:V. Ashdown" "FOTOS:What V. wants" > "$INV/Tovah.ai"

# ---- where Tovah may go at first ---------------------------------------------
cat > "$INV/GlobalMap.AI/Tovah.ai" <<'INI'
; Where Tovah may go on the town map: the warehouse on the docks at first.
; Each of the other pins shows when the place before it is done (the
; investigation's events give it its UseTo): the laboratory, the garden,
; the Chronicle's newsroom.

[Loc_Warehouse]
UseTo = ONESELF

[Loc_Garden]

[Loc_CrimeLab]

[Loc_ChronicleOffice]
INI

# ---- the events --------------------------------------------------------------
# stars_out NAME CONDITION-LINES ITEM...: a zoom item stops sparkling once its
# close-up is done
stars_out() {
    printf '\n[MagicStarsChanger]\n%s\nItems = %s\nShowStars = 0\n' "$1" "$2"
}
{
cat <<'INI'
; The scripted events of the investigation, checked in this order in every
; frame of play; each fires once. The case goes from the docks' warehouse to
; the laboratory, the tower's garden, the laboratory again (for the blood)
; and the Chronicle's newsroom: each place is finished once everything of
; its close-ups is done, and opens the next place's pin; the last finding,
; in the newsroom, closes the case.

; The vent maze's snapshots: each goes once its line is read.
[EventForItem]
EventName = vent_dragon
VisibilityItems = zoom_VentMaze:FOTO_DRAGO
WaitCloseMessage = 1
HideItem = zoom_VentMaze:FOTO_DRAGO

[EventForItem]
EventName = vent_exit
VisibilityItems = zoom_VentMaze:FOTO_EXIT
WaitCloseMessage = 1
HideItem = zoom_VentMaze:FOTO_EXIT

; Back in the warehouse after the ducts, no more fan talk.
[ChangePersonageInfo]
AfterEvents = vent_dragon,vent_exit
Item = Warehouse:ROOM
TypeInfo = EnterToRoom
NewInfo = warehouse_enter_done

; The hook down and the sack burst on the boards: the panel is done with,
; and Tovah points at what slid out of the sack.
[ShowMessage]
VisibilityItems = zoom_Crane:LASTWIN_ITEM
TextId = crane_fallen

; The warehouse: its hidden things, the ducts, the crane's manifest, the
; hold's bill and the keys in the net. Then the laboratory.
[LocationFinish]
EventName = warehouse_done
Location = Warehouse
WaitCloseMessage = 1
AfterEvents = vent_dragon,vent_exit
WinItemsList = @Tovah:Warehouse:ISPY,@Tovah:zoom_Crane:TASK,@Tovah:zoom_DarkHold:TASK,@Tovah:zoom_NetPuzzle:TASK
TextId = warehouse_done
DisableOnMap = 1

[ChangePersonageInfo]
AfterEvents = warehouse_done
Item = _GlobalMap:Loc_CrimeLab
TypeInfo = UseTo
NewInfo = ONESELF

; The laboratory: its hidden things, the shelf, the bench's report, the
; bureau and the records desk. Its first visit is complete; its pin stays
; open for the blood to come; the garden's pin shows.
[LocationFinish]
EventName = lab_found
Location = CrimeLab
WaitCloseMessage = 1
AfterEvents = warehouse_done
WinItemsList = @Tovah:CrimeLab:ISPY,@Tovah:zoom_CrimeLabButtles:TASK,@Tovah:zoom_CrimeLabMain:TASK,@Tovah:zoom_IdBureau:TASK,@Tovah:zoom_RecordsDesk:TASK
TextId = lab_found
DisableOnMap = 0

[ChangePersonageInfo]
AfterEvents = lab_found
Item = _GlobalMap:Loc_Garden
TypeInfo = UseTo
NewInfo = ONESELF

; The leaf blown off the rose: the garden shows the rose without it.
[EventForItem]
VisibilityItems = !zoom_RoseGarden:ROSE
HideItem = Garden:RoseBed
ShowItem = Garden:RoseBedBare

; The garden: its hidden things, Oro caught in the maze, the bronze box,
; the figurines' note, the crab's prism and the blood under the rose.
[LocationFinish]
EventName = garden_done
Location = Garden
WaitCloseMessage = 1
AfterEvents = lab_found
WinItemsList = @Tovah:Garden:ISPY,@Tovah:zoom_GardenMaze:TASK,@Tovah:zoom_PuzzleBox:TASK,@Tovah:zoom_Figurines:TASK,@Tovah:zoom_CrabPuzzle:TASK
VisibilityItems = !zoom_RoseGarden:ROSE
TextId = garden_done
DisableOnMap = 1

; Oro's glove waits in the laboratory's evidence tray.
[EventForItem]
AfterEvents = garden_done
ShowItem = CrimeLab:EvidenceTray

; The blood sampled: the laboratory is done, and the Chronicle's pin shows.
[LocationFinish]
EventName = lab_done
Location = CrimeLab
WaitCloseMessage = 1
AfterEvents = garden_done
WinItemsList = @Tovah:zoom_BloodSample:TASK
TextId = lab_done
DisableOnMap = 1

[ChangePersonageInfo]
AfterEvents = lab_done
Item = _GlobalMap:Loc_ChronicleOffice
TypeInfo = UseTo
NewInfo = ONESELF

; The invitation whole on the blotter: Tovah reads it.
[ShowMessage]
VisibilityItems = zoom_Invitation:ASSEMBLE_COMPLETE
TextId = invitation_read

; Every bulb burning in its own socket of the light box: the glass lights,
; its arrow for the plates shows, and Tovah says what she sees.
[EventForItem]
EventName = lightbox_lit
VisibilityItems = zoom_LightBox:1_LIT_1,zoom_LightBox:2_LIT_2,zoom_LightBox:3_LIT_3,zoom_LightBox:4_LIT_4
ShowItem = zoom_LightBox:GLASS_LIT

[EventForItem]
VisibilityItems = zoom_LightBox:1_LIT_1,zoom_LightBox:2_LIT_2,zoom_LightBox:3_LIT_3,zoom_LightBox:4_LIT_4
ShowItem = zoom_LightBox:NEXT

[ShowMessage]
VisibilityItems = zoom_LightBox:1_LIT_1,zoom_LightBox:2_LIT_2,zoom_LightBox:3_LIT_3,zoom_LightBox:4_LIT_4
TextId = lightbox_lit

; Close-ups that end with nothing to pick or click: the line under each
; heading in the notepad is struck as the case sees its end (the item it
; names counts as done). The ducts' two snapshots once read, the card
; whole, the glass lit, the register's last spread open (its ribbon has
; stepped and the booking's mark has locked with the NEXT tab), the leaf
; off the rose.
[ChangePersonageInfo]
AfterEvents = vent_dragon
Item = zoom_VentMaze:FOTO_DRAGO
TypeInfo = Done
NewInfo = 1

[ChangePersonageInfo]
AfterEvents = vent_exit
Item = zoom_VentMaze:FOTO_EXIT
TypeInfo = Done
NewInfo = 1

[ChangePersonageInfo]
VisibilityItems = zoom_Invitation:ASSEMBLE_COMPLETE
Item = zoom_Invitation:ASSEMBLE_COMPLETE
TypeInfo = Done
NewInfo = 1

[ChangePersonageInfo]
AfterEvents = lightbox_lit
Item = zoom_LightBox:GLASS_LIT
TypeInfo = Done
NewInfo = 1

[ChangePersonageInfo]
EventName = register_read
WinItemsList = zoom_Register:TARGET,!zoom_Register:THURSDAY
Item = zoom_Register:THURSDAY
TypeInfo = Done
NewInfo = 1

[ChangePersonageInfo]
VisibilityItems = !zoom_RoseGarden:ROSE
Item = zoom_RoseGarden:BLOOD
TypeInfo = Done
NewInfo = 1

; The newsroom: its hidden things and the cup, the card on the blotter, the
; diary's page, the register's booking, the light box, the 1906 reel and the
; almanac. Everything found, Tovah puts the V. of the clockmaker's letter to
; a name.
[ShowMessage]
EventName = last_finding
WaitCloseMessage = 1
AfterEvents = lab_done,lightbox_lit,register_read
WinItemsList = @Tovah:room_ChronicleOffice:ISPY,@Tovah:room_ChronicleOffice:TASK,@Tovah:zoom_AppointmentBook:TASK,@Tovah:zoom_Microfiche:TASK,@Tovah:zoom_ZodiacBook:TASK
VisibilityItems = zoom_Invitation:ASSEMBLE_COMPLETE
TextId = last_finding

; The case is won over the map once that line is closed, and the last
; investigation ends the game.
[InvestigationWin]
EventName = win
AfterEvents = last_finding
WaitCloseMessage = 1
IsGoToMap = 1
IsEndGame = 1

[InvestigationClose]
AfterEvents = win

; A thing whose work is done stops asking to be looked at: a close-up's zoom
; item sparkles from the start until its close-up is done.
INI
stars_out "AfterEvents = vent_dragon,vent_exit" Warehouse:Vent
stars_out "WinItemsList = @Tovah:zoom_Crane:TASK" Warehouse:Crane
stars_out "WinItemsList = @Tovah:zoom_DarkHold:TASK" Warehouse:Hatch
stars_out "WinItemsList = @Tovah:zoom_NetPuzzle:TASK" Warehouse:Net
stars_out "WinItemsList = @Tovah:zoom_GardenMaze:TASK" Garden:Maze
stars_out "WinItemsList = @Tovah:zoom_PuzzleBox:TASK" Garden:PuzzleBox
stars_out "WinItemsList = @Tovah:zoom_Figurines:TASK" Garden:Pavilion
stars_out "WinItemsList = @Tovah:zoom_CrabPuzzle:TASK" Garden:Fountain
stars_out "VisibilityItems = !zoom_RoseGarden:ROSE" Garden:RoseBed,Garden:RoseBedBare
stars_out "WinItemsList = @Tovah:zoom_CrimeLabButtles:TASK" CrimeLab:Bottles
stars_out "WinItemsList = @Tovah:zoom_CrimeLabMain:TASK" CrimeLab:Bench
stars_out "WinItemsList = @Tovah:zoom_BloodSample:TASK" CrimeLab:EvidenceTray
stars_out "WinItemsList = @Tovah:zoom_IdBureau:TASK" CrimeLab:IdBureau
stars_out "WinItemsList = @Tovah:zoom_RecordsDesk:TASK" CrimeLab:RecordsDesk
stars_out "VisibilityItems = zoom_Invitation:ASSEMBLE_COMPLETE" room_ChronicleOffice:Blotter
stars_out "WinItemsList = @Tovah:zoom_AppointmentBook:TASK" room_ChronicleOffice:DeskDiary
stars_out "WinItemsList = @Tovah:zoom_Microfiche:TASK" room_ChronicleOffice:Microfiche
stars_out "WinItemsList = @Tovah:zoom_ZodiacBook:TASK" room_ChronicleOffice:ZodiacBook
stars_out "AfterEvents = lightbox_lit" room_ChronicleOffice:LightBox
stars_out "AfterEvents = register_read" room_ChronicleOffice:Register
} > "$INV/_events.ini"

# ---- the story's lines ----------------------------------------------------------
text_readd "$TXT/investigation.txt" <<'TXT'
invitation_read "The Clock Tower Society: a midnight unveiling, Thursday at twelve. Signed V. - the V. of the clockmaker's letter?"
lightbox_lit "The glass lights up - and the last plates are still on it. Thursday night's pictures."
crane_fallen "The sack burst on the boards, and a paper slid out of it. A manifest? Let's see."
warehouse_done "A jade crate for 'V. A.', and keys tagged 'J. Pelly'. The laboratory can tell me whose."
garden_done "Oro is caught, his glove torn and bloody. The laboratory can match the blood."
lab_found "Jonas Pelly, and jade dust in the wharf's grit. The bill said 'collect Thursday'. To the garden!"
lab_done "Oro's blood, a jade crate for V. Ashdown. Who is V.? The Chronicle's archive will know."
last_finding "V. Ashdown founded the Clock Tower Society and holds its key: the V. of the clockmaker's letter!"
TXT
text_readd "$TXT/Warehouse/room.txt" <<'TXT'
warehouse_enter_done "The warehouse again. The fans in the walls are only fans now."
TXT
