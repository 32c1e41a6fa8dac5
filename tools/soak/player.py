"""A random player that plays the game it sees: it reads `state battle` and picks what a player
could do next (buy, drag, merge, fight, watch a video, close a popup, let time pass).

Each plan is a list of (line, kind): "game" lines may change the progress or the team, "setup"
lines only choose what the next video does.
"""
from . import board

VIDEO_OUTCOMES = ("reward", "reward", "reward", "close", "nofill", "fail")
# The offer of the day bought for coins (the ledger knows its price).
OFFER_BUY = "tap Only1TimePopup/main/btn_claim"


class Player:
    def __init__(self, rng):
        self.rng = rng

    def plan(self, report, settling, runner=None):
        """`settling`: the game has just restarted and must show its board before anything else.
        `runner`: the last `state runner` report."""
        r = self.rng
        if report is None or not report.get("loaded"):
            return [(f"advance {r.choice((1, 2, 3, 5))}", "game")]
        if settling:
            return [("advance 0.25", "game")]
        popups = report["popups"]
        if popups:
            return self.popup(popups)
        if runner and runner.get("loaded") and runner.get("shown"):
            return self.run(runner)
        if report["fighting"]:
            if r.random() < 0.12:
                return self.video("tap btn_add_ally_in_battle")
            return [(f"advance {r.choice((0.5, 1, 2, 5, 10, 20))}", "game")]
        if report["winstatus"] != "none":
            return [(f"advance {r.choice((0.5, 1, 3))}", "game")]
        return self.prepare(report)

    def run(self, runner):
        """The level's run: play, steer at random, play again or revive after a loss."""
        r = self.rng
        if runner.get("lose"):
            if r.random() < 0.3:
                return self.video("tap btnRevive")
            return [("tap btnPlayAgain", "game")]
        if runner.get("btnPlay"):
            return [("tap btnPlay", "game")]
        return [(f"joystick {r.uniform(-1, 1):.2f}", "game"), (f"advance {r.choice((0.25, 0.5, 1, 2))}", "game")]

    def video(self, tap):
        return [(f"ads {self.rng.choice(VIDEO_OUTCOMES)}", "setup"), (tap, "game")]

    def popup(self, popups):
        r = self.rng
        # The home screen's own popups open over the board and over nothing else.
        if "OfflineEarningPopup" in popups:
            if r.random() < 0.4:
                return self.video("tap OfflineEarningPopup/main/btn_claimx2")
            return [("tap OfflineEarningPopup/main/btn_claim", "game")]
        if "GiftPopup" in popups:
            if r.random() < 0.5:
                return self.video("tap GiftPopup/main/btn_reward")
            return [("tap GiftPopup/main/btn_close", "game")]
        if "Only1TimePopup" in popups:
            choice = r.random()
            if choice < 0.3:
                return [(OFFER_BUY, "game")]
            if choice < 0.6:
                return self.video("tap Only1TimePopup/main/btn_claim_video")
            return [("tap Only1TimePopup/main/btn_close", "game")]
        if "LuckyWheelPopup" in popups:
            choice = r.random()
            if choice < 0.3:
                return [("tap LuckyWheelPopup/main/btn_spin", "game")]
            if choice < 0.5:
                return self.video("tap LuckyWheelPopup/main/btn_spin_video")
            if choice < 0.7:
                return [(f"advance {r.choice((0.5, 1, 2))}", "game")]
            return [("tap LuckyWheelPopup/main/btn_close", "game")]
        if "DailyRewardPopup" in popups:
            choice = r.random()
            if choice < 0.3:
                return [("tap DailyRewardPopup/main/btn_claim", "game")]
            if choice < 0.5:
                return self.video("tap DailyRewardPopup/main/btn_claimx2")
            if choice < 0.65:
                return self.video("tap DailyRewardPopup/main/btn_claim_next_day")
            return [("tap DailyRewardPopup/main/btn_close", "game")]
        if "RatingPopup" in popups:
            return [("tap btn_close", "game")]
        if "DeletePopup" in popups:
            return [("tap btn_cancel", "game")]
        if "LuckyBoxPopup" in popups:
            choice = r.random()
            if choice < 0.6:
                return [(f"tap box_{r.randrange(3)}", "game")]
            if choice < 0.75:
                return self.video("tap btn_get_more_key")
            return [("tap btn_close", "game")]
        if "NewLevelPopup" in popups:
            if r.random() < 0.3:
                return self.video("tap btn_add_coin_video")
            return [("tap btn_close", "game")]
        # The result: Next shows after its reveal; the bonus is a video.
        choice = r.random()
        if choice < 0.2:
            return self.video("tap btn_bonus_coin")
        if choice < 0.6:
            return [(r.choice(("tap btn_next", "tap btn_next_lose_lv3")), "game")]
        return [(f"advance {r.choice((0.5, 1, 2, 4))}", "game")]

    def prepare(self, report):
        r = self.rng
        units = board.from_cells(report["cells"])
        tutorial = report.get("tutorial") or {}
        if not tutorial.get("complete", True):
            return self.lesson(report["level_index"], tutorial, units)
        merges = merge_pairs(units)
        full = len(units) == board.CELLS
        moves = [
            (25 if merges else 0, lambda: [(self.drag(r.choice(merges)), "game")]),
            (10 if units else 0, lambda: [(self.random_drag(units), "game")]),
            (0 if full else 14, lambda: [("tap buy_animal", "game")]),
            (0 if full else 14, lambda: [("tap buy_human", "game")]),
            (0 if full else 3, lambda: [(r.choice(("tap buy_animal2", "tap buy_human2")), "game")]),
            (0 if full else 6, lambda: self.video(r.choice(("tap notbuy_animal", "tap notbuy_human")))),
            (4, lambda: self.video("tap btn_add_coin")),
            (2, lambda: [("gift", "game")]),
            (30 if full and not merges else 6, lambda: [("tap btn_start", "game")]),
            (5, lambda: [(f"advance {r.choice((0.1, 0.5, 2))}", "game")]),
            (3, lambda: [("pause on", "game"), ("advance 0.1", "game"), ("pause off", "game")]),
        ]
        return weighted(r, moves)()

    def lesson(self, level_index, tutorial, units):
        """The first two levels teach, one step at a time as their hints show: buy a ranged unit
        and move the melee one off cell 2, then buy a melee unit and merge it. (A move made before
        the hint shows leaves the hint up for good: the lesson has to be followed.)"""
        r = self.rng
        if tutorial.get("arrow_move_animal"):
            free = [c for c in range(board.CELLS) if c not in units]
            return [(f"drag 2 {r.choice(free)}", "game")] if free else [("advance 0.5", "game")]
        if tutorial.get("arrow_merge"):
            merges = [p for p in merge_pairs(units) if units[p[0]] == ("animal", 0)]
            if merges:
                return [(self.drag(r.choice(merges)), "game")]
        if tutorial.get("fade_button"):
            return [("tap buy_human" if level_index == 0 else "tap buy_animal", "game")]
        return [("advance 0.5", "game")]

    def drag(self, pair):
        a, b = pair
        return f"drag {a} {b}"

    def random_drag(self, units):
        return f"drag {self.rng.choice(sorted(units))} {self.rng.randrange(board.CELLS)}"


def merge_pairs(units):
    pairs = []
    cells = sorted(units)
    for i, a in enumerate(cells):
        for b in cells[i + 1:]:
            if units[a] == units[b] and units[a][1] <= board.MERGE_UP_TO:
                pairs += [(a, b), (b, a)]
    return pairs


def weighted(rng, moves):
    total = sum(w for w, _ in moves)
    pick = rng.uniform(0, total)
    for w, move in moves:
        if pick < w:
            return move
        pick -= w
    return moves[-1][1]
