// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <memory>

namespace velmora {

// One program at a time for each settings file, so that no two runs overwrite each other's
// settings. The first start holds a lock and listens on a local socket, both in the user's
// runtime folder, which only the user may enter; a later start hands its pictures over that
// socket and ends. A lock left by a killed program names a process that is gone and is taken
// over, with the socket beside it.
class SingleProgram : public QObject {
    Q_OBJECT

public:
    enum class Start {
        First,       // this is the running program now
        HandedOver,  // the running program has the pictures: this start ends
        Alone,       // no runtime folder, or no answer: this start runs by itself
    };

    // key: what makes two starts the same program (the settings file's path). folder: where the
    // lock and the socket go, a folder only the user may enter; empty: the user's runtime folder.
    explicit SingleProgram(const QString& key, QString folder = {}, QObject* parent = nullptr);
    ~SingleProgram() override;

    Start start(const QStringList& pictures);
    // The socket's full path, once there is one.
    QString socketPath() const { return socketPath_; }

    static constexpr int kAnswerMs = 5000;

signals:
    // A later start asked for these pictures (none: only to be shown).
    void picturesArrived(const QStringList& pictures);

private:
    bool listen(const QString& path);
    bool handOver(const QStringList& pictures) const;
    void takeConnections();

    QString name_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    int listening_ = -1;
    QString socketPath_;
};

}  // namespace velmora
