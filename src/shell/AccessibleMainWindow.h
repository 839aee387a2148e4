// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "shell/MainController.h"

class QWidget;

namespace velmora {

class SkinPanel;

// What assistive technology learns of the main window beyond its controls: the window is a frame
// named "Velmora" and, while a picture is open, that picture's file name; the drum is named,
// says what the program is doing as its description, and offers the Open command as its action
// while a click on it opens a picture. Every text follows the chosen language.
class AccessibleMainWindow : public QObject {
public:
    AccessibleMainWindow(QWidget& window, SkinPanel& drum, MainController& controller);

private:
    void drumStateChanged(DrumState state);
    void applyTexts();

    QWidget& window_;
    SkinPanel& drum_;
    MainController& controller_;
    DrumState state_ = DrumState::Idle;
};

}  // namespace velmora
