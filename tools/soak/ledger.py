"""What the game has acknowledged, and the checks a restart must pass against it.

Every reply that came back is an acknowledgement: a `set` reply says the value is stored; a `get`,
a `state battle` report says what the store held at that moment. A game command (a tap, a drag,
an advance) may change the progress and the team without saying how, so from the moment it is
sent each field it may touch is "moved" until a read reports it again.

A restart reads everything back before the game's first scene runs (frame 1, the splash), and:
- a field that no game command moved since its last read must hold exactly the acknowledged
  value (the soak's own keys: exactly what the last `set` stored, or nothing after a `del`);
- a field that moved is held to what the commands in between can do: the level goes up by at
  most one per command, gems only up, coins down only by the price of a purchase that was being
  made and only with its unit in the team (or to the first level's lesson amount, which that
  level sets at every load), and the team keeps every unit it had (a drag may
  move one or merge two into the next evolution; purchases, videos and the run's survivors add units
  on free cells);
- the `set` or `del` that was in flight when the process died may or may not have happened.
"""
from . import board

PROGRESS = ("level_unlock", "long_coin", "gem")
BUNDLE = 640  # the dearest bundle: the unit price times bonus_price7 (ui/BattleLink.h)
LESSON_COINS = 30  # the first level's lesson sets the coins to this at every load of that level
SPENDS = {
    "tap buy_animal": ("price_animal", 1),
    "tap buy_human": ("price_human", 1),
    "tap buy_animal2": ("price_animal", BUNDLE),
    "tap buy_human2": ("price_human", BUNDLE),
    # The offer of the day: twice the dearer price (ui/Only1TimePopup.h).
    "tap Only1TimePopup/main/btn_claim": ("price_dearer", 2),
}


def number(value):
    """A progress value as the game reads it: absent is 0, coins are stored as a text."""
    if value is None:
        return 0
    return int(value)


