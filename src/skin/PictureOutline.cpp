// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/PictureOutline.h"

namespace velmora {

namespace {

// Keeps red, green and blue and drops the alpha byte.
constexpr QRgb kRgbBits = 0x00FFFFFF;

// The runs of opaque pixels in one row, as [start, end) pairs.
std::vector<std::pair<int, int>> opaqueRuns(const QRgb* row, int width, QRgb transparent) {
    std::vector<std::pair<int, int>> runs;
    int x = 0;
    // Each pass skips transparent pixels and then takes the opaque run after them; for a row T A A
    // T B (T transparent) of width 5 this gives (1, 3) and (4, 5).
    while (true) {
        while (x < width && (row[x] & kRgbBits) == transparent) ++x;
        // A row that ends opaque still returns here, on the pass after its last run.
        if (x == width) return runs;
        const int start = x;
        while (x < width && (row[x] & kRgbBits) != transparent) ++x;
        runs.emplace_back(start, x);
    }
}

}  // namespace

std::vector<QRect> outlineRects(const QImage& picture, QRgb transparent) {
    std::vector<QRect> rects;
    if (picture.isNull()) return rects;
    // After the conversion every scanline can be read as 32-bit QRgb values.
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    // Masked like the pixels, so the alpha of the given colour never affects the comparison.
    transparent &= kRgbBits;
    std::vector<std::pair<int, int>> bandRuns;  // the runs of the band that rects ends with
    bool bandOpen = false;                      // whether that band reaches the row above
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        auto runs = opaqueRuns(row, pixels.width(), transparent);
        // A row without opaque pixels closes the band, so equal runs below it start new
        // rectangles.
        if (runs.empty()) {
            bandOpen = false;
            continue;
        }
        // The band's rectangles are the last runs.size() entries of rects; they are extended down.
        // Rows 0 and 1 both with run (2, 5) give one rectangle from (2, 0) to (4, 1).
        if (bandOpen && runs == bandRuns) {
            for (auto it = rects.end() - static_cast<std::ptrdiff_t>(runs.size()); it != rects.end(); ++it)
                it->setBottom(y);
            continue;
        }
        // end is exclusive, so the rectangle's right edge is end - 1.
        for (const auto& [start, end] : runs) rects.emplace_back(QPoint(start, y), QPoint(end - 1, y));
        bandRuns = std::move(runs);
        bandOpen = true;
    }
    return rects;
}

QRegion outlineRegion(const QImage& picture, QRgb transparent) {
    const std::vector<QRect> rects = outlineRects(picture, transparent);
    QRegion region;
    // The rectangles are already banded as QRegion keeps them; an empty vector gives an empty
    // region.
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace velmora
