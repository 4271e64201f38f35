#!/usr/bin/env python3
"""Fails when a source file includes a header of an area it may not use.

The areas and what each may include are the vorn_area() calls of
code/CMakeLists.txt: a file of an area may include headers of its own area
and of the areas named in its DEPS, nothing else (no upward includes, and
no reaching past a layer that is not named, such as the game including the
platform layer). ${NAME} in a call stands for the words of an earlier
set(NAME ...) or for VORN_PUZZLE_AREAS, the puzzle rooms' areas.
vorn_puzzles(DEPS ...) declares, as cmake/VornAreas.cmake does, one area
game_puzzle_<folder> for every folder of code/game/puzzles but the shared ones (PUZZLE_SHARED),
each with those DEPS. Run from anywhere; prints each offending line and
exits 1.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CODE = ROOT / "code"


PUZZLES = "game/puzzles"
# The shared folders: the kit and the bases several rooms derive from.
PUZZLE_SHARED = ("kit", "victimid", "testbench", "register")


def puzzle_rooms():
    """The puzzle room folders, as cmake/VornAreas.cmake finds them."""
    base = CODE / PUZZLES
    if not base.is_dir():
        return []
    return sorted(d.name for d in base.iterdir() if d.is_dir() and d.name not in PUZZLE_SHARED)


def declared(areas, name, deps):
    """As in the build, an area names only areas declared before it, so the
    areas cannot include each other in a circle."""
    for dep in deps:
        if dep not in areas:
            sys.exit(f"check-layers: {name} names {dep}, which is not declared before it")


def read_areas():
    text = (CODE / "CMakeLists.txt").read_text()
    text = re.sub(r"#[^\n]*", "", text)
    areas = {}
    # As cmake/VornAreas.cmake sets it: the puzzle rooms' areas, for the
    # floor that enters them into the room factory.
    variables = {"VORN_PUZZLE_AREAS": [f"game_puzzle_{room}" for room in puzzle_rooms()]}
    for match in re.finditer(r"(?<![\w])(set|vorn_area|vorn_puzzles)\(([^)]*)\)", text):
        command = match.group(1)
        words = []
        for word in match.group(2).split():
            ref = re.fullmatch(r"\$\{(\w+)\}", word)
            words.extend(variables.get(ref.group(1), []) if ref else [word])
        if command == "set":
            if words:
                variables[words[0]] = words[1:]
            continue
        if command == "vorn_puzzles":
            deps = words[1:] if words[:1] == ["DEPS"] else []
            declared(areas, "vorn_puzzles", deps)
            for room in puzzle_rooms():
                areas[f"game_puzzle_{room}"] = (f"{PUZZLES}/{room}", deps, False)
            continue
        name, rest = words[0], words[1:]
        folder, deps, key, recurse = None, [], None, False
        for word in rest:
            if word == "RECURSE":
                recurse, key = True, None
            elif word in ("DIR", "DEPS", "PRIVATE_LIBS", "PUBLIC_LIBS"):
                key = word
            elif key == "DIR":
                folder = word
            elif key == "DEPS":
                deps.append(word)
        if folder is None:
            sys.exit(f"check-layers: area {name} has no DIR")
        declared(areas, name, deps)
        areas[name] = (folder, deps, recurse)
    if not areas:
        sys.exit("check-layers: no vorn_area() calls found in code/CMakeLists.txt")
    return areas


def area_of(path, folders, recursive):
    """The area whose folder holds `path` (the longest match): directly, or
    anywhere below it for an area that takes in its sub-folders."""
    best = None
    for name, folder in folders.items():
        base = pathlib.PurePosixPath(folder)
        holds = path.parent == base or (name in recursive and base in path.parents)
        if holds and (best is None or len(folder) > len(folders[best])):
            best = name
    return best


def main():
    areas = read_areas()
    folders = {name: folder for name, (folder, _, _) in areas.items()}
    recursive = {name for name, (_, _, recurse) in areas.items() if recurse}
    include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
    problems = []
    unowned = []
    for file in sorted(CODE.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        rel = pathlib.PurePosixPath(file.relative_to(CODE).as_posix())
        own = area_of(rel, folders, recursive)
        if own is None:
            unowned.append(str(rel))
            continue
        allowed = {own, *areas[own][1]}
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            m = include.match(line)
            if not m:
                continue
            target = area_of(pathlib.PurePosixPath(m.group(1)), folders, recursive)
            if not (CODE / m.group(1)).is_file():
                problems.append(f"code/{rel}:{number}: {m.group(1)} does not exist")
            elif target is None:
                problems.append(f"code/{rel}:{number}: {m.group(1)} is in no area")
            elif target not in allowed:
                problems.append(f"code/{rel}:{number}: area '{own}' may not include {m.group(1)} (area '{target}')")
    for rel in unowned:
        problems.append(f"code/{rel}: file in a folder that is no area")
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} problem(s)")
        return 1
    game = [name for name in areas if name == "game" or name.startswith("game_")]
    print(f"check-layers: game areas, bottom up: {' '.join(game)}")
    print(f"check-layers: {len(areas)} areas, includes run one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
