// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "engine/SealedFormat.h"

namespace velmora {

// The sealed layout's cryptography, all of it libsodium's: the key comes from the password by
// Argon2id (crypto_pwhash) at the header's cost and salt, and the bytes are enciphered and
// authenticated by XChaCha20-Poly1305 (IETF) with the header's nonce and the whole header as
// associated data. Keys are wiped after use.

struct SealedBox {
    SealedHeader header;
    std::vector<std::uint8_t> cipher;  // ciphertext and tag
};

// A fresh random salt and nonce for every call. Raises EngineError when the key cannot be
// derived (the memory the cost asks for is not there) and std::invalid_argument for a cost
// outside the sane bounds.
SealedBox sealBytes(std::string_view password, std::span<const std::uint8_t> plain, const KeyDerivationCost& cost);

// The plain bytes, or nothing when the password is wrong or any byte of header or ciphertext
// was changed. The header's cost must be sane (parseSealedHeader sees to it).
std::optional<std::vector<std::uint8_t>> openBox(std::string_view password, const SealedHeader& header,
                                                 std::span<const std::uint8_t> cipher);

// Overwrites the bytes in a way the compiler keeps (sodium_memzero).
void wipeBytes(void* bytes, std::size_t size);

// Wipes a secret string when it goes out of scope, however the scope is left.
class WipeOnExit {
public:
    explicit WipeOnExit(std::string& secret) : secret_(secret) {}
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;
    ~WipeOnExit() { wipeBytes(secret_.data(), secret_.size()); }

private:
    std::string& secret_;
};

}  // namespace velmora
