"""One headless game process on a store file, spoken to through the automation protocol.

A reply counts as acknowledged once its whole line has come out of the game, even when it is
read only after the process was killed: the game wrote it, so what it reports must be kept.
"""
import json
import os
import select
import signal
import subprocess
import time


class GameExited(Exception):
    """The process ended without being killed: a crash, or a store it refused to open."""

    def __init__(self, returncode, log_tail):
        super().__init__(f"the game exited with {returncode}: {log_tail}")
        self.returncode = returncode
        self.log_tail = log_tail


class GameHung(Exception):
    pass


def busy_wait(seconds):
    # time.sleep overshoots by tens of microseconds, longer than a whole command takes.
    end = time.perf_counter() + seconds
    if seconds > 0.002:
        time.sleep(seconds - 0.001)
    while time.perf_counter() < end:
        pass


class GameProcess:
    REPLY_TIMEOUT = 60.0

    def __init__(self, binary, store, seed, clock, log_path, cwd):
        self.log_path = log_path
        self.log = open(log_path, "ab")
        self.log.write(f"--- start, seed {seed}\n".encode())
        self.log.flush()
        self.log_start = self.log.tell()
        args = [binary, "--headless", "--store", store, "--seed", str(seed), "--clock", clock]
        self.proc = subprocess.Popen(args, cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.log, bufsize=0)
        self.pending = b""

    def send(self, line):
        try:
            self.proc.stdin.write(line.encode() + b"\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass  # the process is gone; reading says how it ended

    def read_reply(self, timeout=REPLY_TIMEOUT):
        deadline = time.perf_counter() + timeout
        fd = self.proc.stdout.fileno()
        while b"\n" not in self.pending:
            left = deadline - time.perf_counter()
            if left <= 0:
                raise GameHung(f"no reply within {timeout:.0f} s")
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            chunk = os.read(fd, 65536)
            if not chunk:
                self.proc.wait()
                raise GameExited(self.proc.returncode, self.log_tail())
            self.pending += chunk
        line, _, self.pending = self.pending.partition(b"\n")
        return parse_reply(line)

    def ask(self, line):
        self.send(line)
        return self.read_reply()

    def kill(self):
        """SIGKILL now; returns the replies that were already written, whole lines only."""
        if self.proc.poll() is None:
            try:
                os.kill(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        rest = self.proc.stdout.read()
        self.proc.wait()
        self.close()
        lines = (self.pending + (rest or b"")).split(b"\n")
        return [parse_reply(line) for line in lines[:-1]]

    def quit(self):
        reply = self.ask("quit")
        self.proc.stdout.read()
        code = self.proc.wait(timeout=self.REPLY_TIMEOUT)
        self.close()
        return reply, code

    def close(self):
        for f in (self.proc.stdin, self.proc.stdout):
            try:
                f.close()
            except OSError:
                pass
        self.log.close()

    def log_tail(self, lines=4):
        """The last lines this process logged."""
        with open(self.log_path, "rb") as f:
            f.seek(self.log_start)
            text = f.read().decode(errors="replace")
        text = text.split("\n--- start")[0]
        return " | ".join(text.strip().splitlines()[-lines:]) or "(nothing logged)"


def parse_reply(line):
    try:
        reply = json.loads(line)
    except ValueError:
        return {"ok": False, "error": f"not a JSON reply: {line[:200]!r}", "bad_reply": True}
    if not isinstance(reply, dict) or "ok" not in reply:
        return {"ok": False, "error": f"not a reply object: {line[:200]!r}", "bad_reply": True}
    return reply
