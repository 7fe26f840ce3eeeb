#!/usr/bin/python3
"""Checks FOLDER/index.html: it references at least one picture, and every
picture it references (an address: a space as %20) exists in FOLDER and is
an SVG document (parsed as XML, its root element svg).

Usage: check-picture-index.py FOLDER
"""
import html.parser
import os
import sys
import xml.etree.ElementTree as ElementTree
from urllib.parse import unquote


class Sources(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.found = []

    def handle_starttag(self, tag, attrs):
        if tag == "img":
            self.found += [value for name, value in attrs if name == "src"]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check-picture-index.py FOLDER")
    folder = sys.argv[1]
    sources = Sources()
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as page:
        sources.feed(page.read())
    if not sources.found:
        sys.exit("check-picture-index: %s/index.html shows no picture" % folder)
    faults = []
    for source in sources.found:
        path = os.path.join(folder, unquote(source))
        if not os.path.isfile(path):
            faults.append("%s: missing" % source)
            continue
        try:
            root = ElementTree.parse(path).getroot()
        except ElementTree.ParseError as error:
            faults.append("%s: not XML (%s)" % (source, error))
            continue
        if root.tag not in ("svg", "{http://www.w3.org/2000/svg}svg"):
            faults.append("%s: its root is %s, not svg" % (source, root.tag))
    for fault in faults:
        print("check-picture-index: " + fault, file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
