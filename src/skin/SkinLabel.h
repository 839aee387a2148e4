// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace velmora {

// A caption drawn without a background, so text can sit on the skin and on the dialogs'
// textured backgrounds. "&" underlines the next character ("&&" draws one "&"); lines are
// separated by CR LF; the label sizes itself to its text, keeping its left edge (its right
// edge when right-aligned). To assistive technology it is a label with its shown text, or a
// button when it is pressable; a buddy takes the label's text as its own accessible name.
class SkinLabel : public QWidget {
    Q_OBJECT

public:
    enum class Align { Left, Center, Right };
    enum class Style { Default, Raised };

    explicit SkinLabel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }
    void setAlignment(Align alignment);
    void setStyle(Style style);
    // The control this label names (a box beside it): its accessible name follows the caption.
    void setBuddy(QWidget* buddy);
    QWidget* buddy() const { return buddy_; }
    // A label that acts on a click is offered as a button, pressed by click().
    void setPressable(bool pressable) { pressable_ = pressable; }
    bool isPressable() const { return pressable_; }
    void click() { emit clicked(); }

    // The caption without its "&" markers, and the position of the underlined character (-1: none).
    struct ShownText {
        QString text;
        qsizetype underlined = -1;
    };
    static ShownText shownText(const QString& line);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList lines() const;
    QSize measure() const;
    void fitToText();
    void drawLines(QPainter& painter, QPoint offset, const QColor& colour) const;
    void nameForAssistiveTechnology();

    QString caption_;
    Align alignment_ = Align::Left;
    Style style_ = Style::Default;
    QWidget* buddy_ = nullptr;
    bool pressable_ = false;
    static constexpr int kLineSpacing = 5;
};

}  // namespace velmora
