// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace velmora {

// Gives each opaque top-level X window of the program its palette's window colour as the X
// background before it is mapped. Qt's X windows have none, and a compositor that shows a new
// window at once (KWin's and mutter's XWayland) shows it black until the program's first paint;
// with a background the X server fills it first. Does nothing on other platforms.
class FirstFrameBackground : public QObject {
public:
    explicit FirstFrameBackground(QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velmora
