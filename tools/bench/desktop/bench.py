#!/usr/bin/env python3
"""The desktop benchmark (make bench-desktop): the real game window, measured from outside.

Installs the Debian packages of packages.txt beside this file that are missing (apt-get update
first, sudo when not root), builds the release game, starts its own Xvfb (720x1280, a free display
picked by Xvfb's -displayfd) and runs the game window there five times (--size 640x1136, a fresh
--data-dir in a temporary folder, a fixed --seed, SDL_AUDIODRIVER=dummy unless set). Each run
measures:

  - launch to window mapped: until the window SDL maps last is viewable (polled with
    xdotool search; SDL may map and drop a short-lived window first);
  - launch to first non-blank frame: until a grab of that window (xwd -id, parsed here) is not
    one single colour;
  - VmHWM and RssAnon at 5 s after launch, and again after the letters (/proc/PID/status);
  - CPU over 10 s on the start screen (from 4 s: the splash lasts about 3.3 s) and over 10 s in a
    started game (from 1 s after tapping the overlay's start button);
  - CPU per letter: seven keys tapped one a second, the CPU from the first tap to 2 s after the
    last, less the started game's idle rate over that time, divided by seven;
  - tap to first changed pixel of the key area (the keys' bounds, grabbed with xwd every ~10 ms;
    the figure is the end of the first grab that differs, so it is late by up to one grab);
  - SIGTERM to exit;
  - a cached start: the game launched again on the data folder the run left, whose first frame
    FirstFrameCache kept, to window mapped and to first non-blank frame.

CPU is utime+stime of the whole process, all threads included (/proc/PID/stat), in % of one
core; the threads' own figures (/proc/PID/task/*/stat) give the per-thread split of the started
game and of the letters. Where the start button and the keys are comes from a headless run at the same size
(dump of the layout tree), scaled to the window's real size. It prints medians with min and max
and asserts nothing. One run of the whole benchmark takes about three minutes.

  python3 tools/bench/desktop/bench.py [--runs N] [--jobs N] [--no-build] [--game PATH]
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
GAME = os.path.join(ROOT, "build", "release", "vexilune")
SCREEN = "720x1280x24"
WINDOW = (640, 1136)
SEED = "7"
LETTERS = 7
CLK = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")


def install():
    """The packages of packages.txt that dpkg does not list as installed, the way tools/setup.sh does."""
    wanted = []
    with open(os.path.join(HERE, "packages.txt")) as f:
        for line in f:
            name = line.split("#", 1)[0].strip()
            if name:
                wanted.append(name)
    missing = [
        p
        for p in wanted
        if "install ok installed"
        not in subprocess.run(["dpkg-query", "-W", "-f=${Status}", p], capture_output=True, text=True).stdout
    ]
    if not missing:
        return
    print("bench-desktop: installing " + " ".join(missing), flush=True)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    lock = ["-o", "DPkg::Lock::Timeout=300"]
    subprocess.run(sudo + ["apt-get", "update", "-qq"] + lock, check=True, env=env)
    subprocess.run(
        sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + lock + missing, check=True, env=env
    )


def build(jobs):
    subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "--target", "vexilune", "-j", str(jobs)], cwd=ROOT, check=True)


def find(node, pred):
    if pred(node):
        return node
    for c in node.get("children", []):
        hit = find(c, pred)
        if hit:
            return hit
    return None


def layout(tmp):
    """Start button, keys and first word from a headless run at the window's size."""
    script = os.path.join(tmp, "layout.txt")
    with open(script, "w") as f:
        f.write("wait 3500\ndump layout.json\nquit\n")
    size = "%dx%d" % WINDOW
    subprocess.run(
        [GAME, "--headless", "--size", size, "--seed", SEED, "--script", script, "--shots", tmp, "--data-dir",
         os.path.join(tmp, "layout-data")],
        check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(tmp, "layout.json")) as f:
        dump = json.load(f)
    tree = dump["tree"]

    def centre(n):
        x, y, w, h = n["bounds"]
        return (x + w / 2, y + h / 2)

    start = find(tree, lambda n: n.get("class") == "MainMenuButton")
    keys = {}
    for i in range(26):
        k = find(tree, lambda n, i=i: n.get("name") == "letter%d_mc" % i)
        if k:
            keys[chr(ord("A") + i)] = k
    if not start or len(keys) < 26:
        sys.exit("bench-desktop: the headless layout has no start button or not all keys")
    xs = [k["bounds"][0] for k in keys.values()]
    ys = [k["bounds"][1] for k in keys.values()]
    x2 = [k["bounds"][0] + k["bounds"][2] for k in keys.values()]
    y2 = [k["bounds"][1] + k["bounds"][3] for k in keys.values()]
    area = (min(xs), min(ys), max(x2), max(y2))
    # Some letters of the word and then misses: the word is neither solved nor lost after seven.
    word = dump["probes"].get("word", "")
    hits = sorted({c for c in word.upper() if "A" <= c <= "Z"})
    misses = [c for c in "ZQXJKVWYFBGPHMUDCLSNTOIRAE" if c not in hits]
    letters = hits[: max(0, min(3, len(hits) - 1))]
    letters += misses[: LETTERS - len(letters)]
    return {"start": centre(start), "keys": {c: centre(keys[c]) for c in letters}, "letters": letters,
            "area": area, "stage": WINDOW, "word": word}


