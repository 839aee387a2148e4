// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/TrayMinimizer.h"

#include <QApplication>
#include <QWidget>

#include "shell/Desktop.h"
#include "shell/MainController.h"
#include "shell/TrayIcon.h"

namespace velmora {

TrayMinimizer::TrayMinimizer(QWidget& window, TrayIcon& tray, MainController& controller, Desktop& desktop,
                             QObject* parent)
    : QObject(parent), window_(window), tray_(tray), controller_(controller), desktop_(desktop) {
    beginMinimizeTimer_.setSingleShot(true);
    connect(&beginMinimizeTimer_, &QTimer::timeout, this, &TrayMinimizer::startInTray);
    beginMinimizeTimer_.start(kStartDelayMs);
    trayCheck_.setInterval(kTrayCheckMs);
    connect(&trayCheck_, &QTimer::timeout, this, &TrayMinimizer::checkTray);
}

// Hiding the window takes it off the screen and out of the taskbar at once; it keeps its place
// for the way back.
void TrayMinimizer::minimizeToTray() {
    lateTray_ = QDeadlineTimer();  // expired: no more waiting
    if (!desktop_.hasSystemTray()) {  // the program is not in a tray, whatever it was before
        window_.showMinimized();
        controller_.setMinimized(false);
        return;
    }
    tray_.setVisible(true);
    window_.hide();
    controller_.setMinimized(true);
    trayCheck_.start();
}

void TrayMinimizer::restoreFromTray() {
    trayCheck_.stop();
    lateTray_ = QDeadlineTimer();
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
    tray_.setVisible(false);
    controller_.setMinimized(false);
}

void TrayMinimizer::toggle() {
    if (controller_.settings().minimized) restoreFromTray();
    else minimizeToTray();
}

// Without a tray the start stays on the screen: a program that starts minimised where no taskbar
// shows it (many Wayland desktops) would seem never to have started.
void TrayMinimizer::startInTray() {
    beginMinimizeTimer_.stop();
    if (!controller_.settings().minimized) return;
    if (desktop_.hasSystemTray()) {
        minimizeToTray();
        return;
    }
    controller_.setMinimized(false);
    lateTray_.setRemainingTime(kLateTrayMs);
    trayCheck_.start();
}

void TrayMinimizer::stayOnScreen() {
    beginMinimizeTimer_.stop();
    lateTray_ = QDeadlineTimer();
    if (controller_.settings().minimized) restoreFromTray();
}

// In the tray: one that quits would otherwise leave the program running with no window and no
// icon. On the screen after a start into the tray: the tray that was not there yet. A window
// busy with a dialog is left where it is.
void TrayMinimizer::checkTray() {
    if (controller_.settings().minimized) {
        if (!desktop_.hasSystemTray()) restoreFromTray();
        return;
    }
    if (lateTray_.hasExpired()) {
        trayCheck_.stop();
    } else if (!QApplication::activeModalWidget() && desktop_.hasSystemTray()) {
        minimizeToTray();
    }
}

}  // namespace velmora
