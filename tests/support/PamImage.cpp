// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PamImage.h"

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "support/BmpBuilder.h"

namespace velmora::test {

namespace {

// Ends the text header; the binary samples begin right after it.
constexpr std::string_view kEndOfHeader = "ENDHDR\n";

[[noreturn]] void unreadable(const std::string& path, const std::string& why) {
    throw std::runtime_error("cannot read PAM " + path + ": " + why);
}

}  // namespace

PamImage readPam(const std::string& path) {
    const Bytes file = readFile(path);
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    const std::size_t headerEnd = text.find(kEndOfHeader);
    // The file must open with "P7" and a newline and must contain the terminator somewhere.
    if (!text.starts_with("P7\n") || headerEnd == std::string_view::npos) unreadable(path, "no P7 header");

    PamImage image;
    // The text between the magic line and the terminator is read as whitespace-separated tokens.
    std::istringstream header{std::string(text.substr(3, headerEnd - 3))};
    for (std::string key; header >> key;) {
        // Only a token that starts with '#' counts as a comment; the rest of its line is skipped.
        if (key.starts_with("#")) {
            std::getline(header, key);
        } else if (key == "WIDTH") {
            header >> image.width;
        } else if (key == "HEIGHT") {
            header >> image.height;
        } else if (key == "DEPTH") {
            header >> image.depth;
        } else if (key == "MAXVAL") {
            header >> image.maxValue;
        } else if (key == "TUPLTYPE") {
            // The tuple type's value is skipped; depth alone decides the channels.
            std::getline(header, key);
        } else {
            unreadable(path, "unknown header field " + key);
        }
    }
    // Width and height must be positive, depth 3 or 4, and the maximum 1 to 65535.
    if (image.width <= 0 || image.height <= 0 || (image.depth != 3 && image.depth != 4) || image.maxValue == 0 ||
        image.maxValue > 0xFFFF) {
        unreadable(path, "unsupported size, depth or maximum");
    }

    // A maximum above 255 takes two bytes per sample: 1023 needs 2 bytes, 255 needs 1.
    const std::size_t bytesPerSample = image.maxValue > 0xFF ? 2 : 1;
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                              static_cast<std::size_t>(image.depth);
    const std::size_t start = headerEnd + kEndOfHeader.size();
    // The data must match exactly, so short and overlong files both fail: a 2 × 1 image of depth 4
    // at maximum 255 needs 8 bytes.
    if (file.size() - start != count * bytesPerSample) unreadable(path, "wrong amount of pixel data");
    image.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = file.data() + start + i * bytesPerSample;
        // Two bytes combine high byte first: 0x01, 0x02 gives 258.
        image.samples[i] = static_cast<std::uint16_t>(bytesPerSample == 2 ? (s[0] << 8 | s[1]) : s[0]);  // big-endian
    }
    return image;
}

}  // namespace velmora::test
