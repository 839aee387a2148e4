// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HelpKey.h"

#include <QAbstractButton>
#include <QShortcut>

namespace velmora {

void addHelpKey(QWidget& dialog, QAbstractButton& helpButton) {
    // The shortcut belongs to the dialog, so it is destroyed with it and, in Qt's default shortcut
    // context, fires only while that dialog's window is active.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &dialog);
    QObject::connect(key, &QShortcut::activated, &helpButton, &QAbstractButton::click);
}

}  // namespace velmora
