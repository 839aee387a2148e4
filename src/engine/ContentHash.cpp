// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ContentHash.h"

#include <xxhash.h>

namespace velmora {

// XXH3 runs at memory speed, so fingerprinting costs little beside the read it follows.
std::uint64_t contentHash(std::span<const std::uint8_t> bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

}  // namespace velmora
