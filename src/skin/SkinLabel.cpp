// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "skin/SkinAccessibility.h"

namespace velmora {

SkinLabel::SkinLabel(QWidget* parent) : QWidget(parent) {
    // Paint nothing but the text: whatever lies beneath shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    // Every label calls this; a second installation changes nothing.
    installSkinAccessibility();
    // A new label has no caption yet, so this makes it 0 × 0.
    fitToText();
}

SkinLabel::ShownText SkinLabel::shownText(const QString& line) {
    ShownText shown;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A lone "&" at the end of a line has nothing after it and is kept as it is.
        if (line[i] == u'&' && i + 1 < line.size()) {
            ++i;  // "&x" underlines x; "&&" is one "&"
            // Only the first "&x" of a line is underlined: "Save &As" shows "Save As" with 5
            // underlined; "A&&B" shows "A&B" with none.
            if (line[i] != u'&' && shown.underlined < 0) shown.underlined = shown.text.size();
        }
        shown.text += line[i];
    }
    return shown;
}

QStringList SkinLabel::lines() const {
    // An empty caption has no lines, not one empty line. Lines split only at CR LF; a lone LF
    // stays inside a line.
    return caption_.isEmpty() ? QStringList() : caption_.split(QStringLiteral("\r\n"));
}

QSize SkinLabel::measure() const {
    const QFontMetrics metrics(font());
    const QStringList all = lines();
    int width = 0;
    for (const QString& line : all) width = std::max(width, metrics.horizontalAdvance(shownText(line).text));
    const auto count = static_cast<int>(all.size());
    // Three lines of height 15 give 3 × 15 + 2 × 5 = 55 pixels.
    const int height = count == 0 ? 0 : count * metrics.height() + (count - 1) * kLineSpacing;
    return {width, height};
}

void SkinLabel::fitToText() {
    const QSize size = measure();
    // Taken before the resize, since a resize keeps the top-left. With right 99 and a new width of
    // 40, x becomes 60, so the right edge stays at 99.
    const int right = geometry().right();
    resize(size);
    // Left and centred labels keep their left edge.
    if (alignment_ == Align::Right) move(right - size.width() + 1, y());
    update();
}

void SkinLabel::setCaption(const QString& caption) {
    caption_ = caption;
    fitToText();
    // The accessible name follows the new caption, and the buddy's name with it.
    nameForAssistiveTechnology();
}

void SkinLabel::setBuddy(QWidget* buddy) {
    buddy_ = buddy;
    nameForAssistiveTechnology();
}

// The text as shown, lines joined by a space; a change reaches the bus as a name change.
void SkinLabel::nameForAssistiveTechnology() {
    QStringList shown;
    for (const QString& line : lines()) shown << shownText(line).text;
    const QString name = shown.join(u' ');
    setAccessibleName(name);
    if (buddy_) buddy_->setAccessibleName(name);
}

void SkinLabel::setAlignment(Align alignment) {
    alignment_ = alignment;
    // Only repaints: the size stays the same, and the right edge is kept from the next fit on.
    update();
}

void SkinLabel::setStyle(Style style) {
    style_ = style;
    update();
}

// A new font, set here or inherited from the form, re-measures the text.
void SkinLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitToText();
}

void SkinLabel::drawLines(QPainter& painter, QPoint offset, const QColor& colour) const {
    const QFontMetrics metrics(font());
    int top = offset.y();
    for (const QString& line : lines()) {
        const ShownText shown = shownText(line);
        const int width = metrics.horizontalAdvance(shown.text);
        int left = offset.x();
        // A line narrower than the widest one moves within the label; the centred offset rounds
        // down.
        if (alignment_ == Align::Center) left += (this->width() - width) / 2;
        if (alignment_ == Align::Right) left += this->width() - width;
        const int baseline = top + metrics.ascent();
        painter.setPen(colour);
        painter.drawText(left, baseline, shown.text);
        if (shown.underlined >= 0) {
            const int x = left + metrics.horizontalAdvance(shown.text.left(shown.underlined));
            const int w = metrics.horizontalAdvance(shown.text.at(shown.underlined));
            // The underline spans exactly the underlined character's advance, at the font's
            // underline position below the baseline.
            painter.drawLine(x, baseline + metrics.underlinePos(), x + w - 1, baseline + metrics.underlinePos());
        }
        // The same step as measure() uses, so the lines fill the fitted height.
        top += metrics.height() + kLineSpacing;
    }
}

void SkinLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor text = palette().color(QPalette::WindowText);
    // Raised text: a light copy up-left and a dark copy down-right under the text itself.
    if (style_ == Style::Raised) {
        drawLines(painter, {-1, -1}, palette().color(QPalette::Light));
        drawLines(painter, {1, 1}, palette().color(QPalette::Dark));
    }
    // Drawn last, so the text lies on top of both shadow copies.
    drawLines(painter, {0, 0}, text);
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label, after the pointer has left it, is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace velmora
