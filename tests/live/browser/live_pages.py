#!/usr/bin/python3
"""The live scoring pages in a real browser (Debian's chromium through
chromedriver and selenium), against `fairlog-cli serve` on 127.0.0.1.

  live_pages.py round  CLI DATA OUT   a marker enters group 1's 18 holes on a
      phone-sized page while a second browser watches the leaderboard; the
      server is stopped for holes 10 to 12 and started again. Writes the
      entered scores to OUT as JSON: {"record": [18 scores], ...}.
  live_pages.py phones CLI DATA       a wrong code is refused, two phones
      enter for one group (the last entry for a hole wins), and the
      leaderboard page's QR code reads as its address.
Exit 0 when every check held; a failed check says what and exits 1.
"""
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By


# The sanitized build runs everything several times slower.
SLOWER = float(os.environ.get("FAIRLOG_SLOWER", "1"))


def fail(what):
    print("FAILED: " + what, file=sys.stderr)
    sys.exit(1)


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


class Server:
    """fairlog-cli serve on 127.0.0.1; stopped with Ctrl+C (SIGINT)."""

    def __init__(self, cli, data, port):
        self.args = [cli, "serve", "--data", data, "--file", "CLUB.TNT", "--bind", "127.0.0.1", "--port", str(port)]
        self.base = "http://127.0.0.1:%d" % port
        self.codes = {}
        self.process = None
        self.start()

    def start(self):
        self.process = subprocess.Popen(self.args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        for line in self.process.stdout:
            m = re.match(r"Group (\d+)  ([A-Z0-9]{6})  ", line)
            if m:
                self.codes[int(m.group(1))] = m.group(2)
            if line.startswith("Press Ctrl+C"):
                return
        fail("the server did not start: " + self.process.stderr.read())

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        try:
            out, _ = self.process.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the server did not stop on Ctrl+C")
        if self.process.returncode != 0 or "Stopped." not in out:
            fail("the server did not stop cleanly (exit %s)" % self.process.returncode)

    def api(self, path):
        with urllib.request.urlopen(self.base + path, timeout=5) as r:
            return json.loads(r.read().decode("utf-8"))


def browser(phone):
    o = webdriver.ChromeOptions()
    for a in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--disable-default-apps", "--no-first-run", "--disable-extensions", "--metrics-recording-only",
              "--user-data-dir=" + tempfile.mkdtemp(prefix="fairlog-chromium-")]:
        o.add_argument(a)
    if phone:
        o.add_experimental_option("mobileEmulation", {"deviceMetrics": {"width": 390, "height": 844, "pixelRatio": 3}})
    else:
        o.add_argument("--window-size=1280,900")
    o.binary_location = "/usr/bin/chromium"
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
    d.set_page_load_timeout(15)
    return d


def wait_for(what, test, seconds=5.0, step=0.02):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = test()
            if value:
                return value
        except WebDriverException:
            pass
        time.sleep(step)
    fail("waited %.1f s for %s" % (seconds, what))


def players_on(page):
    return [int(s.get_attribute("data-id")) for s in page.find_elements(By.CSS_SELECTOR, "section.player")]


def set_score(page, player, score):
    # One click at a time, each on the page as it is then (a change from
    # another phone draws the group again).
    where = 'section.player[data-id="%d"] ' % player

    def reached():
        shown = int(page.find_element(By.CSS_SELECTOR, where + ".score").text)
        if shown == score:
            return True
        page.find_element(By.CSS_SELECTOR, where + (".plus" if score > shown else ".minus")).click()
        return False
    wait_for("player %d at %d" % (player, score), reached, step=0)


def enter_hole(page, hole, scores):
    wait_for("hole %d on the page" % hole, lambda: page.find_element(By.ID, "hole-number").text == str(hole))
    for player, score in scores.items():
        set_score(page, player, score)
    page.find_element(By.ID, "save").click()


def board_thru(board, player):
    cells = board.find_elements(By.CSS_SELECTOR, 'tr[data-id="%d"] .thru' % player)
    if not cells:
        return 0
    text = cells[0].text
    return 18 if text == "F" else int(text or 0)


def changed_at(board, player):
    """When the leaderboard row of `player` last changed, in seconds (the
    page's own clock, which is this machine's)."""
    rows = board.find_elements(By.CSS_SELECTOR, 'tr[data-id="%d"]' % player)
    stamp = rows[0].get_attribute("data-changed") if rows else None
    return int(stamp) / 1000.0 if stamp else None


def score_for(player, hole, par):
    return max(1, par + (player * 7 + hole * 3) % 4 - 1)


