#!/usr/bin/env python3
"""End-to-end run of the installed program under a real X server.

Installs a build into a temporary root (or takes an installed launcher), starts Xvfb on a free
display and drives the program with X input events only (xdotool): a voltage calculation with the
E96 series and a current calculation with E24, each saved with Shift+F12 through the save dialog
and compared byte for byte with the report it must give, each followed by its design check
(F3; after the voltage calculation an input voltage and a load are typed into it and the text
"Копировать" puts on the clipboard is read back with xclip); then the About window (F2, Escape),
under a window manager the help window (F1, closed by the manager), and leaving through the
"Файл" menu, which must end the program with status 0.

With --check-placement it runs instead where the design check window stands: after a
calculation F3 must set it beside the main window, the two frames apart and both on the screen;
moved and resized by the user, it must come back where it was left after Escape and F3, and after
the program is started again with the same settings.

    installed_program.py --build-dir build/dev            install the build and run it
    installed_program.py --launcher /usr/bin/trinor       run an installed program
    ... --screenshots DIR [--prefix NAME-]                also store pictures of the windows
    ... --scale 2                                         at a display scale (QT_SCALE_FACTOR)
    ... --dark                                            under GNOME's Adwaita-dark (GTK theme)
    ... --window-manager openbox                          under a window manager
    ... --screen 1366x768                                 on a screen of that size
    ... --window-manager openbox --check-placement        the design check window's place

Exit status 0 on success, 1 on a failure, 77 when Xvfb, xdotool, xclip or the window manager
is missing.
"""

import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WAIT = 20  # seconds, the bound of every wait for the program or the X server
SKIP = 77

# The main window's client area is 586 x 454 below the menu bar; the controls sit at fixed
# places in it. A point is clicked a few pixels inside a control, on a radio button's indicator.
CLIENT_WIDTH, CLIENT_HEIGHT = 586, 454
ENTRY = (296 + 8 + 60, 8 + 85 + 10)              # ed1 (121 x 21) in Panel2 at 296,8
CURRENT_MODE = (296 + 8 + 176 + 6, 8 + 8 + 24 + 8)  # RadioButton2 in GroupBox1 (8,8) in Panel2
SERIES_E24 = (16 + 6, 256 + 48 + 8)              # RadioButton4 in Panel3 at 0,256
SERIES_E96 = (104 + 6, 256 + 48 + 8)             # RadioButton6 in Panel3
FILE_MENU_X = 15                                 # on "Файл", the first menu of the menu bar
SCREEN = (1280, 1024)                            # at scale 1; larger scales, larger screens

S = " ".join(["-"] * 42)

# Entry 12,6 V, R2 240 Ohm, series E96.
#   exact R1 = 240 * (12.6 - 1.25) / 1.25 = 2179.2 Ohm; its E96 neighbours are 2.15k and 2.21k
#   P1 = 11.35^2 / 2179.2 = 0.059114 W, P2 = 1.25^2 / 240 = 0.0065104 W
#   Vout with 2.15k = 1.25 * (1 + 2150 / 240) = 12.4479 V
#   rating: the smallest of 0.125, 0.25, 0.5, 1, 2, 3, 5, 10 W of at least twice the power
VOLTAGE_REPORT = [
    S,
    "Требуемое выходное напряжение = 12,6 В.",
    "Номинал R2 = 240 Ом.",
    "Точное значение R1 = 2179,2 Ом.",
    "Мощность рассеиваемая на R1 = 0,05911 Вт.",
    "Мощность рассеиваемая на R2 = 0,00651 Вт.",
    S,
    "Значение R1 из ряда E96 = 2,15 кОм",
    "Выходное напряжение при использовании R1 из стандартного ряда = 12,45 В.",
    "Рекомендуемая  мощность R1 из стандартного ряда  = 0,125 Вт.",
    "Рекомендуемая  мощность R2 из стандартного ряда  = 0,125 Вт.",
    S,
]

