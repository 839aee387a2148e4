// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and prints the milliseconds from its start to the moment the X server maps
// its first window, then ends it, and prints the processor time (user and system) it had taken
// by then: on a busy machine that one depends less on what else runs. The server says when: MapNotify of a top-level window whose
// _NET_WM_PID is the started process (valgrind runs its program in the same process).
// Run without a window manager, so that top-level windows are the root window's children.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

std::optional<long> windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) !=
        Success)
        return std::nullopt;
    std::optional<long> pid;
    if (data && type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// Errors for windows that are gone by the time we ask about them are expected.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: first_map PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("first_map: no X display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0) return 1;

    // A program that ends or hangs before it shows anything fails the measurement.
    const auto deadline = started + std::chrono::seconds(120);
    const int connection = ConnectionNumber(display);
    std::optional<double> ms;
    while (!ms && std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fputs("first_map: the program ended before it showed a window\n", stderr);
            return 1;
        }
        if (!XPending(display)) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(connection, &readable);
            timeval wait{0, 100000};
            select(connection + 1, &readable, nullptr, nullptr, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        const auto mapped = std::chrono::steady_clock::now();
        if (windowPid(display, event.xmap.window) == child)
            ms = std::chrono::duration<double, std::milli>(mapped - started).count();
    }
    // Ended by a signal it does not catch, so that callgrind still writes what it counted.
    kill(child, SIGTERM);
    rusage used{};
    wait4(child, nullptr, 0, &used);
    if (!ms) {
        std::fputs("first_map: no window within the deadline\n", stderr);
        return 1;
    }
    const auto milliseconds = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    std::printf("%.1f %.1f\n", *ms, milliseconds(used.ru_utime) + milliseconds(used.ru_stime));
    return 0;
}
