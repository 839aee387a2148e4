// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/TrayPresence.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>

#include <X11/Xlib.h>

namespace velmora {

namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
// A watcher that does not answer in this time counts as no tray.
constexpr int kWatcherTimeoutMs = 500;
}  // namespace

// A watcher alone is not a tray: some host (a panel) must show what registers with it.
bool statusNotifierTrayPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kWatcherService)) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, kWatcherTimeoutMs);
    return reply.isValid() && reply.value().variant().toBool();
}

bool xembedTrayPresent() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    const QByteArray selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(DefaultScreen(display));
    const Atom atom = XInternAtom(display, selection.constData(), False);
    return XGetSelectionOwner(display, atom) != None;
}

}  // namespace velmora
