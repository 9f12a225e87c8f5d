#!/usr/bin/python3
"""End-to-end scenarios: the real Verinum.exe under Wine on the current X display, used as a
new user would, with real X input from xdotool and xclip as the other program on the
clipboard. The probe (a Windows helper) only reads the program's state. A screenshot of each
step is kept under $E2E_ARTIFACTS.

Usage: verinum_e2e.py SCENARIO   (the scenarios are the functions named scenario_*)
"""

import ctypes
import os
import pathlib
import select
import struct
import subprocess
import sys
import time
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
WINE_RUN = str(ROOT / "scripts" / "wine-run")
MAIN = " Verinum"
ABOUT = "About Verinum"
IDC_NUMBER, IDC_COPY, IDC_PASTE, IDC_CHECK, IDC_RESULT = 1000, 1002, 1003, 1006, 1007
IDC_CLEAR = 1004
LOGOS = {"VISA": 1008, "MasterCard": 1009, "AmEx": 1010,
         "Diners": 1011, "Discover": 1013, "JCB": 1014}
# Seconds: what a step may take when it fails, some ten times its usual time, and more under
# emulation. Within the test's own limit.
TIMEOUT = min(8 * int(os.environ.get("VERINUM_TIME_SCALE", "1")), 80)
# Seconds: how often a wait that goes on says so. The test machine ends a run that prints
# nothing for 90 s as a hang; a step's wait, and the probe's answer within it, may each last
# up to TIMEOUT, and a failing step's own message, with its screenshots, must still come out.
REPORT_EVERY = 20


# Where each step that succeeds is reported, when somebody watches: a scenario's run reports
# on its output, where the test machine sees it move (a run whose output stands still there
# hangs, and is ended).
step_log = None
reported = time.monotonic()


class Failure(Exception):
    pass


def report(text):
    global reported
    if step_log:
        print(text, file=step_log, flush=True)
    reported = time.monotonic()


def still_waiting(what, started):
    """Called while a wait goes on: says so now and then."""
    if time.monotonic() - reported >= REPORT_EVERY:
        report(f"{what}: still waiting after {time.monotonic() - started:.0f} s")


def wait_for(what, read, expected, timeout=TIMEOUT):
    """Polls read() until it returns expected; fails naming what was seen last."""
    started = time.monotonic()
    deadline = started + timeout
    while True:
        seen = read()
        if seen == expected:
            report(f"{what}: after {time.monotonic() - started:.1f} s")
            return
        if time.monotonic() > deadline:
            raise Failure(f"{what}: expected {expected!r}, still {seen!r} after {timeout} s")
        still_waiting(what, started)
        time.sleep(0.05)


def wait_end(process, what):
    """Waits up to TIMEOUT for a process to end; False if it has not."""
    started = time.monotonic()
    while process.poll() is None:
        if time.monotonic() - started > TIMEOUT:
            return False
        still_waiting(what, started)
        time.sleep(0.05)
    return True


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def clipboard_from_x():
    """What an X program reads from the clipboard, or None when nobody serves it."""
    try:
        run = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                             capture_output=True, text=True, timeout=5)
    except subprocess.TimeoutExpired:
        return None
    return run.stdout if run.returncode == 0 else None


