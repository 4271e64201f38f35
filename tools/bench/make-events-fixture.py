#!/usr/bin/env python3
"""Writes an events file for timing the scripted events' check on the demo's
Office (tools/bench/EventsBench.cpp, scripts/eventsbench.sh).

    tools/bench/make-events-fixture.py FILE [--events N] [--all-hold]
    tools/bench/make-events-fixture.py FILE --demo
    tools/bench/make-events-fixture.py FILE --rooms N [--events N]

The default file holds five plain milestones ("opening_1" to "opening_5",
no conditions: they fire in the first frames of play), then N events (300
by default) of the twelve kinds in turn, then five plain milestones
("closing_1" to "closing_5") that are never ready. Each of the N carries every
condition key and its kind's own keys, and is made to be walked to its last
condition in a steady frame of the bench and to fail only there:

  - WaitCloseMessage = 1: holds while no message box shows;
  - Personage = Alice, Location = Office, NotInCloseUp = 1: hold in the
    Office with no close-up open;
  - AfterEvents: the five milestones, past by then;
  - BeforeEvents: the five closing milestones, never past;
  - ItemInInventory = Key: the bench puts the key into Alice's strip;
  - WinItemsList: five entries of the Office that hold while the safe is
    shut, the lamp unlit and the lists unfinished (a scene item, the
    personage's task and hidden-object lists, an item used on itself and
    one that is not);
  - VisibilityItems: four entries that hold, then one that fails (the
    shown open safe, or the pen hidden), so that no event is ever ready.

With --all-hold the failing visibility entry is left out: every event is
then ready, which shows that nothing earlier in the chain stops it.

Kinds that do not use a condition log a warning for its key when the file
is read ("Event system: warning, key '...' in event '...' not used."): the
bench file keeps every key in every section all the same.

--demo writes the demo investigation's own seven events instead, for
comparison where the data tree has no events file yet.

--rooms N writes the same file for the generated investigation of
make-investigation-fixture.py (rooms "Room01" to "RoomNN"): each event names
the room it stands in, the rooms in turn, and that room's things in place of
the Office's (the chest for the safe, its open picture for the open safe,
the note for the letter, the clock for the cup, the vase for the pen). The
events are then spread over the rooms; none of them fires in play.
"""
import argparse

KINDS = [
    "EventBase",
    "ChangePersonages",
    "NpcItemIdent",
    "ShowMessage",
    "EventForItem",
    "ChangePersonageInfo",
    "EventForComics",
    "MagicStarsChanger",
    "SearchFinish",
    "LocationFinish",
    "InvestigationWin",
    "InvestigationClose",
]

MILESTONES = ["opening_%d" % (i + 1) for i in range(5)]
CLOSING = ["closing_%d" % (i + 1) for i in range(5)]

WIN_ITEMS = [
    "!Office:Safe",
    "!@Alice:Office:TASK",
    "!@Alice:Office:ISPY",
    "!@Alice:Office:Lamp",
    "!@Alice:Office:Letter",
]

VISIBLE_HOLDING = ["Office:Cup", "Office:Safe", "!Office:LampGlow", "!Office:Letter"]
VISIBLE_FAILING = ["Office:SafeOpen", "!Office:Pen"]

OWN_KEYS = {
    "EventBase": [],
    "ChangePersonages": [
        ("QuitPersonages", "Alice"),
        ("NewPersonages", "Alice"),
        ("TextId", "bench_text"),
        ("LeftPersImage", "bench_left"),
        ("RightPersImage", "bench_right"),
        ("Ringtone", "bench_ring"),
        ("IsGoToMap", "0"),
        ("SendItemsList", "Alice:Key>Alice"),
        ("SendFinishedTasks", "Office"),
    ],
    "NpcItemIdent": [
        ("NPC_Image", "bench_npc"),
        ("TextId", "bench_text"),
        ("ShowItem", "Office:Letter"),
        ("IsDelItem", "0"),
        ("OpenItem", "Office:Safe"),
    ],
    "ShowMessage": [("TextId", "bench_text")],
    "EventForItem": [
        ("NPC_Image", "bench_npc"),
        ("TextId", "bench_text"),
        ("HideItem", "Office:Cup"),
        ("ShowItem", "Office:LampGlow"),
    ],
    "ChangePersonageInfo": [("Item", "Office:Safe"), ("TypeInfo", "BadUse"), ("NewInfo", "bench_text")],
    "EventForComics": [("ComicsName", "bench_comics"), ("ComicsMusic", "Demo:theme")],
    "MagicStarsChanger": [("Items", "Office:Safe, Office:Lamp"), ("ShowStars", "1")],
    "SearchFinish": [("IsGoToMap", "0"), ("TextId", "bench_text")],
    "LocationFinish": [("DisableOnMap", "1"), ("HideOnMap", "0"), ("TextId", "bench_text")],
    "InvestigationWin": [("IsEndGame", "0"), ("IsGoToMap", "0")],
    "InvestigationClose": [],
}

