// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ExtractCore.h"

#include "engine/CarrierLayout.h"
#include "engine/EngineError.h"
#include "engine/HideCore.h"

namespace velmora {

std::string readSlotBytes(const CarrierPicture& picture, const SlotTable& slots, std::int32_t first,
                          std::int32_t length, ColorValue base) {
    std::string bytes;
    if (length <= 0) return bytes;
    bytes.resize(static_cast<std::size_t>(length));
    for (std::int32_t i = 1; i <= length; ++i) {
        const SlotPosition p = slots[first + i];
        bytes[static_cast<std::size_t>(i - 1)] = static_cast<char>(decodeValue(picture.readPixel(p.x, p.y), base));
    }
    return bytes;
}

std::optional<SlotTable> readStepAndBase(const CarrierPicture& picture, ExtractResult& result) {
    ColorValue stepValue = 0;
    try {
        stepValue = picture.readPixel(0, 0);
    } catch (const FileChangedError&) {
        throw;  // the picture may well hold a message; the user must hear what went wrong
    } catch (const EngineError&) {
        result.status = ExtractStatus::PixelUnreadable;
        return std::nullopt;
    }
    result.step = stepValue;
    if (stepValue < 1 || stepValue > kMaxStep) {
        result.status = ExtractStatus::StepOutOfRange;
        return std::nullopt;
    }

    SlotTable slots = collectSlots(picture.width(), picture.height(), stepValue);
    // A picture too small for the base colour and the password length holds no message
    // (the program opens none so small; the check keeps reads inside the slots all the same).
    if (slots.count() < 2) {
        result.status = ExtractStatus::PasswordOutOfRange;
        return std::nullopt;
    }
    const SlotPosition first = slots[1];
    result.baseColor = picture.readPixel(first.x, first.y);
    return slots;
}

namespace {

// What the slots say, before it is known to come from one version of the file.
ExtractResult readMessage(const CarrierPicture& picture, std::string_view typedPassword) {
    ExtractResult result;
    const std::optional<SlotTable> slots = readStepAndBase(picture, result);
    if (!slots) return result;
    const ColorValue base = *result.baseColor;
    auto valueAt = [&](std::int32_t k) {
        const SlotPosition p = (*slots)[k];
        return picture.readPixel(p.x, p.y);
    };

    const std::int32_t lenP = decodeValue(valueAt(2), base);
    if (lenP > slots->count() - 3) {
        result.status = ExtractStatus::PasswordOutOfRange;
        return result;
    }
    // A negative length never matches a typed password (it has at least one byte), and
    // stopping here keeps the text-length slot from falling before slot 1.
    if (lenP < 0 || readSlotBytes(picture, *slots, 2, lenP, base) != typedPassword) {
        result.status = ExtractStatus::WrongPassword;
        return result;
    }

    const std::int32_t lenT = decodeValue(valueAt(3 + lenP), base);
    if (std::int64_t{3} + lenP + lenT > slots->count()) {
        result.status = ExtractStatus::TextOutOfRange;
        return result;
    }
    result.storedText = readSlotBytes(picture, *slots, 3 + lenP, lenT, base);
    result.status = ExtractStatus::Extracted;
    return result;
}

}  // namespace

ExtractResult fromOneVersion(const CarrierPicture& picture, ExtractResult result) {
    picture.verifyUnchanged();
    return result;
}

ExtractResult extractMessage(const CarrierPicture& picture, std::string_view typedPassword) {
    return fromOneVersion(picture, readMessage(picture, typedPassword));
}

}  // namespace velmora
