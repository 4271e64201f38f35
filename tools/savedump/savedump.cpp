// savedump: prints a saved game or the profiles file as the game reads it,
// and tells why a file does not load.
//
//   savedump FILE      header, records and the fields of the records it knows
//   savedump --data DIR FILE
//                      the same, the scene objects read by the kinds of the
//                      data tree DIR (the program's --home)
//   savedump --help    the file format
//
// It judges the file as the game would for its name (the profiles file, a
// saved game) or, with a name that says neither, for its version.
//
// Exit status: 0 when the game would load the file and take every record it
// knows, 1 when it would not load it or would refuse a record (and with it
// the whole file), 2 for a usage error.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/events/CSpyEventsManager.h"
#include "game/hud/CTipManager.h"
#include "game/investigation/CInvestigation.h"
#include "game/investigation/CPersonage.h"
#include "game/investigation/CPersonagesManager.h"
#include "game/investigation/CPuzzleRoomKinds.h"
#include "game/investigation/CTipEvents.h"
#include "game/profiles/Profile.h"
#include "game/profiles/ProfilesManager.h"
#include "game/puzzles/crimelab/cCrimeLabMain.h"
#include "game/puzzles/crimelabbuttles/cCrimeLabButtles.h"
#include "game/puzzles/crimesearcher/cCrimeSearcherRoom.h"
#include "game/puzzles/crab/cCrabPuzzleRoom.h"
#include "game/puzzles/diskbox/cChineseBoxPuzzleRoom.h"
#include "game/puzzles/fax/cFaxMachinePuzzleRoom.h"
#include "game/puzzles/figurines/cChineseFigurinePuzzleRoom.h"
#include "game/puzzles/invitation/cAssembleInviationRoom.h"
#include "game/puzzles/appointmentbook/cAppointmentBookRoom.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/physics/cPhysicsManager.h"
#include "game/puzzles/kit/animation/cSimpleTimer.h"
#include "game/puzzles/lights/cDilaryLightsPuzzle.h"
#include "game/puzzles/microfiche/cMicrofichePuzzleRoom.h"
#include "game/puzzles/zodiacbook/cZodiacBookPuzzleRoom.h"
#include "game/puzzles/warehouse/cWarehouseRoom.h"
#include "game/puzzles/register/cReservationsRegisterRoom.h"
#include "game/puzzles/rosegarden/cGardenRoseRoom.h"
#include "game/puzzles/ropenet/cNetPuzzleRoom.h"
#include "game/puzzles/flashlight/cOstranesRoom.h"
#include "game/puzzles/slidingtiles/cPiatnashkiRoom.h"
#include "game/puzzles/ventmaze/cVentMazePuzzleRoom.h"
#include "game/puzzles/victimidroom/cVictimIdPuzzleRoom.h"
#include "game/puzzles/victimidroom2/cVictimId2PuzzleRoom.h"
#include "game/puzzles/gardenmaze/cGardenMazeRoom.h"
#include "game/puzzles/wordmachine/cCapOJoePuzzleRoom.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomBase.h"
#include "game/rooms/CRoomFactory.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyObjAnimation.h"
#include "game/scene/CSpyObjManager.h"
#include "game/scene/CSpyObjText.h"
#include "game/scene/CSpyObject.h"
#include "game/save/SaveLoadSystem.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/settings/CGameIni.h"
#include "game/shell/cMain.h"
#include "vorn/file/aFile.h"
#include "vorn/file/aFileServer.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// Reads a whole file, unscrambles it in place, and decides, by name or else by its first 32-bit
// word, whether the game would take it for the profiles file or a saved game.
// SaveLoadSystem::ParseImage then lists the records, and dump sends each record whose name is
// first to a printer chosen by its name or prefix. Each printer reads through a SaveReader, using
// the game's own record readers or reading fields by hand. It returns "" or the reason the game
// would refuse the record. dump combines the file-level reason and the first refused record into
// the verdict and exit status. Some records hold no counts or kinds, so their printers try every
// count or kind and keep a reading that ends exactly at the record's end. The help text takes
// versions and scramble parameters from the game's constants.
void printHelp() {
    std::printf(
        "Usage: savedump [--data DIR] FILE\n"
        "       savedump --help\n"
        "\n"
        "Prints a saved game (version %u) or the profiles file (version %u) as the\n"
        "game reads it: the header, every record with its name, offset and length,\n"
        "the fields of the records it knows (\"<profiles>\", \"Inventory : NAME\",\n"
        "\"<Personage:NAME\", \"<PersonagesManager>\", \"<RorAzirInterface>\",\n"
        "\"<DialogMessage>\", \"<tip_manager>\", \"SpyItemManager : NAME\",\n"
        "\"RoomBase : NAME\" and the other rooms' \"KIND : NAME\",\n"
        "\"SpyEventsManager : NAME\", \"<SpyMain>\", \"Investigation : NAME\",\n"
        "\"<TipEvents>\", \"SpyObjManager : NAME\"), and\n"
        "whether the game would load the file, or why not. A file the game loads\n"
        "but whose record it refuses ends in \"result: loads, record N (NAME)\n"
        "refused: WHY\": the game then plays on from none of it (a saved game is\n"
        "kept aside as its name + \".refused-\" and the date and time, and the case\n"
        "starts anew). Exit status 0 when the game loads the file and takes every\n"
        "record it knows, 1 when not.\n"
        "\n"
        "What needs the game's data tree is not judged, and a saved game's dump\n"
        "says so: the kinds of the scene objects, whether the rooms, items,\n"
        "personages and events named exist, and which rooms have no record.\n"
        "With --data DIR, the data tree the program takes as --home (Game.ini\n"
        "and GameData/), the scene objects are read by their rooms' objects.ini.\n"
        "\n"
        "The file, after unscrambling (every integer little-endian, exact widths):\n"
        "  offset 0   version, 32-bit\n"
        "  offset 4   record count N, 32-bit\n"
        "  offset 8   N records, each: the entity name and a 0 byte, the data\n"
        "             length L (32-bit), L bytes of data\n"
        "  end - 4    checksum of every byte before it, 32-bit\n"
        "The smallest file has 12 bytes. Nothing may lie between the last record\n"
        "and the checksum: such bytes make the file fail.\n"
        "\n"
        "Records come in the order their objects finished saving: an object's\n"
        "children (and theirs) come before the object itself. The file stores no\n"
        "link from a record to its parent, so none is shown; when two records\n"
        "share a name, the game reads the first.\n"
        "\n"
        "Checksum: an 8-bit running value x and a 32-bit sum, both 0 at first; the\n"
        "bytes are visited from the last to the first: x = x XOR byte, then\n"
        "sum = sum + x, where x is unsigned (0 to 255, never sign-extended) and the\n"
        "sum wraps at 2^32. Over the bytes \"abc\" it is 196; over the single byte\n"
        "0x80 it is 128.\n"
        "\n"
        "Scrambling: the byte at position i of the file (from 0, the checksum\n"
        "included) is stored XOR (i mod %u) XOR 0x%02X; the same operation\n"
        "restores it.\n"
        "\n"
        "A record is read only inside its own length: a value, text or count that\n"
        "would run past its end, a text without its closing 0 byte, or bytes its\n"
        "reader leaves over make the game refuse the record.\n"
        "\n"
        "Values: bool, char 1 byte; short 2; int, unsigned long, float,\n"
        "enumerations 4; texts as their bytes and a 0 byte; wide texts as 32-bit\n"
        "characters and a 32-bit 0; containers as a 32-bit count and the elements.\n"
        "\n"
        "The file is judged as the game would read it: a name ending in\n"
        "\"_profiles.dat\" is the profiles file, one ending in \".save\" a saved game,\n"
        "and any other name is taken by its version. The profiles file must be\n"
        "version %u with a \"<profiles>\" record; a saved game version %u without\n"
        "one (that record belongs in the profiles file only).\n"
        "\n"
        "The \"<profiles>\" record: the current profile, a 32-bit count and each\n"
        "listed profile. A profile: its name as 8-bit text in Windows code page\n"
        "1251 and a 0 byte (every byte is a character; shown here as UTF-8), sound\n"
        "volume and music volume (floats), a reserved 32-bit value, then one byte\n"
        "each for a reserved flag, show tips and full screen. A profile's saved\n"
        "game is named after the game's short name, \"_\", the name (in UTF-8) and\n"
        "\".save\", where \"/\", \"\\\", control characters and a leading \".\" of the\n"
        "name are written as \"_\".\n"
        "\n"
        "An \"Inventory : NAME\" record, the items personage NAME carries: the item\n"
        "count N (32-bit), the count of the list of names that follows (32-bit,\n"
        "N again: counts that differ are refused), N full names (the room, \":\"\n"
        "and the item's own name) in strip order, the first visible index\n"
        "(32-bit) and the scroll offset (float; one that is not a finite number\n"
        "within 41 either way is read as 0).\n"
        "\n"
        "A find list, written inside its owner's record: a 32-bit line count and\n"
        "each line: the group name (empty for a single item), the count still\n"
        "to do (16-bit), a 32-bit entry count and each entry: the item's own\n"
        "name, the action that completes it (32-bit: 1 pick, 2 click, 4 use),\n"
        "then one byte each for the picked, clicked and used marks. A count\n"
        "that the rest of the record cannot hold is refused. A count still to\n"
        "do other than 0 (a line marked done) is read as the number of entries\n"
        "whose marks leave them open.\n"
        "\n"
        "A \"<Personage:NAME\" record (no closing \">\"), what personage NAME has said\n"
        "and done: the focus room and item (texts); the state values (a 32-bit\n"
        "count, then each key and value as texts, keys ascending); a 32-bit item\n"
        "count and each item: room, item (texts), the success and access counters\n"
        "(32-bit), the current About and ClickUse lines, the use target's room and\n"
        "item, the SuccessApply and BadUse lines (texts); a 32-bit room count and\n"
        "each room: its name, the visits (32-bit), the FirstEnter, EnterToRoom and\n"
        "RoomTask lines (texts), the hidden-object list and the room task list\n"
        "(find lists); then the investigation task list (a find list). Every\n"
        "count is checked against the bytes left before it is believed.\n"
        "\n"
        "The \"<PersonagesManager>\" record: the current personage's name (text,\n"
        "empty for none); the active personages (a 32-bit count, then each name);\n"
        "the pool of hidden-object lines no personage has drawn: a 32-bit room\n"
        "count and each room: its name, a 32-bit level count and each level: the\n"
        "level (32-bit) and its lines (a find list). Every count is checked\n"
        "against the bytes left before it is believed.\n"
        "\n"
        "The \"<RorAzirInterface>\" record (the side panel of play): the flash phase\n"
        "(float), the hints count (32-bit), then one byte each for: hints allowed,\n"
        "inventory enabled, flash Evidences, flash Clues, window shown, panel\n"
        "enabled, Back shown, Solve shown, Map, Clues and Evidences enabled, left\n"
        "and right arrow shown; 21 bytes.\n"
        "\n"
        "A \"SpyItemManager : NAME\" record (the items of room NAME): a 32-bit\n"
        "count, then per item its name and its record: one byte each for in an\n"
        "inventory, visible, used, highlight, win action done, highlight on hover\n"
        "and flash, the flash timer (float), smooth flash (byte), its level\n"
        "(float), one byte each for rising, magic stars, highlight when locked,\n"
        "mouse over, hard lock (twice; the second counts), locked and shadow, the\n"
        "restart timer (float) and the user data (text).\n"
        "\n"
        "A \"KIND : NAME\" record, KIND a kind of room the game makes (\"RoomBase\",\n"
        "\"EvidenceBox\", \"InvCards\", \"RoomCleaning\", ...; room NAME): one byte each\n"
        "for the first flag, inventory enabled and Solve enabled; the state\n"
        "(32-bit: 0 made, 1 wired, 2 queued, 3 built, 4 reset or left, 5 door used,\n"
        "6 close-up opened, 7 quest item flying, 8 quest item picked, 9 playing;\n"
        "any other, and 0 to 3, which no saved room is in, are refused); the\n"
        "screen position and the zoom (two floats each; a position that is not\n"
        "a finite number from -32768 to 32767, or a zoom from 0.01 to 100, is\n"
        "refused); the rectangle (16-bit x, y, width, height); one byte each for the\n"
        "system cursor shown over the room and elsewhere; the cursor item and the\n"
        "entry item (full names, \"\" for none); the hint item (a name of the room)\n"
        "and the hint's seconds (float; one that is not a finite number of at\n"
        "least 0 is read as 0); the shown hints (a 32-bit count, then each name);\n"
        "the flights (a 32-bit count, then each flight's time, a float, and its\n"
        "item's name; a time that is not a finite number of at least 1 is read\n"
        "as 1; an item flying twice is refused). The plain room's record is\n"
        "48 bytes when nothing is under way.\n"
        "Kinds with state of their own append it after those fields: the evidence\n"
        "box (\"EvidenceBox\") one byte, new evidence; the clues room (\"InvCards\")\n"
        "three bytes, new card, reset flag, cards present; the cleaning room\n"
        "(\"RoomCleaning\") its dirt map: a 32-bit count N, then N times the item's\n"
        "name (text) and its dirt (float). A flag byte other than 0 or 1 reads as\n"
        "1. A tail that does not fit its kind, or bytes after the fields of a kind\n"
        "that appends none, are shown in hex and refused.\n"
        "\n"
        "A \"BackMooverPuzzle : NAME\" record (the back mover, a puzzle room): the\n"
        "room's fields as above and nothing after them; a tail is refused. The\n"
        "item it shows at its back click keeps its visibility in the room's items.\n"
        "\n"
        "A \"GettingBloodSample : NAME\" record (the blood sample): the room's\n"
        "fields as above and nothing after them; a tail is refused. The swab and\n"
        "the sample bag keep their state in the room's items and the inventory.\n"
        "\n"
        "A \"WarehouseRoom : NAME\" record (the crane): the room's fields as above,\n"
        "then its physics engine (a 32-bit count, then per body its name, its start\n"
        "and current states of 36 bytes each: friction law 0 to 4 as a 32-bit\n"
        "integer, mass, friction factor, speed, angle and place as floats; and\n"
        "locked, 1 byte), the light's timer, the hook's full name, a flag byte and\n"
        "the reward's timer (each timer as the fax machine's). A friction law\n"
        "outside 0 to 4, a number that is not finite, a mass outside 0.001 to 1e6,\n"
        "a friction factor outside 0 to 1e6, a speed beyond 100000 or a place\n"
        "outside -32768 to 32767 is refused. A timer's line counts the work events\n"
        "it fired against the most a run fires: its steps + 1, the first at the\n"
        "start.\n"
        "\n"
        "A \"PiatnashkiRoom : NAME\" record (the sliding tiles): the room's fields as\n"
        "above, then the tile grid (a 32-bit row count, then per row a 32-bit count\n"
        "and that many tiles' full names \"ROOM:ITEM\"), the last hovered tile (a\n"
        "full name, \"\" for none), card shown (1 byte) and the box's fade: its items\n"
        "(a 32-bit count and full names), running (1 byte), the colours from and to\n"
        "(32-bit, 0xAARRGGBB), the duration and the time run (floats). The hidden\n"
        "tile and the tiles' places are the items'.\n"
        "\n"
        "A \"CrimeSearcherRoom : NAME\" record (the crime-database searcher, a police\n"
        "computer): the room's fields as above, then the computer's screen: the\n"
        "submit, escape and report items (full names); six menus (entry, report,\n"
        "name, profile, message, database), each visible (1 byte), its background\n"
        "and last item under the mouse (full names), its decorations (a 32-bit\n"
        "count and full names) and, without a count, each button's item and\n"
        "pressed item (full names): 3, 4, 2, 1, 2 and 2 buttons; the edit box: the\n"
        "caret character (1 byte), font size (float), caret colour (32-bit), text\n"
        "item (full name), text, caret place and last key (32-bit, signed),\n"
        "blink, repeat and first repeat (floats), visible and enabled (1 byte\n"
        "each), maximum length (16-bit); six ticks (victim ID, phone look-up, name\n"
        "look-up, database, name entered, missing persons), each its mark and its\n"
        "button (full names) and its flag (1 byte); done (1 byte). Then the\n"
        "searcher's own: the result field (a full name) and one byte each for\n"
        "phone 1, 2 and 3 found and phone mode. A menu's button count is the\n"
        "room's as built with every item, so a room that lacked a button reads\n"
        "as cut short.\n"
        "A \"VictimIdPuzzleRoom : NAME\" record (the identification bureau's\n"
        "computer): the police computer's screen as above, its menus' buttons 3,\n"
        "4, 2, 2, 2 and 2; then the answer cells: dx and dy (16-bit, signed), the\n"
        "groups (a 32-bit count, then each marker's name and cell count, 16-bit),\n"
        "the accepted indexes (a 32-bit count of lists, each a 32-bit count and\n"
        "32-bit numbers), and one record per group: its cells (a 32-bit count and\n"
        "full names), marker (a full name), selected (16-bit, signed, -1 for none),\n"
        "visible and refresh pending (1 byte each); then the shown print, the file\n"
        "print, the search frame and the scanner (full names); then the search's\n"
        "bar: colour (32-bit), area (a full name), vertical, running and visible\n"
        "(1 byte each), a reserved 32-bit word, duration and time run (floats).\n"
        "A \"VictimId2PuzzleRoom : NAME\" record (the records clerk's computer): the\n"
        "police computer's screen alone, its menus' buttons 3, 4, 2, 1, 2 and 2\n"
        "(or 2 on the result screen of a room without its \"WinInfo\"); nothing\n"
        "after it.\n"
        "A \"FaxMachinePuzzleRoom : NAME\" record (the fax machine): the room's\n"
        "fields as above, then the print timer: running (1 byte), lines printed and\n"
        "lines per run (16-bit each), the printing time and the time run (floats);\n"
        "then won (1 byte). A time that is not a number, or a negative printing\n"
        "time, is refused. The report's place, visibility and lock are its item's.\n"
        "A \"CapOJoePuzzleRoom : NAME\" record (the word machine): the room's fields\n"
        "as above, then its eight letter rows (font colour, font size, drawing\n"
        "colour; per row its name, position, slots as character and flags bytes,\n"
        "selected and keyboard slot, mask and alphabet flag; blink, active and\n"
        "keyboard row, key repeater); the alphabet, current test (16-bit), theme\n"
        "row, found letters, target test (32-bit), paid letters, free letters,\n"
        "letters per coin, solution mode, saved theme mask and won; the shuffle\n"
        "timer; the slot, its covers and the coin in flight (full names), its\n"
        "direction, speed and way; the coins in the machine and all coins (a\n"
        "32-bit count and full names, in list order); the ticket, its slot, speed\n"
        "and rising; the highlights (a count, then position and age); the\n"
        "highlight time; two light waves and the token lights; the entry menu\n"
        "(two buttons), the theme row's two places, the message panel (no\n"
        "button); light radius, a spare colour, the first coin and the count\n"
        "text (full names), out of tokens and message shown; then the tests (a\n"
        "count; per test a word count, each word and its mask, the letters shown\n"
        "first and those never given free). A machine whose data it could not\n"
        "run is an ordinary room: its record holds no letter rows and an entry\n"
        "menu of no button, and is printed as \"not built\".\n"
        "A \"ReservationsRegisterRoom : NAME\" record (the register book): the room's\n"
        "fields as above, then the page menu (visible, background and last item\n"
        "under the mouse, its decorations as a 32-bit count and full names, and\n"
        "without a count the BACK and NEXT buttons, each its item and pressed\n"
        "item), the fade-out and the fade-in (each its items as a count and full\n"
        "names, running (1 byte), the colours from and to (32-bit), the duration\n"
        "and the time run (floats)), the target, next and back items (full\n"
        "names), the current page and the page count (16-bit signed) and show\n"
        "after reset (1 byte). A register built without both buttons reads as\n"
        "cut short.\n"
        "A \"DilaryLightsPuzzle : NAME\" record (the light box): the register's\n"
        "fields, then set-up pending (1 byte); once set up, the item mover of four\n"
        "bulbs and four holes (no counts: each bulb's enabled flag (1 byte), each\n"
        "hole's hit and place rectangles (x, y 16-bit signed, width, height\n"
        "16-bit) and enabled flag, in name order; can take, can put, can swap\n"
        "(1 byte each), the ghost colour (32-bit), the last action (32-bit: 0\n"
        "none, 1 swap, 2 put, 3 take), its place (text), partner and item (full\n"
        "names), show place (1 byte), the active item's position (two floats),\n"
        "put flag (1 byte) and item, and the carried item (full names)); the two\n"
        "pulses (each its items as a count and full names, duration, start, peak\n"
        "and end zoom and the time run (floats), running (1 byte) and a count of\n"
        "saved states, each zoom and position (two floats each) and a full name);\n"
        "won (1 byte) and the remembered light (a full name).\n"
        "A \"MicrofichePuzzleRoom : NAME\" record (the microfilm reader): the room's\n"
        "fields, then its typing boxes (two, one or none: no count; the first\n"
        "number from two down at which the part reads whole), each as the word\n"
        "machine's, and the\n"
        "active box (32-bit, from 1, 0 for none); the results and submit items\n"
        "(full names); the wrong results (a 32-bit count of wide texts) and the\n"
        "true answers (a 32-bit count of texts); searched, no-search message shown\n"
        "(1 byte each); extra answer sets (32-bit, 0 to 100; a game reads these\n"
        "texts and the count, and searches by its room's own); the film prefix\n"
        "(text), rows and columns (16-bit signed, 0 to 9); the locked films (a\n"
        "count and full names); sorted, monitor on, tray not laid out (1 byte\n"
        "each); the two bars (full names); the row and then the column flashes\n"
        "(each a 32-bit count, then shown (1 byte) and a picture position (two\n"
        "floats)); the flash timer; the reel pairs; the item mover of the tray's\n"
        "films and their places and the slot (as the light box's); the slot, lit\n"
        "page, projector, year plate and film to find (full names); the win year\n"
        "(text); right film loaded, won (1 byte each); the final report (a full\n"
        "name). A reader built idle holds a tray of 0 rows and columns and no\n"
        "places.\n"
        "A \"ZodiacBookPuzzleRoom : NAME\" record (the zodiac book): the room's\n"
        "fields, then won, open page pending, first reset (1 byte each); the sign\n"
        "pairs; the previewed place and figure (full names); the centres (a\n"
        "32-bit count, each a place and two floats); the win map (a 32-bit count,\n"
        "each a place, its win figure and the figure set on it); the pulse (as\n"
        "the light box's) and the colour fade (items, running, colours from and\n"
        "to, duration and time run).\n"
        "A \"cNetPuzzleRoom : NAME\" record (the rope net): the room's fields, then\n"
        "the fading rope: duration, time run and growth (floats), its zoom at the\n"
        "start (two floats), running (1 byte) and the rope (a full name, \"\" for\n"
        "none); then won (1 byte). The ropes taken off are hidden in their items.\n"
        "An \"OstranesRoom : NAME\" record (the flashlight room): the room's fields,\n"
        "then whether the torch's beam is over the room (1 byte). The hidden item\n"
        "found shows in its item.\n"
        "A \"VentMazePuzzleRoom : NAME\" record (the vent maze): the room's fields as\n"
        "above, then a spare float; the step's curve (a 32-bit knot count, then\n"
        "each knot's x and y, 32-bit signed); Tovah's figure (a 32-bit count of\n"
        "frames and their full names, then the active frame's, \"\" for none); the\n"
        "torch (a full name); speed (float); work state (32-bit); distance and\n"
        "key delta (16-bit signed); torch zoom (float); the path (a 32-bit count\n"
        "of cells, x and y 32-bit signed each, the cell next to the target first\n"
        "and the start last, then the position from the start, 32-bit, below\n"
        "the count or 0 for none); the start point (two floats) and pose (32-bit,\n"
        "0 crawling, 1 resting); editor mode (1 byte); the room's folder (text);\n"
        "one byte each for dragon found, exit found, won and steps playing. A\n"
        "float that is not a number or a pose of neither kind is refused.\n"
        "A \"ChineseBoxPuzzleRoom : NAME\" record (the rotating-disk box): the\n"
        "room's fields as above, then two rotators, the disks' and the elements'\n"
        "(each: steps to a turn, 32-bit; the current item, a full name; a 32-bit\n"
        "count and the items' full names; the last mouse x and y, 32-bit; the\n"
        "angle, float; enabled, 1 byte); the validating pulse (its items, as a\n"
        "count and full names; duration, start, peak and end zoom and time run,\n"
        "floats; running, 1 byte; a count of saved states, each zoom and place,\n"
        "two floats each, and a full name); the opening fade (its items; running;\n"
        "from and to colour, 32-bit; duration and time run, floats); won (1\n"
        "byte). Fewer than one step, or an angle or fade time that is not a\n"
        "number, is refused. An item's rotation is in its item's record.\n"
        "A \"ChineseFigurinePuzzleRoom : NAME\" record (the figurines): the room's\n"
        "fields as above, then won (1 byte) and the selected figurine (a full\n"
        "name, \"\" for none). The figurines' places are their items'.\n"
        "A \"CrabPuzzleRoom : NAME\" record (the crab): the room's fields as above,\n"
        "then the crab's hole (32-bit, 0 apple, 1 cork, 2 cigarettes, 3 lighter, 4\n"
        "target); the timer (float); won, crystal pending and crystal sound played\n"
        "(1 byte each); the crab and the twig (full names); five holes in the order\n"
        "apple, lighter, cigarettes, cork, target, each a reserved point, start and\n"
        "end point (two floats each), angle and base angle (floats); the current\n"
        "hole (32-bit, its place in that order from 1, 0 for none); the path (a\n"
        "32-bit knot count, then each knot's x and y, 32-bit signed); the crab's\n"
        "sound on (1 byte). A hole above 4, a current hole above 5, or a time,\n"
        "point or angle that is not a number, is refused.\n"
        "An \"AssembleInviationRoom : NAME\" record (the invitation): the room's\n"
        "fields as above, then first entry (1 byte); after the first entry the\n"
        "pulse (its pieces as a 32-bit count and full names, five floats, running,\n"
        "a 32-bit count of saved states, each two zooms, two positions and a full\n"
        "name), the pairs (two maps of names and two of names to full names, each\n"
        "a 32-bit count and its entries) and completed (1 byte). The pieces' places,\n"
        "turns and colours are their objects'.\n"
        "An \"AppointmentBookRoom : NAME\" record (the appointment book): the room's\n"
        "fields as above, then won (1 byte) and the page as one packed block: a\n"
        "32-bit total size and run count, each run's offset (32-bit), length\n"
        "(16-bit) and byte, then the literal bytes. Unpacked, the page: pen x and\n"
        "y (32-bit), picture place and brush, canvas place and size (16-bit each),\n"
        "flat colour, strength and revealed amount (floats), maximum alpha, then\n"
        "an alpha byte a canvas pixel. A block that unpacks past its runs or\n"
        "1,000,000 bytes, or a count that is no number, is refused.\n"
        "A \"GardenMazeRoom : NAME\" record (the garden maze): the room's fields as\n"
        "above, then whether the room was not yet entered (1 byte; when 1 nothing\n"
        "follows); the suspect's card shown (1 byte); a spare float; cell width,\n"
        "cell height and unit size (32-bit signed) and the start cell (text); per\n"
        "gate its offset (two floats) and open flag (1 byte), then the selected\n"
        "gate (32-bit, 1-based, 0 for none); the gate waits (two floats); Tovah's\n"
        "and Oro's figures, then a 32-bit count of Oro's queued legs, each a\n"
        "figure: the step's knots (32-bit count, x and y 32-bit signed), the\n"
        "frames as the vent maze's, the path as the vent maze's, the cells kept\n"
        "under a resting figure (32-bit column count, each a 32-bit count and its\n"
        "bytes), the work state (32-bit: 0 walking, 1 to a gate, 2 idle), the cell\n"
        "and gate (32-bit, 1-based), the gate timer and speed (floats); won, busy\n"
        "(read as 0) and editor mode (1 byte each); the room's folder (text); the\n"
        "grid (as the path engine saves it); steps playing (1 byte). The record\n"
        "does not count its gates: the dump takes the first count with which it\n"
        "reads whole. A float that is not a number, a work state of no kind or a\n"
        "cell or gate index beyond the room's is refused.\n"
        "A \"CrimeLabButtles : NAME\" record (the bottle sorting): the room's fields\n"
        "as above, then the selected place (32-bit signed, 1-based, 0 for none),\n"
        "each place's expected tag text (wide, no count: the record gives the\n"
        "places only through the order that follows, so the inspector takes the\n"
        "first number of places at which the rest reads whole), the order (a\n"
        "32-bit count, then 16-bit place indexes), won (1 byte) and the reward\n"
        "item's full name. An order index beyond the places is refused; a\n"
        "selection beyond them is shown (the game keeps the selection it has).\n"
        "The bottles' and tags' texts are their items'.\n"
        "A \"CrimeLabMain : NAME\" record (the crime lab's test bench): the room's\n"
        "fields as above, then the bench's part, where an item is its full name\n"
        "(text), a list a 32-bit count and its elements, a reaction a colour (text)\n"
        "and an effect (32-bit: 0 none, 1 fizz, 2 boil, 3 smoke): the dish, the\n"
        "tested bottles (list), the pipette on the cursor, full, empty and on the\n"
        "table, the bottle it was filled from, its take-up point (two floats), in\n"
        "hand (1 byte); the identities (list of pairs: shelf bottle, the bottle it\n"
        "stands for), the required order (list of names), the bottle order (list\n"
        "of 16-bit indexes into the bottles), the colour image, the bottle on the\n"
        "shelf and on the table, the reaction on show and its timer (float), the\n"
        "monitor, the cell, the big bottle, the colour and effect tick names, the\n"
        "screen order, the bottles, their descriptions and titles (wide), the\n"
        "colours, the effects, the colour and effect cells (lists of lists of x, y\n"
        "floats); per row of each table (as many as its cells' rows, no count) the\n"
        "tick and its column (32-bit signed, -1 for none); answer pending, won,\n"
        "incomplete (1 byte each), the selection, its lift (float), the caption\n"
        "(wide), the effect item, the caption's animator (four floats), reserved,\n"
        "finished, unprepared (1 byte each), the error colour and effect (texts),\n"
        "the description template (list of wide fragments), the submit key,\n"
        "reshuffle (1 byte), the expected reactions (list of name and reaction)\n"
        "and the looping sound (text). Then the lab's part: the current sample\n"
        "(32-bit), sample solved (1 byte), the items taken out (list), the report,\n"
        "second report, monitor and win caption items, the room task (text), per\n"
        "sample (no count: the first number at which the rest reads whole with\n"
        "one text list per sample is taken) its dish and reaction, then the\n"
        "descriptions and titles (one list per sample, one text per bottle). A\n"
        "bottle order that is no order of the bottles, a required order or\n"
        "identities that do not follow it, texts not one per bottle, tested\n"
        "bottles that do not begin the required order, a column outside its row,\n"
        "an effect above 3, a number that is not finite or a place beyond\n"
        "-32768..32767, a caption animator not the bench's (1.3 to 9 in 6 s, time\n"
        "not below 0), a current sample above the samples, a sample's effect\n"
        "above 3 or texts not one per sample and bottle are refused. The items the\n"
        "bench names and its lists against the room's data are judged by the game\n"
        "alone.\n"
        "\n"
        "The \"<DialogMessage>\" record (the message box): the dialog state (32-bit:\n"
        "1 closed, 2 shown), the seconds left of a timed message (float), whether it\n"
        "is timed (1 byte), the slide's progress (float), the slide (32-bit: 0 still,\n"
        "1 appearing, 2 disappearing), the text (wide), its key and the icon's\n"
        "personage (texts), and the text's x and y (32-bit).\n"
        "\n"
        "The \"<tip_manager>\" record (the tutorial tips): the number of tips\n"
        "(32-bit), then for each tip, in the order of their names (which the record\n"
        "does not hold): whether it is enabled (1 byte), the times it may still be\n"
        "asked for in this investigation and the investigations it may still appear\n"
        "in (32-bit each). A count that starts at -1 has no limit: it counts down\n"
        "from 4294967295 and is shown signed as well.\n"
        "\n"
        "A \"SpyEventsManager : NAME\" record (the scripted events of investigation\n"
        "NAME): the event count (32-bit), one byte per event in the order of the\n"
        "events file, whether it has fired (any byte but 0 reads as fired), and the\n"
        "index of the last fired event (32-bit, signed; -1 for none). The record\n"
        "names no event: the flags go back to the events by their place in the\n"
        "file, and an index the events file does not reach gives no last event.\n"
        "\n"
        "The \"<SpyMain>\" record (the play controller): the id of the investigation\n"
        "being played (text), a line of the investigations list, or \"EndGame\" once\n"
        "the last one is won.\n"
        "\n"
        "An \"Investigation : NAME\" record: the state and the state before it (32-bit,\n"
        "signed; 0 to 23, the previous state -1 after a reset), the location (the room\n"
        "last entered from the global map), the current room (texts; empty for none),\n"
        "and the close-up stack: a 32-bit count, then the names of the rooms under\n"
        "the open close-ups, the outermost first. Whether the rooms exist is checked\n"
        "only by the game, against the investigation's rooms.\n"
        "\n"
        "The \"<TipEvents>\" record (the tutorial during play): whether the help on\n"
        "the personages was shown in this game (1 byte).\n"
        "\n"
        "A \"SpyObjManager : NAME\" record (the scene objects of room NAME): a\n"
        "32-bit count, then per object its name and its record, with no length:\n"
        "the coordinate and the zoom (two floats each), the colour (32-bit), the\n"
        "rotation (float), in an inventory and animation paused (1 byte each);\n"
        "26 bytes, which an animation follows with its frame (16-bit) and mode\n"
        "(32-bit) and a text with its text (wide), its width and height (floats)\n"
        "and its text colour (32-bit). A coordinate that is not a finite number\n"
        "from -32768 to 32767, a zoom that is not one from 0 to 100, or a rotation\n"
        "that is not a finite number is refused. The kinds stand in the room's\n"
        "objects.ini (its sections in file order, each of its Class; a Class that\n"
        "names no kind makes no object), then come the objects the room makes in\n"
        "play. The game reads the k-th record of a name by the kind of the k-th\n"
        "object of that name. With --data the objects.ini of the investigation's\n"
        "room (of the \"Investigation : NAME\" record), else of a room the\n"
        "investigations share, gives those kinds; every other record (of an\n"
        "object made in play, or of a name no object has), and every record\n"
        "without --data, is read with every choice of kinds. The record is\n"
        "refused when no choice reads it whole; otherwise it is shown as the\n"
        "choice that does with the fewest names that cannot be names (empty, or\n"
        "with control bytes), then the fewest the room's objects.ini lacks, the\n"
        "first such choice when several do.\n",
        SaveLoadSystem::SAVED_GAME_VERSION, ProfilesManager::FILE_VERSION, SaveLoadSystem::kScrambleModulus,
        SaveLoadSystem::kScrambleByte, ProfilesManager::FILE_VERSION, SaveLoadSystem::SAVED_GAME_VERSION);
}

