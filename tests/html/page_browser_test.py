#!/usr/bin/env python3
"""tabulon-view's web pages in headless Chromium.

    page_browser_test.py TABULON_VIEW GOLDEN_DIR WORK_DIR

WORK_DIR holds the pages that page_areas.py wrote. The test writes the page
of the three-file example set and of a copy whose description and file name
hold markup, "&", a double quote and code page 866 letters, then:
  - renders every page with the command line (--screenshot, --dump-dom) and
    finds every file name of its set in the text;
  - opens the pages through the DevTools protocol: the policy blocks
    nothing of the page's own, the markup in the set shows as text, the
    filter box and the column sorting work when typed into and clicked,
    anchors lead to their entries (a Cyrillic one too), and the page shows
    every entry with scripts off;
  - on the rules benchmark page (8192 files, 16 coloured lines each), the
    filter and a sort give the entries that the page's own text says, and
    the entries at the end and at an anchor in the middle come into view.
Skips itself when no Chromium is installed.
"""

import html
import json
import os
import re
import shutil
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import pages  # noqa: E402

PRIVET_CP866 = b"\x8f\xe0\xa8\xa2\xa5\xe2"  # Привет
PRIVET = "\u041f\u0440\u0438\u0432\u0435\u0442"
NAME_CP866 = b"\x8f\x90\x88\x82\x85\x92.ZIP"  # ПРИВЕТ.ZIP
NAME = "\u041f\u0420\u0418\u0412\u0415\u0422.ZIP"
HOSTILE = '<script>alert(1)</script> & "q" '
WRITTEN = 1079346600  # 2004-03-15 10:30:00 UTC

failures = []


def Expect(what, actual, expected):
    if actual != expected:
        failures.append("%s: %r, expected %r" % (what, actual, expected))


def Names(base):
    """The names of the set's name list, as the page shows them."""
    with open(base + ".nmf", "rb") as handle:
        return [line.rstrip(b"\r").rstrip(b" ").decode("cp866")
                for line in handle.read().split(b"\n") if line.strip()]


def WriteSets(view, golden, work):
    """The example set and its hostile copy, each with its page; returns
    their bases."""
    bases = []
    for name in ("golden", "hostile"):
        directory = os.path.join(work, name)
        shutil.rmtree(directory, ignore_errors=True)
        os.makedirs(directory)
        for extension in ("nmf", "str", "dsk"):
            with open(os.path.join(golden, "AREA." + extension), "rb") as handle:
                data = handle.read()
            if name == "hostile":
                data = data.replace(b"GAMMA.ZIP   ", NAME_CP866 + b"  ")
                old = b"\\10Readme \\14" + PRIVET_CP866 + b" " * 32
                new = b"\\10" + HOSTILE.encode() + b"\\14" + PRIVET_CP866
                new += b" " * (45 - len(HOSTILE) - len(PRIVET))
                data = data.replace(old, new)
            with open(os.path.join(directory, "AREA." + extension), "wb") as handle:
                handle.write(data)
        base = os.path.join(directory, "AREA")
        os.utime(base + ".nmf", (WRITTEN, WRITTEN))
        status, console = pages.Run([view, "--html", base, "-o", base + ".html"],
                                    env=dict(os.environ, TZ="UTC"))
        assert status == 0, "the %s set: tabulon-view --html ended with %d:\n%s" % (
            name, status, console.decode("utf-8", "replace"))
        bases.append(base)
    return bases


def Url(path, fragment=""):
    return "file://" + urllib.parse.quote(os.path.abspath(path)) + fragment


def CommandLine(browser, base):
    """Renders the page to a screenshot and to the DOM text."""
    page = base + ".html"
    shot = base + ".png"
    if os.path.exists(shot):
        os.remove(shot)
    chromium.Run(browser, ["--window-size=1000,800", "--screenshot=" + shot, Url(page)])
    with open(shot, "rb") as handle:
        image = handle.read()
    if not image.startswith(b"\x89PNG\r\n\x1a\n") or len(image) < 2000:
        failures.append("%s: no screenshot (%d bytes)" % (shot, len(image)))
    dom = chromium.Run(browser, ["--dump-dom", Url(page)]).decode("utf-8")
    # The names of the entries' links (html.parser would take long on the
    # pages of 8192 files).
    shown = set(html.unescape(name) for name in
                re.findall(r'<li[^>]*><a href="#[^"]*">([^<]*)</a>', dom))
    missing = [name for name in Names(base) if name not in shown]
    if missing:
        failures.append("%s: names missing from the rendered DOM: %s" % (page, missing[:10]))
    Expect(page + ": script elements in the DOM", dom.count("<script"), 1)
    # The script has run: the filter box is shown.
    Expect(page + ": filter box shown in the rendered DOM", '<p class="tools">' in dom, True)
    return dom


