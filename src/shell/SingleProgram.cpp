// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SingleProgram.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "shell/HandOverMessage.h"

namespace velmora {

namespace {

constexpr int kPendingStarts = 8;

// Whether the folder is the user's alone: a real folder (no link), the user's, entered by no one else.
bool usersAlone(const QString& folder) {
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The socket's address; nothing where the path is too long for one.
std::optional<sockaddr_un> addressOf(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

const sockaddr* asSocketAddress(const sockaddr_un& address) { return reinterpret_cast<const sockaddr*>(&address); }

// Whether the process at the other end of the connection runs as this user.
bool sameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// Sends all of message on a non-blocking socket before the deadline.
bool sendAll(int fd, const QByteArray& message, const QDeadlineTimer& deadline) {
    for (qsizetype done = 0; done < message.size();) {
        const ssize_t sent = ::send(fd, message.constData() + done, static_cast<std::size_t>(message.size() - done), MSG_NOSIGNAL);
        if (sent > 0) {
            done += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent == 0 || errno != EAGAIN) return false;
        pollfd writable{fd, POLLOUT, 0};
        if (::poll(&writable, 1, static_cast<int>(deadline.remainingTime())) == 0) return false;
    }
    return true;
}

// One later start's message, read as it comes, handed on whole when that start closes its end.
// A start that says nothing, or too much, is not waited for.
class Arrival : public QObject {
public:
    Arrival(int fd, std::function<void(const QByteArray&)> whole, QObject* parent)
        : QObject(parent), fd_(fd), notifier_(fd, QSocketNotifier::Read, this), whole_(std::move(whole)) {
        connect(&notifier_, &QSocketNotifier::activated, this, &Arrival::readSome);
        QTimer::singleShot(SingleProgram::kAnswerMs, this, &Arrival::end);
    }
    ~Arrival() override {
        notifier_.setEnabled(false);
        ::close(fd_);
    }

private:
    void readSome() {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got > 0) {
                message_.append(buffer, got);
                if (message_.size() > kMaxHandOverBytes) return end();
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && errno == EAGAIN) return;
            if (got == 0) whole_(message_);
            return end();
        }
    }
    void end() {
        notifier_.setEnabled(false);
        deleteLater();
    }

    int fd_;
    QSocketNotifier notifier_;
    std::function<void(const QByteArray&)> whole_;
    QByteArray message_;
};

}  // namespace

SingleProgram::SingleProgram(const QString& key, QString folder, QObject* parent)
    : QObject(parent),
      name_(QStringLiteral("velmora-") +
            QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16))),
      folder_(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : std::move(folder)) {}

// The socket goes before the lock, so that the next first start finds neither.
SingleProgram::~SingleProgram() {
    if (listening_ < 0) return;
    ::unlink(QFile::encodeName(socketPath_).constData());
    ::close(listening_);
}

SingleProgram::Start SingleProgram::start(const QStringList& pictures) {
    if (folder_.isEmpty() || !usersAlone(folder_)) return Start::Alone;
    const QString base = folder_ + QLatin1Char('/') + name_;
    lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);  // stale only when its process is gone, never by age
    const QDeadlineTimer deadline(kAnswerMs);
    while (!lock_->tryLock(0)) {
        // Another start holds the lock: it listens, or is about to.
        if (lock_->error() != QLockFile::LockFailedError) return Start::Alone;
        if (handOver(pictures)) return Start::HandedOver;
        if (deadline.hasExpired()) return Start::Alone;
        QThread::msleep(50);
    }
    return listen(base) ? Start::First : Start::Alone;
}

// Plain system sockets rather than Qt Network, whose libraries (and theirs) would load at every
// start for this alone.
bool SingleProgram::listen(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const std::optional<sockaddr_un> address = addressOf(name);
    if (!address) return false;
    ::unlink(name.constData());  // whatever socket is left there belongs to a program that is gone
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Only the user may connect; the folder already keeps everyone else out.
    if (::bind(fd, asSocketAddress(*address), sizeof *address) != 0 || ::chmod(name.constData(), 0600) != 0 ||
        ::listen(fd, kPendingStarts) != 0) {
        ::unlink(name.constData());
        ::close(fd);
        return false;
    }
    listening_ = fd;
    socketPath_ = path;
    auto* incoming = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(incoming, &QSocketNotifier::activated, this, &SingleProgram::takeConnections);
    return true;
}

bool SingleProgram::handOver(const QStringList& pictures) const {
    const std::optional<sockaddr_un> address = addressOf(QFile::encodeName(folder_ + QLatin1Char('/') + name_));
    if (!address) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A full queue of waiting starts refuses at once (EAGAIN): the caller tries again.
    const bool sent = ::connect(fd, asSocketAddress(*address), sizeof *address) == 0 &&
                      sendAll(fd, handOverMessage(pictures), QDeadlineTimer(kAnswerMs));
    ::close(fd);
    return sent;
}

void SingleProgram::takeConnections() {
    for (;;) {
        const int fd = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // none waiting
        }
        if (!sameUser(fd)) {
            ::close(fd);
            continue;
        }
        new Arrival(fd, [this](const QByteArray& message) {
            if (const auto pictures = readHandOverMessage(message)) emit picturesArrived(*pictures);
        }, this);
    }
}

}  // namespace velmora