// Bytes outside printable ASCII as \xNN; with `utf8`, bytes from 0x80 up are
// kept (the text is UTF-8 already).
std::string quoted(const std::string& text, bool utf8) {
    // Quote and backslash are escaped too, so the output cannot be confused with its delimiters.
    // Example: a"b becomes "a\x22b". With utf8 false, a byte 0xC3 becomes \xC3.
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Printable ASCII other than quote and backslash passes unchanged. With utf8, every byte
        // from 0x80 up passes too, so multibyte characters stay whole.
        if ((c >= 0x20 && c < 0x7F && c != '"' && c != '\\') || (utf8 && c >= 0x80)) {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "\"";
}

// Little-endian, whatever the host's byte order: bytes 01 02 00 00 give 0x201 = 513. The callers
// here only read it after checking the size against SaveLoadSystem::MIN_FILE_SIZE, or within a
// parsed record.
uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// The name is held as a wide string. It is converted to UTF-8 for display and also passed through
// Profile::FileNamePart, so the line shows the saved-game file name part the game would make from
// it.
void printProfile(const char* label, const Profile& p) {
    std::printf("  %s: %s sound %g music %g tips %u full-screen %u reserved %" PRIu32
                " reserved-flag %u file-name %s\n",
                label, quoted(UnicodeToUtf8(p.name), true).c_str(), static_cast<double>(p.soundVolume),
                static_cast<double>(p.musicVolume), unsigned(p.showTips), unsigned(p.fullScreen), p.reservedValue,
                unsigned(p.reservedFlag), quoted(Profile::FileNamePart(p.name), true).c_str());
}

// Prints the fields of a "<profiles>" record; the reason when the game
// refuses it, else "".
std::string printProfiles(const unsigned char* data, uint32_t length) {
    // The record is read by the game's own reader, which sets the current
    // profile; the tool's own stays as it was.
    ProfilesManager manager;
    // LoadSelf sets the global Profile::Current. The tool's value is saved first and put back
    // afterwards.
    const Profile before = Profile::Current;
    // The reader covers only this record's bytes, so a read past its length fails instead of
    // running into the next record.
    SaveReader in(data, length);
    // Called without an owner (nullptr), exactly as the game's reader is called on the bytes.
    manager.LoadSelf(nullptr, in);
    const Profile current = Profile::Current;
    // Restored before any early return, so a refused record also leaves the global as it was.
    Profile::Current = before;
    if (in.failed()) return in.error();
    // A record the reader did not use up is refused in the same way leftOver words it, for example
    // "2 of its 30 bytes left unread".
    if (!in.atEnd()) return std::to_string(in.remaining()) + " of its " + std::to_string(length) + " bytes left unread";
    printProfile("current", current);
    std::printf("  profiles: %zu\n", manager.GetProfiles().size());
    int index = 0;
    for (const Profile& p : manager.GetProfiles()) {
        const std::string label = "profile " + std::to_string(index++);
        printProfile(label.c_str(), p);
    }
    return "";
}

// Unknown means neither the name nor the version matched.
enum class Kind { Profiles, SavedGame, Unknown };

// The size check comes first, so the subtraction for the start offset cannot wrap.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// What the game would take the file for: its name says it (the profiles
// file, a saved game), else its version does.
Kind kindOf(const std::string& path, const unsigned char* data, uint32_t size, std::string& by) {
    by = "by its name";
    // The name wins over the version: a file named x.save that holds the profiles version is still
    // judged as a saved game, and then fails on its version.
    if (endsWith(path, "_profiles.dat")) return Kind::Profiles;
    if (endsWith(path, ".save")) return Kind::SavedGame;
    by = "by its version";
    // Without the minimum size, no version is read and the kind is Unknown.
    if (size >= SaveLoadSystem::MIN_FILE_SIZE) {
        const uint32_t version = readU32(data);
        if (version == ProfilesManager::FILE_VERSION) return Kind::Profiles;
        if (version == SaveLoadSystem::SAVED_GAME_VERSION) return Kind::SavedGame;
    }
    return Kind::Unknown;
}

// The reason a record's reader gives up, else "".
std::string leftOver(const SaveReader& in, uint32_t length) {
    // A failed read is reported before unread bytes. Example: a 21-byte record read up to byte 19
    // gives "2 of its 21 bytes left unread".
    if (in.failed()) return in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " of its " + std::to_string(length) + " bytes left unread";
    return "";
}

// Prints the fields of the side panel's "<RorAzirInterface>" record.
std::string printPanel(const unsigned char* data, uint32_t length) {
    // The phase, the hints count and the 13 flags are read in file order. The flags map to the
    // names printed below, by index.
    SaveReader in(data, length);
    float phase = 0;
    unsigned hints = 0;
    // Each flag is read straight into the bool by GetValue.
    bool flags[13] = {};
    GetValue(in, phase);
    GetValue(in, hints);
    for (bool& flag : flags) GetValue(in, flag);
    // Failure is checked once after all the reads. Nothing is printed for a refused record.
    const std::string why = leftOver(in, length);
    if (!why.empty()) return why;
    std::printf("  hints %u hints-allowed %u inventory-enabled %u flash-evidences %u flash-clues %u flash-phase %g\n",
                hints, unsigned(flags[0]), unsigned(flags[1]), unsigned(flags[2]), unsigned(flags[3]),
                static_cast<double>(phase));
    std::printf(
        "  window-shown %u panel-enabled %u back %u solve %u map %u clues %u evidences %u left-arrow %u "
        "right-arrow %u\n",
        unsigned(flags[4]), unsigned(flags[5]), unsigned(flags[6]), unsigned(flags[7]), unsigned(flags[8]),
        unsigned(flags[9]), unsigned(flags[10]), unsigned(flags[11]), unsigned(flags[12]));
    return "";
}

// Prints the fields of the message box's "<DialogMessage>" record.
std::string printMessage(const unsigned char* data, uint32_t length) {
    SaveReader in(data, length);
    int state = 0, slide = 0, x = 0, y = 0;
    float time = 0, progress = 0;
    bool timed = false;
    std::wstring text;
    std::string key, icon;
    GetValue(in, state);
    GetValue(in, time);
    GetValue(in, timed);
    GetValue(in, progress);
    GetValue(in, slide);
    GetValue(in, text);
    GetValue(in, key);
    GetValue(in, icon);
    GetValue(in, x);
    GetValue(in, y);
    const std::string why = leftOver(in, length);
    if (!why.empty()) return why;
    // The dialog state indexes the table only when it is 0-2. Any other value prints as "unknown"
    // but does not refuse the record.
    const char* states[] = {"not set up", "closed", "shown"};
    // Slides 0-2 are named. Any other value is labelled "read as still" and still prints.
    const char* slides[] = {"still", "appearing", "disappearing"};
    std::printf("  state %d (%s) timed %u time-left %g slide %d (%s) progress %g\n", state,
                state >= 0 && state <= 2 ? states[state] : "unknown", unsigned(timed), static_cast<double>(time), slide,
                slide >= 0 && slide <= 2 ? slides[slide] : "unknown, read as still", static_cast<double>(progress));
    std::printf("  text %s key %s icon %s text-at %d,%d\n", quoted(UnicodeToUtf8(text), true).c_str(),
                quoted(key, false).c_str(), quoted(icon, false).c_str(), x, y);
    return "";
}

// A tip's counter; one counting down from -1 (no limit) signed as well.
std::string tipCount(uint32_t value) {
    // Values from 2^31 up also print signed. Example: 4294967294 prints "4294967294 (-2, no
    // limit)".
    std::string text = std::to_string(value);
    if (value >= 0x80000000u) text += " (" + std::to_string(static_cast<int32_t>(value)) + ", no limit)";
    return text;
}

// Prints the fields of the tip manager's "<tip_manager>" record.
std::string printTipManager(const unsigned char* data, uint32_t length) {
    SaveReader in(data, length);
    uint32_t count = 0;
    // getCount refuses a count whose entries, each taking at least kStoredTipSize bytes, cannot
    // fit in what is left. An absurd count is therefore caught before the loop.
    if (!in.getCount(count, CTipManager::kStoredTipSize)) return "the number of saved tips does not fit";
    std::printf("  tips: %" PRIu32 "\n", count);
    for (uint32_t i = 0; i < count; ++i) {
        bool enabled = false;
        unsigned timesLeft = 0, levelsLeft = 0;
        GetValue(in, enabled);
        GetValue(in, timesLeft);
        GetValue(in, levelsLeft);
        // Stops at the first tip that fails. The tips before it have already been printed.
        if (in.failed()) return in.error();
        std::printf("  tip %" PRIu32 ": enabled %u times-left %s levels-left %s\n", i, unsigned(enabled),
                    tipCount(timesLeft).c_str(), tipCount(levelsLeft).c_str());
    }
    // Bytes left after the last tip refuse the record.
    return leftOver(in, length);
}

// Compared as a prefix; the rest of the record name is the personage passed to the reader.
const std::string kInventoryPrefix = "Inventory : ";

// Prints the fields of an inventory record, read as the game reads it; the
// reason when the game refuses it, else "".
std::string printInventory(const std::string& personage, const unsigned char* data, uint32_t length) {
    // The game's own inventory reader fills the record, so its checks, such as the two item counts
    // agreeing, decide the verdict.
    SaveReader in(data, length);
    CInventory::Record record;
    CInventory::ReadRecord(in, personage, record);
    if (in.failed()) return in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " of its " + std::to_string(length) + " bytes left unread";
    // Item names are full names (room, ':', item) in strip order.
    std::printf("  items: %zu\n", record.fullNames.size());
    for (size_t i = 0; i < record.fullNames.size(); ++i)
        std::printf("  item %zu: %s\n", i, quoted(record.fullNames[i], true).c_str());
    // The game also clears both when fewer items are found in the rooms.
    std::printf("  first visible: %" PRIu32 "%s\n", record.firstVisible,
                record.firstVisible >= record.fullNames.size() ? " (past the items: it and the offset read as 0)" : "");
    // The same test the game applies decides whether "(read as 0)" is shown.
    std::printf("  scroll offset: %g%s\n", static_cast<double>(record.scrollOffset),
                CInventory::IsUsableScrollOffset(record.scrollOffset) ? "" : " (read as 0)");
    return "";
}

// A room's record is named after its kind; the kinds with state of their
// own append it after the room's fields.
const std::string kRoomSeparator = " : ";
// A kind's tail is the bytes after the plain room fields. printRoomTail and printRoom check these
// three kinds by name.
const std::string kEvidenceBoxKind = "EvidenceBox";
const std::string kInvCardsKind = "InvCards";
const std::string kCleaningKind = "RoomCleaning";

// A saved flag; a byte other than 0 or 1 is marked.
std::string flag(unsigned char value) { return std::to_string(unsigned(value)) + (value > 1 ? " (reads as 1)" : ""); }

// Example: bytes 01 AB give "01 AB". The 4-byte buffer holds a blank, two hex digits and the
// terminator.
std::string hexBytes(const unsigned char* data, size_t length) {
    std::string text;
    char byte[4];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", unsigned(data[i]));
        text += byte;
    }
    return text;
}

