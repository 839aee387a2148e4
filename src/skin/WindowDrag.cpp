// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/WindowDrag.h"

#include <cstdlib>

namespace velmora {

WindowDrag::WindowDrag(QPoint pressGlobal, QPoint pressInWindow, QSize windowSize, int tolerance)
    : pressGlobal_(pressGlobal), pressInWindow_(pressInWindow), windowSize_(windowSize), tolerance_(tolerance) {}

std::optional<QRect> WindowDrag::pointerMoved(QPoint pointer) {
    const QPoint travel = pointer - pressGlobal_;
    // Within the tolerance on both axes there is no frame: with tolerance 5, a travel of (5, -3)
    // gives none and (6, 0) gives one.
    if (std::abs(travel.x()) <= tolerance_ && std::abs(travel.y()) <= tolerance_) return std::nullopt;
    // Keeps the press point under the pointer. The frame is kept for frame() at the release;
    // moving back within the tolerance leaves the last frame as it was.
    frame_ = QRect(pointer - pressInWindow_, windowSize_);
    return frame_;
}

}  // namespace velmora
