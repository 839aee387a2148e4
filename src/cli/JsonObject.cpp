// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonObject.h"

#include <cstdio>

namespace velmora::cli {

namespace {

// The length of the valid UTF-8 sequence at offset, or 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t utf8Length(const std::string& s, std::size_t offset) {
    // No bounds check: byte(0) is in range because the caller loops while i < size, and byte(1)
    // and later are read only after the length check below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[offset + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The second byte's range is narrowed for four leads. E0 needs A0 or more, which rejects
    // overlong three-byte forms. ED stops at 9F, which rejects surrogates; for example ED A0 80
    // gives 0. F0 needs 90 or more, and F4 stops at 8F, which ends the range at U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    // C0 and C1 are left out, since they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is invalid, so each of its bytes later becomes
    // its own U+FFFD.
    if (offset + length > s.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string jsonString(const std::string& bytes) {
    std::string json = "\"";
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        const auto u = static_cast<unsigned char>(c);
        // ASCII escapes are tested before utf8Length, which would otherwise accept these bytes
        // unchanged as length 1.
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\t') {
            json += "\\t";
        } else if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            json += escaped;
        } else if (const std::size_t length = utf8Length(bytes, i); length > 0) {
            json.append(bytes, i, length);
            i += length;
            continue;
        } else {
            json += "\\ufffd";
        }
        ++i;
    }
    return json + "\"";
}

void JsonObject::addName(const std::string& name) {
    // Puts a comma only between fields; text() adds the braces. Names are not checked for
    // duplicates, so adding the same name twice writes it twice.
    if (!fields_.empty()) fields_ += ",";
    fields_ += jsonString(name) + ":";
}

JsonObject& JsonObject::add(const std::string& name, const std::string& value) {
    addName(name);
    fields_ += jsonString(value);
    return *this;
}

// Numbers are written unquoted with std::to_string, so negative values keep their sign.
JsonObject& JsonObject::add(const std::string& name, std::int64_t value) {
    addName(name);
    fields_ += std::to_string(value);
    return *this;
}

}  // namespace velmora::cli
