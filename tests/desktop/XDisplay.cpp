// SPDX-License-Identifier: GPL-3.0-or-later
#include "XDisplay.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <stdexcept>

// Xlib's macros (Bool, Status, None…) clash with Qt's names, so it comes after every Qt header.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace velmora::desktop {

namespace {

// One property of a window as bytes, or nothing.
std::vector<unsigned char> property(Display* display, Window window, const char* name, Atom type) {
    // Reads up to 1024 32-bit units of the property from its start and leaves it in place; the
    // count of bytes left over is not looked at, so anything further is dropped. A property that
    // is missing or of a type other than `type` comes back with no items, and the vector stays
    // empty, which callers take as none.
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    std::vector<unsigned char> bytes;
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType, &format, &count, &after, &data) ==
            Success &&
        data) {
        // Xlib hands 32-bit items back as C longs, so on a 64-bit system four cardinals fill 4 * 8
        // = 32 bytes; 8- and 16-bit items take format / 8 bytes each. The readers below rely on
        // this when they cast the bytes to long.
        const unsigned long unit = format == 32 ? sizeof(long) : format / 8;
        bytes.assign(data, data + count * unit);
        // The buffer belongs to Xlib, so it is freed once its bytes have been copied out.
        XFree(data);
    }
    return bytes;
}

// The handler that was in place before this file's own. The constructor sets it, and every error
// but a vanished window is handed on to it.
XErrorHandler defaultErrorHandler = nullptr;

// The program's windows come and go while they are being listed (menus, outlines, dialogs), so
// a question about a window that has just gone finds nothing instead of ending the test, as
// Xlib's own handler would.
int ignoreVanishedWindows(Display* display, XErrorEvent* error) {
    // Xlib ignores the handler's return value, so returning here just drops the error. The caller
    // then sees only the failed call's own result, such as a zero status.
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return defaultErrorHandler(display, error);
}

}  // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X display");
    // The check keeps a second XDisplay, which finds this file's handler already installed, from
    // recording that handler as the default. Otherwise the handler would hand errors to itself
    // without end.
    const XErrorHandler previous = XSetErrorHandler(ignoreVanishedWindows);
    if (previous != ignoreVanishedWindows) defaultErrorHandler = previous;
    // major and minor go in as the library's XKB version and come back as the server's.
    // xkbEventBase_ is the event type every XKB event arrives with, and bellRang looks for it.
    int opcode = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &errorBase, &major, &minor))
        throw std::runtime_error("the X server has no XKEYBOARD extension");
}

// Copying is deleted, so each connection is closed once, by the object that opened it.
XDisplay::~XDisplay() { XCloseDisplay(display_); }

// Takes one snapshot of the keymap and walks the keycodes down from the highest. Each keysym gets
// the next keycode whose every column is NoSymbol: with keycodes 8 to 255 and only 255 and 253
// free, two keysyms land on 255 and 253. The snapshot is not read again, so the decrement after
// each assignment is what keeps one keycode from being given twice.
void XDisplay::keepKeysymsTypeable(const QStringList& keysyms) {
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(display_, &first, &last);
    KeySym* map = XGetKeyboardMapping(display_, first, last - first + 1, &perCode);
    auto unused = [&](int code) {
        const KeySym* row = map + (code - first) * perCode;
        return std::all_of(row, row + perCode, [](KeySym s) { return s == NoSymbol; });
    };
    int code = last;
    for (const QString& name : keysyms) {
        const KeySym symbol = XStringToKeysym(name.toLatin1().constData());
        if (symbol == NoSymbol) throw std::runtime_error("no keysym " + name.toStdString());
        while (code >= first && !unused(code)) --code;
        if (code < first) throw std::runtime_error("no free keycode");
        // The symbol fills both the plain and the shifted column of one keycode (two keysyms per
        // code, one code), so Shift does not change what the key types.
        KeySym row[] = {symbol, symbol};
        XChangeKeyboardMapping(display_, code, 2, row, 1);
        --code;
    }
    XFree(map);
    // Waits until the server has handled the change, so a keystroke another client sends after
    // this returns already finds the key.
    XSync(display_, False);
}

namespace {

// Each 32-bit item arrives as a long (see property), so the byte count divided by sizeof(long)
// gives the number of entries; bytes that make no whole long are dropped. Atom lists are read the
// same way.
std::vector<Window> windowList(const std::vector<unsigned char>& bytes) {
    std::vector<Window> windows(bytes.size() / sizeof(long));
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i] = static_cast<Window>(reinterpret_cast<const long*>(bytes.data())[i]);
    return windows;
}

}  // namespace

