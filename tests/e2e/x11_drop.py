#!/usr/bin/env python3
"""Drops a file on an X window as a file manager does: the XDND protocol from a source window of
its own (enter, position, drop; the file handed over as text/uri-list when the target asks for
the selection; until the target says it has finished). Xvfb runs no file manager to do it.

usage: x11_drop.py WINDOW_ID PATH      (uses $DISPLAY)
       x11_drop.py WINDOW_ID --list FILE   hands over FILE's bytes as the text/uri-list, as they are
Exit status: 0 the target took the drop, 1 it refused it or did not answer.
"""
import ctypes
import ctypes.util
import os
import select
import sys
import time
import urllib.parse

SELECTION_REQUEST, SELECTION_NOTIFY, CLIENT_MESSAGE = 30, 31, 33
PROP_MODE_REPLACE = 0
XDND_VERSION = 5
TIMEOUT_SECONDS = 5.0


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XSelectionRequestEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]


class XSelectionEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessageEvent),
                ("xselectionrequest", XSelectionRequestEvent), ("xselection", XSelectionEvent),
                ("pad", ctypes.c_long * 24)]


def load_x11():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                       ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[2] != "--list"):
        print(__doc__, file=sys.stderr)
        return 2
    target = int(argv[1], 0)
    if len(argv) == 4:
        with open(argv[3], "rb") as listed:
            body = listed.read()
    else:
        body = ("file://" + urllib.parse.quote(os.path.abspath(argv[2])) + "\r\n").encode()
    x11 = load_x11()
    display = x11.XOpenDisplay(None)
    if not display:
        print("x11_drop: cannot open the display", file=sys.stderr)
        return 1
    atom = lambda name: x11.XInternAtom(display, name.encode(), 0)
    aware, selection, uri_list = atom("XdndAware"), atom("XdndSelection"), atom("text/uri-list")

    # The target's XDND version, from its XdndAware property.
    kind, form, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    x11.XGetWindowProperty(display, target, aware, 0, 1, 0, 0, ctypes.byref(kind), ctypes.byref(form),
                           ctypes.byref(count), ctypes.byref(left), ctypes.byref(data))
    if count.value == 0:
        print("x11_drop: the window takes no drops (no XdndAware)", file=sys.stderr)
        return 1
    version = min(XDND_VERSION, ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0])
    x11.XFree(data)

    root = x11.XDefaultRootWindow(display)
    source = x11.XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0)
    x11.XSetSelectionOwner(display, selection, source, 0)

    def send(message, *values):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = target
        event.xclient.message_type = atom(message)
        event.xclient.format = 32
        for i, value in enumerate(values):
            event.xclient.data[i] = value
        x11.XSendEvent(display, target, 0, 0, ctypes.byref(event))
        x11.XFlush(display)

    def wait_for(message):
        """Serves the target's request for the selection meanwhile; the message's event, or None."""
        deadline = time.monotonic() + TIMEOUT_SECONDS
        event = XEvent()
        while True:
            while x11.XPending(display):
                x11.XNextEvent(display, ctypes.byref(event))
                if event.type == CLIENT_MESSAGE and event.xclient.message_type == atom(message):
                    return event
                if event.type == SELECTION_REQUEST:
                    request = event.xselectionrequest
                    reply = XEvent()
                    reply.xselection.type = SELECTION_NOTIFY
                    reply.xselection.requestor = request.requestor
                    reply.xselection.selection = request.selection
                    reply.xselection.target = request.target
                    reply.xselection.time = request.time
                    reply.xselection.property = 0
                    if request.target == uri_list:
                        x11.XChangeProperty(display, request.requestor, request.property, uri_list, 8,
                                            PROP_MODE_REPLACE, body, len(body))
                        reply.xselection.property = request.property
                    x11.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(reply))
                    x11.XFlush(display)
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            select.select([x11.XConnectionNumber(display)], [], [], remaining)

    send("XdndEnter", source, version << 24, uri_list, 0, 0)
    send("XdndPosition", source, 0, (100 << 16) | 100, 0, atom("XdndActionCopy"))
    status = wait_for("XdndStatus")
    if status is None or (status.xclient.data[1] & 1) == 0:
        print("x11_drop: the window does not accept the file", file=sys.stderr)
        send("XdndLeave", source)
        return 1
    send("XdndDrop", source, 0, 0)
    finished = wait_for("XdndFinished")
    x11.XCloseDisplay(display)
    if finished is None:
        print("x11_drop: the window did not finish the drop", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
