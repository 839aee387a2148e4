// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

#include "shell/Desktop.h"

class QMenu;

namespace velmora {

// One icon in the system tray while the program sits there, with the product hint over it.
// A right click opens the given popup menu at the pointer (the desktop's tray delivers it).
// The icon asks for the window back (restoreRequested) on a double click in an X tray and on
// the one click of a StatusNotifierItem tray; a single click in an X tray does nothing.
// Hidden at start.
//
// The desktop's icon is made only when first shown: Qt decides at that moment, once for the
// whole run, whether it talks to a StatusNotifierItem tray, so a tray that comes after the
// program's start is still used.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    // The tray keeps at most this many characters of a hint.
    static constexpr int kMaxHintLength = 63;
    // Which kind of tray the desktop shows now; without one, the icon acts as in an X tray.
    using KindProbe = std::function<TrayKind()>;

    explicit TrayIcon(QObject* parent = nullptr, KindProbe probe = {});
    ~TrayIcon() override;

    // Adds the icon to the tray or removes it; setting the current value again does nothing.
    void setVisible(bool visible);
    bool isVisible() const { return icon_ && icon_->isVisible(); }
    void setHint(const QString& hint);
    // With the hint switched off the icon has an empty tip.
    void setShowHint(bool show);
    void setIcon(const QIcon& icon);
    void setPopupMenu(QMenu* menu);
    // What the tray shows as the tip.
    QString toolTip() const;

    // The desktop's side of the icon, made at the first call: its clicks arrive through it.
    QSystemTrayIcon& systemIcon();
    // The kind of tray the icon was made for (asked when it was made).
    TrayKind kind() const { return kind_; }

signals:
    void restoreRequested();

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    KindProbe probe_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    TrayKind kind_ = TrayKind::XEmbed;
    QIcon picture_;
    QPointer<QMenu> menu_;
    QString hint_;
    bool showHint_ = true;
};

}  // namespace velmora
