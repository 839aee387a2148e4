// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/EnterKeys.h"

#include <QPushButton>
#include <QShortcut>

namespace velmora {

void pressOnCtrlEnter(QWidget& dialog, QAbstractButton& button) {
    // The keypad's Enter matches Ctrl+Enter once no shortcut takes it with its keypad flag.
    for (const QKeyCombination keys :
         {QKeyCombination(Qt::ControlModifier, Qt::Key_Return), QKeyCombination(Qt::ControlModifier, Qt::Key_Enter)}) {
        auto* press = new QShortcut(QKeySequence(keys), &dialog);
        QObject::connect(press, &QShortcut::activated, &button, &QAbstractButton::click);
    }
}

void makeDefaultButton(QWidget& dialog, QPushButton& button) {
    button.setDefault(true);  // QDialog presses it on Enter and keypad Enter
    pressOnCtrlEnter(dialog, button);
}

}  // namespace velmora
