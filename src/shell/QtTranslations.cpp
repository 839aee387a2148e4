// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "shell/FirstStartLanguage.h"

namespace velmora {

QtTranslations::QtTranslations(QObject* parent) : QObject(parent) {}

QtTranslations::~QtTranslations() { uninstall(); }

void QtTranslations::uninstall() {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
}

void QtTranslations::follow(const QString& packName) {
    // Removing the translator first means a pack that asks for English, or one whose translation
    // fails to load, leaves Qt's English rather than the previous language.
    uninstall();
    const QLocale::Language language = packLanguage(packName);
    // AnyLanguage means the pack is named after no language; English needs nothing loaded, since
    // Qt's words are English already.
    if (language == QLocale::AnyLanguage || language == QLocale::English) return;
    if (!translator_.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    // uninstall removes the translator only if this install succeeded, and translated() reports
    // the same flag.
    installed_ = QCoreApplication::installTranslator(&translator_);
}

}  // namespace velmora
