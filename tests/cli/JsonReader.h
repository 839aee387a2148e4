// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A strict reader of one flat JSON object (string and number values), so tests can check that
// velmora-cli's --json output is well-formed and read its fields back. Anything the JSON
// grammar does not allow, including bytes that are not UTF-8, raises std::runtime_error.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

namespace velmora::test {

using JsonValue = std::variant<std::string, double>;
using JsonFields = std::map<std::string, JsonValue>;

class JsonReader {
public:
    // Holds a reference to text, so the string must outlive the reader; at_ is the offset of the
    // next byte to read.
    explicit JsonReader(const std::string& text) : text_(text) {}

    // Parses the whole text as one object; it is meant to be called once, since at_ is never
    // reset.
    JsonFields object() {
        JsonFields fields;
        expect('{');
        // An empty object gives no fields. A comma demands another field, so a trailing comma
        // fails in string() while expecting a quote.
        if (!take('}')) {
            do {
                std::string name = string();
                expect(':');
                skipSpace();
                // The first byte picks the value: a quote reads a string, and anything else goes
                // to number(), so true, false, null and nested values fail there with "expected a
                // digit".
                JsonValue value = peek() == '"' ? JsonValue(string()) : JsonValue(number());
                // emplace keeps the first value and reports false for a name already present, and
                // that name is refused.
                if (!fields.emplace(std::move(name), std::move(value)).second) fail("a field given twice");
            } while (take(','));
            expect('}');
        }
        skipSpace();
        // Only whitespace may follow the closing brace.
        if (at_ != text_.size()) fail("text after the object");
        return fields;
    }

private:
    // The offset in the message is where reading stopped, after the bytes already taken.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("not JSON at " + std::to_string(at_) + ": " + what);
    }
    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Returns NUL at the end of the text, so a check made through peek cannot match past the end.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    // Skips whitespace first, so spaces, tabs and line breaks may come before each structural
    // character.
    bool take(char c) {
        skipSpace();
        if (peek() != c) return false;
        ++at_;
        return true;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected ") + c);
    }
    // Every byte inside a string is read here, so text that ends before the closing quote fails
    // instead of being read past its end.
    unsigned byte() {
        if (at_ >= text_.size()) fail("the text ends");
        return static_cast<unsigned char>(text_[at_++]);
    }
    unsigned hex4() {
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned c = byte();
            // 99 marks a byte that is not a hex digit; for 00e9 the value goes 0, 0, 14, 233,
            // which is 0xE9.
            const unsigned digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
            if (digit == 99) fail("a bad \\u escape");
            value = value * 16 + digit;
        }
        return value;
    }
    // Uses the fewest bytes: 0xE9 is below 0x800, so it becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29
    // = 0xA9.
    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // One UTF-8 character, checked the strict way (no overlong forms, no surrogates).
    std::uint32_t utf8Character(unsigned lead) {
        // The lead byte gives the count of continuation bytes; 0x80 to 0xC1 are continuation bytes
        // or start overlong two-byte forms, so they get -1.
        int more = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        // Bytes of 0xF5 and above would otherwise fall into the lead >= 0xE0 branch and count two
        // more bytes.
        if (lead >= 0xF5 || more < 0) fail("a byte that is not UTF-8");
        // Keeps the lead's payload bits: 0x1F for one more byte, 0x0F for two, 0x07 for three. For
        // example, lead 0xC3 leaves 3, and a continuation of 0xA9 makes 3 << 6 | 0x29 = 0xE9.
        std::uint32_t cp = lead & (0x3F >> more);
        for (int i = 0; i < more; ++i) {
            const unsigned c = byte();
            if ((c & 0xC0) != 0x80) fail("a byte that is not UTF-8");
            cp = cp << 6 | (c & 0x3F);
        }
        // Refuses three- and four-byte forms of values that fit in fewer bytes, values past
        // 0x10FFFF, and encoded surrogates.
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            fail("a byte that is not UTF-8");
        return cp;
    }
    std::string string() {
        expect('"');
        std::string out;
        for (;;) {
            const unsigned c = byte();
            if (c == '"') return out;
            // Raw bytes below 0x20 must be escaped in JSON.
            if (c < 0x20) fail("a control character in a string");
            if (c >= 0x80) {
                // A checked multi-byte character is encoded again, which gives back the same
                // bytes.
                appendUtf8(out, utf8Character(c));
            } else if (c != '\\') {
                out += static_cast<char>(c);
            } else {
                const unsigned e = byte();
                switch (e) {
                case '"': case '\\': case '/': out += static_cast<char>(e); break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = hex4();
                    if (cp >= 0xDC00 && cp <= 0xDFFF) fail("a lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (byte() != '\\' || byte() != 'u') fail("a lone high surrogate");
                        const std::uint32_t low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF) fail("a lone high surrogate");
                        // Joins the pair: D801 and DC37 give 0x10000 + (1 << 10) + 0x37 = 0x10437.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default: fail("an unknown escape");
                }
            }
        }
    }
    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    double number() {
        const std::size_t start = at_;
        const auto digits = [&] {
            const std::size_t from = at_;
            while (peek() >= '0' && peek() <= '9') ++at_;
            if (at_ == from) fail("expected a digit");
        };
        // A leading zero takes no more digits, so 012 ends the number after 0, and the 1 then
        // fails where a comma or brace was expected.
        if (peek() == '-') ++at_;
        if (peek() == '0') ++at_;
        else digits();
        // A point or an exponent must be followed by at least one digit, so 1. and 1e fail.
        if (peek() == '.') {
            ++at_;
            digits();
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            digits();
        }
        // stod reads only the span just checked against the grammar.
        return std::stod(text_.substr(start, at_ - start));
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace velmora::test
