// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FirstPaintReveal.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace velmora {

namespace {
// XWayland hands a picture on to the compositor at the compositor's next frame, which may come
// after the window is shown; KWin then showed the window's old, black contents for a frame.
constexpr int kSettleMs = 50;
// A window the server never exposes (shown and hidden at once, or shown where nobody sees it)
// is shown after this anyway, so that no window can stay invisible.
constexpr int kRevealAnywayMs = 1000;

bool isHeldKind(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
           !widget.testAttribute(Qt::WA_DontShowOnScreen);
}

xcb_connection_t* qtConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

// Waits until the X server has handled every request sent so far: the picture just drawn is
// then in the window.
void waitForTheServer(xcb_connection_t* connection) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
}  // namespace

FirstPaintReveal::FirstPaintReveal(QObject* parent) : QObject(parent) {
    xcb_connection_t* connection =
        QGuiApplication::platformName() == QLatin1String("xcb") ? qtConnection() : nullptr;
    if (!connection) return;
    frameDrawnAtom_ = atom(connection, "_NET_WM_FRAME_DRAWN");
    frameTimingsAtom_ = atom(connection, "_NET_WM_FRAME_TIMINGS");
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
}

FirstPaintReveal::~FirstPaintReveal() { qApp->removeNativeEventFilter(this); }

bool FirstPaintReveal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (isHeldKind(*widget) && widget->windowHandle()) veil(*widget->windowHandle());
    } else if (event->type() == QEvent::Expose && isVeiled(watched)) {
        auto* window = static_cast<QWindow*>(watched);
        // Qt paints and sends the picture to the server while it handles this expose.
        if (window->isExposed()) QTimer::singleShot(kSettleMs, window, [this, window] { reveal(window); });
    }
    return false;
}

// The frame reports a manager sends for each completed frame: nothing here needs them, and Qt
// would warn of each one as unknown.
bool FirstPaintReveal::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const xcb_atom_t type = static_cast<const xcb_client_message_event_t*>(message)->type;
    return type == frameDrawnAtom_ || type == frameTimingsAtom_;
}

void FirstPaintReveal::veil(QWindow& window) {
    Held& held = windows_[&window];
    if (held.veiled) return;  // shown before, and not yet painted since
    if (!held.frames) {
        held.frames = std::make_unique<XFrameCounter>(window.winId());
        connect(&window, &QObject::destroyed, this, [this, key = static_cast<QObject*>(&window)] { windows_.erase(key); });
    }
    // Qt sends Show before it maps the window, so the manager sees both at the map.
    held.frames->beginFrame();
    window.setOpacity(0.0);
    held.veiled = true;
    QTimer::singleShot(kRevealAnywayMs, &window, [this, guarded = QPointer<QWindow>(&window)] {
        if (guarded) reveal(guarded);
    });
}

bool FirstPaintReveal::isVeiled(QObject* window) const {
    const auto found = windows_.find(window);
    return found != windows_.end() && found->second.veiled;
}

void FirstPaintReveal::reveal(QWindow* window) {
    const auto found = windows_.find(window);
    if (found == windows_.end() || !found->second.veiled) return;
    found->second.veiled = false;
    waitForTheServer(qtConnection());
    found->second.frames->endFrame();
    window->setOpacity(1.0);
}

}  // namespace velmora