# Entry 150 mA, series E24.
#   exact R1 = 1.25 / 0.150 = 8.33333 Ohm, nearest E24 value 8.2 Ohm
#   P = 1.25^2 / 8.33333 = 0.1875 W, rating for 0.375 W: 0.5 W
#   current with 8.2 Ohm = 1.25 / 8.2 = 152.44 mA
CURRENT_REPORT = [
    S,
    "Требуемый выходной ток = 150 мА.",
    "Точное значение R1 = 8,33333 Ом.",
    "Мощность рассеиваемая на R1 = 0,1875 Вт.",
    S,
    "Значение R1 из ряда E24 = 8,2 Ом",
    "Выходной ток при использовании R1 из стандартного ряда = 152,4 мА",
    "Рекомендуемая  мощность R1 из стандартного ряда  = 0,5 Вт.",
    S,
]


# The design check of the voltage calculation above (E96, t1 = t2 = 1 %), with an
# input voltage of 20 V and a load of 300 mA typed into its window; LM317 in TO-220, Ta 50.
#   Vtyp = 1.25 (1 + 2150/240) + 50u * 2150                       = 12.5554 V
#   Vmin = 1.20 (1 + 2128.5/242.4) = 11.7371 V; Vmax = 1.30 (1 + 2171.5/237.6) + 100u * 2171.5
#        = 13.3983 V
#   P = (20 - 11.7371) (0.3 + 1.30/237.6)                          = 2.52407 W
#   Tj = 50 + 2.52407 * 65 = 214.06 degC > 125: a problem
#   thetaSA = (125 - 20 - 50) / 2.52407 - 5 - 1.5                  = 15.29 degC/W
#   catalogue = 15.29 (2.52407 * 15.29 / 75)^0.25                  = 12.95 degC/W: small finned
#   headroom = 20 - 13.3983 = 6.6017 V, from the largest input: a caution
# Figures are shown to four significant digits; numbers are joined to their units by a no-break
# space.
NB = "\u00a0"
CHECK_LINES = [
    "Проверка схемы",
    f"Стабилизатор напряжения 12,6{NB}В: R2 = 240{NB}Ом, R1 = 2,15{NB}кОм (ряд E96).",
    # The series resistor before the chip is sized on the smallest input, left empty.
    "Итог: проблема — не всё проверено, задайте «Входное напряжение, наименьшее, В»",
    "Входное напряжение, наибольшее, В: 20",
    "Наибольший ток нагрузки, мА: 300",
    f"Разброс, худший случай: от 11,74{NB}В до 13,4{NB}В",
    f"Мощность на микросхеме, худший случай: 2,524{NB}Вт",
]
CHECK_STARTS = [
    f"Типичное напряжение: 12,56{NB}В. ",
    f"Температура кристалла без радиатора: 214,1{NB}°C при 50{NB}°C вокруг (предел 125{NB}°C,"
    f" запас 20{NB}°C) — проблема. ",
    f"Радиатор: небольшой ребристый, по каталогу не больше 13{NB}°C/Вт (θSA 15,3{NB}°C/Вт при"
    f" θJC 5{NB}°C/Вт и θCS 1,5{NB}°C/Вт, с запасом 20{NB}°C до предела 125{NB}°C при 50{NB}°C"
    " вокруг) — норма. ",
    f"Запас по напряжению: 6,602{NB}В (вход наибольший − выход наибольший) — внимание. ",
]


class Failure(Exception):
    pass


def report_bytes(lines):
    return b"".join(line.encode("cp1251") + b"\r\n" for line in lines)


def log(message):
    print(message, flush=True)


def wait_for(what, predicate, timeout=WAIT, interval=0.1):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up after {timeout} s waiting for {what}")
        time.sleep(interval)


