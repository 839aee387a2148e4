// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FirstFrameBackground.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>

namespace velmora {

FirstFrameBackground::FirstFrameBackground(QObject* parent) : QObject(parent) {
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) qApp->installEventFilter(this);
}

// A widget's Show comes after its native window is made and before that window is mapped.
bool FirstFrameBackground::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    // A see-through window has a visual with alpha, where "none" is the right background.
    if (!window->isWindow() || window->testAttribute(Qt::WA_TranslucentBackground) || !window->internalWinId())
        return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    const QRgb colour = window->palette().color(QPalette::Window).rgb();
    XSetWindowBackground(display, window->internalWinId(), colour & 0xFFFFFFu);  // a 24-bit TrueColor pixel
    XFlush(display);
    return false;
}

}  // namespace velmora
