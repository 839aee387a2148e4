// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogDesktop.h"

namespace velmora {

// Compares UTF-16 code units: "Done" becomes "Done.", while "Done!" stays, since '!' sorts below
// '.'.
QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
    return message;
}

}  // namespace velmora
