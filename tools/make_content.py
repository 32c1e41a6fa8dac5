#!/usr/bin/env python3
"""Writes data/units.json and data/levels.json, the game's unit table and level list.

The JSON files are the content; this script is how their numbers were first laid out, kept so
the curve can be re-tuned in one place (see docs/content.md). Re-run it from the repository root:
    python3 tools/make_content.py            # writes both files
    python3 tools/make_content.py --report   # prints the simulated player's progress as well
"""
import json
import math
import sys

EVOLUTIONS = 15
ENEMY_SLOTS = 15
BOARD_CELLS = 15

# Stat growth per evolution. A merge turns two units into one: a factor of 2.3 makes the merged
# unit's hp and damage each 15% more than the pair's sum, and its fighting strength
# (hp x damage) 1.32 times the pair's, on one cell instead of two.
GROWTH = 2.3
GEM_GROWTH = 1.9  # a summoned e(n+1) costs a little less than two e(n): saving up pays
MELEE_E1 = {"hp": 120, "damage": 12, "cost_gem": 10}
RANGED_E1 = {"hp": 80, "damage": 10, "cost_gem": 12}
LASER_FROM = 10  # ranged evolutions from this number on fire beams

MELEE_NAMES = [
    "Nibblet", "Snarflet", "Grumbleback", "Tuskwhistle", "Bristlebrute",
    "Thunderhoof", "Mossmaw", "Crag Gobbler", "Boulderbelly", "Ironsnout",
    "Quakeclaw", "Magma Muncher", "Stormtusk", "Titan Gobbet", "Elder Zorblin",
]
RANGED_NAMES = [
    "Pebble Tosser", "Sling Sprout", "Acorn Archer", "Dart Dandy", "Bolt Bouncer",
    "Spark Slinger", "Comet Chucker", "Star Pitcher", "Zap Zealot", "Beam Buddy",
    "Prism Popper", "Ray Rascal", "Laser Lord", "Photon Phantom", "Supernova Sage",
]


def round_sig(x, digits=3):
    if x < 1000:
        return int(round(x))
    p = 10 ** (int(math.log10(x)) - digits + 1)
    return int(round(x / p) * p)


def unit_rows(base, names, ranged):
    rows = []
    for i in range(EVOLUTIONS):
        row = {
            "name": names[i],
            "hp": round_sig(base["hp"] * GROWTH ** i),
            "damage": round_sig(base["damage"] * GROWTH ** i),
            "cost_gem": round_sig(base["cost_gem"] * GEM_GROWTH ** i, 2),
        }
        if ranged:
            row["laser"] = i + 1 >= LASER_FROM
        rows.append(row)
    return rows


# ---- a greedy player, to lay the enemy armies on a curve the economy supports ----

def strength(units, table):
    # Lanchester's square law: an army's fighting strength grows with total hp x total damage.
    hp = sum(table[k][e]["hp"] for k, e in units)
    dmg = sum(table[k][e]["damage"] for k, e in units)
    return hp * dmg


def level_bonus(L):
    return 3 if L >= 21 else 2 if L >= 11 else 1 if L >= 8 else 0


def coin_factor(L):
    return 0.25 if L < 1 else 0.125 if L <= 3 else 0.7


class Player:
    def __init__(self):
        self.units = [("animal", 0)]  # the free first unit on cell 2
        self.coins = 30               # the first lesson's grant
        self.n_animal, self.n_human = 1, 0
        self.a_level, self.h_level = 1, 1
        self.free_ranged = True       # the lesson's first ranged unit costs nothing

    def price(self, kind, L):
        b = level_bonus(L)
        if kind == "animal":
            n = self.n_animal
            p = int(2.0 ** (self.a_level + b)) + n * n * 20
            return 2 if n == 1 else p
        m = self.n_human
        return int(2.0 ** (self.h_level + b)) + m * m * 20

    def add(self, kind, e):
        self.units.append((kind, e))
        if kind == "animal":
            self.n_animal += 1
            self.a_level = max(self.a_level, e + 1)
        else:
            self.n_human += 1
            self.h_level = max(self.h_level, e + 1)

    def merge_all(self):
        merged = True
        while merged:
            merged = False
            seen = {}
            for i, u in enumerate(self.units):
                if u in seen and u[1] + 1 < EVOLUTIONS:
                    j = seen[u]
                    for k in sorted((i, j), reverse=True):
                        del self.units[k]
                    self.add(u[0], u[1] + 1)
                    merged = True
                    break
                seen[u] = i

    def shop(self, L):
        if self.free_ranged:
            self.free_ranged = False
            self.add("human", 0)
        while len(self.units) < BOARD_CELLS:
            options = [(self.price(k, L), k) for k in ("animal", "human")]
            # keep the two lines in step, so the cheaper one first
            cost, kind = min(options)
            if cost > self.coins:
                break
            self.coins -= cost
            self.add(kind, 0)
            self.merge_all()


