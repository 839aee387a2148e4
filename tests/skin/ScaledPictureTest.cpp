// SPDX-License-Identifier: GPL-3.0-or-later
// A picture with its 2× drawing: the 2× one paints only on screens of a higher ratio, and only
// when it is exactly twice the size, so a wrong file beside the 1× one changes no window.
#include <gtest/gtest.h>

#include <QPixmap>

#include "skin/Look.h"
#include "skin/ScaledPicture.h"

namespace velmora {
namespace {

// A picture of one colour, so a single pixel is enough to tell which of the two drawings was
// picked.
QImage filled(QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Every case shares the same 10 × 6 single drawing and only the doubled one varies; only the 20 ×
// 12 case may keep it, so all other cases must fall back to the single drawing at every ratio.
TEST(ScaledPicture, TheDoubledPicturePaintsAboveRatioOneOnlyWhenItIsTwiceTheSize) {
    const QImage single = filled({10, 6}, 0xFF112233);
    struct Case {
        const char* what;
        QImage doubled;
        bool kept;
    };
    const Case cases[] = {{"twice the size", filled({20, 12}, 0xFF445566), true},
                          {"none", QImage(), false},
                          {"the same size", filled({10, 6}, 0xFF445566), false},
                          {"one pixel short", filled({20, 11}, 0xFF445566), false},
                          {"three times the size", filled({30, 18}, 0xFF445566), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScaledPicture picture(single, c.doubled);
        EXPECT_EQ(picture.single().size(), QSize(10, 6));
        // At ratio 1 the single drawing shows whatever the doubled one is, and it is marked with a
        // device pixel ratio of 1.
        EXPECT_EQ(picture.forRatio(1).pixel(0, 0), 0xFF112233u);
        EXPECT_EQ(picture.forRatio(1).devicePixelRatio(), 1.0);
        // 1.25 and 3.0 check that any ratio above one takes the doubled drawing, not only a ratio
        // of exactly 2.
        for (qreal ratio : {1.25, 2.0, 3.0}) {
            const QImage& shown = picture.forRatio(ratio);
            EXPECT_EQ(shown.pixel(0, 0), c.kept ? 0xFF445566u : 0xFF112233u) << ratio;
            // Either way it covers the same 10 × 6 on the screen.
            EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(10, 6)) << ratio;
        }
    }
    // With no single drawing nothing is shown, even at ratio 2 and with a 20 × 12 doubled drawing
    // at hand.
    EXPECT_TRUE(ScaledPicture(QImage(), filled({20, 12}, 0xFF445566)).forRatio(2).isNull());
}

// Here the doubled drawing comes from a reader function, and the counter shows when and how often
// it is called.
TEST(ScaledPicture, TheDoubledDrawingIsReadOnlyWhenARatioAboveOneAsksForIt) {
    int reads = 0;
    const ScaledPicture picture(filled({10, 6}, 0xFF112233), [&reads] {
        ++reads;
        return filled({20, 12}, 0xFF445566);
    });
    EXPECT_EQ(picture.forRatio(1).pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(reads, 0) << "a 1x screen never reads it";
    EXPECT_EQ(picture.forRatio(2).pixel(0, 0), 0xFF445566u);
    // Ratio 1.5 also gets the doubled drawing, marked with ratio 2, so its 20 × 12 pixels still
    // cover 10 × 6 on the screen.
    EXPECT_EQ(picture.forRatio(1.5).devicePixelRatio(), 2.0);
    EXPECT_EQ(reads, 1) << "read once, then kept";

    // A change made before the read reaches the 2x drawing when it is read.
    const auto inverted = [](const QImage& image) {
        QImage changed = image;
        changed.invertPixels();
        return changed;
    };
    const ScaledPicture later = ScaledPicture(filled({10, 6}, 0xFF000000), [] { return filled({20, 12}, 0xFFFFFFFF); })
                                    .changed(inverted);
    EXPECT_EQ(later.single().pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(later.forRatio(2).pixel(0, 0), 0xFF000000u);
    // The reader gives 20 × 11, one row short of twice 10 × 6, so the doubled drawing stays null
    // even after changed.
    EXPECT_TRUE(ScaledPicture(filled({10, 6}, 0xFF000000), [] { return filled({20, 11}, 0xFF000000); })
                    .changed(inverted)
                    .doubled()
                    .isNull())
        << "a wrong size stays refused after a change";
}

// Each listed built-in picture must come with a doubled drawing of exactly twice its single size.
TEST(ScaledPicture, BuiltInPicturesComeWithTheirDoubledDrawings) {
    for (const char* name : {"skin.bmp", "hide_up.bmp", "exit_down.bmp", "minimize_glyph.bmp", "menu_open.png"}) {
        SCOPED_TRACE(name);
        const ScaledPicture picture = scaledLookPicture(QLatin1String(name));
        ASSERT_FALSE(picture.doubled().isNull());
        EXPECT_EQ(picture.doubled().size(), picture.single().size() * 2);
    }
    EXPECT_TRUE(scaledLookPicture(QStringLiteral("tile.bmp")).doubled().isNull());  // drawn at 1× only
    // An unknown name gives a null picture.
    EXPECT_TRUE(scaledLookPicture(QStringLiteral("no_such.bmp")).isNull());
}

// At ratio 1 the icon must show the 16 × 16 file, and at ratio 2 the separate @2x file, pixel for
// pixel.
TEST(ScaledPicture, IconsGiveThe32PixelDrawingAtRatioTwo) {
    const QIcon icon = lookIcon(QStringLiteral("button_ok.png"));
    // Pixmaps hold premultiplied pixels: compare after the same round trip.
    const auto asPixmapHolds = [](const QString& file) {
        return lookPicture(file).convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32);
    };
    const QImage at1x = asPixmapHolds(QStringLiteral("button_ok.png"));
    const QImage at2x = asPixmapHolds(QStringLiteral("button_ok@2x.png"));
    const QImage shown1 = icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shown2 = icon.pixmap(QSize(16, 16), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown1.size(), QSize(16, 16));
    ASSERT_EQ(shown2.size(), QSize(32, 32));
    // One loop walks the 32 × 32 grid: it checks the 1× image only in its top-left 16 × 16 and the
    // 2× image everywhere, and ASSERT stops at the first wrong pixel.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (x < 16 && y < 16) {
                ASSERT_EQ(shown1.pixel(x, y), at1x.pixel(x, y)) << x << "," << y;
            }
            ASSERT_EQ(shown2.pixel(x, y), at2x.pixel(x, y)) << x << "," << y;
        }
}

}  // namespace
}  // namespace velmora
