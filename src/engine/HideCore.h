// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine/CarrierPicture.h"

namespace velmora {

inline constexpr std::int32_t kMinStep = 2;
inline constexpr std::int32_t kMaxStep = 500;
inline constexpr std::size_t kMaxPasswordBytes = 20;

struct HideRequest {
    std::int32_t step = 10;        // kMinStep .. kMaxStep
    ColorValue baseColor = 0;
    std::string password;          // 1 .. kMaxPasswordBytes bytes
    std::string storedText;        // already packed (packMessageText) or raw bytes
};

enum class HideOutcome {
    Written,       // every value is in the picture and reads back as written
    TooLarge,      // the message does not fit: nothing was written
    NotPreserved,  // written, but some value reads back differently: the picture must not be saved
};

// Writes step, base colour, password and text into the picture's pixels. A picture that is
// not a bitmap fails at the first write with "Can only modify an image if it contains a bitmap".
// Raises std::invalid_argument for a step outside kMinStep .. kMaxStep or a password that is
// empty or longer than kMaxPasswordBytes.
HideOutcome hideMessage(CarrierPicture& picture, const HideRequest& request);

// Writes the step into pixel (0, 0), the base colour into slot 1 and base colour + values[i] into
// slot i + 2, in that order, and reads them back; values must fit the slots. The one writer of
// both layouts.
HideOutcome writeSlotValues(CarrierPicture& picture, std::int32_t step, ColorValue baseColor,
                            const std::vector<std::int32_t>& values);

// One pixel and a colour: one a hide writes, or one it would overwrite.
struct PixelValue {
    std::int32_t x;
    std::int32_t y;
    ColorValue value;
};

// The pixels writeSlotValues writes for valueCount values at this step, each with the colour it
// holds now: written back with restorePixels, they undo that write, for a save the user called
// off. Exact for every picture whose hide was Written; the values must fit the slots.
std::vector<PixelValue> pixelsUnderWrites(const CarrierPicture& picture, std::int32_t step, std::size_t valueCount);
// The same for a plain hide of this request (none when the message does not fit).
std::vector<PixelValue> pixelsUnderHide(const CarrierPicture& picture, const HideRequest& request);
void restorePixels(CarrierPicture& picture, const std::vector<PixelValue>& pixels);

// Whether every value a hide of this request writes is a plain colour (0 .. 0xFFFFFF), which
// a picture with 8-bit channels keeps exactly. A base colour so close to white that base +
// value passes 0xFFFFFF, or a system colour, fails: such a message could never be extracted.
bool valuesAreColors(const HideRequest& request);

// How many message bytes (password plus packed text) fit the picture at this step: the one rule
// of what fits, for the hide itself, the program's hide dialog and velmora-cli alike.
std::int32_t messageCapacity(std::int32_t width, std::int32_t height, std::int32_t step);

}  // namespace velmora
