// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SingleProgram.h"

#include <QCryptographicHash>
#include <QFile>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/HandOverMessage.h"

namespace velmora {

namespace {

// Whether the folder is the user's alone: a real folder (no link), the user's, entered by no one else.
bool usersAlone(const QString& folder) {
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Whether the process at the other end of the connection runs as this user.
bool sameUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

}  // namespace

SingleProgram::SingleProgram(const QString& key, QString folder, QObject* parent)
    : QObject(parent),
      name_(QStringLiteral("velmora-") +
            QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16))),
      folder_(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : std::move(folder)),
      server_(std::make_unique<QLocalServer>()) {
    // Only the user may connect; the folder already keeps everyone else out.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(8);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleProgram::takeConnection);
}

SingleProgram::~SingleProgram() = default;

QString SingleProgram::socketPath() const { return server_->fullServerName(); }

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
    // Whatever socket is left there belongs to a program that is gone.
    QLocalServer::removeServer(base);
    return server_->listen(base) ? Start::First : Start::Alone;
}

bool SingleProgram::handOver(const QStringList& pictures) const {
    QLocalSocket socket;
    socket.connectToServer(folder_ + QLatin1Char('/') + name_);
    if (!socket.waitForConnected(kAnswerMs)) return false;
    socket.write(handOverMessage(pictures));
    if (!socket.waitForBytesWritten(kAnswerMs)) return false;
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(kAnswerMs);
}

void SingleProgram::takeConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!sameUser(*socket)) {
            socket->abort();
            continue;
        }
        // A start that says nothing, or too much, is not waited for.
        QTimer::singleShot(kAnswerMs, socket, &QLocalSocket::abort);
        auto message = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [socket, message] {
            *message += socket->readAll();
            if (message->size() > kMaxHandOverBytes) socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, message] {
            *message += socket->readAll();
            if (const auto pictures = readHandOverMessage(*message)) emit picturesArrived(*pictures);
        });
    }
}

}  // namespace velmora
