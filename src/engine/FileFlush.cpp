// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FileFlush.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace velmora {

namespace {

std::atomic<int> flushesBeforeFailure{0};
std::atomic<int> failureError{0};

// The error a test asked this flush to fail with, or 0.
int planFailure() {
    if (flushesBeforeFailure.load() <= 0) return 0;
    return flushesBeforeFailure.fetch_sub(1) == 1 ? failureError.load() : 0;
}

int outcome(int result) { return result == 0 ? 0 : errno; }

}  // namespace

int flushData(int fd) {
    if (const int error = planFailure()) return error;
    return outcome(::fdatasync(fd));
}

int flushFolder(int fd) {
    if (const int error = planFailure()) return error;
    return outcome(::fsync(fd));
}

void failFlushForTest(int nth, int error) {
    failureError = error;
    flushesBeforeFailure = nth;
}

}  // namespace velmora
