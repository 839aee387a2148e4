// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/AccessibleMainWindow.h"

#include <QAccessibleWidget>
#include <QFileInfo>
#include <QWidget>

#include "dialogs/LanguageKeys.h"
#include "skin/SkinLabel.h"
#include "skin/SkinPanel.h"

namespace velmora {

namespace {

// A top-level widget of no known kind would be a nameless "filler"; the main window is a frame.
QAccessibleInterface* mainWindowAccessible(const QString& className, QObject* object) {
    // Qt asks the factory about each object it needs an interface for; null for any other class
    // leaves that object to Qt's own defaults, so only the main window is given the Window role.
    if (className != QLatin1String("velmora::MainWindow")) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

QLatin1String drumStateKey(DrumState state) {
    switch (state) {
    case DrumState::Idle: return keys::kDrumIdle;
    case DrumState::Loaded: return keys::kDrumLoaded;
    case DrumState::Working: return keys::kDrumWorking;
    case DrumState::Done: return keys::kDrumDone;
    }
    // Reached only for a value outside the four enumerators, which then reads as idle.
    return keys::kDrumIdle;
}

}  // namespace

AccessibleMainWindow::AccessibleMainWindow(QWidget& window, SkinPanel& drum, MainController& controller)
    : QObject(&window), window_(window), drum_(drum), controller_(controller) {
    QAccessible::installFactory(&mainWindowAccessible);  // once: Qt keeps no duplicates
    connect(&controller_, &MainController::drumStateChanged, this, &AccessibleMainWindow::drumStateChanged);
    connect(&controller_, &MainController::textsChanged, this, &AccessibleMainWindow::applyTexts);
    // Applied once here so the names and description exist before any signal arrives.
    applyTexts();
}

void AccessibleMainWindow::drumStateChanged(DrumState state) {
    // The state is kept so that a later language change rebuilds the description for the current
    // state rather than for idle.
    state_ = state;
    applyTexts();
}

void AccessibleMainWindow::applyTexts() {
    const UiTexts& texts = controller_.texts();
    QString name = QStringLiteral("Velmora");
    // The name part only, so an open "/home/a/cat.bmp" names the window "Velmora — cat.bmp".
    if (controller_.loaded())
        name += QStringLiteral(" \u2014 ") + QFileInfo(controller_.sourceFileName()).fileName();
    window_.setAccessibleName(name);
    drum_.setAccessibleName(texts.text(keys::kDrumName));
    drum_.setAccessibleDescription(texts.text(drumStateKey(state_)));
    // An empty action once a picture is loaded withdraws Open from the drum, matching that a click
    // on it no longer opens one.
    drum_.setClickAction(controller_.loaded() ? QString() : SkinLabel::shownText(texts.text(keys::kOpenPicture)).text);
}

}  // namespace velmora
