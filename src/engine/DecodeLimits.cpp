// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DecodeLimits.h"

#include <limits>

namespace velmora {

std::uint64_t DecodeLimits::budgetFor(std::uint64_t fileBytes) const {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // Saturates rather than wraps: a product past kMax minus fixedBytes returns kMax; a zero rate
    // skips the check, since fixedBytes alone cannot overflow.
    if (bytesPerFileByte != 0 && fileBytes > (kMax - fixedBytes) / bytesPerFileByte) return kMax;
    // With the defaults, a 1 MiB file gets 32 MiB plus 1 MiB times 32, which is 64 MiB.
    return fixedBytes + fileBytes * bytesPerFileByte;
}

}  // namespace velmora
