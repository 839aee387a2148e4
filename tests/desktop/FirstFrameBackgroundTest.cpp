// SPDX-License-Identifier: GPL-3.0-or-later
// On a real X server: a window of the program is filled with its colour by the server itself
// the moment it is mapped, before the program has painted anything (a compositor that shows new
// windows at once would show black there).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "shell/FirstFrameBackground.h"

namespace velmora {
namespace {

// Paints red over all of its window, when it gets to paint.
class RedContent : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(FirstFrameBackground, TheServerFillsANewWindowWithItsColourBeforeTheFirstPaint) {
    const QColor colour(0x12, 0x80, 0x40);
    const FirstFrameBackground background(nullptr);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.setGeometry(100, 100, 200, 150);
    auto* content = new RedContent(&window);
    content->setGeometry(window.rect());
    window.show();
    // No event is handled between the map and this copy of the screen, so nothing is painted yet.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, 150, 150, 100, 50).toImage();
    EXPECT_EQ(shown.pixelColor(50, 25).rgb(), colour.rgb()) << "the window was not filled before its first paint";
    EXPECT_EQ(shown.pixelColor(0, 0).rgb(), colour.rgb());
}

}  // namespace
}  // namespace velmora
