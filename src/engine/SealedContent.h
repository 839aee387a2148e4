// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What a sealed message carries, before it is enciphered: a kind byte (1 text, 2 file); a text
// follows as UTF-8 with lines ended by LF; a file as its name's length (1 byte), its base name
// and its bytes.
struct SealedContent {
    enum class Kind : std::uint8_t { Text = 1, File = 2 };
    Kind kind = Kind::Text;
    std::string fileName;  // a file's base name, 1 .. kMaxStoredNameBytes bytes; empty for a text
    std::string bytes;     // the text in UTF-8, or the file's bytes

    static SealedContent text(std::string utf8) { return {Kind::Text, {}, std::move(utf8)}; }
    static SealedContent file(std::string baseName, std::string content) {
        return {Kind::File, std::move(baseName), std::move(content)};
    }
};

inline constexpr std::size_t kMaxStoredNameBytes = 255;

// Raises std::invalid_argument for a file without a name or with one longer than the limit.
std::vector<std::uint8_t> encodeSealedContent(const SealedContent& content);
// Nothing when the bytes are not a content of a known kind.
std::optional<SealedContent> decodeSealedContent(std::span<const std::uint8_t> bytes);

// How many bytes a sealed message needs for its content beyond the text or file bytes.
std::size_t sealedContentOverhead(const SealedContent& content);

// A stored file name made safe to create in the current folder: only what follows the last
// '/' or '\', without control characters and leading dots. Empty when nothing usable is left.
std::string cleanStoredFileName(std::string_view stored);

}  // namespace velmora
