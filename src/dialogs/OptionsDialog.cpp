// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/OptionsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "dialogs/DialogLook.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/EnterKeys.h"
#include "dialogs/FlatButton.h"
#include "dialogs/LanguageKeys.h"
#include "skin/SkinLabel.h"
#include "widgets/DialogFont.h"
#include "widgets/ScreenPlacement.h"

namespace velmora {

namespace {
// The three areas stack down the dialog: the frame covers rows 16 to 88, the seal box 96 to 112
// and the buttons 120 to 144. The constructor sizes the dialog around their union before any words
// are known.
constexpr QRect kFrame{8, 16, 297, 73};    // round the three choices
constexpr QRect kSeal{8, 96, 297, 17};     // the seal check box; wider when its words need it
constexpr QRect kButtons{8, 120, 297, 25};  // OK and Cancel
// This is the heading's left edge while the frame keeps its own width. widenForSealBox moves the
// heading right by half of any width added, so a frame 40 wider puts it at 108.
constexpr int kHeadingLeft = 88;
}  // namespace

// Every widget must exist before applyTexts runs at the end, because applyTexts sets all their
// captions and then resizes them.
OptionsDialog::OptionsDialog(TextLookup texts, OutputPolicy firstShown, QWidget* parent)
    : QDialog(parent), texts_(std::move(texts)) {
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    fixDialogSize(*this, clientSizeAround(kFrame.united(kSeal).united(kButtons)));
    setFont(dialogFont());  // the boxes were made for it; a desktop's larger font would not fit

    addTiledBackground(*this);
    frame_ = addEtchedBorder(*this, kFrame);
    heading_ = new SkinLabel(this);
    heading_->setObjectName(QStringLiteral("SkinLabel1"));
    heading_->setAlignment(SkinLabel::Align::Center);
    heading_->setGeometry(kHeadingLeft, 2, 153, 13);

    // Each choice sits 24 from the left and 17 high, and the three are spaced 23 apart (18, 41,
    // 64) inside the frame.
    auto radio = [this](const char* name, int y, int width) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(24, y, width, 17);
        return button;
    };
    overSourceChoice_ = radio("Rb1", 18, 115);
    numberedNameChoice_ = radio("Rb2", 41, 169);
    askForNameChoice_ = radio("Rb3", 64, 241);
    // Putting the three choices in one exclusive group keeps a single choice checked; the choice
    // checked next comes from firstShown.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : {overSourceChoice_, numberedNameChoice_, askForNameChoice_}) group->addButton(button);
    choice(firstShown)->setChecked(true);
    sealBox_ = new QCheckBox(this);
    sealBox_->setObjectName(QStringLiteral("SealBox"));
    sealBox_->setGeometry(kSeal);

    // The OK caption is fixed and applyTexts never sets it, while Cancel's caption comes from the
    // language. Each button is 145 wide: OK spans 8 to 153, and Cancel starts 7 later at 160,
    // ending at the frame's right edge of 305.
    okButton_ = new FlatButton(QStringLiteral("OKButton"), QStringLiteral("button_ok.png"),
                               {kButtons.topLeft(), QSize(145, kButtons.height())}, this);
    okButton_->setText(QStringLiteral("OK"));
    cancelButton_ = new FlatButton(QStringLiteral("CancelButton"), QStringLiteral("button_cancel.png"),
                                   {QPoint(160, kButtons.top()), QSize(145, kButtons.height())}, this);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    makeDefaultButton(*this, *okButton_);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Tab visits the third choice before the second, then goes on to the seal box, OK and Cancel.
    setTabOrder(overSourceChoice_, askForNameChoice_);
    setTabOrder(askForNameChoice_, numberedNameChoice_);
    setTabOrder(numberedNameChoice_, sealBox_);
    setTabOrder(sealBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    applyTexts();
}

// Each call ends by widening, because the seal box's words, and so the room they need, change with
// the language.
void OptionsDialog::applyTexts() {
    setWindowTitle(texts_(keys::kOptions));
    heading_->setCaption(texts_(keys::kOutputHeading));
    overSourceChoice_->setText(texts_(keys::kOverSourceChoice));
    numberedNameChoice_->setText(texts_(keys::kNumberedNameChoice));
    askForNameChoice_->setText(texts_(keys::kAskForNameChoice));
    sealBox_->setText(texts_(keys::kSealMessages));
    cancelButton_->setText(texts_(keys::kCancel));
    widenForSealBox();
}

// The check box's words are long: where a font or a language needs more room than the frame
// gives, frame, heading, buttons and dialog widen together to show them whole.
void OptionsDialog::widenForSealBox() {
    // The width never drops below the frame's 297. For a sizeHint of 337, the buttons are
    // (337-7)/2 = 165 wide, and Cancel starts at 8+337-165 = 180, so its right edge meets the
    // frame's at 345.
    const int width = std::max(kSeal.width(), sealBox_->sizeHint().width());
    sealBox_->resize(width, kSeal.height());
    frame_->resize(width, kFrame.height());
    heading_->move(kHeadingLeft + (width - kFrame.width()) / 2, heading_->y());
    const int buttonWidth = (width - 7) / 2;  // two buttons with a gap of 7 between them
    okButton_->setGeometry(kButtons.left(), kButtons.top(), buttonWidth, kButtons.height());
    cancelButton_->setGeometry(kButtons.left() + width - buttonWidth, kButtons.top(), buttonWidth, kButtons.height());
    // The dialog is resized only when the client size differs from the current one, so a repeat
    // call with the same words leaves it alone.
    const QSize client = clientSizeAround(frame_->geometry().united(okButton_->geometry()).united(cancelButton_->geometry()));
    if (client != size()) fixDialogSize(*this, client);
}

// Maps each policy to its radio button; any other value of k falls through the switch to nullptr.
QRadioButton* OptionsDialog::choice(OutputPolicy k) const {
    switch (k) {
    case OutputPolicy::OverSource: return overSourceChoice_;
    case OutputPolicy::NumberedName: return numberedNameChoice_;
    case OutputPolicy::AskForName: return askForNameChoice_;
    }
    return nullptr;  // a hand-edited k
}

std::optional<OutputPolicy> OptionsDialog::choosePolicy(OutputPolicy k, const QWidget& mainWindow) {
    placeOnScreen(*this, [main = mainWindow.frameGeometry()](QSize outer) {
        return placeOverMainWindow(main.topLeft(), main.size(), outer);
    });
    // If k maps to no choice, the selection left from the last run stays checked.
    if (QRadioButton* current = choice(k)) current->setChecked(true);
    const bool sealedBefore = sealBox_->isChecked();
    // Cancel puts back only the seal box. The radios are set again from k at the next call.
    if (exec() != QDialog::Accepted) {
        sealBox_->setChecked(sealedBefore);
        return std::nullopt;
    }
    // Only one choice can be checked, so the order of this list does not change the result.
    for (OutputPolicy policy : {OutputPolicy::OverSource, OutputPolicy::NumberedName, OutputPolicy::AskForName})
        if (choice(policy)->isChecked()) return policy;
    return std::nullopt;
}

}  // namespace velmora