DEMO = """; The demo investigation's seven events.
[EventForItem]
EventName = lamp_reveals
VisibilityItems = Office:LampGlow
ShowItem = Office:Footprints

[ChangePersonageInfo]
AfterEvents = lamp_reveals
Item = Office:Safe
TypeInfo = BadUse
NewInfo = safe_locked_lit

[ShowMessage]
WinItemsList = @Alice:Office:ISPY
TextId = all_found

[ShowMessage]
ItemInInventory = Key
WaitCloseMessage = 1
TextId = key_found

[MagicStarsChanger]
ItemInInventory = Key
Items = Office:Safe
ShowStars = 1

[EventBase]
EventName = safe_open
WinItemsList = Office:Safe

[MagicStarsChanger]
AfterEvents = safe_open
Items = Office:Safe
ShowStars = 0
"""


def event_name(index):
    return "bench_%03d" % index


# The generated rooms' things standing in for the Office's.
GENERATED_NAMES = [("Office", None), ("Safe", "Chest"), ("Letter", "Note"), ("Cup", "Clock"), ("Pen", "Vase")]


def generated_room(index):
    return "Room%02d" % (index + 1)


def in_generated_room(line, room):
    """A line of the Office's event with its values naming the room."""
    key, sep, value = line.partition(" = ")
    if not sep:
        return line
    for office, generated in GENERATED_NAMES:
        value = value.replace(office, generated or room)
    return key + sep + value


def bench_file(count, all_hold, rooms=0):
    out = ["; %d events for the events bench, made by make-events-fixture.py." % count, ""]
    for name in MILESTONES:
        out += ["[EventBase]", "EventName = %s" % name, ""]
    for i in range(count):
        kind = KINDS[i % len(KINDS)]
        start = len(out)
        visible = list(VISIBLE_HOLDING)
        if not all_hold:
            visible.append(VISIBLE_FAILING[i % len(VISIBLE_FAILING)])
        out += [
            "[%s]" % kind,
            "EventName = %s" % event_name(i),
            "Location = Office",
            "NotInCloseUp = 1",
            "AfterEvents = %s" % ", ".join(MILESTONES),
            "BeforeEvents = %s" % ", ".join(CLOSING),
            "WinItemsList = %s" % ", ".join(WIN_ITEMS),
            "WaitCloseMessage = 1",
            "ItemInInventory = Key",
            "VisibilityItems = %s" % ", ".join(visible),
            "Personage = Alice",
        ]
        out += ["%s = %s" % (key, value) for key, value in OWN_KEYS[kind]]
        out.append("")
        if rooms:
            out[start:] = [in_generated_room(line, generated_room(i % rooms)) for line in out[start:]]
    for name in CLOSING:
        out += ["[EventBase]", "EventName = %s" % name, "VisibilityItems = Office:SafeOpen", ""]
        if rooms:
            out[-2] = in_generated_room(out[-2], generated_room(0))
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("--events", type=int, default=300)
    parser.add_argument("--all-hold", action="store_true", help="leave out the failing visibility entry")
    parser.add_argument("--demo", action="store_true", help="write the demo's own seven events")
    parser.add_argument("--rooms", type=int, default=0,
                        help="name the generated investigation's rooms Room01 to RoomNN and their things")
    args = parser.parse_args()
    text = DEMO if args.demo else bench_file(args.events, args.all_hold, args.rooms)
    with open(args.file, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
