// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ModalInFront.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include "shell/SwayCommand.h"

namespace velmora {

namespace {
// The modal window that blocks `window`, or none. The modal window's own menus and the windows
// it opened itself are not blocked.
QWindow* blockerOf(const QWindow* window) {
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || !window || window->type() == Qt::Popup || window->type() == Qt::ToolTip) return nullptr;
    for (const QWindow* w = window; w; w = w->transientParent())
        if (w == modal) return nullptr;
    return modal;
}

QWindow* topLevelWithId(xcb_window_t id) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() && window->winId() == id) return window;
    return nullptr;
}
}  // namespace

ModalInFront::ModalInFront(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ModalInFront::keyboardWentTo);
    if (QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("SWAYSOCK"))
        QCoreApplication::instance()->installNativeEventFilter(this);
}

ModalInFront::~ModalInFront() { QCoreApplication::instance()->removeNativeEventFilter(this); }

void ModalInFront::keyboardWentTo(QWindow* window) {
    if (QWindow* modal = blockerOf(window)) modal->requestActivate();
}

// On sway's XWayland: the X server says the keyboard went to a window the message blocks,
// which sway has just raised over the message.
bool ModalInFront::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
    const auto* focusIn = static_cast<const xcb_focus_in_event_t*>(message);
    if (focusIn->detail == XCB_NOTIFY_DETAIL_POINTER) return false;  // not a change of keyboard
    QWindow* modal = blockerOf(topLevelWithId(focusIn->event));
    if (!modal) return false;
    const QPointer<QWindow> guarded(modal);
    // After Qt has handled the event; sway answers at once.
    QTimer::singleShot(0, this, [guarded] {
        if (guarded && guarded->isVisible())
            runSwayCommand("[id=" + std::to_string(guarded->winId()) + "] focus");
    });
    return false;
}

}  // namespace velmora
