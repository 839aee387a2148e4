#include "engine/HideCore.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/CarrierLayout.h"

namespace velmora {

namespace {

// The values of slots 2, 3, ... of a plain message: password length, password, text length, text.
std::vector<std::int32_t> plainSlotValues(const HideRequest& r) {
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

}  // namespace

std::int32_t messageCapacity(std::int32_t width, std::int32_t height, std::int32_t step) {
    return std::max(collectSlots(width, height, step).count() - kMessageOverheadSlots, 0);
}

HideOutcome hideMessage(CarrierPicture& picture, const HideRequest& request) {
    if (request.step < kMinStep || request.step > kMaxStep)
        throw std::invalid_argument("step must lie in " + std::to_string(kMinStep) + " .. " + std::to_string(kMaxStep));
    if (request.password.empty() || request.password.size() > kMaxPasswordBytes)
        throw std::invalid_argument("password must have 1 .. " + std::to_string(kMaxPasswordBytes) + " bytes");
    const std::uint64_t messageBytes = std::uint64_t{request.password.size()} + request.storedText.size();
    if (messageBytes > static_cast<std::uint64_t>(messageCapacity(picture.width(), picture.height(), request.step)))
        return HideOutcome::TooLarge;
    return writeSlotValues(picture, request.step, request.baseColor, plainSlotValues(request));
}

HideOutcome writeSlotValues(CarrierPicture& picture, std::int32_t step, ColorValue baseColor,
                            const std::vector<std::int32_t>& values) {
    struct PlannedWrite {
        std::int32_t x;
        std::int32_t y;
        ColorValue value;
    };
    const SlotTable slots = collectSlots(picture.width(), picture.height(), step);
    std::vector<PlannedWrite> writes;
    writes.reserve(values.size() + 2);
    writes.push_back({0, 0, step});
    const SlotPosition first = slots[1];
    writes.push_back({first.x, first.y, baseColor});
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SlotPosition p = slots[static_cast<std::int32_t>(i) + 2];
        writes.push_back({p.x, p.y, encodeValue(values[i], baseColor)});
    }
    for (const auto& w : writes) picture.writePixel(w.x, w.y, w.value);
    // Reading every value back tells whether an extract would ever see this message.
    const bool preserved = std::all_of(writes.begin(), writes.end(),
                                       [&](const PlannedWrite& w) { return picture.readPixel(w.x, w.y) == w.value; });
    return preserved ? HideOutcome::Written : HideOutcome::NotPreserved;
}

}  // namespace velmora
