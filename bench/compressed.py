#!/usr/bin/env python3
"""Text windows over bench/bigtext.py's 1 GB log compressed (generated once under
/tmp/velutix-bench as .gz with gzip -6 and as .zst, never committed), each figure beside
its peer, taken in turns in one run:

- first screen of the .gz on an 80x25 pty, velutix and `zcat FILE.gz | less` (median of
  20);
- Ctrl-PgDn right after opening until the last line shows, beside `gzip -dc > /dev/null`
  and, for the .zst, `zstd -dc > /dev/null` (median of 3 rounds);
- after Ctrl-PgDn on the .gz: Ctrl-G 5,000,000 (going back), then Ctrl-G 9,000,000, each
  from Enter until the line shows;
- the peak RSS over the gzip runs, and the bytes spooled into the temporary directory.

Usage: bench/compressed.py path/to/velutix
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from bigtext import DIR, FIRST, FIRST_BYTES, LAST, LOG, TmuxSession, make_log, timed, tmux, wait_for
from ptyclock import medians_in_turns

GZ = os.path.join(DIR, "log-1g.txt.gz")
ZST = os.path.join(DIR, "log-1g.txt.zst")
RUNS = 20
ROUNDS = 3


def make_compressed():
    make_log()
    for path, command in ((GZ, ["gzip", "-6", "-c", LOG]), (ZST, ["zstd", "-q", "-c", LOG])):
        if not os.path.exists(path):
            with open(path + ".part", "wb") as out:
                subprocess.run(command, stdout=out, check=True)
            os.rename(path + ".part", path)


class Session(TmuxSession):
    """velutix on a file, its temporary files in `tmpdir`."""

    def __init__(self, velutix, path, tmpdir):
        super().__init__(f"TMPDIR='{tmpdir}' '{velutix}' '{path}'")
        self.tmpdir = tmpdir
        wait_for(FIRST)

    def spooled(self):
        """Bytes of the files it holds open in its temporary directory."""
        total = 0
        for fd in os.listdir(f"/proc/{self.pid}/fd"):
            link = os.readlink(f"/proc/{self.pid}/fd/{fd}")
            if link.startswith(self.tmpdir):
                total += os.stat(f"/proc/{self.pid}/fd/{fd}").st_size
        return total

    def to_end(self):
        start = time.perf_counter()
        self.keys("C-NPage")
        return wait_for(LAST) - start

    def go_to(self, line):
        self.keys("C-g")
        wait_for("Gehe zu")
        self.keys(str(line))
        time.sleep(0.1)
        start = time.perf_counter()
        self.keys("Enter")
        return wait_for(f"║{line:08d} ") - start

    def close(self):
        tmux("kill-server")


def ends_in_turns(velutix, path, peer, tmpdir, after=None):
    """Medians of Ctrl-PgDn and of the peer's run, in turns; what `after` measured in
    each session, and the sessions' peak RSS and spool."""
    ours, theirs, extra, peaks, spools = [], [], [], [], []
    for _ in range(ROUNDS):
        s = Session(velutix, path, tmpdir)
        ours.append(s.to_end())
        if after:
            extra.append(after(s))
        peaks.append(s.peak_rss_kb())
        spools.append(s.spooled())
        s.close()
        theirs.append(timed(["sh", "-c", f"{peer} '{path}' > /dev/null"])[0])
    return statistics.median(ours), statistics.median(theirs), extra, peaks, spools


def main():
    velutix = sys.argv[1]
    make_compressed()
    for path in (GZ, ZST):
        subprocess.run(["cat", path], stdout=subprocess.DEVNULL, check=True)  # into the page cache
    tmpdir = tempfile.mkdtemp(prefix="velutix-bench-tmp-")

    (ours, peer), _ = medians_in_turns([[velutix, GZ], ["sh", "-c", f"zcat '{GZ}' | less"]], FIRST_BYTES, RUNS)
    print(f"first screen, 1 GB as .gz: velutix {ours * 1000:.2f} ms, zcat | less {peer * 1000:.2f} ms, "
          f"ratio {ours / peer:.2f} (median of {RUNS})")

    ours, peer, goes, peaks, spools = ends_in_turns(
        velutix, GZ, "gzip -dc", tmpdir, after=lambda s: (s.go_to(5_000_000), s.go_to(9_000_000)))
    print(f"Ctrl-PgDn, .gz: velutix {ours:.3f} s, gzip -dc {peer:.3f} s, ratio {ours / peer:.2f} (median of {ROUNDS})")
    back = statistics.median(g[0] for g in goes)
    on = statistics.median(g[1] for g in goes)
    print(f"then Ctrl-G 5,000,000: {back:.3f} s, then Ctrl-G 9,000,000: {on:.3f} s (median of {ROUNDS})")
    print(f"peak RSS over the gzip runs: {max(peaks) / 1024:.1f} MB; spooled: {max(spools)} bytes")

    ours, peer, _, peaks, spools = ends_in_turns(velutix, ZST, "zstd -dc", tmpdir)
    print(f"Ctrl-PgDn, .zst: velutix {ours:.3f} s, zstd -dc {peer:.3f} s, ratio {ours / peer:.2f} "
          f"(median of {ROUNDS}); peak RSS {max(peaks) / 1024:.1f} MB, spooled {max(spools) / 1e6:.0f} MB")
    os.rmdir(tmpdir)


if __name__ == "__main__":
    main()
