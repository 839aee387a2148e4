// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <utility>

#include "dialogs/AboutDialog.h"
#include "dialogs/ExtractDialog.h"
#include "dialogs/FirstOpenDialog.h"
#include "dialogs/HideDialog.h"
#include "dialogs/TextRows.h"
#include "shell/AccessibleMainWindow.h"
#include "shell/Desktop.h"
#include "shell/KeyboardReturn.h"
#include "shell/LanguagePacks.h"
#include "settings/IniStore.h"
#include "shell/MainController.h"
#include "shell/QtTranslations.h"
#include "shell/TrayIcon.h"
#include "shell/TrayMinimizer.h"
#include "dialogs/OptionsDialog.h"
#include "anim/GifAnimator.h"
#include "dialogs/LanguageKeys.h"
#include "engine/Version.h"
#include "skin/FileDropTarget.h"
#include "skin/ImageBtn.h"
#include "skin/Look.h"
#include "skin/SkinLabel.h"
#include "skin/SkinPanel.h"
#include "widgets/DialogFont.h"
#include "widgets/ScreenPlacement.h"

namespace velmora {

namespace {
// How often pictures handed over by a later start look for the window free of dialogs.
constexpr int kHandOverRetryMs = 250;
}  // namespace

MainWindow::MainWindow(MainController& controller, Desktop& desktop, GifAnimator* drum, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), controller_(controller),
      desktop_(desktop), menu_(new QMenu(this)), skin_(*this, drum) {
    setObjectName(QStringLiteral("MainForm"));
    setFont(dialogFont());
    setFixedSize(223, 299);
    placeOnScreen(*this, {232, 155});

    // The order of the addItem calls is the menu's order, and menuKeyPressed relies on that order
    // to pick its first item.
    openAction_ = addItem("OpenFile_Menu", QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::openCommand);
    hideAction_ = addItem("HideInfo_Menu", QKeySequence(Qt::CTRL | Qt::Key_H), &MainWindow::hideCommand);
    extractAction_ = addItem("ExtractInfo_Menu", QKeySequence(Qt::CTRL | Qt::Key_E), &MainWindow::extractCommand);
    closeAction_ = addItem("CloseFile_Menu", QKeySequence(Qt::ALT | Qt::Key_C), &MainWindow::closeCommand);
    menu_->addSeparator();
    // The Language submenu gets its title through languageAction_ in applyTexts. LanguagePacks
    // fills its items only on the first show.
    QMenu* languages = menu_->addMenu(QString());
    languageAction_ = languages->menuAction();
    languageAction_->setObjectName(QStringLiteral("Language_Menu"));
    languages_ = new LanguagePacks(controller_, *languages);
    minimizeAction_ = addItem("Minimize_Menu", {}, &MainWindow::minimizeCommand);
    optionsAction_ = addItem("Options_Menu", QKeySequence(Qt::ALT | Qt::Key_O), &MainWindow::optionsCommand);
    helpAction_ = addItem("Help_Menu", QKeySequence(Qt::Key_F1), &MainWindow::helpCommand);
    aboutAction_ = addItem("About_Menu", {}, &MainWindow::aboutCommand);
    menu_->addSeparator();
    exitAction_ = addItem("Exit_Menu", QKeySequence(Qt::ALT | Qt::Key_X), &MainWindow::exitCommand);
    menu_->setAccessibleName(QStringLiteral("Velmora"));  // what a screen reader calls its window
    setMenuPictures();

    // The tray kind is asked of the desktop each time the icon needs it, not fixed when the icon
    // is made.
    trayIcon_ = new TrayIcon(this, [this] { return desktop_.trayKind(); });
    trayIcon_->setHint(QString::fromLatin1(programTitle));
    trayIcon_->setIcon(QApplication::windowIcon());
    trayIcon_->setPopupMenu(menu_);
    trayMinimizer_ = new TrayMinimizer(*this, *trayIcon_, controller_, desktop_, this);
    // A request from the tray icon to come back goes to the same minimiser that serves the
    // Minimize item and button.
    connect(trayIcon_, &TrayIcon::restoreRequested, trayMinimizer_, &TrayMinimizer::restoreFromTray);
    // Each menu item starts with an empty caption. applyTexts fills the captions here and again on
    // each textsChanged, so it must run after every item, the skin and qtWords_ exist, because it
    // uses all of them.
    new KeyboardReturn(*this);
    // This is measured with the window's font, so it must come after the setFont call above.
    controller_.setRewrap(textBoxRewrap(font()));
    qtWords_ = new QtTranslations(this);
    // The timer is single-shot: openHandedOverFiles restarts it on each try that finds a dialog
    // up, so it only ticks while pictures wait.
    handOverRetry_ = new QTimer(this);
    handOverRetry_->setSingleShot(true);
    handOverRetry_->setInterval(kHandOverRetryMs);
    connect(handOverRetry_, &QTimer::timeout, this, &MainWindow::openHandedOverFiles);
    applyTexts();
    connect(&controller_, &MainController::textsChanged, this, &MainWindow::applyTexts);
    // It is called once before the connect so the menu starts in the no-picture state: Open shown,
    // and Hide, Extract and Close hidden.
    showLoadedState(false);
    connect(&controller_, &MainController::loadedChanged, this, &MainWindow::showLoadedState);

    connect(skin_.productLabel, &SkinLabel::clicked, this, &MainWindow::productLabelClicked);
    connect(skin_.minimizeBtn, &ImageBtn::clicked, this, &MainWindow::minimizeButtonClicked);
    connect(skin_.hideBtn, &ImageBtn::clicked, this, &MainWindow::hideButtonClicked);
    connect(skin_.extractBtn, &ImageBtn::clicked, this, &MainWindow::extractButtonClicked);
    connect(skin_.exitBtn, &ImageBtn::clicked, this, &MainWindow::exitButtonClicked);
    connect(skin_.drumPanel, &SkinPanel::clicked, this, &MainWindow::drumClicked);
    // Both kinds of click land in drumClicked, which ignores them while an operation runs.
    connect(skin_.drumPanel, &SkinPanel::doubleClicked, this, &MainWindow::drumClicked);
    new AccessibleMainWindow(*this, *skin_.drumPanel, controller_);
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &MainWindow::menuKeyPressed);
}

