// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/KeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace velmora {

KeyboardReturn::KeyboardReturn(QWidget& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {
    qApp->installEventFilter(this);
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event) {
    const bool shown = event->type() == QEvent::Show;
    if ((!shown && event->type() != QEvent::Hide) || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow()) return false;
    if (shown && (type == Qt::Dialog || type == Qt::Window)) {
        // Once it is up (an effect may play first); a menu takes the keyboard by itself.
        QTimer::singleShot(0, window, [window] {
            if (window->isVisible() && !window->isActiveWindow()) window->activateWindow();
        });
    } else if (!shown && window != &mainWindow_ && (type == Qt::Dialog || type == Qt::Popup || type == Qt::Window)) {
        // After the hide has run its course, so that a dialog closing its own box is seen whole.
        QTimer::singleShot(0, this, &KeyboardReturn::giveBack);
    }
    return false;
}

void KeyboardReturn::giveBack() {
    if (QApplication::activePopupWidget()) return;  // a submenu closed, its menu is still open
    // To the dialog still open, by name: Qt would pass the main window's activation on to it, but
    // not while a window manager has it minimised, and the dialog comes back from that later.
    QWidget* next = QApplication::activeModalWidget();
    if (!next && mainWindow_.isVisible()) next = &mainWindow_;
    if (next && next->isVisible() && QApplication::activeWindow() != next) next->activateWindow();
}

}  // namespace velmora
