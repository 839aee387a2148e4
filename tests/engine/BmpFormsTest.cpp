// SPDX-License-Identifier: GPL-3.0-or-later
// Every header form, bit depth and row order: a picture loads, saves back as it was, and
// carries a message exactly when its pixels can hold every stored value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/BmpWriter.h"
#include "engine/CarrierLayout.h"
#include "engine/CarrierPicture.h"
#include "engine/ExtractCore.h"
#include "engine/HideCore.h"
#include "support/BmpBuilder.h"

namespace velmora {
namespace {

using test::BmpRecipe;
using test::HeaderForm;

// 256 shades of red: every value 0 .. 255 with green and blue 0 is in the table, so a
// message stored with base colour 0 survives an 8-bit picture.
std::vector<std::uint32_t> redRamp() {
    // Each index i is shifted into the red byte of the 0x00RRGGBB table entry, so entry 200 is
    // 0x00C80000 and an index equals its red value.
    std::vector<std::uint32_t> table(256);
    for (std::uint32_t i = 0; i < 256; ++i) table[i] = i << 16;
    return table;
}

// One parameter of the suite: a display name, the recipe to build, and whether hiding a message in
// it is expected to report Written rather than NotPreserved.
struct Form {
    const char* name;
    BmpRecipe recipe;
    bool carriesMessage;
};

// The literal list covers forms that need only depth, header and row order; forms that also need a
// colour table or bit-field masks are set up afterwards and appended.
std::vector<Form> allForms() {
    // Every form shares one size, so only depth, header form and row order differ between them.
    auto recipeFor = [](std::uint16_t bits, HeaderForm header, bool topDown) {
        BmpRecipe s;
        s.width = 37;  // odd, so every depth has row padding
        s.rows = 33;
        s.bitsPerPixel = bits;
        s.header = header;
        s.topDown = topDown;
        return s;
    };
    // Palette forms with the builder's own table and 16-bit 5-5-5 are expected to refuse a
    // message, while every 24- and 32-bit form is expected to carry one.
    std::vector<Form> forms = {
        {"core 1 bit", recipeFor(1, HeaderForm::Core, false), false},
        {"core 4 bit", recipeFor(4, HeaderForm::Core, false), false},
        {"core 8 bit", recipeFor(8, HeaderForm::Core, false), false},
        {"core 24 bit", recipeFor(24, HeaderForm::Core, false), true},
        {"info 1 bit", recipeFor(1, HeaderForm::Info, false), false},
        {"info 4 bit top-down", recipeFor(4, HeaderForm::Info, true), false},
        {"info 8 bit", recipeFor(8, HeaderForm::Info, false), false},
        {"info 16 bit 5-5-5", recipeFor(16, HeaderForm::Info, false), false},
        {"info 24 bit", recipeFor(24, HeaderForm::Info, false), true},
        {"info 24 bit top-down", recipeFor(24, HeaderForm::Info, true), true},
        {"info 32 bit", recipeFor(32, HeaderForm::Info, false), true},
        {"info 32 bit top-down", recipeFor(32, HeaderForm::Info, true), true},
        {"v4 24 bit", recipeFor(24, HeaderForm::V4, false), true},
        {"v5 32 bit top-down", recipeFor(32, HeaderForm::V5, true), true},
    };
    // The same 8-bit info form as above, but with the red ramp as its table, which turns the
    // expectation to carrying a message.
    Form redTable{"info 8 bit red ramp", recipeFor(8, HeaderForm::Info, false), true};
    redTable.recipe.colorTable = redRamp();
    forms.push_back(redTable);
    // Red and blue get 5 bits and green 6, fewer than 8 per channel, so this form is expected to
    // refuse a message like the 5-5-5 one.
    Form fields565{"info 16 bit fields 5-6-5", recipeFor(16, HeaderForm::Info, false), false};
    // Compression 3 is the BMP bit-field form, so the pixel layout comes from the masks set on the
    // next line.
    fields565.recipe.compression = 3;
    fields565.recipe.masks = ChannelMasks{0xF800, 0x07E0, 0x001F};
    forms.push_back(fields565);
    // Red and green in 8 bits each: every value up to 0xFFFF survives.
    Form fields88{"info 16 bit fields 8-8-0", recipeFor(16, HeaderForm::Info, true), true};
    fields88.recipe.compression = 3;
    // Blue has mask 0, so all 16 bits go to red and green; this form is also built top-down.
    fields88.recipe.masks = ChannelMasks{0x00FF, 0xFF00, 0};
    forms.push_back(fields88);
    Form fields32{"v4 32 bit fields RGBA", recipeFor(32, HeaderForm::V4, false), true};
    fields32.recipe.compression = 3;
    // Red, green and blue sit in the three upper bytes, and no mask covers the lowest byte.
    fields32.recipe.masks = ChannelMasks{0xFF000000, 0x00FF0000, 0x0000FF00};
    forms.push_back(fields32);
    return forms;
}

// Lets googletest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Form& form, std::ostream* os) { *os << form.name; }

// Each test gets its own temporary directory for the files it writes.
class BmpForms : public ::testing::TestWithParam<Form> {
protected:
    test::TempDir dir;
};

TEST_P(BmpForms, SaveWritesBackWhatWasLoaded) {
    const Form& form = GetParam();
    // The built bytes are kept so a 40-byte or core form can be compared with the saved file byte
    // for byte at the end.
    const test::Bytes original = test::buildBmp(form.recipe);
    test::writeFile(dir.path("in.bmp"), original);

    CarrierPicture picture;
    picture.load(dir.path("in.bmp"));
    ASSERT_EQ(picture.kind(), PictureKind::Bitmap);
    EXPECT_EQ(picture.width(), form.recipe.width);
    EXPECT_EQ(picture.height(), form.recipe.rows);
    // The saved file is loaded into a second holder, so the checks below cover what reached the
    // disk, not only what is held in memory.
    picture.save(dir.path("out.bmp"));

    CarrierPicture again;
    again.load(dir.path("out.bmp"));
    const BmpImage& a = *picture.bitmap();
    const BmpImage& b = *again.bitmap();
    EXPECT_EQ(b.coreHeader, form.recipe.header == HeaderForm::Core);
    EXPECT_EQ(b.bitsPerPixel, form.recipe.bitsPerPixel);
    // A picture read back is expected to be top-down only when the recipe asked for it and the
    // header is not a core one.
    EXPECT_EQ(b.topDown(), form.recipe.topDown && form.recipe.header != HeaderForm::Core);
    EXPECT_EQ(b.colorTable, a.colorTable);
    EXPECT_EQ(b.declaredMasks, a.declaredMasks);
    // Stride and count are asserted first so the row loop below never reads past the shorter
    // image.
    ASSERT_EQ(b.rows.stride(), a.rows.stride());
    ASSERT_EQ(b.rows.count(), a.rows.count());
    // Whole strides are compared, padding included: at width 37 a 24-bit row is 111 bytes rounded
    // up to a stride of 112, and a 1-bit row is 5 bytes rounded up to 8.
    for (std::size_t i = 0; i < a.rows.count(); ++i)
        EXPECT_TRUE(std::equal(a.rows.row(i), a.rows.row(i) + a.rows.stride(), b.rows.row(i))) << "row " << i;
    // A 40-byte or core header comes back byte for byte, pixels and all.
    if (form.recipe.header == HeaderForm::Info || form.recipe.header == HeaderForm::Core) {
        // V4 and V5 forms are checked only through the fields compared above, not byte for byte.
        EXPECT_EQ(test::readFile(dir.path("out.bmp")), original);
    }
}

TEST_P(BmpForms, HideAndExtractRoundTrip) {
    const Form& form = GetParam();
    test::writeFile(dir.path("in.bmp"), test::buildBmp(form.recipe));
    CarrierPicture picture;
    picture.load(dir.path("in.bmp"));

    const std::vector<std::string> lines = {"Meet at noon", "", "Bring the map"};
    // Step 3, base colour 0 and password "pass", as the extraction below checks; the three lines
    // are packed into one stored text.
    const HideRequest request{3, 0, "pass", packMessageText(lines)};
    const HideOutcome outcome = hideMessage(picture, request);
    // A form whose pixels cannot hold every stored value must report NotPreserved, and nothing
    // more is checked for it.
    if (!form.carriesMessage) {
        EXPECT_EQ(outcome, HideOutcome::NotPreserved);
        return;
    }
    ASSERT_EQ(outcome, HideOutcome::Written);
    // Saving and loading into a fresh holder makes the extraction read the message from the file
    // rather than from the edited pixels in memory.
    picture.save(dir.path("out.bmp"));

    CarrierPicture saved;
    saved.load(dir.path("out.bmp"));
    const ExtractResult result = extractMessage(saved, "pass");
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.step, 3);
    EXPECT_EQ(result.baseColor, 0);
    // The empty middle line does not come back, because unpacking drops empty lines.
    EXPECT_EQ(unpackMessageText(result.storedText), (std::vector<std::string>{"Meet at noon", "Bring the map"}));
}

INSTANTIATE_TEST_SUITE_P(AllForms, BmpForms, ::testing::ValuesIn(allForms()), [](const auto& param) {
    std::string name = param.param.name;
    // Test names may hold only letters, digits and underscores, so "info 16 bit 5-5-5" becomes
    // "info_16_bit_5_5_5"; the cast keeps std::isalnum away from negative char values.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
}  // namespace velmora