// menu_->addAction makes the action a child of the menu, so the menu owns it and the window only
// adds it for its shortcut. An empty shortcut, as for Minimize and About, leaves the item without
// keys.
QAction* MainWindow::addItem(const char* name, const QKeySequence& shortcut, void (MainWindow::*command)()) {
    QAction* action = menu_->addAction(QString());
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);  // the shortcut works while the menu is closed
    connect(action, &QAction::triggered, this, command);
    return action;
}

// This must list every top-level item, in menu order, for blockCommands to disable them all; a new
// item also needs the array's size raised.
std::array<QAction*, 10> MainWindow::menuActions() const {
    return {openAction_,     hideAction_,    extractAction_, closeAction_, languageAction_,
            minimizeAction_, optionsAction_, helpAction_,    aboutAction_, exitAction_};
}

// The lambda reads the controller's texts on each call, so a dialog built once still shows a
// language chosen later.
TextLookup MainWindow::textLookup() const {
    return [this](const QString& key) { return controller_.texts().text(key); };
}

// The dialog is built once, with the window as parent, and the const accessor writes the mutable
// pointer. The callbacks reach the controller only when the dialog calls them, not now.
HideDialog* MainWindow::hideDialog() const {
    if (hide_) return hide_;
    hide_ = new HideDialog(desktop_, textLookup(),
                           {[this](std::int32_t step, ColorValue base) { controller_.rememberStepAndColor(step, base); },
                            [this](const std::string& password, const std::vector<std::string>& lines) {
                                return controller_.hideInfo(password, lines);
                            },
                            [this](std::int32_t step) { return controller_.messageRoom(step); },
                            [this] { return controller_.settings().seal; }},
                           owner());
    // While the dialog reports that it is working, the window holds back its commands; the
    // connection is made only once, as the dialog is.
    connect(hide_, &OperationDialog::working, owner(), &MainWindow::blockCommands);
    return hide_;
}

