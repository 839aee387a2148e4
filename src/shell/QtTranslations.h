// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

namespace velmora {

// Qt's own words (the open and save dialogs, the text boxes' context menus) in the language of
// the chosen pack, from the translations Qt keeps beside itself (Debian's qt6-translations-l10n).
// Installed on the application while it lives.
class QtTranslations : public QObject {
    Q_OBJECT

public:
    explicit QtTranslations(QObject* parent = nullptr);
    ~QtTranslations() override;

    // Qt speaks the language the pack is named after ("Russian"); a pack named after no language,
    // English, or a language Qt has no words for leaves Qt's English. Qt's windows follow at once.
    void follow(const QString& packName);
    // Whether Qt's words now come from a translation.
    bool translated() const { return installed_; }

private:
    void uninstall();

    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace velmora
