// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/CarrierLayout.h"
#include "engine/CarrierPicture.h"
#include "engine/SealedContent.h"

namespace velmora {

enum class ExtractStatus {
    Extracted,
    PixelUnreadable,     // the picture is not a bitmap
    StepOutOfRange,      // pixel (0, 0) is below 1 or above 500
    PasswordOutOfRange,  // the stored password length reaches past the last slot
    WrongPassword,
    TextOutOfRange,      // the stored text length reaches past the last slot
    SealedRefused,       // a sealed header that is cut short, of an unknown version, asks for a
                         // key-derivation cost past the bounds, or whose ciphertext passes the last slot
};

struct ExtractResult {
    ExtractStatus status = ExtractStatus::PixelUnreadable;
    std::optional<std::int32_t> step;        // as read, once pixel (0, 0) could be read
    std::optional<ColorValue> baseColor;     // as read, once slot 1 was read
    std::string storedText;                  // the stored bytes, separators included (plain layout)
    std::optional<SealedContent> sealed;     // what a sealed message carries, once opened

    bool succeeded() const { return status == ExtractStatus::Extracted; }
    // A picture whose step cannot be read carries no message at all and is closed.
    bool closesCarrier() const {
        return status == ExtractStatus::PixelUnreadable || status == ExtractStatus::StepOutOfRange;
    }
};

// Reads the message of the picture when the stored password equals typedPassword byte for
// byte. Never changes the picture and never reads past the last slot. A picture file whose
// content changed since it was loaded raises FileChangedError.
ExtractResult extractMessage(const CarrierPicture& picture, std::string_view typedPassword);

// The outcome of a read of the picture, once every range it read was read again and found the
// same: a file rewritten while it was read (through a shared mapping, its times unmoved) could
// give a message or a verdict that neither version holds. FileChangedError otherwise.
ExtractResult fromOneVersion(const CarrierPicture& picture, ExtractResult result);

// What every layout reads first: the step from pixel (0, 0) and the base colour from slot 1, into
// result. The slots when both could be read; nothing, with result's status set, otherwise.
std::optional<SlotTable> readStepAndBase(const CarrierPicture& picture, ExtractResult& result);

// Bytes i = 1 .. length stored from slot first + 1 on, each the low 8 bits of its value; the
// slots must exist.
std::string readSlotBytes(const CarrierPicture& picture, const SlotTable& slots, std::int32_t first,
                          std::int32_t length, ColorValue base);

}  // namespace velmora
