#!/usr/bin/env python3
"""Installs the build into a temporary DESTDIR and checks the tree a desktop relies on.

The programs, the desktop entry (desktop-file-validate), the file types (xmllint, then
update-mime-database and a lookup of files the program writes), the icons (SVG and PNG sizes),
the manual where the program looks for it, the man pages (rendered by man) and the monitor's
systemd user unit.
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

FAILURES = []


def fail(message):
    FAILURES.append(message)
    print("FAIL:", message)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def need_tool(name, package):
    if shutil.which(name) is None:
        fail(f"{name} not found (Debian package {package}; scripts/bootstrap installs it)")
        return False
    return True


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def check_desktop_entry(root, a, share):
    entry = root / share / "applications" / f"{a.app_id}.desktop"
    if not entry.is_file():
        fail(f"no desktop entry at {entry}")
        return set()
    if need_tool("desktop-file-validate", "desktop-file-utils"):
        r = run(["desktop-file-validate", str(entry)])
        if r.returncode != 0 or r.stdout.strip() or r.stderr.strip():
            fail(f"desktop-file-validate: {r.stdout}{r.stderr}")
    fields = dict(
        line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
    exec_words = fields.get("Exec", "").split()
    # A file manager hands the files as local paths, after "--" so none is taken for an option.
    if exec_words[:1] != ["orvantis"] or exec_words[-2:] != ["--", "%F"]:
        fail(f"Exec should run orvantis with -- %F, is {fields.get('Exec')!r}")
    if not (root / a.bindir / "orvantis").is_file():
        fail("the entry's program is not installed")
    if fields.get("Icon") != a.app_id:
        fail(f"Icon should be {a.app_id}, is {fields.get('Icon')!r}")
    return {t for t in fields.get("MimeType", "").split(";") if t}


def check_mime(root, a, share, entry_types):
    xml = root / share / "mime" / "packages" / "orvantis-plus.xml"
    if not xml.is_file():
        fail(f"no MIME package at {xml}")
        return
    if need_tool("xmllint", "libxml2-utils"):
        r = run(["xmllint", "--noout", str(xml)])
        if r.returncode != 0:
            fail(f"xmllint: {r.stderr}")
    types = set(re.findall(r'<mime-type type="([^"]+)"', xml.read_text()))
    want = {"application/x-orvantis-data", "application/x-orvantis-project",
            "application/x-orvantis-day"}
    if types != want:
        fail(f"MIME types {sorted(types)}, want {sorted(want)}")
    if entry_types != want:
        fail(f"the desktop entry opens {sorted(entry_types)}, want {sorted(want)}")
    for t in want:
        icon = root / share / "icons/hicolor/scalable/mimetypes" / (t.replace("/", "-") + ".svg")
        if not icon.is_file():
            fail(f"no icon for {t} at {icon}")
    if not need_tool("update-mime-database", "shared-mime-info"):
        return
    # A database of its own, built from the system's types and ours.
    with tempfile.TemporaryDirectory() as tmp:
        data = Path(tmp) / "share"
        (data / "mime" / "packages").mkdir(parents=True)
        shutil.copy(xml, data / "mime" / "packages")
        system = Path("/usr/share/mime/packages/freedesktop.org.xml")
        if system.is_file():
            shutil.copy(system, data / "mime" / "packages")
        r = run(["update-mime-database", "-V", str(data / "mime")])
        if r.returncode != 0 or "rror" in r.stderr or "arning" in r.stderr:
            fail(f"update-mime-database: {r.stderr}")
        files = Path(tmp) / "files"
        files.mkdir()
        env = dict(os.environ, XDG_DATA_DIRS=str(data), XDG_DATA_HOME=str(Path(tmp) / "none"),
                   QT_QPA_PLATFORM="offscreen")
        r = run([a.mime_probe, str(files)], env=env)
        if r.returncode != 0:
            fail(f"mime probe: {r.stdout}{r.stderr}")
            return
        found = dict(line.split(" ", 1) for line in r.stdout.splitlines())
        expected = {
            "trial.ovd": "application/x-orvantis-data",
            "plant.opj": "application/x-orvantis-project",
            "23-Apr-07.opd": "application/x-orvantis-day",
            "no-extension": "application/x-orvantis-data",  # by its header alone
            "notes.txt": "text/plain",
        }
        for name, mime in expected.items():
            if found.get(name) != mime:
                fail(f"{name} is taken for {found.get(name)}, want {mime}")


def check_icons(root, a, share):
    hicolor = root / share / "icons" / "hicolor"
    names = {"apps": [a.app_id],
             "mimetypes": ["application-x-orvantis-data", "application-x-orvantis-project",
                           "application-x-orvantis-day"]}
    for kind, icons in names.items():
        for name in icons:
            svg = hicolor / "scalable" / kind / f"{name}.svg"
            if not svg.is_file():
                fail(f"no {svg}")
            for size in [int(s) for s in a.png_sizes.split(",") if s]:
                png = hicolor / f"{size}x{size}" / kind / f"{name}.png"
                if not png.is_file():
                    fail(f"no {png}")
                elif png_size(png) != (size, size):
                    fail(f"{png} is {png_size(png)}, not {size}x{size}")


def check_manual(root, a):
    manual = root / a.manual_dir
    for page in Path(a.docs).glob("*.html"):
        installed = manual / page.name
        if not installed.is_file() or installed.read_bytes() != page.read_bytes():
            fail(f"manual page {page.name} not installed as it is in docs/")
    # The program looks for the manual beside itself first (HelpFile).
    from_program = Path(os.path.normpath(root / a.bindir / a.manual_from_bindir / "index.html"))
    if not from_program.is_file():
        fail(f"the program would not find its manual at {from_program}")


def check_man_pages(root, a):
    if not need_tool("man", "man-db"):
        return
    for page in ("orvantis", "orvantis-cli"):
        path = root / a.mandir / "man1" / f"{page}.1.gz"
        if not path.is_file():
            fail(f"no man page {path}")
            continue
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        r = run(["man", "--warnings", "-l", str(path)], env=env)
        if r.returncode != 0 or r.stderr.strip():
            fail(f"man -l {path.name}: {r.stderr}")
        text = re.sub(r".\x08", "", r.stdout)
        if "NAME" not in text or f"{page} -" not in text or "EXAMPLES" not in text:
            fail(f"{path.name} renders without its NAME or EXAMPLES section")
        if "@" in text:
            fail(f"{path.name} still holds a placeholder")


def check_unit(root, a):
    unit = root / a.unit_dir / "orvantis-monitor.service"
    if not unit.is_file():
        fail(f"no systemd user unit at {unit}")
        return
    text = unit.read_text()
    m = re.search(r"^ExecStart=(\S+) monitor", text, re.M)
    want = str(Path(a.prefix) / a.bindir / "orvantis-cli")
    if not m or m.group(1) != want:
        fail(f"ExecStart should start {want} monitor: {m.group(0) if m else text}")
    for line in ("WantedBy=default.target", "EnvironmentFile=-%E/orvantis/monitor.env"):
        if line not in text:
            fail(f"the unit lacks {line}")


def main():
    p = argparse.ArgumentParser()
    for name in ("build-dir", "prefix", "app-id", "bindir", "datadir", "mandir", "manual-dir",
                 "manual-from-bindir", "unit-dir", "docs", "mime-probe", "png-sizes"):
        p.add_argument("--" + name, required=True)
    a = p.parse_args()
    with tempfile.TemporaryDirectory() as destdir:
        env = dict(os.environ, DESTDIR=destdir)
        r = run(["cmake", "--install", a.build_dir], env=env)
        if r.returncode != 0:
            print(r.stdout, r.stderr)
            fail("cmake --install failed")
            return 1
        # DESTDIR goes before the absolute prefix.
        root = Path(destdir + a.prefix)
        for program in ("orvantis", "orvantis-cli"):
            path = root / a.bindir / program
            if not (path.is_file() and os.access(path, os.X_OK)):
                fail(f"{path} is not an installed program")
        r = run([str(root / a.bindir / "orvantis-cli"), "--version"])
        if r.stdout != "Orvantis Plus Version 1.35\n":
            fail(f"installed orvantis-cli --version says {r.stdout!r} {r.stderr}")
        entry_types = check_desktop_entry(root, a, a.datadir)
        check_mime(root, a, a.datadir, entry_types)
        check_icons(root, a, a.datadir)
        check_manual(root, a)
        check_man_pages(root, a)
        check_unit(root, a)
        # Nothing lands outside the prefix.
        outside = [str(p) for p in Path(destdir).rglob("*")
                   if p.is_file() and not str(p).startswith(str(root) + "/")]
        if outside:
            fail(f"installed outside the prefix: {outside}")
    print("install tree: %s" % ("OK" if not FAILURES else f"{len(FAILURES)} failure(s)"))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
