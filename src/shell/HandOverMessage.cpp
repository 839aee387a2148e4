// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/HandOverMessage.h"

#include <QFile>

#include <climits>

namespace velmora {

namespace {
// Writer and reader share these exact bytes, so a message of any other form fails the startsWith
// check.
const QByteArray kFirstLine = QByteArrayLiteral("velmora-open 1\n");
}  // namespace

QByteArray handOverMessage(const QStringList& pictures) {
    QByteArray message = kFirstLine;
    // For example, ["/a.bmp"] gives "velmora-open 1\n/a.bmp\0"; an empty list gives the first line
    // alone.
    for (const QString& picture : pictures) message += QFile::encodeName(picture) + '\0';
    return message;
}

std::optional<QStringList> readHandOverMessage(const QByteArray& message) {
    if (message.size() > kMaxHandOverBytes || !message.startsWith(kFirstLine)) return std::nullopt;
    const QByteArrayView paths = QByteArrayView(message).sliced(kFirstLine.size());
    // A trailing NUL ensures indexOf below always finds one, so end is never -1.
    if (!paths.isEmpty() && !paths.endsWith('\0')) return std::nullopt;
    QStringList pictures;
    qsizetype start = 0;
    while (start < paths.size()) {
        const qsizetype end = paths.indexOf('\0', start);
        const QByteArrayView path = paths.sliced(start, end - start);
        // Two NULs in a row, a relative path or one at or past PATH_MAX discard the whole message,
        // not just that path.
        if (path.isEmpty() || path.size() >= PATH_MAX || !path.startsWith('/')) return std::nullopt;
        pictures << QFile::decodeName(path.toByteArray());
        start = end + 1;
    }
    return pictures;
}

}  // namespace velmora
