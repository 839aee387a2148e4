// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BmpWriter.h"

#include <functional>
#include <vector>

#include "engine/EngineError.h"
#include "engine/FileIo.h"

namespace velmora {

namespace {

// Gathers the header fields as little-endian bytes in writing order: u32(0x11223344) appends 44 33
// 22 11.
class HeaderBytes {
public:
    void u16(std::uint32_t v) { put(v, 2); }
    void u32(std::uint32_t v) { put(v, 4); }
    void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    void put(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

// Largest value the header's 32-bit file-size field can hold.
constexpr std::uint64_t kLargestBmpFile = 0xFFFFFFFFu;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

// The headers, masks and colour table before the rows; a picture whose file would pass 4 GiB
// raises failureMessage with the reason.
HeaderBytes headersOf(const BmpImage& image, const std::string& failureMessage) {
    // Masks go out only for a picture deeper than 8 bits with declared masks in the 40-byte form,
    // as the core form has no compression field to announce them.
    const bool bitFields = image.declaredMasks.has_value() && image.bitsPerPixel > 8 && !image.coreHeader;
    const std::size_t headerSize = image.coreHeader ? 12 : 40;
    const std::size_t entrySize = image.coreHeader ? 3 : 4;
    // For example, a 40-byte header with 256 four-byte entries puts the rows at 14 + 40 + 1024 =
    // 1078; a core header with 256 three-byte entries puts them at 14 + 12 + 768 = 794.
    const std::size_t pixelOffset =
        14 + headerSize + (bitFields ? 12 : 0) + image.colorTable.size() * entrySize;
    const std::size_t pixelBytes = image.pixelBytes();
    // The header keeps the file's size in 32 bits: a larger file would carry a wrapped size
    // that readers take at its word.
    if (std::uint64_t{pixelOffset} + pixelBytes > kLargestBmpFile) throw EngineError(messages::tooLargeForBmp(failureMessage));

    HeaderBytes out;
    out.u8('B');
    out.u8('M');
    out.u32(static_cast<std::uint32_t>(pixelOffset + pixelBytes));
    out.u16(0);
    out.u16(0);
    out.u32(static_cast<std::uint32_t>(pixelOffset));
    // The core form holds width and height in 16 bits.
    if (image.coreHeader) {
        out.u32(12);
        out.u16(static_cast<std::uint32_t>(image.width));
        out.u16(static_cast<std::uint32_t>(image.height));
        out.u16(1);
        out.u16(image.bitsPerPixel);
    } else {
        out.u32(40);
        out.i32(image.width);
        out.i32(image.height);
        out.u16(1);
        out.u16(image.bitsPerPixel);
        out.u32(bitFields ? kBitFields : kRgb);
        out.u32(static_cast<std::uint32_t>(pixelBytes));
        out.i32(image.xPixelsPerMeter);
        out.i32(image.yPixelsPerMeter);
        // Colours used is the table's length, 0 when there is no table.
        out.u32(static_cast<std::uint32_t>(image.colorTable.size()));
        out.u32(0);
    }
    if (bitFields) {
        out.u32(image.declaredMasks->red);
        out.u32(image.declaredMasks->green);
        out.u32(image.declaredMasks->blue);
    }
    // Each 0x00RRGGBB entry is stored blue, green, red, plus a zero byte in the 40-byte form.
    for (std::uint32_t entry : image.colorTable) {
        out.u8(static_cast<std::uint8_t>(entry));
        out.u8(static_cast<std::uint8_t>(entry >> 8));
        out.u8(static_cast<std::uint8_t>(entry >> 16));
        if (!image.coreHeader) out.u8(0);
    }
    return out;
}

// The writer keeps references to image and headers, so it must run while both live, as it does
// inside writeBmp and writeBmpToDescriptor.
std::function<void(OutputFile&)> writerOf(const BmpImage& image, const HeaderBytes& headers) {
    return [&image, &headers](OutputFile& file) {
        file.write(headers.bytes());
        image.rows.writeTo(file);
    };
}

}  // namespace

// Headers are built, and the size checked, before writeFileAtomically is called, so a refused
// picture leaves the target untouched.
void writeBmp(const BmpImage& image, const std::string& fileName) {
    const HeaderBytes headers = headersOf(image, messages::cannotCreateFile(fileName));
    writeFileAtomically(fileName, writerOf(image, headers));
}

void writeBmpToDescriptor(const BmpImage& image, int fd, const std::string& failureMessage) {
    const HeaderBytes headers = headersOf(image, failureMessage);
    writeToDescriptor(fd, failureMessage, writerOf(image, headers));
}

}  // namespace velmora
