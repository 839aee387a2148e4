// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SwayCommand.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace velmora {

namespace {
// Every message, sent or answered, starts with these six bytes, then a 32-bit length, then a
// 32-bit type.
constexpr std::string_view kMagic = "i3-ipc";
// Message type 0 runs the payload as commands.
constexpr std::uint32_t kRunCommand = 0;
// sway answers at once; a compositor that does not must not hold up the program's window.
constexpr int kAnswerTimeoutMs = 500;
// The answer to one command is a short list of results; more is not sway.
constexpr std::uint32_t kLongestAnswer = 4096;

// Closes the connection on each return path of runSwayCommand.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// send may write only part of the bytes, so it loops; EINTR is retried, and MSG_NOSIGNAL turns a
// closed peer into a failure instead of SIGPIPE.
bool sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Each wait for more bytes is bounded by kAnswerTimeoutMs; a timeout, an error or the peer closing
// before size bytes have come gives false.
bool receiveAll(int fd, char* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, kAnswerTimeoutMs) <= 0) return false;
        const ssize_t n = ::recv(fd, into + got, size - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Length and type are copied in the machine's own byte order; for the command "exit" this gives
// "i3-ipc", length 4, type 0, 14 bytes before the command.
std::string header(std::uint32_t length, std::uint32_t type) {
    std::string bytes(kMagic);
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes.append(reinterpret_cast<const char*>(&type), sizeof type);
    return bytes;
}
}  // namespace

bool runSwayCommand(const std::string& command) {
    const char* path = std::getenv("SWAYSOCK");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A missing or empty $SWAYSOCK means no sway; the path must fit sun_path with its ending zero.
    if (!path || !*path || std::strlen(path) >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path);
    Socket sway{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (sway.fd < 0 || ::connect(sway.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    if (!sendAll(sway.fd, header(static_cast<std::uint32_t>(command.size()), kRunCommand) + command)) return false;

    // The answer's header has the same 14-byte layout: magic, length, type.
    std::array<char, kMagic.size() + 2 * sizeof(std::uint32_t)> answerHeader{};
    if (!receiveAll(sway.fd, answerHeader.data(), answerHeader.size()) ||
        std::string_view(answerHeader.data(), kMagic.size()) != kMagic)
        return false;
    std::uint32_t length = 0;
    std::memcpy(&length, answerHeader.data() + kMagic.size(), sizeof length);
    // A longer announced length is taken as not sway, which also keeps a bad answer from
    // allocating a huge string.
    if (length > kLongestAnswer) return false;
    std::string answer(length, '\0');
    if (!receiveAll(sway.fd, answer.data(), answer.size())) return false;
    // [{"success": true}] — sway writes no space, i3 may.
    return answer.find("\"success\":true") != std::string::npos || answer.find("\"success\": true") != std::string::npos;
}

}  // namespace velmora
