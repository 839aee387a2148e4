// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/CodePageText.h"

#include <optional>

#include "engine/CodePage.h"

namespace velmora {

namespace {
// One choice for the whole program, held in a function-local static; it stays empty until
// chooseCodePage is called or the first conversion asks for the code page.
std::optional<std::string>& chosenPage() {
    static std::optional<std::string> page;
    return page;
}
}  // namespace

const std::string& programCodePage() {
    std::optional<std::string>& page = chosenPage();
    // The locale's code page is read only at the first call that finds nothing chosen; every later
    // call returns the same string until chooseCodePage replaces it.
    if (!page) page = systemCodePage();
    return *page;
}

void chooseCodePage(std::string codePage) { chosenPage() = std::move(codePage); }

QString fromCodePage(const std::string& bytes) {
    return QString::fromStdString(decodeFromCodePage(bytes, programCodePage()));
}

std::string toCodePage(const QString& text) { return encodeToCodePage(text.toStdString(), programCodePage()); }

// Each text is turned into UTF-8 first, in order, so the whole list is encoded in one call and the
// result keeps the list's order.
std::vector<std::string> toCodePage(const QStringList& texts) {
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts) utf8.push_back(text.toStdString());
    return encodeAllToCodePage(utf8, programCodePage());
}

qsizetype unstorableLetters(const QString& text) {
    return static_cast<qsizetype>(countUnstorable(text.toStdString(), programCodePage()));
}

}  // namespace velmora
