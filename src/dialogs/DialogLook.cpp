// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/DialogLook.h"

#include <QEvent>
#include <QTimer>

#include "anim/TiledBackground.h"
#include "skin/Look.h"

namespace velmora {

namespace {

// Brings a dialog that a window manager minimised straight back to the screen, and one it
// maximised or made full-screen back to its one size: a compositor's own title bar may offer
// Maximize whatever the window's hints say (GNOME's, Qt's own on Wayland), and a fixed-size
// dialog would move to a corner of the screen. Found again by its name: a class without its own
// meta-object cannot be told apart by findChild's type.
class StayInNormalState : public QObject {
public:
    static constexpr const char* kName = "StayInNormalState";
    explicit StayInNormalState(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
        setObjectName(QLatin1String(kName));
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::WindowStateChange && (dialog_.windowState() & kUnwanted))
            QTimer::singleShot(0, &dialog_, [dialog = &dialog_] {
                if (!(dialog->windowState() & kUnwanted)) return;
                dialog->setWindowState(dialog->windowState() & ~kUnwanted);
                dialog->show();
                dialog->raise();
                dialog->activateWindow();
            });
        return false;
    }

private:
    static constexpr Qt::WindowStates kUnwanted{Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen};
    QWidget& dialog_;
};

}  // namespace

void addTiledBackground(QWidget& dialog) {
    new TiledBackground(dialog, QPixmap::fromImage(lookPicture(QStringLiteral("tile.bmp"))));
}

EtchedBorder* addEtchedBorder(QWidget& dialog, QRect place, EtchedBorder::Shape shape) {
    auto* border = new EtchedBorder(shape, &dialog);
    border->setGeometry(place);
    border->lower();
    if (auto* background = dialog.findChild<TiledBackground*>(QString(), Qt::FindDirectChildrenOnly)) background->lower();
    return border;
}

QSize clientSizeAround(QRect controls) {
    return {controls.right() + 1 + kDialogMargin, controls.bottom() + 1 + kDialogMargin};
}

void fixDialogSize(QWidget& dialog, QSize client) {
    // A window manager may offer to move and close a dialog, no more: minimising one would take
    // it off the screen with the program held behind it and no tray icon to bring it back. Some
    // (openbox) offer to minimise any window whatever its hints say: a dialog comes straight back,
    // and so from Maximize.
    const Qt::WindowFlags flags =
        (dialog.windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)) |
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (flags != dialog.windowFlags()) dialog.setWindowFlags(flags);  // a shown window would hide
    if (!dialog.findChild<QObject*>(QLatin1String(StayInNormalState::kName), Qt::FindDirectChildrenOnly))
        new StayInNormalState(dialog);
    dialog.setFixedSize(client);
}

}  // namespace velmora
