"""balance.svg, written by hand: coins, army and enemy strength per fight, wins and losses."""

import math
from xml.sax.saxutils import escape

WIDTH, HEIGHT = 1000, 680
LEFT, RIGHT = 90, 30
TOP_PANEL = (60, 280)        # y of the coin panel's top and bottom
BOTTOM_PANEL = (330, 550)    # y of the strength panel's top and bottom
MARKS_Y = 575                # the row of win and loss marks
LEGEND_Y = 655
COIN_COLOR = "#d4a017"
ARMY_COLOR = "#2e7dd7"
ENEMY_COLOR = "#c0392b"
WIN_COLOR = "#27ae60"
LOSS_COLOR = "#c0392b"


def log_range(values):
    positive = [v for v in values if v > 0]
    if not positive:
        return 0, 1
    lo = math.floor(math.log10(min(positive)))
    hi = math.ceil(math.log10(max(positive)))
    return lo, max(hi, lo + 1)


class Panel:
    def __init__(self, top, bottom, values, count):
        self.top, self.bottom = top, bottom
        self.lo, self.hi = log_range(values)
        self.count = max(count, 2)

    def x(self, i):
        return LEFT + (WIDTH - LEFT - RIGHT) * i / (self.count - 1)

    def y(self, v):
        v = max(v, 10 ** self.lo)
        frac = (math.log10(v) - self.lo) / (self.hi - self.lo)
        return self.bottom - (self.bottom - self.top) * frac

    def axes(self, out, title):
        out.append(f'<text x="{LEFT}" y="{self.top - 12}" class="title">{escape(title)}</text>')
        for e in range(self.lo, self.hi + 1):
            y = self.y(10 ** e)
            out.append(f'<line x1="{LEFT}" y1="{y:.1f}" x2="{WIDTH - RIGHT}" y2="{y:.1f}" class="grid"/>')
            out.append(f'<text x="{LEFT - 8}" y="{y + 4:.1f}" class="tick" text-anchor="end">{tick(e)}</text>')
        out.append(f'<rect x="{LEFT}" y="{self.top}" width="{WIDTH - LEFT - RIGHT}" '
                   f'height="{self.bottom - self.top}" class="frame"/>')

    def line(self, out, values, color, width=2):
        points = " ".join(f"{self.x(i):.1f},{self.y(v):.1f}" for i, v in enumerate(values))
        out.append(f'<polyline points="{points}" fill="none" stroke="{color}" stroke-width="{width}" '
                   f'stroke-linejoin="round"/>')


def tick(e):
    names = {0: "1", 1: "10", 2: "100", 3: "1k", 6: "1M", 9: "1G", 12: "1T", 15: "1P", 18: "1E"}
    if e in names:
        return names[e]
    return f"1e{e}"


def write_svg(path, rounds):
    n = len(rounds)
    coins = [r.coins_start for r in rounds]
    strengths = [r.army_hp for r in rounds] + [r.enemy_hp for r in rounds]
    top = Panel(*TOP_PANEL, coins, n)
    bottom = Panel(*BOTTOM_PANEL, strengths, n)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
           f'viewBox="0 0 {WIDTH} {HEIGHT}" font-family="DejaVu Sans, Arial, sans-serif">',
           "<style>.title{font-size:15px;font-weight:bold;fill:#222}.tick{font-size:11px;fill:#444}"
           ".grid{stroke:#ddd;stroke-width:1}.frame{fill:none;stroke:#888;stroke-width:1}"
           ".legend{font-size:12px;fill:#222}</style>",
           f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>',
           f'<text x="{WIDTH / 2}" y="28" text-anchor="middle" style="font-size:18px;font-weight:bold">'
           f'Balance: {n} fights, level {rounds[0].level if rounds else 0} to {rounds[-1].level if rounds else 0}'
           f'</text>']
    top.axes(out, "Coins at the start of each fight (log scale)")
    bottom.axes(out, "Strength: hit points on the board at the start of the fight (log scale)")
    if n:
        top.line(out, coins, COIN_COLOR)
        bottom.line(out, [r.enemy_hp for r in rounds], ENEMY_COLOR)
        bottom.line(out, [r.army_hp for r in rounds], ARMY_COLOR)
    # Wins and losses: a green tick up, a red tick down, on their own row.
    out.append(f'<line x1="{LEFT}" y1="{MARKS_Y}" x2="{WIDTH - RIGHT}" y2="{MARKS_Y}" class="grid"/>')
    out.append(f'<text x="{LEFT - 8}" y="{MARKS_Y - 4}" class="tick" text-anchor="end">won</text>')
    out.append(f'<text x="{LEFT - 8}" y="{MARKS_Y + 12}" class="tick" text-anchor="end">lost</text>')
    for i, r in enumerate(rounds):
        x = bottom.x(i)
        if r.result == "won":
            out.append(f'<line x1="{x:.1f}" y1="{MARKS_Y}" x2="{x:.1f}" y2="{MARKS_Y - 12}" '
                       f'stroke="{WIN_COLOR}" stroke-width="1.5"/>')
        else:
            out.append(f'<line x1="{x:.1f}" y1="{MARKS_Y}" x2="{x:.1f}" y2="{MARKS_Y + 12}" '
                       f'stroke="{LOSS_COLOR}" stroke-width="1.5"/>')
            bottom_y = bottom.y(r.army_hp)
            out.append(f'<circle cx="{x:.1f}" cy="{bottom_y:.1f}" r="2.5" fill="{LOSS_COLOR}"/>')
    # The x axis: fight numbers, with the level each one played.
    steps = nice_step(n)
    for i in range(0, n, steps):
        x = bottom.x(i)
        out.append(f'<line x1="{x:.1f}" y1="{BOTTOM_PANEL[1]}" x2="{x:.1f}" y2="{BOTTOM_PANEL[1] + 5}" '
                   f'stroke="#888"/>')
        out.append(f'<text x="{x:.1f}" y="{MARKS_Y + 30}" class="tick" text-anchor="middle">{i + 1}</text>')
        out.append(f'<text x="{x:.1f}" y="{MARKS_Y + 44}" class="tick" text-anchor="middle">L{rounds[i].level}</text>')
    out.append(f'<text x="{LEFT - 8}" y="{MARKS_Y + 30}" class="tick" text-anchor="end">fight</text>')
    out.append(f'<text x="{LEFT - 8}" y="{MARKS_Y + 44}" class="tick" text-anchor="end">level</text>')
    legend = [(COIN_COLOR, "line", "coins"), (ARMY_COLOR, "line", "army hit points"),
              (ENEMY_COLOR, "line", "enemy hit points"), (WIN_COLOR, "tick", "won"),
              (LOSS_COLOR, "tick", "lost (red dot: the army that lost)")]
    x, y = LEFT, LEGEND_Y
    for color, kind, text in legend:
        if kind == "line":
            out.append(f'<line x1="{x}" y1="{y}" x2="{x + 22}" y2="{y}" stroke="{color}" stroke-width="3"/>')
        else:
            out.append(f'<line x1="{x + 11}" y1="{y - 6}" x2="{x + 11}" y2="{y + 6}" stroke="{color}" '
                       f'stroke-width="2"/>')
        out.append(f'<text x="{x + 28}" y="{y + 4}" class="legend">{escape(text)}</text>')
        x += 40 + 7 * len(text)
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def nice_step(n):
    for step in (1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000):
        if n / step <= 12:
            return step
    return max(1, n // 10)
