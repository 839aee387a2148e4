// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QPushButton;
class QWidget;

namespace velmora {

// Ctrl+Enter (either Enter key) anywhere in the dialog presses the button, also from a text box
// where Enter starts a new line.
void pressOnCtrlEnter(QWidget& dialog, QAbstractButton& button);

// The dialog's default button: Enter and keypad Enter press it wherever the focus is (the flat
// buttons take none), and Ctrl+Enter too.
void makeDefaultButton(QWidget& dialog, QPushButton& button);

}  // namespace velmora
