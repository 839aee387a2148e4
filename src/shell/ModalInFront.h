// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWindow;

namespace velmora {

// Keeps an open message box (any modal window) in front of the windows it blocks and with the
// keyboard, when the desktop hands the keyboard to one of those: a click on the dialog under a
// message must not bury the message or leave its keys going nowhere, or the program looks
// frozen. Qt passes such a window's keyboard on to the modal one by itself on X, but not on
// Wayland, where it asks the compositor to activate the modal window instead (which KWin and
// mutter do); and sway only marks a window that asks to come forward as urgent, so on sway the
// program asks sway itself to focus the message.
class ModalInFront : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalInFront(QObject* parent = nullptr);
    ~ModalInFront() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void keyboardWentTo(QWindow* window);
};

}  // namespace velmora