def start_xvfb():
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", SCREEN, "-nolisten", "tcp", "-br"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        proc.kill()
        sys.exit("bench-desktop: Xvfb did not start")
    return proc, ":" + number


class Display:
    def __init__(self, name):
        self.env = dict(os.environ, DISPLAY=name)
        self.env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.grab_ms = []

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True)

    def visible(self):
        out = self.run("xdotool", "search", "--onlyvisible", "--name", "^Vexilune$").stdout.split()
        return [int(x) for x in out]

    def geometry(self, wid):
        out = self.run("xdotool", "getwindowgeometry", "--shell", str(wid)).stdout.decode()
        g = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(g["WIDTH"]), int(g["HEIGHT"])

    def grab(self, wid):
        """The window's pixels as (width, height, bytes per line, pixel bytes), or None."""
        t = time.monotonic()
        b = self.run("xwd", "-id", str(wid), "-silent").stdout
        self.grab_ms.append((time.monotonic() - t) * 1000)
        if len(b) < 100:
            return None
        h = struct.unpack(">25I", b[:100])
        header, width, height, bpp, bpl, ncolors = h[0], h[4], h[5], h[11], h[12], h[19]
        if bpp != 32:
            sys.exit("bench-desktop: expected a 32-bit screen, got %d bits a pixel" % bpp)
        off = header + ncolors * 12
        data = b[off: off + bpl * height]
        if len(data) < bpl * height:
            return None
        return width, height, bpl, data

    def tap(self, wid, x, y):
        self.run("xdotool", "mousemove", "--window", str(wid), str(int(x)), str(int(y)), "click", "1")


def uniform(img):
    width, height, bpl, data = img
    row = data[:bpl]
    return row[: width * 4] == row[:4] * width and data == row * height


def crop(img, area):
    width, height, bpl, data = img
    x0, y0, x1, y1 = (int(v) for v in area)
    x0, y0, x1, y1 = max(0, x0), max(0, y0), min(width, x1), min(height, y1)
    return b"".join(data[y * bpl + x0 * 4: y * bpl + x1 * 4] for y in range(y0, y1))


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def thread_ticks(pid):
    """utime+stime of each live thread, keyed by thread id, with its name."""
    out = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
                s = f.read()
        except OSError:
            continue
        name = s[s.index("(") + 1: s.rindex(")")]
        fields = s.rsplit(")", 1)[1].split()
        out[tid] = (name, int(fields[11]) + int(fields[12]))
    return out


def thread_split(before, after):
    """The ticks spent between two thread_ticks readings, by thread name (numbered names as one)."""
    split = {}
    for tid, (name, ticks) in after.items():
        group = name.rstrip("0123456789").rstrip("-:$") or name
        split[group] = split.get(group, 0) + ticks - before.get(tid, (name, 0))[1]
    return split


def memory(pid):
    out = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmHWM", "RssAnon"):
                out[key] = int(value.split()[0]) / 1024.0
    return out


def sleep_until(t):
    d = t - time.monotonic()
    if d > 0:
        time.sleep(d)


def percent(ticks, seconds):
    return 100.0 * ticks / CLK / seconds


