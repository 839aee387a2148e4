// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the processor time a 2000 ms timed wait costs, against the wall time it lasts.
#include <QApplication>

#include <chrono>
#include <cstdio>

#include "CpuTime.h"
#include "shell/TimedWait.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const double cpuBefore = cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    velmora::waitMs(2000);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = cpuSeconds() - cpuBefore;
    std::printf("waitMs(2000): wall %.3f s, processor %.4f s, %.2f %% of one core (aim < 5 %%)\n", wall, cpu,
                100.0 * cpu / wall);
    return 0;
}
