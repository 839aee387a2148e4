// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FirstStartLanguage.h"

#include "shell/MainController.h"

namespace velmora {

QLocale::Language packLanguage(const QString& packName) {
    // Every language code after AnyLanguage is tried against its English name, ignoring case, so
    // "russian" also maps to Russian.
    for (int code = QLocale::AnyLanguage + 1; code <= QLocale::LastLanguage; ++code) {
        const auto language = static_cast<QLocale::Language>(code);
        if (QLocale::languageToString(language).compare(packName, Qt::CaseInsensitive) == 0) return language;
    }
    return QLocale::AnyLanguage;
}

QString firstStartLang(const QLocale& desktop, const QStringList& packs) {
    for (const QString& pack : packs)
        if (packLanguage(pack) == desktop.language()) return QLatin1Char('&') + pack;
    if (packs.contains(QStringLiteral("English"))) return QStringLiteral("&English");
    // A default Settings supplies the fallback Lang.
    return Settings{}.lang;
}

}  // namespace velmora