// A cleaning room's dirt map: a 32-bit count, then each item's name and its
// dirt (float). True only when the bytes are exactly that.
bool readDirtMap(const unsigned char* data, size_t length, std::vector<std::pair<std::string, float>>& entries) {
    // A fresh reader over just the tail, so atEnd below means the map ends exactly at the record's
    // end.
    SaveReader in(data, length);
    uint32_t count = 0;
    // An entry is at least an empty name's 0 byte and the float.
    if (!in.getCount(count, 1 + sizeof(float))) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        float dirt = 0;
        // Returns at the first entry that does not read. Entries already added stay in the vector,
        // but callers use it only on success.
        if (!GetValue(in, name) || !GetValue(in, dirt)) return false;
        entries.emplace_back(std::move(name), dirt);
    }
    // Extra bytes after the last entry give false. printRoom then falls through to printRoomTail,
    // which shows the tail in hex and refuses it.
    return !in.failed() && in.atEnd();
}

// Prints the tail a room of that kind appends after the room's fields;
// the reason when the tail does not fit the kind, else "".
std::string printRoomTail(const std::string& kind, const unsigned char* tail, size_t length) {
    // "1 byte" or "N bytes", used in every message.
    const std::string size = std::to_string(length) + (length == 1 ? " byte" : " bytes");
    // The evidence box's tail must be exactly one byte. An empty tail is refused as well:
    // printRoom sends this kind here even when nothing follows the room fields.
    if (kind == kEvidenceBoxKind) {
        if (length != 1) return "the evidence box's tail is " + size + ", not 1 (new evidence)";
        std::printf("  evidence box: new-evidence %s\n", flag(tail[0]).c_str());
        return "";
    }
    // The clues room needs exactly three flag bytes.
    if (kind == kInvCardsKind) {
        if (length != 3) return "the clues room's tail is " + size + ", not 3 (new card, reset flag, cards present)";
        std::printf("  clues room: new-card %s reset %s cards-present %s\n", flag(tail[0]).c_str(),
                    flag(tail[1]).c_str(), flag(tail[2]).c_str());
        return "";
    }
    // Every other kind lands here with a non-empty tail, or the cleaning room with a tail that is
    // not a dirt map. The hex is printed before the refusal.
    std::printf("  tail: %s: %s\n", size.c_str(), hexBytes(tail, length).c_str());
    if (kind == kCleaningKind) return "the cleaning room's tail of " + size + " is no dirt map";
    return size + " after the room's fields, which a room of kind \"" + kind + "\" does not append";
}

// The bodies of a room's physics engine, as its record holds them.
void printPhysics(const PHYSICS::cPhysicsManager::Record& r) {
    // Friction laws 0-4, named in order.
    static const char* const kLaws[] = {"LINE", "SQR", "TRIPLE", "QWAD", "EXP"};
    std::printf("  physics: bodies %zu\n", r.bodies.size());
    for (const auto& body : r.bodies) {
        std::printf("  body %s locked %u\n", quoted(body.name, true).c_str(), unsigned(body.locked));
        // One format prints both the start and the current state, each paired with its label.
        for (const auto& [label, state] : {std::pair{"start", &body.start}, std::pair{"now", &body.current}})
            std::printf("  body %s %s: %s mass %g k %g speed %g,%g angle %g,%g at %g,%g\n",
                        quoted(body.name, true).c_str(), label, kLaws[state->friction],
                        static_cast<double>(state->mass), static_cast<double>(state->frict_kf),
                        static_cast<double>(state->speed.x), static_cast<double>(state->speed.y),
                        static_cast<double>(state->angle.x), static_cast<double>(state->angle.y),
                        static_cast<double>(state->coord.x), static_cast<double>(state->coord.y));
    }
}

// The rose garden's part of its record, after the room's fields; the
// reason when it does not read whole, else "".
std::string printRoseGarden(const unsigned char* data, size_t length) {
    // The rose garden's ReadRecord returns false on failure and leaves the reason in the reader's
    // error.
    SaveReader in(data, length);
    cGardenRoseRoom::Record r;
    if (!cGardenRoseRoom::ReadRecord(in, r)) return "the rose garden's part: " + in.error();
    // A tail longer than the part refuses the record as well.
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the rose garden's part";
    std::printf("  rose garden: leaf %s insects placed %d flying %u time %g speed %g\n", quoted(r.leaf, true).c_str(),
                r.placed, unsigned(r.animating), static_cast<double>(r.time), static_cast<double>(r.speed));
    std::printf("  leaf group: items %zu\n", r.group.size());
    for (const std::string& name : r.group) std::printf("  leaf group item %s\n", quoted(name, true).c_str());
    printPhysics(r.physics);
    // States what needs the built room, so a clean dump is not taken as proof against the data.
    std::printf("  not judged here (the room as built): whether the leaf, the leaf group's items and the bodies are the "
                "room's own, the insects placed against its insects, and each body's place as the room is shown\n");
    return "";
}

// The sliding tiles' part of its record, after the room's fields; the
// reason when it does not read whole, else "".
std::string printPiatnashki(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cPiatnashkiRoom::Record record;
    // The whole tail belongs to the sliding tiles. printRoom passes only the bytes after the room
    // fields.
    if (!cPiatnashkiRoom::ReadRecord(in, record)) return "the sliding tiles' part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the sliding tiles' part";
    std::printf("  sliding tiles: rows %zu\n", record.grid.size());
    // Each row is printed on one line, its tiles' full names in order.
    for (size_t r = 0; r < record.grid.size(); ++r) {
        std::printf("  row %zu:", r);
        for (const std::string& name : record.grid[r]) std::printf(" %s", quoted(name, true).c_str());
        std::printf("\n");
    }
    // cardShown is a bool passed to flag as 0 or 1, so it is never marked "(reads as 1)".
    std::printf("  last hovered %s card shown %s\n", quoted(record.lastHovered, true).c_str(),
                flag(record.cardShown ? 1 : 0).c_str());
    const cAnimHidingByColor::Record& fade = record.fade;
    std::printf("  box fade: running %u from 0x%08" PRIX32 " to 0x%08" PRIX32 " duration %g elapsed %g items %zu\n",
                unsigned(fade.running), fade.from, fade.to, static_cast<double>(fade.duration),
                static_cast<double>(fade.elapsed), fade.items.size());
    for (const std::string& name : fade.items) std::printf("  fade item %s\n", quoted(name, true).c_str());
    std::printf("  not judged here (the room as built): whether the grid holds the room's tiles each once in its "
                "shape, the hovered item is the room's and the fade holds only its box\n");
    return "";
}

