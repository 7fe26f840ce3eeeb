#!/usr/bin/python3
"""Writes FOLDER/index.html: one page showing every SVG picture in FOLDER
(and in its every-module/ folder), grouped by sample, each with one line
saying what it shows. The lines come from the section titles of
samples/README.md ("## NAME.dxf: what it holds"), for the sheets of a
sample drawn by their names from SHEETS. Names are written as addresses
(a space as %20).

Usage: write-picture-index.py FOLDER [README]
"""
import html
import os
import re
import sys
from urllib.parse import quote

# What a picture's name adds to its sample's name, in the order they are
# tried (the longest first).
VARIANTS = [
    ("-from-binary", "drawn from its binary copy"),
    ("-without-module", "drawn without its module, from the graphics its proxies keep"),
    ("-layout", "the sheet Layout1 with its viewports"),
]

# What a sample's model-space picture is, where the sample is read on its
# sheets, and the line of each of its sheets (NAME-SHEET.svg).
MODEL_SPACE = {
    "building": "the whole drawing at a glance, read on its sheets",
}
SHEETS = {
    "building": {
        "Plan": "the sheet Plan: the slab between axes A and C with its carpets' labels "
                "and the reinforcement areas, in two halves at 1:100",
        "Plan symbols": "the sheet Plan symbols: the row between axes C and D with the level marks, "
                        "position symbols and the timber floor, with the axes' labels above the plan, at 1:50",
        "Structural model": "the sheet Structural model: axes, beams, columns, supports and loads at 1:100",
        "Analysis": "the sheet Analysis: the finite elements and the slab model at 1:100",
        "Loads": "the sheet Loads: the pre-processor's loads, the tendon and the prestressed beam at 1:100",
        "Detail": "the sheet Detail: the reinforcement detail and the cross section, in two halves at 1:50",
        "Side": "the sheet Side: the alignment section, the macro objects and the base module's objects, "
                "in two halves at 1:50",
        "Lists": "the sheet Lists: the plan, the production plan of a carpet, its steel list "
                 "and the information block",
    },
}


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
        if stem in MODEL_SPACE:
            return stem, "%s, %s" % (titles[stem], MODEL_SPACE[stem])
        return stem, titles[stem]
    # NAME-SHEET.svg: a layout of the sample drawn by its name.
    for sample, sheets in SHEETS.items():
        if stem.startswith(sample + "-") and stem[len(sample) + 1:] in sheets and sample in titles:
            return sample, "%s, %s" % (titles[sample], sheets[stem[len(sample) + 1:]])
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
                       % (html.escape(quote(source)), html.escape(quote(source)), html.escape(line),
                          html.escape(line), html.escape(source)))
    out += ['</body>', '</html>', '']
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
        page.write("\n".join(out))


if __name__ == "__main__":
    main()
