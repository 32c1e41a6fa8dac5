"""One headless game process, driven line by line through the automation protocol."""

import json
import os
import select
import subprocess
import time

# The refusals a player can cause: a button that is hidden, locked or under a popup, a drag while
# the camera looks away from the board. Anything else refused is a fault of the bot or the game.
PLAYER_REFUSALS = (
    " is hidden ",
    " is not interactable",
    " is covered at its centre",
    " is not on a visible canvas",
    "the board is not in front of the main camera",
)


class SoakFailure(Exception):
    """The run failed; the message says why."""


class Game:
    def __init__(self, binary, seed, stderr_path, store=None, reply_timeout=120.0):
        args = [binary, "--headless", "--seed", str(seed)]
        args += ["--store", store] if store else ["--memory-store"]
        self.args = args
        self.stderr_file = open(stderr_path, "wb")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.stderr_file, bufsize=0)
        self.pid = self.proc.pid
        self.buffer = b""
        self.reply_timeout = reply_timeout
        self.commands = 0
        self.refusals = {}
        self.last_time = 0.0
        self.quitted = False

    def _read_line(self, command):
        deadline = time.monotonic() + self.reply_timeout
        fd = self.proc.stdout.fileno()
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise SoakFailure(f"no reply within {self.reply_timeout:.0f} s to '{command}'")
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            chunk = os.read(fd, 1 << 16)
            if not chunk:
                code = self.proc.wait()
                raise SoakFailure(f"the game exited ({describe_exit(code)}) before replying to '{command}'")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode("utf-8", "replace")

    def send(self, command, refusable=False):
        """Sends one command and returns its reply. A refusal is returned (and counted) only when
        `refusable` and the reason is one a player can cause; any other refusal fails the run."""
        if self.proc.poll() is not None:
            raise SoakFailure(f"the game exited early ({describe_exit(self.proc.returncode)})")
        try:
            self.proc.stdin.write((command + "\n").encode())
        except BrokenPipeError:
            code = self.proc.wait()
            raise SoakFailure(f"the game exited ({describe_exit(code)}) before '{command}'")
        self.commands += 1
        line = self._read_line(command)
        try:
            reply = json.loads(line)
        except json.JSONDecodeError:
            raise SoakFailure(f"'{command}' got a reply that is not JSON: {line[:200]}")
        if not isinstance(reply, dict) or "ok" not in reply:
            raise SoakFailure(f"'{command}' got a reply without 'ok': {line[:200]}")
        if reply["ok"]:
            if "time" in reply:
                self.last_time = reply["time"]
            return reply
        error = reply.get("error", "")
        if refusable and any(r in error for r in PLAYER_REFUSALS):
            verb = command.split(" ", 1)[0]
            self.refusals[verb] = self.refusals.get(verb, 0) + 1
            return reply
        raise SoakFailure(f"'{command}' was refused: {error}")

    def advance(self, seconds):
        return self.send(f"advance {seconds}")

    def battle(self):
        return self.send("state battle")["state"]

    def ui_buttons(self):
        """The visible buttons, name -> path, the top-most last (the dump is in draw order)."""
        found = {}

        def walk(node):
            if node.get("kind") == "button" and node.get("interactable"):
                found.pop(node["name"], None)
                found[node["name"]] = node["path"]
            for child in node.get("children", []):
                walk(child)

        for canvas in self.send("ui")["ui"]["canvases"]:
            walk(canvas)
        return found

    def memory_kib(self):
        """VmRSS, RssAnon and VmSwap of the game process, in KiB (None once it is gone)."""
        fields = {}
        try:
            with open(f"/proc/{self.pid}/status") as f:
                for line in f:
                    key, _, rest = line.partition(":")
                    if key in ("VmRSS", "RssAnon", "VmSwap"):
                        fields[key] = int(rest.split()[0])
        except OSError:
            return None
        return fields if "VmRSS" in fields else None

    def quit(self):
        reply = self.send("quit")
        if not reply.get("quit"):
            raise SoakFailure(f"'quit' got {reply}")
        self.quitted = True
        try:
            code = self.proc.wait(timeout=120)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise SoakFailure("the game did not exit within 120 s of 'quit'")
        if code != 0:
            raise SoakFailure(f"the game exited with {describe_exit(code)} after 'quit'")

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.stderr_file.close()


def describe_exit(code):
    if code is None:
        return "still running"
    if code < 0:
        return f"signal {-code}"
    return f"status {code}"
