"""Plays the game in a window under Xvfb from one long-lived X client, as a
person at a keyboard and a mouse would: python3-xlib's XTest sends the keys
and the mouse's button, the window's damage counts the frames the game
shows, and the game's trace says what it made of them.

Used by tools/press_latency.py and tests/e2e/keyboard_window.py. Needs Xvfb
and python3-xlib (Debian's packages xvfb and python3-xlib).
"""
import os
import select
import subprocess
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest


def now_ms():
    return time.monotonic_ns() / 1e6


class Failure(Exception):
    pass


def start_xvfb(size):
    """An Xvfb of its own (size "WxH"); returns the process and its display name."""
    rfd, wfd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", f"{size}x24"], pass_fds=(wfd,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(wfd)
    num = b""
    while not num.endswith(b"\n"):
        c = os.read(rfd, 1)
        if not c:
            raise Failure("Xvfb did not start")
        num += c
    os.close(rfd)
    return xvfb, ":" + num.decode().strip()


class Trace:
    """The game's trace, followed as it grows; lines are kept to be counted."""

    def __init__(self, path):
        self.path, self.pos, self.buf, self.seen = path, 0, "", []

    def new_lines(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.pos)
                data = f.read()
        except FileNotFoundError:
            return []
        self.pos += len(data)
        self.buf += data.decode("utf-8", "replace")
        *done, self.buf = self.buf.split("\n")
        self.seen += done
        return done

    def count(self, text):
        self.new_lines()
        return sum(text in line for line in self.seen)


class Window:
    """The game's window: keys, the mouse and the frames it shows."""

    def __init__(self, name, title="Marelle", timeout_ms=60000):
        self.dpy = display.Display(name)
        root = self.dpy.screen().root
        end = now_ms() + timeout_ms
        self.win = None
        while self.win is None:
            for w in root.query_tree().children:
                try:
                    if (w.get_wm_name() or "").startswith(title) and w.get_attributes().map_state == X.IsViewable:
                        self.win = w
                except Exception:  # a window gone meanwhile
                    pass
            if self.win is None:
                if now_ms() > end:
                    raise Failure("no window")
                time.sleep(0.05)
        g = self.win.get_geometry()
        self.w, self.h = g.width, g.height
        t = self.win.translate_coords(root, 0, 0)
        self.rx, self.ry = -t.x, -t.y
        self.win.set_input_focus(X.RevertToParent, X.CurrentTime)
        # One damage report for each frame shown (subtracted as it is read).
        self.dpy.damage_query_version()
        self.damage = self.win.damage_create(damage.DamageReportNonEmpty)
        self.dpy.sync()
        self.frames = 0

    def keycode(self, name):
        return self.dpy.keysym_to_keycode(XK.string_to_keysym(name))

    def keys(self, names, down):
        """Every key of names down (or up) in one message to the server."""
        for n in names:
            xtest.fake_input(self.dpy, X.KeyPress if down else X.KeyRelease, self.keycode(n))
        self.dpy.sync()

    def tap(self, name, frames=3):
        """A key down for a few of the game's frames, then up."""
        self.keys([name], True)
        self.wait_frames(frames)
        self.keys([name], False)

    def point(self, x, y):
        xtest.fake_input(self.dpy, X.MotionNotify, x=self.rx + x, y=self.ry + y)
        self.dpy.sync()

    def button(self, down):
        xtest.fake_input(self.dpy, X.ButtonPress if down else X.ButtonRelease, 1)
        self.dpy.sync()

    def count_frames(self, wait_ms=0):
        """Counts the frames shown since the last look, waiting up to wait_ms for one."""
        end = now_ms() + wait_ms
        while True:
            got = False
            while self.dpy.pending_events():
                e = self.dpy.next_event()
                # (python-xlib registers a copy of the class, hence its name)
                if type(e).__name__ == "DamageNotify":
                    self.frames += 1
                    got = True
            if got:
                self.dpy.damage_subtract(self.damage)
                self.dpy.flush()
                return
            left = end - now_ms()
            if left <= 0:
                return
            # python-xlib reads the socket only on a request's reply.
            if select.select([self.dpy.fileno()], [], [], left / 1000)[0]:
                self.dpy.sync()

    def wait_frames(self, n, timeout_ms=20000):
        """Until the game has shown n more frames (frames shown before the
        call, their reports not yet read, do not count)."""
        self.dpy.sync()
        self.count_frames()
        target = self.frames + n
        end = now_ms() + timeout_ms
        while self.frames < target:
            if now_ms() > end:
                raise Failure(f"the window showed no frame for {timeout_ms / 1000:.0f} s")
            self.count_frames(50)

    def pixels(self, x0, y0, x1, y1):
        """The window's pixels in that box, as rows of (r, g, b) arrays (numpy)."""
        import numpy as np

        img = self.win.get_image(x0, y0, x1 - x0, y1 - y0, X.ZPixmap, 0xFFFFFFFF)
        a = np.frombuffer(img.data, dtype=np.uint8).reshape(y1 - y0, x1 - x0, 4)
        return a[:, :, 2].astype(int), a[:, :, 1].astype(int), a[:, :, 0].astype(int)
