// SPDX-License-Identifier: GPL-3.0-or-later
// The see-through label: access-key markers, auto-size and the edge it keeps.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include "skin/SkinLabel.h"

namespace velmora {
namespace {

// Each case gives the caption, the text drawn and the index in that text of the underlined letter,
// -1 for none; "&&" draws one ampersand, so "&&&Go" draws "&Go" with G at index 1, and a lone
// trailing ampersand stays as typed.
TEST(SkinLabel, AmpersandsMarkTheAccessKey) {
    struct Case {
        QString caption;
        QString shown;
        qsizetype underlined;
    };
    const std::vector<Case> cases = {
        {"Save", "Save", -1}, {"&Open", "Open", 0}, {"Fish && Chips", "Fish & Chips", -1},
        {"E&xit", "Exit", 1}, {"&&&Go", "&Go", 1},  {"End&", "End&", -1},
    };
    for (const auto& c : cases) {
        const SkinLabel::ShownText shown = SkinLabel::shownText(c.caption);
        EXPECT_EQ(shown.text, c.shown) << c.caption.toStdString();
        EXPECT_EQ(shown.underlined, c.underlined) << c.caption.toStdString();
    }
}

// Each setCaption resizes the label to the advance width and line height of the drawn text,
// without its ampersand marker.
TEST(SkinLabel, SizesItselfToItsTextKeepingTheLeftOrRightEdge) {
    QWidget parent;
    SkinLabel label(&parent);
    label.move(75, 36);
    label.setCaption(QStringLiteral("&Hide"));
    const QFontMetrics metrics(label.font());
    EXPECT_EQ(label.size(), QSize(metrics.horizontalAdvance(QStringLiteral("Hide")), metrics.height()));
    label.setCaption(QStringLiteral("Hide information"));
    // Left-aligned, the label grows to the right and x stays at 75.
    EXPECT_EQ(label.x(), 75);
    EXPECT_EQ(label.width(), metrics.horizontalAdvance(QStringLiteral("Hide information")));
    label.setCaption(QStringLiteral("Two\r\nlines"));
    // A caption split by "\r\n" is expected to be two line heights plus 5 pixels high.
    EXPECT_EQ(label.height(), 2 * metrics.height() + 5);
    label.setCaption(QString());
    EXPECT_EQ(label.size(), QSize(0, 0));

    SkinLabel right(&parent);
    // Right-aligned, the right edge (x + width - 1 = 199) stays put and the label grows to the
    // left.
    right.setAlignment(SkinLabel::Align::Right);
    right.setCaption(QStringLiteral("Step"));
    right.move(200 - right.width(), 0);
    right.setCaption(QStringLiteral("Step size"));
    EXPECT_EQ(right.geometry().right(), 199);
}

TEST(SkinLabel, ClicksAreReportedAndNothingButTheTextIsPainted) {
    QWidget parent;
    parent.resize(100, 40);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::green);
    parent.setPalette(palette);
    SkinLabel label(&parent);
    label.setCaption(QStringLiteral("x"));
    QSignalSpy clicks(&label, &SkinLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
    // The parent's background shows through everywhere the text does not cover.
    const QImage image = parent.grab().toImage();
    // The label's bottom-right pixel, beside the one glyph, must show the parent's green, which
    // holds only if the label fills no background.
    EXPECT_EQ(image.pixelColor(label.width() - 1, label.height() - 1), QColor(Qt::green));
}

}  // namespace
}  // namespace velmora
