// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the sealed layout's header and ciphertext, and as the content inside it: a
// header is accepted only with a sane cost and a ciphertext that fits, opening never crashes,
// and a stored file name comes out clean.
#include <cstdint>
#include <span>

#include "engine/SealedCipher.h"
#include "engine/SealedContent.h"
#include "engine/SealedFormat.h"

#include "FuzzTarget.h"

using namespace velmora;

namespace {

// Deriving a key at a cost the bounds allow may take a gigabyte; the fuzzer opens only the
// cheap ones, which reach every branch all the same.
bool cheap(const KeyDerivationCost& cost) { return cost.passes <= 2 && cost.memoryKiB <= 64; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::uint64_t room = size > kSealedHeaderBytes ? size - kSealedHeaderBytes : 0;
    if (const auto header = parseSealedHeader(bytes, room)) {
        if (!isSaneCost(header->cost)) __builtin_trap();
        if (header->cipherBytes > room || header->cipherBytes <= kSealedTagBytes) __builtin_trap();
        if (encodeSealedHeader(*header).size() != kSealedHeaderBytes) __builtin_trap();
        if (cheap(header->cost)) {
            const auto cipher = bytes.subspan(kSealedHeaderBytes, header->cipherBytes);
            if (const auto plain = openBox("fuzz", *header, cipher); plain && plain->size() + kSealedTagBytes != cipher.size())
                __builtin_trap();
        }
    }

    if (const auto content = decodeSealedContent(bytes)) {
        if (content->kind == SealedContent::Kind::File) {
            if (content->fileName.empty() || content->fileName.size() > kMaxStoredNameBytes) __builtin_trap();
            const std::string clean = cleanStoredFileName(content->fileName);
            for (const char c : clean) {
                const auto b = static_cast<unsigned char>(c);
                if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F) __builtin_trap();
            }
            if (!clean.empty() && clean.front() == '.') __builtin_trap();
        }
        if (encodeSealedContent(*content).size() != size) __builtin_trap();
    }
    return 0;
}
