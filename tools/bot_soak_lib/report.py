"""report.csv, report.md and the summary on stdout."""

import csv

COLUMNS = ("fight", "level", "result", "fight_seconds", "coins_start", "coins_end", "army_hp", "enemy_hp",
           "allies", "enemies", "bought", "merged", "videos", "track", "at_finish", "survivors", "run_losses")
STRENGTH = ("Army and enemy strength are the sums of the hit points (`hp`) of the living units on the "
            "board at the start of the fight, as `state battle` reports them. A unit's damage grows with its "
            "hit points in data/units.json (a tenth for melee, an eighth for ranged), so the sum ranks the "
            "armies as hit points times damage would.")


def row(r):
    return (r.number, r.level, r.result, f"{r.fight_seconds:.2f}", r.coins_start, r.coins_end, r.army_hp,
            r.enemy_hp, r.allies, r.enemies, r.bought, r.merged, r.videos, r.track, r.at_finish, r.survivors,
            r.run_losses)


def write_csv(path, rounds):
    with open(path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(COLUMNS)
        for r in rounds:
            w.writerow(row(r))


def summary_lines(s):
    """`s`: the run's figures, a dict built by the main script."""
    rows = [
        ("result", s["verdict"]),
        ("binary", s["binary"]),
        ("seed", s["seed"]),
        ("fights", s["fights"]),
        ("levels", f"{s['first_level']} to {s['last_level']}"),
        ("won / lost", f"{s['won']} / {s['lost']}"),
        ("longest losing streak", s["streak"]),
        ("won levels played again", s["repeats"]),
        ("wall time", f"{s['wall']:.1f} s"),
        ("game time", f"{s['game_time']:.0f} s"),
        ("commands sent", s["commands"]),
        ("player refusals", s["refusals"]),
        ("videos tapped", s["videos"]),
        ("ad outcomes chosen", s["outcomes"]),
        ("ads: opened / rewarded", s["ads"]),
        ("coins: lowest / last", s["coins"]),
        ("VmRSS samples (KiB)", s["rss_samples"]),
        ("RssAnon + VmSwap samples (KiB)", s["anon_samples"]),
        ("memory (RssAnon + VmSwap)", s["memory"]),
        ("warnings seen", s["warnings"]),
        ("ad errors provoked", s["provoked"]),
    ]
    width = max(len(k) for k, _ in rows)
    return [f"{k.ljust(width)}  {v}" for k, v in rows]


def write_md(path, rounds, s):
    lines = ["# Bot soak", "", "| | |", "|---|---|"]
    for k, v in (line.split("  ", 1) for line in summary_lines(s)):
        lines.append(f"| {k.strip()} | {str(v).strip()} |")
    lines += ["", STRENGTH, "", "![balance](balance.svg)", "",
              "| " + " | ".join(COLUMNS) + " |", "|" + "---|" * len(COLUMNS)]
    for r in rounds:
        lines.append("| " + " | ".join(str(v) for v in row(r)) + " |")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
