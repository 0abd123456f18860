#!/usr/bin/env python3
"""The program from the portable zip under wine's own windows platform, driven by X input
events on an Xvfb screen with openbox: a calculation, the report saved and read back as
Windows-1251 with CR LF, the design check (F3) and the help (F1), with screenshots.

smoke.py <zip> <screenshot folder>   (WINEPREFIX names the wine prefix to use, a new one)

Wine is started here, after the X server and the window manager, under the program's own
display and Russian locale: its desktop process keeps the display it was started with, and
the prefix's regional settings follow the locale it was made under."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

WAIT = 60
BOOT = 180  # seconds for wine to make its prefix, the first time on a slow machine
ENTRY = (296 + 8 + 60, 22 + 8 + 85 + 10)  # ed1 in Panel2, under a menu bar 22 pixels high
LOCALE = "ru_RU.UTF-8"

S = " ".join(["-"] * 42)

# Entry 12,6 V, R2 240 Ohm, series E24 (the defaults).
#   exact R1 = 240 * (12.6 - 1.25) / 1.25 = 2179.2 Ohm, nearest E24 value 2.2k
#   P1 = 11.35^2 / 2179.2 = 0.059114 W, P2 = 1.25^2 / 240 = 0.0065104 W
#   Vout with 2.2k = 1.25 * (1 + 2200 / 240) = 12.7083 V
#   rating: the smallest of 0.125, 0.25, 0.5 ... W of at least twice the power
REPORT = [
    S,
    "Требуемое выходное напряжение = 12,6 В.",
    "Номинал R2 = 240 Ом.",
    "Точное значение R1 = 2179,2 Ом.",
    "Мощность рассеиваемая на R1 = 0,05911 Вт.",
    "Мощность рассеиваемая на R2 = 0,00651 Вт.",
    S,
    "Значение R1 из ряда E24 = 2,2 кОм",
    "Выходное напряжение при использовании R1 из стандартного ряда = 12,71 В.",
    "Рекомендуемая  мощность R1 из стандартного ряда  = 0,125 Вт.",
    "Рекомендуемая  мощность R2 из стандартного ряда  = 0,125 Вт.",
    S,
]


def log(text):
    print("smoke: " + text, flush=True)


class Failure(Exception):
    pass


class Session:
    def __init__(self, shots):
        self.shots = shots
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen",
                                      "0", "1280x800x24"], stdout=subprocess.PIPE)
        self.display = ":" + self.xvfb.stdout.readline().decode().strip()
        # xdotool matches the Cyrillic titles as UTF-8 whatever the caller's locale.
        self.env = dict(os.environ, DISPLAY=self.display, LC_ALL="C.UTF-8")
        self.env.pop("XAUTHORITY", None)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.program = None
        self.wine_env = dict(self.env, LC_ALL=LOCALE, LANG=LOCALE)

    def wait_for_window_manager(self):
        deadline = time.time() + WAIT
        while time.time() < deadline:
            root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                  capture_output=True, text=True).stdout
            if "window id" in root:
                log("openbox runs on " + self.display)
                return
            if self.wm.poll() is not None:
                raise Failure(f"openbox ended ({self.wm.returncode})")
            time.sleep(0.2)
        raise Failure(f"openbox not up within {WAIT} s")

    def boot_wine(self):
        # The prefix made, and every wine process of it ended, before the program starts one
        # of its own with this display.
        started = time.time()
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL, env=self.wine_env)
        subprocess.run(["wineboot", "-i"], timeout=BOOT, check=True, **quiet)
        subprocess.run(["wineserver", "-w"], timeout=BOOT, **quiet)
        log(f"wine prefix made in {time.time() - started:.0f} s")

    def xdo(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                              text=True, timeout=WAIT).stdout

    def find(self, name):
        found = self.xdo("search", "--onlyvisible", "--name", f"^{name}$").split()
        return found[0] if found else None

    def new_window(self, what, name):
        deadline = time.time() + WAIT
        while time.time() < deadline:
            window = self.find(name)
            if window:
                time.sleep(1.5)  # wine maps the window before it has painted it
                log(f"{what} shown: «{name}»")
                return window
            if self.program and self.program.poll() is not None:
                raise Failure(f"the program ended ({self.program.returncode}) before {what}")
            time.sleep(0.3)
        raise Failure(f"no {what} («{name}») within {WAIT} s")

    def gone(self, window, what):
        deadline = time.time() + WAIT
        while time.time() < deadline:
            if window not in self.xdo("search", "--onlyvisible", "--name", ".").split():
                return
            time.sleep(0.3)
        raise Failure(f"{what} stayed open")

    def focus(self, window):
        self.xdo("windowactivate", "--sync", window)
        self.xdo("windowfocus", "--sync", window)
        time.sleep(0.3)

    def key(self, *keys):
        self.xdo("key", "--delay", 80, *keys)
        time.sleep(0.5)

    def type(self, text):
        self.xdo("type", "--delay", 80, text)

    def geometry(self, window):
        """The window's client area as the X server has it: x, y, width, height."""
        values = dict(line.split("=", 1) for line in
                      self.xdo("getwindowgeometry", "--shell", window).split())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def shot(self, window, name):
        time.sleep(1)
        path = os.path.join(self.shots, name)
        subprocess.run(["import", "-window", str(window), path], env=self.env, check=True,
                       timeout=WAIT)
        log("screenshot " + path)

    def close(self):
        for process in (self.program, self.wm, self.xvfb):
            if process and process.poll() is None:
                process.kill()
                process.wait()


