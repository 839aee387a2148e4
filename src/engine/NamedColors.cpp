// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NamedColors.h"

#include <algorithm>

#include "engine/AsciiCase.h"

namespace velmora {

// Linear search in picker order, so the first case-insensitive match wins; a name that matches no
// entry gives nothing, not a default colour.
std::optional<ColorValue> standardColorNamed(std::string_view name) {
    auto sameName = [name](const NamedColor& c) { return equalIgnoringAsciiCase(c.name, name); };
    const auto it = std::ranges::find_if(kStandardColors, sameName);
    return it == kStandardColors.end() ? std::nullopt : std::optional<ColorValue>(it->value);
}

}  // namespace velmora
