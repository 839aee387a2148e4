// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace velmora {

// A see-through panel: paints nothing, so whatever lies beneath (the skin, an animation that
// keeps playing) shows through it, and reports clicks and double-clicks. A click is a left
// press and release on the panel; the second press of a double-click is a double-click only.
// To assistive technology it is an animation (what shows through it) with its accessible
// description, offering the action its click runs while that action has a name.
class SkinPanel : public QWidget {
    Q_OBJECT

public:
    explicit SkinPanel(QWidget* parent = nullptr);

    // The words for what a click does now; empty while a click does nothing.
    void setClickAction(const QString& name) { clickAction_ = name; }
    const QString& clickAction() const { return clickAction_; }
    void click() { emit clicked(); }

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    QString clickAction_;
};

}  // namespace velmora
