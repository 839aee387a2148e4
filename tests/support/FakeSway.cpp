// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeSway.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace velmora::test {

namespace {
// Each message starts with 14 bytes: the six-byte magic, then the payload length and the type as
// native 32-bit integers.
constexpr std::size_t kHeaderSize = 6 + 2 * sizeof(std::uint32_t);  // "i3-ipc", length, type

// Loops because one read may return fewer bytes than asked; gives false on end of stream or an
// error.
bool readExactly(int fd, char* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Frames a reply the way answerClient reads a request, integers in host byte order.
std::string message(std::uint32_t type, const std::string& payload) {
    std::string bytes = "i3-ipc";
    const auto length = static_cast<std::uint32_t>(payload.size());
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    bytes.append(reinterpret_cast<const char*>(&type), sizeof type);
    return bytes + payload;
}
}  // namespace

// sun_path must hold the path and its terminating zero; the pipe lets the destructor wake the
// serving thread.
FakeSway::FakeSway(std::string path, Answer answer) : path_(std::move(path)), answer_(answer) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path_.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0 || ::pipe(stopPipe_) != 0)
        throw std::runtime_error("cannot listen at " + path_);
    thread_ = std::thread([this] { serve(); });
}

FakeSway::~FakeSway() {
    (void)!::write(stopPipe_[1], "x", 1);
    thread_.join();
    ::close(listener_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
    ::unlink(path_.c_str());
}

// Clients are answered one at a time; if the stop pipe is ready the loop returns, whatever waits
// on the listener.
void FakeSway::serve() {
    for (;;) {
        std::array<pollfd, 2> wait{{{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}}};
        if (::poll(wait.data(), wait.size(), -1) < 0) return;
        if (wait[1].revents) return;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answerClient(client);
        ::close(client);
    }
}

void FakeSway::answerClient(int client) {
    std::array<char, kHeaderSize> header{};
    if (!readExactly(client, header.data(), header.size()) || std::memcmp(header.data(), "i3-ipc", 6) != 0) return;
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    std::memcpy(&length, header.data() + 6, sizeof length);
    std::memcpy(&type, header.data() + 10, sizeof type);
    std::string payload(length, '\0');
    if (!readExactly(client, payload.data(), payload.size())) return;
    {
        // The command is recorded and waiters woken before any reply, so awaitCommand sees it even
        // when the answer is Silent.
        const std::lock_guard lock(mutex_);
        commands_.push_back(payload);
    }
    received_.notify_all();
    if (answer_ == Answer::Silent) {
        // Holds the connection open without a word until the client gives up and closes it.
        pollfd gone{client, POLLIN, 0};
        ::poll(&gone, 1, 5000);
        return;
    }
    // The reply carries the request's type; Done reports success, any other non-silent answer a
    // failure.
    const std::string reply = answer_ == Answer::Done
                                  ? R"([{"success":true}])"
                                  : R"([{"success":false,"parse_error":false,"error":"No matching node."}])";
    const std::string bytes = message(type, reply);
    (void)!::write(client, bytes.data(), bytes.size());
}

// Waits up to ms milliseconds for a first command and returns the earliest one received, leaving
// it in the list.
std::optional<std::string> FakeSway::awaitCommand(int ms) {
    std::unique_lock lock(mutex_);
    if (!received_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !commands_.empty(); }))
        return std::nullopt;
    return commands_.front();
}

std::vector<std::string> FakeSway::commands() {
    const std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so the serving thread may go on adding.
    return commands_;
}

}  // namespace velmora::test