def round_scenario(cli, data, out):
    port = free_port()
    server = Server(cli, data, port)
    code = server.codes[1]
    phone = browser(True)
    board = browser(False)
    try:
        phone.get(server.base + "/group/" + code)
        wait_for("the group's players", lambda: players_on(phone))
        width = phone.execute_script("return window.innerWidth")
        if width != 390:
            fail("the phone's page is %d wide, not 390" % width)
        group = server.api("/api/group/" + code)
        players = [p["id"] for p in group["players"]]
        pars = {p["id"]: p["pars"] for p in group["players"]}
        if players_on(phone) != players:
            fail("the page lists %s, the group is %s" % (players_on(phone), players))
        board.get(server.base + "/board")
        wait_for("the leaderboard", lambda: board.find_element(By.ID, "updated").text)

        entered = {p: [0] * 18 for p in players}
        for hole in range(1, 19):
            scores = {p: score_for(p, hole, pars[p][hole - 1]) for p in players}
            for p in players:
                entered[p][hole - 1] = scores[p]
            offline = 10 <= hole <= 12
            if hole == 10:
                server.stop()
            wait_for("hole %d on the page" % hole, lambda: phone.find_element(By.ID, "hole-number").text == str(hole))
            for p in players:
                set_score(phone, p, scores[p])
            before = phone.find_element(By.TAG_NAME, "body").get_attribute("data-saved-at")
            phone.find_element(By.ID, "save").click()
            if offline:
                # The holes wait on the phone, marked as not yet saved.
                wait_for("hole %d waiting on the phone" % hole,
                         lambda: "score" in phone.find_element(By.ID, "connection").text)
                continue
            if hole == 13:
                server.start()
            # The leaderboard in the other browser shows the hole within a
            # second of the phone hearing it was stored, both pages timing
            # it themselves on this machine's clock.
            limit = 1.0 * SLOWER
            wait_for("the leaderboard at hole %d" % hole,
                     lambda: all(board_thru(board, p) >= hole for p in players), seconds=10 * SLOWER)
            wait_for("hole %d stored" % hole, lambda: phone.find_element(By.TAG_NAME, "body").get_attribute(
                "data-saved-at") not in (None, before))
            saved = int(phone.find_element(By.TAG_NAME, "body").get_attribute("data-saved-at")) / 1000.0
            took = max(changed_at(board, p) for p in players) - saved
            if took > limit:
                fail("the leaderboard showed hole %d after %.2f s" % (hole, took))
        # Every hole reached the file, the waiting three included.
        group = server.api("/api/group/" + code)
        for p in group["players"]:
            if p["scores"] != entered[p["id"]]:
                fail("player %d holds %s, entered %s" % (p["id"], p["scores"], entered[p["id"]]))
        marks = [m.text for m in phone.find_elements(By.CSS_SELECTOR, ".mark")]
        if any(m != "saved \u2713" for m in marks):
            fail("hole 18 shows %s" % marks)
    finally:
        phone.quit()
        board.quit()
        server.stop()
    with open(out, "w") as f:
        json.dump({str(k): v for k, v in entered.items()}, f)


def phones_scenario(cli, data):
    port = free_port()
    server = Server(cli, data, port)
    one = browser(True)
    two = browser(True)
    board = browser(False)
    try:
        # A wrong code typed on the start page is refused.
        one.get(server.base + "/")
        one.find_element(By.ID, "code").send_keys("zz22zz")
        one.find_element(By.ID, "go").click()
        wait_for("the refusal", lambda: one.find_element(By.ID, "message").text == "Wrong code")

        code = server.codes[2]
        one.get(server.base + "/group/" + code.lower())
        two.get(server.base + "/group/" + code)
        wait_for("phone one", lambda: players_on(one))
        wait_for("phone two", lambda: players_on(two))
        players = players_on(one)
        first = players[0]
        enter_hole(one, 1, {p: 5 for p in players})
        # Phone two, on hole 1 too, sees phone one's scores come in ...
        wait_for("phone one's scores on phone two", lambda: all(
            two.find_element(By.CSS_SELECTOR, 'section.player[data-id="%d"] .score' % p).text == "5" for p in players))
        # ... and corrects the first player; the last entry wins.
        enter_hole(two, 1, {first: 7})
        enter_hole(two, 2, {p: 3 for p in players})
        def stored():
            g = server.api("/api/group/" + code)
            return {p["id"]: p["scores"][:2] for p in g["players"]}
        want = {p: [7 if p == first else 5, 3] for p in players}
        wait_for("both phones' holes in the file", lambda: stored() == want)

        # The leaderboard page's QR code reads as its own address.
        board.get(server.base + "/board")
        wait_for("the QR code", lambda: board.execute_script(
            "var i = document.getElementById('qr'); return i.complete && i.naturalWidth > 0;"))
        shot = os.path.join(tempfile.mkdtemp(prefix="fairlog-qr-"), "board.png")
        board.find_element(By.ID, "qr").screenshot(shot)
        read = subprocess.run(["zbarimg", "--quiet", "--raw", shot], capture_output=True, text=True)
        if read.stdout.strip() != server.base + "/board":
            fail("the page's QR code reads %r" % read.stdout.strip())
    finally:
        one.quit()
        two.quit()
        board.quit()
        server.stop()


def main():
    if len(sys.argv) < 4:
        fail("usage: live_pages.py round|phones CLI DATA [OUT]")
    if sys.argv[1] == "round" and len(sys.argv) == 5:
        round_scenario(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == "phones":
        phones_scenario(sys.argv[2], sys.argv[3])
    else:
        fail("unknown scenario " + sys.argv[1])
    print("passed")


if __name__ == "__main__":
    main()