// The police computer's screen, as the searcher's record holds it.
void printComputer(const cBaseVictimIdPuzzle::Record& record, const char* fourthMenu = "profile") {
    // Rebuilt each call because the fourth menu's label varies: "profile" for the searcher,
    // "missing persons" for the bureau, "result" for the clerk.
    const char* const kMenus[] = {"entry", "report", "name", fourthMenu, "message", "database"};
    static const char* const kTicks[] = {"victim ID", "phone look-up", "name look-up",
                                         "database",  "name entered",  "missing persons"};
    std::printf("  police computer: submit %s escape %s report %s done %u\n", quoted(record.submit, true).c_str(),
                quoted(record.escape, true).c_str(), quoted(record.report, true).c_str(), unsigned(record.done));
    // One block per saved menu: its line, then its decorations and button pairs.
    for (size_t i = 0; i < record.menus.size(); ++i) {
        const _cMenu::Record& menu = record.menus[i];
        std::printf("  menu %s: visible %u background %s last item %s decorations %zu buttons %zu\n", kMenus[i],
                    unsigned(menu.visible), quoted(menu.background, true).c_str(), quoted(menu.lastItem, true).c_str(),
                    menu.decorations.size(), menu.buttons.size());
        for (const std::string& name : menu.decorations)
            std::printf("  menu %s decoration %s\n", kMenus[i], quoted(name, true).c_str());
        for (const auto& [button, pressed] : menu.buttons)
            std::printf("  menu %s button %s pressed %s\n", kMenus[i], quoted(button, true).c_str(),
                        quoted(pressed, true).c_str());
    }
    const cEditBox::Record& box = record.editBox;
    // The box text goes through quoted with utf8 false, so any byte from 0x80 up shows as \xNN.
    std::printf("  edit box: item %s text %s caret %" PRId32 " visible %u enabled %u max length %u\n",
                quoted(box.item, true).c_str(), quoted(box.text, false).c_str(), box.caretPos, unsigned(box.visible),
                unsigned(box.enabled), unsigned(box.maxLength));
    std::printf("  edit box caret: char %s colour 0x%08" PRIX32 " font size %g last key %" PRId32
                " blink %g repeat %g first repeat %g\n",
                quoted(std::string(1, box.caret), false).c_str(), box.colour, static_cast<double>(box.fontSize),
                box.lastKey, static_cast<double>(box.blink), static_cast<double>(box.repeat),
                static_cast<double>(box.firstRepeat));
    // The ticks are named by index from kTicks.
    for (size_t i = 0; i < record.ticks.size(); ++i)
        std::printf("  tick %s: %u item %s button %s\n", kTicks[i], unsigned(record.ticks[i].flag),
                    quoted(record.ticks[i].item, true).c_str(), quoted(record.ticks[i].button, true).c_str());
    std::printf("  not judged without the data tree: the menus' button counts against the screen as built, whether "
                "every name is an item of the room, and the submit, escape, report, ticks and box text in their "
                "roles\n");
}

// The searcher's part of its record, after the room's fields; the reason
// when it does not read whole, else "".
std::string printCrimeSearcher(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cCrimeSearcherRoom::Record record;
    // The searcher's ReadRecord reads the shared computer screen into record.base, then its own
    // fields.
    if (!cCrimeSearcherRoom::ReadRecord(in, record)) return "the crime-database searcher's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the crime-database searcher's part";
    printComputer(record.base);
    std::printf("  result field %s\n", quoted(record.resultField, true).c_str());
    std::printf("  phone 1 found: %u\n  phone 2 found: %u\n  phone 3 found: %u\n  phone mode: %u\n",
                unsigned(record.phone1Found), unsigned(record.phone2Found), unsigned(record.phone3Found),
                unsigned(record.phoneMode));
    return "";
}

// The identification bureau's part of its record, after the room's fields;
// the reason when it does not read whole, else "".
std::string printVictimId(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cVictimIdPuzzleRoom::Record record;
    if (!cVictimIdPuzzleRoom::ReadRecord(in, record)) return "the identification computer's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the identification computer's part";
    // The bureau's fourth menu is labelled "missing persons".
    printComputer(record.base, "missing persons");
    const cCellsManager::Record& cells = record.cells;
    std::printf("  answer cells: dx %d dy %d groups %zu answer lists %zu\n", cells.dx, cells.dy, cells.groups.size(),
                cells.answers.size());
    // Groups, answer lists and menus are walked in step. A group with no matching answer list
    // prints no indexes, and one with no matching menu gets no second line.
    auto answers = cells.answers.begin();
    auto menu = cells.menus.begin();
    for (const auto& [name, count] : cells.groups) {
        std::printf("  cell group %s: cells %d accepts", quoted(name, false).c_str(), count);
        if (answers != cells.answers.end()) {
            for (int index : *answers) std::printf(" %d", index);
            ++answers;
        }
        std::printf("\n");
        // Past the last menu, only the accepts line is printed for the remaining groups.
        if (menu == cells.menus.end()) continue;
        std::printf("  cell group %s: marker %s selected %d visible %u refresh pending %u made %zu\n",
                    quoted(name, false).c_str(), quoted(menu->marker, true).c_str(), menu->selected,
                    unsigned(menu->visible), unsigned(menu->refreshPending), menu->cells.size());
        ++menu;
    }
    std::printf("  shown print %s file print %s search frame %s scanner %s\n", quoted(record.shownPrint, true).c_str(),
                quoted(record.randomPrint, true).c_str(), quoted(record.searchFrame, true).c_str(),
                quoted(record.scannerButton, true).c_str());
    const cProgressBar::Record& bar = record.bar;
    std::printf("  search bar: area %s colour 0x%08" PRIX32 " vertical %u running %u visible %u duration %g elapsed %g\n",
                quoted(bar.item, true).c_str(), bar.colour, unsigned(bar.vertical), unsigned(bar.running),
                unsigned(bar.visible), static_cast<double>(bar.duration), static_cast<double>(bar.elapsed));
    return "";
}

// The records clerk's part of its record: the computer's screen alone.
std::string printVictimId2(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cBaseVictimIdPuzzle::Record record;
    // The clerk's record holds the computer screen alone, so it is read straight into the shared
    // screen record.
    if (!cVictimId2PuzzleRoom::ReadRecord(in, record)) return "the records computer's part: " + in.error();
    // The clerk's fourth menu is labelled "result".
    printComputer(record, "result");
    return "";
}

// A timer's line: `name`, then whether it runs, the work events it fired
// (counted in `steps`), the most a run fires and the steps it was set for,
// its duration and time run. A run fires its first event at the start and
// one more at each step's end: steps + 1 in all.
void printTimer(const char* name, const char* steps, const cSimpleTimer::Record& timer) {
    // A run fires once at the start and once per step end. Steps 5 gives up to 6; steps 0 gives 0.
    const unsigned most = timer.steps == 0 ? 0u : unsigned(timer.steps) + 1;
    std::printf("  %s: running %u %s fired %u of up to %u (steps %u) duration %g elapsed %g\n", name,
                unsigned(timer.running), steps, unsigned(timer.count), most, unsigned(timer.steps),
                static_cast<double>(timer.duration), static_cast<double>(timer.elapsed));
}

// The fax machine's part of its record, after the room's fields; the
// reason when it does not read whole, else "".
std::string printFaxMachine(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cFaxMachinePuzzleRoom::Record record;
    // Print timer first, then the won byte.
    if (!cFaxMachinePuzzleRoom::ReadRecord(in, record)) return "the fax machine's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the fax machine's part";
    printTimer("print timer", "lines", record.timer);
    // won is a bool passed to flag as 0 or 1.
    std::printf("  fax machine: won %s\n", flag(record.won ? 1 : 0).c_str());
    std::printf("  not judged here (the room as built): whether a print under way has the room's lines and time\n");
    return "";
}

// The crane's part of its record, after the room's fields; the reason when
// it does not read whole, else "".
std::string printWarehouse(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cWarehouseRoom::Record record;
    // The physics bodies, the light timer, the hook, a flag and the reward timer, in that order.
    if (!cWarehouseRoom::ReadRecord(in, record)) return "the crane's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the crane's part";
    printPhysics(record.physics);
    // Both timers count "events" in the printed line.
    printTimer("light timer", "events", record.rayTimer);
    std::printf("  crane: hook %s flag %s\n", quoted(record.hook, true).c_str(), flag(record.flag ? 1 : 0).c_str());
    printTimer("reward timer", "events", record.winTimer);
    std::printf("  not judged here (the room as built): whether the bodies and the hook are the room's own, and the "
                "hook's place as the room is shown\n");
    return "";
}

// The bottle room's part of its record, after the room's fields; the
// reason when it does not read whole, else "". The record holds no count of
// its places: the first count at which the rest reads to its end is taken.
std::string printCrimeLabButtles(const unsigned char* data, size_t length) {
    // The record holds no count of places. Each candidate count gets a fresh reader and a reset
    // record.
    cCrimeLabButtles::Record record;
    std::string reason;
    // Each place's expected text is a wide text ending in a 32-bit 0, so more than length / 4
    // places cannot fit. Example: a 10-byte tail tries 0, 1 and 2 places.
    for (size_t places = 0; places <= length / 4; ++places) {
        SaveReader in(data, length);
        // Reading without failure is not enough: the reader must also end exactly at the tail's
        // end.
        if (cCrimeLabButtles::ReadRecord(in, places, record) && in.atEnd()) {
            reason.clear();
            break;
        }
        // Only the first failure is kept, the one with 0 places, and it is the reason given when
        // no count fits.
        if (reason.empty()) reason = in.failed() ? in.error() : "bytes after it";
        // Cleared so that a failed attempt's partial fields do not carry into the next count.
        record = cCrimeLabButtles::Record();
        // After the last candidate fails, the reason from the 0-place attempt is returned.
        if (places == length / 4) return "the bottle room's part: " + reason;
    }
    // A selection outside the places is shown, not refused, using the game's own IsPlace test.
    const std::string selected =
        record.selected == 0 ? "none"
        : cCrimeLabButtles::IsPlace(record.selected, record.expected.size())
            ? std::to_string(record.selected)
            : std::to_string(record.selected) + " (no place: the game keeps its selection)";
    std::printf("  bottle room: places %zu selected %s won %s reward %s\n", record.expected.size(), selected.c_str(),
                flag(record.won ? 1 : 0).c_str(), quoted(record.rewardItem, true).c_str());
    for (size_t i = 0; i < record.expected.size(); ++i)
        std::printf("  place %zu expects %s\n", i + 1, quoted(UnicodeToUtf8(record.expected[i]), true).c_str());
    std::printf("  order:");
    for (uint16_t index : record.order) std::printf(" %u", unsigned(index));
    std::printf("\n");
    return "";
}

// Effects 0-3; anything else prints as "unknown".
const char* effectName(uint32_t effect) {
    static const char* const kEffects[] = {"none", "fizz", "boil", "smoke"};
    return effect < 4 ? kEffects[effect] : "unknown";
}

// Each name gets a leading blank, so "bottles:" plus the list prints as bottles: "a" "b".
std::string quotedList(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += " " + quoted(name, true);
    return out;
}

// The crime lab's record after the room's fields: the bench's part, then
// the lab's; the reason when the game would refuse it, else "". Items are
// read as their full names, in the scheme the puzzle rooms save with.
std::string printCrimeLabMain(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cBasePoizonPuzzle2::Record bench;
    // The bench's part comes first, read by its own reader. Failing here refuses the record before
    // the lab part is tried.
    if (!cBasePoizonPuzzle2::ReadRecord(in, bench)) return "the test bench's part: " + in.error();
    // What the bench itself checks of its part without its room; the items
    // it names and the names, tables and counts against the room's data are
    // judged by the game alone.
    if (const std::string fault = cBasePoizonPuzzle2::CheckRecordShape(bench); !fault.empty())
        return "the test bench's part: " + fault;
    // The bottle count is passed to the lab's shape check, and it bounds the bottle lines printed
    // below.
    const size_t count = bench.names.size();

    // The lab's part: the samples are not counted; the first number of them
    // at which the rest reads whole, with one text list per sample, is it.
    const unsigned char* labData = in.position();
    const size_t labLength = in.remaining();
    cCrimeLabMain::Record lab;
    std::string reason;
    bool found = false;
    // Tries sample counts from 0 up to labLength / 12, stopping at the first that fits. Example:
    // 100 bytes left tries 0 through 8.
    for (size_t n = 0; n <= labLength / 12 && !found; ++n) {
        SaveReader part(labData, labLength);
        cCrimeLabMain::Record tried;
        const bool whole = cCrimeLabMain::ReadRecord(part, n, tried);
        // The reason kept comes from the n = 0 attempt: either its error or the bytes it left
        // over.
        if (reason.empty())
            reason = part.failed() ? part.error() : std::to_string(part.remaining()) + " bytes after it";
        // Besides reading whole, an attempt must give exactly n description lists and n title
        // lists, one per sample.
        if (whole && part.atEnd() && tried.descriptions.size() == n && tried.titles.size() == n) {
            lab = std::move(tried);
            found = true;
        }
    }
    // No count fitted; the first attempt's reason is returned.
    if (!found) return "the crime lab's part: " + reason;
    // The lab's shape check runs against the bench's bottle count, for example whether the current
    // sample is within the samples.
    if (const std::string fault = cCrimeLabMain::CheckRecordShape(lab, count); !fault.empty())
        return "the crime lab's part: " + fault;

    // Everything below only prints; both parts have already passed their checks.
    const cBasePoizonPuzzle2::Record& b = bench;
    std::printf("  test bench: won %u finished %u answer pending %u incomplete %u unprepared %u reshuffle %u\n",
                unsigned(b.won), unsigned(b.finished), unsigned(b.answerPending), unsigned(b.incomplete),
                unsigned(b.unprepared), unsigned(b.reshuffle));
    std::printf("  not judged without the data: the items named, the bottles, rows, colours, effects and tables "
                "against the room's\n");
    std::printf("  bottles:%s\n", quotedList(b.names).c_str());
    std::printf("  order:");
    for (uint16_t index : b.order) std::printf(" %u", unsigned(index));
    std::printf("\n  required order:%s\n", quotedList(b.requiredOrder).c_str());
    for (const auto& [shelf, identity] : b.identities)
        std::printf("  identity %s is %s\n", quoted(shelf, true).c_str(), quoted(identity, true).c_str());
    std::printf("  screen order:%s\n", quotedList(b.screenOrder).c_str());
    for (const auto& [name, reaction] : b.reactions)
        std::printf("  expects %s: %s %s\n", quoted(name, true).c_str(), quoted(reaction.first, true).c_str(),
                    effectName(reaction.second));
    std::printf("  colours:%s effects:%s error %s %s\n", quotedList(b.colors).c_str(), quotedList(b.effects).c_str(),
                quoted(b.errorColor, true).c_str(), quoted(b.errorEffect, true).c_str());
    std::printf("  dish %s tested:%s\n", quoted(b.dish, true).c_str(), quotedList(b.tested).c_str());
    std::printf("  pipette in hand %u on cursor %s filled from %s\n", unsigned(b.inHand),
                quoted(b.onCursor, true).c_str(), quoted(b.source, true).c_str());
    std::printf("  on the table %s from the shelf %s\n", quoted(b.activeTable, true).c_str(),
                quoted(b.activeShelf, true).c_str());
    // The colour and effect tables print alike: one column per row, -1 for none.
    for (const auto& [label, rows] : {std::pair{"colour", &b.colorRows}, std::pair{"effect", &b.effectRows}}) {
        std::printf("  %s ticks:", label);
        for (const auto& row : *rows) std::printf(" %d", int(row.column));
        std::printf("\n");
    }
    std::printf("  reaction on show %s %s timer %g caption %s loop %s\n", quoted(b.shown.first, true).c_str(),
                effectName(b.shown.second), static_cast<double>(b.timer),
                quoted(UnicodeToUtf8(b.caption), true).c_str(), quoted(b.loopSound, true).c_str());
    // One line per bottle, joining its name with the title and description at the same index.
    for (size_t i = 0; i < count; ++i)
        std::printf("  bottle %s title %s description %s\n", quoted(b.names[i], true).c_str(),
                    quoted(UnicodeToUtf8(b.titles[i]), true).c_str(),
                    quoted(UnicodeToUtf8(b.descriptions[i]), true).c_str());
    std::printf("  crime lab: current sample %u solved %u samples %zu room task %s\n", unsigned(lab.current),
                unsigned(lab.solved), lab.samples.size(), quoted(lab.roomTask, true).c_str());
    std::printf("  items taken out:%s\n", quotedList(lab.itemsToOut).c_str());
    std::printf("  report %s second report %s monitor %s win caption %s\n", quoted(lab.report, true).c_str(),
                quoted(lab.report2, true).c_str(), quoted(lab.monitor, true).c_str(),
                quoted(lab.winCaption, true).c_str());
    // Samples are numbered from 1 in the output.
    for (size_t i = 0; i < lab.samples.size(); ++i)
        std::printf("  sample %zu dish %s reaction %s %s\n", i + 1, quoted(lab.samples[i].dish, true).c_str(),
                    quoted(lab.samples[i].colour, true).c_str(), effectName(lab.samples[i].effect));
    return "";
}