class Session:
    """The temporary folders, the X server and the program of one run."""

    def __init__(self, args):
        self.args = args
        self.root = tempfile.mkdtemp(prefix="trinor-e2e-")
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "run")
        self.elsewhere = os.path.join(self.root, "elsewhere")
        self.saved = os.path.join(self.root, "saved")
        for folder in (self.home, self.runtime, self.elsewhere, self.saved):
            os.makedirs(folder, mode=0o700)
        self.program_log = os.path.join(self.root, "program.log")
        self.xvfb = None
        self.window_manager = None
        self.program = None
        self.display = None
        self.window = None
        self.menu_height = None
        self.launcher = args.launcher
        self.installed = None  # root of the tree installed by this run

    # --- processes ------------------------------------------------------------------------

    def install(self):
        self.installed = os.path.join(self.root, "tree")
        result = subprocess.run(
            [self.args.cmake, "--install", self.args.build_dir, "--prefix", self.installed],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
        if result.returncode != 0:
            raise Failure("cmake --install failed:\n" + result.stdout)
        self.launcher = os.path.join(self.installed, "usr", "bin", "trinor")
        check_tree(self.installed)

    def screen(self):
        if self.args.screen:
            return self.args.screen
        return tuple(round(side * self.args.scale) for side in SCREEN)

    def parked(self):
        """A point of the screen off every window."""
        width, height = self.screen()
        return width - 10, height - 10

    def start_window_manager(self):
        if not self.args.window_manager:
            return
        self.window_manager = subprocess.Popen(
            [self.args.window_manager], env=self.x_environment(), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        time.sleep(1)  # it takes the screen before the program maps its first window
        log(f"window manager {self.args.window_manager}")

    def start_xvfb(self):
        # The server picks a free display itself and writes its number to the pipe.
        for attempt in range(3):
            read_end, write_end = os.pipe()
            with open(os.path.join(self.root, "xvfb.log"), "w") as output:
                self.xvfb = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.screen(),
                     "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=output)
            os.close(write_end)
            number = read_line(read_end)
            os.close(read_end)
            if number.isdigit():
                self.display = ":" + number
                log(f"Xvfb on display {self.display}")
                return
            stop(self.xvfb)
            log(f"Xvfb did not start (attempt {attempt + 1})")
        raise Failure("Xvfb did not start, see " + os.path.join(self.root, "xvfb.log"))

    def program_environment(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_RUNTIME_DIR": self.runtime,
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "ru_RU.UTF-8",
            "LC_ALL": "ru_RU.UTF-8",
        }
        if self.args.scale != 1:
            env["QT_SCALE_FACTOR"] = str(self.args.scale)
        if self.args.dark:
            # The desktop's dark scheme, as GNOME gives it to Qt programs.
            env["QT_QPA_PLATFORMTHEME"] = "gtk3"
            env["GTK_THEME"] = "Adwaita:dark"
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        return env

    def start_program(self):
        # Started from a folder of its own: the program must find its files beside itself.
        for attempt in range(3):
            with open(self.program_log, "w") as output:
                self.program = subprocess.Popen(
                    [self.launcher], cwd=self.elsewhere, env=self.program_environment(),
                    stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
            try:
                self.window = wait_for("the main window", self.find_main_window)
                return
            except Failure:
                if self.program.poll() is None or "connect to display" not in self.read_log():
                    raise
                log(f"the program could not reach the display (attempt {attempt + 1}), again")
                if self.xvfb.poll() is not None:
                    self.start_xvfb()
        raise Failure("the program could not reach the display")

    def find_main_window(self):
        if self.program.poll() is not None:
            raise Failure(f"the program ended with status {self.program.returncode}:\n"
                          + self.read_log())
        for window in self.visible_windows():
            if self.window_name(window).startswith("Тринор v1.1"):
                return window
        return None

    def read_log(self):
        with open(self.program_log, errors="replace") as output:
            return output.read()

    def close(self):
        stop(self.program)
        stop(self.window_manager)
        stop(self.xvfb)

    # --- X -------------------------------------------------------------------------------

    def xdo(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.x_environment(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=WAIT)
        if result.returncode != 0 and args[0] != "search":
            raise Failure(f"xdotool {' '.join(map(str, args))}: "
                          f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode("utf-8", errors="replace")

    def x_environment(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("XAUTHORITY", None)
        return env

    def visible_windows(self):
        # xdotool matches names in the C locale, where Cyrillic matches nothing: windows are
        # looked up by the program's process and their names compared here.
        return self.xdo("search", "--onlyvisible", "--pid", self.program.pid).split()

    def window_name(self, window):
        return self.xdo("getwindowname", window).strip()

    def window_size(self, window):
        fields = dict(line.split("=", 1) for line in
                      self.xdo("getwindowgeometry", "--shell", window).split())
        return int(fields["WIDTH"]), int(fields["HEIGHT"])

    def frame(self, window):
        """The window's frame on the screen as (x, y, width, height): its client area from the
        X server, widened by the borders and title bar the window manager says it added."""
        result = subprocess.run(["xwininfo", "-id", str(window)], env=self.x_environment(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                timeout=WAIT)
        if result.returncode != 0:
            raise Failure(f"xwininfo -id {window}: {result.stderr.strip()}")
        fields = dict(line.strip().split(":", 1) for line in result.stdout.splitlines()
                      if line.strip().startswith(("Absolute upper-left", "Width", "Height")))
        x, y = (int(fields[f"Absolute upper-left {axis}"]) for axis in "XY")
        width, height = int(fields["Width"]), int(fields["Height"])
        extents = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"],
                                 env=self.x_environment(), stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True, timeout=WAIT).stdout
        left = right = top = bottom = 0
        if "=" in extents:  # "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
            left, right, top, bottom = (int(n) for n in extents.split("=", 1)[1].split(","))
        return x - left, y - top, width + left + right, height + top + bottom

    def settled_frame(self, window):
        """The frame once the window manager has stopped changing it."""
        last = [None]

        def steady():
            now = self.frame(window)
            same, last[0] = now == last[0], now
            return now if same else None
        return wait_for("the frame of a window to settle", steady, interval=0.3)

    def new_window(self, what, title=None):
        """Waits for a visible window of the program other than the main window, with a title
        that starts as given (a tooltip is a window of the program too)."""
        def other():
            for window in self.visible_windows():
                if window != self.window and (
                        title is None or self.window_name(window).startswith(title)):
                    return window
            return None
        try:
            return wait_for(what, other)
        except Failure as failure:
            seen = [f"«{self.window_name(w)}»" for w in self.visible_windows()]
            raise Failure(f"{failure}; the program shows {', '.join(seen) or 'no window'}")

    def wait_closed(self, window, what):
        wait_for(what + " to close", lambda: window not in self.visible_windows())

    def focus(self, window):
        self.xdo("windowfocus", "--sync", window)

    def click(self, point, in_client=True):
        """Clicks a point of the main window, by default one of its client area, and then
        moves the pointer off the window, so that no tooltip comes up over the next steps."""
        x, y = point
        if in_client:
            x, y = round(x * self.args.scale), round(y * self.args.scale) + self.menu_height
        self.xdo("mousemove", "--window", self.window, x, y, "click", "1",
                 *(("mousemove", *self.parked()) if in_client else ()))

    def key(self, *keys):
        self.xdo("key", "--delay", 50, *keys)

    def type(self, text):
        self.xdo("type", "--delay", 50, text)

    def screenshot(self, window, name):
        if self.args.screenshots:
            time.sleep(0.5)  # the window repaints after the events that changed it
            path = os.path.join(self.args.screenshots, self.args.prefix + name)
            subprocess.run(["import", "-window", str(window), path], env=self.x_environment(),
                           check=True, timeout=WAIT)
            log("screenshot " + path)

    def screenshot_of_screen(self):
        if not shutil.which("import") or not self.display:
            return None
        path = os.path.join(self.root, "failure.png")
        result = subprocess.run(["import", "-window", "root", path], env=self.x_environment(),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=WAIT)
        return path if result.returncode == 0 else None


def read_line(fd):
    """Reads up to the end of a line. The server writes the number and the line end apart
    and gives up when the pipe closes between the two."""
    data = b""
    deadline = time.monotonic() + WAIT
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            break
        chunk = os.read(fd, 64)
        if not chunk:
            break
        data += chunk
    return data.decode(errors="replace").strip() if data.endswith(b"\n") else ""


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(5)


def check_tree(root):
    """The installed tree: the program folder, the launcher, the menu entry, the icons."""
    program = os.path.join(root, "opt", "trinor")
    expected = ["Trinor", "DLL/libOhmLadder.so", "DLL/libWattLadder.so",
                "Trinor_Help.hlp", "info/LM317, 117, 217.pdf"]
    expected += [f"Picture/lm317_{circuit}{scale}.bmp" for circuit in ("voltage", "current")
                 for scale in ("", "@2x", "@3x")]
    missing = [name for name in expected if not os.path.isfile(os.path.join(program, name))]
    if missing:
        raise Failure("missing from the program folder: " + ", ".join(missing))
    if not os.path.isdir(os.path.join(program, "ResultDir")):
        raise Failure("the program folder has no ResultDir")
    launcher = os.path.join(root, "usr", "bin", "trinor")
    if not os.path.islink(launcher) or os.path.isabs(os.readlink(launcher)):
        raise Failure("usr/bin/trinor is not a relative link")
    if os.path.realpath(launcher) != os.path.realpath(os.path.join(program, "Trinor")):
        raise Failure("usr/bin/trinor does not lead to the program")
    for size in (48, 256):
        icon = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/trinor.png")
        with open(icon, "rb") as picture:
            if picture.read(8) != b"\x89PNG\r\n\x1a\n":
                raise Failure(icon + " is not a PNG picture")
    entry = os.path.join(root, "usr/share/applications/trinor.desktop")
    with open(entry, encoding="utf-8") as desktop:
        fields = dict(line.rstrip("\n").split("=", 1) for line in desktop if "=" in line)
    for field, value in (("Name", "Тринор"), ("Exec", "trinor"), ("Icon", "trinor")):
        if fields.get(field) != value:
            raise Failure(f"trinor.desktop: {field}={fields.get(field)}, expected {value}")
    if shutil.which("desktop-file-validate"):
        result = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, timeout=WAIT)
        if result.returncode != 0 or result.stdout.strip():
            raise Failure("desktop-file-validate: " + result.stdout)


# --- the user's steps ----------------------------------------------------------------------

def enter_value(session, text):
    session.focus(session.window)
    session.click(ENTRY)
    session.key("ctrl+a")
    session.type(text)
    session.key("Return")


def save_report(session, name):
    """Shift+F12, a name typed into the save dialog, Return; gives the bytes written."""
    session.focus(session.window)
    session.key("shift+F12")
    dialog = session.new_window("the save dialog", "Сохранить")
    session.focus(dialog)
    if session.installed:
        # A bare name: the dialog proposes ResultDir beside the program and adds ".txt".
        typed = name
        path = os.path.join(session.installed, "opt", "trinor", "ResultDir", name + ".txt")
    else:
        typed = os.path.join(session.saved, name)
        path = typed + ".txt"
    session.key("ctrl+a")
    session.type(typed)
    session.key("Return")
    session.wait_closed(dialog, "the save dialog")
    wait_for(path, lambda: os.path.isfile(path))
    with open(path, "rb") as saved:
        return saved.read()


def compare(what, actual, lines):
    expected = report_bytes(lines)
    if actual == expected:
        log(f"{what}: the saved report matches ({len(lines)} lines)")
        return
    got = actual.split(b"\r\n")
    want = expected.split(b"\r\n")
    for number, (a, e) in enumerate(zip(got, want), start=1):
        if a != e:
            raise Failure(f"{what}: line {number} differs\n"
                          f"  saved:    {a.decode('cp1251', 'replace')}\n  {a!r}\n"
                          f"  expected: {e.decode('cp1251')}\n  {e!r}")
    raise Failure(f"{what}: {len(got) - 1} lines saved, {len(want) - 1} expected:\n"
                  + actual.decode("cp1251", "replace"))


def clipboard(session):
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                            env=session.x_environment(), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=WAIT)
    return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else ""


def clear_clipboard(session):
    """Empties the clipboard, so that a wait for a copy cannot take the one before it."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"",
                   env=session.x_environment(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=WAIT)


def scroll_down(session, window, clicks):
    """Turns the mouse wheel over the window's scroll bar, where no field takes the wheel."""
    width, height = session.window_size(window)
    session.xdo("mousemove", "--window", window, width - round(18 * session.args.scale),
                height // 2, "click", "--repeat", clicks, "--delay", 30, "5")


def design_check(session, name, inputs=None):
    """F3 after a calculation; types the inputs given (the input voltage, then the load) into
    the window's fields, takes its picture; gives the window, still open."""
    session.focus(session.window)
    session.key("F3")
    check = session.new_window("the design check window", "Проверка схемы")
    session.focus(check)
    if inputs:
        # The focus starts on the first input, the resistors' source; eight stops on (the
        # own-chip button and the input voltages' choice among them) is the input voltage, two more the
        # load.
        vin, load = inputs
        session.key(*["Tab"] * 8)
        session.type(vin)
        session.key("Tab", "Tab")
        session.type(load)
    session.screenshot(check, name)
    return check


def check_copied_text(session, check):
    """Ctrl+Shift+C ("Копировать") and the lines the clipboard must hold."""
    clear_clipboard(session)
    session.focus(check)
    session.key("ctrl+shift+c")
    text = wait_for("the check on the clipboard",
                    lambda: (lambda t: t if t.startswith("Проверка схемы\n") else None)(
                        clipboard(session)))
    lines = text.split("\n")
    missing = [line for line in CHECK_LINES if line not in lines]
    missing += [start for start in CHECK_STARTS
                if not any(line.startswith(start) for line in lines)]
    if missing:
        raise Failure("the copied check lacks:\n  " + "\n  ".join(missing)
                      + "\ncopied:\n" + text)
    log(f"design check: F3, two inputs typed, {len(lines)} lines copied as expected")
    return text


def close_with_escape(session, window, what):
    session.focus(window)
    session.key("Escape")
    session.wait_closed(window, what)


def start(session):
    """The X server and window manager if not yet running, then the program."""
    if session.installed is None and not session.launcher:
        session.install()
    if session.xvfb is None:
        session.start_xvfb()
        session.start_window_manager()
    session.start_program()
    width, height = session.window_size(session.window)
    scale = session.args.scale
    session.menu_height = height - round(CLIENT_HEIGHT * scale)
    if width != round(CLIENT_WIDTH * scale) or not 0 < session.menu_height < 100 * scale:
        raise Failure(f"the main window is {width} x {height}, expected {CLIENT_WIDTH} wide "
                      f"and {CLIENT_HEIGHT} plus a menu bar high, at scale {scale}")
    log(f"main window {session.window}, {width} x {height}")


def run(session):
    start(session)
    scale = session.args.scale

    # Voltage regulator: 12,6 V with the E24 series, then E96 chosen, which recalculates.
    enter_value(session, "12,6")
    session.click(SERIES_E96)
    session.screenshot(session.window, "voltage.png")
    compare("voltage regulator", save_report(session, "e2e-voltage"), VOLTAGE_REPORT)

    # The design check of that calculation: F3, an input voltage and a load typed, copied.
    check = design_check(session, "check-voltage.png", ("20", "300"))
    check_copied_text(session, check)
    close_with_escape(session, check, "the design check window")

    # For the pictures: 12 V with E24 from 19 V at 1 A, where heat and the current limit are
    # problems; the whole screen, the two windows side by side.
    if session.args.screenshots:
        session.focus(session.window)
        session.click(SERIES_E24)
        enter_value(session, "12")
        session.key("F3")
        check = session.new_window("the design check window", "Проверка схемы")
        session.focus(check)
        session.key(*["Tab"] * 8, "ctrl+a")
        session.type("19")
        session.key("Tab", "ctrl+a")
        session.type("19")
        session.key("Tab", "ctrl+a")
        session.type("1000")
        session.screenshot("root", "check-problems.png")
        # The same supply on own resistors (the R2 and R1 the advice names), then as a bench
        # supply from 3 to 12 V: F3 again brings the keyboard to the first input, the source.
        # Each picture scrolled to what the mode adds: the series resistor, the bench
        # supply's range.
        for name, values, scroll in (("check-own.png", ("110", "910", "12"), 24),
                                     ("check-bench.png", ("3", "12", "240"), 9)):
            session.focus(session.window)
            session.key("F3")
            session.focus(check)
            session.key("Down")
            for value in values:
                session.key("Tab", "ctrl+a")
                session.type(value)
            scroll_down(session, check, scroll)
            session.screenshot("root", name)
        # Back to the main window's resistors, judged with the negative regulator: the chip
        # list's arrows step over its group headings, eight chips down from the LM317.
        session.focus(session.window)
        session.key("F3")
        session.focus(check)
        session.key("Up", "Up", "Tab", *["Down"] * 8)
        scroll_down(session, check, 8)
        session.screenshot("root", "check-lm337.png")
        close_with_escape(session, check, "the design check window")

    # Current regulator: E24 again, 150 mA.
    session.focus(session.window)
    session.click(CURRENT_MODE)
    session.click(SERIES_E24)
    enter_value(session, "150")
    session.screenshot(session.window, "current.png")
    compare("current regulator", save_report(session, "e2e-current"), CURRENT_REPORT)
    close_with_escape(session, design_check(session, "check-current.png"),
                      "the design check window")

    # About window on F2, closed with Escape.
    session.focus(session.window)
    session.key("F2")
    about = session.new_window("the About window", "О программе")
    session.screenshot(about, "about.png")
    session.focus(about)
    session.key("Escape")
    session.wait_closed(about, "the About window")
    log("About window opened with F2 and closed with Escape")

    # The help window on F1. Only a window manager closes it as a user does (Alt+F4).
    if session.args.window_manager:
        session.focus(session.window)
        session.key("F1")
        help_window = session.new_window("the help window", "Тринор — справка")
        session.screenshot(help_window, "help.png")
        session.focus(help_window)
        session.key("alt+F4")
        session.wait_closed(help_window, "the help window")
        log("help window opened with F1 and closed by the window manager")

    # The design as it stands now kept as a project, to be opened after a restart. The name is
    # ASCII: xdotool types other letters by remapping a key, which here leaves the pointer
    # dead afterwards (Cyrillic names are saved and opened in the window tests).
    check = design_check(session, "check-project.png", ("24", "50"))
    copied = copy_check(session, check)
    close_with_escape(session, check, "the design check window")
    project = save_project(session, "current-150mA")
    leave_through_menu(session)
    reopen_project(session, project, copied)


def copy_check(session, check):
    """Ctrl+Shift+C in the check window; gives the text the clipboard then holds."""
    clear_clipboard(session)
    session.focus(check)
    session.key("ctrl+shift+c")
    return wait_for("the check on the clipboard",
                    lambda: (lambda t: t if t.startswith("Проверка схемы\n") else None)(
                        clipboard(session)))


def save_project(session, name):
    """Ctrl+S in the main window, a name typed into the dialog; gives the file written."""
    session.focus(session.window)
    session.key("ctrl+s")
    dialog = session.new_window("the project dialog", "Сохранить проект")
    session.focus(dialog)
    typed = os.path.join(session.home, name)
    session.key("ctrl+a")
    session.type(typed)
    session.key("Return")
    session.wait_closed(dialog, "the project dialog")
    path = typed + ".trinor"
    wait_for(path, lambda: os.path.isfile(path))
    log(f"project saved as {path}")
    return path


def reopen_project(session, path, copied):
    """The program started again and the project opened: both windows as they were saved."""
    start(session)
    session.focus(session.window)
    session.key("ctrl+o")
    dialog = session.new_window("the project dialog", "Открыть проект")
    session.focus(dialog)
    session.key("ctrl+a")
    session.type(path)
    session.key("Return")
    session.wait_closed(dialog, "the project dialog")
    compare("the project reopened", save_report(session, "e2e-project"), CURRENT_REPORT)
    session.focus(session.window)
    session.key("F3")
    check = session.new_window("the design check window", "Проверка схемы")
    text = copy_check(session, check)
    if text != copied:
        raise Failure("the reopened project's check differs:\n" + text + "\nsaved:\n" + copied)
    log("started again, the project opened: the same report and the same check")
    close_with_escape(session, check, "the design check window")
    leave_through_menu(session)


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def on_screen(session, frame):
    x, y, width, height = frame
    screen_width, screen_height = session.screen()
    return x >= 0 and y >= 0 and x + width <= screen_width and y + height <= screen_height


def open_check(session):
    """F3 from the main window; gives the check window and its frame once settled."""
    session.focus(session.window)
    session.key("F3")
    check = session.new_window("the design check window", "Проверка схемы")
    return check, session.settled_frame(check)


def run_check_placement(session):
    """Where F3 sets the design check window, and that it stays where the user leaves it."""
    start(session)
    main_at_start = session.settled_frame(session.window)
    enter_value(session, "12,6")
    check, placed = open_check(session)
    main = session.settled_frame(session.window)
    size = "x".join(map(str, session.screen()))
    log(f"screen {size}: main window {main}, design check {placed}")
    if overlap(main, placed):
        raise Failure(f"the design check {placed} covers the main window {main}")
    for name, frame in (("main window", main), ("design check", placed)):
        if not on_screen(session, frame):
            raise Failure(f"the {name} {frame} is not wholly on the {size} screen")
    if session.args.screenshots:
        time.sleep(0.5)
        path = os.path.join(session.args.screenshots, f"{session.args.prefix}placement-{size}.png")
        subprocess.run(["import", "-window", "root", path], env=session.x_environment(),
                       check=True, timeout=WAIT)
        log("screenshot " + path)

    # The user makes it smaller and moves it near the screen's top left corner.
    width, height = placed[2:]
    session.xdo("windowsize", check, width - 60, height - 80)
    session.xdo("windowmove", check, 30, 40)
    moved = session.settled_frame(check)
    if moved[2:] == placed[2:] or moved[:2] == placed[:2]:
        raise Failure(f"the design check did not move and shrink: {placed} -> {moved}")
    close_with_escape(session, check, "the design check window")
    check, reopened = open_check(session)
    if reopened != moved:
        raise Failure(f"left at {moved}, the design check came back at {reopened}")
    log(f"moved and resized to {moved}, it comes back there after Escape and F3")
    leave_through_menu(session)

    # The next run: the main window where it starts, the check where the user left it.
    start(session)
    restarted = session.settled_frame(session.window)
    if restarted != main_at_start:
        raise Failure(f"the main window started at {restarted}, the first run at {main_at_start}")
    check, remembered = open_check(session)
    if remembered != moved:
        raise Failure(f"left at {moved} in the last run, the design check came at {remembered}")
    if session.settled_frame(session.window) != restarted:
        raise Failure("the main window moved for a design check that the user had placed")
    log(f"started again: F3 shows the design check at {remembered}, where it was left")
    close_with_escape(session, check, "the design check window")
    leave_through_menu(session)


def leave_through_menu(session):
    """"Файл" -> "Выход...": the menu opens on a click, Up wraps round to its last item."""
    session.focus(session.window)
    session.click((round(FILE_MENU_X * session.args.scale), session.menu_height // 2),
                  in_client=False)
    session.new_window("the Файл menu")
    session.key("Up", "Return")
    try:
        status = session.program.wait(WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end after Файл -> Выход...")
    if status != 0:
        raise Failure(f"the program ended with status {status}:\n" + session.read_log())
    log("the program ended through Файл -> Выход... with status 0")


def screen_size(text):
    try:
        width, height = (int(side) for side in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"not WIDTHxHEIGHT: {text}")
    return width, height


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--build-dir", help="build tree to install into a temporary root")
    source.add_argument("--launcher", help="an installed launcher to run instead")
    parser.add_argument("--cmake", default="cmake", help="cmake executable for the install")
    parser.add_argument("--screenshots", help="folder for pictures of the windows")
    parser.add_argument("--prefix", default="", help="start of the pictures' file names")
    parser.add_argument("--scale", type=float, default=1,
                        help="display scale of the program (QT_SCALE_FACTOR)")
    parser.add_argument("--dark", action="store_true",
                        help="run under GNOME's Adwaita-dark through Qt's GTK platform theme")
    parser.add_argument("--window-manager", help="a window manager to run first, e.g. openbox")
    parser.add_argument("--screen", type=screen_size,
                        help="screen size as WIDTHxHEIGHT (default 1280x1024 times the scale)")
    parser.add_argument("--check-placement", action="store_true",
                        help="run where the design check window stands instead")
    args = parser.parse_args()
    if args.launcher:
        args.launcher = os.path.abspath(args.launcher)
    if args.screenshots:
        args.screenshots = os.path.abspath(args.screenshots)
        os.makedirs(args.screenshots, exist_ok=True)
        if not shutil.which("import"):
            print("import (ImageMagick) is needed for screenshots", file=sys.stderr)
            return 1

    tools = ["Xvfb", "xdotool", "xclip", "xwininfo", "xprop"]
    if args.window_manager:
        tools.append(args.window_manager)
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print("skipped: not installed: " + ", ".join(missing), flush=True)
        return SKIP

    # ctest ends a test that runs too long with a signal: leave no server behind.
    def interrupted(number, _frame):
        raise SystemExit(f"stopped by signal {number}")
    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGINT, interrupted)

    session = Session(args)
    failed = True
    try:
        (run_check_placement if args.check_placement else run)(session)
        failed = False
    except (Failure, subprocess.TimeoutExpired, SystemExit) as failure:
        print(f"FAILED: {failure}", flush=True)
        picture = session.screenshot_of_screen()
        if picture:
            print("screen at the failure: " + picture)
        if session.program is not None:
            print("program output:\n" + session.read_log())
        print("files of the run kept in " + session.root)
    finally:
        session.close()
        if not failed:
            shutil.rmtree(session.root, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
