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

namespace velmora {

namespace {
// A window the server never exposes (shown and hidden at once, or shown where nobody sees it)
// is unveiled after this anyway, so that no window can stay invisible.
constexpr int kRevealAnywayMs = 1000;

bool isVeiledKind(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
           !widget.testAttribute(Qt::WA_DontShowOnScreen);
}

// Waits until the X server has handled every request sent so far: the picture just drawn is
// then in the window, and XWayland has handed it to the compositor, before the window shows.
void waitForTheServer() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
}  // namespace

FirstPaintReveal::FirstPaintReveal(QObject* parent) : QObject(parent) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) qApp->installEventFilter(this);
}

bool FirstPaintReveal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (isVeiledKind(*widget)) veil(*widget);
    } else if (event->type() == QEvent::Expose && veiled_.contains(watched)) {
        auto* window = static_cast<QWindow*>(watched);
        // Qt paints and sends the picture to the server while it handles this expose.
        if (window->isExposed()) QTimer::singleShot(0, window, [this, window] { reveal(window); });
    }
    return false;
}

void FirstPaintReveal::veil(QWidget& widget) {
    QWindow* window = widget.windowHandle();
    if (!window || veiled_.contains(window)) return;  // shown before, and not yet painted since
    // Qt sends Show before it maps the window, so the compositor reads the opacity at the map.
    window->setOpacity(0.0);
    veiled_.insert(window);
    const QPointer<QWindow> guarded(window);
    QTimer::singleShot(kRevealAnywayMs, this, [this, guarded] {
        if (guarded) reveal(guarded);
    });
    connect(window, &QObject::destroyed, this, [this, window] { veiled_.remove(window); });
}

void FirstPaintReveal::reveal(QWindow* window) {
    if (!veiled_.remove(window)) return;
    disconnect(window, &QObject::destroyed, this, nullptr);
    waitForTheServer();
    window->setOpacity(1.0);
}

}  // namespace velmora
