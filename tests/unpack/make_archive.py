#!/usr/bin/env python3
"""Writes a test archive: make_archive.py KIND OUTPUT OUTSIDE.

OUTSIDE is a directory beside the run's directory that no entry may reach. Every hostile
kind also holds gut.txt ("gut"), which must arrive.
"""
import gzip
import io
import lzma
import os
import struct
import subprocess
import sys
import tarfile
import tempfile


def member(name, kind=tarfile.REGTYPE, data=b"", **fields):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.size = len(data) if kind == tarfile.REGTYPE else 0
    info.mode = fields.pop("mode", 0o644)
    for key, value in fields.items():
        setattr(info, key, value)
    return info, io.BytesIO(data) if kind == tarfile.REGTYPE else None


def hostile(outside):
    """The entries of each hostile kind, gut.txt last."""
    return {
        "dotdot": [member("../x", data=b"x"), member("a/../../y", data=b"y"), member("./a/../b", data=b"b")],
        "absolute": [member(outside + "/abs.txt", data=b"abs"), member("//" + outside + "/abs2.txt", data=b"abs")],
        "symlink": [member("raus", tarfile.SYMTYPE, linkname=outside),
                    member("raus/durch.txt", data=b"durch"),
                    member("hoch", tarfile.SYMTYPE, linkname="../" + os.path.basename(outside)),
                    member("hoch/durch2.txt", data=b"durch"),
                    member("d/s", tarfile.SYMTYPE, linkname=".."),
                    member("d/s/durch3.txt", data=b"durch"),
                    member("trick", tarfile.SYMTYPE, linkname="d/s/../" + os.path.basename(outside)),
                    member("innen", tarfile.SYMTYPE, linkname="gut.txt")],
        "hardlink": [member("hart", tarfile.LNKTYPE, linkname=outside + "/opfer.txt"),
                     member("hart2", tarfile.LNKTYPE, linkname="../" + os.path.basename(outside) + "/opfer.txt")],
        "special": [member("rohr", tarfile.FIFOTYPE), member("null", tarfile.CHRTYPE, devmajor=1, devminor=3),
                    member("platte", tarfile.BLKTYPE, devmajor=7, devminor=0),
                    member("setuid", data=b"#!/bin/sh\n", mode=0o4755),
                    member("setgid-ordner", tarfile.DIRTYPE, mode=0o2777),
                    member("offen.txt", data=b"offen", mode=0o666), member("zu.txt", data=b"zu", mode=0o000)],
    }


def write_tar(path, entries, mode="w"):
    with tarfile.open(path, mode, format=tarfile.PAX_FORMAT) as tar:
        for info, data in entries:
            tar.addfile(info, data)


def write_many(path, count):
    with tarfile.open(path, "w:gz", format=tarfile.GNU_FORMAT) as tar:
        for number in range(count):
            tar.addfile(member(f"d{number // 1000}/f{number}")[0], io.BytesIO())


def write_bomb(path, claimed):
    """A header that claims `claimed` bytes of zeros, of which a few blocks follow."""
    header = member("bombe.bin")[0]
    header.size = claimed
    raw = member("gut.txt", data=b"gut")[0].tobuf(tarfile.GNU_FORMAT) + b"gut".ljust(512, b"\0")
    raw += header.tobuf(tarfile.GNU_FORMAT) + bytes(512 * 64)
    with open(path, "wb") as out:
        out.write(lzma.compress(raw))


def write_deb(path, data_entries):
    """A .deb made with ar: debian-binary, control.tar.gz and data.tar.xz."""
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "debian-binary"), "w") as out:
            out.write("2.0\n")
        write_tar(os.path.join(scratch, "control.tar.gz"), [member("./control", data=b"Package: test\n")], "w:gz")
        write_tar(os.path.join(scratch, "data.tar.xz"), data_entries, "w:xz")
        if os.path.exists(path):
            os.remove(path)
        subprocess.run(["ar", "rc", path, "debian-binary", "control.tar.gz", "data.tar.xz"], cwd=scratch, check=True)


def write_rpm(path):
    """An .rpm with empty headers: the lead, a signature header padded to 8 bytes, the
    header, and gut.txt as the payload, a gzip'd cpio archive."""
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "gut.txt"), "w") as out:
            out.write("gut")
        payload = subprocess.run(["cpio", "-o", "-H", "newc", "--quiet"], input=b"gut.txt\n", cwd=scratch,
                                 capture_output=True, check=True).stdout
    lead = b"\xed\xab\xee\xdb\x03\x00" + struct.pack(">hh", 0, 1) + b"gut".ljust(66, b"\0")
    lead += struct.pack(">hh", 1, 5) + bytes(16)
    header = b"\x8e\xad\xe8\x01" + bytes(4) + struct.pack(">ii", 0, 0)
    with open(path, "wb") as out:
        out.write(lead + header + header + gzip.compress(payload))


def main():
    kind, output, outside = sys.argv[1], sys.argv[2], sys.argv[3]
    good = member("gut.txt", data=b"gut")
    kinds = hostile(outside)
    if kind in kinds:
        write_tar(output, kinds[kind] + [good])
    elif kind.startswith("deb-"):
        write_deb(output, kinds[kind[4:]] + [good])
    elif kind == "rpm":
        write_rpm(output)
    elif kind == "three":
        write_tar(output, [member(name + ".txt", data=name.encode()) for name in ("a", "b", "c")])
    elif kind == "many":
        write_many(output, 100_001)
    elif kind == "bomb":
        write_bomb(output, 1 << 42)
    elif kind.startswith("claim:"):
        write_bomb(output, int(kind[6:]))
    else:
        sys.exit(f"unknown kind {kind}")


if __name__ == "__main__":
    main()
