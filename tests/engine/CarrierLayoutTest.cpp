// SPDX-License-Identifier: GPL-3.0-or-later
// The slot sequence, value encoding and message-text packing.
#include <gtest/gtest.h>

#include "engine/CarrierLayout.h"

namespace velmora {
namespace {

// A one-character string holding the line separator, for building the stored texts the cases
// expect.
const std::string kSep(1, static_cast<char>(kLineSeparator));

// Slots are numbered from 1 and fall on every tenth pixel in row-major order: 1024 pixels give 102
// slots, slot 4 is pixel index 39 at (7, 1), and slot 102 is index 1019 at (27, 31).
TEST(SlotTable, WorkedExampleOfA32By32PictureAtStep10) {
    const SlotTable slots = collectSlots(32, 32, 10);
    EXPECT_EQ(slots.count(), 102);
    EXPECT_EQ(slots[1], (SlotPosition{9, 0}));
    EXPECT_EQ(slots[4], (SlotPosition{7, 1}));
    EXPECT_EQ(slots[102], (SlotPosition{27, 31}));
}

// The reference counts pixels row by row and takes every step-th one as the next slot; at step 500
// a 45 by 32 picture of 1440 pixels gives two slots.
TEST(SlotTable, MatchesAPixelByPixelWalk) {
    for (auto [w, h, step] : {std::tuple{32, 32, 2}, {33, 40, 7}, {45, 32, 500}, {32, 37, 1}}) {
        const SlotTable slots = collectSlots(w, h, step);
        std::int32_t n = 0, k = 0;
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                if (++n % step == 0) {
                    ASSERT_EQ(slots[++k], (SlotPosition{x, y})) << w << "x" << h << " step " << step;
                }
            }
        EXPECT_EQ(slots.count(), k);
    }
}

TEST(SlotTable, EverySmallestPictureHasTwoSlotsAndLargeOnesStopAt32000) {
    // The worst case, step 500 on 1024 pixels, still gives two slots.
    for (std::int32_t step = 2; step <= 500; ++step) EXPECT_GE(collectSlots(32, 32, step).count(), 2) << step;
    const SlotTable big = collectSlots(1024, 768, 20);
    // At step 20 a 1024 by 768 picture would give 39321 slots, so the count is capped at
    // kMaxSlots.
    EXPECT_EQ(big.count(), kMaxSlots);
    // Slot 32000 stays where the full sequence puts it: pixel number 640000.
    EXPECT_EQ(big[32000], (SlotPosition{639999 % 1024, 639999 / 1024}));
    EXPECT_THROW(collectSlots(32, 32, 0), std::invalid_argument);
}

TEST(ValueEncoding, AddsAndSubtractsTheBaseColour) {
    EXPECT_EQ(encodeValue(65, 0), 65);
    // Encoding adds the value to the base colour as a plain integer: 300 is 1 * 256 + 44, which
    // lands as red 44 and green 1.
    EXPECT_EQ(encodeValue(300, 0), rgb(44, 1, 0));
    EXPECT_EQ(encodeValue(255, 0x00FF00), 0x00FFFF);
    EXPECT_EQ(decodeValue(0x00FFFF, 0x00FF00), 255);
    // Decoding is plain subtraction and may go negative.
    EXPECT_EQ(decodeValue(5, 10), -5);
    // Wrapping, never undefined: the extremes decode back to what was encoded.
    EXPECT_EQ(decodeValue(encodeValue(3000, INT32_MAX), INT32_MAX), 3000);
}

// Packing ends every line, empty ones included, with the separator; unpacking drops empty lines
// and splits at every separator, even one that was inside a line.
TEST(MessageText, PacksAndUnpacksLines) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string stored;
        std::vector<std::string> unpacked;
    };
    const std::vector<Case> cases = {
        {"empty line in the middle", {"a", "", "b"}, "a" + kSep + kSep + "b" + kSep, {"a", "b"}},
        {"a single empty line", {""}, kSep, {}},
        {"no lines", {}, "", {}},
        {"separator inside a line", {"No" + kSep + "5"}, "No" + kSep + "5" + kSep, {"No", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(packMessageText(c.lines), c.stored);
        EXPECT_EQ(unpackMessageText(c.stored), c.unpacked);
    }
    EXPECT_EQ(unpackMessageText(kSep + "first" + kSep), (std::vector<std::string>{"first"}));
    // Text after the last separator is not returned.
    EXPECT_EQ(unpackMessageText("ab" + kSep + "cd"), (std::vector<std::string>{"ab"}));
}

TEST(MessageText, RewrapTurnsEachPieceIntoItsRows) {
    // The rewrap callback gets each piece in turn, and the rows it returns are joined in order
    // into the result.
    const RewrapPiece halves = [](const std::string& piece) {
        return std::vector<std::string>{piece.substr(0, 2), piece.substr(2)};
    };
    EXPECT_EQ(unpackMessageText("abcd" + kSep + "efgh" + kSep, halves),
              (std::vector<std::string>{"ab", "cd", "ef", "gh"}));
}

}  // namespace
}  // namespace velmora