ExtractDialog* MainWindow::extractDialog() const {
    if (extract_) return extract_;
    extract_ = new ExtractDialog(desktop_, textLookup(),
                                 {[this](const std::string& password) { return controller_.extractInfo(password); },
                                  [this] { controller_.finishExtract(); }, [this] { return controller_.carrierSealed(); },
                                  [this] { return controller_.holdsExtractedFile(); },
                                  [this] { controller_.saveExtractedFile(); }},
                                 owner());
    connect(extract_, &OperationDialog::working, owner(), &MainWindow::blockCommands);
    return extract_;
}

OptionsDialog* MainWindow::optionsDialog() const {
    // It is built with the policy of a default Settings; optionsCommand hands it the current
    // policy each time it opens.
    if (!options_) options_ = new OptionsDialog(textLookup(), Settings{}.outputPolicy, owner());
    return options_;
}

FirstOpenDialog* MainWindow::firstOpenDialog() const {
    if (tips_) return tips_;
    tips_ = new FirstOpenDialog(desktop_, owner());
    // This runs after tips_ is set, because applyTipsTexts writes through it.
    applyTipsTexts();
    return tips_;
}

AboutDialog* MainWindow::aboutDialog() const {
    if (!about_) about_ = new AboutDialog(desktop_, owner());
    return about_;
}

void MainWindow::setMenuPictures() {
    const std::pair<QAction*, const char*> pictures[] = {
        {openAction_, "open"},        {hideAction_, "hide"},         {extractAction_, "extract"},
        {closeAction_, "close"},      {languageAction_, "language"}, {minimizeAction_, "minimize"},
        {optionsAction_, "options"},  {helpAction_, "help"},         {aboutAction_, "about"},
        {exitAction_, "exit"},
    };
    for (const auto& [item, picture] : pictures) item->setIcon(menuPicture(QLatin1String(picture)));
}

void MainWindow::applyTexts() {
    const UiTexts& texts = controller_.texts();
    const std::pair<QAction*, QLatin1String> captions[] = {
        {openAction_, keys::kOpenPicture},   {hideAction_, keys::kHideInformation},
        {extractAction_, keys::kExtractInformation}, {closeAction_, keys::kClosePicture},
        {languageAction_, keys::kLanguage},  {minimizeAction_, keys::kMinimize},
        {optionsAction_, keys::kOptions},    {helpAction_, keys::kHelp},
        {aboutAction_, keys::kAbout},        {exitAction_, keys::kExit},
    };
    for (const auto& [item, key] : captions) item->setText(texts.text(key));
    // This is set after the captions above, because the submenu's name is taken from the Language
    // item's icon text, which follows its caption.
    languageAction_->menu()->setAccessibleName(languageAction_->iconText());  // its window's name
    qtWords_->follow(controller_.settings().lang.mid(1));
    // A dialog not built yet takes the texts of the moment when it is.
    if (hide_) hide_->applyTexts();
    if (extract_) extract_->applyTexts();
    if (options_) options_->applyTexts();
    // The tips dialog has its texts set from outside, so it goes through applyTipsTexts instead of
    // a method of its own.
    if (tips_) applyTipsTexts();
    skin_.applyTexts(texts);
    setToolTip(QString());
}

