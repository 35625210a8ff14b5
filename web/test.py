#!/usr/bin/python3
"""The browser test of vexlo's web build, in headless Chromium at a phone's shape.

    web/test.py [--chromium PATH] [--shot FILE] [--measure] ROOT

ROOT (build/web) is served on loopback with the headers of web/serve.py, tests/web/ beside it at
/scenarios/. Each case opens index.html in a fresh browser profile (so the browser's storage
starts empty) and reads the page's title, which a scenario's end turns into "vexlo: passed" or
"vexlo: failed: FILE:LINE: ...":
  - threads: first the failures' titles, best-kept.scenario on an empty profile (it names its
    line) and a scenario of another site (refused); then ?play=0:0&script=clear-level.scenario
    clears level 1 by swipes and checks the stored
    best; the page loaded again runs best-kept.scenario, which finds it in IndexedDB;
    hint.scenario takes a hint on the hardest 7x7 level; services.scenario sees the house ads
    and opens the local leaderboard;
  - no threads: the same, served without cross-origin isolation, so the page takes the build
    without threads;
  - one tab saves: a second tab of the same profile says it plays without saving;
  - input: a tap and a click on the main menu's Play button, Escape, the back button, and
    Tab then Enter.
--measure runs no cases but takes the figures: the download size compressed, the time of the
plain page to its main menu, and a screenshot of the menu (--shot FILE). Chromium is driven over
its DevTools protocol (python3-websocket). Exit status 0 only when every case passed.
"""
import argparse
import contextlib
import gzip
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402  (beside this file)

PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}
SCENARIOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web")


class Failure(Exception):
    pass


class Page:
    """One tab, spoken to over the DevTools protocol."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", **PHONE)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            self.event(message)

    def event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get(
                "description", details.get("text", "")))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def open(self, url):
        self.console = []
        self.call("Page.navigate", url=url)

    def wait_for(self, expression, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        raise Failure(f"{what} did not happen within {seconds} s")

    def screenshot(self, file):
        import base64
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(file, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        self.ws.close()


class Browser:
    """Headless Chromium with a profile of its own, removed at the end."""

    def __init__(self, chromium):
        self.profile = tempfile.mkdtemp(prefix="vexlo-web-test-")
        args = [chromium, "--headless=new", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--autoplay-policy=no-user-gesture-required", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--mute-audio",
                f"--window-size={PHONE['width']},{PHONE['height']}", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses root without it
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True)
        self.endpoint = None
        deadline = time.monotonic() + 30
        for line in self.process.stderr:
            match = re.search(r"DevTools listening on (ws://[^/]+)/", line)
            if match:
                self.endpoint = match.group(1).replace("ws://", "http://")
                break
            if time.monotonic() > deadline:
                break
        if not self.endpoint:
            self.close()
            raise Failure("Chromium did not start its DevTools endpoint")
        # Chromium's own lines after start-up are of no interest; keep its pipe from filling.
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()

    def new_page(self):
        request = urllib.request.Request(self.endpoint + "/json/new?about:blank", method="PUT")
        with urllib.request.urlopen(request, timeout=10) as response:
            target = json.load(response)
        return Page(target["webSocketDebuggerUrl"])

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Site:
    """build/web on a loopback port of its own, the scenarios at /scenarios/."""

    def __init__(self, root, isolated):
        serve.Handler.isolated = isolated
        serve.Handler.extra = {"/scenarios/": os.path.abspath(SCENARIOS)}
        handler = lambda *a, **k: serve.Handler(*a, directory=os.path.abspath(root), **k)
        self.server = serve.Server(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


@contextlib.contextmanager
def session(chromium, root, isolated=True):
    """The site on loopback and a browser with a fresh profile, both gone at the end."""
    site = Site(root, isolated)
    browser = Browser(chromium)
    try:
        yield site, browser
    finally:
        browser.close()
        site.close()


def run_scenario(page, url, name, fails_with=None):
    """Opens url and reads the title the scenario's end sets: "vexlo: passed", or with fails_with
    the failure's title, which must begin with it."""
    page.open(url)
    title = page.wait_for(
        "document.title.startsWith('vexlo: passed') || document.title.startsWith('vexlo: failed')"
        " ? document.title : ''", 180, f"the end of {name}")
    want = fails_with or "vexlo: passed"
    if not title.startswith(want) or (fails_with is None and title != want):
        raise Failure(f"{name}: {title}\n    console:\n      " + "\n      ".join(page.console[-25:]))
    print(f"  {name}: {'passed' if fails_with is None else 'failed as it must: ' + title}")


def case_scenarios(chromium, root, isolated):
    with session(chromium, root, isolated) as (site, browser):
        page = browser.new_page()
        query = "index.html?play=0:0&fixed-dt=0.016&script=/scenarios/"
        if isolated:
            # Nothing stored yet: the check of the best fails, and the title names its line.
            run_scenario(page, site.url + query + "best-kept.scenario", "best-kept.scenario first",
                         "vexlo: failed: /scenarios/best-kept.scenario:5: expect-pref")
            run_scenario(page, site.url + "index.html?script=http://example.invalid/x.scenario",
                         "a scenario of another site", "vexlo: failed: ?script must name")
        run_scenario(page, site.url + query + "clear-level.scenario", "clear-level.scenario")
        run_scenario(page, site.url + query + "best-kept.scenario", "best-kept.scenario (reloaded)")
        hint = "index.html?play=5:49&fixed-dt=0.016&script=/scenarios/hint.scenario"
        run_scenario(page, site.url + hint, "hint.scenario")
        services = "index.html?fixed-dt=0.016&script=/scenarios/services.scenario"
        run_scenario(page, site.url + services, "services.scenario")
        if not isolated:
            threads = page.evaluate("self.crossOriginIsolated")
            if threads:
                raise Failure("the page was isolated although served without the headers")
        page.close()


