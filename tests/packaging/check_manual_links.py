#!/usr/bin/env python3
"""Every page of the manual is reachable from index.html, and no link inside it is broken.

Follows the relative links (href and src) from index.html; a link to a page or picture that
does not exist, or to an anchor (#id) that the page does not have, is broken. Links to the web
and to man pages are not followed. A page in the folder that no link reaches is reported too.
"""
import sys
from html.parser import HTMLParser
from pathlib import Path
from urllib.parse import unquote, urlsplit


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []
        self.anchors = set()

    def handle_starttag(self, tag, attrs):
        if tag == "meta":
            return
        attrs = dict(attrs)
        for key in ("id", "name"):
            if attrs.get(key):
                self.anchors.add(attrs[key])
        for key in ("href", "src"):
            if attrs.get(key) is not None:
                self.links.append((tag, attrs[key]))


def parse(path):
    page = Page()
    page.feed(path.read_text(encoding="utf-8"))
    return page


def main():
    docs = Path(sys.argv[1]).resolve()
    pages = {}
    broken = []
    anchors_wanted = []
    todo = [docs / "index.html"]
    seen = set()
    while todo:
        path = todo.pop()
        if path in seen:
            continue
        seen.add(path)
        if not path.is_file():
            continue
        if path.suffix != ".html":
            continue
        pages[path] = parse(path)
        for tag, link in pages[path].links:
            parts = urlsplit(link)
            if parts.scheme in ("http", "https", "mailto", "man"):
                continue
            if parts.scheme or parts.netloc:
                broken.append(f"{path.name}: {link} is not a link inside the manual")
                continue
            target = (path.parent / unquote(parts.path)).resolve() if parts.path else path
            if docs not in target.parents and target != docs:
                broken.append(f"{path.name}: {link} leaves the manual's folder")
                continue
            if not target.is_file():
                broken.append(f"{path.name}: {link} names a missing file")
                continue
            todo.append(target)
            if parts.fragment:
                anchors_wanted.append((path, link, target, unquote(parts.fragment)))
    for source, link, target, anchor in anchors_wanted:
        if target.suffix == ".html":
            page = pages.get(target) or parse(target)
            if anchor not in page.anchors:
                broken.append(f"{source.name}: {link} names no anchor of {target.name}")
    for page in sorted(docs.glob("*.html")):
        if page.resolve() not in pages:
            broken.append(f"{page.name} cannot be reached from index.html")
    for problem in broken:
        print("FAIL:", problem)
    print(f"manual: {len(pages)} pages, {sum(len(p.links) for p in pages.values())} links, "
          f"{len(broken)} problem(s)")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
