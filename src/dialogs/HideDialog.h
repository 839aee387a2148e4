// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/OperationDialog.h"
#include "dialogs/TextRows.h"
#include "engine/ColorValue.h"
#include "text/CodePageFilter.h"

class QLabel;
class QLineEdit;

namespace velmora {

class ColorCombo;
class NumberBox;
class SkinLabel;

// The dialog of a hide: the password twice, the step, the base colour and the text.
class HideDialog : public OperationDialog {
    Q_OBJECT

public:
    struct Operation {
        // Stores the step and base colour the user confirmed as the remembered ones.
        std::function<void(std::int32_t step, ColorValue baseColor)> remember;
        // Hides the password and lines (8-bit strings) and saves the picture. False when the
        // user called the save off: the dialog comes back with everything still in it.
        std::function<bool(const std::string& password, const std::vector<std::string>& lines)> hide;
        // How many message bytes (password and packed text) the open picture holds at a step.
        std::function<std::int32_t(std::int32_t step)> room;
        // Whether hides are sealed: password and text then go in UTF-8, any letter, and the
        // room counts the sealed content (no password). None: never.
        std::function<bool()> sealing;
    };

    HideDialog(DialogDesktop& desktop, TextLookup texts, Operation operation, QWidget* parent = nullptr);

    void applyTexts();
    // Empties the boxes, fills step and base colour, and runs the dialog over the main window.
    void run(std::int32_t step, ColorValue baseColor, const QWidget& mainWindow);

    QLineEdit* passwordBox() const { return passwordBox_; }
    QLineEdit* confirmBox() const { return confirmBox_; }
    QPlainTextEdit* textBox() const { return textBox_; }
    NumberBox* stepBox() const { return stepBox_; }
    ColorCombo* colorBox() const { return colorBox_; }
    // The room, as the title has it, in the dialog itself: a window manager's title bar may be
    // too narrow to show it.
    QLabel* roomLabel() const { return roomLabel_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The password and the lines Go! would hide, in the code page (in UTF-8 when sealed).
    struct Message {
        bool sealed = false;
        std::string password;
        std::vector<std::string> lines;
        // What the message takes of the picture's room.
        std::size_t bytes() const;
        // The same, of a password and lines of these sizes.
        static std::size_t bytes(bool sealed, std::size_t passwordBytes, std::size_t lineCount, std::size_t lineBytes);
    };
    Message message() const;
    std::string storedPassword() const;
    // The title: the dialog's name and how much of the picture's room the message takes.
    void showRoom();
    void okClicked();
    void openTextClicked();
    void pasteClicked();

    Operation operation_;
    SkinLabel* labels_[4];
    QLineEdit* passwordBox_;
    QLineEdit* confirmBox_;
    CodePageTextEdit* textBox_;
    NumberBox* stepBox_;
    ColorCombo* colorBox_;
    bool sealed_ = false;
    QLabel* roomLabel_;
    DisplayedLineBytes lineBytes_;
};

}  // namespace velmora
