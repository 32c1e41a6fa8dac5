#!/usr/bin/env python3
"""Writes data/tracks/track_NN.json, the runner tracks.

The JSON files are the content (docs/content.md describes every field); this script is how they
were laid out, a track a function of sections read in running order, so the pieces that belong
together (a bridge, its gap, its switch and the floor around them) stay consistent. Re-run it from
the repository root:
    python3 tools/make_tracks.py            # rewrites every track file
    python3 tools/make_tracks.py --report   # prints each track's sections and its run sizes
Hand edits to the JSON are lost when the script runs again, so make lasting changes here.

The report's sizes: "good" is a player who takes the better gate of every row, every recruit and
goes round every hazard that can be gone round; "straight" one who never touches the joystick
(x = 0 all the way); both fight every standing enemy in their way. Backward tracks end in a last
stand that leaves one member plus what the stand's gate brings (docs/content.md, "Authoring and
sizing").
"""
import json
import os
import sys

HALF_WIDTH = 6.0          # the floor runs from x = -6 to 6
WALL = 0.5                # wall thickness; walls stand just outside the floor
GATE_X = 2.5              # gates of a pair stand at -2.5 and 2.5
GATE_HALF = 2.0           # a gate panel is 4 wide
CHASE = 35.0              # chasers appear this far behind the squad
SQUAD_HALF = 0.6          # half the squad's box with one column (1.2 a column)
STAND_DEPTH = 7.0         # the last stand's centre lies this far beyond the finish line

THEMES = [
    # floor a, floor b, wall, upper floor
    ("#B9C8D8", "#AABBCC", "#56657A", "#C9B48F"),  # slate
    ("#C8D9B0", "#B6CA9C", "#5E7548", "#D6C48E"),  # meadow
    ("#E0CDA8", "#D2BD95", "#8A6A45", "#BFD0DC"),  # dunes
    ("#C6C0DA", "#B5AECB", "#5F5680", "#D8C3A4"),  # dusk
    ("#D8B9B0", "#C9A79D", "#7A4E44", "#B8CCC0"),  # clay
]


def r2(v):
    return round(float(v), 2)


def vec(x, y, z):
    return [r2(x), r2(y), r2(z)]


