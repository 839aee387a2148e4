// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace velmora {

// The Lang of a first start (no Lang in the settings): the pack named after the desktop's
// language ("Russian" on a Russian desktop), else English where that pack exists, else the
// program's old default. packs: the names the Language folder offers.
QString firstStartLang(const QLocale& desktop, const QStringList& packs);

// The language a pack is written in, when its name is a language's English name ("Russian",
// "German"); QLocale::AnyLanguage when it is not.
QLocale::Language packLanguage(const QString& packName);

}  // namespace velmora
