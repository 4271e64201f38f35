#!/usr/bin/env python3
"""Writes a rose garden close-up with FLYING flying bodies for the physics
frame benchmark (tools/bench/PhysicsFrameBench.cpp):

    make-rose-fixture.py DEST FLYING [DEMO_ROOM]

DEST is the room's folder. With DEMO_ROOM (the demo's zoom_RoseGarden) the
room is the demo's close-up, its pictures and sounds linked, with FLYING - 9
more flying items added (the petals' pictures, strewn over the upper half);
without it, a stand-in of the same shape (a leaf, three insects, a rose of
five petals, the mark and the stain) drawn here as plain shapes.
"""
import os
import subprocess
import sys

# The demo's shape: the leaf and three insects fly; five petals fall once the
# leaf passes the mark; a gust from the left, a little upward.
STAND_IN_ROOM = """[Room]
Class = GardenRoseRoom

[BugsSettings]
Items = BUG1,BUG2,BUG3

[Rose]
Items = PETAL1,PETAL2,PETAL3,PETAL4,PETAL5

[Animation]
speed = 1
Items = LEAF,BUG1,BUG2,BUG3

[PhysEngine]
engine.g = 120
engine.wind_speed.x = 220
engine.wind_speed.y = -40
"""

# name, picture, x, y, width, height, colour, visible
STAND_IN_ITEMS = [
    ("BLOOD", "blood", 270, 452, 120, 40, "#5a1010", True),
    ("LEAF_SHADOW", "leaf_shadow", 280, 176, 140, 60, "#203018", True),
    ("ROSE", "rose", 300, 200, 90, 60, "#b02040", True),
    ("CENTER", "center", 336, 236, 4, 4, "#000000", False),
    ("LEAF", "leaf", 266, 150, 160, 70, "#3c7a2c", True),
    ("LISTBUG1", "listbug1", 306, 180, 24, 18, "#2c5a20", False),
    ("LISTBUG2", "listbug2", 358, 200, 24, 18, "#2c5a20", False),
    ("LISTBUG3", "listbug3", 396, 174, 24, 18, "#2c5a20", False),
    ("BUG1", "bug1", 112, 470, 24, 18, "#3a6a40", True),
    ("BUG2", "bug2", 594, 330, 24, 18, "#3a6a40", True),
    ("BUG3", "bug3", 468, 410, 24, 18, "#3a6a40", True),
]
PETALS = [("PETAL%d" % (i + 1), "petal%d" % (i + 1), x, y) for i, (x, y) in
          enumerate([(300, 200), (348, 200), (300, 244), (340, 244), (366, 244)])]
# mass, friction coefficient, start speed of the demo's bodies.
STAND_IN_BODIES = {
    "LEAF": (2, 0.5, 20, -30), "BUG1": (2, 0.55, 10, -20), "BUG2": (2.2, 0.5, 30, -40),
    "BUG3": (1.8, 0.5, 0, -10), "PETAL1": (1, 0.25, -30, -20), "PETAL2": (1.1, 0.25, 20, -40),
    "PETAL3": (0.9, 0.3, -50, 0), "PETAL4": (1, 0.28, 0, -30), "PETAL5": (1.2, 0.25, 40, -10),
}


def body(name, mass, k, vx, vy):
    return ("\n[%s]\nmass = %g\nfrict_kf = %g\nfriction = LINE\nangle.x = 0\nangle.y = 0\nspeed.x = %g\n"
            "speed.y = %g\ncoord.x = 0\ncoord.y = 0\n" % (name, mass, k, vx, vy))


def stand_in(dest):
    images = os.path.join(dest, "Images")
    os.makedirs(images)
    os.makedirs(os.path.join(dest, "Sounds"))
    room = STAND_IN_ROOM + "".join(body(n, *b) for n, b in STAND_IN_BODIES.items())
    items, objects, pictures = "", "", [("background", 720, 560, "#6a5a48")]
    for name, picture, x, y, w, h, colour, visible in STAND_IN_ITEMS + [p + (40, 28, "#d04060", True)
                                                                         for p in PETALS]:
        items += "\n[%s]\nObject = %s\n%s" % (name, picture, "" if visible else "Visible = 0\n")
        objects += "\n[%s]\nClass = image\nImage = %s\nX = %d\nY = %d\n" % (picture, picture, x, y)
        pictures.append((picture, w, h, colour))
    listing = ""
    for picture, w, h, colour in pictures:
        subprocess.run(["convert", "-size", "%dx%d" % (w, h), "xc:" + colour, "PNG32:" + picture + ".png"],
                       cwd=images, check=True)
        listing += "%s.png 8888 8888\n" % picture
    with open(os.path.join(images, "_images.list"), "w") as f:
        f.write(listing)
    with open(os.path.join(dest, "Sounds", "_sounds.list"), "w") as f:
        f.write("")
    return room, items, objects


def main():
    dest, flying = sys.argv[1], int(sys.argv[2])
    demo = sys.argv[3] if len(sys.argv) > 3 and os.path.isdir(sys.argv[3]) else None
    os.makedirs(dest)
    if demo:
        for name in ("Images", "Sounds", "Tovah.ai"):
            if os.path.exists(os.path.join(demo, name)):
                os.symlink(os.path.abspath(os.path.join(demo, name)), os.path.join(dest, name))
        room, items, objects = (open(os.path.join(demo, n)).read() for n in ("room.ini", "items.ini", "objects.ini"))
    else:
        room, items, objects = stand_in(dest)

    extra = ["FLY%d" % i for i in range(1, flying - 9 + 1)]
    lines, section = [], ""
    for line in room.splitlines():
        stripped = line.strip()
        if stripped.startswith("["):
            section = stripped
        elif section == "[Animation]" and stripped.startswith("Items") and extra:
            line = line.rstrip() + "," + ",".join(extra)
        lines.append(line)
    room = "\n".join(lines) + "\n"
    for i, name in enumerate(extra):
        room += body(name, 1 + (i % 5) * 0.25, 0.3 + (i % 4) * 0.05, (i * 37) % 80 - 40, -((i * 53) % 60))
        picture = "fly%d" % (i + 1)
        items += "\n[%s]\nObject = %s\n" % (name, picture)
        objects += "\n[%s]\nClass = image\nImage = petal%d\nX = %d\nY = %d\n" % (
            picture, 1 + i % 5, 20 + (i * 41) % 660, 20 + (i * 29) % 260)
    for name, text in (("room.ini", room), ("items.ini", items), ("objects.ini", objects)):
        with open(os.path.join(dest, name), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
