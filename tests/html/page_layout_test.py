#!/usr/bin/env python3
"""The layout of the board's pages and tabulon-view's in headless Chromium,
at a phone's width and a desktop's.

    page_layout_test.py TABULON_BOARD SOURCE_DIR WORK_DIR

WORK_DIR holds the pages that page_areas.py wrote. The test first runs
tabulon-board --html on a board of the example sample area (its two
directories each with a download URL, a Title, a BoardTitle), then opens
the board's index and area page, the sample page and the rules benchmark
page (8192 files) at 400x800 and at 1200x900 and checks by layout that no
element is wider than the view, nothing scrolls sideways, and every
entry's name and the first line of its description are in view across;
a screenshot of each page at each size is kept in WORK_DIR/layout. On the
board's page it also ticks "new files only" and sorts by name. Skips
itself when no Chromium is installed.
"""

import base64
import json
import os
import shutil
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import pages  # noqa: E402

SIZES = ((400, 800), (1200, 900))
# How many entries of a page are measured: all of a small page, the first
# ones of the large one (each measured entry is laid out on demand).
MEASURED = 400

failures = []


def Expect(what, actual, expected):
    if actual != expected:
        failures.append("%s: %r, expected %r" % (what, actual, expected))


HOSTILE = '<script>alert(1)</script> & "q"'
HOSTILE_TITLE = '</title><script>alert(2)</script><img src=x onerror=alert(3)> \'q\''
HOSTILE_URL = 'https://bbs.example/odd/"><script>alert(4)</script>'


def Inert(session, path, title, scripts):
    """A page whose markup of the area shows as text: no policy violation,
    no script element but its own, the title and description as typed."""
    page = session.OpenPage()
    page.Load(Url(path))
    what = os.path.basename(path)
    Expect(what + ": policy violations", page.Evaluate("window.__violations"), [])
    Expect(what + ": script elements",
           page.Evaluate("document.querySelectorAll('script').length"), scripts)
    Expect(what + ": images", page.Evaluate("document.querySelectorAll('img').length"), 0)
    text = page.Evaluate("document.body.innerText")
    for part in (title,) + ((HOSTILE,) if scripts else ()):
        if part not in text:
            failures.append("%s: %r not in the rendered text" % (what, part))


def Url(path):
    return "file://" + urllib.parse.quote(os.path.abspath(path))


def WriteBoard(board_program, source, work):
    """A board of the sample area; returns its web page directory."""
    root = os.path.join(work, "board")
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(os.path.join(source, "examples", "sample"), os.path.join(root, "sample"))
    lists = os.path.join(root, "lists")
    os.makedirs(lists)
    os.makedirs(os.path.join(root, "pub"))
    with open(os.path.join(lists, "SAMPLE.lst"), "wb") as handle:
        handle.write(b"../sample/files\xff../sample/more ../pub/SAMPLE ../sample/FILES.BBS\r\n")
    shutil.copyfile(os.path.join(source, "examples", "tabulon.ctl"),
                    os.path.join(lists, "SAMPLE.ctl"))
    # An area whose title, Url and description hold markup: it shows as
    # text on its page and in the index, and no script of it runs.
    odd = os.path.join(root, "odd")
    os.makedirs(odd)
    with open(os.path.join(odd, "ODD.ZIP"), "wb") as handle:
        handle.write(b"odd")
    with open(os.path.join(odd, "FILES.BBS"), "wb") as handle:
        handle.write(b"ODD.ZIP      " + HOSTILE.encode() + b"\r\n")
    with open(os.path.join(lists, "ODD.lst"), "wb") as handle:
        handle.write(b"../odd ../pub/ODD\r\n")
    with open(os.path.join(lists, "board.ctl"), "wb") as handle:
        handle.write(b"BoardTitle \"Night Owl BBS: the file areas of a board with a long name\"\r\n"
                     b"Area SAMPLE\r\n"
                     b"  Title \"Sample files, a title long enough to wrap on a phone\"\r\n"
                     b"  Url ../sample/files https://bbs.example/files/\r\n"
                     b"  Url ../sample/more https://bbs.example/more/\r\n"
                     b"Area ODD\r\n"
                     b"  Title " + HOSTILE_TITLE.encode() + b"\r\n"
                     b"  Url " + HOSTILE_URL.encode() + b"\r\n")
    www = os.path.join(root, "www")
    status, console = pages.Run([board_program, "--html", www, "lists"], cwd=root)
    assert status == 0, "tabulon-board ended with status %d:\n%s" % (
        status, console.decode("utf-8", "replace"))
    return www


