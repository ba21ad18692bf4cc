"""Levels for the soak with machinery in them: the test fixtures' levels, and small random
levels made from a seed with lifts, shuttling platforms, their floor switches, laser gates
with their panels, laser camera marks, a security camera, guards on patrol, pickups and
raised ledges.

A generated level is a walled floor (the outer wall three high, as the training levels'
`#`), columns one or two high, a raised ledge two high in a corner with a lift beside it,
and one or two platforms shuttling along the floor one cell above it; guards patrol
between free cells. Every entry stands in a cell of its own kind, out of the blocks, and
the level is one the game's checker takes (tools/soak checks that before it plays it).
"""

import json
import random
from pathlib import Path

WALL = 3
LEDGE = 2


def fixture_levels(root):
    """The fixtures' level files that have machinery or guards: {name: path}."""
    found = {}
    for path in sorted(Path(root, "tests", "fixtures").glob("*/training*.txt")):
        spec = json.loads(path.read_text(encoding="utf-8"))
        if any(spec.get(k) for k in ("platforms", "laserGates", "cameras", "laserCameraMarks",
                                      "guards", "switches")):
            found["%s-%s" % (path.parent.name, path.stem)] = path
    return found


class Cells:
    """Which cells of the floor are taken, by what kind."""

    def __init__(self, rng, width, depth):
        self.rng, self.width, self.depth = rng, width, depth
        self.blocks = set()
        self.used = set()  # (x, z) of the floor level taken by an entry or kept clear

    def free(self, x, z):
        return (0 < x < self.width - 1 and 0 < z < self.depth - 1 and (x, 1, z) not in
                self.blocks and (x, z) not in self.used)

    def take(self, margin=1):
        """A free cell of the floor, with free cells round it for `margin` cells."""
        for _ in range(500):
            x = self.rng.randint(1 + margin, self.width - 2 - margin)
            z = self.rng.randint(1 + margin, self.depth - 2 - margin)
            if all(self.free(x + dx, z + dz) for dx in range(-margin, margin + 1)
                   for dz in range(-margin, margin + 1)):
                self.used.add((x, z))
                return x, z
        raise RuntimeError("no free cell left in a %dx%d level" % (self.width, self.depth))


def walls_and_floor(cells):
    w, d = cells.width, cells.depth
    for x in range(w):
        for z in range(d):
            cells.blocks.add((x, 0, z))
            if x in (0, w - 1) or z in (0, d - 1):
                cells.blocks.update((x, y, z) for y in range(1, WALL + 1))


def ledge(cells):
    """A ledge two high in the corner of low x and z; returns a lift that climbs onto it."""
    rng = cells.rng
    lw, ld = rng.randint(3, 5), rng.randint(3, 5)
    for x in range(1, 1 + lw):
        for z in range(1, 1 + ld):
            cells.blocks.update((x, y, z) for y in range(1, LEDGE + 1))
    # The lift stands against the ledge's side, its top at the ledge's height when up.
    lx, lz = 1 + lw, rng.randint(1, ld)
    for x, z in ((lx, lz), (lx + 1, lz)):
        cells.used.add((x, z))
    return {"code": 1, "points": [[lx, 1, lz], [lx, LEDGE, lz]],
            "speed": rng.choice([0.5, 1, 2, 4]), "stopTime": rng.randint(0, 3),
            "stat": rng.randint(0, 3)}, (lx + 1, lz)


def columns(cells, count):
    rng = cells.rng
    for _ in range(count):
        x, z = cells.take(margin=0)
        cells.used.discard((x, z))
        cells.blocks.update((x, y, z) for y in range(1, rng.randint(1, 2) + 1))


