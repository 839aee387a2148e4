// SPDX-License-Identifier: GPL-3.0-or-later
#include "AssetPictures.h"

#include <QFile>

#include <stdexcept>
#include "support/BuildPaths.h"

namespace velmora::assets {

// Joins the assets folder beside the test program with the relative name.
QString assetPath(const QString& relative) { return QString::fromStdString(test::besideTestProgram(VELMORA_ASSETS_DIR "/")) + relative; }

QImage loadAsset(const QString& relative) {
    // Qt picks the reader from the file; a null image means it could not be read.
    QImage image(assetPath(relative));
    if (image.isNull()) throw std::runtime_error("cannot read " + relative.toStdString());
    return image;
}

BmpLayout readBmpLayout(const QString& relative) {
    QFile file(assetPath(relative));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot open " + relative.toStdString());
    // 54 bytes span the 14-byte file header and a 40-byte info header.
    const QByteArray bytes = file.read(54);
    if (bytes.size() < 54 || !bytes.startsWith("BM")) throw std::runtime_error(relative.toStdString() + " is no BMP");
    auto u32 = [&](int at) {
        return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
    };
    auto u16 = [&](int at) { return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8); };
    // All fields are little-endian: pixel offset at 10, info size at 14, width at 18, height at
    // 22, bits per pixel at 28 and compression at 30; width and height are read as signed.
    return {u32(10), u32(14), std::int32_t(u32(18)), std::int32_t(u32(22)), u16(28), u32(30)};
}

std::vector<PixelRun> opaqueRuns(const QImage& image, QRgb transparent) {
    std::vector<PixelRun> runs;
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (true) {
            // Pixels are compared with alpha forced to 255, so transparent must also carry alpha
            // 0xff, which the callers add by OR-ing 0xff000000.
            while (x < image.width() &&
                   qRgb(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y))) == transparent)
                ++x;
            // A row made only of the key colour gives no run. A row such as key, A, A, key, A
            // gives runs [1, 3) and [4, 5).
            if (x == image.width()) break;
            const int start = x;
            while (x < image.width() &&
                   qRgb(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y))) != transparent)
                ++x;
            runs.push_back({y, start, x});
        }
    }
    return runs;
}

QRegion regionOf(const std::vector<PixelRun>& runs) {
    QRegion region;
    // Each run becomes a rectangle one pixel tall; QRegion merges them as it adds.
    for (const PixelRun& run : runs) region += QRect(run.left, run.y, run.right - run.left, 1);
    return region;
}

}  // namespace velmora::assets