def launch(disp, data, log):
    """Starts the game on a data folder; the launch time and the process."""
    w, h = WINDOW
    t0 = time.monotonic()
    game = subprocess.Popen([GAME, "--size", "%dx%d" % (w, h), "--data-dir", data, "--seed", SEED],
                            env=disp.env, stdout=log, stderr=log)
    return t0, game


def first_frame(disp, t0):
    """Waits for the game's window to show a picture: (window id, mapped ms, frame ms, windows seen)."""
    seen = {}
    wid = None
    while time.monotonic() - t0 < 20:
        now = time.monotonic()
        live = disp.visible()
        for v in live:
            seen.setdefault(v, now)
        if live:
            wid = max(live, key=lambda v: seen[v])
            img = disp.grab(wid)
            if img and not uniform(img):
                return wid, (seen[wid] - t0) * 1000, (time.monotonic() - t0) * 1000, len(seen)
        time.sleep(0.005)
    raise RuntimeError("no window with a picture within 20 s")


def cached_start(disp, data, log):
    """Launch to window mapped and to first frame on a data folder a run has left (its first frame cached)."""
    t0, game = launch(disp, data, log)
    try:
        _, mapped, frame, _ = first_frame(disp, t0)
        return mapped, frame
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()


def one_run(disp, lay, tmp, index):
    data = tempfile.mkdtemp(prefix="data-", dir=tmp)
    log = open(os.path.join(tmp, "game-%d.log" % index), "w")
    t0, game = launch(disp, data, log)
    pid = game.pid
    r = {}
    try:
        wid, r["mapped_ms"], r["frame_ms"], r["windows"] = first_frame(disp, t0)
        gw, gh = disp.geometry(wid)
        sx, sy = gw / lay["stage"][0], gh / lay["stage"][1]

        def scaled(p):
            return p[0] * sx, p[1] * sy

        area = tuple(v * s for v, s in zip(lay["area"], (sx, sy, sx, sy)))

        sleep_until(t0 + 4.0)
        a = cpu_ticks(pid)
        sleep_until(t0 + 5.0)
        for k, v in memory(pid).items():
            r[k + "_5s"] = v
        sleep_until(t0 + 14.0)
        r["cpu_start_screen"] = percent(cpu_ticks(pid) - a, 10.0)

        before = disp.grab(wid)
        disp.tap(wid, *scaled(lay["start"]))
        t_start = time.monotonic()
        sleep_until(t_start + 1.0)
        after = disp.grab(wid)
        r["start_changed"] = bool(before and after and before[3] != after[3])
        a, ta = cpu_ticks(pid), thread_ticks(pid)
        sleep_until(t_start + 11.0)
        idle = cpu_ticks(pid) - a
        r["cpu_game"] = percent(idle, 10.0)
        tb = thread_ticks(pid)
        r["threads"] = {k: percent(v, 10.0) for k, v in thread_split(ta, tb).items()}
        r["thread_count"] = len(tb)
        idle_rate = idle / 10.0  # ticks a second

        latencies = []
        t_letters = time.monotonic()
        a, ta = cpu_ticks(pid), thread_ticks(pid)
        for i, c in enumerate(lay["letters"]):
            sleep_until(t_letters + i * 1.0)
            ref = disp.grab(wid)
            ref_area = crop(ref, area) if ref else None
            disp.tap(wid, *scaled(lay["keys"][c]))
            t_tap = time.monotonic()
            while time.monotonic() - t_tap < 0.9:
                img = disp.grab(wid)
                if img and ref_area is not None and crop(img, area) != ref_area:
                    latencies.append((time.monotonic() - t_tap) * 1000)
                    break
        end = t_letters + (LETTERS - 1) * 1.0 + 2.0
        sleep_until(end)
        spent = cpu_ticks(pid) - a
        r["cpu_letter_ms"] = (spent - idle_rate * (end - t_letters)) / CLK * 1000 / LETTERS
        r["letter_threads"] = {k: v / CLK * 1000 / LETTERS for k, v in thread_split(ta, thread_ticks(pid)).items()}
        r["tap_ms"] = statistics.median(latencies) if latencies else None
        r["taps_seen"] = len(latencies)
        for k, v in memory(pid).items():
            r[k + "_end"] = v

        t_term = time.monotonic()
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(timeout=10)
            r["exit_ms"] = (time.monotonic() - t_term) * 1000
        except subprocess.TimeoutExpired:
            r["exit_ms"] = None
        r["cached_mapped_ms"], r["cached_frame_ms"] = cached_start(disp, data, log)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        log.close()
        shutil.rmtree(data, ignore_errors=True)
    return r


