// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/CarrierPicture.h"
#include "engine/HideCore.h"
#include "engine/SealedContent.h"
#include "engine/SealedFormat.h"

namespace velmora {

// A sealed password is UTF-8 of any script; this many bytes at most.
inline constexpr std::size_t kMaxSealedPasswordBytes = 256;

// The slots a sealed message takes besides its content: base colour, zero password length,
// header and the cipher's tag.
inline constexpr std::int32_t kSealedOverheadSlots =
    2 + static_cast<std::int32_t>(kSealedHeaderBytes) + static_cast<std::int32_t>(kSealedTagBytes);

struct SealedHideRequest {
    std::int32_t step = 10;  // kMinStep .. kMaxStep
    ColorValue baseColor = 0;
    std::string password;    // UTF-8, 1 .. kMaxSealedPasswordBytes bytes
    SealedContent content;
    KeyDerivationCost cost = defaultKeyDerivationCost();
};

// How many bytes of encoded content (sealedContentOverhead included) a sealed message can carry
// in the picture at this step.
std::int32_t sealedCapacity(std::int32_t width, std::int32_t height, std::int32_t step);

// Enciphers the content under the password with a fresh salt and nonce and writes it in the
// sealed layout. TooLarge is decided before the key is derived. Raises std::invalid_argument for
// a step or password outside their ranges or a cost outside the sane bounds.
HideOutcome hideSealedMessage(CarrierPicture& picture, const SealedHideRequest& request);

// The pixels a sealed hide of this request writes, each with the colour it holds now (none when
// the content does not fit), for restorePixels to undo it.
std::vector<PixelValue> pixelsUnderSealedHide(const CarrierPicture& picture, const SealedHideRequest& request);

}  // namespace velmora
