// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ReadLease.h"

#include <fcntl.h>
#include <sys/vfs.h>

#include <cerrno>
#include <csignal>

namespace velmora {

namespace {

// A FUSE file system's own process may change a file without opening it through the kernel.
constexpr decltype(statfs::f_type) kFuseMagic = 0x65735546;

// The lease of the file the signal names is being broken: letting go now ends the writer's
// wait. Only async-signal-safe calls here.
void letGoOfBrokenLease(int, siginfo_t* info, void*) {
    const int saved = errno;
    ::fcntl(info->si_fd, F_SETLEASE, F_UNLCK);
    errno = saved;
}

// The signal a lease break raises: a real-time one, which queues, so that leases broken
// together each get theirs, and which tells which file. Taken only where nothing else in the
// process handles it; 0 when it cannot be had, and then no lease is taken.
int leaseBreakSignal() {
    static const int signal = [] {
        const int candidate = SIGRTMAX - 1;
        struct sigaction current {};
        if (::sigaction(candidate, nullptr, &current) != 0) return 0;
        const bool unused = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
        if (!unused) return 0;
        struct sigaction action {};
        action.sa_sigaction = letGoOfBrokenLease;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        return ::sigaction(candidate, &action, nullptr) == 0 ? candidate : 0;
    }();
    return signal;
}

bool onFuse(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) != 0 || fs.f_type == kFuseMagic;
}

}  // namespace

ReadLease::ReadLease(int fd) : fd_(fd) {
    const int signal = leaseBreakSignal();
    taken_ = signal != 0 && !onFuse(fd) && ::fcntl(fd, F_SETSIG, signal) == 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
}

// Explicitly, since a child process may share the open file and keep it alive.
ReadLease::~ReadLease() {
    if (taken_) ::fcntl(fd_, F_SETLEASE, F_UNLCK);
}

bool ReadLease::held() const { return taken_ && ::fcntl(fd_, F_GETLEASE) == F_RDLCK; }

}  // namespace velmora
