// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace velmora {

// Gives the keyboard to each window of the program as it comes up (the main window, a dialog, a
// message box, the help viewer), and back when one of them or a menu closes: to the dialog
// still open under it, or else to the main window. Without a window manager nobody else does,
// and the main window's shortcuts (Alt+X, the Menu key …) work only while it is the active
// window.
class KeyboardReturn : public QObject {
public:
    explicit KeyboardReturn(QWidget& mainWindow);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveBack();

    QWidget& mainWindow_;
};

}  // namespace velmora
