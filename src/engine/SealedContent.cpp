// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SealedContent.h"

#include <stdexcept>

namespace velmora {

// The kind byte, plus the length byte and name for a file. For example, a file named "a.txt" costs
// 2 + 5 = 7 bytes, and a text costs 1.
std::size_t sealedContentOverhead(const SealedContent& content) {
    return content.kind == SealedContent::Kind::File ? 2 + content.fileName.size() : 1;
}

std::vector<std::uint8_t> encodeSealedContent(const SealedContent& content) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(sealedContentOverhead(content) + content.bytes.size());
    bytes.push_back(static_cast<std::uint8_t>(content.kind));
    if (content.kind == SealedContent::Kind::File) {
        // The name's length must fit the single length byte that follows, so 255 is the most it
        // can hold.
        if (content.fileName.empty() || content.fileName.size() > kMaxStoredNameBytes)
            throw std::invalid_argument("a sealed file needs a name of 1 .. 255 bytes");
        bytes.push_back(static_cast<std::uint8_t>(content.fileName.size()));
        bytes.insert(bytes.end(), content.fileName.begin(), content.fileName.end());
    }
    bytes.insert(bytes.end(), content.bytes.begin(), content.bytes.end());
    return bytes;
}

std::optional<SealedContent> decodeSealedContent(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    auto asText = [](std::span<const std::uint8_t> b) { return std::string(b.begin(), b.end()); };
    switch (static_cast<SealedContent::Kind>(bytes[0])) {
    // The rest of the bytes become the text as they stand; UTF-8 is not checked, and an empty text
    // is accepted.
    case SealedContent::Kind::Text: return SealedContent::text(asText(bytes.subspan(1)));
    case SealedContent::Kind::File: {
        if (bytes.size() < 2) return std::nullopt;
        const std::size_t nameBytes = bytes[1];
        // A zero name length, or a name running past the data, gives nothing. The file's bytes may
        // be empty: {2, 3, 'a', 'b', 'c'} gives the file "abc" with no content.
        if (nameBytes == 0 || bytes.size() < 2 + nameBytes) return std::nullopt;
        return SealedContent::file(asText(bytes.subspan(2, nameBytes)), asText(bytes.subspan(2 + nameBytes)));
    }
    }
    return std::nullopt;
}

std::string cleanStoredFileName(std::string_view stored) {
    // For example, "..\\x/.a\tb" keeps ".a\tb". The loop then drops the leading dot and the tab,
    // giving "ab".
    if (const std::size_t slash = stored.find_last_of("/\\"); slash != std::string_view::npos)
        stored.remove_prefix(slash + 1);
    std::string name;
    for (const char c : stored) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) continue;
        // Dots are dropped for as long as nothing has been kept, so "..." gives an empty name.
        if (name.empty() && c == '.') continue;
        name += c;
    }
    return name;
}

}  // namespace velmora