def enemy_army(target, table, level_index, top):
    """Enemies at or just below the player's best evolution, as many as the target allows."""
    def kind(i):
        return "human" if (i + level_index) % 3 == 2 else "animal"

    best = [("animal", 0)]
    for e in range(max(0, top - 2), top + 1):
        army = []
        for lower in (e, e - 1):
            if lower < 0:
                continue
            while len(army) < ENEMY_SLOTS:
                trial = army + [(kind(len(army)), lower)]
                if strength(trial, table) > target:
                    break
                army = trial
        if army and abs(strength(army, table) - target) < abs(strength(best, table) - target):
            best = army
    return best


def difficulty(L):
    # A slow climb with a harder level at every fifth one and a breather after it.
    base = 0.35 + 0.35 * min(L, 40) / 40
    if (L + 1) % 5 == 0:
        base += 0.12
    elif L % 5 == 0:
        base -= 0.08
    return base


# The first three levels must fall to what the lessons leave the player: an e1 melee unit and
# an e1 ranged unit on level 1, then an e2 melee unit (the merge lesson) and the e1 ranged unit.
FIRST_LEVELS = [
    [("animal", 0)],
    [("animal", 0), ("animal", 0)],
    [("animal", 0), ("human", 0)],
]


def make_levels(table, count, report):
    player = Player()
    levels = []
    for L in range(count):
        player.shop(L)
        power = strength(player.units, table)
        if L < len(FIRST_LEVELS):
            army = FIRST_LEVELS[L]
        else:
            army = enemy_army(power * difficulty(L), table, L, max(e for _, e in player.units))
        enemy_hp = sum(table[k][e]["hp"] for k, e in army)
        player.coins += int(coin_factor(L) * enemy_hp * player.h_level * player.a_level)
        gem = 10 + 3 * L + (20 + 2 * L if (L + 1) % 5 == 0 else 0)
        levels.append({"name": f"Level {L + 1}", "gem": gem, "enemies": army})
        if report:
            ratio = strength(army, table) / power
            print(f"L{L + 1:3d} units {len(player.units):2d} a{player.a_level:2d} h{player.h_level:2d} "
                  f"coins {player.coins:>14,d} enemies {len(army):2d} top e{max(e for _, e in army) + 1:2d} "
                  f"strength ratio {ratio:.2f}")
    return levels


def dump_units(units):
    out = ["{"]
    for li, key in enumerate(("animal_levels", "human_levels")):
        out.append(f'  "{key}": [')
        rows = [("    " + json.dumps(r)) for r in units[key]]
        out.append(",\n".join(rows))
        out.append("  ]" + ("," if li == 0 else ""))
    out.append("}")
    return "\n".join(out) + "\n"


def dump_levels(levels):
    out = ['{', '  "levels": [']
    items = []
    for lv in levels:
        enemies = ",\n".join(
            f'        {{"animal_type": "{k}", "evolution": "e{e + 1}"}}' for k, e in lv["enemies"])
        items.append(f'    {{\n      "name": "{lv["name"]}",\n      "gem": {lv["gem"]},\n'
                     f'      "enemies": [\n{enemies}\n      ]\n    }}')
    out.append(",\n".join(items))
    out.append("  ]")
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    report = "--report" in sys.argv
    units = {
        "animal_levels": unit_rows(MELEE_E1, MELEE_NAMES, ranged=False),
        "human_levels": unit_rows(RANGED_E1, RANGED_NAMES, ranged=True),
    }
    # Laser units fight with the melee row of their evolution, so the model does too.
    table = {"animal": units["animal_levels"], "human": units["human_levels"]}
    levels = make_levels(table, 60, report)
    with open("data/units.json", "w") as f:
        f.write(dump_units(units))
    with open("data/levels.json", "w") as f:
        f.write(dump_levels(levels))


if __name__ == "__main__":
    main()