// The word machine's part of its record, after the room's fields; the
// reason when it does not read whole, else "".
std::string printWordMachine(const unsigned char* data, size_t length) {
    // A built machine has its seven rows and the alphabet, and two entry
    // buttons; one whose data it could not run has neither rows nor buttons.
    // The record does not say which: it is the shape that reads whole.
    cCapOJoePuzzleRoom::Record r;
    // The built shape is tried first. The unbuilt shape is tried only when that does not read
    // whole.
    SaveReader in(data, length);
    const bool built = cCapOJoePuzzleRoom::ReadRecord(in, 8, r, 2) && in.atEnd();
    if (!built) {
        SaveReader unbuilt(data, length);
        cCapOJoePuzzleRoom::Record plain;
        // When neither shape reads whole, the reason given comes from the built attempt.
        if (!cCapOJoePuzzleRoom::ReadRecord(unbuilt, 0, plain, 0) || !unbuilt.atEnd()) {
            if (in.failed()) return "the word machine's part: " + in.error();
            return std::to_string(in.remaining()) + " bytes after the word machine's part";
        }
        // The unbuilt reading's fields are printed the same way. It has no letter rows, so the row
        // loop prints nothing.
        r = std::move(plain);
        std::printf("  word machine: not built (no letter rows, no entry buttons)\n");
    }
    // The slot characters are joined into one string per row and quoted without UTF-8, so a byte
    // from 0x80 up shows as \xNN.
    for (const auto& group : r.slots.groups) {
        std::string chars;
        for (const auto& slot : group.slots) chars += slot.character;
        std::printf("  letter row %s at %g,%g slots %s mask %s alphabet %u\n", quoted(group.name, true).c_str(),
                    static_cast<double>(group.position.x), static_cast<double>(group.position.y),
                    quoted(chars, false).c_str(), quoted(group.mask, false).c_str(), unsigned(group.alphabet));
    }
    std::printf("  word machine: won %s current test %d target test %d theme row %s alphabet %s\n",
                flag(r.won ? 1 : 0).c_str(), int(r.currentTest), int(r.targetTest), quoted(r.themeGroup, true).c_str(),
                quoted(r.alphabet, false).c_str());
    std::printf("  letters: found %u paid %u free at start %u per coin %u\n", unsigned(r.foundLetters),
                unsigned(r.paidLetters), unsigned(r.freeLettersAtStart), unsigned(r.lettersPerCoin));
    std::printf("  solution mode %u saved theme mask %s out of tokens %u message shown %u\n", unsigned(r.solutionMode),
                quoted(r.savedThemeMask, false).c_str(), unsigned(r.outOfTokens), unsigned(r.messageAtFrameStart));
    // The shuffle timer's count is labelled "steps".
    printTimer("shuffle", "steps", r.shuffle);
    std::printf("  coin in flight %s from the left %u moving in %u speed %g\n", quoted(r.coinInFlight, true).c_str(),
                unsigned(r.fromLeft), unsigned(r.movingIn), static_cast<double>(r.coinSpeed));
    std::printf("  coins in the machine: %zu\n", r.coinsInMachine.size());
    for (const std::string& coin : r.coinsInMachine) std::printf("  coin in the machine %s\n", quoted(coin, true).c_str());
    std::printf("  coins: %zu\n", r.coins.size());
    std::printf("  ticket %s rising %u highlights %zu\n", quoted(r.ticket, true).c_str(), unsigned(r.ticketRising),
                r.highlights.size());
    std::printf("  entry menu: visible %u message panel: visible %u\n", unsigned(r.entryMenu.visible),
                unsigned(r.messageMenu.visible));
    std::printf("  tests: %zu\n", r.tests.size());
    for (size_t i = 0; i < r.tests.size(); ++i) {
        std::string words;
        // A test's words are joined with single blanks into one quoted string.
        for (const auto& word : r.tests[i].words) words += (words.empty() ? "" : " ") + word.word;
        std::printf("  test %zu: %s\n", i, quoted(words, false).c_str());
    }
    std::printf("  not judged here (the room as built): whether the rows, tests and lamps are the machine's count, "
                "and the slot, ticket, count text, coins and menus its own items\n");
    return "";
}

// Prints the rotator's items inline after their count.
void printRotator(const char* name, const cAutoRotator::Record& r) {
    std::string items;
    for (const std::string& item : r.items) items += " " + quoted(item, true);
    std::printf("  %s: steps %d current %s last mouse %d,%d angle %g enabled %u items %zu%s\n", name, int(r.steps),
                quoted(r.current, true).c_str(), int(r.lastX), int(r.lastY), static_cast<double>(r.angle),
                unsigned(r.enabled), r.items.size(), items.c_str());
}

// The rotating-disk box's part of its record, after the room's fields; the
// reason when it does not read whole, else "".
std::string printChineseBox(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cChineseBoxPuzzleRoom::Record r;
    // Two rotators, the pulse, the fade and won, read by the box's own reader.
    if (!cChineseBoxPuzzleRoom::ReadRecord(in, r)) return "the box's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the box's part";
    printRotator("disk rotator", r.disks);
    printRotator("element rotator", r.elements);
    std::printf("  pulse: running %u items %zu duration %g zoom %g to %g to %g elapsed %g saved states %zu\n",
                unsigned(r.pulse.running), r.pulse.items.size(), static_cast<double>(r.pulse.duration),
                static_cast<double>(r.pulse.startZoom), static_cast<double>(r.pulse.peakZoom),
                static_cast<double>(r.pulse.endZoom), static_cast<double>(r.pulse.elapsed), r.pulse.states.size());
    // Colours print as 8 hex digits, 0xAARRGGBB as saved.
    std::printf("  fade: running %u items %zu colour %08X to %08X duration %g elapsed %g\n", unsigned(r.fade.running),
                r.fade.items.size(), unsigned(r.fade.from), unsigned(r.fade.to), static_cast<double>(r.fade.duration),
                static_cast<double>(r.fade.elapsed));
    std::printf("  box: won %s\n", flag(r.won ? 1 : 0).c_str());
    std::printf("  not judged here (the room as built): whether the rotators and the fade hold the box's own items, "
                "the pulse only its pieces, and the pulse's zooms and places fit the scene as the room is shown\n");
    return "";
}

// The figurines' part of their record, after the room's fields; the reason
// when it does not read whole, else "".
std::string printFigurines(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cChineseFigurinePuzzleRoom::Record r;
    // won and the selected figurine only.
    if (!cChineseFigurinePuzzleRoom::ReadRecord(in, r)) return "the figurines' part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the figurines' part";
    std::printf("  figurines: won %s selected %s\n", flag(r.won ? 1 : 0).c_str(), quoted(r.selected, true).c_str());
    std::printf("  not judged here (the room as built): whether the selection is a figurine of the row\n");
    return "";
}

// The crab's part of its record, after the room's fields; the reason when
// it does not read whole, else "".
std::string printCrab(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cCrabPuzzleRoom::Record r;
    // The crab's reader applies the hole and value limits listed in the help text.
    if (!cCrabPuzzleRoom::ReadRecord(in, r)) return "the crab's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the crab's part";
    std::printf("  crab: won %s hole %d current hole %u timer %g crystal pending %u crystal sound played %u sound on %u\n",
                flag(r.won ? 1 : 0).c_str(), int(r.crabState), unsigned(r.currentHole), static_cast<double>(r.timer),
                unsigned(r.crystalPending), unsigned(r.crystalSoundPlayed), unsigned(r.crabSoundOn));
    std::printf("  crab item %s twig %s\n", quoted(r.crab, true).c_str(), quoted(r.twig, true).c_str());
    const char* const names[] = {"apple", "lighter", "cigarettes", "cork", "target"};
    // One line per hole, in the record's order: apple, lighter, cigarettes, cork, target.
    for (int i = 0; i < cCrabPuzzleRoom::kHoles; ++i) {
        const cCrabPuzzleRoom::HoleRecord& h = r.holes[i];
        std::printf("  hole %s: from %g,%g to %g,%g angle %g base angle %g\n", names[i], static_cast<double>(h.start.x),
                    static_cast<double>(h.start.y), static_cast<double>(h.end.x), static_cast<double>(h.end.y),
                    static_cast<double>(h.angle), static_cast<double>(h.baseAngle));
    }
    std::string knots;
    // Knots print as x,y pairs after the count.
    for (const POINT& knot : r.knots) knots += " " + std::to_string(knot.x) + "," + std::to_string(knot.y);
    std::printf("  path: knots %zu%s\n", r.knots.size(), knots.c_str());
    std::printf("  not judged here (the room as built): whether the crab and the twig are the room's own items, the "
                "current hole one that was built, and the holes and the path fit the room\n");
    return "";
}

// The invitation's part of its record, after the room's fields; the reason
// when it does not read whole, else "".
std::string printInvitation(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cAssembleInviationRoom::Record r;
    // The invitation's reader stops after the flag on a first entry, so only the two flags are
    // printed then.
    if (!cAssembleInviationRoom::ReadRecord(in, r)) return "the invitation's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the invitation's part";
    std::printf("  invitation: first entry %u completed %u\n", unsigned(r.firstEntry), unsigned(r.completed));
    // With first entry set, the rest was never saved, so the pulse and pairs are not printed.
    if (r.firstEntry) return "";
    std::printf("  pulse: running %u pieces %zu\n", unsigned(r.pulse.running), r.pulse.items.size());
    for (const std::string& piece : r.pulse.items) std::printf("  pulse piece %s\n", quoted(piece, true).c_str());
    // Each screen piece is shown with its inventory name and that name's registered item, or
    // "unregistered" when the map has none.
    for (const auto& [inventory, screen] : r.pairs.inventoryToScreen) {
        const auto item = r.pairs.inventoryItems.find(inventory);
        std::printf("  pair %s = %s item %s\n", quoted(screen, true).c_str(), quoted(inventory, true).c_str(),
                    item == r.pairs.inventoryItems.end() ? "unregistered" : quoted(item->second, true).c_str());
    }
    std::printf("  not judged here (the room as built): whether the pulse and the pairs are the letter's own and "
                "hold only its pieces\n");
    return "";
}

// The appointment book's part of its record, after the room's fields; the
// reason when it does not read whole, else "".
std::string printAppointmentBook(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cAppointmentBookRoom::Record r;
    // The page is unpacked by the room's reader; a block that overruns is refused there.
    if (!cAppointmentBookRoom::ReadRecord(in, r)) return "the appointment book's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the appointment book's part";
    const cBlockPictureRenderer::Record& page = r.canvas;
    size_t rubbed = 0;
    unsigned highest = 0;
    // Counts non-zero alpha bytes as rubbed and keeps the largest value seen. An empty canvas
    // prints 0 and 0.
    for (const uint8_t alpha : page.alpha) {
        rubbed += alpha != 0 ? 1 : 0;
        highest = std::max(highest, unsigned(alpha));
    }
    // The canvas size is the alpha bytes plus the fixed head kRecordHead.
    std::printf("  appointment book: won %s packed page %zu bytes, canvas %zu bytes\n", flag(r.won ? 1 : 0).c_str(),
                r.packedSize, page.alpha.size() + cAppointmentBookRoom::kRecordHead);
    std::printf("  page at %d,%d size %ux%u pen %d,%d picture at %d,%d brush %ux%u colour 0x%08X\n", int(page.canvas.x),
                int(page.canvas.y), unsigned(page.canvas.w), unsigned(page.canvas.h), int(page.penX), int(page.penY),
                int(page.pictureAndBrush.x), int(page.pictureAndBrush.y), unsigned(page.pictureAndBrush.w),
                unsigned(page.pictureAndBrush.h), unsigned(page.colour));
    std::printf("  strength %g revealed %g maximum alpha %u rubbed pixels %zu highest alpha %u\n",
                static_cast<double>(page.strength), static_cast<double>(page.revealed), unsigned(page.maxAlpha), rubbed,
                highest);
    std::printf("  not judged here (the room as built): whether the page, its picture and brush and the pen fit the "
                "page built\n");
    return "";
}

// The vent maze's part of its record, after the room's fields; the reason
// when it does not read whole, else "".
std::string printVentMaze(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cVentMazePuzzleRoom::Record r;
    // The vent maze's reader refuses non-numbers and a pose of neither kind.
    if (!cVentMazePuzzleRoom::ReadRecord(in, r)) return "the vent maze's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the vent maze's part";
    std::printf("  vent maze: won %s dragon found %u exit found %u steps playing %u editor mode %u folder %s\n",
                flag(r.won ? 1 : 0).c_str(), unsigned(r.dragonFound), unsigned(r.exitFound),
                unsigned(r.stepsPlaying), unsigned(r.editorMode), quoted(r.folder, false).c_str());
    std::string knots;
    for (const POINT& knot : r.knots) knots += " " + std::to_string(knot.x) + "," + std::to_string(knot.y);
    std::printf("  step curve: knots %zu%s\n", r.knots.size(), knots.c_str());
    std::printf("  Tovah: active %s frames %zu torch %s speed %g torch zoom %g distance %d key delta %d work state %"
                PRIu32 "\n",
                quoted(r.unit.active, true).c_str(), r.unit.frames.size(), quoted(r.torch, true).c_str(),
                static_cast<double>(r.speed), static_cast<double>(r.lightR), int(r.distance), int(r.keyDelta),
                r.workState);
    for (const std::string& frame : r.unit.frames) std::printf("  Tovah frame %s\n", quoted(frame, true).c_str());
    std::printf("  Tovah start %g,%g pose %d\n", static_cast<double>(r.startPos.x), static_cast<double>(r.startPos.y),
                int(r.startState));
    std::string cells;
    for (const POINT& p : r.path.points) cells += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    // The path index prints after the cells count, 0 when there is none.
    std::printf("  path: cells %zu position %" PRIu32 "%s\n", r.path.points.size(), r.path.index, cells.c_str());
    // The game checks these against the room as built from the data tree.
    std::printf("  not judged without the data tree: Tovah's frames and torch against the room's items, the path's "
                "cells against the room's map\n");
    return "";
}

// The garden maze's part of its record; the reason when it does not read
// whole with any count of gates, else "".
std::string printGardenMaze(const unsigned char* data, size_t length) {
    // The record does not count its gates, so each count from 0 up gets a fresh reader and a fresh
    // attempt.
    cGardenMazeRoom::Record r;
    std::string firstError;
    bool read = false;
    // Each gate takes 13 bytes: no more gates than bytes can hold them.
    for (size_t gates = 0; gates <= length / 13 && !read; ++gates) {
        SaveReader in(data, length);
        cGardenMazeRoom::Record attempt;
        // An attempt counts only when it reads whole and also ends exactly at the tail's end. The
        // first such count is kept.
        if (cGardenMazeRoom::ReadRecord(in, attempt, gates, SIZE_MAX) && in.atEnd()) {
            r = std::move(attempt);
            read = true;
        } else if (firstError.empty()) {
            firstError = in.failed() ? in.error() : std::to_string(in.remaining()) + " bytes after it";
        }
    }
    if (!read) return "the garden maze's part: " + firstError;
    std::printf("  garden maze: not entered %u\n", unsigned(r.firstEntry));
    // A room not yet entered saved only that flag, so nothing more is printed.
    if (r.firstEntry) return "";
    std::printf("  won %s busy %u suspect card shown %u steps playing %u editor mode %u folder %s\n",
                flag(r.won ? 1 : 0).c_str(), unsigned(r.busy), unsigned(r.suspectInfoShown), unsigned(r.stepsPlaying),
                unsigned(r.editorMode), quoted(r.folder, false).c_str());
    std::printf("  map: cell width %d cell height %d unit size %d start cell %s\n", int(r.map.cellWidth),
                int(r.map.cellHeight), int(r.map.unitSize), quoted(r.map.startCell, false).c_str());
    std::printf("  gates: %zu selected %" PRIu32 " open wait %g shut wait %g\n", r.gates.size(), r.selectedGate,
                static_cast<double>(r.openDoor), static_cast<double>(r.closeDoor));
    for (size_t i = 0; i < r.gates.size(); ++i)
        std::printf("  gate %zu %s offset %g,%g\n", i + 1, r.gates[i].second ? "open" : "shut",
                    static_cast<double>(r.gates[i].first.x), static_cast<double>(r.gates[i].first.y));
    // Prints the player's figure, the suspect's and every queued leg with the same fields.
    const auto figure = [](const char* who, const cGardenMazeRoom::UnitRecord& u) {
        std::string cells;
        for (const POINT& p : u.path.points) cells += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        std::printf("  %s: work state %" PRIu32 " cell %" PRIu32 " gate %" PRIu32
                    " gate timer %g speed %g active %s knots %zu kept cells %zu path: cells %zu position %" PRIu32
                    "%s\n",
                    who, u.work, u.cell, u.gate, static_cast<double>(u.gateTimer), static_cast<double>(u.speed),
                    quoted(u.unit.active, true).c_str(), u.knots.size(), u.saved.size(), u.path.points.size(),
                    u.path.index, cells.c_str());
    };
    figure("Tovah", r.player);
    figure("Oro", r.suspect);
    std::printf("  queue: %zu\n", r.queue.size());
    for (size_t i = 0; i < r.queue.size(); ++i) figure(("leg " + std::to_string(i + 1)).c_str(), r.queue[i]);
    size_t closed = 0;
    // Counts the grid bytes equal to 255 across all columns and prints them as closed.
    for (const auto& column : r.engine.cells) closed += static_cast<size_t>(std::count(column.begin(), column.end(), 255));
    std::printf("  grid: %" PRIu32 "x%" PRIu32 " closed %zu\n", r.engine.width, r.engine.height, closed);
    // The game checks these against the room as built from the data tree.
    std::printf("  not judged without the data tree: the figures' frames against the room's pose items, the gates' "
                "and cells' counts, the grid's shape against the room's map\n");
    return "";
}

