// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/BmpBuilder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velmora::test {

namespace {

// Appends the lowest count bytes of v, least significant first, as BMP fields are stored; v =
// 0x0102 with count 2 gives 0x02 then 0x01.
void put(Bytes& out, std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The return after the switch covers a value outside the four named forms.
std::uint32_t headerSize(HeaderForm form) {
    switch (form) {
    case HeaderForm::Core: return 12;
    case HeaderForm::Info: return 40;
    case HeaderForm::V4: return 108;
    case HeaderForm::V5: return 124;
    }
    return 40;
}

Bytes patternRows(const BmpRecipe& recipe) {
    const std::size_t stride = BmpImage::strideFor(recipe.width, recipe.bitsPerPixel);
    Bytes rows(stride * static_cast<std::size_t>(recipe.rows));
    // i * 37 makes neighbouring bytes differ and i / stride adds the row number; with stride 4,
    // byte 1 is 37 and byte 4 is 148 + 1 = 149.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<std::uint8_t>((i * 37 + i / stride) & 0xFF);
    return rows;
}

}  // namespace

std::vector<std::uint32_t> greyRamp(unsigned bitsPerPixel) {
    const unsigned count = 1u << bitsPerPixel;
    std::vector<std::uint32_t> table(count);
    for (unsigned i = 0; i < count; ++i) {
        // Spreads 2^bits entries evenly from black to white, each 0x00GGGGGG; for 2 bits: 0, 85,
        // 170, 255. A count of 1 (0 bits) avoids a division by zero.
        const std::uint32_t g = count == 1 ? 0 : i * 255 / (count - 1);
        table[i] = g | (g << 8) | (g << 16);
    }
    return table;
}

Bytes buildBmp(const BmpRecipe& recipe) {
    const bool core = recipe.header == HeaderForm::Core;
    const std::uint32_t hsize = headerSize(recipe.header);
    std::vector<std::uint32_t> table = recipe.colorTable;
    if (table.empty() && recipe.bitsPerPixel <= 8) table = greyRamp(recipe.bitsPerPixel);
    // With bit fields and the 40-byte header the three masks follow the header; V4 and V5 hold
    // them inside it.
    const bool masksAfterHeader = recipe.compression == 3 && recipe.header == HeaderForm::Info;
    const Bytes pixels = recipe.pixelData ? *recipe.pixelData : patternRows(recipe);
    // The 14-byte file header, the info header, any masks and the colour table come before the
    // pixels; an 8-bit Info file with a grey ramp gives 14 + 40 + 256 × 4 = 1078.
    const std::uint32_t offset =
        14 + hsize + (masksAfterHeader ? 12 : 0) + static_cast<std::uint32_t>(table.size() * (core ? 3 : 4));

    Bytes out;
    out.push_back('B');
    out.push_back('M');
    put(out, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    put(out, 0, 4);
    put(out, offset, 4);
    put(out, hsize, 4);
    // The core header holds width and height in 16 bits and has no compression field.
    if (core) {
        put(out, static_cast<std::uint32_t>(recipe.width), 2);
        put(out, static_cast<std::uint32_t>(recipe.rows), 2);
        put(out, recipe.planes, 2);
        put(out, recipe.bitsPerPixel, 2);
    } else {
        put(out, static_cast<std::uint32_t>(recipe.width), 4);
        // A negative height marks top-down rows; the cast keeps its two's-complement bits.
        put(out, static_cast<std::uint32_t>(recipe.topDown ? -recipe.rows : recipe.rows), 4);
        put(out, recipe.planes, 2);
        put(out, recipe.bitsPerPixel, 2);
        put(out, recipe.compression, 4);
        put(out, static_cast<std::uint32_t>(pixels.size()), 4);
        // 2835 pixels per metre is about 72 dots per inch.
        put(out, 2835, 4);
        put(out, 2835, 4);
        // Only palette images give a colour count; the important-colours field stays zero.
        put(out, recipe.bitsPerPixel <= 8 ? static_cast<std::uint32_t>(table.size()) : 0, 4);
        put(out, 0, 4);
        if (recipe.header != HeaderForm::Info) {
            const ChannelMasks m = recipe.masks.value_or(ChannelMasks{});
            put(out, m.red, 4);
            put(out, m.green, 4);
            put(out, m.blue, 4);
            // Pads the V4 or V5 header with zeros up to its full size, after the three masks
            // written inside it.
            out.resize(14 + hsize, 0);  // alpha mask, colour space and the rest stay zero
        }
    }
    if (masksAfterHeader) {
        const ChannelMasks m = recipe.masks.value_or(ChannelMasks{});
        put(out, m.red, 4);
        put(out, m.green, 4);
        put(out, m.blue, 4);
    }
    // An entry 0x00RRGGBB written little-endian comes out blue, green, red, zero; the core form
    // drops the zero.
    for (std::uint32_t entry : table) put(out, entry, core ? 3 : 4);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The check after write catches both a file that failed to open and a failed write.
    if (!out) throw std::runtime_error("cannot write " + path);
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    // Only file names are kept, sorted by the set; a missing folder makes directory_iterator
    // throw.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the folder's real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(root_, ec);
}

}  // namespace velmora::test
