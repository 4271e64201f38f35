#!/usr/bin/env python3
"""Makes a data tree for timing Play: a copy of the demo's tree whose first
investigation, "Bench", has ROOMS rooms of 40 items each and three
personages with scripts for every room, in the formats of the demo's
investigation (GameData/Investigations/Demo).

    tools/bench/make-investigation-fixture.py DIR [--rooms N] [--source DATA]

DIR must not exist yet or be empty; `kbv --home DIR` runs it. The demo's
investigation stays in the list after "Bench". The pictures are drawn with
ImageMagick with fixed seeds, so two runs give the same pictures.

Every room holds:
  - 30 hidden objects at difficulty levels 0, 1 and 2, three of them the
    group "Coins": 28 lines, of which the three personages draw 24;
  - the quest items Key, Ring and Badge (each with its inventory picture)
    and Note, which the chest shows when the key opens it;
  - the chest (shut and open), the lamp and its light, a clock and a vase;
  - a background of 845 x 768 (JPEG) and 44 pictures of 24 to 380 pixels.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PERSONAGES = ["Alice", "Bob", "Carol"]
# Per personage: how many hidden objects it looks for, and how hard.
COUNTS = {"Alice": 8, "Bob": 8, "Carol": 8}
DIFFICULTY = {"Alice": 1, "Bob": 2, "Carol": 3}
HIDDEN_SINGLES = 27
COINS = 3
ROOM_W, ROOM_H = 845, 768
INVESTIGATION = "Bench"


def room_name(index):
    return "Room%02d" % (index + 1)


def room_items(rng):
    """The room's items in drawing order: (section, picture, keys, size)."""
    items = []

    def size(low, high):
        return rng.randint(low, high), rng.randint(low, high)

    for n in range(1, HIDDEN_SINGLES + 1):
        items.append(("Thing%02d" % n, "thing%02d" % n,
                      [("IsISpyItem", "1"), ("DiffLevel", str(n % 3))], size(24, 110)))
    for n in range(1, COINS + 1):
        items.append(("Coin%d" % n, "coin%d" % n,
                      [("IsISpyItem", "1"), ("DiffLevel", "1"), ("ISpyGroup", "Coins")], size(20, 40)))
    items += [
        ("LampGlow", "lamp_glow", [("Visible", "0")], (380, 300)),
        ("Lamp", "lamp", [("Class", "Container"), ("ContainerShow", "LampGlow")], (100, 140)),
        ("Chest", "chest", [("Class", "Container"), ("UsedItem", "Key"), ("AutoActivateOnUnlock", "1"),
                            ("IsWinItem", "UNLOCKED"), ("ContainerShow", "ChestOpen,Note"),
                            ("ContainerHide", "Chest")], (160, 120)),
        ("ChestOpen", "chest_open", [("Visible", "0")], (160, 120)),
        ("Note", "note", [("IsQuestItem", "1"), ("Visible", "0")], (56, 38)),
        ("Key", "key", [("IsQuestItem", "1")], (40, 16)),
        ("Ring", "ring", [("IsQuestItem", "1")], (26, 22)),
        ("Badge", "badge", [("IsQuestItem", "1")], (34, 40)),
        ("Clock", "clock", [], (90, 180)),
        ("Vase", "vase", [], (70, 130)),
    ]
    return items


# Inventory pictures, named after the item's picture.
ICONS = ["key", "ring", "badge", "note"]


def convert(args):
    subprocess.run(["convert"] + args, check=True)