# Every fault of the layout, at most ten: an element wider than the view or
# reaching past it, a page that scrolls sideways, an entry whose name or
# first description line is not in view across.
LAYOUT = """(function (measured) {
  var width = document.documentElement.clientWidth;
  var faults = [];
  function Outside(what, r) {
    if (r.width === 0 && r.height === 0) return;
    if (r.left < -0.5 || r.right > width + 0.5) {
      faults.push(what + " from " + Math.round(r.left) + " to " + Math.round(r.right));
    }
  }
  if (document.documentElement.scrollWidth > width) {
    faults.push("the page scrolls sideways: " + document.documentElement.scrollWidth);
  }
  var entries = document.querySelectorAll("ol.files > li, ol.areas > li");
  var skip = new Set();
  for (var i = Math.min(entries.length, measured); i < entries.length; i++) skip.add(entries[i]);
  Array.prototype.forEach.call(document.body.querySelectorAll("body > *"), function (e) {
    if (e.tagName !== "OL") Outside(e.tagName + "." + e.className, e.getBoundingClientRect());
  });
  for (var k = 0; k < Math.min(entries.length, measured); k++) {
    var entry = entries[k];
    Outside("entry " + k, entry.getBoundingClientRect());
    Array.prototype.forEach.call(entry.children, function (child) {
      if (child.tagName !== "PRE") Outside("entry " + k + " " + child.tagName,
                                            child.getBoundingClientRect());
    });
    var pre = entry.querySelector("pre");
    if (pre && pre.firstChild) {
      var range = document.createRange();
      range.selectNodeContents(pre);
      var lines = range.getClientRects();
      if (lines.length > 0) Outside("entry " + k + " first line", lines[0]);
    }
  }
  return faults.slice(0, 10);
})(%d)"""

SHOWN = ("Array.from(document.querySelectorAll('ol.files > li'))"
         ".filter(function (e) { return e.getClientRects().length > 0; })"
         ".map(function (e) { return e.children[0].textContent; })")


def Layout(session, path, shots):
    for width, height in SIZES:
        page = session.OpenPage(width=width, height=height)
        page.Load(Url(path))
        page.NextFrame()
        what = "%s at %dx%d" % (os.path.basename(path), width, height)
        Expect(what + ": policy violations", page.Evaluate("window.__violations"), [])
        for fault in page.Evaluate(LAYOUT % MEASURED):
            failures.append("%s: %s" % (what, fault))
        shot = page.Call("Page.captureScreenshot").get("data", "")
        image = base64.b64decode(shot)
        name = "%s-%s-%dx%d.png" % (os.path.basename(os.path.dirname(path)),
                                    os.path.splitext(os.path.basename(path))[0], width, height)
        with open(os.path.join(shots, name), "wb") as handle:
            handle.write(image)
        if not image.startswith(b"\x89PNG") or len(image) < 2000:
            failures.append("%s: no screenshot" % what)


def Switches(session, path):
    """New files only, and the name sort in the order the page gives."""
    page = session.OpenPage(width=400, height=800)
    page.Load(Url(path))
    names = page.Evaluate(SHOWN)
    fresh = page.Evaluate("document.querySelector('p.legend').getAttribute('data-new')")
    ranks = page.Evaluate("document.querySelector('p.heads span.n').getAttribute('data-order')")
    Expect("one rank per entry", len(ranks.split(" ")), len(names))
    page.Click("p.tools input[type=checkbox]")
    page.NextFrame()
    expected = [names[int(i)] for i in fresh.split(" ")]
    Expect("new files only", page.Evaluate(SHOWN), expected)
    Expect("count of new files", page.Evaluate("document.querySelector('p.tools output').value"),
           "%d of %d files" % (len(expected), len(names)))
    page.Click("p.tools input[type=checkbox]")
    page.Click("p.heads span.n button")
    page.NextFrame()
    by_rank = [name for _, name in sorted(zip((int(r) for r in ranks.split(" ")), names))]
    Expect("sorted by name", page.Evaluate(SHOWN), by_rank)
    # A download link of each directory's URL.
    links = page.Evaluate("Array.from(document.querySelectorAll('a.get[href]'))"
                          ".map(function (a) { return a.getAttribute('href'); })")
    if not any(link.startswith("https://bbs.example/files/") for link in links) or \
            not any(link.startswith("https://bbs.example/more/") for link in links):
        failures.append("download links of both directories missing: %r" % links[:5])


def main(argv):
    board_program, source, work = argv[1:4]
    browser = chromium.Find()
    if browser is None:
        pages.Skip("no Chromium is installed (Debian package chromium)")
    www = WriteBoard(board_program, source, work)
    shots = os.path.join(work, "layout")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    with chromium.Browser(browser, timeout=300) as session:
        for path in (os.path.join(www, "index.html"), os.path.join(www, "SAMPLE.html"),
                     os.path.join(work, "sample", "SAMPLE.html"),
                     os.path.join(work, "rules", "RULES.html")):
            Layout(session, path, shots)
        Switches(session, os.path.join(www, "SAMPLE.html"))
        Inert(session, os.path.join(www, "index.html"), HOSTILE_TITLE, 0)
        Inert(session, os.path.join(www, "ODD.html"), HOSTILE_TITLE, 1)
    if failures:
        print("\n".join(failures))
        return 1
    print("the pages fit 400 and 1200 pixels; screenshots in %s" % shots)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
