// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SealedExtract.h"

#include "engine/SealedCipher.h"
#include "engine/SealedFormat.h"
#include "engine/SealedHide.h"

namespace velmora {

namespace {

// The header is read as one slot per header byte, and cipher bytes are read the same way.
constexpr auto kHeaderSlots = static_cast<std::int32_t>(kSealedHeaderBytes);

std::span<const std::uint8_t> asBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Slot 2 holds the password length, decoded against the base colour. A zero there is what marks
// the sealed layout.
std::int32_t storedPasswordLength(const CarrierPicture& picture, const SlotTable& slots, ColorValue base) {
    const SlotPosition p = slots[2];
    return decodeValue(picture.readPixel(p.x, p.y), base);
}

}  // namespace

MessageLayout detectMessageLayout(const CarrierPicture& picture) {
    ExtractResult frame;
    // Only the base colour is taken from frame; the rest of the result is discarded.
    const std::optional<SlotTable> slots = readStepAndBase(picture, frame);
    if (!slots) return MessageLayout::None;
    const ColorValue base = *frame.baseColor;
    const std::int32_t lenP = storedPasswordLength(picture, *slots, base);
    if (lenP == 0) {
        const std::int32_t magicSlots = static_cast<std::int32_t>(kSealedMagic.size());
        // The magic must fit in the slots that start at kSealedFirstHeaderSlot - 1 before those
        // slots are read at all.
        if (slots->count() < kSealedFirstHeaderSlot - 1 + magicSlots) return MessageLayout::None;
        return hasSealedMagic(asBytes(readSlotBytes(picture, *slots, kSealedFirstHeaderSlot - 1, magicSlots, base)))
                   ? MessageLayout::Sealed
                   : MessageLayout::None;
    }
    // The password takes the slots after the first three, and the text length sits right after it.
    // For example, lenP 4 puts the length at slot 7, and the layout counts as Plain when 3 + 4 +
    // lenT fits the slot count. The 64-bit sum keeps a huge lenT from wrapping.
    if (lenP < 0 || lenP > slots->count() - 3) return MessageLayout::None;
    const SlotPosition lengthSlot = (*slots)[3 + lenP];
    const std::int32_t lenT = decodeValue(picture.readPixel(lengthSlot.x, lengthSlot.y), base);
    return lenT >= 0 && std::int64_t{3} + lenP + lenT <= slots->count() ? MessageLayout::Plain : MessageLayout::None;
}

namespace {

ExtractResult readSealedMessage(const CarrierPicture& picture, std::string_view password) {
    ExtractResult result;
    const std::optional<SlotTable> slots = readStepAndBase(picture, result);
    if (!slots) return result;
    const ColorValue base = *result.baseColor;
    // A non-zero password length means the picture carries a plain message, which is reported as
    // WrongPassword.
    if (storedPasswordLength(picture, *slots, base) != 0) {
        result.status = ExtractStatus::WrongPassword;
        return result;
    }
    const std::int32_t firstHeaderSlot = kSealedFirstHeaderSlot;
    // The slots left for ciphertext after the header. A negative result means even the header does
    // not fit, and nothing is read.
    const std::int32_t roomForCipher = slots->count() - (firstHeaderSlot - 1) - kHeaderSlots;
    if (roomForCipher < 0) {
        result.status = ExtractStatus::SealedRefused;
        return result;
    }
    const std::string headerBytes = readSlotBytes(picture, *slots, firstHeaderSlot - 1, kHeaderSlots, base);
    // Passing the room lets parseSealedHeader refuse a length larger than the picture can hold.
    // The cipher read below is therefore bounded by the picture.
    const std::optional<SealedHeader> header = parseSealedHeader(asBytes(headerBytes), static_cast<std::uint64_t>(roomForCipher));
    if (!header) {
        result.status = ExtractStatus::SealedRefused;
        return result;
    }
    // Checked after the header, so an untrustworthy header gives SealedRefused whatever password
    // was typed. Checked before openBox, so an unusable password never costs a key derivation.
    if (password.empty() || password.size() > kMaxSealedPasswordBytes) {
        result.status = ExtractStatus::WrongPassword;
        return result;
    }
    const std::string cipher = readSlotBytes(picture, *slots, firstHeaderSlot - 1 + kHeaderSlots,
                                             static_cast<std::int32_t>(header->cipherBytes), base);
    std::optional<std::vector<std::uint8_t>> plain = openBox(password, *header, asBytes(cipher));
    if (!plain) {
        result.status = ExtractStatus::WrongPassword;
        return result;
    }
    result.sealed = decodeSealedContent(*plain);
    // The decrypted bytes are wiped as soon as their content has been copied out.
    wipeBytes(plain->data(), plain->size());
    // Bytes that authenticate but are not a known content kind are refused, not reported as a
    // wrong password.
    result.status = result.sealed ? ExtractStatus::Extracted : ExtractStatus::SealedRefused;
    return result;
}

}  // namespace

// The content authenticates itself, but a verdict drawn from two versions of the file would
// still be wrong.
ExtractResult extractSealedMessage(const CarrierPicture& picture, std::string_view password) {
    return fromOneVersion(picture, readSealedMessage(picture, password));
}

}  // namespace velmora
