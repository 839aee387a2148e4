// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BreakableText.h"

namespace velmora {

namespace {
constexpr QChar kZeroWidthSpace(0x200B);
}

QString breakableText(const QString& text) {
    QString result;
    // Leaves room for some added spaces; the string still grows if more are needed.
    result.reserve(text.size() + text.size() / 8);
    int run = 0;  // characters since the last chance to break
    for (const QChar c : text) {
        // A 40-character path with no slash gets one break before its 33rd character; never before
        // a space, which breaks by itself, nor between a surrogate pair's halves.
        if (run == kLongestRun && !c.isSpace() && !c.isLowSurrogate()) {
            result += kZeroWidthSpace;
            run = 0;
        }
        result += c;
        ++run;
        if (c.isSpace()) {
            run = 0;
        } else if (c == u'/') {
            result += kZeroWidthSpace;
            run = 0;
        }
    }
    return result;
}

}  // namespace velmora
