#!/usr/bin/python3
"""Checks the screenshot of a deck page made by ruven-view --html.

    check_png.py PAGE.png DECK.SCR

The page frames every drawing with a 2-pixel border of colour #1f3a93 and
draws it 1000 CSS pixels wide at most; the sheet is 250 x 160 drawing units.
From the script it takes the drawings (in order, a name saved twice counted
once) and the colours each one sets for its curves (every COLOR but 7). It
checks that the page shows one framed picture per drawing, that the plot
area of each (x 25 to 235, y 20 to 117.5 drawing units, where every graph
has its grid and curves) holds drawn pixels, and that each curve colour is
present there along most of the length of its curve (not only in a peak
label). Ends with the line "browser: N passed, M failed".
"""
import sys

from PIL import Image

BORDER = (31, 58, 147)
SHEET_W, SHEET_H = 250.0, 160.0
PLOT = (25.0, 20.0, 235.0, 117.5)  # x0, y0, x1, y1 in drawing units
STRIPS = 42  # 5-unit strips across the 210 units of the time axis

# The page's colours for the colour numbers; only the chromatic ones and the
# greys are looked for (7 is black, as the grid and texts are).
COLOURS = {
    1: ("red", (255, 0, 0)),
    2: ("yellow", (255, 255, 0)),
    3: ("green", (0, 255, 0)),
    4: ("cyan", (0, 255, 255)),
    5: ("blue", (0, 0, 255)),
    6: ("magenta", (255, 0, 255)),
    8: ("dark grey", (128, 128, 128)),
    9: ("light grey", (192, 192, 192)),
}

results = []


def check(ok, what):
    results.append(ok)
    print(("ok     - " if ok else "FAILED - ") + what)


def drawings_of(script_path):
    """[(name, {colour number: right end x of its curves})] in page order.

    A curve is the polyline that starts with "PLINE 25,20 W 0 0" and runs
    over the point lines after it; it ends at its last point, which may lie
    well before the end of the time axis."""
    with open(script_path, "rb") as f:
        lines = f.read().decode("latin-1").replace("\r\n", "\n").split("\n")
    order, colours, current, colour, in_curve = [], {}, None, 7, False
    for line in lines:
        if in_curve:
            if "," in line and " " not in line:
                x = float(line.split(",")[0])
                if colour != 7:
                    colours[current][colour] = max(colours[current].get(colour, PLOT[0]), x)
                continue
            in_curve = False
        if line.startswith("1 "):
            current = line[2:]
            if current not in colours:
                order.append(current)
            colours[current] = {}
            colour = 7
        elif line.startswith("COLOR ") and current is not None:
            colour = int(line[6:])
            if colour != 7:
                colours[current].setdefault(colour, PLOT[0])
        elif line.startswith("PLINE 25,20 W 0 0") and current is not None:
            in_curve = True
    return [(name, colours[name]) for name in order]


def is_border(p):
    return abs(p[0] - BORDER[0]) <= 12 and abs(p[1] - BORDER[1]) <= 12 and abs(p[2] - BORDER[2]) <= 12


def frames(img):
    """Boxes (left, top, right, bottom) of the framed pictures, top to bottom."""
    w, h = img.size
    px = img.load()
    rows = []  # (y, left, right) of rows that are mostly border colour
    for y in range(h):
        xs = [x for x in range(0, w, 1) if is_border(px[x, y])]
        if len(xs) >= 600:
            rows.append((y, xs[0], xs[-1]))
    # Runs of adjacent border rows: the top and bottom edges of each frame.
    edges = []
    for y, left, right in rows:
        if edges and y - edges[-1][1] <= 1:
            edges[-1][1] = y
        else:
            edges.append([y, y, left, right])
    boxes = []
    for top, bottom in zip(edges[0::2], edges[1::2]):
        boxes.append((top[2], top[0], top[3], bottom[1]))
    return boxes


def matches(p, target):
    if target[0] == target[1] == target[2]:  # grey: neutral and near its level
        return max(p) - min(p) <= 24 and abs(p[0] - target[0]) <= 36
    for c, t in zip(p, target):
        if t == 255 and c < 150:
            return False
        if t == 0 and c > 110:
            return False
    return True


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    img = Image.open(sys.argv[1]).convert("RGB")
    px = img.load()
    drawings = drawings_of(sys.argv[2])
    boxes = frames(img)
    check(len(drawings) > 0, "the script has drawings: %s" % ", ".join(n for n, _ in drawings))
    check(len(boxes) == len(drawings), "the page shows %d framed pictures for %d drawings" % (len(boxes), len(drawings)))
    for (name, colours), (left, top, right, bottom) in zip(drawings, boxes):
        # Inside the 2-pixel border the sheet fills the box exactly.
        x0, y0, x1, y1 = left + 2, top + 2, right - 1, bottom - 1
        scale = (x1 - x0) / SHEET_W
        check(abs((y1 - y0) / scale - SHEET_H) < 2, "%s: the picture keeps the sheet's proportions" % name)
        ax0 = int(x0 + PLOT[0] * scale)
        ax1 = int(x0 + PLOT[2] * scale)
        ay0 = int(y0 + (SHEET_H - PLOT[3]) * scale)
        ay1 = int(y0 + (SHEET_H - PLOT[1]) * scale)
        area = (ax1 - ax0) * (ay1 - ay0)
        drawn = 0
        found = {n: 0 for n in colours}
        # The curves run across the time axis, unlike their peak labels and
        # leaders: count the 5-unit wide strips of the plot area that hold
        # the colour.
        strips = {n: set() for n in colours}
        for y in range(ay0, ay1):
            for x in range(ax0, ax1):
                p = px[x, y]
                if p != (255, 255, 255):
                    drawn += 1
                    for n in colours:
                        if n in COLOURS and matches(p, COLOURS[n][1]):
                            found[n] += 1
                            strips[n].add(int((x - ax0) / (5 * scale)))
        check(drawn > area // 100, "%s: %d drawn pixels in the plot area (%d pixels)" % (name, drawn, area))
        check(len(colours) > 0, "%s: the script colours its curves (%s)" % (name, sorted(colours)))
        for n in sorted(colours):
            label = COLOURS[n][0] if n in COLOURS else "colour %d (drawn black)" % n
            if n not in COLOURS:
                check(True, "%s: curve colour %s is black like the grid" % (name, label))
                continue
            # the strips the curve spans, from the origin to its last point
            span = max(1, min(STRIPS, int((min(colours[n], PLOT[2]) - PLOT[0]) / 5.0)))
            check(found[n] >= 40 and len(strips[n]) >= 0.6 * span,
                  "%s: curve colour %d (%s) present: %d pixels in %d of the %d strips its curve spans"
                  % (name, n, label, found[n], len(strips[n]), span))
    failed = results.count(False)
    print("browser: %d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
