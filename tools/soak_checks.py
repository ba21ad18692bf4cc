"""Where the soak's members, guards and platforms stand, judged from the level file and
the trace alone (the trace's `players`, `guards` and `platforms` positions; a position is
a character's feet, or a platform block's centre).

A level's block of cell (x, y, z) is the unit cube centred there; a character is an
upright capsule 0.3 in radius, 1.8 high from its feet, or 0.76 high centred on its
position while a member crouches (`isCrouched`): a crouch lifts the object by the
difference at the member's next move, and not at all while he fires, so a crouched
member's feet are taken to be at either height, and a check fails only if it fails at
both. Each trace line of a level in play gives every living, waking character a verdict (a
dead body sinks as it falls, and lies where it fell, and so does a guard knocked out or
darted, whose body sinks a unit into the floor until he is put back where he fell as he
wakes; a climbing member goes over the block's edge in a straight line), and a run fails
on:

- inside a block: the capsule's axis, at knee and waist height, inside a static block
  for three frames in a row (an axis a hair inside a face is not; a capsule beside a
  wall keeps its axis 0.3 from it);
- below the floor it stood on: a character that stood on a static block is later well
  below its top while still over the middle of it (it went through it, it did not step
  off);
- standing on nothing: a character that has not moved up or down for 30 frames in a row
  with nothing under its footprint: no block, ramp, platform or other character's head
  within reach of its feet. A fall moves down every frame, so a member in mid-fall is
  never judged; paused frames are not judged either, as nothing moves in them;
- a platform off its path: a platform's centre more than a quarter unit from the line
  through its points.

A jump of more than two units in one frame (a retry, a new level), or any move at all in a
paused frame (where only a retry, from the pause panel or from an outcome panel up under
the pause, puts anyone back at his start), starts a character's record again.
"""

import math

RADIUS = 0.3
FOOT = RADIUS + 0.05  # a footprint a little wider than the capsule: edges hold it
BELOW_TOP = 0.35  # a capsule's round bottom on an edge sits this far under the top
# The controller's skin, a floor switch's plate, and a member who stands up while firing:
# he is not lowered until the shot ends, his feet 0.16 to 0.18 above the floor.
ABOVE_TOP = 0.2
STILL = 0.002  # units a frame of vertical motion that count as none
STILL_FRAMES = 30
INSIDE_FRAMES = 3
SANK = 0.45
OFF_PATH = 0.25
JUMP = 2.0
GUARD_SLEEP, GUARD_DEAD = 7, 9
STANDING_HEIGHT = 1.8
CROUCHED_HEIGHT = 0.76


def overlaps(x, z, cx, cz, reach):
    """The disc of radius `reach` at (x, z) reaches the cell's square centred (cx, cz)."""
    dx = max(abs(x - cx) - 0.5, 0.0)
    dz = max(abs(z - cz) - 0.5, 0.0)
    return dx * dx + dz * dz < reach * reach


class LevelShape:
    """The static blocks, ramps and platform paths of a level file."""

    def __init__(self, spec):
        self.blocks = {tuple(int(v) for v in c[:3]) for c in spec.get("staticBLocks", [])}
        self.ramps = {tuple(int(v) for v in c[:3]) for c in spec.get("staticRamps", [])}
        self.paths = [[tuple(float(v) for v in p) for p in platform.get("points", [])]
                      for platform in spec.get("platforms", [])]

    def bounds(self):
        """The smallest box around the level's blocks and ramps (their cells' centres)."""
        cells = self.blocks | self.ramps
        lo = [min(c[i] for c in cells) for i in range(3)]
        hi = [max(c[i] for c in cells) for i in range(3)]
        return lo, hi

    def inside_block(self, feet, height):
        """The block the capsule's axis is in, at knee height and, standing, at the waist."""
        x, y, z = feet
        for h in (0.35, 1.0) if height > 1.0 else (0.35,):
            cell = (round(x), round(y + h), round(z))
            if cell in self.blocks and abs(x - cell[0]) < 0.45 and abs(z - cell[2]) < 0.45:
                return cell
        return None

    def floor_under(self, at):
        """The static block whose top holds feet at `at`, or None."""
        x, y, z = at
        for bx in range(math.floor(x - FOOT + 0.5), math.floor(x + FOOT + 0.5) + 1):
            for bz in range(math.floor(z - FOOT + 0.5), math.floor(z + FOOT + 0.5) + 1):
                by = round(y - 0.5)
                for cy in (by - 1, by, by + 1):
                    top = cy + 0.5
                    if ((bx, cy, bz) in self.blocks and top - BELOW_TOP <= y <= top + ABOVE_TOP
                            and overlaps(x, z, bx, bz, FOOT)):
                        return (bx, cy, bz)
        return None

    def on_ramp(self, at):
        x, y, z = at
        for (rx, ry, rz) in self.ramps:
            if (ry - 0.5 - BELOW_TOP <= y <= ry + 0.5 + ABOVE_TOP
                    and overlaps(x, z, rx, rz, FOOT)):
                return True
        return False

    def off_path(self, index, at):
        """How far a platform's centre is from the line through its points (None if the
        level has no such platform)."""
        if index >= len(self.paths) or not self.paths[index]:
            return None
        points = self.paths[index]
        if len(points) == 1:
            return dist(at, points[0])
        segments = list(zip(points, points[1:])) + [(points[-1], points[0])]
        return min(segment_distance(at, a, b) for a, b in segments)


def dist(a, b):
    return math.sqrt(sum((p - q) ** 2 for p, q in zip(a, b)))


