// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/TrayIcon.h"

#include <QMenu>

namespace velmora {

namespace {

// The first characters of text that fit the tray's tip, never splitting a surrogate pair.
QString cutToTipLength(const QString& text) {
    if (text.size() <= TrayIcon::kMaxHintLength) return text;
    int length = TrayIcon::kMaxHintLength;
    if (text.at(length - 1).isHighSurrogate()) --length;
    return text.left(length);
}

}  // namespace

TrayIcon::TrayIcon(QObject* parent, KindProbe probe)
    : QObject(parent), probe_(std::move(probe)) {}

TrayIcon::~TrayIcon() = default;

QSystemTrayIcon& TrayIcon::systemIcon() {
    if (!icon_) {
        kind_ = probe_ ? probe_() : TrayKind::XEmbed;
        icon_ = std::make_unique<QSystemTrayIcon>(picture_);
        icon_->setContextMenu(menu_);
        icon_->setToolTip(toolTip());
        connect(icon_.get(), &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    }
    return *icon_;
}

void TrayIcon::setVisible(bool visible) {
    if (visible != isVisible()) systemIcon().setVisible(visible);
}

void TrayIcon::setHint(const QString& hint) {
    hint_ = hint;
    if (icon_) icon_->setToolTip(toolTip());
}

void TrayIcon::setShowHint(bool show) {
    showHint_ = show;
    if (icon_) icon_->setToolTip(toolTip());
}

void TrayIcon::setIcon(const QIcon& icon) {
    picture_ = icon;
    if (icon_) icon_->setIcon(icon);
}

void TrayIcon::setPopupMenu(QMenu* menu) {
    menu_ = menu;
    if (icon_) icon_->setContextMenu(menu);
}

QString TrayIcon::toolTip() const { return showHint_ ? cutToTipLength(hint_) : QString(); }

// In an X tray a press gives Trigger and the second press of a double click gives DoubleClick
// only, so a double click is one click and one double click. A StatusNotifierItem tray's click
// comes as Trigger alone. The right button's menu is the tray's own doing (the context menu).
void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
    const QSystemTrayIcon::ActivationReason restoring =
        kind_ == TrayKind::StatusNotifier ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
    if (reason == restoring) emit restoreRequested();
}

}  // namespace velmora
