// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PictureInput.h"

#include <cstdint>

#include "cli/InputFile.h"
#include "cli/OperationError.h"
#include "cli/PictureContent.h"
#include "engine/BmpReader.h"
#include "engine/EngineError.h"
#include "engine/FileIo.h"

namespace velmora::cli {

namespace {

// A BMP file's header keeps its size in 32 bits; the other kinds are read from a file only as
// far as their headers, which lie far inside this.
constexpr std::uint64_t kLongestBmp = 0xFFFFFFFFu;
constexpr std::uint64_t kLongestOtherPicture = std::uint64_t{64} << 20;

PictureKind kindOf(std::span<const std::uint8_t> head, const std::string& fileName) {
    const auto kind = pictureKindOf(head);
    if (!kind)
        throw OperationError("Not a picture: " + pictureName(fileName) +
                             " is neither a BMP nor a JPEG, GIF, icon or metafile");
    return *kind;
}

[[noreturn]] void refuseLongInput() {
    throw EngineError("Cannot read standard input", "It is longer than any picture of its kind");
}

CarrierPicture pictureFrom(PictureKind kind, ByteBuffer file) {
    CarrierPicture picture;
    picture.load(kind, std::move(file));
    return picture;
}

// A BMP is read only as far as its headers say it reaches, so that whatever follows it (an
// endless stream even) is never taken; the other kinds up to their cap, one byte more telling
// an input that is longer.
CarrierPicture loadFromStandardInput() {
    InputFile input("-");
    ByteBuffer head = input.readAtMost(kSignatureBytes);
    const PictureKind kind = kindOf(head.span(), "-");
    if (kind == PictureKind::Bitmap) {
        head = input.readAtMost(kBmpHeaderReadSize, std::move(head));
        const std::uint64_t reach = bmpFileReach(head.span());
        if (reach > kLongestBmp) refuseLongInput();
        return pictureFrom(kind, input.readAtMost(static_cast<std::size_t>(reach), std::move(head)));
    }
    ByteBuffer file = input.readAtMost(kLongestOtherPicture + 1, std::move(head));
    if (file.size() > kLongestOtherPicture) refuseLongInput();
    return pictureFrom(kind, std::move(file));
}

}  // namespace

std::string pictureName(const std::string& fileName) {
    return isStandardStream(fileName) ? "standard input" : fileName;
}

CarrierPicture loadPicture(const std::string& fileName) {
    if (isStandardStream(fileName)) return loadFromStandardInput();
    const PictureKind kind = kindOf(readHead(SourceFile(fileName), kSignatureBytes).span(), fileName);
    CarrierPicture picture;
    picture.load(kind, fileName);
    return picture;
}

}  // namespace velmora::cli