def segment_distance(p, a, b):
    ab = [q - r for q, r in zip(b, a)]
    length = sum(v * v for v in ab)
    t = 0.0 if length == 0 else max(0.0, min(1.0, sum((p[i] - a[i]) * ab[i] for i in
                                                      range(3)) / length))
    return dist(p, [a[i] + t * ab[i] for i in range(3)])


def on_platform(at, platforms):
    x, y, z = at
    return any(p[1] + 0.5 - BELOW_TOP <= y <= p[1] + 0.5 + ABOVE_TOP + 0.1
               and overlaps(x, z, p[0], p[2], FOOT + 0.1) for p in platforms)


def on_character(at, others):
    """On the head of one of `others`, (feet, height) each."""
    x, y, z = at
    return any(o[1] + h / 2 <= y <= o[1] + h + ABOVE_TOP
               and math.hypot(x - o[0], z - o[2]) < 2 * RADIUS + 0.1 for o, h in others)


class Track:
    """What one character has done so far."""

    def __init__(self):
        self.last = None
        self.still = 0
        self.inside = 0
        self.floor = None  # the static block it last stood on
        self.reported = set()


def position(thing):
    at = thing.get("position")
    if (isinstance(at, list) and len(at) == 3
            and all(isinstance(v, (int, float)) and math.isfinite(v) for v in at)):
        return tuple(float(v) for v in at)
    return None


class Checker:
    """Feeds on a run's trace lines, level scene only; `faults` lists what it found.
    `shapes` gives the LevelShape of each level index the trace may show."""

    def __init__(self, shapes):
        self.shapes = shapes
        self.shape = None
        self.tracks = {}
        self.platforms_before = []
        self.faults = []

    def fault(self, track, kind, text):
        # Once per kind and character, until its record starts again: a member stuck in a
        # block would otherwise fill the report.
        if kind not in track.reported:
            track.reported.add(kind)
            self.faults.append(text)

    def line(self, line):
        if line.get("scene") != 1 or not line.get("gameStarted"):
            self.tracks.clear()
            self.platforms_before = []
            return
        frame = line.get("frame")
        shape = self.shapes.get(line.get("level"))
        if shape is not self.shape:
            self.shape, self.tracks, self.platforms_before = shape, {}, []
        if shape is None:
            return
        platforms = [position(p) for p in line.get("platforms") or []]
        for i, at in enumerate(platforms):
            off = None if at is None else self.shape.off_path(i, at)
            if off is not None and off > OFF_PATH:
                self.faults.append("frame %s, platform %d: at %s, %.2f off its path" % (
                    frame, i, fmt(at), off))
        people = []
        for group in ("players", "guards"):
            for thing in line.get(group) or []:
                at = position(thing)
                if at is not None:
                    crouched = bool(thing.get("isCrouched"))
                    feet = [(at[0], at[1] - CROUCHED_HEIGHT / 2, at[2]), at] if crouched else [at]
                    height = CROUCHED_HEIGHT if crouched else STANDING_HEIGHT
                    people.append((group[:-1] + " " + str(thing.get("name")), thing, feet,
                                   height))
        movers = [p for p in platforms + self.platforms_before if p is not None]
        for key, thing, feet, height in people:
            others = [(f[-1], h) for k, _, f, h in people if k != key]
            self.judge(key, thing, (feet, height), bool(line.get("paused")), movers, others,
                       frame)
        self.platforms_before = platforms

    def judge(self, key, thing, body, paused, movers, others, frame):
        feet, height = body
        at = feet[-1]  # the higher, and the object's own position
        track = self.tracks.setdefault(key, Track())
        moved = 0.0 if track.last is None else dist(track.last, at)
        if moved > JUMP or (paused and moved > 0.0):
            self.tracks[key] = track = Track()
        # A climb carries the member in a straight line over the block's edge; the dead and
        # the sleeping lie sunk into the floor.
        if (thing.get("isDead") or thing.get("state") in (GUARD_DEAD, GUARD_SLEEP)
                or thing.get("isClimbing")):
            track.last, track.still, track.inside, track.floor = at, 0, 0, None
            return
        cells = [self.shape.inside_block(f, height) for f in feet]
        cell = cells[-1] if all(cells) else None
        track.inside = track.inside + 1 if cell else 0
        if track.inside >= INSIDE_FRAMES:
            self.fault(track, "inside", "frame %s, %s: feet at %s, inside the block %s for %d "
                       "frames" % (frame, key, fmt(at), list(cell), track.inside))
        if not paused:
            moved_up_down = track.last is None or abs(at[1] - track.last[1]) > STILL
            track.still = 0 if moved_up_down else track.still + 1
        track.last = at
        if paused:
            return
        floors = [self.shape.floor_under(f) for f in feet]
        floor = next((f for f in floors if f is not None), None)
        if floor is not None and track.still >= 5:
            track.floor = floor
        f = track.floor
        if (f is not None and abs(at[0] - f[0]) < 0.5 - RADIUS and abs(at[2] - f[2]) < 0.5 - RADIUS
                and at[1] < f[1] + 0.5 - SANK):
            self.fault(track, "sank", "frame %s, %s: feet at %s, below the top of the block %s it "
                       "stood on" % (frame, key, fmt(at), list(f)))
        if (track.still >= STILL_FRAMES and floor is None and not any(
                self.shape.on_ramp(f) or on_platform(f, movers) or on_character(f, others)
                for f in feet)):
            self.fault(track, "nothing", "frame %s, %s: feet at %s, standing on nothing for %d "
                       "frames" % (frame, key, fmt(at), track.still))


def fmt(at):
    return "[%.2f, %.2f, %.2f]" % tuple(at)
