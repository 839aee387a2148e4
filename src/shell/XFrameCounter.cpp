// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/XFrameCounter.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/sync.h>

namespace velmora {

namespace {
// Qt's own Xlib connection, or null when the program does not run on X11; each caller fetches it
// afresh rather than keeping it.
Display* qtDisplay() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

bool serverCounts(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Both calls must succeed: the query finds the extension and the initialisation agrees on its
    // version. The numbers they fill in are not used.
    return XSyncQueryExtension(display, &eventBase, &errorBase) && XSyncInitialize(display, &major, &minor);
}

// The basic counter Qt set on the window, or 0.
unsigned long basicCounter(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    unsigned long counter = 0;
    // Only a single 32-bit CARDINAL counts; a missing property, or one of another type or length,
    // leaves 0. Xlib hands format-32 data over as longs.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        counter = *reinterpret_cast<unsigned long*>(data);
    // Freed even when the checks fail, as the call may still have allocated data.
    if (data) XFree(data);
    return counter;
}
}  // namespace

XFrameCounter::XFrameCounter(unsigned long window) {
    Display* display = qtDisplay();
    if (!display || !serverCounts(display)) return;
    const Atom property = XInternAtom(display, "_NET_WM_SYNC_REQUEST_COUNTER", False);
    const unsigned long basic = basicCounter(display, window, property);
    if (!basic) return;
    XSyncValue zero;
    XSyncIntToValue(&zero, 0);
    // Created at 0, matching value_, so the window starts on an even, complete frame.
    counter_ = XSyncCreateCounter(display, zero);
    unsigned long both[2] = {basic, counter_};  // Xlib takes format-32 items as longs
    XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(both),
                    2);
}

XFrameCounter::~XFrameCounter() {
    Display* display = qtDisplay();
    if (display && counter_) XSyncDestroyCounter(display, counter_);
}

void XFrameCounter::beginFrame() {
    // Only an even value moves, so a second beginFrame keeps the same odd value: 4 goes to 5, then
    // stays 5 until endFrame makes it 6.
    if (value_ % 2 == 0) advance();
}

void XFrameCounter::endFrame() {
    if (value_ % 2 != 0) advance();
}

void XFrameCounter::advance() {
    Display* display = qtDisplay();
    if (!display || !counter_) return;
    ++value_;
    XSyncValue value;
    XSyncIntsToValue(&value, static_cast<unsigned int>(value_ & 0xffffffff), static_cast<int>(value_ >> 32));
    XSyncSetCounter(display, counter_, value);
    XFlush(display);
}

}  // namespace velmora