def run(session, folder):
    session.wait_for_window_manager()
    session.boot_wine()
    # Qt's warnings go to the program's log beside the screenshots, not to the debugger.
    env = dict(session.wine_env, WINEQT_FORCE_STDERR_LOGGING="1")
    env.pop("WINEPATH", None)  # the folder must hold everything the program needs
    with open(os.path.join(session.shots, "program.log"), "wb") as output:
        session.program = subprocess.Popen(["wine", os.path.join(folder, "Trinor.exe")],
                                           env=env, cwd=folder, stdin=subprocess.DEVNULL,
                                           stdout=output, stderr=subprocess.STDOUT)
    main = session.new_window("the main window", "Тринор v1.1")
    session.shot("root", "start.png")
    session.focus(main)
    # The entry, ed1, in the window below its menu bar; Enter in it calculates.
    session.xdo("mousemove", "--window", main, *ENTRY)
    session.xdo("click", 1)
    session.key("ctrl+a")
    session.type("12,6")
    session.key("Return")
    session.shot(main, "voltage.png")

    # The report: Shift+F12 proposes ResultDir beside the program and adds ".txt".
    session.key("shift+F12")
    dialog = session.new_window("the save dialog", "Сохранить.*")
    session.focus(dialog)
    session.key("ctrl+a")
    session.type("smoke")
    session.key("Return")
    session.gone(dialog, "the save dialog")
    path = os.path.join(folder, "ResultDir", "smoke.txt")
    # The program writes a file beside it and renames that: once the name is there, it is whole.
    deadline = time.time() + WAIT
    while not os.path.isfile(path):
        if time.time() > deadline:
            raise Failure(f"no report {path} within {WAIT} s")
        time.sleep(0.3)
    with open(path, "rb") as saved:
        data = saved.read()
    expected = b"".join(line.encode("cp1251") + b"\r\n" for line in REPORT)
    if data != expected:
        got = data.split(b"\r\n")
        for number, (a, e) in enumerate(zip(got, expected.split(b"\r\n")), 1):
            if a != e:
                raise Failure(f"the report differs in line {number}: "
                              f"«{a.decode('cp1251', 'replace')}» {a[-12:]!r}, "
                              f"expected «{e.decode('cp1251')}» {e[-12:]!r}")
        raise Failure(f"the report has {len(got) - 1} lines, expected {len(REPORT)}: {data!r}")
    log(f"report saved in ResultDir, read back as Windows-1251 with CR LF, as expected: "
        f"{len(REPORT)} lines, «{REPORT[7]}»")

    session.focus(main)
    session.key("F3")
    check = session.new_window("the design check window", "Проверка схемы")
    session.shot(check, "check.png")
    session.shot("root", "screen.png")
    # The screen holds both side by side: the check stands beside the main window, not over it.
    mx, my, mw, mh = session.geometry(main)
    cx, cy, cw, ch = session.geometry(check)
    placed = f"main window {mw}x{mh} at {mx},{my}, check {cw}x{ch} at {cx},{cy}"
    if mx < cx + cw and cx < mx + mw and my < cy + ch and cy < my + mh:
        raise Failure("the design check window stands over the main window: " + placed)
    log("side by side: " + placed)
    session.focus(check)
    session.key("Escape")
    session.gone(check, "the design check window")

    session.focus(main)
    session.key("F1")
    help_window = session.new_window("the help window", "Тринор — справка")
    session.shot(help_window, "help.png")
    session.focus(help_window)
    session.key("alt+F4")
    session.gone(help_window, "the help window")

    session.focus(main)
    session.key("alt+F4")
    session.program.wait(WAIT)
    log(f"the program ended with {session.program.returncode}")


def main():
    archive, shots = sys.argv[1], sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    unpacked = tempfile.mkdtemp(prefix="trinor-smoke-")
    session = None
    try:
        with zipfile.ZipFile(archive) as z:
            z.extractall(unpacked)
        folder = os.path.join(unpacked, "Trinor")
        session = Session(shots)
        run(session, folder)
    except Failure as failure:
        if session:
            subprocess.run(["import", "-window", "root", os.path.join(shots, "failure.png")],
                           env=session.env)
        log("FAILED: " + str(failure))
        return 1
    finally:
        if session:
            session.close()
        shutil.rmtree(unpacked, ignore_errors=True)
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