SHOWN = ("Array.from(document.querySelectorAll('ol.files > li'))"
         ".filter(function (e) { return e.getClientRects().length > 0; })"
         ".map(function (e) { return e.children[0].textContent; })")


def Clear(page, selector):
    page.Evaluate("document.querySelector(%s).select()" % json.dumps(selector))
    for kind in ("keyDown", "keyUp"):
        page.Call("Input.dispatchKeyEvent", {"type": kind, "key": "Backspace", "code": "Backspace",
                                             "windowsVirtualKeyCode": 8})


def ExampleInBrowser(browser, golden, hostile):
    with chromium.Browser(browser) as session:
        page = session.OpenPage()
        page.Load(Url(golden + ".html"))
        Expect("policy violations", page.Evaluate("window.__violations"), [])
        Expect("page background", page.Evaluate("getComputedStyle(document.body).backgroundColor"),
               "rgb(0, 0, 0)")
        Expect("colour of a run of 14",
               page.Evaluate("getComputedStyle(document.querySelector('pre .c14')).color"),
               "rgb(255, 255, 85)")
        Expect("filter box shown",
               page.Evaluate("document.querySelector('p.tools').getClientRects().length > 0"), True)
        names = ["ALPHA.ARJ", "BETA.TXT", "GAMMA.ZIP"]
        Expect("entries", page.Evaluate(SHOWN), names)
        for text in Names(golden):
            if text not in page.Evaluate("document.body.innerText"):
                failures.append("%s not in the rendered text" % text)

        # The filter: a name or description that holds the text, in any case.
        page.Type("p.tools input", "zip")
        page.NextFrame()
        Expect("filter zip", page.Evaluate(SHOWN), ["ALPHA.ARJ", "GAMMA.ZIP"])
        Expect("count shown", page.Evaluate("document.querySelector('p.tools output').value"),
               "2 of 3 files")
        Clear(page, "p.tools input")
        page.Type("p.tools input", "\u043f\u0440\u0438\u0432\u0435\u0442")  # привет
        page.NextFrame()
        Expect("filter \u043f\u0440\u0438\u0432\u0435\u0442", page.Evaluate(SHOWN), ["BETA.TXT"])
        Clear(page, "p.tools input")
        page.Type("p.tools input", "no such text")
        page.NextFrame()
        Expect("filter matching nothing", page.Evaluate(SHOWN), [])
        Clear(page, "p.tools input")
        page.NextFrame()
        Expect("filter cleared", page.Evaluate(SHOWN), names)

        # Sorting: ascending, descending, then the set's order again; equal
        # keys keep the set's order.
        for column, orders in (
                ("s", [["BETA.TXT", "GAMMA.ZIP", "ALPHA.ARJ"], ["ALPHA.ARJ", "GAMMA.ZIP", "BETA.TXT"],
                       names]),
                ("d", [["BETA.TXT", "GAMMA.ZIP", "ALPHA.ARJ"], ["ALPHA.ARJ", "BETA.TXT", "GAMMA.ZIP"],
                       names]),
                ("n", [names, ["GAMMA.ZIP", "BETA.TXT", "ALPHA.ARJ"], names])):
            for click, order in enumerate(orders):
                page.Click("p.heads span.%s button" % column)
                page.NextFrame()
                Expect("sort by %s, click %d" % (column, click + 1), page.Evaluate(SHOWN), order)
        page.Click("p.heads span.n button")
        page.Click("p.heads span.n button")
        page.Type("p.tools input", "zip")
        page.NextFrame()
        Expect("filter zip, names descending", page.Evaluate(SHOWN), ["GAMMA.ZIP", "ALPHA.ARJ"])

        # The markup of a set shows as text, and a Cyrillic anchor leads to
        # its entry.
        page = session.OpenPage()
        page.Load(Url(hostile + ".html"))
        Expect("hostile: policy violations", page.Evaluate("window.__violations"), [])
        Expect("hostile: script elements",
               page.Evaluate("document.querySelectorAll('script').length"), 1)
        Expect("hostile: description",
               page.Evaluate("document.querySelector('#BETA\\\\.TXT pre').textContent"),
               HOSTILE + PRIVET)
        text = page.Evaluate("document.body.innerText")
        for part in (HOSTILE + PRIVET, NAME):
            if part not in text:
                failures.append("hostile: %r not in the rendered text" % part)
        page.Click("li:last-child > a")
        page.NextFrame()
        Expect("hostile: link of the name", page.Evaluate("decodeURIComponent(location.hash)"),
               "#" + NAME)
        Expect("hostile: entry of the link", page.Evaluate("document.querySelector(':target').id"),
               NAME)
        page = session.OpenPage()
        page.Load(Url(hostile + ".html", "#" + urllib.parse.quote(NAME)))
        Expect("hostile: entry of a typed anchor",
               page.Evaluate("document.querySelector(':target').id"), NAME)

        # Without scripts: every entry, no filter box, no sort buttons.
        page = session.OpenPage(scripts=False)
        page.Load(Url(golden + ".html"))
        shot = page.Call("Page.captureScreenshot")
        if len(shot.get("data", "")) < 1000:
            failures.append("no screenshot without scripts")
        Expect("without scripts: entries", page.Evaluate(SHOWN), names)
        Expect("without scripts: filter box shown",
               page.Evaluate("document.querySelector('p.tools').getClientRects().length > 0"),
               False)
        Expect("without scripts: sort buttons",
               page.Evaluate("document.querySelectorAll('button').length"), 0)


