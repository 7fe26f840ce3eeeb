#!/usr/bin/python3
"""Measures the texts of an SVG picture as cadhost draws them and names the
texts a reader cannot read: every pair of texts whose boxes overlap, and
with --smallest every text lower than that share of the picture's width.
Texts wholly outside the picture (its viewBox) or outside a clip region
they are drawn in are not shown and not taken.

A text's box is measured by the fixed text metric (docs/text-metric.md): it
runs along the base line for the text's length (textLength) and its height
(font-size) upwards, turned and sheared by its placement matrix. Texts that
only touch are apart.

Usage: svg-text-overlaps.py SVG [--region X0 X1 Y0 Y1]... [--period P]
                            [--smallest SHARE] [--quiet]
  --region   only texts placed in the region (drawing units, y upwards, as
             the drawing holds them); several regions take every text of any
  --period   the region's x is taken modulo P (bays repeated along x); only
             texts of one bay are compared with each other
  --smallest also name every text lower than SHARE times the width of the
             picture (0.01: a hundredth of it)
Prints one line per fault and the counts at the end; exits 1 on a fault.
"""
import math
import re
import sys

TEXT = re.compile(r'<text transform="matrix\(([^)]*)\)" font-size="([^"]*)" textLength="([^"]*)"[^>]*>([^<]*)</text>')
VIEW = re.compile(r'<svg [^>]*viewBox="([^"]*)"')
TOUCH = 1e-3


TOKEN = re.compile(r'<clipPath id="([^"]*)"><polygon points="([^"]*)"|<g( clip-path="url\(#([^)]*)\)")?[ >]|</g>|<text ')


def texts(svg):
    """Each text as (text, height, corners in drawing units with y upwards,
    placement point, the SVG boxes of the clip regions it is drawn in)."""
    found, clips, open_groups = [], {}, []
    for token in TOKEN.finditer(svg):
        if token.group(1):
            points = [tuple(map(float, p.split(","))) for p in token.group(2).split()]
            xs, ys = [x for x, _ in points], [y for _, y in points]
            clips[token.group(1)] = (min(xs), min(ys), max(xs), max(ys))
        elif token.group(0) == "</g>":
            if open_groups:
                open_groups.pop()
        elif token.group(0).startswith("<g"):
            open_groups.append(clips.get(token.group(4)) if token.group(3) else None)
        else:
            m = TEXT.match(svg, token.start())
            if not m:
                continue
            a, b, c, d, e, f = map(float, m.group(1).split())
            h, length = float(m.group(2)), float(m.group(3))
            corners = [(a * u + c * v + e, -(b * u + d * v + f))
                       for u, v in ((0, 0), (length, 0), (length, -h), (0, -h))]
            # The height across the base line, as a reader sees it.
            shown = h * abs(a * d - b * c) / max(math.hypot(a, b), 1e-12)
            found.append((m.group(4), shown, corners, (e, -f), [box for box in open_groups if box]))
    return found


def shown(svg, left, top, width, height):
    """The texts of `texts` some of whose box is within the picture (its
    viewBox, SVG's y downwards) and within the clip regions it is drawn in,
    each as (text, height, corners, placement point)."""
    def inside(corners, regions):
        xs, ys = [x for x, _ in corners], [-y for _, y in corners]
        return all(min(xs) < x1 and max(xs) > x0 and min(ys) < y1 and max(ys) > y0
                   for x0, y0, x1, y1 in [(left, top, left + width, top + height)] + regions)
    return [t[:4] for t in texts(svg) if inside(t[2], t[4])]


def apart(p, q):
    """Whether a side of one box keeps the other on its outer side."""
    for poly in (p, q):
        for i in range(4):
            (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % 4]
            n = (y1 - y2, x2 - x1)
            size = math.hypot(*n)
            if size == 0:
                continue
            pa = [(n[0] * x + n[1] * y) / size for x, y in p]
            qa = [(n[0] * x + n[1] * y) / size for x, y in q]
            if max(pa) <= min(qa) + TOUCH or max(qa) <= min(pa) + TOUCH:
                return True
    return False


def main(argv):
    args, regions, period, smallest, quiet = argv[1:], [], None, None, False
    if not args:
        sys.exit(__doc__)
    path = args.pop(0)
    while args:
        option = args.pop(0)
        if option == "--region":
            regions.append(tuple(float(args.pop(0)) for _ in range(4)))
        elif option == "--period":
            period = float(args.pop(0))
        elif option == "--smallest":
            smallest = float(args.pop(0))
        elif option == "--quiet":
            quiet = True
        else:
            sys.exit("svg-text-overlaps: unknown option " + option)
    svg = open(path, encoding="utf-8").read()
    view = VIEW.search(svg)
    if not view:
        sys.exit("svg-text-overlaps: %s is no picture (no viewBox)" % path)
    left, top, width, height = map(float, view.group(1).split())

    def bay(x):
        return math.floor(x / period) if period else 0

    def inside(x, y):
        if period:
            x -= period * bay(x)
        return not regions or any(x0 <= x <= x1 and y0 <= y <= y1 for x0, x1, y0, y1 in regions)

    chosen = [t for t in shown(svg, left, top, width, height) if inside(*t[3])]
    faults = 0
    overlaps = 0
    for i, (text, _, box, at) in enumerate(chosen):
        for other, _, box2, at2 in chosen[i + 1:]:
            if bay(at[0]) == bay(at2[0]) and not apart(box, box2):
                overlaps += 1
                if not quiet:
                    print("the text %r at (%g, %g) stands over the text %r at (%g, %g)" % (text, *at, other, *at2))
    small = 0
    if smallest is not None:
        for text, height, _, at in chosen:
            if height < smallest * width:
                small += 1
                if not quiet:
                    print("the text %r at (%g, %g) is %g high, below %g of the picture's width %g"
                          % (text, *at, height, smallest, width))
    faults = overlaps + small
    print("%d texts, %d over another, %d too small" % (len(chosen), overlaps, small))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
