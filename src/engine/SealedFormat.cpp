// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SealedFormat.h"

#include <sodium.h>

#include <algorithm>

namespace velmora {

// These tie the format's sizes to libsodium's, so any disagreement fails to compile.
static_assert(kSealedSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kSealedNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kSealedTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
// 55 = 2 magic + 1 version + 8 cost + 16 salt + 24 nonce + 4 length.
static_assert(kSealedHeaderBytes == 55);

namespace {

// Cost sits at 3, salt at 11, nonce at 27 and the cipher length at 51.
constexpr std::size_t kCostOffset = 3;
constexpr std::size_t kSaltOffset = kCostOffset + 8;
constexpr std::size_t kNonceOffset = kSaltOffset + kSealedSaltBytes;
constexpr std::size_t kLengthOffset = kNonceOffset + kSealedNonceBytes;

// Little-endian: 0x01020304 is stored as 04 03 02 01.
void putUint32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t getUint32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    // Builds the value from the highest byte down, the reverse of putUint32.
    for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

}  // namespace

bool isSaneCost(const KeyDerivationCost& cost) {
    // Each bound alone still allows a heavy product, so passes times memory is capped as well. The
    // 64-bit multiply keeps that product from overflowing.
    return cost.passes >= kMinPasses && cost.passes <= kMaxPasses && cost.memoryKiB >= kMinMemoryKiB &&
           cost.memoryKiB <= kMaxMemoryKiB && std::uint64_t{cost.passes} * cost.memoryKiB <= kMaxWorkKiB;
}

KeyDerivationCost defaultKeyDerivationCost() {
    // libsodium's moderate limits; the memory limit comes in bytes and is stored in KiB.
    return {static_cast<std::uint32_t>(crypto_pwhash_OPSLIMIT_MODERATE),
            static_cast<std::uint32_t>(crypto_pwhash_MEMLIMIT_MODERATE / 1024)};
}

std::array<std::uint8_t, kSealedHeaderBytes> encodeSealedHeader(const SealedHeader& header) {
    std::array<std::uint8_t, kSealedHeaderBytes> bytes{};
    bytes[0] = kSealedMagic[0];
    bytes[1] = kSealedMagic[1];
    bytes[2] = kSealedVersion;
    putUint32(&bytes[kCostOffset], header.cost.passes);
    putUint32(&bytes[kCostOffset + 4], header.cost.memoryKiB);
    std::copy(header.salt.begin(), header.salt.end(), bytes.begin() + kSaltOffset);
    std::copy(header.nonce.begin(), header.nonce.end(), bytes.begin() + kNonceOffset);
    putUint32(&bytes[kLengthOffset], header.cipherBytes);
    return bytes;
}

bool hasSealedMagic(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kSealedMagic.size() && std::equal(kSealedMagic.begin(), kSealedMagic.end(), bytes.begin());
}

std::optional<SealedHeader> parseSealedHeader(std::span<const std::uint8_t> bytes, std::uint64_t roomForCipher) {
    // Size, magic and version are checked before any field is read, so a short span is never read
    // past its end.
    if (bytes.size() < kSealedHeaderBytes || !hasSealedMagic(bytes) || bytes[2] != kSealedVersion) return std::nullopt;
    SealedHeader header;
    header.cost = {getUint32(&bytes[kCostOffset]), getUint32(&bytes[kCostOffset + 4])};
    if (!isSaneCost(header.cost)) return std::nullopt;
    std::copy_n(bytes.begin() + kSaltOffset, kSealedSaltBytes, header.salt.begin());
    std::copy_n(bytes.begin() + kNonceOffset, kSealedNonceBytes, header.nonce.begin());
    header.cipherBytes = getUint32(&bytes[kLengthOffset]);
    // At least one plain byte must follow the tag, and the length must fit the room given. This
    // check happens before any caller allocates for it.
    if (header.cipherBytes <= kSealedTagBytes || header.cipherBytes > roomForCipher) return std::nullopt;
    return header;
}

}  // namespace velmora
