#!/usr/bin/python3
"""Checks the report page (ruven --report) in headless Chromium.

    check_report.py PAGE.html WORK_DIR KEEP_DIR

On screen (a window 1200 pixels wide) and at A4 print size (the print rules
applied at the content width of 680 CSS pixels, 1 CSS px = 0.75 pt) a probe
script injected into a COPY of the page measures every text and writes the
result into the page, which chromium --dump-dom hands back. Checks: no text
below 8 pt at print size, no two texts of a chart overlapping, every peak of
the tables (the composed hydrograph's where an upstream inflow is added) equal
to the maximum of its drawn curve, every critical duration and peak of the
sweep tables the point marked on its curve, every curve colour present in the pixels
of its chart's plot area in a screenshot, and the printed PDF (rendered with
pdftoppm) holding a page per point with the curve colours in it. Keeps the
screenshot and the printed pages in KEEP_DIR. Ends with the line
"browser: N passed, M failed".
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
results = []


def check(ok, what):
    results.append(bool(ok))
    print(("ok     - " if ok else "FAILED - ") + what)


def chromium(work, *args):
    cmd = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--disable-dev-shm-usage", "--hide-scrollbars", "--force-device-scale-factor=1",
           "--user-data-dir=" + os.path.join(work, "profile")] + list(args)
    return subprocess.run(cmd, capture_output=True, timeout=180)


def probe(work, page, name, width, print_rules):
    """The probe's measurements of a copy of the page at `width` pixels."""
    with open(page, encoding="utf-8") as f:
        html = f.read()
    with open(os.path.join(HERE, "report_probe.js"), encoding="utf-8") as f:
        script = f.read()
    if print_rules:
        html = html.replace("@media print {", "@media all {")
    html = html.replace("</body>", "<script>\n" + script + "\n</script>\n</body>")
    copy = os.path.join(work, name)
    with open(copy, "w", encoding="utf-8") as f:
        f.write(html)
    run = chromium(work, "--window-size=%d,1000" % width, "--dump-dom", "file://" + copy)
    m = re.search(r'<pre id="probe" class="measured">(.*?)</pre>', run.stdout.decode("utf-8", "replace"), re.S)
    if not m:
        return None
    text = m.group(1).replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"').replace("&amp;", "&")
    return json.loads(text)


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def near(p, target, tol=40):
    return all(abs(a - b) <= tol for a, b in zip(p, target))


def count_colour(img, box, colour):
    px = img.load()
    w, h = img.size
    target = rgb(colour)
    left, top, right, bottom = (int(max(0, box[0])), int(max(0, box[1])), int(min(w, box[2])), int(min(h, box[3])))
    n = 0
    for y in range(top, bottom):
        for x in range(left, right):
            if near(px[x, y], target):
                n += 1
    return n


def texts_checks(m, where):
    check(m["texts"] > 0, "%s: %d texts measured" % (where, m["texts"]))
    small = m["small"]
    check(not small, "%s: no text below 8 pt%s" % (where, "" if not small else ": " + json.dumps(small[:5], ensure_ascii=False)))
    over = m["overlaps"]
    check(not over, "%s: no two texts of a chart overlap%s" % (where, "" if not over else ": " + json.dumps(over[:5], ensure_ascii=False)))


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    page, work, keep = (os.path.abspath(a) for a in sys.argv[1:])
    with open(page, encoding="utf-8") as f:
        html = f.read()
    points = len(re.findall(r'<section class="point"', html))
    check(points > 0, "the page has %d points" % points)

    printed = probe(work, page, "print.html", 680, True)
    screen = probe(work, page, "screen.html", 1200, False)
    check(printed is not None and screen is not None, "the probe ran in both layouts")
    if printed is None or screen is None:
        return finish()
    check(abs(printed["width"] - 680) <= 1, "print layout %d CSS px wide" % printed["width"])
    texts_checks(printed, "print size")
    texts_checks(screen, "screen")

    peaks = screen["peaks"]
    composed = [p for p in peaks if p["kind"] == "composed"]
    check(len(composed) > 0, "%d table peaks, %d of them with the upstream inflow" % (len(peaks), len(composed)))
    bad = [p for p in peaks if p["drawn"] is None or abs(p["drawn"] - p["table"]) > p["resolution"]]
    check(not bad, "every table peak is the maximum of its drawn curve%s" % ("" if not bad else ": " + json.dumps(bad[:5])))

    criticals = screen["criticals"]
    check(len(criticals) > 0, "%d critical durations in the sweep tables" % len(criticals))
    bad = [c for c in criticals if c["drawn"] is None
           or abs(c["drawn"][0] - c["duration"]) > c["resolution"][0]
           or abs(c["drawn"][1] - c["peak"]) > c["resolution"][1]]
    check(not bad, "every critical duration and peak of the tables is its marked point%s"
          % ("" if not bad else ": " + json.dumps(bad[:5])))

    # The screenshot: the whole page in a window 1200 pixels wide.
    shot = os.path.join(work, "screen.png")
    chromium(work, "--window-size=1200,%d" % screen["height"], "--screenshot=" + shot, "file://" + page)
    check(os.path.exists(shot), "chromium made a screenshot")
    if not os.path.exists(shot):
        return finish()
    shutil.copy(shot, os.path.join(keep, "report-screen.png"))
    img = Image.open(shot).convert("RGB")
    used = set()
    for c in screen["charts"]:
        colours = [s for s in c["strokes"] if s and s.lower() != "#000000"]
        if not colours:
            continue
        used.update(colours)
        box = (c["left"], c["top"], c["right"], c["bottom"])
        found = {s: count_colour(img, box, s) for s in colours}
        missing = [s for s, n in found.items() if n < 30]
        check(not missing, "chart %d: curve colours %s in its plot area%s"
              % (c["index"], " ".join(sorted(colours)), "" if not missing else " (missing: %s)" % " ".join(missing)))

    # Print: A4 pages, rendered to PNG.
    pdf = os.path.join(work, "page.pdf")
    chromium(work, "--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + page)
    check(os.path.exists(pdf), "chromium printed the page to PDF")
    if os.path.exists(pdf) and shutil.which("pdftoppm"):
        subprocess.run(["pdftoppm", "-r", "72", "-png", pdf, os.path.join(work, "print")], check=True)
        pages = sorted(glob.glob(os.path.join(work, "print*.png")))
        check(len(pages) > points, "%d printed pages for %d points (each point starts a page)" % (len(pages), points))
        first = Image.open(pages[0])
        # A4 at 72 dpi: 595 x 842 points.
        check(abs(first.size[0] - 595) <= 2 and abs(first.size[1] - 842) <= 2, "pages are A4 (%dx%d)" % first.size)
        found = {s: 0 for s in used}
        for n, p in enumerate(pages):
            im = Image.open(p).convert("RGB")
            im.save(os.path.join(keep, "report-print-%02d.png" % (n + 1)))
            for s in found:
                if found[s] < 100:
                    found[s] += count_colour(im, (0, 0) + im.size, s)
        missing = [s for s, n in found.items() if n < 100]
        check(not missing, "printed pages show every curve colour%s" % ("" if not missing else " (missing: %s)" % missing))
    elif os.path.exists(pdf):
        print("note   - pdftoppm (poppler-utils) not installed: the printed pages are not rendered")
    return finish()


def finish():
    failed = results.count(False)
    print("browser: %d passed, %d failed" % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
