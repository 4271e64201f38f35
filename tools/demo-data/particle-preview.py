#!/usr/bin/env python3
"""Draws particle systems over a picture as the engine would show them after
some seconds, for looking at a definition file without the game.

  particle-preview.py BACKGROUND OUTPUT SECONDS TEXTURE-DIR FILE@X,Y ...

Each FILE is a particle definition (.psys) fired at X,Y; the simulation
follows the engine's rules (fixed steps, emission, accelerations, colour and
size over the life) with a seeded random generator, and ImageMagick draws the
live particles (blend mode 1 adds, any other blends by alpha).
"""

import math
import os
import random
import subprocess
import sys

DEFAULTS = {
    "max_particles": [100], "fps": [0], "emitter_type": [0], "emitter_life": [-1.0],
    "emitter_size": [0.0, 0.0], "emitter_angle": [0.0], "emit_per_sec": [30], "blend_mode": [0],
    "spread": [0.0, 6.2831855], "spread_relative": [0], "spin_by_dir": [0],
    "particle_life": [2.0, 3.0], "gravity": [0.0, 0.0], "wind": [0.0, 0.0], "radial_acc": [0.0, 0.0],
    "tangential_acc": [0.0, 0.0], "velocity": [30.0, 50.0], "spin": [0.0, 0.0, 0.0],
    "size": [1.0, 0.0, 0.0], "color": ["FFFFFFFF", "00FFFFFF", 0.0, 0.0], "texture": [None],
}


def read_psys(path):
    params = {k: list(v) for k, v in DEFAULTS.items()}
    for line in open(path, encoding="utf-8"):
        words = line.split()
        if not words or words[0] not in params:
            continue
        key, values = words[0], words[1:]
        for i, v in enumerate(values[: len(params[key])]):
            if key == "texture" or (key == "color" and i < 2):
                params[key][i] = v
            else:
                params[key][i] = float(v)
    return params


def colour(word):
    v = int(word, 16)
    return [((v >> 16) & 255) / 255, ((v >> 8) & 255) / 255, (v & 255) / 255, ((v >> 24) & 255) / 255]


def simulate(p, fire, seconds, rnd):
    randf = lambda a, b: a + (b - a) * rnd.random()
    live, clock, emission_clock, start = [], 0.0, 0.0, 0.0
    rate, life = int(p["emit_per_sec"][0]), p["emitter_life"][0]
    active = life != 0
    c0, c1 = colour(p["color"][0]), colour(p["color"][1])
    step = 1.0 / p["fps"][0]
    limit = min(int(p["max_particles"][0]), 1000)
    ex, ey = fire
    ca, sa = math.cos(p["emitter_angle"][0]), math.sin(p["emitter_angle"][0])

    def emit(n):
        for _ in range(n):
            if len(live) >= limit:
                return
            q = {"birth": clock, "life": randf(*p["particle_life"])}
            q["radial"] = randf(*p["radial_acc"])
            q["tangential"] = randf(*p["tangential_acc"])
            q["acc"] = (randf(*p["wind"]), randf(*p["gravity"]))
            s0, s1, sv = p["size"]
            q["size"] = s0 + (s1 - s0) * randf(0, sv)
            q["dsize"] = (s1 - q["size"]) / q["life"]
            t = randf(0, p["color"][2])
            col = [c0[i] + (c1[i] - c0[i]) * t for i in range(3)]
            col.append(c0[3] + (c1[3] - c0[3]) * randf(0, p["color"][3]))
            q["col"], q["dcol"] = col, [(c1[i] - col[i]) / q["life"] for i in range(4)]
            a = randf(*p["spread"])
            d = (math.cos(a), math.sin(a))
            v = randf(*p["velocity"])
            q["dir"], q["vel"] = d, [d[0] * v, d[1] * v]
            r0, r1, rv = p["spin"]
            q["rot"] = r0 + (r1 - r0) * randf(0, rv)
            q["drot"] = (r1 - q["rot"]) / q["life"]
            sx, sy = p["emitter_size"]
            kind = int(p["emitter_type"][0])
            if kind == 1:
                u, w = randf(-sx, sx), randf(-sy, sy)
                q["pos"] = [ex - ca * u + sa * w, ey - sa * u - ca * w]
                q["origin"] = list(q["pos"])
            elif kind == 2:
                u = randf(-sx, sy)
                q["pos"] = [ex + ca * u, ey + sa * u]
                q["origin"] = list(q["pos"])
            else:
                dd = randf(sx, sy)
                q["pos"] = [ex + d[0] * dd, ey + d[1] * dd]
                q["origin"] = [ex, ey]
            live.append(q)

    while clock + step <= seconds:
        clock += step
        for q in list(live):
            if clock - q["birth"] >= q["life"]:
                live.remove(q)
                continue
            d = q["dir"]
            q["vel"][0] += d[0] * step * q["radial"] - d[1] * step * q["tangential"] + q["acc"][0] * step
            q["vel"][1] += d[1] * step * q["radial"] + d[0] * step * q["tangential"] + q["acc"][1] * step
            q["col"] = [q["col"][i] + q["dcol"][i] * step for i in range(4)]
            q["size"] += q["dsize"] * step
            q["pos"][0] += q["vel"][0] * step
            q["pos"][1] += q["vel"][1] * step
            dx, dy = q["pos"][0] - q["origin"][0], q["pos"][1] - q["origin"][1]
            n = math.hypot(dx, dy)
            if n:
                q["dir"] = (dx / n, dy / n)
            q["rot"] += q["drot"] * step
        if active and rate:
            n = max(0, int(rate * (clock - emission_clock)))
            emission_clock += n / rate
            emit(n)
        if active and life > 0 and clock - start >= life:
            active = False
    return live


def main():
    background, output, seconds, textures = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
    args = ["convert", background, "-gravity", "center"]
    size = subprocess.run(["identify", "-format", "%w %h", background], capture_output=True, text=True).stdout.split()
    cw, ch = int(size[0]), int(size[1])
    rnd = random.Random(1)
    for spec in sys.argv[5:]:
        path, at = spec.rsplit("@", 1)
        fire = tuple(float(v) for v in at.split(","))
        p = read_psys(path)
        tex = os.path.join(textures, p["texture"][0] + ".png")
        tw, th = (int(v) for v in subprocess.run(["identify", "-format", "%w %h", tex],
                                                 capture_output=True, text=True).stdout.split())
        additive = int(p["blend_mode"][0]) == 1
        for q in simulate(p, fire, seconds, rnd):
            w, h = max(1, round(tw * q["size"])), max(1, round(th * q["size"]))
            r, g, b, a = (min(1.0, max(0.0, c)) for c in q["col"])
            sprite = ["(", tex, "-resize", "%dx%d!" % (w, h), "-background", "none",
                      "-rotate", "%.2f" % math.degrees(q["rot"]),
                      "-fill", "rgb(%d,%d,%d)" % (r * 255, g * 255, b * 255), "-colorize", "100",
                      "-channel", "A", "-evaluate", "multiply", "%.4f" % a, "+channel"]
            if additive:
                sprite += ["-background", "black", "-alpha", "remove"]
            sprite += [")", "-geometry", "%+d%+d" % (q["pos"][0] - cw / 2, q["pos"][1] - ch / 2),
                       "-compose", "plus" if additive else "over", "-composite"]
            args += sprite
    subprocess.run(args + [output], check=True)


if __name__ == "__main__":
    main()