class Track:
    def __init__(self, name, forward=True, theme=0):
        self.name = name
        self.forward = forward
        self.theme = THEMES[theme % len(THEMES)]
        self.z = 8.0 if forward else 10.0   # the cursor: where the next section begins
        self.y = 0.0                        # the floor level the squad runs on
        self.levels = [(-CHASE - 6 if not forward else -6.0, 0.0)]  # (z from, floor top)
        self.gaps = []                      # (z0, z1): no floor
        self.devices, self.standing, self.boards, self.keys, self.fences = [], [], [], [], []
        self.events = []                    # (z, kind, data) for the report
        self.ids = 0
        self.stand_gate = None              # backward: (operation, count) of the gate in the last stand

    def new_id(self, kind):
        self.ids += 1
        return f"{kind}{self.ids}"

    # ---- sections, in running order ----
    def run(self, dz):
        self.z += dz
        return self

    def gate(self, op, count, x=0.0, after=14):
        self.boards.append({"operation": op, "count": count, "pos": vec(x, self.y, self.z)})
        self.events.append((self.z, "gates", [(op, count, x)]))
        return self.run(after)

    def pair(self, left, right, after=14):
        row = [(left[0], left[1], -GATE_X), (right[0], right[1], GATE_X)]
        for op, count, x in row:
            self.boards.append({"operation": op, "count": count, "pos": vec(x, self.y, self.z)})
        self.events.append((self.z, "gates", row))
        return self.run(after)

    def _block(self, kind, n, x, cols):
        cols = min(cols, n)
        rows = (n + cols - 1) // cols
        placed = 0
        for row in range(rows):
            in_row = min(cols, n - placed)
            for c in range(in_row):
                px = x + 1.3 * (c - (in_row - 1) / 2)
                self.standing.append({"kind": kind, "pos": vec(px, self.y, self.z + 1.3 * row),
                                      "angle": [0, 180, 0]})
                placed += 1
        return rows

    def recruits(self, n, x=0.0, cols=3, after=10):
        rows = self._block("recruit", n, x, cols)
        self.events.append((self.z, "recruits", (n, x, cols)))
        return self.run(after + 1.3 * (rows - 1))

    def enemies(self, n, x=0.0, cols=3, after=10):
        # One left behind on a backward track would stay in its final wave and never come.
        assert self.forward, f"{self.name}: a backward track holds no standing enemies"
        rows = self._block("enemy", n, x, cols)
        self.events.append((self.z, "enemies", (n, x, cols)))
        return self.run(after + 1.3 * (rows - 1))

    def obstacle(self, x, width, depth=1.0, harmless=False, spin=0, after=10):
        self.devices.append({"id": self.new_id("rock" if harmless else "saw"), "kind": "obstacle",
                             "pos": vec(x, self.y + 0.75, self.z), "size": vec(width, 1.5, depth),
                             "angle": [0, spin, 0], "isCollision": harmless})
        self.events.append((self.z, "obstacle", (x, width, harmless)))
        return self.run(after)

    def fence_line(self, x, width, after=10):
        """A flickering fence across part of the track with a deadly bar along its foot; a trigger
        a little before it wakes its flicker."""
        fence_ids = []
        n = max(1, int(round(width / 2)))
        for i in range(n):
            fid = self.new_id("fence")
            fx = x + 2 * (i - (n - 1) / 2)
            self.fences.append({"id": fid, "pos": vec(fx, self.y, self.z)})
            fence_ids.append(fid)
        self.devices.append({"id": self.new_id("wake"), "kind": "trigger",
                             "pos": vec(0, self.y + 1, self.z - 6), "size": vec(2 * HALF_WIDTH, 2, 1),
                             "tagCompare": "Player",
                             "onTrigger": [{"device": f, "call": "Flicker"} for f in fence_ids]})
        self.devices.append({"id": self.new_id("bar"), "kind": "obstacle",
                             "pos": vec(x, self.y + 0.3, self.z), "size": vec(2 * n, 0.6, 0.4),
                             "isCollision": False})
        self.events.append((self.z, "obstacle", (x, 2 * n, False)))
        return self.run(after)

    def bomb(self, lane_x, lane_width=4.0, half=True, lotOf=False, switch=False, after=12):
        """A bomb beside a lane; entering the lane (a trigger, or an orange switch plate) fires it."""
        bid = self.new_id("bomb")
        self.devices.append({"id": bid, "kind": "bomb", "pos": vec(lane_x, self.y + 0.5, self.z + 3),
                             "size": vec(1, 1, 1), "half": half, "lotOf": lotOf, "explode": True})
        fire = [{"device": bid, "call": "Explosive"}]
        if switch:
            self.devices.append({"id": self.new_id("plate"), "kind": "switch",
                                 "pos": vec(lane_x, self.y + 0.05, self.z), "size": vec(lane_width, 0.1, 2),
                                 "danger": True, "onPick": fire})
        else:
            self.devices.append({"id": self.new_id("fuse"), "kind": "trigger",
                                 "pos": vec(lane_x, self.y + 1, self.z), "size": vec(lane_width, 2, 1),
                                 "tagCompare": "Player", "onTrigger": fire})
        self.events.append((self.z, "bomb", (lane_x, lane_width, half, lotOf)))
        return self.run(after)

    def bridge(self, length=10.0, switch_x=0.0, switch_width=3.0, lead=8.0, after=8):
        """A switch plate, then a gap the bridge spans once the plate is stepped on. The plate is
        green: the orange ones fire bombs (and drop keys), and a player who learnt to keep off
        them would run into the gap."""
        bid, gid, sid = self.new_id("bridge"), self.new_id("gap"), self.new_id("lever")
        self.devices.append({"id": sid, "kind": "switch", "pos": vec(switch_x, self.y + 0.05, self.z),
                             "size": vec(switch_width, 0.1, 2), "danger": False,
                             "onPick": [{"device": bid, "call": "MergeBridge"}]})
        z0 = self.z + lead
        z1 = z0 + length
        self.gaps.append((z0, z1))
        self.devices.append({"id": bid, "kind": "bridge", "pos": vec(0, self.y - 0.25, (z0 + z1) / 2),
                             "size": vec(2 * HALF_WIDTH, 0.5, length), "triggerDie": gid,
                             "posRevive": vec(0, self.y, z1 + 3)})
        self.devices.append({"id": gid, "kind": "trigger", "pos": vec(0, self.y + 0.5, z0 + 1.5),
                             "size": vec(2 * HALF_WIDTH, 1, 2), "tagCompare": "Player",
                             "onTrigger": [{"device": bid, "call": "Die"}]})
        self.events.append((self.z, "bridge", (switch_x, switch_width)))
        self.z = z1
        return self.run(after)

    def ramp(self, up=True, rise=4.0, fly=16.0, after=8):
        """A ramp that throws the squad up (or down) to another floor level `fly` ahead."""
        new_y = self.y + rise if up else self.y - rise
        self.devices.append({"id": self.new_id("ramp"), "kind": "ramp", "pos": vec(0, self.y + 0.3, self.z),
                             "size": vec(2 * HALF_WIDTH, 0.6, 3), "angle": [-12, 0, 0],
                             "posTo": vec(0, new_y, self.z + fly), "flyUp": up})
        self.gaps.append((self.z + 3, self.z + fly - 4))
        self.levels.append((self.z + fly - 4, new_y))
        self.events.append((self.z, "ramp", up))
        self.y = new_y
        self.z += fly
        return self.run(after)

    def key(self, x=0.0, after=6):
        self.keys.append({"pos": vec(x, self.y + 1, self.z)})
        self.events.append((self.z, "key", x))
        return self.run(after)

    def key_shelf(self, key_x, switch_x, after=10):
        """A key hanging out of reach; an orange plate to one side drops it into the squad's stock."""
        kid = self.new_id("key")
        self.keys.append({"id": kid, "pos": vec(key_x, self.y + 3, self.z + 4)})
        self.devices.append({"id": self.new_id("plate"), "kind": "switch", "pos": vec(switch_x, self.y + 0.05, self.z),
                             "size": vec(2.5, 0.1, 2), "danger": True,
                             "onPick": [{"device": kid, "call": "DropKey"}]})
        self.events.append((self.z, "key", switch_x))
        return self.run(after)

    def stand(self, op, count):
        """Backward tracks: a gate in the last stand, on the way from the finish to the stand's
        centre. The final wave is sized when the finish is touched (one chaser fewer than the
        squad), so what this gate brings is what the stand leaves over the one member the wave
        spares."""
        self.stand_gate = (op, count)
        return self

    # ---- the file ----
    def floor_level_at(self, z):
        y = self.levels[0][1]
        for z0, level in self.levels:
            if z >= z0:
                y = level
        return y

    def build(self):
        finish_z = self.z + 4
        end = finish_z + 16
        fa, fb, wall, upper = self.theme
        # Cut the floor at every gap and level change, in slabs of at most 20 (alternating shades
        # so depth reads from above and in the runner's fog).
        cuts = sorted({self.levels[0][0], end} | {z for z, _ in self.levels} | {z for g in self.gaps for z in g})
        pieces = []
        shade = 0
        stretches = []  # [z0, z1, y]: floor without a break, bounded by one wall a side
        for a, b in zip(cuts, cuts[1:]):
            if any(g0 <= a and b <= g1 for g0, g1 in self.gaps):
                continue
            y = self.floor_level_at(a)
            if stretches and abs(stretches[-1][1] - a) < 1e-6 and stretches[-1][2] == y:
                stretches[-1][1] = b
            else:
                stretches.append([a, b, y])
            z = a
            while z < b - 1e-6:
                z2 = min(b, z + 20)
                colour = upper if y > 0 else (fa if shade % 2 == 0 else fb)
                pieces.append({"kind": "floor", "pos": vec(0, y - 0.25, (z + z2) / 2),
                               "size": vec(2 * HALF_WIDTH, 0.5, z2 - z), "colour": colour})
                shade += 1
                z = z2
        # A wall is one piece along its whole stretch: a squad that widens against it (a doubling
        # beside the wall) is pushed back off its side, where the end of a next piece would stop it.
        for z0, z1, y in stretches:
            for side in (-1, 1):
                pieces.append({"kind": "wall", "pos": vec(side * (HALF_WIDTH + WALL / 2), y + 0.6, (z0 + z1) / 2),
                               "size": vec(WALL, 1.2, z1 - z0), "colour": wall})
        y = self.y
        props = []
        if not self.forward:
            # Cover for the last stand: low crates either side and behind.
            props = [{"pos": vec(-4.5, 0.5, -2), "size": vec(2, 1, 1), "colour": "#8B6B47"},
                     {"pos": vec(4.5, 0.5, -2), "size": vec(2, 1, 1), "colour": "#8B6B47"},
                     {"pos": vec(0, 0.4, 2.5), "size": vec(8, 0.8, 0.8), "colour": "#7A5C3C"}]
        else:
            props = [{"pos": vec(-5, 1.5, 0), "size": vec(0.4, 3, 0.4), "colour": "#F2F2F2"},
                     {"pos": vec(5, 1.5, 0), "size": vec(0.4, 3, 0.4), "colour": "#F2F2F2"}]
        center_z = finish_z + STAND_DEPTH
        boards = list(self.boards)
        if self.stand_gate:
            op, count = self.stand_gate
            boards.append({"operation": op, "count": count, "pos": vec(0, y, center_z - 1)})
        doc = {
            "forward": self.forward,
            "start": vec(0, 0, 0),
            "obstacle_parent": {"pos": vec(0, 0, 0)},
            "pieces": pieces,
            "finish": {"pos": vec(0, y + 1, finish_z), "size": vec(2 * HALF_WIDTH, 2, 2),
                       "posCenter": vec(0, y, center_z), "props": props},
            "devices": self.devices,
            "localObjOnMap": self.standing,
            "boards": boards,
            "keys": self.keys,
            "fences": self.fences,
        }
        return doc

    # ---- the report's two players ----
    def sizes(self):
        good = straight = 1
        peak = 1
        for z, kind, data in sorted(self.events, key=lambda e: e[0]):
            if kind == "gates":
                results = [apply(good, op, k) for op, k, _ in data]
                good = max(results + ([good] if len(data) == 1 else []))
                hit = [apply(straight, op, k) for op, k, x in data
                       if abs(x) < GATE_HALF + squad_half(straight)]
                if hit:
                    straight = hit[0]
            elif kind == "recruits":
                n, x, cols = data
                good += n
                straight += sum(1 for i in range(n) if abs(x + 1.3 * (i % max(1, min(cols, n)) - (min(cols, n) - 1) / 2))
                                < squad_half(straight) + 0.5)
            elif kind == "enemies":
                n, x, cols = data
                good = max(0, good - n)
                straight = max(0, straight - n) if abs(x) < 2 else straight
            elif kind == "obstacle":
                x, w, harmless = data
                if not harmless and abs(x) < w / 2 + squad_half(straight):
                    straight = max(0, straight - max(1, straight // 3))
            elif kind == "bomb":
                lane_x, lane_w, half, lot = data
                if lane_w >= 2 * HALF_WIDTH:
                    good -= bomb_take(good, half, lot)
                if abs(lane_x) < lane_w / 2 + squad_half(straight):
                    straight -= bomb_take(straight, half, lot)
            elif kind == "bridge":
                sx, sw = data
                if abs(sx) > sw / 2 + squad_half(straight):
                    straight = 0  # falls
            peak = max(peak, good)
            if straight <= 0:
                straight = 0
        if not self.forward:
            # The last stand: a wave of one chaser fewer than the squad takes all but one member,
            # and the stand's gate adds to the squad after the wave is sized. A squad of one wins
            # at once (the chasers drop), before it reaches the gate.
            good, straight = (self.after_stand(n) for n in (good, straight))
        return good, straight, peak

    def after_stand(self, n):
        if n < 2:
            return n
        if not self.stand_gate:
            return 1
        op, k = self.stand_gate
        return apply(n, op, k) - (n - 1)


def squad_half(n):
    if n <= 1:
        cols = 1
    elif n == 2:
        cols = 2
    elif n <= 4:
        cols = 2
    else:
        cols = min(7, n // 3 + 1 + (1 if n % 3 == 2 else 0))
    return cols * 1.2 / 2


def apply(n, op, k):
    if op == "add":
        return n + k
    if op == "subtract":
        return max(0, n - k)
    if op == "multiply":
        return 2 * n
    return n - (n if n // k == 0 else n // k)


def bomb_take(n, half, lot):
    if not half:
        return 0
    m = n // 2
    if n % 2 == 0:
        m = n // 2 if lot else n // 2 - 1
    return m


# ---------------------------------------------------------------- the tracks
# Tracks 0 to 4 teach; the runner never draws them again once passed. Track 0 keeps everything
# good on the centre line, so a player who never steers still finishes with a squad.

def track_00():
    t = Track("first steps: everything good stands in the middle", theme=0)
    t.recruits(1).gate("subtract", 1, x=-4).gate("add", 1).recruits(1).run(4).gate("subtract", 2, x=4).gate("multiply", 2).run(4)
    t.recruits(1).run(6)
    return t


def track_01():
    t = Track("steer to the better gate", theme=1)
    t.recruits(1).pair(("add", 3), ("subtract", 1)).recruits(2, x=-3)
    t.pair(("subtract", 2), ("add", 4)).recruits(2, x=3).pair(("divide", 2), ("add", 2)).run(4)
    return t


def track_02():
    t = Track("recruits worth a detour", theme=2)
    t.recruits(2).pair(("add", 2), ("add", 1)).recruits(4, x=4, cols=2).run(2)
    t.pair(("multiply", 2), ("subtract", 4)).recruits(2, x=-4, cols=2).gate("subtract", 3).run(2)
    t.pair(("subtract", 2), ("divide", 2)).run(4)
    return t


def track_03():
    t = Track("first enemies: grow before you meet them", theme=3)
    t.recruits(2).pair(("add", 4), ("subtract", 2)).enemies(2).recruits(2, x=3)
    t.pair(("multiply", 2), ("add", 3)).enemies(4, cols=4).pair(("divide", 2), ("add", 2)).run(4)
    return t


def track_04():
    t = Track("first obstacles: steer round the saws", theme=4)
    t.recruits(2).obstacle(-3, 4).pair(("add", 3), ("subtract", 3)).obstacle(3, 4)
    t.recruits(2, x=-3).pair(("subtract", 3), ("multiply", 2)).obstacle(0, 3, harmless=True)
    t.enemies(3).obstacle(-2.5, 5, spin=15).recruits(2, x=3).gate("add", 2).run(4)
    return t


def track_05():
    t = Track("the first bridge", theme=0)
    t.recruits(2).pair(("add", 4), ("subtract", 2)).bridge(length=10, switch_x=0, switch_width=4)
    t.recruits(2, x=-3).pair(("multiply", 2), ("add", 3)).enemies(4).gate("add", 2, x=3).run(4)
    return t


def track_06():
    t = Track("backward: shoot the chasers", forward=False, theme=1)
    t.recruits(3).pair(("add", 5), ("subtract", 2)).recruits(3, x=-3).pair(("multiply", 2), ("add", 4))
    t.gate("subtract", 3).recruits(3, x=3).pair(("add", 6), ("divide", 2)).run(4)
    t.stand("add", 5)
    return t


def track_07():
    t = Track("bombs in the left lane", theme=2)
    t.recruits(3).bomb(-3.5, lane_width=4).pair(("add", 4), ("multiply", 2)).recruits(2, x=3)
    t.bomb(3.5, lane_width=4, lotOf=True).pair(("subtract", 5), ("add", 3)).enemies(4).gate("add", 3).run(4)
    return t


def track_08():
    t = Track("up the ramp and down again", theme=3)
    t.recruits(2).pair(("add", 3), ("subtract", 3)).ramp(up=True).recruits(3, x=-3)
    t.pair(("multiply", 2), ("add", 4)).enemies(5, cols=5).ramp(up=False).recruits(2).key(x=3)
    t.pair(("add", 2), ("divide", 3)).run(4)
    return t


def track_09():
    t = Track("a bridge with its switch off to the side", theme=4)
    t.recruits(2).pair(("add", 4), ("subtract", 2)).bridge(length=12, switch_x=-4, switch_width=3)
    t.recruits(3, x=3).obstacle(-2, 6).pair(("multiply", 2), ("subtract", 6)).enemies(6, cols=6)
    t.key(x=-4).pair(("add", 3), ("add", 1)).run(4)
    return t


def track_10():
    t = Track("backward through the bombs", forward=False, theme=0)
    t.recruits(4).pair(("add", 6), ("divide", 2)).bomb(3.5).recruits(4, x=-3)
    t.pair(("multiply", 2), ("subtract", 4)).gate("subtract", 3).bomb(-3.5, lotOf=True).gate("add", 6).run(4)
    t.stand("add", 5)
    return t


def track_11():
    t = Track("flickering fences", theme=1)
    t.recruits(3).pair(("add", 4), ("subtract", 3)).fence_line(-3, 6).recruits(2, x=-3)
    t.pair(("subtract", 4), ("multiply", 2)).fence_line(3, 6).enemies(6, cols=6).key_shelf(4, -4)
    t.pair(("add", 3), ("divide", 2)).run(4)
    return t


def track_12():
    t = Track("the key on the shelf", theme=2)
    t.recruits(2).key_shelf(-4, 4).pair(("add", 5), ("subtract", 3)).obstacle(0, 3)
    t.recruits(3, x=-3).pair(("multiply", 2), ("add", 5)).enemies(6, cols=6).obstacle(3, 5, harmless=True)
    t.pair(("divide", 2), ("add", 2)).run(4)
    return t


def track_13():
    t = Track("ramp over the gap, bomb on the upper floor", theme=3)
    t.recruits(3).pair(("add", 4), ("subtract", 3)).ramp(up=True, rise=3).bomb(-3.5, half=True)
    t.recruits(2, x=3).pair(("multiply", 2), ("add", 4)).enemies(6, cols=6).ramp(up=False, rise=3)
    t.pair(("add", 2), ("subtract", 5)).run(4)
    return t


def track_14():
    t = Track("backward over a bridge", forward=False, theme=4)
    t.recruits(4).pair(("add", 6), ("subtract", 3)).bridge(length=10, switch_x=3.5, switch_width=4)
    t.recruits(4, x=-3).pair(("multiply", 2), ("add", 5)).gate("subtract", 4).run(4)
    t.stand("add", 6)
    return t


def track_15():
    t = Track("danger plates and saws", theme=0)
    t.recruits(3).bomb(0, lane_width=4, switch=True).pair(("add", 4), ("subtract", 2))
    t.obstacle(-3, 5).obstacle(3, 5).recruits(3, x=-3).pair(("multiply", 2), ("divide", 3))
    t.enemies(6, cols=6).bomb(3.5, lane_width=4, lotOf=True, switch=True).gate("add", 2, x=-3).run(4)
    return t


def track_16():
    t = Track("a bridge behind a wall of enemies", theme=1)
    t.recruits(3).pair(("multiply", 2), ("add", 2)).enemies(4, cols=4).bridge(switch_x=4, switch_width=3)
    t.recruits(3).pair(("add", 4), ("subtract", 4)).fence_line(0, 4).key(x=-4)
    t.pair(("add", 2), ("divide", 2)).run(4)
    return t


def track_17():
    t = Track("two levels, two keys", theme=2)
    t.recruits(2).key(x=-3).pair(("add", 4), ("subtract", 2)).ramp(up=True)
    t.recruits(3, x=3).obstacle(-3, 4).pair(("multiply", 2), ("subtract", 5)).ramp(up=False)
    t.enemies(6, cols=6).key_shelf(-4, 4).pair(("add", 3), ("add", 1)).run(4)
    return t


def track_18():
    t = Track("backward: ramp and fences", forward=False, theme=3)
    t.recruits(4).pair(("add", 6), ("subtract", 2)).ramp(up=True, rise=3).recruits(3, x=3)
    t.fence_line(-3, 6).pair(("multiply", 2), ("add", 4)).ramp(up=False, rise=3).gate("subtract", 3).run(4)
    t.stand("add", 6)
    return t


def track_19():
    t = Track("the long bridge", theme=4)
    t.recruits(3).pair(("add", 4), ("subtract", 4)).bridge(length=16, switch_x=-3.5, switch_width=4)
    t.recruits(3, x=-3).obstacle(3, 5).pair(("multiply", 2), ("divide", 2)).enemies(6, cols=6)
    t.bomb(-3.5).pair(("add", 3), ("subtract", 3)).run(4)
    return t


def track_20():
    t = Track("the gauntlet", theme=0)
    t.recruits(3).pair(("add", 4), ("subtract", 3)).obstacle(0, 3).bomb(3.5)
    t.recruits(3, x=-3).pair(("multiply", 2), ("subtract", 6)).fence_line(-3, 6).enemies(7, cols=7)
    t.key_shelf(4, -4).pair(("add", 3), ("divide", 2)).run(4)
    return t


def track_21():
    t = Track("backward: bomb lanes", forward=False, theme=1)
    t.recruits(5).bomb(-3.5).pair(("add", 6), ("multiply", 2)).recruits(4, x=3)
    t.bomb(3.5, lotOf=True).pair(("subtract", 5), ("add", 6)).gate("subtract", 3).run(4)
    t.stand("add", 7)
    return t


def track_22():
    t = Track("all the way up", theme=2)
    t.recruits(3).pair(("add", 4), ("subtract", 3)).ramp(up=True).bridge(length=10, switch_x=3.5, switch_width=4)
    t.recruits(3, x=-3).pair(("multiply", 2), ("divide", 2)).enemies(7, cols=7).key(x=3)
    t.ramp(up=False).pair(("add", 2), ("subtract", 4)).run(4)
    return t


def track_23():
    t = Track("the last word: everything at once", theme=3)
    t.recruits(3).key_shelf(-4, 4).pair(("add", 5), ("subtract", 3)).bomb(-3.5, switch=True)
    t.bridge(length=10, switch_x=-3.5, switch_width=4).recruits(3, x=3).fence_line(-3, 6)
    t.pair(("multiply", 2), ("subtract", 8)).enemies(8, cols=8).obstacle(0, 3).pair(("add", 2), ("divide", 3)).run(4)
    return t


TRACKS = [globals()[f"track_{i:02d}"] for i in range(24)]


def main():
    report = "--report" in sys.argv[1:]
    out_dir = os.path.join("data", "tracks")
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        if name.startswith("track_") and name.endswith(".json"):
            os.remove(os.path.join(out_dir, name))
    for i, make in enumerate(TRACKS):
        t = make()
        doc = t.build()
        with open(os.path.join(out_dir, f"track_{i:02d}.json"), "w", encoding="utf-8") as f:
            f.write(dump(doc))
        if report:
            good, straight, peak = t.sizes()
            way = "forward " if t.forward else "backward"
            print(f"track {i:2d} {way} length {doc['finish']['pos'][2]:5.0f}  good {good:3d} (peak {peak:3d})"
                  f"  straight {straight:3d}  {t.name}")


def dump(doc):
    """One line per entry of a list of objects, so a diff shows which piece changed."""
    lines = ["{"]
    items = list(doc.items())
    for k, (key, value) in enumerate(items):
        comma = "," if k + 1 < len(items) else ""
        if isinstance(value, list) and value and isinstance(value[0], dict):
            lines.append(f"  {json.dumps(key)}: [")
            for j, entry in enumerate(value):
                lines.append("    " + json.dumps(entry) + ("," if j + 1 < len(value) else ""))
            lines.append("  ]" + comma)
        elif isinstance(value, dict) and key == "finish":
            inner = dict(value)
            props = inner.pop("props")
            head = json.dumps(inner)[:-1]
            body = ",\n".join("      " + json.dumps(p) for p in props)
            lines.append(f"  {json.dumps(key)}: {head}, \"props\": [" + ("\n" + body + "\n    " if props else "") +
                         "]}" + comma)
        else:
            lines.append(f"  {json.dumps(key)}: {json.dumps(value)}{comma}")
    lines.append("}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    main()
