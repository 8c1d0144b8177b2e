#!/usr/bin/env python3
"""Small questions to the X server that xdotool and xprop do not answer.

usage: x11_watch.py pointer          prints "hidden" when the pointer shows no pixel, else "shown"
       x11_watch.py first-map READY  creates READY once it listens, then prints the time
                                     (seconds since the epoch) at which the next top-level
                                     window is mapped; gives up after 20 s
       x11_watch.py startup READY    creates READY once it listens, then prints the first
                                     startup-notification message sent to the root window
                                     (_NET_STARTUP_INFO_BEGIN and its pieces); gives up after 20 s
"""
import ctypes
import ctypes.util
import os
import select
import sys
import time


def open_display():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        print("x11_watch: cannot open the display", file=sys.stderr)
        sys.exit(2)
    return xlib, display


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def pointer():
    xlib, display = open_display()
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        print("x11_watch: no cursor image (XFixes)", file=sys.stderr)
        return 2
    c = image.contents
    visible = any(c.pixels[i] & 0xFF000000 for i in range(c.width * c.height))
    print("shown" if visible else "hidden")
    return 0


def open_for_events():
    """The display with the calls that listen to the root window's events typed."""
    xlib, display = open_display()
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    return xlib, display


def watch_root(xlib, display, mask, ready, take):
    """Selects MASK on the root window, marks READY, then gives each event to TAKE until it
    returns a line to print (status 0) or 20 s pass (status 1)."""
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), mask)
    xlib.XFlush(display)
    open(ready, "w").close()
    event = (ctypes.c_long * 24)()
    fd = xlib.XConnectionNumber(display)
    deadline = time.time() + 20
    while time.time() < deadline:
        while xlib.XPending(display):
            xlib.XNextEvent(display, event)
            line = take(event, ctypes.cast(event, ctypes.POINTER(ctypes.c_int))[0])
            if line is not None:
                print(line)
                return 0
        select.select([fd], [], [], 0.05)
    return 1


def first_map(ready):
    xlib, display = open_for_events()
    substructure_notify = 1 << 19
    map_notify = 19
    return watch_root(xlib, display, substructure_notify, ready,
                      lambda event, kind: "%.4f" % time.time() if kind == map_notify else None)


def startup(ready):
    xlib, display = open_for_events()
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    begin = xlib.XInternAtom(display, b"_NET_STARTUP_INFO_BEGIN", 0)
    more = xlib.XInternAtom(display, b"_NET_STARTUP_INFO", 0)
    property_change = 1 << 22
    client_message = 33
    message = {"text": b"", "started": False}

    def take(event, kind):
        # XClientMessageEvent: type at 0, message_type at 40, format at 48, 20 data bytes at 56.
        if kind != client_message:
            return None
        if event[5] == begin:
            message["text"], message["started"] = b"", True
        elif event[5] != more or not message["started"]:
            return None
        message["text"] += bytes(ctypes.cast(event, ctypes.POINTER(ctypes.c_ubyte))[56:76])
        if b"\0" not in message["text"]:
            return None
        return message["text"].split(b"\0")[0].decode("utf-8", "replace")

    return watch_root(xlib, display, property_change, ready, take)


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "pointer":
        sys.exit(pointer())
    if len(sys.argv) == 3 and sys.argv[1] == "first-map":
        sys.exit(first_map(sys.argv[2]))
    if len(sys.argv) == 3 and sys.argv[1] == "startup":
        sys.exit(startup(sys.argv[2]))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
