// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FileNames.h"

#include "engine/AsciiCase.h"
#include "engine/FileName.h"
#include "text/Utf16View.h"

namespace velmora {

bool hasBmpExtension(const QString& fileName) {
    // npos means there is no extension; otherwise the suffix from the dot is compared, so
    // "CAT.BMP" matches while "cat.bmp.txt" does not.
    const auto dot = extensionDot(utf16View(fileName));
    return dot != std::u16string_view::npos && equalIgnoringAsciiCase(utf16View(fileName).substr(dot), std::u16string_view(u".bmp"));
}

QString numberedOutputName(const QString& source, const QString& infix,
                           const std::function<bool(const QString&)>& exists) {
    const auto dot = extensionDot(utf16View(source));
    // With no extension the whole name is the stem and the extension is empty: "notes" with infix
    // "_New_" gives "notes_New_1".
    const qsizetype stemLength = dot == std::u16string_view::npos ? source.size() : static_cast<qsizetype>(dot);
    const QString stem = source.left(stemLength);
    const QString extension = source.mid(stemLength);
    // The loop has no bound and ends only when exists reports some candidate free.
    for (qint64 n = 1;; ++n) {
        const QString name = stem + infix + QString::number(n) + extension;
        if (!exists(name)) return name;
    }
}

}  // namespace velmora
