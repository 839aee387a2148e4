// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora {

// A read lease on a file open for reading. While it holds, nobody has opened the file for
// writing or truncated it since it was taken, so it still holds every byte read from it after
// that: checking them needs no second read. The system grants it only where nobody has the
// file open for writing (a writable mapping counts), to the file's owner, and on file systems
// that can keep that promise; elsewhere the lease is simply not held and callers read again.
// A writer's open breaks it, and a signal handler lets go at once so that the writer does not
// wait; from then on the lease does not hold.
class ReadLease {
public:
    explicit ReadLease(int fd);
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    ~ReadLease();

    // Taken, and never broken since.
    bool held() const;

private:
    int fd_;
    bool taken_ = false;
};

}  // namespace velmora
