// SPDX-License-Identifier: GPL-3.0-or-later
// The skin and the knobs give the main window and its buttons their shapes: the outlines
// their pictures yield by the run rule must be the ones the window is laid out for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "AssetPictures.h"

namespace velmora::assets {
namespace {

// Colours are compared on their 24 colour bits only, so alpha is masked off.
const QRgb kSkinKey = qRgb(0, 128, 128);
const QRgb kButtonKey = qRgb(224, 225, 230);

// One run per row, keyed by the row.
std::map<int, PixelRun> rowsOf(const std::vector<PixelRun>& runs) {
    // Keyed by row, so the map comes back sorted by y; a duplicate row fails the test, and emplace
    // keeps the first run.
    std::map<int, PixelRun> rows;
    for (const PixelRun& run : runs)
        EXPECT_TRUE(rows.emplace(run.y, run).second) << "a second run (a hole) in row " << run.y;
    return rows;
}

TEST(SkinShape, IsA24BitBottomUpBmpOnTheKeyColour) {
    // Offset 54 means no palette comes before the pixels, and info size 40 is the basic info
    // header; a positive height means rows are stored bottom-up.
    const BmpLayout layout = readBmpLayout("look/skin.bmp");
    EXPECT_EQ(layout.pixelOffset, 54u);
    EXPECT_EQ(layout.infoSize, 40u);
    EXPECT_EQ(layout.width, 223);
    EXPECT_EQ(layout.height, 299);
    EXPECT_EQ(layout.bitsPerPixel, 24);
    EXPECT_EQ(layout.compression, 0u);
    const QImage skin = loadAsset("look/skin.bmp");
    // Qt counts y from the top, so row 298 of the 299 is the bottom row.
    EXPECT_EQ(skin.pixel(0, 298) & 0xffffff,
              kSkinKey & 0xffffff);                               // the bottom-left pixel names the transparent colour
    EXPECT_EQ(skin.pixel(0, 0) & 0xffffff, kSkinKey & 0xffffff);  // the top-left corner lies outside
}

TEST(SkinShape, OutlineIsTheMachinesFiftyOneRectangles) {
    const QImage skin = loadAsset("look/skin.bmp");
    // The key comes from the bottom-left pixel, with alpha set to 255 to match what opaqueRuns
    // compares.
    const std::vector<PixelRun> runs = opaqueRuns(skin, skin.pixel(0, skin.height() - 1) | 0xff000000);
    const QRegion region = regionOf(runs);
    // The count of rectangles after QRegion has merged rows with equal runs.
    EXPECT_EQ(region.rectCount(), 51);
    // A QRect built from two points includes both, so this spans 211 × 286 pixels.
    EXPECT_EQ(region.boundingRect(),
              QRect(QPoint(6, 4), QPoint(216, 289)));  // (6, 4)-(217, 290), right and bottom exclusive

    const std::map<int, PixelRun> rows = rowsOf(runs);
    // Rows 4 to 289 inclusive make 289 − 4 + 1 = 286, and rowsOf has already failed any row with
    // two runs.
    ASSERT_EQ(rows.size(), 286u);  // rows 4 to 289, none missing
    EXPECT_EQ(rows.begin()->first, 4);
    EXPECT_EQ(rows.rbegin()->first, 289);
    // The top row starts at x 60, well inside the slanted corner.
    EXPECT_EQ(rows.at(4).left, 60);
    EXPECT_EQ(rows.at(289).right, 193);
}

TEST(SkinShape, LeftEdgeFallsFromTheSlantedCornerAndThenStaysNearTheSide) {
    const QImage skin = loadAsset("look/skin.bmp");
    // rows.at throws std::out_of_range for a missing row, which ends the test with an error.
    const std::map<int, PixelRun> rows = rowsOf(opaqueRuns(skin, kSkinKey));
    int y = 4;
    // While a row's left edge is still above 10, the next row must start further left; y stops at
    // the first row at or below 10.
    for (; rows.at(y).left > 10; ++y) EXPECT_LT(rows.at(y + 1).left, rows.at(y).left) << "row " << y + 1;
    // Leaving the loop only after row 14 means the slant spans more than ten steps.
    EXPECT_GT(y, 4 + 10) << "the corner is slanted, not cut square";
    // From there to the bottom row, the left edge stays between 6 and 10.
    for (; y <= 289; ++y) {
        EXPECT_GE(rows.at(y).left, 6) << "row " << y;
        EXPECT_LE(rows.at(y).left, 10) << "row " << y;
    }
}

TEST(SkinShape, RightEdgeStaysOutUntilRow237AndThenSlantsIn) {
    const QImage skin = loadAsset("look/skin.bmp");
    const std::map<int, PixelRun> rows = rowsOf(opaqueRuns(skin, kSkinKey));
    // Right edges are exclusive; through row 237 they stay within 215 to 217.
    for (int y = 4; y <= 237; ++y) {
        EXPECT_GE(rows.at(y).right, 215) << "row " << y;
        EXPECT_LE(rows.at(y).right, 217) << "row " << y;
    }
    EXPECT_EQ(rows.at(237).right, 217);
    // The slant starts at row 238; below it the edge never moves right and reaches 193 at row 289.
    EXPECT_LT(rows.at(238).right, 217);
    for (int y = 239; y <= 289; ++y) EXPECT_LE(rows.at(y).right, rows.at(y - 1).right) << "row " << y;
    EXPECT_EQ(rows.at(289).right, 193);
}

TEST(SkinShape, PanelUnderTheLabelsAndButtonsLiesInsideTheOutline) {
    const QImage skin = loadAsset("look/skin.bmp");
    const QRegion outline = regionOf(opaqueRuns(skin, kSkinKey));
    // Each entry is x, y, width, height: {41, 120, 111, 111} covers x 41 to 151 and y 120 to 230.
    const QRect places[] = {{15, 42, 45, 12},  {75, 36, 36, 12},  {122, 36, 30, 12},
                            {160, 37, 26, 12}, {16, 56, 45, 16},  {78, 46, 29, 29},
                            {121, 47, 29, 29}, {162, 50, 22, 22}, {41, 120, 111, 111}};
    // A rectangle lies wholly inside the outline when intersecting it with the outline gives the
    // rectangle back.
    for (const QRect& place : places)
        EXPECT_EQ(outline.intersected(place), QRegion(place)) << place.x() << "," << place.y();
}

TEST(ButtonShape, EachFaceIsAKeyedRoundOutlineThatPressingKeeps) {
    struct Case {
        const char* up;
        const char* down;
        int size;
    };
    // Up and down faces share a square size and must key out the same outline.
    const Case cases[] = {{"look/hide_up.bmp", "look/hide_down.bmp", 29},
                          {"look/extract_up.bmp", "look/extract_down.bmp", 29},
                          {"look/exit_up.bmp", "look/exit_down.bmp", 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.up);
        for (const char* file : {c.up, c.down}) {
            const BmpLayout layout = readBmpLayout(file);
            EXPECT_EQ(layout.pixelOffset, 54u);
            EXPECT_EQ(layout.bitsPerPixel, 24);
            EXPECT_EQ(layout.width, c.size);
            EXPECT_EQ(layout.height, c.size);
            // The top-left pixel carries the key, so it is also the colour passed to opaqueRuns
            // below.
            EXPECT_EQ(loadAsset(file).pixel(0, 0) & 0xffffff, kButtonKey & 0xffffff);
        }
        const QImage up = loadAsset(c.up), down = loadAsset(c.down);
        const std::vector<PixelRun> runs = opaqueRuns(up, up.pixel(0, 0) | 0xff000000);
        const QRegion outline = regionOf(runs);
        EXPECT_EQ(regionOf(opaqueRuns(down, down.pixel(0, 0) | 0xff000000)), outline);
        // The bounding box filling the square means the outline touches every edge.
        EXPECT_EQ(outline.boundingRect(), QRect(0, 0, c.size, c.size));
        // One run for each of the size rows: no empty rows and, through rowsOf, no holes.
        EXPECT_EQ(rowsOf(runs).size(), std::size_t(c.size));
        // Round: a row's run narrows from the middle to the edge, the same above and below.
        for (const PixelRun& run : runs) {
            // Runs come in row order, one per row from y 0, so index size − 1 − y is the mirrored
            // row: for size 29, row 3 pairs with index 25.
            const PixelRun& mirror = runs[runs.size() - 1 - std::size_t(run.y)];
            EXPECT_EQ(run.right - run.left, mirror.right - mirror.left) << "row " << run.y;
            // left + right equal to size centres the run: for size 22, the run [5, 17) leaves 5
            // pixels on each side.
            EXPECT_EQ(run.left + run.right, c.size) << "row " << run.y;
        }
        // The pressed face must look different while keeping the same outline.
        EXPECT_NE(up, down);
    }
}

TEST(ButtonShape, MinimiseBarAndItsGlyphFitTheButton) {
    const QImage face = loadAsset("look/minimize_up.bmp");
    EXPECT_EQ(readBmpLayout("look/minimize_up.bmp").bitsPerPixel, 24);
    EXPECT_EQ(face.size(), QSize(45, 16));
    EXPECT_EQ(face.pixel(0, 0) & 0xffffff, kButtonKey & 0xffffff);
    // The bar's opaque area reaches all four edges of its 45 × 16 picture.
    EXPECT_EQ(regionOf(opaqueRuns(face, face.pixel(0, 0) | 0xff000000)).boundingRect(), QRect(0, 0, 45, 16));

    const QImage glyph = loadAsset("look/minimize_glyph.bmp");
    EXPECT_EQ(readBmpLayout("look/minimize_glyph.bmp").bitsPerPixel, 24);
    EXPECT_EQ(glyph.size(), QSize(45, 16));
    // The glyph's key comes from its bottom-left pixel, (0, 15).
    const QRegion drawn = regionOf(opaqueRuns(glyph, glyph.pixel(0, 15) | 0xff000000));
    EXPECT_FALSE(drawn.isEmpty());
    // Drawn over the face, also when moved by (1, 1) while pressed, the glyph stays on the bar.
    const QRegion bar = regionOf(opaqueRuns(face, face.pixel(0, 0) | 0xff000000));
    // An empty difference means every drawn glyph pixel, shifted by (1, 1), lands on the bar.
    EXPECT_EQ(drawn.translated(1, 1).subtracted(bar), QRegion());
}

}  // namespace
}  // namespace velmora::assets
