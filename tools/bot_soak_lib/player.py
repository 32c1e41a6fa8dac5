"""The bot's play: the run, the lessons, buying and merging, the fight, the popups, the videos."""

from .game import SoakFailure

AD_OUTCOMES = ("reward", "close-reward", "reward-late-close", "close", "nofill", "fail")
MAX_EVOLUTION_INDEX = 14          # data/units.json has fifteen evolutions per kind
FIGHT_LIMIT_SECONDS = 900.0       # no fight of the level list lasts this long
# Top-most first: the home screen's own popups open over the board, never over another popup.
POPUP_ORDER = ("OfflineEarningPopup", "GiftPopup", "Only1TimePopup", "LuckyWheelPopup", "DailyRewardPopup",
               "RatingPopup", "DeletePopup", "LuckyBoxPopup", "NewLevelPopup", "SummonPopup", "SettingPopup",
               "DictionaryPopup", "BonusLevelPopup", "WinPopup")
GIFT_CHANCE = 0.05                # the bot presses the gift on the board now and then
SUMMON_CHANCE = 0.15              # a round's chance of a look into the summon shop
GLANCE_CHANCE = 0.1               # a round's chance of opening the settings or the dictionary
LESSON_MOVE = (2, 7)              # the first lesson's move; the second merges onto cell 7
RECORD_KEYS = {"animal": "animal_level", "human": "human_level", "humanLaser": "human_level"}
RUN_LIMIT_SECONDS = 600.0         # a run, its losses and its tries again included
RUN_STEP_SECONDS = 0.25
CAMERA_RETURN_SECONDS = 1.1       # the board's camera is back over the board after the run
TRACK_HALF_WIDTH = 5.0            # the squad keeps this far from the centre line
GATE_HALF = 1.8                   # half a gate's contact box across
GATE_BEHIND = 1.0                 # a gate this far behind the squad's centre can still be touched
RECRUIT_LEAD = 4.0                # depth kept between a recruit taken and the next row of gates
WALL_X = 6.0                      # the walls: the squad's box goes no further out


class Round:
    """One fight and what led to it: a row of the report."""

    def __init__(self, number, level, coins_start):
        self.number = number
        self.level = level
        self.coins_start = coins_start
        self.coins_end = coins_start
        self.result = "?"
        self.fight_seconds = 0.0
        self.army_hp = 0
        self.enemy_hp = 0
        self.allies = 0
        self.enemies = 0
        self.bought = 0
        self.merged = 0
        self.videos = 0
        self.track = -1
        self.at_finish = 0  # the squad as it reached the finish (a backward one before its last stand)
        self.survivors = 0
        self.run_losses = 0


