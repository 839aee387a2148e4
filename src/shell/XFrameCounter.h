// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace velmora {

// An X window's frame counter, the extended _NET_WM_SYNC_REQUEST_COUNTER that window managers
// such as mutter read: while its value is odd the program is drawing a frame and the manager
// shows nothing new of the window; once it is even the frame is complete. Kept apart from the
// Qt code because Xlib's names (Expose, None …) clash with Qt's.
class XFrameCounter {
public:
    // Adds the counter beside the basic one Qt gives the window; does nothing where Qt gave
    // none (the window manager asked for no counter) or the server cannot count.
    explicit XFrameCounter(unsigned long window);
    ~XFrameCounter();
    XFrameCounter(const XFrameCounter&) = delete;
    XFrameCounter& operator=(const XFrameCounter&) = delete;

    void beginFrame();
    void endFrame();

private:
    void advance();

    unsigned long counter_ = 0;
    std::int64_t value_ = 0;
};

}  // namespace velmora
