// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>

class QWidget;
class QWindow;

namespace velmora {

// Keeps each new X window of the program see-through (_NET_WM_WINDOW_OPACITY 0) from its map
// until its first picture has reached the X server. A compositor shows a new X window at once,
// before the program has drawn anything, and XWayland under GNOME's and KDE's compositors
// showed that first frame black. Nothing changes without a compositor or on Wayland.
class FirstPaintReveal : public QObject {
public:
    explicit FirstPaintReveal(QObject* parent = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void veil(QWidget& window);
    void reveal(QWindow* window);

    QSet<QObject*> veiled_;  // windows shown and not yet painted
};

}  // namespace velmora
