// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CarrierPicture.h"

#include "engine/BmpReader.h"
#include "engine/BmpWriter.h"
#include "engine/AsciiCase.h"
#include "engine/EngineError.h"
#include "engine/FileIo.h"
#include "engine/FileName.h"
#include "engine/GifSize.h"
#include "engine/IconSize.h"
#include "engine/JpegSize.h"
#include "engine/MetafileSize.h"
#include "engine/SystemColors.h"

namespace velmora {

namespace {

// The comparison ignores ASCII case, so "BMP" and "Jpeg" are accepted; any other extension raises
// the unknown-extension error.
PictureKind kindForExtension(const std::string& ext) {
    const auto is = [&ext](std::string_view name) { return equalIgnoringAsciiCase(ext, name); };
    if (is("bmp")) return PictureKind::Bitmap;
    if (is("jpg") || is("jpeg")) return PictureKind::Jpeg;
    if (is("gif")) return PictureKind::Gif;
    if (is("ico")) return PictureKind::Icon;
    if (is("wmf") || is("emf")) return PictureKind::Metafile;
    throw EngineError(messages::unknownExtension(ext));
}

// The other kinds are read only as far as their headers, for the size.
PictureSize readSizeOf(PictureKind kind, const ByteSource& file) {
    // Bitmap and None give an empty size; load never sends them here, since a bitmap is decoded in
    // full.
    switch (kind) {
    case PictureKind::Jpeg: return readJpegSize(file);
    case PictureKind::Gif: return readGifSize(file);
    case PictureKind::Icon: return readIconSize(file);
    case PictureKind::Metafile: return readMetafileSize(file);
    case PictureKind::Bitmap:
    case PictureKind::None: break;
    }
    return {};
}

}  // namespace

void CarrierPicture::load(const std::string& fileName, DecodeLimits limits) {
    load(kindForExtension(extensionOf(fileName)), fileName, limits);
}

// Only a bitmap is decoded and kept, its rows read from disk when first used; for the other kinds
// only the size is read, from a file opened just for this call.
void CarrierPicture::load(PictureKind kind, const std::string& fileName, DecodeLimits limits) {
    if (kind == PictureKind::Bitmap) {
        hold(readBmpFile(fileName, limits));
        return;
    }
    holdSize(kind, readSizeOf(kind, SourceFile(fileName)));
}

// Kind None changes nothing: the picture held before stays.
void CarrierPicture::load(PictureKind kind, ByteBuffer file, DecodeLimits limits) {
    if (kind == PictureKind::Bitmap) hold(readBmp(std::move(file), limits));
    else if (kind != PictureKind::None) holdSize(kind, readSizeOf(kind, MemorySource(file.span())));
}

void CarrierPicture::verifyUnchanged() const {
    if (bitmap_) bitmap_->rows.verifyRowsRead();
}

void CarrierPicture::release() {
    kind_ = PictureKind::None;
    size_ = {};
    bitmap_.reset();
}

// The size stores the row count, so a top-down picture reports a positive height; the pixel bounds
// checks compare against it.
void CarrierPicture::hold(BmpImage image) {
    size_ = {image.width, image.rowCount()};
    bitmap_ = std::move(image);
    kind_ = PictureKind::Bitmap;
}

// Dropping any bitmap makes pixel access and saving raise kNotABitmap for these kinds.
void CarrierPicture::holdSize(PictureKind kind, PictureSize size) {
    size_ = size;
    bitmap_.reset();
    kind_ = kind;
}

const BmpImage& CarrierPicture::requireBitmap() const {
    if (!bitmap_) throw EngineError(messages::kNotABitmap);
    return *bitmap_;
}

ColorValue CarrierPicture::readPixel(std::int32_t x, std::int32_t y) const {
    const BmpImage& image = requireBitmap();
    // Coordinates outside return 0xFFFFFFFF instead of reaching readRgb, which requires them
    // inside; a picture that is not a bitmap has already raised.
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return static_cast<ColorValue>(0xFFFFFFFF);
    return image.readRgb(x, y);
}

void CarrierPicture::writePixel(std::int32_t x, std::int32_t y, ColorValue value) {
    requireBitmap();
    // Points outside are dropped without error.
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return;
    // Negative values are looked up with systemColor; others are masked with kMaxRgb before being
    // stored.
    const ColorValue color = value < 0 ? systemColor(value) : (value & kMaxRgb);
    bitmap_->writeRgb(x, y, color);
}

// The file is always a BMP, whatever kind was loaded; another kind raises before anything is
// written.
void CarrierPicture::save(const std::string& fileName) const {
    writeBmp(requireBitmap(), fileName);
}

void CarrierPicture::saveToDescriptor(int fd, const std::string& failureMessage) const {
    writeBmpToDescriptor(requireBitmap(), fd, failureMessage);
}

}  // namespace velmora
