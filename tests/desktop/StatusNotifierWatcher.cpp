// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a desktop's tray of the StatusNotifierItem kind (KDE Plasma's, GNOME's with its
// AppIndicator extension, most Wayland panels'), on the session bus it is given: it owns the
// watcher's name, says that a host shows the items, and prints the service of every item that
// registers, one per line. Each line "activate" on its standard input clicks the items once, as
// such a tray does: one Activate call each, no double click; it prints "activated" when the
// items have answered.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        // An item names its service or only its object path; the sender is the service then.
        const QString item = service.startsWith(QLatin1Char('/')) ? message.service() : service;
        items_ << item;
        std::printf("registered %s\n", qPrintable(item));
        std::fflush(stdout);
        emit StatusNotifierItemRegistered(item);
    }
    void RegisterStatusNotifierHost(const QString&) {}

public:
    void activateItems() {
        for (const QString& item : items_) {
            QDBusMessage click = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                                QStringLiteral("org.kde.StatusNotifierItem"),
                                                                QStringLiteral("Activate"));
            click << 0 << 0;
            const QDBusMessage answer = QDBusConnection::sessionBus().call(click, QDBus::Block, 5000);
            if (answer.type() == QDBusMessage::ErrorMessage)
                std::fprintf(stderr, "activate %s: %s\n", qPrintable(item), qPrintable(answer.errorMessage()));
        }
        std::printf("activated\n");
        std::fflush(stdout);
    }

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QStringList items_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Watcher watcher;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                QDBusConnection::ExportAllSignals) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "cannot serve the watcher: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        const ssize_t got = read(STDIN_FILENO, line, sizeof line - 1);
        if (got <= 0) input.setEnabled(false);
        else if (std::strncmp(line, "activate", 8) == 0) watcher.activateItems();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "StatusNotifierWatcher.moc"