class Ledger:
    def __init__(self):
        self.keys = {}  # soak key -> acknowledged value; None once deleted
        self.unchecked = set()  # keys acknowledged since the last restart's check
        self.progress = {name: None for name in PROGRESS}  # None: never read yet
        self.team = None  # board of the saved team as acknowledged (None: nothing stored)
        self.team_known = False
        # From a fight's start to the next level the board no longer shows the saved team: the
        # fallen stay in it, and a unit a video places may fall before any report shows it.
        self.team_in_fight = False
        self.prices = {"price_animal": 0, "price_human": 0}
        self.moved = {name: [] for name in PROGRESS + ("team",)}  # game commands since the last read
        self.in_flight = None  # (key, value) of a soak write sent and not acknowledged
        self.team_at_coins = None  # the team when the coins were last read
        self.restart_board = None  # the board the game must show once it has loaded after a restart

    def price(self, name):
        if name == "price_dearer":
            return max(self.prices["price_animal"], self.prices["price_human"])
        return self.prices[name]

    # --- while the game runs

    def game_command_sent(self, line):
        for commands in self.moved.values():
            commands.append(line)

    def soak_write_sent(self, key, value):
        self.in_flight = (key, value)

    def soak_write_acknowledged(self, key, value):
        self.in_flight = None
        self.keys[key] = value
        self.unchecked.add(key)

    def soak_read(self, key, value):
        expected = self.keys.get(key)
        if value != expected or type(value) is not type(expected):
            return [f"get {key} gave {value!r}, but the last acknowledged write stored {expected!r}"]
        return []

    def progress_read(self, name, value):
        self.progress[name] = number(value)
        self.moved[name] = []
        if name == "long_coin":
            # What the coins bought so far: a purchase under way at a kill must add to it.
            self.team_at_coins = None if self.moved["team"] or not self.team_known else dict(self.team or {})

    def team_read(self, text):
        """A live `get current_team` while the board is being prepared: it must be the board."""
        try:
            team = board.from_team_text(text)
        except (ValueError, KeyError, IndexError, TypeError) as e:
            return [f"the saved team cannot be read ({e}): {text!r}"]
        if self.team_in_fight or self.moved["team"] or not self.team_known:
            return []
        if (team or {}) != (self.team or {}):
            return [f"the saved team is not the board: {board.difference(self.team or {}, team or {})}"]
        return []

    def battle_report(self, report):
        """A `state battle` report: the board, the prices, and what a restart must show."""
        failures = []
        if not report.get("loaded"):
            return failures
        shown = board.from_cells(report["cells"])
        self.prices = {k: report[k] for k in self.prices}
        preparing = not report["fighting"] and report["winstatus"] == "none"
        if self.restart_board is not None:
            failures += self.check_restart_board(shown)
        if preparing:
            self.team = shown
            self.team_in_fight = False
        else:
            merged = dict(self.team or {})
            for cell, unit in shown.items():
                merged.setdefault(cell, unit)
            self.team = merged
            self.team_in_fight = True
        self.team_known = True
        self.moved["team"] = []
        self.progress_read("long_coin", report["long_coin"])
        self.progress_read("gem", report["gem"])
        return failures

    def check_restart_board(self, shown):
        expected, loading = self.restart_board
        if shown != expected and shown == loading:
            return []  # not loaded as it must be yet; the next report shows it
        self.restart_board = None
        if shown != expected:
            return [f"after the restart the board is not the saved team: "
                    f"{board.difference(expected, shown)}"]
        return []

    # --- at a restart

    def restart_reads(self):
        return ([f"get {key}" for key in sorted(self.keys)] + ["get current_team"] +
                [f"get {name}" for name in PROGRESS])

    def check_restart(self, replies):
        """`replies` maps each line of restart_reads() to its reply. Returns the failures and the
        number of acknowledged soak writes checked for the first time, then takes what the store
        holds as the new acknowledged state."""
        failures = []
        values = {}
        for line, reply in replies.items():
            if not reply.get("ok"):
                failures.append(f"`{line}` was refused: {reply.get('error')}")
            values[line[4:]] = reply.get("value")

        failures += self.check_soak_keys(values)
        team, team_failures = self.read_team(values.get("current_team"))
        failures += team_failures
        if team_failures == []:
            failures += self.check_team(team)
            failures += self.check_progress(values, team)

        checked = len(self.unchecked)
        for key in self.keys:
            self.keys[key] = values.get(key)
        self.team = team
        self.team_known = True
        self.team_in_fight = False
        self.moved["team"] = []
        for name in PROGRESS:
            self.progress_read(name, values.get(name))
        self.in_flight = None
        self.unchecked = set()
        self.restart_board = (board.after_restart(team), dict(board.NEW_PLAYER if team is None else team))
        return failures, checked

    def check_soak_keys(self, values):
        failures = []
        for key, expected in sorted(self.keys.items()):
            got = values.get(key)
            allowed = [expected]
            if self.in_flight and self.in_flight[0] == key:
                allowed.append(self.in_flight[1])
            if not any(got == a and type(got) is type(a) for a in allowed):
                what = "lost" if expected is not None else "came back after its delete"
                failures.append(f"{key} {what}: acknowledged {expected!r}, the store holds {got!r}")
        return failures

    def read_team(self, text):
        try:
            return board.from_team_text(text), []
        except (ValueError, KeyError, IndexError, TypeError) as e:
            return None, [f"the saved team cannot be read ({e}): {text!r}"]

    def check_team(self, team):
        if not self.team_known:
            return []
        before = self.team or {}
        after = team or {}
        commands = self.moved["team"]
        if not commands and not self.team_in_fight:
            if (self.team is None) != (team is None) or before != after:
                return [f"the saved team is not the last board acknowledged: {board.difference(before, after)}"]
            return []
        if not board.reachable(before, after, commands):
            how = f"after {', '.join(f'`{c}`' for c in commands)}" if commands else "during the fight"
            return [f"the saved team lost units {how}: {board.difference(before, after)}"]
        return []

    def check_progress(self, values, team):
        failures = []
        for name in PROGRESS:
            acknowledged = self.progress[name]
            if acknowledged is None:
                continue
            got = number(values.get(name))
            commands = self.moved[name]
            low, high = acknowledged, acknowledged
            if commands:
                high = None
                if name == "level_unlock":
                    high = acknowledged + len(commands)
                if name == "long_coin":
                    low -= sum(self.price(SPENDS[c][0]) * SPENDS[c][1] for c in commands if c in SPENDS)
            lesson = name == "long_coin" and commands and got == LESSON_COINS and self.progress["level_unlock"] == 0
            if not lesson and (got < low or (high is not None and got > high)):
                after = f" after {', '.join(f'`{c}`' for c in commands)}" if commands else ""
                failures.append(f"{name} went from the acknowledged {acknowledged} to {got}{after}")
            elif not lesson and name == "long_coin" and got < acknowledged and self.team_at_coins is not None:
                if not board.added(self.team_at_coins, team or {}):
                    failures.append(f"long_coin paid {acknowledged - got} for a unit that is not in the saved team")
        return failures
