"""Reads the game's stderr as it grows: sanitizer reports, errors and warnings.

The game's log (src/platform/log.cpp) writes errors as "error: ...", warnings as "warning: ..."
and everything else bare."""

import re

SANITIZER_MARKS = (
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "SUMMARY: AddressSanitizer",
    "SUMMARY: UndefinedBehaviorSanitizer",
    "runtime error:",
    "WARNING: AddressSanitizer",
    "ThreadSanitizer",
    "MemorySanitizer",
)

# Warnings that ordinary play produces, each with why it is fine (none today).
LEGITIMATE_WARNINGS = ()

# The ad network's failures are logged as errors by the game's policy (held by
# tests/services/ads_adapter_test.cpp). The bot asks the stand-in for them itself, so it accepts
# these texts, and no more of each than it asked for: one failed load per `ads nofill`, two lines
# per `ads fail` whose video was shown.
PROVOKED_ERRORS = {
    "nofill": ("Rewarded ad failed to load an ad with error : no fill", 1),
    "fail": ("Rewarded ad failed to open full screen content with error : the video failed to open", 2),
}


class LogCheck:
    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""
        self.lines = 0
        self.warnings = {}      # pattern description -> count
        self.provoked = {k: 0 for k in PROVOKED_ERRORS}
        self.problems = []      # (kind, line)

    def scan(self, final=False):
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            data = f.read()
        self.offset += len(data)
        data = self.partial + data
        parts = data.split(b"\n")
        self.partial = b"" if final else parts.pop()
        for raw in parts:
            if raw:
                self._line(raw.decode("utf-8", "replace"))

    def _line(self, line):
        self.lines += 1
        if any(mark in line for mark in SANITIZER_MARKS):
            self.problems.append(("sanitizer", line))
        elif line.startswith("error: "):
            text = line[len("error: "):]
            for outcome, (expected, _) in PROVOKED_ERRORS.items():
                if text == expected:
                    self.provoked[outcome] += 1
                    return
            self.problems.append(("error", line))
        elif line.startswith("warning: "):
            text = line[len("warning: "):]
            for pattern, why in LEGITIMATE_WARNINGS:
                if pattern.match(text):
                    self.warnings[why] = self.warnings.get(why, 0) + 1
                    return
            self.problems.append(("warning", line))

    def check_provoked(self, asked):
        """`asked`: outcome -> how many times the bot chose it."""
        for outcome, (text, per) in PROVOKED_ERRORS.items():
            allowed = asked.get(outcome, 0) * per
            if self.provoked[outcome] > allowed:
                self.problems.append(("error", f"error: {text} (logged {self.provoked[outcome]} times, "
                                               f"the bot asked for at most {allowed})"))

    def first_problem(self):
        return self.problems[0] if self.problems else None
