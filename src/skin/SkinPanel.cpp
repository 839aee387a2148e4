// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/SkinPanel.h"

#include <QMouseEvent>

#include "skin/SkinAccessibility.h"

namespace velmora {

SkinPanel::SkinPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    installSkinAccessibility();
}

void SkinPanel::mousePressEvent(QMouseEvent* event) {
    // An ignored press goes on to the parent widget.
    if (event->button() == Qt::LeftButton) pressed_ = true;
    else event->ignore();
}

void SkinPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The second press of a double-click arrives as a double-click event and leaves pressed_
    // false, so its release emits no click.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

void SkinPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Other buttons are ignored and go on to the parent, as presses do.
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    else event->ignore();
}

}  // namespace velmora