// Candidates are the managed client list followed by the root's direct children; without a window
// manager the first list is empty. A candidate is kept only if it is viewable and its _NET_WM_PID
// holds exactly one value equal to pid, so a window without that property never counts.
std::vector<WindowId> XDisplay::shownWindowsOf(long long pid) {
    std::vector<Window> candidates = windowList(
        property(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST", XA_WINDOW));
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        candidates.insert(candidates.end(), children, children + count);
    if (children) XFree(children);
    std::vector<WindowId> shown;
    for (const Window candidate : candidates) {
        // A window can appear in both lists; once kept, it is not added again.
        if (std::find(shown.begin(), shown.end(), candidate) != shown.end()) continue;
        XWindowAttributes attributes;
        // A window that has gone returns a zero status here, its BadWindow error dropped by
        // ignoreVanishedWindows, and is skipped.
        if (!XGetWindowAttributes(display_, candidate, &attributes) || attributes.map_state != IsViewable) continue;
        const auto owner = property(display_, candidate, "_NET_WM_PID", XA_CARDINAL);
        if (owner.size() == sizeof(long) && *reinterpret_cast<const long*>(owner.data()) == pid) shown.push_back(candidate);
    }
    return shown;
}

bool XDisplay::stackedAbove(WindowId upper, WindowId lower) {
    const std::vector<Window> stacking = windowList(
        property(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW));  // bottom first
    // The list runs from bottom to top, so the higher index is the higher window: with stacking
    // {A, B}, stackedAbove(B, A) is true. If the manager does not list either window, the answer
    // is false.
    const auto upperAt = std::find(stacking.begin(), stacking.end(), upper);
    const auto lowerAt = std::find(stacking.begin(), stacking.end(), lower);
    return upperAt != stacking.end() && lowerAt != stacking.end() && upperAt > lowerAt;
}

// This only asks whether the root names a check window; the check window itself is not read.
bool XDisplay::hasWindowManager() {
    return !property(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

QStringList XDisplay::allowedActions(WindowId window) {
    QStringList names;
    // Atoms arrive as 32-bit items, like windows, so windowList turns the bytes into atom values.
    for (const Window atom : windowList(property(display_, window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM))) {
        char* name = XGetAtomName(display_, atom);
        if (!name) continue;
        names << QString::fromLatin1(name);
        XFree(name);
    }
    return names;
}

QMargins XDisplay::frameExtents(WindowId window) {
    const auto bytes = property(display_, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // Anything but exactly four values, including no property at all, gives zero margins.
    if (bytes.size() != 4 * sizeof(long)) return {};
    const auto* v = reinterpret_cast<const long*>(bytes.data());
    // The property runs left, right, top, bottom, while QMargins takes left, top, right, bottom:
    // extents {4, 4, 24, 4} give QMargins(4, 24, 4, 4).
    return {static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3])};
}

WindowId XDisplay::transientFor(WindowId window) {
    Window owner = 0;
    // With no hint, or a window that has gone, the answer is 0.
    if (!XGetTransientForHint(display_, window, &owner)) return 0;
    return owner;
}

QSize XDisplay::screenSize() {
    return {DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
}

QRect XDisplay::geometry(WindowId window) {
    XWindowAttributes attributes;
    // A window that has gone gives an empty rectangle.
    if (!XGetWindowAttributes(display_, window, &attributes)) return {};
    int x = 0, y = 0;
    Window child = 0;
    // Maps the window's own origin to root coordinates, so the place is where the client area sits
    // on the screen, inside any frame. The size is the client area's, without the window border.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::vector<QRect> XDisplay::boundingShape(WindowId window) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(display_, window, ShapeBounding, &count, &ordering);
    std::vector<QRect> shape;
    for (int i = 0; i < count; ++i) shape.emplace_back(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    if (rects) XFree(rects);
    return shape;
}

QString XDisplay::title(WindowId window) {
    // Only a _NET_WM_NAME of type UTF8_STRING is read; without one the title is empty.
    const auto bytes = property(display_, window, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

void XDisplay::watch() {
    // The first mask names the XKB events to change and the second turns them on, so only bell
    // notices of the core keyboard are selected.
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // Requests to the window manager, such as iconifying, are sent to the root window for
    // whoever watches its structure; unmap notices of top-level windows come with its
    // substructure.
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask | SubstructureNotifyMask);
    // Waits for the server so the selections are in force before watch() returns; events from
    // before that point are never delivered.
    XSync(display_, False);
}

// Polls the queue every 20 ms until ms have passed, reading each pending event in turn and
// stopping at the first one `seen` accepts. Events read and rejected are gone, so a bellRang call
// can swallow the unmap a later leftTheScreen needed, and the other way round. With ms of 0 or
// less, the queue is not read at all.
template <typename Seen>
bool XDisplay::awaitEvent(int ms, Seen seen) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (seen(event)) return true;
        }
        QThread::msleep(20);
    }
    return false;
}

bool XDisplay::bellRang(int ms) {
    return awaitEvent(ms, [this](const XEvent& event) {
        // Every XKB event comes with the one event type the constructor stored; the xkb_type field
        // tells the bell apart from the rest.
        return event.type == xkbEventBase_ && reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify;
    });
}

bool XDisplay::leftTheScreen(WindowId window, int ms) {
    const Atom changeState = XInternAtom(display_, "WM_CHANGE_STATE", False);
    return awaitEvent(ms, [&](const XEvent& event) {
        // Either an unmap of the window, or the iconify request a client sends to the root: a
        // WM_CHANGE_STATE message whose first value is IconicState. Unmaps of other windows are
        // consumed and rejected.
        if (event.type == UnmapNotify) return event.xunmap.window == window;
        return event.type == ClientMessage && event.xclient.window == window &&
               event.xclient.message_type == changeState && event.xclient.data.l[0] == IconicState;
    });
}

}  // namespace velmora::desktop