// The register's fields, as the register and the light box hold them.
void printRegister(const cReservationsRegisterRoom::Record& r) {
    // Shared by the register and the light box, whose record begins with the register's fields.
    std::printf("  register: page %d of %d show after reset %u target %s next %s back %s\n", int(r.currentPage),
                int(r.pagesCount), unsigned(r.showAfterReset), quoted(r.target, true).c_str(),
                quoted(r.next, true).c_str(), quoted(r.back, true).c_str());
    std::printf("  page menu: visible %u background %s last item %s decorations %zu\n", unsigned(r.menu.visible),
                quoted(r.menu.background, true).c_str(), quoted(r.menu.lastItem, true).c_str(),
                r.menu.decorations.size());
    // The fade-out and fade-in print alike.
    for (const auto& [name, fade] : {std::pair{"fade-out", &r.fadeOut}, std::pair{"fade-in", &r.fadeIn}})
        std::printf("  %s: running %u from 0x%08" PRIX32 " to 0x%08" PRIX32 " duration %g elapsed %g items %zu\n", name,
                    unsigned(fade->running), fade->from, fade->to, static_cast<double>(fade->duration),
                    static_cast<double>(fade->elapsed), fade->items.size());
}

// The register's part of its record, after the room's fields; the reason
// when it does not read whole, else "".
std::string printReservationsRegister(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cReservationsRegisterRoom::Record record;
    // Page menu, both fades, the target, next and back items, the page numbers and the
    // show-after-reset flag.
    if (!cReservationsRegisterRoom::ReadRecord(in, record)) return "the register's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the register's part";
    printRegister(record);
    std::printf("  not judged without the data tree: the open page and the buttons, target, menu and fade items "
                "against the book as built\n");
    return "";
}

// The microfilm reader's part, read for a room of two typing boxes; the
// reason when it does not read whole, else "".
std::string printMicrofiche(const unsigned char* data, size_t length) {
    // The record does not count its typing boxes (a room has up to two): the
    // first number of them at which the part reads whole is the room's. The
    // tray's shape is the record's own rows and columns.
    cMicrofichePuzzleRoom::Record r;
    // The reason kept comes from the first count tried, the largest.
    std::string reason;
    bool whole = false;
    // boxes-- > 0 tests first and decrements after. The loop therefore runs from kMaxBoxes down to
    // 0 and stops at the first count that reads whole.
    for (size_t boxes = cMicrofichePuzzleRoom::kMaxBoxes + 1; boxes-- > 0 && !whole;) {
        SaveReader in(data, length);
        cMicrofichePuzzleRoom::Record tried;
        // A reading must use up the tail exactly to be taken.
        if (cMicrofichePuzzleRoom::ReadRecord(in, boxes, tried) && in.atEnd()) {
            r = std::move(tried);
            whole = true;
        } else if (reason.empty()) {
            reason = in.failed() ? "the microfiche's part: " + in.error()
                                 : std::to_string(in.remaining()) + " bytes after the microfiche's part";
        }
    }
    if (!whole) return reason;
    for (const cEditBox::Record& box : r.search.boxes.boxes)
        std::printf("  typing box %s text %s\n", quoted(box.item, true).c_str(), quoted(box.text, false).c_str());
    std::printf("  microfiche: searched %u sorted %u monitor on %u laid out %u right film loaded %u won %u\n",
                unsigned(r.search.searched), unsigned(r.table.sorted), unsigned(r.table.monitorOn),
                unsigned(!r.table.notPrepared), unsigned(r.table.rightLoaded), unsigned(r.table.won));
    std::printf("  tray %s %dx%d win year %s film to find %s\n", quoted(r.table.prefix, false).c_str(),
                int(r.table.rows), int(r.table.cols), quoted(r.table.winYear, false).c_str(),
                quoted(r.table.toFind, true).c_str());
    for (const std::string& film : r.table.locked) std::printf("  locked film %s\n", quoted(film, true).c_str());
    // Each screen reel is shown with its inventory name and that name's registered item, or
    // "unregistered".
    for (const auto& [inventory, screen] : r.table.pairs.inventoryToScreen) {
        const auto item = r.table.pairs.inventoryItems.find(inventory);
        std::printf("  reel %s = %s item %s\n", quoted(screen, true).c_str(), quoted(inventory, true).c_str(),
                    item == r.table.pairs.inventoryItems.end() ? "unregistered" : quoted(item->second, true).c_str());
    }
    const cMoveItemsManager::Record& m = r.table.mover;
    std::string films;
    // One 0 or 1 per film of the mover, in record order.
    for (const bool enabled : m.itemsEnabled) films += enabled ? " 1" : " 0";
    std::printf("  mover: films enabled%s\n", films.c_str());
    for (const auto& place : m.places)
        std::printf("  mover place %d,%d %ux%u hit %d,%d %ux%u %s\n", place.place.x, place.place.y,
                    unsigned(place.place.w), unsigned(place.place.h), place.hit.x, place.hit.y, unsigned(place.hit.w),
                    unsigned(place.hit.h), place.enabled ? "open" : "closed");
    std::printf("  mover last action %" PRIu32 " place %s item %s partner %s\n", m.lastAction,
                quoted(m.lastPlace, false).c_str(), quoted(m.lastItem, true).c_str(),
                quoted(m.lastPartner, true).c_str());
    std::printf("  not judged here (the room as built): the typing boxes, the tray, the win year, and whether the "
                "items named are there and the room's own\n");
    return "";
}

// The zodiac book's part; the reason when it does not read whole, else "".
std::string printZodiacBook(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cZodiacBookPuzzleRoom::Record r;
    // The zodiac book's reader covers flags, pairs, centres, win map, pulse and fade.
    if (!cZodiacBookPuzzleRoom::ReadRecord(in, r)) return "the zodiac book's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the zodiac book's part";
    std::printf("  zodiac book: won %u open page pending %u preview %s on %s\n", unsigned(r.won),
                unsigned(r.openPending), quoted(r.previewFigure, true).c_str(), quoted(r.previewPlace, true).c_str());
    // One line per win entry: the place, the figure it wants and the figure set on it.
    for (const auto& win : r.winMap)
        std::printf("  place %s wants %s holds %s\n", quoted(win.place, true).c_str(), quoted(win.win, true).c_str(),
                    quoted(win.placed, true).c_str());
    for (const auto& [place, centre] : r.centres)
        std::printf("  centre %s %g,%g\n", quoted(place, true).c_str(), static_cast<double>(centre.x),
                    static_cast<double>(centre.y));
    std::printf("  pulse: running %u elapsed %g items %zu\n", unsigned(r.pulse.running),
                static_cast<double>(r.pulse.elapsed), r.pulse.items.size());
    std::printf("  fade: running %u elapsed %g items %zu\n", unsigned(r.fade.running),
                static_cast<double>(r.fade.elapsed), r.fade.items.size());
    std::printf("  not judged here (the room as built): whether the places, figures and preview are the book's own "
                "with one centre and one win entry per place, and the pairs, the pulse and the fade fit those built "
                "(the pulse only places and figures, the fade only the clasp and the open page)\n");
    return "";
}

// The rope net's part; the reason when it does not read whole, else "".
std::string printNetPuzzle(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cNetPuzzleRoom::Record r;
    // The fading rope's animation is the rope net's part, followed by won.
    if (!cNetPuzzleRoom::ReadRecord(in, r)) return "the rope net's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the rope net's part";
    std::printf("  rope net: won %s\n", flag(r.won ? 1 : 0).c_str());
    const cAnimatedHiding::Record& f = r.fade;
    std::printf("  fading rope %s: running %u duration %g elapsed %g growth %g start zoom %g,%g\n",
                quoted(f.target, true).c_str(), unsigned(f.running), static_cast<double>(f.duration),
                static_cast<double>(f.elapsed), static_cast<double>(f.grow), static_cast<double>(f.startZoom.x),
                static_cast<double>(f.startZoom.y));
    std::printf("  not judged here (the room as built): whether the fading item is there and one of the net's ropes\n");
    return "";
}

// The flashlight room's byte; the reason when it does not read whole, else "".
std::string printFlashlight(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cOstranesRoom::Record r;
    // A single byte, the torch beam flag.
    if (!cOstranesRoom::ReadRecord(in, r)) return "the flashlight room's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the flashlight room's part";
    std::printf("  flashlight room: light on %s\n", flag(r.lightOn ? 1 : 0).c_str());
    return "";
}

// The light box's part of its record, after the room's fields, its shape
// (page buttons, bulbs and holes) taken from the record. The reason when it
// does not read whole, else "".
std::string printLights(const unsigned char* data, size_t length) {
    SaveReader in(data, length);
    cDilaryLightsPuzzle::Record r;
    // The light box's reader reads the register part into r.base, then the set-up flag and, once
    // set up, the rest.
    if (!cDilaryLightsPuzzle::ReadRecord(in, r)) return "the light box's part: " + in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " bytes after the light box's part";
    printRegister(r.base);
    // With set-up pending, the record ended after that flag, so only the register is printed.
    if (r.setupPending) {
        std::printf("  light box: set-up pending\n");
        std::printf("  not judged here (the room as built): the register's pages, buttons, target and menu against "
                    "the box's\n");
        return "";
    }
    std::printf("  light box: set up won %s remembered light %s\n", flag(r.won ? 1 : 0).c_str(),
                quoted(r.remembered, true).c_str());
    const cMoveItemsManager::Record& m = r.mover;
    std::string bulbs;
    // One 0 or 1 per bulb, in record order.
    for (const bool enabled : m.itemsEnabled) bulbs += enabled ? " 1" : " 0";
    std::printf("  mover: bulbs enabled%s\n", bulbs.c_str());
    for (const auto& place : m.places)
        std::printf("  mover place %d,%d %ux%u hit %d,%d %ux%u %s\n", place.place.x, place.place.y,
                    unsigned(place.place.w), unsigned(place.place.h), place.hit.x, place.hit.y, unsigned(place.hit.w),
                    unsigned(place.hit.h), place.enabled ? "open" : "closed");
    std::printf("  mover: can take %u can put %u can swap %u show place %u ghost 0x%08" PRIX32 "\n",
                unsigned(m.canTake), unsigned(m.canPut), unsigned(m.canSwap), unsigned(m.showPlace), m.ghostColour);
    std::printf("  mover last action %" PRIu32 " place %s item %s partner %s\n", m.lastAction,
                quoted(m.lastPlace, false).c_str(), quoted(m.lastItem, true).c_str(),
                quoted(m.lastPartner, true).c_str());
    std::printf("  mover active %s at %g,%g put %u carried %s\n", quoted(m.active, true).c_str(),
                static_cast<double>(m.activePosition.x), static_cast<double>(m.activePosition.y),
                unsigned(m.activePut), quoted(m.carried, true).c_str());
    // The two pulses print alike.
    for (const auto& [name, pulse] : {std::pair{"first pulse", &r.firstPulse}, std::pair{"second pulse", &r.secondPulse}})
        std::printf("  %s: running %u elapsed %g items %zu\n", name, unsigned(pulse->running),
                    static_cast<double>(pulse->elapsed), pulse->items.size());
    std::printf("  not judged here (the room as built): the register's pages, buttons, target and menu, the count of "
                "bulbs, the mover's places, and whether the items named are there and the pulses' and remembered "
                "items the box's lights\n");
    return "";
}

// Prints the fields of a plain room's record, read as the game reads it;
// the reason when the game refuses it, else "".
std::string printRoom(const std::string& kind, const std::string& room, const unsigned char* data,
                      uint32_t length) {
    // State names 0-9 in order, matching the state values the help text lists for a room record.
    static const char* const kStates[] = {"made",
                                          "wired",
                                          "queued",
                                          "built",
                                          "reset or left",
                                          "door used",
                                          "close-up opened",
                                          "quest item flying",
                                          "quest item picked",
                                          "playing"};
    SaveReader in(data, length);
    CRoomBase::Record record;
    // The room reader reads only the room fields and leaves `in` at the start of any tail. The
    // per-kind code below reads that tail.
    CRoomBase::ReadRecord(in, room, record);
    // Bytes past the room's own fields are a special room's tail, printed
    // after the fields.
    if (in.failed()) return in.error();
    std::printf("  state %" PRIu32 " (%s) first-flag %u inventory-enabled %u solve-enabled %u\n", record.state,
                kStates[record.state], unsigned(record.properties.m_firstFlag),
                unsigned(record.properties.m_inventoryEnabled), unsigned(record.properties.m_solveButtonEnabled));
    std::printf("  position %g,%g zoom %g,%g rect %d,%d %ux%u cursor-inside %u cursor-outside %u\n",
                static_cast<double>(record.position.x), static_cast<double>(record.position.y),
                static_cast<double>(record.zoom.x), static_cast<double>(record.zoom.y), record.rect.x, record.rect.y,
                unsigned(record.rect.w), unsigned(record.rect.h), unsigned(record.cursorInside),
                unsigned(record.cursorOutside));
    // A hint time that is not finite or is below 0 is marked, matching the help text's "read as
    // 0".
    const bool hintTimeUsable = std::isfinite(record.hintTime) && record.hintTime >= 0;
    std::printf("  cursor item %s entry item %s hint item %s hint time %g%s\n", quoted(record.cursorItem, true).c_str(),
                quoted(record.entryItem, true).c_str(), quoted(record.hintItem, true).c_str(),
                static_cast<double>(record.hintTime), hintTimeUsable ? "" : " (read as 0)");
    std::printf("  shown hints: %zu\n", record.shownHints.size());
    for (const std::string& name : record.shownHints) std::printf("  shown hint %s\n", quoted(name, true).c_str());
    std::printf("  flights: %zu\n", record.flights.size());
    // A flight time below 1 or not finite is marked "(read as 1)"; it is shown, not refused.
    for (const auto& [time, name] : record.flights)
        std::printf("  flight %s time %g%s\n", quoted(name, true).c_str(), static_cast<double>(time),
                    std::isfinite(time) && time >= 1.0f ? "" : " (read as 1)");
    // A valid dirt map ends here with "". Any other cleaning tail falls through to printRoomTail
    // and is refused.
    if (kind == kCleaningKind) {
        std::vector<std::pair<std::string, float>> dirt;
        if (readDirtMap(in.position(), in.remaining(), dirt)) {
            std::printf("  cleaning room: dirt entries %zu\n", dirt.size());
            for (const auto& [name, value] : dirt)
                std::printf("  dirt %s %g\n", quoted(name, true).c_str(), static_cast<double>(value));
            return "";
        }
    } else if (kind == cPiatnashkiRoom::GetClassStaticName()) {
        return printPiatnashki(in.position(), in.remaining());
    } else if (kind == cCrimeSearcherRoom::GetClassStaticName()) {
        return printCrimeSearcher(in.position(), in.remaining());
    } else if (kind == cVictimIdPuzzleRoom::GetClassStaticName()) {
        return printVictimId(in.position(), in.remaining());
    } else if (kind == cVictimId2PuzzleRoom::GetClassStaticName()) {
        return printVictimId2(in.position(), in.remaining());
    } else if (kind == cFaxMachinePuzzleRoom::GetClassStaticName()) {
        return printFaxMachine(in.position(), in.remaining());
    } else if (kind == cCapOJoePuzzleRoom::GetClassStaticName()) {
        return printWordMachine(in.position(), in.remaining());
    } else if (kind == cVentMazePuzzleRoom::GetClassStaticName()) {
        return printVentMaze(in.position(), in.remaining());
    } else if (kind == cChineseBoxPuzzleRoom::GetClassStaticName()) {
        return printChineseBox(in.position(), in.remaining());
    } else if (kind == cChineseFigurinePuzzleRoom::GetClassStaticName()) {
        return printFigurines(in.position(), in.remaining());
    } else if (kind == cCrabPuzzleRoom::GetClassStaticName()) {
        return printCrab(in.position(), in.remaining());
    } else if (kind == cAssembleInviationRoom::GetClassStaticName()) {
        return printInvitation(in.position(), in.remaining());
    } else if (kind == cAppointmentBookRoom::GetClassStaticName()) {
        return printAppointmentBook(in.position(), in.remaining());
    } else if (kind == cGardenMazeRoom::GetClassStaticName()) {
        return printGardenMaze(in.position(), in.remaining());
    } else if (kind == cCrimeLabButtles::GetClassStaticName()) {
        return printCrimeLabButtles(in.position(), in.remaining());
    } else if (kind == cCrimeLabMain::GetClassStaticName()) {
        return printCrimeLabMain(in.position(), in.remaining());
    } else if (kind == cReservationsRegisterRoom::GetClassStaticName()) {
        return printReservationsRegister(in.position(), in.remaining());
    } else if (kind == cDilaryLightsPuzzle::GetClassStaticName()) {
        return printLights(in.position(), in.remaining());
    } else if (kind == cMicrofichePuzzleRoom::GetClassStaticName()) {
        return printMicrofiche(in.position(), in.remaining());
    } else if (kind == cZodiacBookPuzzleRoom::GetClassStaticName()) {
        return printZodiacBook(in.position(), in.remaining());
    } else if (kind == cGardenRoseRoom::GetClassStaticName()) {
        return printRoseGarden(in.position(), in.remaining());
    } else if (kind == cWarehouseRoom::GetClassStaticName()) {
        return printWarehouse(in.position(), in.remaining());
    } else if (kind == cNetPuzzleRoom::GetClassStaticName()) {
        return printNetPuzzle(in.position(), in.remaining());
    } else if (kind == cOstranesRoom::GetClassStaticName()) {
        return printFlashlight(in.position(), in.remaining());
    } else if (in.atEnd() && kind != kEvidenceBoxKind && kind != kInvCardsKind) {
        return "";
    }
    // Reached for a tail on a kind that appends none, a cleaning tail that is not a dirt map, or
    // the two flag kinds.
    return printRoomTail(kind, in.position(), in.remaining());
}

