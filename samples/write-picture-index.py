#!/usr/bin/python3
"""Writes FOLDER/index.html: one page showing every SVG picture in FOLDER
(and in its every-module/ folder), grouped by sample, each with one line
saying what it shows. The lines come from the section titles of
samples/README.md ("## NAME.dxf: what it holds").

Usage: write-picture-index.py FOLDER [README]
"""
import html
import os
import re
import sys

# What a picture's name adds to its sample's name, in the order they are
# tried (the longest first).
VARIANTS = [
    ("-from-binary", "drawn from its binary copy"),
    ("-without-module", "drawn without its module, from the graphics its proxies keep"),
    ("-layout", "the sheet Layout1 with its viewports"),
]


def sample_titles(readme):
    """Maps each sample's name (without extension) to its section title."""
    titles = {}
    heading = re.compile(r"^## (.+?): (.+)$")
    with open(readme, encoding="utf-8") as text:
        for line in text:
            found = heading.match(line.rstrip("\n"))
            if not found:
                continue
            for name in re.split(r" and |, ", found.group(1)):
                stem = os.path.splitext(name.strip())[0]
                titles.setdefault(stem, found.group(2))
    return titles


def describe(picture, titles):
    """The sample a picture belongs to and the line saying what it shows."""
    stem = picture[:-len(".svg")]
    for ext in (".dxf", ".krvdwg"):
        if stem.endswith(ext):  # every-module/NAME.dxf.svg
            stem = stem[:-len(ext)]
    for suffix, words in VARIANTS:
        if stem.endswith(suffix) and stem[:-len(suffix)] in titles:
            sample = stem[:-len(suffix)]
            return sample, "%s, %s" % (titles[sample], words)
    if stem in titles:
        return stem, titles[stem]
    # NAME-SHEET.svg: a layout of the sample drawn by its name.
    sample, _, sheet = stem.rpartition("-")
    if sample in titles:
        return sample, "%s, the sheet %s" % (titles[sample], sheet)
    return stem, "the picture " + stem


def pictures(folder, sub):
    where = os.path.join(folder, sub) if sub else folder
    if not os.path.isdir(where):
        return []
    return sorted(name for name in os.listdir(where)
                  if name.endswith(".svg") and os.path.isfile(os.path.join(where, name)))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: write-picture-index.py FOLDER [README]")
    folder = sys.argv[1]
    readme = sys.argv[2] if len(sys.argv) == 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "README.md")
    titles = sample_titles(readme)

    groups = {}
    for sub, note in (("", ""), ("every-module", ", with every module of the loader's list loaded")):
        for name in pictures(folder, sub):
            sample, line = describe(name, titles)
            source = "%s/%s" % (sub, name) if sub else name
            groups.setdefault(sample, []).append((source, line + note))

    out = ['<!DOCTYPE html>', '<html lang="en">', '<head>', '<meta charset="utf-8">',
           '<title>The samples\' pictures</title>',
           '<style>body{font-family:sans-serif;margin:1em}figure{display:inline-block;'
           'vertical-align:top;margin:0 1em 1em 0;max-width:46%}'
           'img{max-width:100%;border:1px solid #ccc;background:#fff}</style>',
           '</head>', '<body>', '<h1>The samples\' pictures</h1>']
    for sample in sorted(groups):
        out.append('<h2>%s</h2>' % html.escape(sample))
        for source, line in groups[sample]:
            out.append('<figure><a href="%s"><img src="%s" alt="%s"></a><figcaption>%s (%s)</figcaption></figure>'
                       % (html.escape(source), html.escape(source), html.escape(line),
                          html.escape(line), html.escape(source)))
    out += ['</body>', '</html>', '']
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
        page.write("\n".join(out))


if __name__ == "__main__":
    main()
