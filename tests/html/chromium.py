"""Headless Chromium for the tests of tabulon-view's web page, from
Python's standard library alone.

Browser() starts Debian's chromium with a fresh profile and talks to it
through its DevTools protocol over a pipe (--remote-debugging-pipe: the
browser reads commands from its descriptor 3 and writes replies and events
to its descriptor 4, each message JSON ended by a NUL byte). Run() runs it
once on the command line instead (--screenshot, --dump-dom).
"""

import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

CANDIDATES = ("chromium", "chromium-browser", "google-chrome")


def Find():
    """The path of an installed Chromium, or None."""
    for name in CANDIDATES:
        path = shutil.which(name)
        if path:
            return path
    return None


def Flags(profile):
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
             "--hide-scrollbars", "--mute-audio"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # the sandbox refuses to run as root
    return flags


def Run(chromium, arguments, timeout=60):
    """Runs chromium once with a fresh profile; returns its standard output."""
    with tempfile.TemporaryDirectory(prefix="tabulon-chromium-") as profile:
        result = subprocess.run([chromium] + Flags(profile) + arguments, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                timeout=timeout, check=True)
    return result.stdout


class ProtocolError(Exception):
    pass


def HighDescriptor(fd):
    """fd moved to a number of 10 or more (close-on-exec), so that the child
    can put it at 3 or 4 without overwriting the other."""
    high = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return high


class Browser:
    def __init__(self, chromium, timeout=60):
        self.deadline = time.monotonic() + timeout
        self.profile = tempfile.mkdtemp(prefix="tabulon-chromium-")
        command_read, self.command_write = (HighDescriptor(fd) for fd in os.pipe())
        self.reply_read, reply_write = (HighDescriptor(fd) for fd in os.pipe())

        def Wire():
            os.dup2(command_read, 3)
            os.dup2(reply_write, 4)

        self.process = subprocess.Popen(
            [chromium] + Flags(self.profile) + ["--remote-debugging-pipe", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            close_fds=False, preexec_fn=Wire)
        os.close(command_read)
        os.close(reply_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def close(self):
        try:
            if self.process.poll() is None:
                try:
                    self.Call("Browser.close")
                except (ProtocolError, OSError):
                    pass
                try:
                    self.process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
        finally:
            os.close(self.command_write)
            os.close(self.reply_read)
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def _Receive(self):
        """The next message from the browser."""
        while b"\0" not in self.buffer:
            left = self.deadline - time.monotonic()
            if left <= 0:
                raise ProtocolError("no answer from the browser in time")
            ready, _, _ = select.select([self.reply_read], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.reply_read, 1 << 16)
            if not chunk:
                raise ProtocolError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def Call(self, method, params=None, session=None):
        """Sends a command and returns its result; events that arrive
        meanwhile are kept for WaitFor."""
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.command_write, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._Receive()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise ProtocolError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def WaitFor(self, method, session=None):
        """The first event of that method (from that session), waiting for
        it when none has come yet."""
        while True:
            for index, event in enumerate(self.events):
                if event["method"] == method and (session is None or
                                                  event.get("sessionId") == session):
                    return self.events.pop(index)
            self.events.append(self._Receive())

    def OpenPage(self, scripts=True, width=1200, height=900):
        """A new tab, attached; returns a Page."""
        target = self.Call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.Call("Target.attachToTarget", {"targetId": target,
                                                      "flatten": True})["sessionId"]
        page = Page(self, session)
        page.Call("Page.enable")
        page.Call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        if not scripts:
            page.Call("Emulation.setScriptExecutionDisabled", {"value": True})
        # Gathers the page's policy violations from its first moment on
        # (DevTools scripts are outside the page's policy).
        page.Call("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.__violations = [];"
            "document.addEventListener('securitypolicyviolation', function (e) {"
            "  window.__violations.push(e.violatedDirective + ' ' + e.blockedURI); });")})
        return page


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def Call(self, method, params=None):
        return self.browser.Call(method, params, self.session)

    def Load(self, url):
        """Navigates to url and waits for its load event; returns the wall
        seconds taken."""
        start = time.monotonic()
        self.Call("Page.navigate", {"url": url})
        self.browser.WaitFor("Page.loadEventFired", self.session)
        return time.monotonic() - start

    def Evaluate(self, expression):
        """The value of a JavaScript expression in the page (promises
        awaited); raises ProtocolError when it throws."""
        result = self.Call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise ProtocolError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def NextFrame(self):
        """Waits until the page has drawn a frame with its current state."""
        self.Evaluate("new Promise(function (done) {"
                      " requestAnimationFrame(function () { setTimeout(done, 0); }); })")

    def Type(self, selector, text):
        """Focuses the element and types text into it as a keyboard would."""
        self.Evaluate("document.querySelector(%s).focus()" % json.dumps(selector))
        for character in text:
            self.Call("Input.dispatchKeyEvent", {"type": "keyDown", "text": character,
                                                 "unmodifiedText": character, "key": character})
            self.Call("Input.dispatchKeyEvent", {"type": "keyUp", "key": character})

    def Click(self, selector):
        """Clicks the middle of the element with the mouse."""
        box = self.Evaluate(
            "(function (e) { e.scrollIntoView(); var r = e.getBoundingClientRect();"
            " return [r.left + r.width / 2, r.top + r.height / 2]; })"
            "(document.querySelector(%s))" % json.dumps(selector))
        for kind in ("mousePressed", "mouseReleased"):
            self.Call("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                   "button": "left", "clickCount": 1})
