// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/AboutDialog.h"

#include <QFile>

#include "anim/GifAnimator.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EnterKeys.h"
#include "dialogs/FlatButton.h"
#include "engine/Version.h"
#include "dialogs/HelpKey.h"
#include "skin/SkinLabel.h"
#include "widgets/DialogFont.h"
#include "widgets/ScreenPlacement.h"

namespace velmora {

namespace {

// The emblem is built into the program, so the box never depends on a file beside it.
QByteArray emblemGif() {
    // A Qt resource path: the file is read from data built into the program.
    QFile file(QStringLiteral(":/look/about.gif"));
    // A failed open gives an empty array rather than an exception.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

AboutDialog::AboutDialog(DialogDesktop& desktop, QWidget* parent) : QDialog(parent), desktop_(desktop) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(dialogFont());
    // Fixes the client area at 307 x 256. fixDialogSize also takes the minimise and maximise hints
    // out of the flags set above.
    fixDialogSize(*this, {307, 256});
    placeOnScreen(*this, {192, 107});
    // The hook shows and hides the box with the window effect.
    effectHook_.setAnimateOnShow(true);
    effectHook_.setAnimateOnHide(true);

    addTiledBackground(*this);
    // The background is added first: a widget created later lies above its siblings, and
    // addEtchedBorder lowers the background beneath the border only if it already exists.
    addEtchedBorder(*this, {8, 3, 289, 214});

    emblem_ = new GifAnimator(this);
    emblem_->setObjectName(QStringLiteral("GIFAnimator1"));
    emblem_->setAutoSize(false);
    emblem_->setGeometry(16, 20, 49, 57);
    emblem_->setAccessibleName(QStringLiteral("Velmora"));
    const QByteArray gif = emblemGif();
    try {
        // The span only views gif, a local that lives until the constructor ends.
        emblem_->loadFromData(
            {reinterpret_cast<const std::uint8_t*>(gif.constData()), static_cast<std::size_t>(gif.size())});
    } catch (const std::exception&) {
        // Without its emblem the box still says what it has to.
    }

    // Every control gets this as its parent, so Qt deletes it with the dialog.
    auto* name = new SkinLabel(this);
    name->setObjectName(QStringLiteral("SkinLabel1"));
    name->move(72, 16);
    QFont nameFont = dialogFont();
    nameFont.setPixelSize(13);
    name->setFont(nameFont);
    name->setStyle(SkinLabel::Style::Raised);
    name->setCaption(QString::fromLatin1(programTitle));

    // button() finds the buttons by object names such as "OKButton" and "HelpButton".
    auto* ok = new FlatButton(QStringLiteral("OKButton"), QStringLiteral("button_ok.png"), {8, 224, 140, 25}, this);
    ok->setText(QStringLiteral("OK"));
    auto* help =
        new FlatButton(QStringLiteral("HelpButton"), QStringLiteral("button_help.png"), {152, 224, 143, 25}, this);
    help->setText(QStringLiteral("Help"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    makeDefaultButton(*this, *ok);
    // Capturing this is bounded by the connection's context object, so the lambda runs only while
    // the dialog exists.
    connect(help, &QPushButton::clicked, this, [this] { desktop_.openHelp(QStringLiteral("ID_01")); });
    addHelpKey(*this, *help);
}

// Returns nullptr when no child push button has that object name.
QPushButton* AboutDialog::button(const char* name) const { return findChild<QPushButton*>(QLatin1String(name)); }

}  // namespace velmora