class Player:
    def __init__(self, game, rng, video_chance=0.3):
        self.game = game
        self.rng = rng
        self.video_chance = video_chance
        self.deck = []
        self.asked = {o: 0 for o in AD_OUTCOMES}
        self.video_taps = {}
        self.highest_level = 0
        self.lowest_coins = None
        self.round = None

    # The state, checked on every read: coins never negative, the level never back.
    def state(self):
        s = self.game.battle()
        if not s.get("loaded"):
            raise SoakFailure("the battle is not loaded")
        coins = s["long_coin"]
        if coins < 0:
            raise SoakFailure(f"coins went negative: {coins} at level {s['level']}")
        self.lowest_coins = coins if self.lowest_coins is None else min(self.lowest_coins, coins)
        if s["level"] < self.highest_level:
            raise SoakFailure(f"the level went back from {self.highest_level} to {s['level']}")
        self.highest_level = s["level"]
        return s

    def game_time(self):
        return self.game.send("state engine")["state"]["time"]

    def chance(self, p):
        return self.rng.random() < p

    def tap(self, path):
        return self.game.send(f"tap {path}", refusable=True)["ok"]

    # A rewarded video: the next outcome from a shuffled deck of every outcome the stand-in has.
    def video(self, name, path):
        if not self.deck:
            self.deck = list(AD_OUTCOMES)
            self.rng.shuffle(self.deck)
        outcome = self.deck.pop()
        self.game.send(f"ads {outcome}")
        self.asked[outcome] += 1
        if self.tap(path):
            self.video_taps[name] = self.video_taps.get(name, 0) + 1
            if self.round:
                self.round.videos += 1
        self.game.advance(1)

    def play_round(self, number):
        s = self.state()
        self.round = r = Round(number, s["level"], s["long_coin"])
        self.run()
        s = self.settle()
        if s.get("bonus", {}).get("playing"):
            self.bonus_level(s)
        elif not s["tutorial"]["complete"]:
            self.lesson()
        else:
            self.shop()
        s = self.settle()
        alive_allies = [u for u in s["allies"] if not u["dead"]]
        alive_enemies = [u for u in s["enemies"] if not u["dead"]]
        r.army_hp = sum(u["hp"] for u in alive_allies)
        r.enemy_hp = sum(u["hp"] for u in alive_enemies)
        r.allies, r.enemies = len(alive_allies), len(alive_enemies)
        self.fight(s)
        self.after_fight()
        r.coins_end = self.state()["long_coin"]
        self.round = None
        return r

    # The level's run: play, steer towards the better gate of the next row (or the next recruit)
    # and round the saws and bombs ahead, revive or play again on a loss, until the survivors are
    # on the board and the runner's screen is gone.
    def run(self):
        t0 = self.game_time()
        before = self.state()["allies_alive"]
        steering = 0.0
        while True:
            r = self.game.send("state runner")["state"]
            if not r.get("loaded") or not r["shown"]:
                break
            if self.game_time() - t0 > RUN_LIMIT_SECONDS:
                raise SoakFailure(f"the run of track {r['track']} did not end in {RUN_LIMIT_SECONDS:.0f} game "
                                  f"seconds (outcome {r['outcome']}, squad {r['squad']}, finish at z {r['finish_z']})")
            if self.round:
                self.round.track = r["track"]
            s = self.state()
            if s["popups"]:  # a home popup opened over the runner's screen (coins for the time away)
                self.popups(s)
                continue
            target = 0.0
            if r["lose"]:
                target = 0.0
                buttons = self.game.ui_buttons()
                if self.round and "btnPlayAgain" in buttons:
                    self.round.run_losses += 1
                if "btnRevive" in buttons and self.chance(self.video_chance):
                    self.set_joystick(0.0)
                    self.video("btnRevive", buttons["btnRevive"])
                    continue
                if "btnPlayAgain" in buttons:
                    self.set_joystick(0.0)
                    self.tap(buttons["btnPlayAgain"])
                    self.game.advance(0.5)
                    continue
            elif r["btnPlay"]:
                buttons = self.game.ui_buttons()
                if "btnPlay" in buttons:
                    self.tap(buttons["btnPlay"])
            elif r["outcome"] == "running":
                if self.round:
                    self.round.at_finish = r["squad"]["count"]
                x = r["squad"]["x"]
                target = max(-1.0, min(1.0, (self.steer_target(r) - x) * 0.6))
                if not r["forward"]:
                    target = -target  # the camera looks back along the track: the screen's right is -x
            if target != steering:
                steering = target
                self.set_joystick(target)
            self.game.advance(RUN_STEP_SECONDS)
        self.set_joystick(0.0)
        # The camera comes back over the board in a second: a drag before then picks its unit
        # through a camera still on the move, as a finger would not.
        self.game.advance(CAMERA_RETURN_SECONDS)
        if self.round:
            self.round.survivors = max(0, self.state()["allies_alive"] - before)

    def set_joystick(self, x):
        self.game.send(f"joystick {x:.3f}")

    @staticmethod
    def gate_result(n, gate):
        k = gate["count"]
        op = gate["operation"]
        if op == "add":
            return n + k
        if op == "subtract":
            return n - k
        if op == "multiply":
            return n * 2
        if op == "divide":
            return n // k if k > 0 else n
        return n

    @staticmethod
    def squad_half_width(n):
        """Half the squad's contact box across: 1.2 a column of its formation."""
        if n <= 1:
            cols = 1
        elif n <= 4:
            cols = 2
        else:
            cols = min(7, n // 3 + 1 + (1 if n % 3 == 2 else 0))
        return cols * 1.2 / 2

    @classmethod
    def row_choice(cls, n, x, half, row):
        """Where to cross a row of gates: the place whose worst touched gate leaves the most
        members (a wide squad may touch both gates of a pair), then the best, then the nearest."""
        reach = GATE_HALF + half
        edge = max(0.0, WALL_X - half)
        places = {max(-edge, min(edge, p)) for g in row
                  for p in (g["x"], g["x"] - reach - 0.4, g["x"] + reach + 0.4)}
        places.add(max(-edge, min(edge, x)))

        def score(p):
            touched = [cls.gate_result(n, g) for g in row if abs(p - g["x"]) < reach]
            results = touched or [n]
            return (min(results), max(results), -abs(p - x))

        return max(places, key=score)

    @classmethod
    def steer_target(cls, r):
        sq = r["squad"]
        x, z, n = sq["x"], sq["z"], sq["count"]
        half = max(sq.get("w", 0.0) / 2, cls.squad_half_width(n))
        target = x
        # A gate still listed has not been touched: it counts until the squad's box is past it.
        ahead = [g["z"] for g in r["gates"] if g["z"] > z - GATE_BEHIND]
        row_z = min(ahead) if ahead and min(ahead) - z < 30.0 else None
        # Recruits before the next row are worth the detour while there is time to come back.
        recruits = [c for c in r["recruits"] if 0.5 < c["z"] - z < 20.0]
        if row_z is not None:
            recruits = [c for c in recruits if c["z"] < row_z - RECRUIT_LEAD - abs(c["x"] - x) / 1.2]
        if recruits:
            target = min(recruits, key=lambda c: c["z"])["x"]
        elif row_z is not None:
            row = [g for g in r["gates"] if abs(g["z"] - row_z) <= 0.1]
            target = cls.row_choice(n, x, half, row)
        # A raised bridge ahead: first over a safe plate before its gap, which lowers it.
        bridge = r.get("bridge")
        if bridge and bridge["raised"] and bridge["gap_z"] > z:
            first_row = min(ahead) if ahead else float("inf")
            plates = [p for p in r.get("plates", [])
                      if not p["danger"] and z < p["z"] < min(bridge["gap_z"], first_row)]
            if plates:
                target = min(plates, key=lambda p: p["z"])["x"]
        # Round the saws and bombs ahead, by the squad's whole width; where neither side is
        # clear, as far out as the walls let it go on the roomier side. The nearest comes last
        # and has the last word: the squad clears the one it is passing before it turns for the
        # next.
        edge = max(0.0, min(TRACK_HALF_WIDTH, WALL_X - half - 0.1))
        for h in sorted(r["hazards"], key=lambda h: -h["z"]):
            dz = h["z"] - z
            reach = h["w"] / 2 + half + 0.3
            if dz < -1.0 or dz > 14.0 or abs(target - h["x"]) >= reach:
                continue
            left, right = h["x"] - reach, h["x"] + reach
            left_ok, right_ok = left >= -edge, right <= edge
            if left_ok and (not right_ok or abs(target - left) < abs(target - right)):
                target = left
            elif right_ok:
                target = right
            else:
                target = -edge if h["x"] > 0 else edge
        return max(-edge, min(edge, target))

    def lesson(self):
        for _ in range(40):
            s = self.state()
            if s["tutorial"]["complete"]:
                return
            buttons = self.game.ui_buttons()
            buys = [n for n in ("buy_human", "buy_animal") if n in buttons]
            if buys:
                self.tap(buttons[buys[0]])
                self.game.advance(1)
            elif s["tutorial"]["arrow_move_animal"]:
                # The hint points at cell 7, or at the last free cell when a unit stands there.
                start, goal = LESSON_MOVE
                if s["cells"][goal] is not None:
                    goal = max(i for i, c in enumerate(s["cells"]) if c is None)
                self.drag(start, goal)
                self.game.advance(0.5)
            elif s["tutorial"]["arrow_merge"]:
                pair = self.merge_pair(s["cells"], set(), onto=LESSON_MOVE[1])
                if not pair:
                    raise SoakFailure(f"the merge lesson of level {s['level']} shows no pair to merge")
                self.drag(*pair)
                self.wait_for_new_unit_popup()
            else:
                self.game.advance(0.5)
        raise SoakFailure(f"the lesson of level {self.state()['level']} did not end")

    # A bonus level: one stroke through the row; the merged unit comes a second later.
    def bonus_level(self, s):
        if s["bonus"]["merged"]:
            return
        reply = self.game.send("bonus-swipe", refusable=True)
        if not reply["ok"] or not reply.get("merged"):
            raise SoakFailure(f"level {s['level']}: the bonus row did not merge ({reply})")
        self.round.merged += 1
        self.game.advance(1.5)
        if self.state()["allies_alive"] != 1:
            raise SoakFailure(f"level {s['level']}: the bonus merge left no single unit to fight")

    def drag(self, a, b):
        reply = self.game.send(f"drag {a} {b}", refusable=True)
        return reply.get("cells") if reply["ok"] else None

    @staticmethod
    def merge_pair(cells, failed, onto=None):
        seen = {}
        for i, c in enumerate(cells):
            if c is None or c["evolution"] >= MAX_EVOLUTION_INDEX:
                continue
            key = (c["kind"], c["evolution"])
            if key in failed:
                continue
            seen.setdefault(key, []).append(i)
        for key, where in seen.items():
            if len(where) < 2:
                continue
            if onto is not None and onto in where:
                return next(i for i in where if i != onto), onto
            if onto is None:
                return where[-1], where[0]
        return None

    def records(self):
        return {k: self.game.send(f"get {key}")["value"] or 0 for k, key in RECORD_KEYS.items()}

    def wait_for_new_unit_popup(self):
        # The camera turns around the new unit, then the popup opens (about five seconds).
        for _ in range(20):
            self.game.advance(0.5)
            s = self.state()
            if "NewLevelPopup" in s["popups"]:
                self.popups(s)
                return

    def shop(self):
        failed = set()
        video_left = self.chance(self.video_chance)
        bundle_chance = self.rng.choice((0.0, 0.3, 0.7))
        summon_left = self.chance(SUMMON_CHANCE)
        # Now and then a look at the settings or the unit dictionary, closed again.
        glance = self.rng.choice(("btn_setting", "btn_card")) if self.chance(GLANCE_CHANCE) else None
        for _ in range(80):
            s = self.state()
            if s["popups"]:
                self.popups(s)
                continue
            pair = self.merge_pair(s["cells"], failed)
            if pair:
                a, b = pair
                unit = s["cells"][b]
                record = self.records()[unit["kind"]]
                cells = self.drag(a, b)
                if cells is None:
                    self.game.advance(0.5)
                    continue
                merged = cells[a] is None and cells[b] and cells[b]["evolution"] == unit["evolution"] + 1
                if not merged:
                    failed.add((unit["kind"], unit["evolution"]))
                    continue
                self.round.merged += 1
                if unit["evolution"] + 2 > record:
                    self.wait_for_new_unit_popup()
                else:
                    self.game.advance(0.3)
                continue
            if self.chance(GIFT_CHANCE) and self.game.send("gift", refusable=True)["ok"]:
                self.game.advance(0.5)
                continue
            buttons = self.game.ui_buttons()
            if glance and glance in buttons:
                self.tap(buttons[glance])
                glance = None
                self.game.advance(0.5)
                continue
            if summon_left and "btn_summon" in buttons:
                summon_left = False
                self.tap(buttons["btn_summon"])
                self.game.advance(0.5)
                continue
            videos = [n for n in ("btn_add_coin", "notbuy_animal", "notbuy_human") if n in buttons]
            if video_left and videos:
                video_left = False
                name = self.rng.choice(videos)
                self.video(name, buttons[name])
                continue
            if None not in s["cells"]:
                break
            singles = [n for n in ("buy_animal", "buy_human") if n in buttons]
            bundles = [n for n in ("buy_animal2", "buy_human2") if n in buttons]
            if bundles and self.chance(bundle_chance):
                name = self.rng.choice(bundles)
            elif singles:
                name = self.rng.choice(singles)
            else:
                break
            if self.tap(buttons[name]):
                self.round.bought += 1
            self.game.advance(0.3)

    def settle(self):
        """Closes whatever popups are open and lets the board come to rest."""
        for _ in range(60):
            s = self.state()
            if not s["popups"] and s["winstatus"] == "none":
                return s
            if s["popups"]:
                self.popups(s)
            else:
                self.game.advance(0.5)
        raise SoakFailure(f"level {s['level']}: the board never came to rest (popups {s['popups']}, "
                          f"result {s['winstatus']})")

    def fight(self, s):
        started = False
        for _ in range(10):
            buttons = self.game.ui_buttons()
            if "btn_start" in buttons and self.tap(buttons["btn_start"]):
                started = True
                break
            self.game.advance(0.5)
            s = self.settle()
        if not started:
            raise SoakFailure(f"level {s['level']}: the fight cannot be started (FIGHT is not offered)")
        t0 = self.game_time()
        extra_ally = self.chance(self.video_chance * 0.5)
        while True:
            self.game.advance(0.5)
            s = self.state()
            if s["winstatus"] != "none":
                break
            if self.game_time() - t0 > FIGHT_LIMIT_SECONDS:
                raise SoakFailure(f"level {s['level']}: the fight did not end in {FIGHT_LIMIT_SECONDS:.0f} game "
                                  f"seconds ({s['allies_alive']} allies, {s['enemies_alive']} enemies alive)")
            if extra_ally:
                buttons = self.game.ui_buttons()
                if "btn_add_ally_in_battle" in buttons:
                    extra_ally = False
                    self.video("btn_add_ally_in_battle", buttons["btn_add_ally_in_battle"])
        self.round.fight_seconds = self.game_time() - t0
        self.round.result = "won" if s["winstatus"] == "win" else "lost"

    def after_fight(self):
        level = self.round.level
        self.popup_memory = {}
        for _ in range(200):
            s = self.state()
            if not s["popups"] and s["winstatus"] == "none":
                # The next level (or the same one again) is loaded and opens on its run.
                self.game.advance(1.5)
                return
            if s["popups"]:
                self.popups(s)
            else:
                self.game.advance(0.5)
        raise SoakFailure(f"level {level}: stuck after the fight (popups {s['popups']}, result {s['winstatus']})")

    # One step on the top-most open popup.
    def popups(self, s):
        open_ = [p for p in POPUP_ORDER if p in s["popups"]]
        if not open_:
            raise SoakFailure(f"unknown popups open: {s['popups']}")
        top = open_[0]
        buttons = {n: p for n, p in self.game.ui_buttons().items() if f"/{top}/" in p}
        memory = getattr(self, "popup_memory", None)
        if memory is None:
            memory = self.popup_memory = {}
        # Whether to take this popup's video is decided once, when it opens.
        if top not in memory:
            memory[top] = (set(), self.chance(self.video_chance))
        done, watch = memory[top]
        chosen = self.choose(top, buttons, done, watch)
        if chosen is None:
            self.game.advance(0.5)
            return
        name, is_video = chosen
        done.add(name)
        if is_video:
            self.video(name, buttons[name])
        else:
            self.tap(buttons[name])
            self.game.advance(0.5)
            # A summon that went through closes the shop and shows the new unit: the camera turns
            # around it for seven seconds before the board takes a drag or a start again.
            if top == "SummonPopup" and "_item_" in name and "SummonPopup" not in self.state()["popups"]:
                self.game.advance(7.5)
        if name in ("btn_close", "btn_rate", "btn_next", "btn_next_lose_lv3", "btn_cancel", "btn_confirm",
                    "btn_go_free", "btn_go_by_video") or "_item_" in name:
            memory.pop(top, None)
        if top == "LuckyWheelPopup" and name in ("btn_spin", "btn_spin_video"):
            self.game.advance(2.5)  # the wheel turns for two seconds

    def choose(self, top, buttons, done, watch):
        def have(n):
            return n in buttons

        if top == "OfflineEarningPopup":
            if have("btn_claimx2") and "btn_claimx2" not in done and watch:
                return "btn_claimx2", True
            return ("btn_claim", False) if have("btn_claim") else None
        if top == "GiftPopup":
            if have("btn_reward") and "btn_reward" not in done and watch:
                return "btn_reward", True
            return ("btn_close", False) if have("btn_close") else None
        if top == "Only1TimePopup":
            if have("btn_claim_video") and "btn_claim_video" not in done and watch:
                return "btn_claim_video", True
            if have("btn_claim") and "btn_claim" not in done and self.chance(0.5):
                return "btn_claim", False
            return ("btn_close", False) if have("btn_close") else None
        if top == "LuckyWheelPopup":
            if have("btn_spin") and "btn_spin" not in done:
                return "btn_spin", False
            if have("btn_spin_video") and "btn_spin_video" not in done and watch:
                return "btn_spin_video", True
            return ("btn_close", False) if have("btn_close") else None
        if top == "DailyRewardPopup":
            if have("btn_claimx2") and "btn_claimx2" not in done and watch:
                return "btn_claimx2", True
            if have("btn_claim") and "btn_claim" not in done:
                return "btn_claim", False
            if have("btn_claim_next_day") and "btn_claim_next_day" not in done and watch:
                return "btn_claim_next_day", True
            return ("btn_close", False) if have("btn_close") else None

        if top == "RatingPopup":
            stars = [n for n in buttons if n.startswith("star_")]
            if stars and not any(n.startswith("star_") for n in done):
                return self.rng.choice(stars), False
            if have("btn_rate") and self.chance(0.3):
                return "btn_rate", False
            return ("btn_close", False) if have("btn_close") else None
        if top == "DeletePopup":
            options = [n for n in ("btn_cancel", "btn_confirm") if have(n)]
            return (self.rng.choice(options), False) if options else None
        if top == "LuckyBoxPopup":
            boxes = [n for n in buttons if n.startswith("box_") and n not in done]
            if boxes and len([n for n in done if n.startswith("box_")]) < 3:
                return self.rng.choice(boxes), False
            if have("btn_get_more_key") and "btn_get_more_key" not in done and watch:
                return "btn_get_more_key", True
            return ("btn_close", False) if have("btn_close") else None
        if top == "NewLevelPopup":
            if have("btn_add_coin_video") and "btn_add_coin_video" not in done and watch:
                return "btn_add_coin_video", True
            return ("btn_close", False) if have("btn_close") else None
        if top == "SummonPopup":
            # One purchase now and then (refused without the gems), then close.
            rows = [n for n in buttons if "_item_" in n]
            if rows and not done and self.chance(0.5):
                return self.rng.choice(rows), False
            return ("btn_close", False) if have("btn_close") else None
        if top in ("SettingPopup", "DictionaryPopup"):
            return ("btn_close", False) if have("btn_close") else None
        if top == "BonusLevelPopup":
            # The free bonus level always; a later one by video now and then, else close once offered.
            if have("btn_go_free"):
                return "btn_go_free", False
            if have("btn_go_by_video") and watch and "btn_go_by_video" not in done:
                return "btn_go_by_video", True
            return ("btn_close", False) if have("btn_close") else None
        # WinPopup: the bonus video now and then, then Next once it is revealed.
        if have("btn_bonus_coin") and "btn_bonus_coin" not in done and watch:
            return "btn_bonus_coin", True
        for n in ("btn_next", "btn_next_lose_lv3"):
            if have(n):
                return n, False
        return None
