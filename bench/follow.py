#!/usr/bin/env python3
"""Following a growing file on 80x25 ptys: velutix (F) and less (+F) follow the same file
at once. A line is appended ROUNDS times; each time, how long until each program has
written it to its pty (median and worst). Then the system calls each makes in 5 s while
the file is silent (strace -c; less F polls the file once a second).

Usage: bench/follow.py path/to/velutix
"""
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from ptyclock import spawn

ROUNDS = 26
IDLE_SECONDS = 5


class OnPty:
    """A program on an 80x25 pty of its own, its output gathered as it comes."""

    def __init__(self, name, argv):
        self.name = name
        self.pid, self.fd = spawn(argv, unset=("LESS",))
        self.seen = b""

    def take(self):
        try:
            self.seen += os.read(self.fd, 65536)
        except OSError:
            pass

    def wait_for(self, marker, limit=5.0):
        end = time.monotonic() + limit
        while marker not in self.seen and time.monotonic() < end:
            if select.select([self.fd], [], [], 0.05)[0]:
                self.take()
        return marker in self.seen

    def send(self, keys):
        os.write(self.fd, keys)

    def stop(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def marker(i):
    """Line i: unlike line i - 1 in every column, so that a program that sends a row's
    changed cells only sends it whole, and no letter twice in a row (no repeat sequence)."""
    return bytes(ord("a") + (i + 3 * column) % 26 for column in range(30))


def until_shown(programs, path, marker, limit=3.0):
    """Appends a line holding `marker` and answers, for each program, the seconds until
    it wrote the line (None when it did not within `limit`)."""
    for p in programs:
        p.seen = b""
    start = time.perf_counter()
    with open(path, "a") as f:
        f.write(marker.decode() + "\n")
    shown = {p.name: None for p in programs}
    while time.perf_counter() - start < limit and None in shown.values():
        waiting = [p for p in programs if shown[p.name] is None]
        ready = select.select([p.fd for p in waiting], [], [], 0.01)[0]
        for p in waiting:
            if p.fd in ready:
                p.take()
            if marker in p.seen:
                shown[p.name] = time.perf_counter() - start
    return shown


def idle_calls(pids):
    """The system calls each process makes in IDLE_SECONDS, traced at once."""
    traces = [subprocess.Popen(["strace", "-c", "-p", str(pid)], stderr=subprocess.PIPE, text=True)
              for pid in pids]
    time.sleep(IDLE_SECONDS)
    calls = []
    for trace in traces:
        trace.send_signal(signal.SIGINT)
        report = trace.communicate()[1]
        total = [line.split() for line in report.splitlines() if line.endswith("total")]
        calls.append(int(total[0][3]) if total else 0)
    return calls


def main():
    velutix = sys.argv[1]
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "log.txt")
        with open(path, "w") as f:
            f.writelines(f"Zeile {i}\n" for i in range(1, 101))
        ours = OnPty("velutix", [velutix, path])
        less = OnPty("less", ["less", "+F", path])
        try:
            if not ours.wait_for(b"Alt-X"):
                sys.exit("velutix did not start")
            ours.send(b"F")
            if not ours.wait_for(b"verfolgt") or not less.wait_for(b"Waiting for data"):
                sys.exit("a program did not start following")
            time.sleep(0.5)
            times = {"velutix": [], "less": []}
            missed = {"velutix": 0, "less": 0}
            for i in range(ROUNDS):
                shown = until_shown([ours, less], path, marker(i))
                for name, seconds in shown.items():
                    if seconds is None:
                        missed[name] += 1
                    else:
                        times[name].append(seconds * 1000)
                time.sleep(0.1)
            calls = idle_calls([ours.pid, less.pid])
        finally:
            ours.stop()
            less.stop()
    print(f"appended line until on the pty, {ROUNDS} appends, both following the same file:")
    for name in ("velutix", "less"):
        t = times[name]
        figures = f"median {statistics.median(t):7.1f} ms, worst {max(t):7.1f} ms" if t else "never"
        print(f"  {name:8} {figures}" + (f", {missed[name]} not within 3 s" if missed[name] else ""))
    print(f"system calls in {IDLE_SECONDS} s while the file is silent:")
    print(f"  velutix  {calls[0]}\n  less     {calls[1]}")


if __name__ == "__main__":
    main()
