// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SealedCipher.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

#include "engine/EngineError.h"

namespace velmora {

namespace {

inline constexpr const char* kKeyNotDerived = "Not enough memory to derive the key from the password";

// sodium_init returns a negative value only when libsodium cannot be used. Both sealBytes and
// openBox call this before they draw random bytes or derive a key.
void requireSodium() {
    if (sodium_init() < 0) throw EngineError("The cryptography library could not start");
}

// The derived key, wiped when it goes out of scope whatever happens meanwhile.
class DerivedKey {
public:
    // The cost is checked here too, because sealBytes passes on whatever cost its caller gives.
    // memoryKiB becomes bytes as std::size_t: for example, 262144 KiB asks crypto_pwhash for
    // 268435456 bytes.
    DerivedKey(std::string_view password, const SealedHeader& header) {
        if (!isSaneCost(header.cost)) throw std::invalid_argument("key-derivation cost out of bounds");
        if (crypto_pwhash(key_.data(), key_.size(), password.data(), password.size(), header.salt.data(),
                          header.cost.passes, std::size_t{header.cost.memoryKiB} * 1024,
                          crypto_pwhash_ALG_ARGON2ID13) != 0)
            throw EngineError(kKeyNotDerived);
    }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;
    // Runs on every path out of sealBytes or openBox once the key exists, including exceptions
    // thrown after derivation.
    ~DerivedKey() { sodium_memzero(key_.data(), key_.size()); }
    const unsigned char* data() const { return key_.data(); }

private:
    // The key is exactly the AEAD key length, so the derived bytes go straight to the cipher.
    std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES> key_{};
};

}  // namespace

void wipeBytes(void* bytes, std::size_t size) { sodium_memzero(bytes, size); }

SealedBox sealBytes(std::string_view password, std::span<const std::uint8_t> plain, const KeyDerivationCost& cost) {
    requireSodium();
    SealedBox box;
    box.header.cost = cost;
    randombytes_buf(box.header.salt.data(), box.header.salt.size());
    randombytes_buf(box.header.nonce.data(), box.header.nonce.size());
    // Set before the header is encoded as associated data, so the stored length is authenticated
    // too. For example, 100 plain bytes give 116, counting the 16-byte tag.
    box.header.cipherBytes = static_cast<std::uint32_t>(plain.size() + kSealedTagBytes);
    // Derived only after the salt is filled, because the salt is an input to the key.
    const DerivedKey key(password, box.header);
    const auto associated = encodeSealedHeader(box.header);
    box.cipher.resize(box.header.cipherBytes);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(box.cipher.data(), &written, plain.data(), plain.size(), associated.data(),
                                               associated.size(), nullptr, box.header.nonce.data(), key.data());
    return box;
}

std::optional<std::vector<std::uint8_t>> openBox(std::string_view password, const SealedHeader& header,
                                                 std::span<const std::uint8_t> cipher) {
    requireSodium();
    // A length that disagrees with the header, or one too short to hold a tag, returns before any
    // Argon2 work is done. The second test also keeps the subtraction below from wrapping.
    if (cipher.size() != header.cipherBytes || cipher.size() < kSealedTagBytes) return std::nullopt;
    const DerivedKey key(password, header);
    const auto associated = encodeSealedHeader(header);
    std::vector<std::uint8_t> plain(cipher.size() - kSealedTagBytes);
    unsigned long long read = 0;
    // A wrong password and a changed byte fail the same way here, so the caller cannot tell them
    // apart.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &read, nullptr, cipher.data(), cipher.size(),
                                                   associated.data(), associated.size(), header.nonce.data(),
                                                   key.data()) != 0)
        return std::nullopt;
    return plain;
}

}  // namespace velmora
