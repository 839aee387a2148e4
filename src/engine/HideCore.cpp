// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HideCore.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/CarrierLayout.h"

namespace velmora {

namespace {

// The largest plain colour, 0xRRGGBB with every channel at 255.
constexpr std::size_t kMaxColor = 0xFFFFFF;

// The values of slots 2, 3, ... of a plain message: password length, password, text length, text.
std::vector<std::int32_t> plainSlotValues(const HideRequest& r) {
    // Both lengths fit an int32: the password has at most kMaxPasswordBytes bytes, and fits()
    // bounds the text by the slot count. For password "ab" and text "x" the values are {2, 97, 98,
    // 1, 120}.
    const auto lenP = static_cast<std::int32_t>(r.password.size());
    const auto lenT = static_cast<std::int32_t>(r.storedText.size());
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(lenP) + static_cast<std::size_t>(lenT) + 2);
    values.push_back(lenP);
    for (const char c : r.password) values.push_back(static_cast<std::uint8_t>(c));
    values.push_back(lenT);
    for (const char c : r.storedText) values.push_back(static_cast<std::uint8_t>(c));
    return values;
}

// Every pixel a write of valueCount values takes, in the order they are written: pixel (0, 0),
// slot 1, then slot i + 2 for value i.
std::vector<PixelValue> pixelsWritten(const SlotTable& slots, std::size_t valueCount) {
    std::vector<PixelValue> pixels;
    pixels.reserve(valueCount + 2);
    pixels.push_back({0, 0, 0});
    for (std::size_t k = 1; k <= valueCount + 1; ++k) {
        const SlotPosition p = slots[static_cast<std::int32_t>(k)];
        pixels.push_back({p.x, p.y, 0});
    }
    return pixels;
}

// The sum is taken in 64 bits so that two huge sizes cannot wrap into a small one.
bool fits(const CarrierPicture& picture, const HideRequest& request) {
    const std::uint64_t messageBytes = std::uint64_t{request.password.size()} + request.storedText.size();
    return messageBytes <= static_cast<std::uint64_t>(messageCapacity(picture.width(), picture.height(), request.step));
}

}  // namespace

bool valuesAreColors(const HideRequest& request) {
    // The values run from base + 0 to base + the largest of the two lengths and the bytes.
    std::size_t largest = std::max(request.password.size(), request.storedText.size());
    for (const std::string* bytes : {&request.password, &request.storedText})
        for (const char c : *bytes) largest = std::max<std::size_t>(largest, static_cast<std::uint8_t>(c));
    // Compared by subtraction so that base + largest cannot overflow. With base 0xFFFF00 and
    // largest byte 'z' (0x7A), 0xFFFF00 <= 0xFFFF85 holds. A base of 0xFFFFA0 fails.
    return request.baseColor >= 0 && largest <= kMaxColor &&
           static_cast<std::size_t>(request.baseColor) <= kMaxColor - largest;
}

std::int32_t messageCapacity(std::int32_t width, std::int32_t height, std::int32_t step) {
    // A picture with fewer slots than the overhead reports 0 instead of a negative capacity.
    return std::max(collectSlots(width, height, step).count() - kMessageOverheadSlots, 0);
}

std::vector<PixelValue> pixelsUnderWrites(const CarrierPicture& picture, std::int32_t step, std::size_t valueCount) {
    std::vector<PixelValue> pixels = pixelsWritten(collectSlots(picture.width(), picture.height(), step), valueCount);
    // This must run before the write, since it records each pixel's present colour.
    for (PixelValue& p : pixels) p.value = picture.readPixel(p.x, p.y);
    return pixels;
}

std::vector<PixelValue> pixelsUnderHide(const CarrierPicture& picture, const HideRequest& request) {
    // Returns nothing in the same cases where hideMessage writes nothing: a bad step or a message
    // that does not fit. The count adds 2 for the password length and text length values.
    if (request.step < kMinStep || request.step > kMaxStep || !fits(picture, request)) return {};
    return pixelsUnderWrites(picture, request.step, request.password.size() + request.storedText.size() + 2);
}

void restorePixels(CarrierPicture& picture, const std::vector<PixelValue>& pixels) {
    for (const PixelValue& p : pixels) picture.writePixel(p.x, p.y, p.value);
}

HideOutcome hideMessage(CarrierPicture& picture, const HideRequest& request) {
    // The checks come before any pixel is touched, so a throw or TooLarge leaves the picture
    // unchanged.
    if (request.step < kMinStep || request.step > kMaxStep)
        throw std::invalid_argument("step must lie in " + std::to_string(kMinStep) + " .. " + std::to_string(kMaxStep));
    if (request.password.empty() || request.password.size() > kMaxPasswordBytes)
        throw std::invalid_argument("password must have 1 .. " + std::to_string(kMaxPasswordBytes) + " bytes");
    if (!fits(picture, request)) return HideOutcome::TooLarge;
    return writeSlotValues(picture, request.step, request.baseColor, plainSlotValues(request));
}

HideOutcome writeSlotValues(CarrierPicture& picture, std::int32_t step, ColorValue baseColor,
                            const std::vector<std::int32_t>& values) {
    std::vector<PixelValue> writes = pixelsWritten(collectSlots(picture.width(), picture.height(), step), values.size());
    // writes[0] is pixel (0, 0) and writes[1] is slot 1. Value i goes into writes[i + 2].
    writes[0].value = step;
    writes[1].value = baseColor;
    for (std::size_t i = 0; i < values.size(); ++i) writes[i + 2].value = encodeValue(values[i], baseColor);
    for (const auto& w : writes) picture.writePixel(w.x, w.y, w.value);
    // Reading every value back tells whether an extract would ever see this message.
    const bool preserved = std::all_of(writes.begin(), writes.end(),
                                       [&](const PixelValue& w) { return picture.readPixel(w.x, w.y) == w.value; });
    return preserved ? HideOutcome::Written : HideOutcome::NotPreserved;
}

}  // namespace velmora