def started(page):
    return page.wait_for("Module && Module._vexlo_state && UTF8ToString(Module._vexlo_state())",
                         60, "the game's start")


def wait_state(page, state, what):
    page.wait_for(f"UTF8ToString(Module._vexlo_state()) === '{state}'", 20, what)


def tap(page, x, y):
    point = [{"x": x, "y": y, "id": 1}]
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def press(page, key, code, keycode):
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                  windowsVirtualKeyCode=keycode)


def click(page, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)


def case_input(chromium, root):
    """The real input path of the page: a finger's tap and the mouse's click on the main menu's
    Play button (the middle of the screen, 54% down), Escape, the browser's back button, and Tab
    then Enter (the page must leave Tab to the game, whose focus goes to Play)."""
    with session(chromium, root) as (site, browser):
        page = browser.new_page()
        page.open(site.url + "index.html")
        started(page)
        wait_state(page, "MainMenu", "the main menu")
        time.sleep(1.5)  # its fade-in
        play = (PHONE["width"] / 2, PHONE["height"] * 0.54)
        tap(page, *play)
        wait_state(page, "LevelSelection", "the level selection after a tap on Play")
        time.sleep(0.8)
        press(page, "Escape", "Escape", 27)
        wait_state(page, "MainMenu", "the main menu after Escape")
        time.sleep(0.8)
        click(page, *play)
        wait_state(page, "LevelSelection", "the level selection after a click on Play")
        time.sleep(0.8)
        page.evaluate("history.back()")
        wait_state(page, "MainMenu", "the main menu after the browser's back button")
        time.sleep(0.8)
        press(page, "Tab", "Tab", 9)
        press(page, "Enter", "Enter", 13)
        wait_state(page, "LevelSelection", "the level selection after Tab and Enter")
        print("  touch, mouse, Escape, the back button and the keyboard's focus drive the game")
        page.close()


def case_one_tab_saves(chromium, root):
    with session(chromium, root) as (site, browser):
        first = browser.new_page()
        first.open(site.url + "index.html")
        started(first)
        second = browser.new_page()
        second.open(site.url + "index.html")
        started(second)
        note = second.evaluate("document.getElementById('note').hidden ? '' : "
                               "document.getElementById('note').textContent")
        if "another tab" not in (note or ""):
            raise Failure(f"the second tab does not say it plays without saving (note: {note!r})")
        if not first.evaluate("document.getElementById('note').hidden"):
            raise Failure("the first tab says it plays without saving")
        print("  one tab saves: the second tab says it plays without saving")
        first.close()
        second.close()


def measure(chromium, root, shot):
    files = ["index.html", "page.js", "page.css", "vexlo.js", "vexlo.worker.js", "vexlo.wasm",
             "vexlo.data.js", "vexlo.data"]
    raw = packed = 0
    for name in files:
        with open(os.path.join(root, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    print(f"  download (threaded page): {raw / 1048576:.2f} MB, {packed / 1048576:.2f} MB gzipped")
    with session(chromium, root) as (site, browser):
        page = browser.new_page()
        page.open(site.url + "index.html")
        began = time.monotonic()
        started(page)
        start = time.monotonic() - began
        page.wait_for("UTF8ToString(Module._vexlo_state()) === 'MainMenu'", 60, "the main menu")
        # The menu takes input once its fade-in is over.
        menu = time.monotonic() - began
        time.sleep(1.2)
        print(f"  start: game running {start:.1f} s after the page was opened, main menu at "
              f"{menu:.1f} s (after the splash's 3 to 5 s), interactive about 1 s later")
        if shot:
            os.makedirs(os.path.dirname(os.path.abspath(shot)), exist_ok=True)
            page.screenshot(shot)
            print(f"  screenshot at {PHONE['width']}x{PHONE['height']} CSS pixels: {shot}")
        page.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--shot")
    parser.add_argument("--measure", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    for name in ("index.html", "vexlo.js", "vexlo-nothreads.js"):
        if not os.path.isfile(os.path.join(root, name)):
            sys.exit(f"web/test.py: {root} has no {name} (make web builds it)")
    began = time.monotonic()
    try:
        if args.measure:
            print("web figures:")
            measure(args.chromium, root, args.shot)
            return 0
        print("web test: the threaded page")
        case_scenarios(args.chromium, root, True)
        print("web test: the page without threads")
        case_scenarios(args.chromium, root, False)
        print("web test: two tabs of one profile")
        case_one_tab_saves(args.chromium, root)
        print("web test: input")
        case_input(args.chromium, root)
    except Failure as failure:
        print(f"web test FAILED: {failure}")
        return 1
    print(f"web test passed ({time.monotonic() - began:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
