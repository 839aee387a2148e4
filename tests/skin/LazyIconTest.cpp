// SPDX-License-Identifier: GPL-3.0-or-later
// Icons that read their drawings only when asked: each size read once at first use, picked by
// device pixels, a wrong or missing file no drawing.
#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>

#include "skin/LazyIcon.h"

namespace velmora {
namespace {

class LazyIconTest : public ::testing::Test {
protected:
    // Fills a square of the given side with one colour and saves it as PNG in the temporary
    // folder, so a test can later tell which drawing was shown by its top-left pixel.
    QString write(const QString& name, int side, QRgb colour) {
        QImage picture(side, side, QImage::Format_ARGB32);
        picture.fill(colour);
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    // Returns the top-left colour of the pixmap drawn for a side in logical pixels at the given
    // ratio, or 0 when the icon gives no picture, so a missing drawing fails by colour instead of
    // by a crash.
    static QRgb shownAt(const QIcon& icon, int side, qreal ratio = 1) {
        const QImage shown = icon.pixmap(QSize(side, side), ratio).toImage();
        return shown.isNull() ? 0 : shown.pixel(0, 0);
    }

    QTemporaryDir dir_;
};

TEST_F(LazyIconTest, EachDrawingIsReadWhenItsSizeIsFirstAskedFor) {
    const QString small = write("small.png", 16, 0xFF0000FF);
    const QString large = write("large.png", 32, 0xFF00FF00);
    // The sizes are known from the list alone, before any file is read.
    const QIcon icon = lazyIcon({{16, small}, {32, large}});
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    EXPECT_EQ(shownAt(icon, 16), 0xFF0000FFu);
    // Changed after the icon was made and the 16 read: only a read at first use sees the new
    // 32, and the 16 already read stays.
    write("large.png", 32, 0xFFFF0000);
    write("small.png", 16, 0xFFFFFFFF);
    // At ratio 2 a 16 side needs 32 device pixels, so this first use of the 32 drawing reads the
    // file as rewritten, red.
    EXPECT_EQ(shownAt(icon, 16, 2), 0xFFFF0000u) << "ratio 2 asks for 32 device pixels";
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 2).size(), QSize(32, 32));
    // The 16 drawing was read at the first call, so its rewrite to white is not seen.
    EXPECT_EQ(shownAt(icon, 16), 0xFF0000FFu);
}

TEST_F(LazyIconTest, SizesBetweenDrawingsAndWrongFilesPickTheNearestGoodDrawing) {
    const QString small = write("small.png", 16, 0xFF0000FF);
    const QString large = write("large.png", 32, 0xFF00FF00);
    const QString wrong = write("wrong.png", 20, 0xFFFF0000);
    struct Case {
        const char* what;
        QList<IconDrawing> drawings;
        int asked;
        QSize shownSize;
        QRgb shown;
    };
    // The wrong file is 20 pixels under the 32 entry, so it is refused and the 16 drawing is shown
    // unscaled.
    const Case cases[] = {
        {"between: the larger, scaled down", {{16, small}, {32, large}}, 24, {24, 24}, 0xFF00FF00},
        {"above every drawing: the largest", {{16, small}, {32, large}}, 64, {32, 32}, 0xFF00FF00},
        {"a file of the wrong size: the other", {{16, small}, {32, wrong}}, 32, {16, 16}, 0xFF0000FF},
        {"a missing file: the other", {{16, small}, {32, dir_.filePath("none.png")}}, 32, {16, 16}, 0xFF0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QIcon icon = lazyIcon(c.drawings);
        const QPixmap shown = icon.pixmap(QSize(c.asked, c.asked));
        EXPECT_EQ(shown.size(), c.shownSize);
        EXPECT_EQ(shown.toImage().pixel(0, 0), c.shown);
    }
    // An icon whose only file is missing, or one with no drawings, counts as null.
    EXPECT_TRUE(lazyIcon({{16, dir_.filePath("none.png")}}).isNull());
    EXPECT_TRUE(lazyIcon({}).isNull());
}

TEST_F(LazyIconTest, ADisabledIconLooksDisabled) {
    const QIcon icon = lazyIcon({{16, write("small.png", 16, 0xFF0000FF)}});
    const QImage disabled = icon.pixmap(QSize(16, 16), 1, QIcon::Disabled).toImage();
    ASSERT_EQ(disabled.size(), QSize(16, 16));
    EXPECT_NE(disabled.pixel(0, 0), 0xFF0000FFu) << "the style greys it";
}

}  // namespace
}  // namespace velmora