def shuttle(cells, code):
    """A platform one cell above the floor going back and forth along x or z."""
    rng = cells.rng
    for _ in range(200):
        x, z = rng.randint(2, cells.width - 3), rng.randint(2, cells.depth - 3)
        dx, dz = rng.choice([(1, 0), (0, 1)])
        n = rng.randint(2, 6)
        path = [(x + dx * i, z + dz * i) for i in range(n)]
        if all(cells.free(px, pz) for px, pz in path):
            cells.used.update(path)
            points = [[path[0][0], 1, path[0][1]], [path[-1][0], 1, path[-1][1]]]
            if rng.random() < 0.3:  # a dog-leg: a third point off the line
                ex, ez = path[-1][0] + dz, path[-1][1] + dx
                if cells.free(ex, ez):
                    cells.used.add((ex, ez))
                    points.append([ex, 1, ez])
            return {"code": code, "points": points, "speed": rng.choice([0.5, 1, 2, 3, 4]),
                    "stopTime": rng.randint(0, 2), "stat": rng.randint(0, 3)}
    return None


def guards(cells, count):
    rng = cells.rng
    placed, paths, ids = [], [], []
    for i in range(count):
        x, z = cells.take(margin=0)
        placed.append([float(x), 1.0, float(z), float(rng.choice([0, 90, 180, 270])),
                       float(rng.randint(0, 5))])
        points = [{"x": float(x), "y": 1.0, "z": float(z)}]
        for _ in range(rng.randint(1, 3)):
            px, pz = cells.take(margin=0)
            points.append({"x": float(px), "y": 1.0, "z": float(pz)})
        paths.append({"pathId": "g%d" % i, "paths": points})
        ids.append("g%d" % i)
    return placed, paths, ids


def generate(seed):
    """The level of a seed, as the JSON object a level file holds."""
    rng = random.Random(seed)
    cells = Cells(rng, rng.randint(14, 22), rng.randint(14, 22))
    walls_and_floor(cells)
    lift, lift_switch = ledge(cells)
    columns(cells, rng.randint(3, 10))
    players = [[x, 1, z] for x, z in (cells.take() for _ in range(rng.randint(1, 4)))]
    platforms = [lift] + [p for p in (shuttle(cells, 2 + i) for i in range(rng.randint(1, 2)))
                          if p]
    switches = [{"code": 1, "position": [lift_switch[0], 1, lift_switch[1]]}]
    for p in platforms[1:]:
        x, z = cells.take(margin=0)
        switches.append({"code": p["code"], "position": [x, 1, z]})
    gates = []
    for _ in range(rng.randint(1, 2)):
        x, z = cells.take()
        gate = {"position": [x, 1, z], "yaw": rng.choice([0, 90, 180, 270]),
                "color": rng.randint(0, 5), "startOn": rng.random() < 0.8}
        if rng.random() < 0.8:
            px, pz = cells.take(margin=0)
            gate["panel"] = [px, 1, pz]
        gates.append(gate)
    marks = [[x, 1, z] for x, z in (cells.take(margin=0) for _ in range(rng.randint(1, 4)))]
    placed, paths, ids = guards(cells, rng.randint(0, 3))
    gx, gz = cells.take(margin=0)
    pickups = [[x, 1, z, rng.choice([1, 4])] for x, z in
               (cells.take(margin=0) for _ in range(rng.randint(0, 3)))]
    camera = [float(cells.width // 2), float(WALL + 1), 0.5, 0.0]
    guns = [[x, 1, z, rng.choice([2, 3])] for x, z in
            (cells.take(margin=0) for _ in range(rng.randint(0, 2)))]
    return {
        "staticBLocks": sorted([list(c) for c in cells.blocks]),
        "staticRamps": [],
        "players": players,
        "endGoal": [[gx, 1, gz]],
        "guards": placed,
        "cameras": [camera] if rng.random() < 0.7 else [],
        "weaponsPickup": pickups,
        "gunPickups": guns,
        "objectives": [{"type": 1, "count": 0}],
        "mapGuardPaths": paths,
        "guardsPathIds": ids,
        "tips": "A soak level from seed %d." % seed,
        "platforms": platforms,
        "switches": switches,
        "laserGates": gates,
        "laserCameraMarks": marks,
    }