def SizeKey(text):
    match = re.match(r"^(\d+)(?:\.(\d))?([bkMGTPE]?)$", text)
    if not match:
        return -1
    value = int(match.group(1)) + (int(match.group(2)) / 10 if match.group(2) else 0)
    return value * 1024 ** "bkMGTPE".index(match.group(3) or "b")


def LargeInBrowser(browser, base):
    """The largest benchmark page: its entries, the filter, a sort, the end
    and an anchor in the middle."""
    page_path = base + ".html"
    entries = pages.ReadSet(base)
    with chromium.Browser(browser, timeout=240) as session:
        page = session.OpenPage(width=1200, height=900)
        page.Load(Url(page_path))
        Expect("large: policy violations", page.Evaluate("window.__violations"), [])
        Expect("large: entries", page.Evaluate("document.querySelectorAll('ol.files > li').length"),
               len(entries))
        query = "zip"
        expected = [entry.name for entry in entries
                    if query in (entry.name + "\n" + "\n".join(entry.lines)).lower()]
        page.Type("p.tools input", query)
        page.NextFrame()
        shown = page.Evaluate(SHOWN)
        Expect("large: entries filtered by %r" % query, len(shown), len(expected))
        Expect("large: the filtered entries", shown == expected, True)
        page.Click("p.heads span.s button")
        page.NextFrame()
        by_size = sorted((entry for entry in entries if entry.name in set(expected)),
                         key=lambda entry: SizeKey(entry.size))
        Expect("large: filtered entries by size", page.Evaluate(SHOWN) == [e.name for e in by_size],
               True)
        Clear(page, "p.tools input")
        page.Click("p.heads span.s button")
        page.Click("p.heads span.s button")
        page.NextFrame()
        Expect("large: set order again", page.Evaluate(SHOWN) == [e.name for e in entries], True)
        # The last entry, and one in the middle by its anchor, come into view.
        page.Evaluate("window.scrollTo(0, document.documentElement.scrollHeight)")
        page.NextFrame()
        page.NextFrame()
        if entries[-1].name not in page.Evaluate("document.body.innerText"):
            failures.append("large: the last entry is not shown at the end of the page")
        middle = entries[len(entries) // 2]
        middle.id = page.Evaluate("document.querySelectorAll('ol.files > li')[%d].id" %
                                  (len(entries) // 2))
        page.Evaluate("location.hash = %s" % json.dumps("#" + middle.id))
        page.NextFrame()
        page.NextFrame()
        box = page.Evaluate("(function (r) { return [r.top, r.bottom]; })"
                            "(document.getElementById(%s).getBoundingClientRect())" %
                            json.dumps(middle.id))
        if not (-2 <= box[0] < 900):
            failures.append("large: the entry of anchor %s is at %r, not in view" % (middle.id, box))
        if middle.name not in page.Evaluate("document.body.innerText"):
            failures.append("large: the entry of anchor %s is not shown" % middle.id)


def main(argv):
    view, golden, work = argv[1:4]
    browser = chromium.Find()
    if browser is None:
        pages.Skip("no Chromium is installed (Debian package chromium)")
    golden_base, hostile_base = WriteSets(view, golden, work)
    status, _ = pages.Run([view, "--check", hostile_base])
    Expect("the hostile set passes --check", status, 0)
    for base in (golden_base, hostile_base, os.path.join(work, "sample", "SAMPLE"),
                 os.path.join(work, "rules", "RULES")):
        dom = CommandLine(browser, base)
        if base == hostile_base:
            # In the DOM the markup of the set is text again, escaped.
            if "&lt;script&gt;alert(1)&lt;/script&gt; &amp; \"q\" " not in dom:
                failures.append("hostile: the description is not text in the DOM")
    ExampleInBrowser(browser, golden_base, hostile_base)
    LargeInBrowser(browser, os.path.join(work, "rules", "RULES"))
    if failures:
        print("\n".join(failures))
        return 1
    print("the pages render, filter, sort and lead to their anchors in %s" % browser)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