def picture_jobs(images, seed, items):
    """ImageMagick command lines for the room's pictures."""
    jobs = [["-seed", str(seed), "-size", "%dx%d" % (ROOM_W, ROOM_H), "plasma:fractal", "-blur", "0x2",
             "-quality", "90", os.path.join(images, "background.jpg")]]
    for n, (_, picture, _, (w, h)) in enumerate(items):
        # A painted-looking thing cut out with a soft edge.
        jobs.append(["-seed", str(seed * 100 + n + 1), "-size", "%dx%d" % (w, h), "plasma:fractal", "-blur", "0x1",
                     "(", "-size", "%dx%d" % (w, h), "xc:black", "-fill", "white", "-draw",
                     "ellipse %d,%d %d,%d 0,360" % (w // 2, h // 2, max(1, w // 2 - 1), max(1, h // 2 - 1)),
                     "-blur", "0x1", ")", "-alpha", "off", "-compose", "copy_opacity", "-composite",
                     "-define", "png:exclude-chunks=date,time", "PNG32:" + os.path.join(images, picture + ".png")])
    for n, icon in enumerate(ICONS):
        jobs.append(["-seed", str(seed * 100 + 90 + n), "-size", "64x64", "plasma:fractal", "-blur", "0x1",
                     "(", "-size", "64x64", "xc:black", "-fill", "white", "-draw", "circle 32,32 32,2", ")",
                     "-alpha", "off", "-compose", "copy_opacity", "-composite",
                     "-define", "png:exclude-chunks=date,time",
                     "PNG32:" + os.path.join(images, icon + "_icon.png")])
    return jobs


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def make_room(inv, lang, index, jobs):
    name = room_name(index)
    rng = random.Random(1000 + index)
    folder = os.path.join(inv, name)
    images = os.path.join(folder, "Images")
    os.makedirs(images)
    items = room_items(rng)

    write(os.path.join(folder, "room.ini"), "; A generated room for timing the load.\n\n[Room]\nClass = RoomBase\n")

    lines = ["background.jpg 0565 8888"]
    lines += ["%s.png 8888 8888" % picture for _, picture, _, _ in items]
    lines += ["%s_icon.png 8888 8888" % icon for icon in ICONS]
    write(os.path.join(images, "_images.list"), "\n".join(lines) + "\n")

    objects = ["; The room's pictures in the order they are drawn.", ""]
    for _, picture, _, (w, h) in items:
        x = rng.randint(0, ROOM_W - w)
        y = rng.randint(0, ROOM_H - h)
        objects += ["[%s]" % picture, "Class = image", "Image = %s" % picture, "X = %d" % x, "Y = %d" % y]
        if picture == "lamp_glow":
            objects.append("AlphaClick = 255")
        objects.append("")
    write(os.path.join(folder, "objects.ini"), "\n".join(objects))

    sections = ["; The room's things.", ""]
    for section, picture, keys, _ in items:
        # The class first, as the demo writes it.
        sections.append("[%s]" % section)
        sections += ["%s = %s" % key for key in keys if key[0] == "Class"]
        sections.append("Object = %s" % picture)
        sections += ["%s = %s" % key for key in keys if key[0] != "Class"]
        sections.append("")
    write(os.path.join(folder, "items.ini"), "\n".join(sections))

    low = name.lower()
    for personage in PERSONAGES:
        p = personage.lower()
        quest = {"Alice": "Key,Note", "Bob": "Ring", "Carol": "Badge"}[personage]
        ai = [
            "; What %s says and does in %s." % (personage, name), "",
            "[ROOM]",
            "FirstEnter = %s_%s_first" % (low, p),
            "EnterToRoom = %s_%s_enter" % (low, p),
            "RoomTask = %s_task" % low,
            "ISpyItemsCount = %d" % COUNTS[personage],
            "ISpyDiffLevel = %d" % DIFFICULTY[personage],
            "QuestItemsToFind = %s" % quest,
            "MustClickItems = Lamp",
            "MustUseItems = Chest",
            "",
            "[Key]", "About = key_about", "UseTo = %s:Chest" % name, "SuccessApply = key_used", "",
            "[Chest]", "BadUse = chest_locked", "",
            "[Note]", "About = note_about", "ClickUse = EVIDENCE", "UseTo = NONE", "",
            "[Lamp]", "UseTo = ONESELF", "ClickUse = lamp_on", "ChangeItemInfoAtUse = ClickUse:lamp_lit", "",
        ]
        write(os.path.join(folder, personage + ".ai"), "\n".join(ai))

    texts = ['%s_task "Search room %d:"' % (low, index + 1)]
    for personage in PERSONAGES:
        p = personage.lower()
        texts.append('%s_%s_first "%s looks round room %d for the first time."' % (low, p, personage, index + 1))
        texts.append('%s_%s_enter "%s is back in room %d."' % (low, p, personage, index + 1))
    write(os.path.join(lang, name, "room.txt"), "\n".join(texts) + "\n")

    words = []
    for section, _, keys, _ in items:
        if ("IsISpyItem", "1") in keys and not any(k == "ISpyGroup" for k, _ in keys):
            words.append('%s "Thing number %s"' % (section, section[5:]))
    words += ['Coins_%d "%d coins"' % (n, n) if n > 1 else 'Coins_1 "1 coin"' for n in range(1, COINS + 1)]
    words += ['Key "Small key"', 'Note "Note"', 'Ring "Ring"', 'Badge "Badge"',
              'Lamp "Light the lamp"', 'Chest "Open the chest"',
              'key_about "A small key. It looks like it fits the chest."', 'key_used "The chest is open."',
              'chest_locked "Locked. I need the key."', 'note_about "A folded note."',
              'lamp_on "Let there be light."', 'lamp_lit "The lamp is already lit."']
    write(os.path.join(lang, name, "items.txt"), "\n".join(words) + "\n")

    jobs += picture_jobs(images, index + 1, items)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--rooms", type=int, default=10)
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                         "data"))
    args = parser.parse_args()

    if os.path.exists(args.dir) and os.listdir(args.dir):
        sys.exit("make-investigation-fixture: %s is not empty" % args.dir)
    shutil.copytree(args.source, args.dir, dirs_exist_ok=True)

    investigations = os.path.join(args.dir, "GameData", "Investigations")
    inv = os.path.join(investigations, INVESTIGATION)
    lang = os.path.join(args.dir, "GameData", "Language", "English", "Investigations", INVESTIGATION)
    os.makedirs(inv)
    with open(os.path.join(investigations, "_investigations.list"), encoding="utf-8") as listed:
        others = [line for line in listed.read().splitlines() if line.strip() and line.strip() != INVESTIGATION]
    write(os.path.join(investigations, "_investigations.list"), "\n".join([INVESTIGATION] + others) + "\n")

    rooms = [room_name(i) for i in range(args.rooms)]
    write(os.path.join(inv, "_investigation.ini"),
          "; A generated investigation for timing the load.\n\n[Main]\nStartRoom = %s\n\n[Personages]\n"
          "PersonagesList = %s\nStartPersonages = %s\n" % (rooms[0], ",".join(PERSONAGES), PERSONAGES[0]))
    write(os.path.join(inv, "_rooms.list"), "\n".join(rooms) + "\n")
    for personage in PERSONAGES:
        write(os.path.join(inv, personage + ".ai"),
              "[INVESTIGATION]\nInvTask = bench_task\nEvidencesToFind = Note\n")
    write(os.path.join(lang, "investigation.txt"), 'bench_task "Find out what the rooms hide."\nNote "A note"\n')

    jobs = []
    for index in range(args.rooms):
        make_room(inv, lang, index, jobs)
    with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        list(pool.map(convert, jobs))
    print("made in %s: investigation %s, %d rooms, %d pictures" % (args.dir, INVESTIGATION, args.rooms, len(jobs)))


if __name__ == "__main__":
    main()
