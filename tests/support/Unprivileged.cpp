// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <stdexcept>

namespace velmora::test {

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Loops over partial writes; an error or a zero-length write stops it quietly, and the parent then
// receives a shortened text.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    // Reads until end of file, which arrives once every write end of the pipe is closed.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

std::string dropPrivileges() {
    if (!runningAsRoot()) return {};
    // Groups are dropped before the user id, since a process that has become nobody can no longer
    // change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) return "child: cannot become nobody";
    return {};
}
}  // namespace

bool runningAsRoot() { return ::geteuid() == 0; }

// For a non-root user, the current effective ids.
UserIds unprivilegedUser() { return runningAsRoot() ? UserIds{kNobody, kNoGroup} : UserIds{::geteuid(), ::getegid()}; }

std::string runUnprivileged(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "child: no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "child: cannot fork";
    if (pid == 0) {
        ::close(pipeFds[0]);
        // An empty text means the privileges were dropped, or did not need to be, and the body may
        // run.
        std::string result = dropPrivileges();
        if (result.empty()) {
            try {
                result = body();
            } catch (const std::exception& e) {
                result = std::string("exception: ") + e.what();
            }
        }
        writeAll(pipeFds[1], result);
        ::_exit(0);  // no destructors or exit handlers of the test runner in the child
    }
    ::close(pipeFds[1]);
    // The parent closed its own write end first; otherwise readAll would never see end of file.
    // Reading everything before waitpid keeps a child that fills the pipe from blocking forever.
    const std::string result = readAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The child always leaves with _exit(0), so a signal or any other status means it ended
    // abnormally; the raw status is reported.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child: ended with status " + std::to_string(status);
    return result;
}

void giveToUnprivilegedUser(const std::string& folder) {
    const UserIds user = unprivilegedUser();
    if (::chown(folder.c_str(), user.uid, user.gid) != 0) throw std::runtime_error("cannot hand over " + folder);
}

std::string unprivilegedCommandPrefix() {
    // The same ids as the constants above; the trailing space lets a command follow directly.
    return runningAsRoot() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

}  // namespace velmora::test
