// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SettingsPath.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include "settings/SettingsLocation.h"

namespace velmora {

QString settingsFilePath(const QString& folder) {
    // For example ~/.config/velmora/, ending with "/" like programFolder().
    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/velmora/");
    // Both paths pass through the file system's encoding, so non-ASCII folder names survive
    // chooseSettingsPath's byte strings and come back decoded.
    return QFile::decodeName(QByteArray::fromStdString(
        chooseSettingsPath(QFile::encodeName(folder).toStdString(), QFile::encodeName(userFolder).toStdString())));
}

QString programFolder() { return QCoreApplication::applicationDirPath() + u'/'; }

}  // namespace velmora
