// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/EffectSequence.h"

namespace velmora {

std::vector<OutlineDraw> showSequence(int steps, int frames) {
    std::vector<OutlineDraw> draws;
    int step = 0;
    // With steps 3 and frames 1 the loop draws outlines 0, 1, 0, 2, 1, 2, 3.
    for (int i = 0; i <= steps + frames; ++i) {
        if (i < steps) {
            step = i;
            draws.push_back({step, true});
        }
        if (i >= frames) {
            step = i - frames;
            draws.push_back({step, true});
        }
    }
    // The last step is drawn once more with no pause after it, so the final outline is removed at
    // once.
    draws.push_back({step, false});
    return draws;
}

std::vector<OutlineDraw> hideSequence(int steps, int frames) {
    std::vector<OutlineDraw> draws;
    int step = 0;
    // With steps 3 and frames 1 the loop draws outlines 2, 1, 2, 0, 1, 0.
    for (int i = steps + frames - 1; i >= 0; --i) {
        if (i >= frames) {
            step = i - frames;
            draws.push_back({step, true});
        }
        if (i < steps) {
            step = i;
            draws.push_back({step, true});
        }
    }
    draws.push_back({step, false});
    return draws;
}

}  // namespace velmora
