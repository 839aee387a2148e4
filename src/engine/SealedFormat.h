// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

// The sealed layout keeps the plain layout's slots (step pixel, base colour + byte) but stores a
// plain password length of 0, which no plain hide writes and every plain reader refuses as a
// wrong password. From slot 3 on come the header below and then the ciphertext; the header is
// also the associated data of the cipher, so a changed header byte fails like a wrong password.
//
//   magic 'V' 'S', version 1, key-derivation passes (4 bytes, little-endian), key-derivation
//   memory in KiB (4 bytes, little-endian), salt (16), nonce (24), ciphertext length (4 bytes,
//   little-endian, the 16-byte tag included), then the ciphertext.

inline constexpr std::array<std::uint8_t, 2> kSealedMagic = {'V', 'S'};
inline constexpr std::uint8_t kSealedVersion = 1;
inline constexpr std::size_t kSealedSaltBytes = 16;
inline constexpr std::size_t kSealedNonceBytes = 24;
inline constexpr std::size_t kSealedTagBytes = 16;
inline constexpr std::size_t kSealedHeaderBytes = 2 + 1 + 4 + 4 + kSealedSaltBytes + kSealedNonceBytes + 4;
// The slot that holds the first header byte (slot 1 is the base colour, slot 2 the zero length).
inline constexpr std::int32_t kSealedFirstHeaderSlot = 3;

// What the key derivation may cost. A picture names its own cost; whatever it names must lie
// inside these bounds before anything is allocated or derived, so that a small hostile picture
// cannot make an extract use gigabytes or run for minutes.
struct KeyDerivationCost {
    std::uint32_t passes = 0;
    std::uint32_t memoryKiB = 0;
    friend bool operator==(const KeyDerivationCost&, const KeyDerivationCost&) = default;
};
inline constexpr std::uint32_t kMinPasses = 1;
inline constexpr std::uint32_t kMaxPasses = 32;
inline constexpr std::uint32_t kMinMemoryKiB = 8;
inline constexpr std::uint32_t kMaxMemoryKiB = 1024 * 1024;  // 1 GiB
// Passes times memory: the work of four passes over 1 GiB, a few seconds on a current machine.
inline constexpr std::uint64_t kMaxWorkKiB = std::uint64_t{4} * kMaxMemoryKiB;
bool isSaneCost(const KeyDerivationCost& cost);

// The cost a hide uses unless told otherwise: three passes over 256 MiB.
KeyDerivationCost defaultKeyDerivationCost();

struct SealedHeader {
    KeyDerivationCost cost;
    std::array<std::uint8_t, kSealedSaltBytes> salt{};
    std::array<std::uint8_t, kSealedNonceBytes> nonce{};
    std::uint32_t cipherBytes = 0;
};

std::array<std::uint8_t, kSealedHeaderBytes> encodeSealedHeader(const SealedHeader& header);

// Whether the bytes begin with the magic of the sealed layout (any version).
bool hasSealedMagic(std::span<const std::uint8_t> bytes);

// The header, when the bytes hold a whole one of a known version whose cost is sane and whose
// ciphertext (at least a tag and one byte) fits in roomForCipher bytes; nothing otherwise.
std::optional<SealedHeader> parseSealedHeader(std::span<const std::uint8_t> bytes, std::uint64_t roomForCipher);

}  // namespace velmora