class Probe:
    """The Windows helper, asked one question a line (see probe.cpp)."""

    def __init__(self, program="E2E_PROBE"):
        self.process = subprocess.Popen([WINE_RUN, os.environ[program]],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.received = b""

    def ask(self, question):
        """The probe's answer, within TIMEOUT: a probe that stops answering fails the step
        rather than holding the test until its limit."""
        self.process.stdin.write(question.encode() + b"\n")
        self.process.stdin.flush()
        started = time.monotonic()
        while b"\n" not in self.received:
            left = started + TIMEOUT - time.monotonic()
            if left <= 0:
                raise Failure(f"the probe did not answer {question!r} within {TIMEOUT} s")
            if not select.select([self.process.stdout], [], [], min(left, 1))[0]:
                still_waiting(f"the probe's answer to {question!r}", started)
                continue
            data = os.read(self.process.stdout.fileno(), 4096)
            if not data:
                raise Failure("the probe ended")
            self.received += data
        answer, self.received = self.received.split(b"\n", 1)
        return answer.decode().rstrip("\r")

    def rect(self, question):
        answer = self.ask(question)
        if answer == "none":
            raise Failure(f"no window for {question!r}")
        return tuple(int(n) for n in answer.split())

    def name_browser(self, command):
        """The program that the shell starts for an address from now on; none if empty."""
        if self.ask(f"browser {command}".rstrip()) != "1":
            raise Failure(f"the browser could not be named {command!r} in Wine's registry")

    def close(self):
        self.process.stdin.close()
        if not wait_end(self.process, "the probe's end"):
            self.process.kill()
            self.process.wait()
            raise Failure(f"the probe did not end within {TIMEOUT} s of its input's end")


class XImage(ctypes.Structure):
    """The head of Xlib's XImage, as far as the pixels."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class Screen:
    """What the X server shows, read through Xlib in this process: under emulation a
    program started for each capture would cost half a second."""

    def __init__(self):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.xlib.XGetImage.restype = ctypes.POINTER(XImage)
        self.xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                        ctypes.c_ulong, ctypes.c_int]
        self.xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        # A request the server refuses (a rectangle off the screen) fails the step, where
        # Xlib's own handler would end this process.
        self.on_error = X_ERROR_HANDLER(lambda display, event: 0)
        self.xlib.XSetErrorHandler(self.on_error)
        self.display = self.xlib.XOpenDisplay(None)
        if not self.display:
            raise Failure(f"cannot open the X display {os.environ.get('DISPLAY')!r}")
        self.root = self.xlib.XDefaultRootWindow(self.display)

    def rgb(self, x, y, w, h):
        """The rectangle's pixels, three bytes each, row by row."""
        all_planes, z_pixmap = ctypes.c_ulong(-1).value, 2
        image = self.xlib.XGetImage(self.display, self.root, x, y, w, h, all_planes, z_pixmap)
        if not image:
            raise Failure(f"the X server gave no picture of {w}x{h}+{x}+{y}")
        try:
            head = image.contents
            if head.bits_per_pixel != 32 or head.byte_order != 0:
                raise Failure(f"the X screen has {head.bits_per_pixel} bits a pixel, "
                              f"byte order {head.byte_order}; 32, least significant first "
                              "expected")
            data = ctypes.string_at(head.data, head.bytes_per_line * h)
        finally:
            self.xlib.XDestroyImage(image)
        # Each pixel is blue, green, red and a pad byte.
        rows = b"".join(data[row * head.bytes_per_line:row * head.bytes_per_line + w * 4]
                        for row in range(h))
        pixels = bytearray(w * h * 3)
        pixels[0::3], pixels[1::3], pixels[2::3] = rows[2::4], rows[1::4], rows[0::4]
        return bytes(pixels)


def png(w, h, pixels):
    """The RGB pixels as a PNG file: 8-bit colour, no filter."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))
    rows = b"".join(b"\0" + pixels[row * w * 3:(row + 1) * w * 3] for row in range(h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Picture:
    """A piece of the screen as RGB pixels with its screen rectangle."""

    def __init__(self, x, y, w, h, pixels):
        self.x, self.y, self.w, self.h, self.pixels = x, y, w, h, pixels

    def has_colour(self, rect):
        """Whether some pixel of the screen rectangle has R != G or G != B."""
        x, y, w, h = rect
        for row in range(y - self.y, y - self.y + h):
            start = (row * self.w + x - self.x) * 3
            line = self.pixels[start:start + w * 3]
            if any(line[i] != line[i + 1] or line[i + 1] != line[i + 2]
                   for i in range(0, len(line), 3)):
                return True
        return False


class Session:
    """One run of Verinum.exe, watched by the probe, with numbered screenshots."""

    def __init__(self, scenario):
        self.scenario = scenario
        self.artifacts = pathlib.Path(os.environ["E2E_ARTIFACTS"])
        self.artifacts.mkdir(parents=True, exist_ok=True)
        for old in self.artifacts.glob(f"{scenario}-*"):
            old.unlink()
        self.steps = 0
        self.env = dict(os.environ)
        self.probe = Probe()
        self.screen = Screen()
        self.program = None
        self.helpers = []

    def start(self):
        self.program = subprocess.Popen([WINE_RUN, os.environ["VERINUM_EXE"]], env=self.env)
        wait_for("the main window is shown", lambda: self.probe.ask(f"shown {MAIN}"), "1")
        # Mapped on the X server, so that input reaches it.
        wait_for("the main window is mapped", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", f"^{MAIN}$"],
            capture_output=True).returncode, 0)
        self.point_at_caption(MAIN)
        # Keys typed before the number field has the focus would go nowhere.
        wait_for("the number field has the focus", lambda: self.probe.ask("focus"),
                 str(IDC_NUMBER))

    def point_at_caption(self, caption):
        # Keys reach a Wine window while the pointer is over it (no window manager here).
        x, y, w, _ = self.probe.rect(f"rect {caption}")
        xdotool("mousemove", str(x + w // 2), str(y + 10))

    def click(self, item):
        x, y, w, h = self.probe.rect(f"item-rect {item}")
        xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")

    def type(self, text):
        xdotool("type", "--delay", "30", text)

    def key(self, *keys):
        xdotool("key", "--delay", "30", *keys)

    def text(self, item):
        return self.probe.ask(f"item-text {item}")

    def wait_text(self, what, item, expected):
        wait_for(what, lambda: self.text(item), expected)

    def capture(self, caption):
        x, y, w, h = self.probe.rect(f"rect {caption}")
        return Picture(x, y, w, h, self.screen.rgb(x, y, w, h))

    def save(self, step, picture):
        self.steps += 1
        path = self.artifacts / f"{self.scenario}-{self.steps:02d}-{step}.png"
        path.write_bytes(png(picture.w, picture.h, picture.pixels))

    def settled(self, caption, step):
        """The window once it has painted and the screen shows it."""
        wait_for(f"{caption} painted ({step})", lambda: self.probe.ask(f"painted {caption}"), "1")
        # Wine hands finished painting to the X server a little later: wait for the screen
        # to hold still.
        pictures = [self.capture(caption)]

        def still():
            pictures.append(self.capture(caption))
            return pictures[-1].pixels == pictures[-2].pixels
        wait_for(f"{caption} settled on the screen ({step})", still, True)
        return pictures[-1]

    def screenshot(self, step, caption=MAIN):
        self.save(step, self.settled(caption, step))

    def wait_lit(self, step, expected):
        """Waits until exactly the expected logos show colour: grey ones have R = G = B."""
        latest = []

        def lit():
            latest[:] = [self.settled(MAIN, step)]
            return {name for name, item in LOGOS.items()
                    if latest[0].has_colour(self.probe.rect(f"item-rect {item}"))}
        wait_for(f"lit logos ({step})", lit, expected)
        self.save(step, latest[0])

    def wait_menu(self, step, open_):
        wait_for(f"popup menu open = {open_} ({step})", lambda: self.probe.ask("menu"),
                 "1" if open_ else "0")

    def save_failure(self):
        """The screen as the failure left it, if the main window is still there."""
        if self.program and self.program.poll() is None and self.probe.ask(f"shown {MAIN}") == "1":
            self.save("failed", self.capture(MAIN))

    def quit_with_alt_f4(self):
        self.point_at_caption(MAIN)
        self.key("alt+F4")
        if not wait_end(self.program, "the program's end after Alt+F4"):
            self.program.kill()
            self.program.wait()
            raise Failure("Alt+F4 did not end the program")

    def close(self, failed):
        try:
            if self.program and self.program.poll() is None:
                if failed:
                    self.program.kill()
                    self.program.wait()
                else:
                    self.quit_with_alt_f4()
        finally:
            for helper in self.helpers:
                helper.kill()
                helper.wait()
            self.probe.close()


NUMBER_VISA = "4000 0000-0000 0002"
NUMBER_UNIONPAY = "6205 5000 0000 0000 004"


def scenario_check_by_enter(s):
    s.start()
    s.screenshot("started")
    s.type(NUMBER_VISA)
    s.wait_text("typed number, dashes and blanks kept", IDC_NUMBER, NUMBER_VISA)
    s.key("Return")
    s.wait_text("verdict after Enter", IDC_RESULT, "Valid VISA Card")
    s.wait_lit("visa-lit", {"VISA"})
    s.type("1")
    s.wait_text("result emptied by an edit", IDC_RESULT, "")
    s.wait_lit("all-grey-after-a-key", set())


def scenario_check_by_mouse(s):
    s.start()
    s.type("5500 0000 0000 0004")
    s.wait_text("typed number", IDC_NUMBER, "5500 0000 0000 0004")
    s.click(IDC_CHECK)
    s.wait_text("verdict after clicking Check", IDC_RESULT, "Valid MasterCard")
    s.wait_lit("mastercard-lit", {"MasterCard"})
    # Nineteen digits of a family without a logo: every logo stays grey.
    s.click(IDC_CLEAR)
    s.wait_text("number emptied by Clear", IDC_NUMBER, "")
    s.click(IDC_NUMBER)
    s.type(NUMBER_UNIONPAY)
    s.wait_text("typed 19 digits", IDC_NUMBER, NUMBER_UNIONPAY)
    s.click(IDC_CHECK)
    s.wait_text("verdict of the 19 digits", IDC_RESULT, "Valid UnionPay Card")
    s.wait_lit("unionpay-all-grey", set())


def scenario_check_by_action_menu(s):
    s.start()
    s.type("3400-000000-00009")
    s.wait_text("typed number", IDC_NUMBER, "3400-000000-00009")
    # Alt selects the menu bar at File; two steps right is Action; Enter opens it with its
    # first item, Check Card Now, selected; Enter again chooses it.
    s.key("alt", "Right", "Right", "Return")
    s.wait_menu("action-menu", True)
    s.screenshot("action-menu")
    s.key("Return")
    s.wait_text("verdict from Action > Check Card Now", IDC_RESULT, "Valid American Express")
    s.wait_lit("amex-lit", {"AmEx"})


def scenario_copy_button(s):
    s.start()
    s.type("4000-0000-0000-0002")
    s.wait_text("typed number", IDC_NUMBER, "4000-0000-0000-0002")
    s.click(IDC_COPY)
    wait_for("X clipboard after Copy", clipboard_from_x, "4000-0000-0000-0002")
    s.screenshot("copied")
    s.wait_text("number kept by Copy", IDC_NUMBER, "4000-0000-0000-0002")


def scenario_paste_button(s):
    text = "6011 0000 0000 0004"
    xclip = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True)
    s.helpers.append(xclip)
    xclip.stdin.write(text)
    xclip.stdin.close()
    s.start()
    # Wine takes the X clipboard's news in its own time; paste once it has.
    wait_for("Wine sees xclip's text", lambda: s.probe.ask("clipboard"), text)
    s.click(IDC_PASTE)
    s.wait_text("number after Paste", IDC_NUMBER, text)
    s.screenshot("pasted")
    # The click left the focus on the Paste button; Enter belongs to the number field.
    s.click(IDC_NUMBER)
    s.key("Return")
    s.wait_text("verdict of the pasted number", IDC_RESULT, "Valid Discover Card")
    s.wait_lit("discover-lit", {"Discover"})


def scenario_copy_outlives_alt_f4(s):
    text = "5500-0000-0000-0004"
    s.start()
    s.type(text)
    s.wait_text("typed number", IDC_NUMBER, text)
    # Edit > Copy by its mnemonics. The clipboard is not read before the program quits:
    # a read would render the text early and hide a missing flush at exit.
    s.key("alt+e")
    s.wait_menu("edit-menu", True)
    s.screenshot("edit-menu")
    s.key("c")
    s.wait_menu("edit-menu-closed", False)
    s.quit_with_alt_f4()
    # The probe is still running: some Wine program must stay to serve the clipboard.
    wait_for("X clipboard after the program ended", clipboard_from_x, text)


def scenario_about_box_by_f1(s):
    s.start()
    s.key("F1")
    wait_for("About box after F1", lambda: s.probe.ask(f"shown {ABOUT}"), "1")
    s.screenshot("about-box", ABOUT)
    s.point_at_caption(ABOUT)
    s.key("Escape")
    wait_for("About box closed by Escape", lambda: s.probe.ask(f"shown {ABOUT}"), "0")
    s.point_at_caption(MAIN)
    s.type("4")
    s.wait_text("typing reaches the number field again", IDC_NUMBER, "4")
    s.screenshot("about-closed")


def scenario_online_help(s):
    log = s.artifacts / f"{s.scenario}-browser.log"
    s.env["VERINUM_BROWSER_LOG"] = str(log)
    s.probe.name_browser(os.environ["VERINUM_RECORD_BROWSER"])
    try:
        s.start()
        s.key("alt+h")
        s.wait_menu("help-menu", True)
        s.screenshot("help-menu")
        s.key("Return")  # the first item, Online Help
        url = s.probe.ask("help-url")
        wait_for("address given to the browser", lambda: log.read_text() if log.exists() else "",
                 url + "\n")
        s.wait_menu("help-menu-closed", False)
        wait_for("program still running", lambda: s.probe.ask(f"shown {MAIN}"), "1")
        s.screenshot("after-online-help")
    finally:
        s.probe.name_browser("")


def focus_ring_shown(picture, rect):
    """Whether the button's focus rectangle is drawn: its dotted line three pixels in along
    the top, past the icon, holds pixels of more than the face's one colour."""
    x, y, w, _ = rect
    row = y + 3 - picture.y
    start = (row * picture.w + x + 40 - picture.x) * 3
    line = picture.pixels[start:start + (w - 43) * 3]
    return len({line[i:i + 3] for i in range(0, len(line), 3)}) > 1


def scenario_keyboard_only(s):
    s.start()
    s.type(NUMBER_VISA)
    s.wait_text("typed number", IDC_NUMBER, NUMBER_VISA)
    s.key("Tab")
    wait_for("Tab puts the focus on Check", lambda: s.probe.ask("focus"), str(IDC_CHECK))
    check = s.probe.rect(f"item-rect {IDC_CHECK}")
    wait_for("the focus on Check is visible", lambda: focus_ring_shown(
        s.settled(MAIN, "check-focused"), check), True)
    s.screenshot("check-focused")
    s.key("space")
    s.wait_text("verdict after Space on Check", IDC_RESULT, "Valid VISA Card")
    s.wait_lit("visa-lit", {"VISA"})
    s.key("shift+Tab")
    wait_for("Shift+Tab brings the focus back to the field", lambda: s.probe.ask("focus"),
             str(IDC_NUMBER))
    # The field's whole text is selected when Tab brings the focus to it: typing replaces it.
    s.type("5500 0000 0000 0004")
    s.wait_text("second number", IDC_NUMBER, "5500 0000 0000 0004")
    s.key("Return")
    s.wait_text("verdict of the second number", IDC_RESULT, "Valid MasterCard")
    s.wait_lit("mastercard-lit", {"MasterCard"})


# MSAA's roles and states, as oleacc.h numbers them.
ROLE_GRAPHIC, ROLE_STATICTEXT, ROLE_EDIT, ROLE_PUSHBUTTON, ROLE_LINK = 40, 41, 42, 43, 30
FOCUSED, CHECKED, UNAVAILABLE, READONLY, INVISIBLE, FOCUSABLE, LINKED = (
    0x4, 0x10, 0x1, 0x40, 0x8000, 0x100000, 0x400000)
IDC_BANNER = 1016


def scenario_screen_reader(s):
    s.start()
    acc = Probe("E2E_ACC_PROBE")
    try:
        def heard(item, caption=MAIN):
            name, role, state, action = acc.ask(f"acc {caption} {item}").split("|")
            return name, int(role), int(state, 16), action

        def expect(what, item, name, role, on, off=0, action=None, caption=MAIN):
            last = []

            def matches():
                last[:] = heard(item, caption)
                n, r, st, a = last
                return (n == name and r == role and st & on == on and not st & off
                        and (action is None or a == action))
            wait_for(f"{what} heard as {name!r}", matches, True)
            report(f"  {what}: name {last[0]!r}, role {last[1]}, state 0x{last[2]:x}, "
                   f"default action {last[3]!r}")

        acc.ask(f"live {IDC_RESULT}")
        expect("the number field", IDC_NUMBER, "Credit Card Number:", ROLE_EDIT,
               FOCUSED | FOCUSABLE)
        for item, name in ((IDC_CHECK, "Check"), (1001, "Cut"), (IDC_COPY, "Copy"),
                           (IDC_PASTE, "Paste"), (1004, "Clear")):
            expect(f"the {name} button", item, name, ROLE_PUSHBUTTON, FOCUSABLE, FOCUSED,
                   "Press")
        expect("the empty result", IDC_RESULT, "Number Check Result:", ROLE_STATICTEXT,
               READONLY, FOCUSABLE)
        names = {"VISA": "VISA", "MasterCard": "MasterCard", "AmEx": "American Express",
                 "Diners": "Diners Club/Carte Blanche", "Discover": "Discover", "JCB": "JCB"}
        for logo, item in LOGOS.items():
            expect(f"the grey {logo} logo", item, names[logo], ROLE_GRAPHIC, UNAVAILABLE,
                   CHECKED | FOCUSABLE)
        # Its panel is plain here (no page can be had): hidden, so not read at all.
        _, _, banner, _ = heard(IDC_BANNER)
        if not banner & INVISIBLE:
            raise Failure(f"the plain banner is exposed: state 0x{banner:x}")
        report(f"  the plain banner: state 0x{banner:x}")
        s.type(NUMBER_VISA)
        s.key("Return")
        s.wait_text("verdict", IDC_RESULT, "Valid VISA Card")
        wait_for("the verdict raised one live-region event", lambda: acc.ask(f"live {IDC_RESULT}"),
                 "1")
        expect("the result with its verdict", IDC_RESULT,
               "Number Check Result: Valid VISA Card", ROLE_STATICTEXT, READONLY)
        expect("the lit VISA logo", LOGOS["VISA"], "VISA", ROLE_GRAPHIC, CHECKED, UNAVAILABLE)
        # A screen reader's Press on Check, the focus still in the field.
        if acc.ask(f"do {MAIN} {IDC_CHECK}") != "ok":
            raise Failure("the Check button's default action failed")
        wait_for("Press on Check checked again", lambda: acc.ask(f"live {IDC_RESULT}"), "2")
        s.key("F1")
        wait_for("About box after F1", lambda: s.probe.ask(f"shown {ABOUT}"), "1")
        expect("the About box link", 1015, "www.merrow-software.example", ROLE_LINK,
               LINKED | FOCUSABLE, action="Open", caption=ABOUT)
        s.point_at_caption(ABOUT)
        s.key("Escape")
        wait_for("About box closed", lambda: s.probe.ask(f"shown {ABOUT}"), "0")
    finally:
        acc.close()


def main():
    global step_log
    if len(sys.argv) != 2 or f"scenario_{sys.argv[1]}" not in globals():
        sys.exit(__doc__)
    scenario = sys.argv[1]
    step_log = sys.stdout
    session = Session(scenario)
    failed = True
    try:
        globals()[f"scenario_{scenario}"](session)
        failed = False
    except Failure as failure:
        print(f"{scenario}: {failure}", file=sys.stderr)
        session.save_failure()
    finally:
        try:
            session.close(failed)
        except Failure as failure:
            print(f"{scenario}: {failure}", file=sys.stderr)
            failed = True
    print(f"{scenario}: {'FAILED' if failed else 'passed'}; screenshots in {session.artifacts}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
