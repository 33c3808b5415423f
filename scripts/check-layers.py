#!/usr/bin/env python3
"""Fails on any #include between folders of src/ that the layers do not allow.

A folder may include its own headers and those of the folders listed for it below;
everything else is an edge that breaks the layers: host services know neither the
framework nor the program, the framework knows no program folder, and the program's
subsystems reach each other only downwards. app/ sits on top and may include anything.
"""
import pathlib
import re
import sys

ALLOWED = {
    "utf8": set(),
    "host/dos": {"utf8"},
    "host/terminal": {"utf8"},
    "host/video": {"host/dos", "host/terminal", "utf8"},
    "host/bios": {"host/video"},
    "host/pty": {"host/dos", "utf8"},
    "tv": {"host/dos", "host/terminal", "utf8"},
    "locale": {"tv", "host/terminal", "utf8"},
    "services": {"tv", "host/dos", "host/terminal", "utf8"},
    "search": {"tv", "services", "host/dos", "host/terminal", "utf8"},
    "textview": {"tv", "services", "search", "host/dos", "host/terminal", "utf8"},
    "hexview": {"tv", "services", "search", "host/dos", "host/terminal", "utf8"},
    "picture": {"tv", "host/bios", "host/video", "host/dos", "utf8"},
    "archive": {"tv", "services", "textview", "picture", "host/dos", "host/pty", "host/terminal", "utf8"},
    "print": {"tv", "services", "host/dos", "host/pty", "host/terminal", "utf8"},
}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def folder(path):
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] == "host" and len(parts) > 2:
        return "host/" + parts[1]
    return parts[0]


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    bad = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        own = folder(file.relative_to(src).as_posix())
        if own == "app":
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = folder(match.group(1))
            if target != own and target not in ALLOWED.get(own, set()):
                bad.append(f"{file.relative_to(src.parent)}:{number}: {own} -> {target}")
    for edge in bad:
        print(edge)
    if bad:
        print(f"{len(bad)} include(s) across the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
