// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SeeThrough.h"

namespace velmora {

namespace {
constexpr QRgb kRgbBits = 0x00FFFFFF;
}

// Rows are read as QRgb, so the picture must be 32-bit. The replacement is written as given, alpha
// included.
void replaceColour(QImage& picture, QRgb colour, QRgb replacement) {
    colour &= kRgbBits;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((row[x] & kRgbBits) == colour) row[x] = replacement;
    }
}

QImage withSeeThroughCorner(const QImage& picture) {
    QImage seeThrough = picture.convertToFormat(QImage::Format_ARGB32);
    // 0 is fully transparent. A null picture is skipped, since it has no bottom-left pixel to
    // read.
    if (!seeThrough.isNull()) replaceColour(seeThrough, seeThrough.pixel(0, seeThrough.height() - 1), 0);
    return seeThrough;
}

}  // namespace velmora
