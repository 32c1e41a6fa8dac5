"""The board as the soak compares it: cell -> (kind, evolution index).

A board comes from the game's `cells` report (`state battle`, `drag`) or from the saved team's
text ({"positions":[{"type":0,"evolution":0,"index_pos":2}]}); the two spell a kind differently
(a name, an integer), so both are read into the kind's name.
"""
import json

KINDS = ("animal", "human", "humanLaser")  # the saved team's type integers, in order
CELLS = 15
MERGE_UP_TO = 8  # a merge needs an evolution index of at most 8 (GridSelection's drop)
NEW_PLAYER = {2: ("animal", 0)}  # the free unit of a player with no saved team


def from_cells(cells):
    board = {}
    for cell, unit in enumerate(cells):
        if unit is not None:
            board[cell] = (unit["kind"], unit["evolution"])
    return board


def from_team_text(text):
    """The saved team, or None when nothing is stored. Raises ValueError on an unreadable text."""
    if text is None:
        return None
    if not isinstance(text, str):
        raise ValueError(f"the saved team is not a text: {text!r}")
    if text == "":
        return None
    doc = json.loads(text)
    board = {}
    for p in doc["positions"]:
        cell = p["index_pos"]
        if cell in board:
            raise ValueError(f"two units on cell {cell}")
        board[cell] = (KINDS[p["type"]], p["evolution"])
    return board


def describe(board):
    if not board:
        return "empty"
    return ", ".join(f"cell {c} {k} e{e + 1}" for c, (k, e) in sorted(board.items()))


def family(kind):
    # A ranged merge may come out as either ranged template (the laser rows of units.json).
    return ("human", "humanLaser") if kind in ("human", "humanLaser") else (kind,)


def after_restart(team):
    """The board a restart must show for the stored team: the team as it is (the level opens on
    its run, whose survivors join later as new units on free cells)."""
    return dict(NEW_PLAYER if team is None else team)


def drag_outcomes(board, command):
    """The boards one command can leave, besides new units on free cells (purchases, videos,
    the run's survivors): a drag may move a unit to a free cell or merge two equal units."""
    outcomes = [board]
    words = command.split()
    if words[0] != "drag":
        return outcomes
    a, b = int(words[1]), int(words[2])
    if a not in board or a == b:
        return outcomes
    if b not in board:
        moved = dict(board)
        moved[b] = moved.pop(a)
        outcomes.append(moved)
        return outcomes
    (kind, evo), other = board[a], board[b]
    if other == (kind, evo) and evo <= MERGE_UP_TO:
        for k in family(kind):
            merged = dict(board)
            del merged[a]
            merged[b] = (k, evo + 1)
            outcomes.append(merged)
    return outcomes


def grows_from(before, after):
    """True when `after` is `before` with new units on cells that were free."""
    return all(after.get(c) == unit for c, unit in before.items())


def reachable(before, after, commands):
    """Whether `after` is a board the commands may have left `before` as. Units are only ever
    added, moved by a drag or merged into the next evolution: a unit that simply disappears
    was lost."""
    candidates = [before]
    for command in commands:
        candidates = [o for c in candidates for o in drag_outcomes(c, command)]
    return any(grows_from(c, after) for c in candidates)


def added(before, after):
    return {c: u for c, u in after.items() if c not in before}


def difference(expected, got):
    """What is missing or different in `got`, and what it has besides, for a failure message."""
    parts = []
    lost = {c: u for c, u in expected.items() if c not in got}
    changed = {c: (u, got[c]) for c, u in expected.items() if c in got and got[c] != u}
    extra = {c: u for c, u in got.items() if c not in expected}
    if lost:
        parts.append("lost " + describe(lost))
    for c, (was, now) in sorted(changed.items()):
        parts.append(f"cell {c} was {was[0]} e{was[1] + 1}, is {now[0]} e{now[1] + 1}")
    if extra:
        parts.append("unexpected " + describe(extra))
    return "; ".join(parts) or "no difference"
