// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SealedHide.h"

#include <algorithm>
#include <stdexcept>

#include "engine/CarrierLayout.h"
#include "engine/SealedCipher.h"

namespace velmora {

// The slot count includes the base colour's slot, so the whole overhead of 2 + 55 header bytes +
// 16 tag bytes = 73 comes off it. For example, 100 slots leave 27 content bytes, and a picture
// with fewer than 73 slots gives 0 rather than a negative capacity.
std::int32_t sealedCapacity(std::int32_t width, std::int32_t height, std::int32_t step) {
    return std::max(collectSlots(width, height, step).count() - kSealedOverheadSlots, 0);
}

namespace {

// The zero password length, the header and the cipher (the content and its tag).
std::size_t sealedValueCount(std::size_t contentBytes) { return 1 + kSealedHeaderBytes + contentBytes + kSealedTagBytes; }

}  // namespace

std::vector<PixelValue> pixelsUnderSealedHide(const CarrierPicture& picture, const SealedHideRequest& request) {
    if (request.step < kMinStep || request.step > kMaxStep) return {};
    // The content is encoded only to learn its length. It is wiped at once, so this size query
    // leaves no plain copy behind.
    std::vector<std::uint8_t> plain = encodeSealedContent(request.content);
    const std::size_t contentBytes = plain.size();
    wipeBytes(plain.data(), plain.size());
    if (contentBytes > static_cast<std::size_t>(sealedCapacity(picture.width(), picture.height(), request.step))) return {};
    // Ten content bytes make 1 + 55 + 10 + 16 = 82 values.
    return pixelsUnderWrites(picture, request.step, sealedValueCount(contentBytes));
}

HideOutcome hideSealedMessage(CarrierPicture& picture, const SealedHideRequest& request) {
    // All argument checks come before the content is encoded, so a bad request throws before any
    // plaintext exists.
    if (request.step < kMinStep || request.step > kMaxStep)
        throw std::invalid_argument("step must lie in " + std::to_string(kMinStep) + " .. " + std::to_string(kMaxStep));
    if (request.password.empty() || request.password.size() > kMaxSealedPasswordBytes)
        throw std::invalid_argument("a sealed password must have 1 .. " + std::to_string(kMaxSealedPasswordBytes) + " bytes");
    if (!isSaneCost(request.cost)) throw std::invalid_argument("key-derivation cost out of bounds");
    std::vector<std::uint8_t> plain = encodeSealedContent(request.content);
    // Capacity is checked before sealBytes, so content that cannot fit never pays for the key
    // derivation.
    if (plain.size() > static_cast<std::size_t>(sealedCapacity(picture.width(), picture.height(), request.step))) {
        wipeBytes(plain.data(), plain.size());
        return HideOutcome::TooLarge;
    }
    const SealedBox box = sealBytes(request.password, plain, request.cost);
    // wipeBytes clears the bytes but not the vector's size, so plain.size() below still gives the
    // content length.
    wipeBytes(plain.data(), plain.size());

    std::vector<std::int32_t> values;
    values.reserve(sealedValueCount(plain.size()));
    values.push_back(0);  // the plain password length no plain hide writes
    for (const std::uint8_t b : encodeSealedHeader(box.header)) values.push_back(b);
    for (const std::uint8_t b : box.cipher) values.push_back(b);
    return writeSlotValues(picture, request.step, request.baseColor, values);
}

}  // namespace velmora
