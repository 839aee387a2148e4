// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>
#include <unordered_map>

#include "shell/XFrameCounter.h"

class QWidget;
class QWindow;

namespace velmora {

// Keeps each new X window of the program off the screen from its map until its first picture
// is in it. A compositor shows a new X window at once, before anything is drawn, and under
// XWayland GNOME's and KDE's compositors showed that first frame black. The window is held
// back two ways, as compositors differ: mapped see-through (_NET_WM_WINDOW_OPACITY 0), which
// KWin and X compositors honour, and inside an unfinished frame of its frame counter, which
// mutter waits for. Nothing changes without a compositor or on Wayland.
class FirstPaintReveal : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FirstPaintReveal(QObject* parent = nullptr);
    ~FirstPaintReveal() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Held {
        std::unique_ptr<XFrameCounter> frames;
        bool veiled = false;  // shown, not yet painted
    };

    void veil(QWindow& window);
    void reveal(QWindow* window);
    bool isVeiled(QObject* window) const;

    std::unordered_map<QObject*, Held> windows_;
    unsigned frameDrawnAtom_ = 0;
    unsigned frameTimingsAtom_ = 0;
};

}  // namespace velmora
