// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

#include "dialogs/DialogDesktop.h"
#include "shell/MainSkin.h"

class QAction;
class QMenu;
class QTimer;

namespace velmora {

class AboutDialog;
class Desktop;
class ExtractDialog;
class FirstOpenDialog;
class GifAnimator;
class HideDialog;
class LanguagePacks;
class MainController;
class OptionsDialog;
class QtTranslations;
class TrayIcon;
class TrayMinimizer;

// The borderless, always-on-top main window: the washing-machine skin with its buttons,
// captions and drum, the popup menu on right-click, and the commands behind them.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The drum's animator, when given, becomes the window's drum (GIFImage) over the drum area.
    MainWindow(MainController& controller, Desktop& desktop, GifAnimator* drum = nullptr, QWidget* parent = nullptr);

    QMenu* popupMenu() const { return menu_; }
    // The menu's items, in menu order; the Language item opens the submenu of languagePacks().
    QAction* openAction() const { return openAction_; }
    QAction* hideAction() const { return hideAction_; }
    QAction* extractAction() const { return extractAction_; }
    QAction* closeAction() const { return closeAction_; }
    QAction* languageAction() const { return languageAction_; }
    QAction* minimizeAction() const { return minimizeAction_; }
    QAction* optionsAction() const { return optionsAction_; }
    QAction* helpAction() const { return helpAction_; }
    QAction* aboutAction() const { return aboutAction_; }
    QAction* exitAction() const { return exitAction_; }
    LanguagePacks* languagePacks() const { return languages_; }
    // The dialogs, each built, with the texts of the moment, the first time it is asked for.
    HideDialog* hideDialog() const;
    ExtractDialog* extractDialog() const;
    OptionsDialog* optionsDialog() const;
    FirstOpenDialog* firstOpenDialog() const;
    AboutDialog* aboutDialog() const;
    const MainSkin& skin() const { return skin_; }

    TrayIcon* trayIcon() const { return trayIcon_; }

    void optionsCommand();
    void hideCommand();
    void extractCommand();
    void aboutCommand();

    // The window's own commands, for its image buttons and the product-name label: Minimize
    // goes to the tray; Hide and Extract run their menu items while the menu offers them and
    // beep otherwise; Exit and the label run Exit and About.
    void minimizeButtonClicked();
    void hideButtonClicked();
    void extractButtonClicked();
    void exitButtonClicked();
    void productLabelClicked();

    // Files named on the command line (a file manager's "Open with"), opened after the show
    // step like files dropped on the drum; the window stays on the screen for them.
    void openStartFiles(const QStringList& fileNames);
    // A later start of the program handed over its pictures (none: it only asked to be shown):
    // the window comes forward, back from the tray too, and opens them once no dialog is up.
    void takeFromAnotherStart(const QStringList& fileNames);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* addItem(const char* name, const QKeySequence& shortcut, void (MainWindow::*command)());
    std::array<QAction*, 10> menuActions() const;
    void applyTexts();
    void applyTipsTexts() const;
    TextLookup textLookup() const;
    // The window as the parent of the dialogs its const accessors build.
    MainWindow* owner() const { return const_cast<MainWindow*>(this); }
    void showLoadedState(bool loaded);
    // While a dialog is hidden for its operation, no command may start.
    void blockCommands(bool blocked);
    void setMenuPictures();
    void drumClicked();
    // Shift+F10 and the Menu key: the popup menu, under the window's top edge.
    void menuKeyPressed();
    void openCommand();
    void closeCommand();
    void helpCommand();
    void minimizeCommand();
    void exitCommand();
    void runItemOrBeep(QAction* item);
    void openHandedOverFiles();

    MainController& controller_;
    Desktop& desktop_;

    QMenu* menu_;
    QAction* openAction_;
    QAction* hideAction_;
    QAction* extractAction_;
    QAction* closeAction_;
    QAction* languageAction_;
    QAction* minimizeAction_;
    QAction* optionsAction_;
    QAction* helpAction_;
    QAction* aboutAction_;
    QAction* exitAction_;
    MainSkin skin_;
    // Built on first use: a start shows none of them, unless the tips are on.
    mutable HideDialog* hide_ = nullptr;
    mutable ExtractDialog* extract_ = nullptr;
    mutable OptionsDialog* options_ = nullptr;
    mutable FirstOpenDialog* tips_ = nullptr;
    mutable AboutDialog* about_ = nullptr;
    LanguagePacks* languages_;
    QtTranslations* qtWords_;
    TrayIcon* trayIcon_;
    TrayMinimizer* trayMinimizer_;
    QStringList handedOver_;  // pictures of later starts, waiting for the dialog that is up
    QTimer* handOverRetry_;
    bool shown_ = false;
    bool blocked_ = false;
};

}  // namespace velmora