ROWS = [
    ("launch to window mapped", "mapped_ms", "ms"),
    ("launch to first non-blank frame", "frame_ms", "ms"),
    ("cached start: window mapped", "cached_mapped_ms", "ms"),
    ("cached start: first frame", "cached_frame_ms", "ms"),
    ("VmHWM at 5 s", "VmHWM_5s", "MiB"),
    ("RssAnon at 5 s", "RssAnon_5s", "MiB"),
    ("CPU on the start screen (10 s)", "cpu_start_screen", "% core"),
    ("CPU in a started game (10 s)", "cpu_game", "% core"),
    ("CPU per letter (net of idle)", "cpu_letter_ms", "ms"),
    ("tap to changed key area", "tap_ms", "ms"),
    ("SIGTERM to exit", "exit_ms", "ms"),
    ("VmHWM after the letters", "VmHWM_end", "MiB"),
    ("RssAnon after the letters", "RssAnon_end", "MiB"),
]


def report(runs, disp, lay):
    print()
    print("desktop benchmark: %d runs, window %dx%d on Xvfb %s, seed %s, letters %s"
          % (len(runs), WINDOW[0], WINDOW[1], SCREEN, SEED, "".join(lay["letters"])))
    print("%-34s %10s %10s %10s  %s" % ("", "median", "min", "max", "unit"))
    for label, key, unit in ROWS:
        vals = [r[key] for r in runs if r.get(key) is not None]
        if not vals:
            print("%-34s %10s" % (label, "n/a"))
            continue
        print("%-34s %10.1f %10.1f %10.1f  %s" % (label, statistics.median(vals), min(vals), max(vals), unit))
    def split(key):
        groups = sorted({g for r in runs for g in r[key]})
        return ", ".join("%s %.1f" % (g, statistics.median([r[key].get(g, 0.0) for r in runs])) for g in groups)

    print("threads in a started game (median %% core): %s; %d threads"
          % (split("threads"), statistics.median([r["thread_count"] for r in runs])))
    print("threads per letter (median ms, gross): %s" % split("letter_threads"))
    print("windows SDL mapped: %s; start tap changed the screen: %s; key taps seen: %s of %d each"
          % (sorted({r["windows"] for r in runs}), sorted({r["start_changed"] for r in runs}),
             sorted({r["taps_seen"] for r in runs}), LETTERS))
    print("one xwd grab of the window: median %.1f ms" % statistics.median(disp.grab_ms))


def main():
    ap = argparse.ArgumentParser(description="The desktop benchmark: the real game window, measured from outside.")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--no-build", action="store_true", help="use build/release/vexilune as it is")
    ap.add_argument("--game", help="measure this build of the game instead (implies --no-build)")
    args = ap.parse_args()
    global GAME
    if args.game:
        GAME = os.path.abspath(args.game)
        args.no_build = True
    install()
    if not args.no_build:
        build(args.jobs)
    tmp = tempfile.mkdtemp(prefix="vexilune-bench-desktop-")
    xvfb = None
    try:
        lay = layout(tmp)
        xvfb, name = start_xvfb()
        disp = Display(name)
        runs = []
        for i in range(args.runs):
            r = one_run(disp, lay, tmp, i)
            runs.append(r)
            print("run %d: mapped %.0f ms, frame %.0f ms (cached %.0f ms), VmHWM %.1f MiB, RssAnon %.1f MiB, cpu start %.1f%% game %.1f%%,"
                  " %.1f ms/letter, tap %s ms, exit %s ms"
                  % (i + 1, r["mapped_ms"], r["frame_ms"], r["cached_frame_ms"], r["VmHWM_5s"], r["RssAnon_5s"], r["cpu_start_screen"],
                     r["cpu_game"], r["cpu_letter_ms"], "%.0f" % r["tap_ms"] if r["tap_ms"] is not None else "n/a",
                     "%.0f" % r["exit_ms"] if r["exit_ms"] is not None else "n/a"), flush=True)
        report(runs, disp, lay)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
