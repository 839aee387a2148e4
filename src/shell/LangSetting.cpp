// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/LangSetting.h"

#include <QByteArray>

#include <algorithm>

#include "text/CodePageText.h"

namespace velmora {

namespace {

constexpr char kEncoded = '%';

// Whether lang can be stored as its code-page bytes unchanged: only when those bytes convert back
// to lang exactly and no leading "%", quote, edge space or control character would be misread or
// stripped by the settings file.
bool keepsAsWritten(const QString& lang, const std::string& bytes) {
    if (lang.isEmpty()) return true;
    if (lang.startsWith(QLatin1Char(kEncoded)) || lang.front().isSpace() || lang.back().isSpace()) return false;
    if (lang.front() == u'"' || lang.front() == u'\'') return false;
    const bool hasControl = std::any_of(lang.begin(), lang.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return !hasControl && fromCodePage(bytes) == lang;
}

}  // namespace

std::string langToSetting(const QString& lang) {
    std::string bytes = toCodePage(lang);
    if (keepsAsWritten(lang, bytes)) return bytes;
    // For example, "&Ёлка" under a code page without Cyrillic fails the round trip and is written
    // as "%" plus its percent-encoded UTF-8.
    return kEncoded + lang.toUtf8().toPercentEncoding().toStdString();
}

bool namesPackInFolder(const QString& lang) {
    // The first character, the "&" marker, is skipped: "&.." gives "..", refused, and "&" alone
    // gives an empty name, refused too.
    const QString name = lang.mid(1);
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

QString langFromSetting(const std::string& value) {
    // A value without the leading "%" is read as code-page bytes.
    if (value.empty() || value.front() != kEncoded) return fromCodePage(value);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromStdString(value.substr(1))));
}

}  // namespace velmora