// A record named "KIND : NAME" for a kind of room the game makes.
bool isRoomRecord(const std::string& name) {
    // Splits at the first " : ". Example: "RoomBase : Hall" gives the kind "RoomBase", which
    // CRoomFactory must know. main registers the puzzle kinds before any record is judged.
    const size_t at = name.find(kRoomSeparator);
    return at != std::string::npos && CRoomFactory::Knows(name.substr(0, at));
}

const std::string kItemsPrefix = "SpyItemManager : ";

// Prints each item of a room's item manager record: its name and the flags
// play changes (in an inventory, visible, used, locked, hard-locked, win
// action done, and "sparkles" when its sparkles are on); the reason when the
// game refuses the record, else "".
std::string printItems(const unsigned char* data, uint32_t length) {
    // The least one item can take is an empty name's 0 byte, CSpyItem::kRecordFixedSize bytes and
    // one more byte. getCount refuses a count that cannot fit at that size.
    SaveReader in(data, length);
    uint32_t count = 0;
    if (!in.getCount(count, 1 + CSpyItem::kRecordFixedSize + 1)) return "the number of saved items does not fit";
    std::printf("  items: %" PRIu32 "\n", count);
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        CSpyItem::Record item;
        // Each item is a name followed by its fixed record. A shortfall at either names the item,
        // counted from 1.
        if (!GetValue(in, name) || !CSpyItem::ReadRecord(in, item))
            return "saved item " + std::to_string(i + 1) + " does not end within the record";
        std::printf("  item %s in-inventory %u visible %u used %u locked %u hard-locked %u win %u%s%s%s\n",
                    quoted(name, true).c_str(), unsigned(item.inInventory), unsigned(item.visible),
                    unsigned(item.used), unsigned(item.lock), unsigned(item.hardLockAgain), unsigned(item.winSuccess),
                    item.magicStars ? " sparkles" : "", item.userData.empty() ? "" : " data ", item.userData.empty() ? "" : quoted(item.userData, true).c_str());
    }
    // Bytes left after the last item refuse the record.
    return leftOver(in, length);
}

const std::string kObjectsPrefix = "SpyObjManager : ";

// The shapes of a scene object's record: every kind writes the base record,
// the animation and text kinds more after it (image and particles write the
// base record alone). Which kind each object is stands in the room's
// objects.ini, not in the file.
const char* const kObjectShapes[] = {"object", "animation", "text"};

// The shape of a kind's record, an index of kObjectShapes.
size_t shapeOf(const CSpyObject& object) {
    // The text kind is tested first; any kind that is neither text nor animation has shape 0.
    if (dynamic_cast<const CSpyObjText*>(&object) != nullptr) return 2;
    if (dynamic_cast<const CSpyObjAnimation*>(&object) != nullptr) return 1;
    return 0;
}

