// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "engine/Version.h"

namespace velmora::test {

// The name and version as the About box and the tray hint must show them, worked out from the
// build's full version ("1.1.0" shows as "Velmora v1.1").
inline QString expectedVersionTitle() {
    const QStringList parts = QString::fromLatin1(programVersion).split(QLatin1Char('.'));
    return QStringLiteral("Velmora v%1.%2").arg(parts.value(0), parts.value(1));
}

}  // namespace velmora::test
