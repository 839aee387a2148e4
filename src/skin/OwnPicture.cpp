// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/OwnPicture.h"

#include <QFileInfo>
#include <QImageReader>

namespace velmora {

QImage readOwnPicture(const QString& path) {
    // The format comes from the suffix in lower case, so "SKIN.BMP" is read as bmp; with detection
    // off, no other format is tried.
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace velmora