// Whether a saved object name could be a section of objects.ini: not empty,
// no control bytes. A choice of shapes that reads past a record's true end
// takes its next names from inside values, where such bytes abound.
bool looksLikeObjectName(const std::string& name) {
    // Example: "Door" passes, while "" and "A\x01" do not. Used only to rank readings, never to
    // refuse.
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// The game's data tree (--data, the folder the program takes as --home),
// and the investigation whose rooms the saved game holds (its
// "Investigation : NAME" record).
struct DataTree {
    // Set by dump when --data is given. investigation is filled from the first "Investigation : "
    // record.
    bool given = false;
    // Empty when the file has no investigation record; then only the shared room folder is tried.
    std::string investigation;
};

// The scene objects a room makes from its objects.ini, as the game makes
// them: each section in file order with the kind its Class names; a Class
// that names no kind makes no object. The room's folder is the
// investigation's own, else that of a room the investigations share (an
// investigation's room takes the place of a shared room of its name). False
// when the data tree has no such room (no room.ini in either folder).
bool readObjectKinds(const DataTree& tree, const std::string& room,
                     std::vector<std::pair<std::string, std::string>>& kinds, std::string& file) {
    // The folders are tried in order, the investigation's own first. The first one holding
    // room.ini wins, so an investigation's room hides a shared room of the same name.
    const aFileServer* files = aFileServer::instance();
    std::vector<std::string> folders;
    if (!tree.investigation.empty()) folders.push_back("investigations:" + tree.investigation + "/" + room + "/");
    folders.push_back("investigations:" + room + "/");
    for (const std::string& folder : folders) {
        // The objects file is taken from the folder that holds room.ini.
        if (!files->fileExists(folder + "room.ini", true)) continue;
        file = folder + "objects.ini";
        aOptionsFile objects(file);
        for (objects.firstSection(); !objects.isEndOfSections(); objects.nextSection()) {
            const std::string kind = objects.getFromCurrentSection("Class");
            // CreateObject is called only to test the Class. The object is released at once, and
            // only kinds it can make are kept.
            if (std::unique_ptr<CSpyObject>(CSpyObjManager::CreateObject(kind)))
                kinds.emplace_back(objects.getCurrentSectionName(), kind);
        }
        // True as soon as the folder is found, even when its objects.ini names no kind; the list
        // is then empty.
        return true;
    }
    return false;
}

// Prints a room's scene objects record: the count, then each object's name
// and record. The records carry no lengths and no kinds. With the data
// tree, a record is read as the game reads it: the k-th record of a name by
// the kind of the k-th object of that name in the room's objects.ini. The
// objects the room makes in play (copies of its objects, empty areas) have
// no section there; their records, and all of them without the data tree,
// are read with every choice of shapes, by the game's own readers. The
// record is refused (as the game refuses it) when no choice reads it whole,
// or every choice meets a value no scene object can have. Otherwise it is
// printed as the choice that reads it whole with the fewest names that
// cannot be names, then (with the data tree) the fewest names the room's
// objects.ini lacks (a text's wide characters and floats read as a base
// record often fit, and such a reading can come back into step a few
// objects later), the first such choice when several do.
std::string printObjects(const std::string& room, const unsigned char* data, uint32_t length, const DataTree& tree) {
    SaveReader in(data, length);
    uint32_t count = 0;
    // Each object takes at least an empty name's 0 byte plus the base record, which bounds the
    // count against the bytes left.
    if (!in.getCount(count, 1 + CSpyObject::kBaseRecordSize))
        return "the number of saved objects does not fit: " + in.error();
    std::string kindsFile;
    std::vector<std::pair<std::string, std::string>> kinds;
    // Only with --data and a room found: otherwise every object is read under every shape.
    const bool haveKinds = tree.given && readObjectKinds(tree, room, kinds, kindsFile);
    std::map<std::string, std::vector<std::string>> kindsByName;
    // A name with several sections lists their kinds in file order. The k-th record of that name
    // then takes the k-th kind.
    for (const auto& [name, kind] : kinds) kindsByName[name].push_back(kind);
    // ways[i]: where object i can begin, with the object before it: where
    // that one began, the kind that read it and its name. Ways that meet at
    // one offset go on as one.
    struct Way {
        size_t from;
        std::string kind;
        std::string name;
        // whether the room's objects.ini gave the kind
        bool known;
        // how many names up to here cannot be names, and how many the
        // room's objects.ini lacks
        size_t oddNames;
        size_t unknownNames;
        // how many records of each name of objects.ini were read so far
        std::map<std::string, size_t> taken;

        // Compared lexicographically: fewer odd names first, then fewer names objects.ini lacks.
        bool betterThan(const Way& other) const {
            return std::tie(oddNames, unknownNames) < std::tie(other.oddNames, other.unknownNames);
        }
    };
    // One layer per object boundary. Layer i maps each offset where object i can start to the best
    // way of getting there.
    std::vector<std::map<size_t, Way>> ways(count + 1);
    // The only start is just after the count, with no names taken yet.
    ways[0].emplace(in.offset(), Way{0, "", "", false, 0, 0, {}});
    // The failure met farthest into the list, for the reason.
    uint32_t farthest = 0;
    std::string farthestWhy;
    // Keeps the failure met at the highest object index. Among failures at that index, the first
    // one stays, so the reason names the deepest point any reading reached.
    const auto failed = [&](uint32_t index, const std::string& why) {
        if (farthestWhy.empty() || index > farthest) {
            farthest = index;
            farthestWhy = why;
        }
    };
    // Stops early once a layer is empty, because no reading reached object i.
    for (uint32_t i = 0; i < count && !ways[i].empty(); ++i) {
        // Each reachable start offset of object i is tried, in ascending offset order.
        for (const auto& [offset, way] : ways[i]) {
            SaveReader at(data, length);
            // Offsets are absolute within the record, so a fresh reader over the whole record is
            // moved there.
            at.skip(offset);
            std::string name;
            if (!GetValue(at, name)) {
                failed(i, "object " + std::to_string(i) + ": its name does not end within the record");
                continue;
            }
            // Copied per way, so using up a section in one branch does not affect other branches.
            std::map<std::string, size_t> taken = way.taken;
            std::vector<std::string> choices(std::begin(kObjectShapes), std::end(kObjectShapes));
            bool known = false;
            // A name with a section left is read only as that section's kind and counts as known.
            // Otherwise all three shapes are tried.
            if (const auto named = kindsByName.find(name); named != kindsByName.end()) {
                size_t& next = taken[name];
                if (next < named->second.size()) {
                    choices = {named->second[next++]};
                    known = true;
                }
            }
            for (const std::string& kind : choices) {
                // Each choice reads from its own copy, so `at` stays just after the name for the
                // next choice.
                SaveReader r = at;
                // A scratch object per attempt; its LoadSelf is the game's reader for that kind.
                const std::unique_ptr<CSpyObject> scratch(CSpyObjManager::CreateObject(kind));
                scratch->LoadSelf(nullptr, r);
                if (r.failed()) {
                    failed(i, "object " + std::to_string(i) + " " + quoted(name, true) + " read as " + kind + ": " +
                                  r.error());
                    continue;
                }
                Way next{offset,
                         kind,
                         name,
                         known,
                         way.oddNames + (looksLikeObjectName(name) ? 0 : 1),
                         way.unknownNames + (haveKinds && !known ? 1 : 0),
                         taken};
                // Keyed by the end offset. Readings that end at the same place merge, which keeps
                // every layer no larger than the record's length.
                const auto [there, added] = ways[i + 1].emplace(r.offset(), next);
                // Replaced only when strictly better, so among equal readings the first one added
                // stays.
                if (!added && next.betterThan(there->second)) there->second = std::move(next);
            }
        }
    }
    // Only a reading that ends exactly at the record's end counts.
    const auto whole = ways[count].find(length);
    if (whole == ways[count].end()) {
        const std::string choices =
            haveKinds ? "no reading with the kinds of the room's objects.ini (" + kindsFile +
                            "; object, animation or text for a name it lacks) reads the record whole"
                      : "no choice of the objects' kinds (object, animation, text) reads the record whole";
        // With no whole reading, the deepest failure recorded is the reason. Without one, every
        // reading ended short of the record's end.
        if (!farthestWhy.empty()) return choices + "; the farthest reading stops at " + farthestWhy;
        return choices + ": bytes follow the last object under every choice";
    }
    // Back from the end along the choice kept at each offset: the best one
    // up to it, the first found among equals.
    std::vector<std::pair<size_t, const Way*>> chosen(count);
    size_t offset = length;
    for (uint32_t i = count; i > 0; --i) {
        // at() cannot miss: each way's `from` was a key of the layer before.
        const Way& way = ways[i].at(offset);
        chosen[i - 1] = {way.from, &way};
        offset = way.from;
    }
    if (haveKinds)
        std::printf("  objects: %" PRIu32 " (each read as the kind %s gives it)\n", count, kindsFile.c_str());
    else
        std::printf("  objects: %" PRIu32 " (each read as the first kind that reads the record whole)\n", count);
    // Collects the names read without a section of objects.ini, for the closing line.
    std::string guessed;
    for (const auto& [from, way] : chosen) {
        SaveReader r(data, length);
        r.skip(from);
        std::string name;
        GetValue(r, name);
        // A text object keeps its text in its widget, which a scratch
        // object has not: the text is read after the base record.
        std::wstring text;
        // A copy of the reader is moved past the base record to read the text. Only text shapes
        // print it.
        SaveReader textAt = r;
        textAt.skip(CSpyObject::kBaseRecordSize);
        GetValue(textAt, text);
        const std::unique_ptr<CSpyObject> object(CSpyObjManager::CreateObject(way->kind));
        // The object is read again by its chosen kind, so its getters give the values to print.
        object->LoadSelf(nullptr, r);
        const size_t shape = shapeOf(*object);
        const D3DXVECTOR2 at = object->GetCoord(), zoom = object->GetZoom();
        std::printf("  object %s as %s: at %g,%g zoom %g,%g colour 0x%08X rotation %g in-inventory %u%s%s\n",
                    quoted(name, true).c_str(), kObjectShapes[shape], static_cast<double>(at.x),
                    static_cast<double>(at.y), static_cast<double>(zoom.x), static_cast<double>(zoom.y),
                    object->GetColor(), static_cast<double>(object->GetRotate()),
                    unsigned(object->IsPlaceInInventory()),
                    shape == 2 ? " text " : "",
                    shape == 2 ? quoted(UnicodeToUtf8(text), true).c_str() : "");
        // Only with objects.ini are such names listed; without it every name was read that way.
        if (haveKinds && !way->known) guessed += " " + quoted(name, true);
    }
    if (!tree.given)
        std::printf("  not judged without the data tree: whether these are the objects' kinds (the room's "
                    "objects.ini)\n");
    else if (!haveKinds)
        std::printf("  not judged: the data tree has no room %s, so not whether these are the objects' kinds\n",
                    quoted(room, true).c_str());
    else if (!guessed.empty())
        std::printf("  made in play or named by no section of %s, each read as the first kind that reads the record "
                    "whole:%s\n",
                    kindsFile.c_str(), guessed.c_str());
    return "";
}

const std::string kEventsPrefix = "SpyEventsManager : ";

// Prints the events manager's record: the count, each event's fired flag
// and the last fired index; the reason when the game refuses it, else "".
std::string printEvents(const unsigned char* data, uint32_t length) {
    // The verdict is the game's own reader's; it keeps no flag of an event
    // it does not hold, so the fields are read again for showing.
    CSpyEventsManager game;
    // The game's events reader decides the verdict. Its failure or unread bytes refuse the record
    // before anything prints.
    SaveReader check(data, length);
    game.LoadSelf(nullptr, check);
    const std::string why = leftOver(check, length);
    if (!why.empty()) return why;

    SaveReader in(data, length);
    uint32_t count = 0;
    // The check above already passed, so this second pass only re-reads the same fields for
    // display.
    in.getCount(count, 1);
    std::printf("  events: %" PRIu32 "\n", count);
    for (uint32_t i = 0; i < count; ++i) {
        unsigned char flag = 0;
        GetValue(in, flag);
        std::printf("  event %" PRIu32 ": past %u%s\n", i, unsigned(flag), flag > 1 ? " (reads as 1)" : "");
    }
    // Stays -1 if the read gives nothing, which prints as "(none)".
    int last = -1;
    GetValue(in, last);
    // -1 means none; any other negative value is labelled "read as none", and an index at or past
    // the count is flagged as beyond the saved events.
    std::printf("  last fired: %d%s\n", last,
                last == -1                                ? " (none)"
                : last < 0                                ? " (read as none)"
                : static_cast<uint32_t>(last) >= count ? " (past the saved events: none unless the events file has more)"
                                                          : "");
    return "";
}

// Prints the play controller's "<SpyMain>" record: the investigation id.
std::string printSpyMain(const unsigned char* data, uint32_t length) {
    SaveReader in(data, length);
    std::string id;
    // A single text: the investigation id.
    GetValue(in, id);
    const std::string why = leftOver(in, length);
    if (!why.empty()) return why;
    // "EndGame" is labelled as the finished game.
    std::printf("  investigation: %s%s\n", quoted(id, true).c_str(), id == "EndGame" ? " (the game is finished)" : "");
    return "";
}

const std::string kInvestigationPrefix = "Investigation : ";

// Prints an investigation's record as the game reads it; the reason when
// the game refuses it, else "".
std::string printInvestigation(const unsigned char* data, uint32_t length) {
    SaveReader in(data, length);
    CInvestigation::Record record;
    // The game's investigation reader, then the common check for failure and unread bytes.
    CInvestigation::ReadRecord(in, record);
    const std::string why = leftOver(in, length);
    if (!why.empty()) return why;
    std::printf("  state %d previous %d%s\n", record.state, record.previousState,
                record.previousState == -1 ? " (none since the reset)" : "");
    // An empty room is flagged on the line itself when CInvestigation::StateNeedsRoom holds for
    // the state.
    std::printf("  location %s room %s%s\n", quoted(record.locationName, true).c_str(),
                quoted(record.currentRoom, true).c_str(),
                record.currentRoom.empty() && CInvestigation::StateNeedsRoom(record.state)
                    ? " (the game refuses it: the state is played in a room)"
                    : "");
    std::printf("  close-ups: %zu\n", record.closeUpStack.size());
    for (size_t i = 0; i < record.closeUpStack.size(); ++i)
        std::printf("  close-up %zu: over %s\n", i, quoted(record.closeUpStack[i], true).c_str());
    // Refused only after the fields have printed, so the dump still shows the state and the
    // close-ups.
    if (record.currentRoom.empty() && CInvestigation::StateNeedsRoom(record.state))
        return "state " + std::to_string(record.state) + " is played in a room, and the record names none";
    return "";
}

// Prints the tutorial's "<TipEvents>" record.
std::string printTipEvents(const unsigned char* data, uint32_t length) {
    SaveReader in(data, length);
    unsigned char shown = 0;
    GetValue(in, shown);
    const std::string why = leftOver(in, length);
    if (!why.empty()) return why;
    // Any value above 1 is marked "(reads as 1)" but accepted.
    std::printf("  personages-help-shown %u%s\n", unsigned(shown), shown > 1 ? " (reads as 1)" : "");
    return "";
}

// Has no closing '>', unlike "<PersonagesManager>", which therefore does not match this prefix.
const std::string kPersonagePrefix = "<Personage:";

// A find list, one line each: its group name, the count still to do as
// saved (and as read where its marks give another) and its entries with
// their actions and marks.
void printLines(const char* indent, const char* label, const std::vector<CFindItemsGroup>& lines) {
    // Indexed by action: 1 pick, 2 click, 4 use. The other indexes, and values outside 0-4, print
    // "?".
    static const char* const kActions[] = {"?", "pick", "click", "?", "use"};
    std::printf("%s%s: %zu\n", indent, label, lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const CFindItemsGroup& line = lines[i];
        // Set when the line's saved count was replaced by a recount of its open entries. Example:
        // saved 3 with one entry open prints "to-do 3 (read as 1)".
        const std::optional<uint16_t> saved = line.GetRecountedFrom();
        const std::string readAs = saved ? " (read as " + std::to_string(line.GetCountMustFind()) + ")" : std::string();
        std::printf("%s  line %zu: group %s to-do %u%s:", indent, i, quoted(line.GetGroupName(), true).c_str(),
                    unsigned(saved.value_or(line.GetCountMustFind())), readAs.c_str());
        for (const CFindItem& entry : line.GetFindItems()) {
            const int action = entry.GetRequiredAction();
            // Each entry prints its name, its action and whichever marks are set, ending with ';'.
            std::printf(" %s %s%s%s%s", quoted(entry.GetItemName(), true).c_str(),
                        action >= 0 && action <= 4 ? kActions[action] : "?", entry.IsPicked() ? " picked" : "",
                        entry.IsClicked() ? " clicked" : "", entry.IsUsed() ? " used" : "");
            std::printf(";");
        }
        std::printf("\n");
    }
}

// Prints the fields of a personage record, read as the game reads it; the
// reason when the game refuses it, else "".
std::string printPersonage(const unsigned char* data, uint32_t length) {
    SaveReader in(data, length);
    CPersonage::Record record;
    // The game's personage reader fills the record, checking each count against the bytes left.
    CPersonage::ReadRecord(in, record);
    if (in.failed()) return in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " of its " + std::to_string(length) + " bytes left unread";
    std::printf("  focus: room %s item %s\n", quoted(record.focus.first, true).c_str(),
                quoted(record.focus.second, true).c_str());
    std::printf("  state values: %zu\n", record.states.size());
    for (const auto& [key, value] : record.states)
        std::printf("  state %s = %s\n", quoted(key, true).c_str(), quoted(value, true).c_str());
    std::printf("  items: %zu\n", record.items.size());
    for (const CPersonage::Record::Item& item : record.items)
        std::printf("  item %s:%s success %" PRIu32 " access %" PRIu32
                    " about %s click-use %s use-to %s:%s success-apply %s bad-use %s\n",
                    quoted(item.key.first, true).c_str(), quoted(item.key.second, true).c_str(), item.successCounter,
                    item.accessCounter, quoted(item.about, true).c_str(), quoted(item.clickUse, true).c_str(),
                    quoted(item.useTo.first, true).c_str(), quoted(item.useTo.second, true).c_str(),
                    quoted(item.successApply, true).c_str(), quoted(item.badUse, true).c_str());
    std::printf("  rooms: %zu\n", record.rooms.size());
    for (const CPersonage::Record::Room& room : record.rooms) {
        std::printf("  room %s visits %" PRIu32 " first-enter %s enter %s task %s\n", quoted(room.name, true).c_str(),
                    room.visits, quoted(room.firstEnter, true).c_str(), quoted(room.enterToRoom, true).c_str(),
                    quoted(room.roomTask, true).c_str());
        // Each room prints its two find lists, indented under it.
        printLines("    ", "hidden-object list", room.iSpyList);
        printLines("    ", "room task list", room.roomTaskList);
    }
    printLines("  ", "investigation task list", record.invTaskList);
    return "";
}

// Prints the personages manager's record, read as the game reads it; the
// reason when the game refuses it, else "".
std::string printPersonagesManager(const unsigned char* data, uint32_t length) {
    SaveReader in(data, length);
    CPersonagesManager::Record record;
    // The game's manager reader: current personage, active list, then the pool by room and level.
    CPersonagesManager::ReadRecord(in, record);
    if (in.failed()) return in.error();
    if (!in.atEnd()) return std::to_string(in.remaining()) + " of its " + std::to_string(length) + " bytes left unread";
    std::printf("  current: %s\n", quoted(record.current, true).c_str());
    std::printf("  active: %zu\n", record.active.size());
    for (const std::string& name : record.active) std::printf("  active %s\n", quoted(name, true).c_str());
    std::printf("  pool rooms: %zu\n", record.pool.size());
    for (const auto& [room, levels] : record.pool) {
        std::printf("  pool room %s levels %zu\n", quoted(room, true).c_str(), levels.size());
        // Each level's lines print as a find list labelled "level N".
        for (const auto& [level, lines] : levels) printLines("    ", ("level " + std::to_string(level)).c_str(), lines);
    }
    return "";
}

// Dumps the file; with a data tree (dataDir not empty) the scene objects
// are read by the kinds of their rooms' objects.ini.
int dump(const std::string& path, const std::string& dataDir) {
    // Returns the exit status: 0 only when the file loads and no record is refused.
    std::printf("file: %s\n", path.c_str());
    uint32_t size = 0;
    // A null result covers both an unreadable file and an empty one. Either way the file does not
    // load.
    std::unique_ptr<unsigned char[]> data(file_readFullAndMalloc(path, &size));
    if (!data) {
        std::printf("result: does not load: the file cannot be read or is empty\n");
        return 1;
    }
    // Made only now: the file server would take a name like "x:y" for a
    // path of its own.
    std::unique_ptr<aFileServer> files;
    DataTree tree;
    if (!dataDir.empty()) {
        // The file server is made only with a data tree, after the file has been read.
        files = std::make_unique<aFileServer>();
        CGameIni settings;
        // The language in Game.ini chooses the data assigns, as the program would.
        settings.ReadFromFile(dataDir + "/Game.ini");
        cMain::SetDataAssigns(*files, dataDir + "/GameData/", settings.GetLanguage());
        tree.given = true;
    }
    std::printf("size: %" PRIu32 " bytes\n", size);
    // Unscrambled in place. Everything below, the checksum included, reads plain bytes.
    SaveLoadSystem::Scramble(data.get(), size);
    std::string by;
    const Kind kind = kindOf(path, data.get(), size, by);
    std::printf("read as: %s (%s)\n",
                kind == Kind::Profiles    ? "the profiles file"
                : kind == Kind::SavedGame ? "a saved game"
                                          : "nothing the game reads",
                by.c_str());
    // Header and checksum print only when the file is large enough to hold them.
    if (size >= SaveLoadSystem::MIN_FILE_SIZE) {
        const uint32_t version = readU32(data.get());
        const char* known = version == SaveLoadSystem::SAVED_GAME_VERSION ? "saved game"
                            : version == ProfilesManager::FILE_VERSION    ? "profiles file"
                                                                          : "unknown to the game";
        std::printf("version: %" PRIu32 " (%s)\n", version, known);
        std::printf("records: %" PRIu32 "\n", readU32(data.get() + 4));
        // The stored checksum is the last 4 bytes. It is compared with one computed over every
        // byte before them.
        const uint32_t stored = readU32(data.get() + size - 4);
        const uint32_t computed = SaveLoadSystem::CalculateChecksum(data.get(), size - 4);
        std::printf("checksum: stored 0x%08" PRIX32 ", computed 0x%08" PRIX32 " (%s)\n", stored, computed,
                    stored == computed ? "matches" : "does not match");
    }

    // The records are listed whatever the version; the game's own check of
    // the file, for the kind it takes the file for, gives the verdict.
    std::vector<SaveLoadSystem::Record> records;
    std::string why;
    // Parsing with any version lists records even for a file whose version does not fit its kind.
    const bool parsed = SaveLoadSystem::ParseImage(data.get(), size, SaveLoadSystem::ANY_VERSION, records, why);
    // A second parse with the version the kind requires. Its records are discarded; it only fills
    // `why` with the game's own version refusal.
    if (parsed && kind != Kind::Unknown) {
        std::vector<SaveLoadSystem::Record> same;
        SaveLoadSystem::ParseImage(
            data.get(), size,
            kind == Kind::Profiles ? ProfilesManager::FILE_VERSION : SaveLoadSystem::SAVED_GAME_VERSION, same, why);
    }
    // The rooms saved are those of the investigation played.
    for (const SaveLoadSystem::Record& r : records)
        if (r.name.compare(0, kInvestigationPrefix.size(), kInvestigationPrefix) == 0) {
            tree.investigation = r.name.substr(kInvestigationPrefix.size());
            break;
        }
    // Maps each name to the index of its first record, so duplicates are marked and skipped.
    std::map<std::string, size_t> first;
    // The game reads such a file, refuses the record, and plays on from none
    // of it: the file is kept aside and a new game (or an empty profiles
    // list) takes its place.
    std::string refusedRecord;
    for (size_t i = 0; i < records.size(); ++i) {
        const SaveLoadSystem::Record& r = records[i];
        std::printf("record %zu: %s at %zu, %" PRIu32 " bytes of data at %zu", i, quoted(r.name, false).c_str(),
                    r.offset, r.length, r.dataOffset);
        // Only the first record of a name is read, as the game does; later ones are listed as not
        // read.
        const auto [it, isFirst] = first.emplace(r.name, i);
        if (!isFirst) std::printf(" (not read: record %zu has this name)", it->second);
        std::printf("\n");
        // When parsing failed, records are still listed but none is judged, since `why` already
        // explains the failure.
        if (!parsed || !isFirst) continue;
        // A profiles record in a saved game fails the whole file. It sets the reason only when
        // none is set yet, and is not printed.
        if (r.name == "<profiles>" && kind == Kind::SavedGame) {
            if (why.empty())
                why = "record " + std::to_string(i) +
                      " (\"<profiles>\") belongs in the profiles file, not in a saved game";
            continue;
        }
        std::string refused;
        // Dispatch by exact name or prefix. A name that matches none leaves `refused` empty and is
        // accepted without printing fields.
        if (r.name == "<profiles>")
            refused = printProfiles(data.get() + r.dataOffset, r.length);
        else if (r.name.compare(0, kInventoryPrefix.size(), kInventoryPrefix) == 0)
            refused = printInventory(r.name.substr(kInventoryPrefix.size()), data.get() + r.dataOffset, r.length);
        else if (r.name.compare(0, kPersonagePrefix.size(), kPersonagePrefix) == 0)
            refused = printPersonage(data.get() + r.dataOffset, r.length);
        else if (r.name == "<PersonagesManager>")
            refused = printPersonagesManager(data.get() + r.dataOffset, r.length);
        else if (r.name.compare(0, kItemsPrefix.size(), kItemsPrefix) == 0)
            refused = printItems(data.get() + r.dataOffset, r.length);
        else if (r.name.compare(0, kObjectsPrefix.size(), kObjectsPrefix) == 0)
            refused = printObjects(r.name.substr(kObjectsPrefix.size()), data.get() + r.dataOffset, r.length, tree);
        else if (isRoomRecord(r.name))
            refused = printRoom(r.name.substr(0, r.name.find(kRoomSeparator)),
                                r.name.substr(r.name.find(kRoomSeparator) + kRoomSeparator.size()),
                                data.get() + r.dataOffset, r.length);
        else if (r.name == "<RorAzirInterface>")
            refused = printPanel(data.get() + r.dataOffset, r.length);
        else if (r.name == "<DialogMessage>")
            refused = printMessage(data.get() + r.dataOffset, r.length);
        else if (r.name.compare(0, kEventsPrefix.size(), kEventsPrefix) == 0)
            refused = printEvents(data.get() + r.dataOffset, r.length);
        else if (r.name == CTipManager::kEntityName)
            refused = printTipManager(data.get() + r.dataOffset, r.length);
        else if (r.name == "<SpyMain>")
            refused = printSpyMain(data.get() + r.dataOffset, r.length);
        else if (r.name.compare(0, kInvestigationPrefix.size(), kInvestigationPrefix) == 0)
            refused = printInvestigation(data.get() + r.dataOffset, r.length);
        else if (r.name == CTipEvents::kEntityName)
            refused = printTipEvents(data.get() + r.dataOffset, r.length);
        // Every refused record is reported, but only the first one goes into the verdict.
        if (!refused.empty()) {
            std::printf("  refused: %s\n", refused.c_str());
            if (refusedRecord.empty())
                refusedRecord = "record " + std::to_string(i) + " (" + quoted(r.name, false) + ") refused: " + refused;
        }
    }
    // File-level reasons are added only after a successful parse with no reason yet: an unknown
    // version, or a profiles file lacking its record.
    if (parsed && why.empty()) {
        if (kind == Kind::Unknown)
            why = "version " + std::to_string(readU32(data.get())) + " is neither a saved game's (" +
                  std::to_string(SaveLoadSystem::SAVED_GAME_VERSION) + ") nor the profiles file's (" +
                  std::to_string(ProfilesManager::FILE_VERSION) + ")";
        else if (kind == Kind::Profiles && first.count("<profiles>") == 0)
            why = "the profiles file has no \"<profiles>\" record";
    }
    // The lines about what is not judged are printed only for a saved game.
    if (parsed && kind == Kind::SavedGame && !tree.given)
        std::printf(
            "not judged without the data tree: the kinds of the scene objects (each room's objects.ini), whether "
            "the rooms, items, personages and events the records name exist, and which rooms of the case have no "
            "record (the game keeps such a room at its start)\n");
    else if (parsed && kind == Kind::SavedGame)
        std::printf(
            "not judged (of the data tree only the rooms' objects.ini are read): whether the rooms, items, "
            "personages and events the records name exist, and which rooms of the case have no record (the game "
            "keeps such a room at its start)\n");
    // A refused record makes the file load, then fail, and gives exit 1. A file-level reason,
    // handled below, takes precedence.
    if (why.empty() && !refusedRecord.empty()) {
        std::printf("result: loads, %s\n", refusedRecord.c_str());
        return 1;
    }
    if (why.empty()) {
        std::printf("result: loads\n");
        return 0;
    }
    std::printf("result: does not load: %s\n", why.c_str());
    return 1;
}

}  // namespace

// Exit 2 for usage errors or a bad data tree; otherwise dump's status.
int main(int argc, char** argv) {
    // Room records are named after their kind, puzzle rooms' too.
    CPuzzleRoomKinds::EnterIntoRoomFactory();
    // Help only as the sole argument; with other arguments, "-h" falls into the usage error below.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp();
        return 0;
    }
    std::string dataDir;
    const char* file = nullptr;
    // --data is taken once and needs a value, and the first argument not starting with '-' is the
    // file. Any other argument, such as a second file, an unknown option or a second --data,
    // empties the file and causes the usage error.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc && dataDir.empty())
            dataDir = argv[++i];
        else if (file == nullptr && argv[i][0] != '-')
            file = argv[i];
        else
            file = "";
    }
    if (file == nullptr || *file == '\0') {
        std::fprintf(stderr, "Usage: savedump [--data DIR] FILE (savedump --help explains the format)\n");
        return 2;
    }
    // A data tree must hold a GameData folder; it is checked before anything is read.
    if (!dataDir.empty() && !std::filesystem::is_directory(dataDir + "/GameData")) {
        std::fprintf(stderr, "savedump: %s is no data tree: it has no GameData folder\n", dataDir.c_str());
        return 2;
    }
    // The file is dumped with the data tree, or with none when dataDir is empty.
    return dump(file, dataDir);
}