// tips_ must exist here: this is called only from firstOpenDialog after building it, and from
// applyTexts when it is built.
void MainWindow::applyTipsTexts() const {
    const UiTexts& texts = controller_.texts();
    tips_->setTexts(texts.text(keys::kMenuTip), texts.text(keys::kDropTip), texts.text(keys::kNeverShowAgain),
                    texts.tipsHelpCaption());
    // A pack without the tips' Help caption leaves the button blank, but never nameless.
    tips_->button("HelpButton")->setAccessibleName(SkinLabel::shownText(texts.text(keys::kHideHelp)).text);
}

// The visibility of Hide and Extract also decides whether their image buttons run them or beep,
// through runItemOrBeep.
void MainWindow::showLoadedState(bool loaded) {
    openAction_->setVisible(!loaded);
    for (QAction* item : {hideAction_, extractAction_, closeAction_}) item->setVisible(loaded);
}

// Disabling the window itself would disable the message boxes and file dialogs that the
// operation opens as its children, so the commands are held back one by one instead.
void MainWindow::blockCommands(bool blocked) {
    blocked_ = blocked;
    // The menu and its items are disabled, not hidden, so the visibility set by showLoadedState
    // outlives the block.
    menu_->setEnabled(!blocked);
    for (QAction* item : menuActions()) item->setEnabled(!blocked);
    // The language items sit in the submenu, outside menuActions, so they are disabled on their
    // own.
    for (QAction* item : languages_->items()) item->setEnabled(!blocked);
    // Files dropped on the drum are refused while blocked. drumClicked, the popup keys, the
    // context menu, the minimise button, closing and the handed-over pictures check blocked_
    // themselves.
    skin_.drumPanel->setAcceptDrops(!blocked);
}

