// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SystemColors.h"

#include <array>

namespace velmora {

namespace {
// Element numbers 0 to 30 of the classic scheme, each as 0x00BBGGRR.
constexpr std::array<ColorValue, 31> kClassicScheme = {
    0xC8C8C8,  //  0 scroll bar
    0x808000,  //  1 desktop background
    0x6A240A,  //  2 active caption
    0x808080,  //  3 inactive caption
    0xC8D0D4,  //  4 menu
    0xFFFFFF,  //  5 window
    0x000000,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0xFFFFFF,  //  9 caption text
    0xC8D0D4,  // 10 active border
    0xC8D0D4,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x6A240A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC8D0D4,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC8D0D4,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 3-D dark shadow
    0xC8D0D4,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background
    0xB5B5B5,  // 25 (unused slot)
    0x800000,  // 26 hot-tracked item
    0xF0CAA6,  // 27 active caption gradient
    0xC0C0C0,  // 28 inactive caption gradient
    0xFF9933,  // 29 menu highlight
    0xC8D0D4,  // 30 menu bar
};
}  // namespace

ColorValue systemColor(ColorValue value) {
    const auto element = static_cast<std::uint32_t>(value) & 0xFFu;
    return element < kClassicScheme.size() ? kClassicScheme[element] : 0;
}

}  // namespace velmora
