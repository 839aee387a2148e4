// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BalloonHint.h"

#include <QEvent>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace velmora {

// The Qt::ToolTip flag makes the label a window of its own, so it can reach past the dialog's
// edge, while the control as parent still owns and destroys it; the tooltip palette and font give
// it the tooltip's look.
BalloonHint::BalloonHint(QWidget& control) : QLabel(&control, Qt::ToolTip), control_(control) {
    setObjectName(QStringLiteral("BalloonHint"));
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    // Single-shot, so each showHint restarts the full kShownMs instead of adding a second timeout.
    shown_.setSingleShot(true);
    shown_.setInterval(kShownMs);
    connect(&shown_, &QTimer::timeout, this, &QWidget::hide);
    control.installEventFilter(this);
}

void BalloonHint::showHint(const QString& text) {
    setText(text);
    adjustSize();
    QPoint place = control_.mapToGlobal(QPoint(0, control_.height()));
    if (const QScreen* screen = control_.screen()) {
        const QRect room = screen->availableGeometry();
        // room.bottom() + 1 is the first row past the screen's area; if the balloon would reach
        // it, it goes just above the control's top edge instead.
        if (place.y() + height() > room.bottom() + 1) place.setY(control_.mapToGlobal(QPoint(0, 0)).y() - height());
        // The std::max keeps the upper bound from falling below the lower one when the balloon is
        // wider than the screen. Example: room 0..1919, width 300, x 1800 gives 1620.
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
    }
    move(place);
    show();
    shown_.start();
}

bool BalloonHint::eventFilter(QObject* watched, QEvent* event) {
    // The control's own handling is never blocked; the filter only watches.
    if (watched == &control_ && (event->type() == QEvent::Hide || event->type() == QEvent::FocusOut)) hide();
    return QLabel::eventFilter(watched, event);
}

}  // namespace velmora
