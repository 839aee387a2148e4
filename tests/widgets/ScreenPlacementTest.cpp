// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping windows on the screen: where a window goes in an area, what a placed window does, and
// the text of a message box that must wrap a long path.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "widgets/BreakableText.h"
#include "widgets/ScreenPlacement.h"

namespace velmora::test {
namespace {

// One row of the keptInside table: the frame a window would have, the area it must stay in, and
// the top-left corner expected back; what labels a failing row.
struct KeptInsideCase {
    const char* what;
    QRect frame;
    QRect area;
    QPoint expected;
};

TEST(ScreenPlacement, AWindowStaysWhereItFitsAndIsMovedInsideWhereItDoesNot) {
    const QRect screen(0, 0, 1024, 768);
    const QRect scaled(0, 0, 512, 384);    // 1024 x 768 at scale 2
    const QRect second(1920, 0, 1280, 1024);  // right of a first screen
    const QRect belowPanel(0, 28, 1024, 740);  // a panel along the top
    // Each expected corner clamps the frame into the area, e.g. "off the right": 1024 - 223 = 801.
    // A frame taller or wider than the area gets that axis pinned to the area's top or left edge,
    // e.g. the dialog 425 high in 384 gets y 0. On the second screen the bounds shift too: 1920 +
    // 1280 - 415 = 2785.
    const KeptInsideCase cases[] = {
        {"fits", {232, 155, 223, 299}, screen, {232, 155}},
        {"fits exactly at the far corner", {801, 469, 223, 299}, screen, {801, 469}},
        {"off the right", {900, 155, 223, 299}, screen, {801, 155}},
        {"off the bottom", {232, 600, 223, 299}, screen, {232, 469}},
        {"off the left and the top", {-40, -10, 223, 299}, screen, {0, 0}},
        {"a main window on a scaled screen", {232, 155, 223, 299}, scaled, {232, 85}},
        {"a dialog beside the main window near the edge", {136, 92, 415, 425}, scaled, {97, 0}},
        {"higher than the area: its top stays in", {40, 100, 300, 500}, scaled, {40, 0}},
        {"wider and higher than the area", {100, 100, 640, 560}, scaled, {0, 0}},
        {"under a panel", {232, 10, 223, 299}, belowPanel, {232, 28}},
        {"on a second screen", {2000, 100, 415, 425}, second, {2000, 100}},
        {"off a second screen's right", {3100, 900, 415, 425}, second, {2785, 599}},
        {"left of a second screen", {1800, 100, 415, 425}, second, {1920, 100}},
    };
    // Streaming c.what names the failing row, since every row runs in one test.
    for (const KeptInsideCase& c : cases) EXPECT_EQ(keptInside(c.frame, c.area), c.expected) << c.what;
}

TEST(ScreenPlacement, APlacedWindowLiesInsideItsAreaFrameIncluded) {
    QWidget window;
    window.resize(223, 299);
    window.show();
    // Frame geometry is only read once the window is actually on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area(100, 50, 400, 400);
    placeOnScreen(window, {10, 10});
    // The position function ignores the size it is given and always asks for (350, 300).
    ScreenPlacement::of(window).placeAt([](QSize) { return QPoint(350, 300); }, area);
    // Lets the event loop deliver the move before the geometry is read.
    QTest::qWait(20);
    EXPECT_TRUE(area.contains(window.frameGeometry())) << "frame at " << window.frameGeometry().x() << ", "
                                                       << window.frameGeometry().y();
    // At (350, 300) a frame at least 223 by 299 would run past (500, 450), so it is pushed left
    // and up until its bottom-right corner meets the area's.
    EXPECT_EQ(window.frameGeometry().bottomRight(), area.bottomRight());
    // Calling of() twice on one window yields the same object, and that object is the window's
    // child.
    EXPECT_EQ(&ScreenPlacement::of(window), window.findChild<ScreenPlacement*>()) << "one placement a window";
}

TEST(ScreenPlacement, AWindowThatCanGiveUpRoomIsToldWhatItHas) {
    QWidget window;
    window.resize(300, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Decoration sizes on each side, taken as the gap between the client and frame rectangles.
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    QSize told;
    // The fit callback records the room it is offered and shrinks the window's height to it. A
    // 500-high window cannot fit in a 384-high area.
    ScreenPlacement::of(window).setFit([&](QSize room) {
        told = room;
        window.resize(window.width(), std::min(window.height(), room.height()));
    });
    const QRect area(0, 0, 512, 384);
    ScreenPlacement::of(window).placeAt([](QSize) { return QPoint(100, 100); }, area);
    QTest::qWait(20);
    // The room offered is the area less the decorations: with no frame it would be exactly 512 x
    // 384.
    EXPECT_EQ(told, QSize(512 - frame.left() - frame.right(), 384 - frame.top() - frame.bottom()));
    // After the window gives up height, its whole frame, decorations included, fits inside the
    // area.
    EXPECT_TRUE(area.contains(window.frameGeometry()));
}

TEST(ScreenPlacement, TheAvailableAreaIsTheScreensLessItsPanels) {
    EXPECT_EQ(availableAreaAt({10, 10}), QGuiApplication::primaryScreen()->availableGeometry());
    // A point on no screen falls back to the primary screen's available area.
    EXPECT_EQ(availableAreaAt({-100000, -100000}), QGuiApplication::primaryScreen()->availableGeometry())
        << "off every screen: the primary one";
}

TEST(BreakableText, ALongPathGetsChancesToBreakAndReadsTheSame) {
    // The 80-character run and the non-ASCII tail (accents and a character outside the basic
    // plane) exercise long runs and surrogate pairs.
    const QString path = QStringLiteral("Can't open file /home/user/pictures/") + QString(80, u'x') +
                         QStringLiteral("/\u00e9t\u00e9 \U0001F600.bmp");
    const QString breakable = breakableText(path);
    QString read = breakable;
    // Removing the zero-width spaces must give back the exact input, so breakableText only inserts
    // U+200B.
    read.remove(QChar(0x200B));
    EXPECT_EQ(read, path);
    EXPECT_TRUE(breakable.contains(QStringLiteral("/\u200Bpictures/\u200B"))) << "after each separator";
    // Splitting at whitespace or U+200B gives the unbreakable runs. Each must be at most
    // kLongestRun, so the 80-x run has to be cut.
    for (const QString& run : breakable.split(QRegularExpression(QStringLiteral("[\\s\u200B]"))))
        EXPECT_LE(run.size(), kLongestRun) << run.toStdString();
    // Text with no long runs comes back unchanged.
    EXPECT_EQ(breakableText(QStringLiteral("The password is incorrect")), QStringLiteral("The password is incorrect"));
    // A character outside the basic plane is never split from its second half.
    const QString faces = breakableText(QString(kLongestRun - 1, u'a') + QStringLiteral("\U0001F600\U0001F600"));
    // Checks that every high surrogate is directly followed by its low half: the run limit falls
    // inside the first pair.
    for (qsizetype i = 0; i + 1 < faces.size(); ++i) {
        if (faces[i].isHighSurrogate()) {
            EXPECT_TRUE(faces[i + 1].isLowSurrogate()) << i;
        }
    }

    // What it is for: a label that wraps words keeps the path within a narrow width.
    QLabel label(breakable);
    label.setWordWrap(true);
    const QFontMetrics metrics(label.font());
    EXPECT_LE(metrics.boundingRect(QRect(0, 0, 260, 10000), Qt::TextWordWrap, breakable).width(), 260);
    // Confirms that the unbroken path is wider than 260, so the wrap check above is not trivially
    // true.
    EXPECT_GT(metrics.horizontalAdvance(path), 260) << "the path alone would not fit";
}

}  // namespace
}  // namespace velmora::test