void MainWindow::drumClicked() {
    // The drum panel is not a menu action, so blockCommands cannot disable it, and the flag guards
    // it here.
    if (!blocked_) controller_.drumClicked();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // showEvent comes again whenever the window is shown anew, so the start-up below must run on
    // the first show only.
    if (shown_) return;
    shown_ = true;
    // Dropped file names go straight to the controller; blockCommands turns drops off during an
    // operation.
    new FileDropTarget(skin_.drumPanel, [this](const DragDropInfo& drop) { controller_.filesDropped(drop.fileNames); });
    controller_.start();
    // The language is loaded after start, and the unreadable-settings message below is looked up
    // after that.
    languages_->buildLanguageMenu();
    languages_->loadLanguage();
    if (controller_.settingsUnreadable())
        desktop_.showMessage(controller_.texts().text(keys::kSettingsUnreadable) + ' ' + controller_.settingsFile());
    if (controller_.settings().firstOpen) {
        FirstOpenDialog& tips = *firstOpenDialog();
        desktop_.runModal(tips);
        // Only a box that was turned off changes the setting; otherwise firstOpen stays set and
        // the tips are shown on the next start too.
        if (tips.turnedOff()) controller_.setFirstOpen(false);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (blocked_) {  // the platform's close request waits for the operation
        event->ignore();
        return;
    }
    // A settings file that cannot be written is reported, and the program still ends.
    try {
        // Only SettingsWriteError is caught; after it is shown, closing goes on just as if the
        // write had worked.
        controller_.finish();
    } catch (const SettingsWriteError& e) {
        desktop_.showError(QString::fromStdString(e.what()));
    }
    event->accept();
    // The program ends with its main window, also from the tray, where the window is hidden
    // and closing it would not end the event loop by itself.
    QCoreApplication::quit();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens at the event's screen position; while an operation runs, no menu opens.
    if (!blocked_) menu_->popup(event->globalPos());
}

void MainWindow::menuKeyPressed() {
    if (blocked_) return;
    // The drum area's top-left, (41, 120) in the window, is mapped to the screen: a window at
    // (300, 200) opens the menu at (341, 320).
    menu_->popup(mapToGlobal(MainSkin::kDrumArea.topLeft()));
    // Opened from the keyboard, the menu starts on its first item, as a screen reader expects.
    for (QAction* item : menu_->actions())
        if (item->isVisible() && !item->isSeparator()) {
            // With no picture loaded this item is Open; with one, Open is hidden and Hide comes
            // first.
            menu_->setActiveAction(item);
            break;
        }
}

void MainWindow::openCommand() { controller_.openCommand(); }
void MainWindow::closeCommand() { controller_.closePicture(); }
void MainWindow::hideCommand() {
    // The dialog starts from the step and base colour last stored in the settings.
    hideDialog()->run(controller_.settings().step, controller_.settings().baseColor, *this);
}
void MainWindow::extractCommand() { extractDialog()->run(*this); }
void MainWindow::helpCommand() { desktop_.openHelp(QStringLiteral("ID_01")); }
void MainWindow::minimizeCommand() { trayMinimizer_->toggle(); }
// close() goes through closeEvent, so Exit is refused while blocked and otherwise saves through
// finish like any other close.
void MainWindow::exitCommand() { close(); }
// The About box is modal and blocks the window until it is dismissed.
void MainWindow::aboutCommand() { aboutDialog()->exec(); }

// Unlike the Minimize item, which toggles through the minimiser, the button only ever sends the
// window to the tray.
void MainWindow::minimizeButtonClicked() {
    if (!blocked_) trayMinimizer_->minimizeToTray();  // the operation's messages need the window
}
void MainWindow::hideButtonClicked() { runItemOrBeep(hideAction_); }
void MainWindow::extractButtonClicked() { runItemOrBeep(extractAction_); }
// Exit and the product label go through their menu items, so they run the same command as the
// menu.
void MainWindow::exitButtonClicked() { exitAction_->trigger(); }
void MainWindow::productLabelClicked() { aboutAction_->trigger(); }

void MainWindow::runItemOrBeep(QAction* item) {
    // A hidden item means its command does not apply now (for example Hide with no picture
    // loaded), so the press only beeps.
    if (item->isVisible()) item->trigger();
    else desktop_.beep();
}

void MainWindow::openStartFiles(const QStringList& fileNames) {
    trayMinimizer_->stayOnScreen();
    controller_.openStartFiles(fileNames);
}

void MainWindow::takeFromAnotherStart(const QStringList& fileNames) {
    // The minimised setting, not the window's own state, says whether the window sits in the tray.
    if (controller_.settings().minimized) trayMinimizer_->restoreFromTray();
    if (isMinimized()) showNormal();  // handed to the taskbar where there is no tray
    // The window that takes input comes forward: a dialog when one is up, else the machine.
    QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    front->raise();
    front->activateWindow();
    // The names are appended, not replaced: pictures from several starts made while a dialog is up
    // all open later, in the order they came.
    handedOver_ << fileNames;
    // The first try is made at once; an empty list, from a start that only asked to be shown, ends
    // there.
    openHandedOverFiles();
}

// A picture opened under an open dialog would change the carrier beneath its operation, so
// the pictures wait until every dialog is closed and the window is free again.
void MainWindow::openHandedOverFiles() {
    if (handedOver_.isEmpty()) return;
    // The check is retried every 250 ms until no modal dialog is up and no operation holds the
    // commands.
    if (QApplication::activeModalWidget() || blocked_) {
        handOverRetry_->start();
        return;
    }
    // The waiting list is emptied before opening, so pictures handed over while these open start a
    // new list instead of being opened twice.
    const QStringList files = std::exchange(handedOver_, {});
    openStartFiles(files);
}

void MainWindow::optionsCommand() {
    OptionsDialog& options = *optionsDialog();
    // The seal box is reset from the settings on each opening, so a change left by a run with no
    // policy chosen does not carry over.
    options.sealBox()->setChecked(controller_.settings().seal);
    // An empty result stores nothing; a chosen policy is stored together with the seal box's
    // state.
    if (const auto k = options.choosePolicy(controller_.settings().outputPolicy, *this)) {
        controller_.setOutputPolicy(*k);
        controller_.setSeal(options.sealBox()->isChecked());
    }
}

}  // namespace velmora
