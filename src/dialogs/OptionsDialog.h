// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <optional>

#include "dialogs/DialogDesktop.h"
#include "dialogs/OutputPolicy.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace velmora {

class EtchedBorder;
class SkinLabel;

// Chooses the output file policy (over the source, a numbered name beside it, or a save
// dialog) and whether hides seal their messages.
class OptionsDialog : public QDialog {
    Q_OBJECT

public:
    // firstShown stays selected until a policy is chosen.
    OptionsDialog(TextLookup texts, OutputPolicy firstShown, QWidget* parent = nullptr);

    void applyTexts();
    // Shows the dialog modally over the main window with policy k selected (a k outside the
    // three keeps the last selection); the chosen policy on OK, nothing on Cancel or close.
    std::optional<OutputPolicy> choosePolicy(OutputPolicy k, const QWidget& mainWindow);

    QRadioButton* choice(OutputPolicy k) const;
    // Ticked: hides use the sealed layout. choosePolicy shows it as set here and leaves it as
    // the user left it on OK; Cancel puts it back.
    QCheckBox* sealBox() const { return sealBox_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    void widenForSealBox();

    TextLookup texts_;
    EtchedBorder* frame_;
    SkinLabel* heading_;
    QRadioButton* overSourceChoice_;
    QRadioButton* numberedNameChoice_;
    QRadioButton* askForNameChoice_;
    QCheckBox* sealBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

}  // namespace velmora
