// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include "dialogs/HelpViewer.h"
#include "shell/TrayPresence.h"
#include "widgets/BreakableText.h"

namespace velmora {

namespace {
// Room on a title bar besides the title: a window manager's buttons and edges.
constexpr int kTitleBarButtonsWidth = 120;

// How wide a window must be to show its whole title: the title as a title bar draws it (a
// little larger than the window's own font, often bold) and the title bar's buttons.
int titleBarWidth(const QString& title, QFont font) {
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtonsWidth;
}

const QString kBitmapFilter = QStringLiteral("Bitmap files (*.bmp)");

// A message belongs to the window it speaks for: the window manager keeps it above that window
// and opens it centred over it (without an owner, in the tray, it is centred on the screen). It
// stays modal for the whole program, since the program's work waits on it. Its text is plain,
// whatever a file name in it looks like, and a long path in it wraps, so the box stays inside
// the screen.
void showBox(QMessageBox::Icon icon, const QString& text, QWidget* owner) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), breakableText(text), QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A short message would make a box too narrow for its title beside the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle(), box.font()), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
}

std::optional<QString> chooseSaveName(QWidget* parent, const QString& filter, const QString& suffix,
                                      const QString& suggestedName = QString()) {
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (suggestedName.isEmpty()) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    else dialog.selectFile(suggestedName);  // a file the user did not make: replacing one is asked
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
}  // namespace

// The dialog in front, else the program's window that has the keyboard, else the main window
// while it is on the screen; nothing while the program sits in the tray.
QWidget* QtDesktop::frontWindow() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    if (active && (active->windowType() == Qt::Window || active->windowType() == Qt::Dialog)) return active;
    if (parent_ && parent_->isVisible() && !parent_->isMinimized()) return parent_;
    return nullptr;
}

void QtDesktop::showMessage(const QString& text) { showBox(QMessageBox::NoIcon, text, frontWindow()); }

void QtDesktop::showError(const QString& text) { showBox(QMessageBox::Critical, errorBoxText(text), frontWindow()); }

std::optional<QString> QtDesktop::chooseOpenPicture() {
    const QString name = QFileDialog::getOpenFileName(frontWindow(), QString(), QString(), kBitmapFilter);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> QtDesktop::chooseSavePicture() {
    return chooseSaveName(frontWindow(), kBitmapFilter, QStringLiteral("bmp"));
}

// Qt keeps its first answer about a StatusNotifierItem tray for the whole run, so it is asked
// only once some tray is there: a tray that starts after the program is still found.
bool QtDesktop::hasSystemTray() {
    return (statusNotifierTrayPresent() || xembedTrayPresent()) && QSystemTrayIcon::isSystemTrayAvailable();
}

TrayKind QtDesktop::trayKind() { return statusNotifierTrayPresent() ? TrayKind::StatusNotifier : TrayKind::XEmbed; }

std::optional<QString> QtDesktop::chooseTextFileToOpen() {
    const QString name = QFileDialog::getOpenFileName(frontWindow(), QString(), QString(),
                                                      QStringLiteral("Text files (*.txt);;All files (*)"));
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> QtDesktop::chooseTextFileToSave() {
    return chooseSaveName(frontWindow(), QStringLiteral("Text files (*.txt)"), QStringLiteral("txt"));
}

std::optional<QString> QtDesktop::chooseFileToSave(const QString& suggestedName) {
    return chooseSaveName(frontWindow(), QStringLiteral("All files (*)"), QString(), suggestedName);
}

QString QtDesktop::clipboardText() { return QGuiApplication::clipboard()->text(); }

void QtDesktop::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void QtDesktop::beep() { QApplication::beep(); }

QtDesktop::~QtDesktop() { delete viewer_; }

int QtDesktop::runModal(QDialog& dialog) { return dialog.exec(); }

// The viewer stands over the modal dialog that asked for help, if any, so that dialog does
// not block it; otherwise over the main window.
void QtDesktop::openHelp(const QString& topic) {
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = parent_;
    if (!viewer_) viewer_ = new HelpViewer(owner);
    else if (viewer_->parentWidget() != owner) viewer_->setParent(owner, viewer_->windowFlags());
    viewer_->showTopic(helpFile_, topic);
}

}  // namespace velmora
