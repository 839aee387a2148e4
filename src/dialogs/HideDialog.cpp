// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/HideDialog.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/LanguageKeys.h"
#include "widgets/NumberBox.h"
#include "widgets/PasswordBox.h"
#include "dialogs/TextFiles.h"
#include "dialogs/TextRows.h"
#include "engine/HideCore.h"
#include "engine/SealedCipher.h"
#include "engine/SealedContent.h"
#include "text/CodePageFilter.h"
#include "text/CodePageText.h"
#include "widgets/BalloonHint.h"
#include "widgets/ColorCombo.h"
#include "widgets/EnterKey.h"
#include "skin/SkinLabel.h"

namespace velmora {

namespace {
// The room label's row: the Step label's, up to the step box's right edge.
constexpr int kRoomLabelTop = 16;
constexpr int kRoomLabelHeight = 13;
constexpr int kRoomLabelRight = 393;
constexpr int kRoomLabelGap = 8;
}  // namespace

// Help topic ID_02 and the Open-text and Paste pictures go to the shared dialog; the operation's
// callbacks are moved in and kept for the dialog's life.
HideDialog::HideDialog(DialogDesktop& desktop, TextLookup texts, Operation operation, QWidget* parent)
    : OperationDialog(desktop, std::move(texts), QStringLiteral("ID_02"),
                      {QStringLiteral("button_open_text.png"), QStringLiteral("button_paste.png")}, parent),
      operation_(std::move(operation)) {
    setObjectName(QStringLiteral("HideForm"));
    // The two lines bracket the text box, which runs from y 120 to 312.
    addFrameLine({8, 112, 393, 2});
    addFrameLine({8, 352, 393, 2});

    // The order fixes each index: 0 password, 1 confirmation, 2 step, 3 base colour; the buddies
    // below, the captions in applyTexts and the room label's left edge in showRoom all rely on it.
    const std::pair<const char*, QPoint> labels[] = {
        {"SkinLabel1", {24, 16}}, {"SkinLabel2", {24, 64}}, {"SkinLabel3", {216, 16}}, {"SkinLabel4", {216, 64}}};
    for (int i = 0; i < 4; ++i) {
        labels_[i] = new SkinLabel(this);
        labels_[i]->setObjectName(QLatin1String(labels[i].first));
        labels_[i]->move(labels[i].second);
    }
    passwordBox_ = makePasswordBox("PwdEdit1", {24, 32, 177, 21}, passwordRefusal(), this);
    confirmBox_ = makePasswordBox("PwdEdit2", {24, 80, 177, 21}, passwordRefusal(), this);
    textBox_ = new CodePageTextEdit(this);
    textBox_->setObjectName(QStringLiteral("Memo"));
    textBox_->setGeometry(16, 120, 377, 193);
    setUpTextBox(*textBox_);
    auto* textHint = new BalloonHint(*textBox_);
    // A typed letter the code page cannot hold is refused with a beep and a hint at the box;
    // letters dropped from pasted or loaded text are counted in a message instead.
    connect(textBox_, &CodePageTextEdit::letterRefused, this, [this, textHint] {
        desktop_.beep();
        textHint->showHint(texts_(keys::kLetterNotStorable));
    });
    connect(textBox_, &CodePageTextEdit::lettersLost, this, [this](qsizetype count) {
        desktop_.showMessage(texts_(keys::kLettersNotStorable).arg(count));
    });
    fitScreenWithTextBox(*textBox_);
    colorBox_ = new ColorCombo(this);
    colorBox_->setObjectName(QStringLiteral("ColorCombo"));
    colorBox_->setGeometry(216, 80, 177, 21);
    stepBox_ = new NumberBox(kMinStep, kMaxStep, beeper(), this);
    stepBox_->setObjectName(QStringLiteral("SpinEdit"));
    stepBox_->setGeometry(216, 32, 177, 22);
    // Right of the Step label, above the step box, where no control lies (placed with the count).
    roomLabel_ = new QLabel(this);
    roomLabel_->setObjectName(QStringLiteral("RoomLabel"));
    roomLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Tab runs password, confirmation, text, colour, step, although on screen the step box sits
    // above the colour box.
    setTabOrder(passwordBox_, confirmBox_);
    setTabOrder(confirmBox_, textBox_);
    setTabOrder(textBox_, colorBox_);
    setTabOrder(colorBox_, stepBox_);
    // Enter in either password box is taken by eventFilter rather than pressing the default
    // button.
    passwordBox_->installEventFilter(this);
    confirmBox_->installEventFilter(this);
    QWidget* const named[] = {passwordBox_, confirmBox_, stepBox_, colorBox_};
    for (int i = 0; i < 4; ++i) labels_[i]->setBuddy(named[i]);

    connect(button("OpentextButton"), &QPushButton::clicked, this, &HideDialog::openTextClicked);
    connect(button("PasteButton"), &QPushButton::clicked, this, &HideDialog::pasteClicked);
    connect(button("OKButton"), &QPushButton::clicked, this, &HideDialog::okClicked);
    // Every input that can change the count redraws it; the confirmation box is watched too,
    // though only the first box enters the count.
    for (QLineEdit* box : {passwordBox_, confirmBox_}) connect(box, &QLineEdit::textChanged, this, &HideDialog::showRoom);
    connect(textBox_, &QPlainTextEdit::textChanged, this, &HideDialog::showRoom);
    connect(stepBox_, &NumberBox::textChanged, this, &HideDialog::showRoom);
    applyTexts();
}

void HideDialog::applyTexts() {
    // The room comes first so the title carries the new language's name even before the dialog is
    // shown.
    showRoom();
    const QLatin1String labelKeys[] = {keys::kHidePasswordLabel, keys::kConfirmPasswordLabel, keys::kStepLabel,
                                       keys::kBaseColorLabel};
    for (int i = 0; i < 4; ++i) labels_[i]->setCaption(texts_(labelKeys[i]));
    textBox_->setAccessibleName(texts_(keys::kMessageTextBox));
    colorBox_->nameParts(labels_[3]->accessibleName());
    applyButtonTexts(
        {keys::kOpenTextFile, keys::kPasteFromClipboard, keys::kHideGoButton, keys::kHideHelp, keys::kHideCancel});
}

void HideDialog::run(std::int32_t step, ColorValue baseColor, const QWidget& mainWindow) {
    // Sealing is asked anew on each run; with no sealing callback the dialog works unsealed.
    sealed_ = operation_.sealing && operation_.sealing();
    for (QLineEdit* box : {passwordBox_, confirmBox_}) setPasswordBoxSealed(box, sealed_);
    textBox_->setAnyLetter(sealed_);
    stepBox_->setValue(step);
    colorBox_->setSelectedColor(baseColor);
    textBox_->clear();
    runModal(mainWindow);
}

// showRoom fills in the count only while the dialog is visible, so it runs again once the show has
// happened.
void HideDialog::showEvent(QShowEvent* event) {
    OperationDialog::showEvent(event);
    passwordBox_->setFocus();
    showRoom();
}

// Enter walks the boxes: from password to confirmation, then, if both match and are not empty, on
// to the text; a mismatch gets the not-confirmed message and the focus stays put.
bool HideDialog::eventFilter(QObject* watched, QEvent* event) {
    if (!isEnterPress(event)) return OperationDialog::eventFilter(watched, event);
    if (watched == passwordBox_) {
        confirmBox_->setFocus();
    } else if (!passwordBox_->text().isEmpty() && passwordBox_->text() == confirmBox_->text()) {
        textBox_->setFocus();
    } else {
        desktop_.showMessage(texts_(keys::kPasswordNotConfirmed));
    }
    return true;  // Enter never presses a button here
}

std::size_t HideDialog::Message::bytes() const {
    std::size_t lineBytes = 0;
    for (const std::string& line : lines) lineBytes += line.size();
    return bytes(sealed, password.size(), lines.size(), lineBytes);
}

// Worked unsealed: password "abc" and lines "hi" and "there" give 3 + 7 + 2 = 12 bytes. Sealed,
// the same lines give the text content's overhead + 7 + 1, with the password not counted.
std::size_t HideDialog::Message::bytes(bool sealed, std::size_t passwordBytes, std::size_t lineCount,
                                       std::size_t lineBytes) {
    // The password, then each line with the byte that ends it (packMessageText).
    if (!sealed) return passwordBytes + lineBytes + lineCount;
    // The content's kind byte, the lines in UTF-8 and a line feed between each two.
    return sealedContentOverhead(SealedContent::text({})) + lineBytes + (lineCount == 0 ? 0 : lineCount - 1);
}

// toStdString gives UTF-8, which sealed hides take; otherwise the password goes through the code
// page.
std::string HideDialog::storedPassword() const {
    return sealed_ ? passwordBox_->text().toStdString() : toCodePage(passwordBox_->text());
}

// The lines are those displayedLines takes from the box, converted the same way as the password.
HideDialog::Message HideDialog::message() const {
    Message m{sealed_, storedPassword(), {}};
    const QStringList lines = displayedLines(*textBox_);
    if (!sealed_) {
        m.lines = toCodePage(lines);
        return m;
    }
    for (const QString& line : lines) m.lines.push_back(line.toStdString());
    return m;
}


void HideDialog::showRoom() {
    const QString name = texts_(keys::kHideInformation);
    if (!isVisible()) {
        setWindowTitle(name);
        roomLabel_->clear();
        return;
    }
    // The password is copied only for its size, and the copy is wiped when showRoom returns.
    std::string password = storedPassword();
    const WipeOnExit wipePassword(password);
    const DisplayedLineBytes::Count lines = lineBytes_.count(*textBox_, sealed_);
    const std::size_t used = Message::bytes(sealed_, password.size(), lines.lines, lines.bytes);
    const std::int32_t room = operation_.room(stepBox_->value());
    const QLocale locale;
    // The numbers follow the default locale, so 1234 shows as 1,234 in an English one.
    const QString usedText = locale.toString(qulonglong{used});
    const QString roomText = locale.toString(room);
    const QString words = texts_(keys::kHideRoom);
    // A pack's text that lacks a number's place still shows both numbers.
    const bool placesBoth = words.contains(QLatin1String("%1")) && words.contains(QLatin1String("%2"));
    // With "%1 of %2 bytes", 1,234 used and 5,000 of room give "1,234 of 5,000 bytes"; a text
    // without both places gives "1,234 / 5,000".
    const QString count = placesBoth ? words.arg(usedText, roomText) : usedText + QStringLiteral(" / ") + roomText;
    const bool tooLarge = used > static_cast<std::size_t>(room);
    const QString tooLargeWords = tooLarge ? QStringLiteral(" \u2014 ") + texts_(keys::kHideRoomTooLarge) : QString();
    // The label has room for the count; a message too large turns it red, its words in the hint.
    const int left = labels_[2]->geometry().right() + 1 + kRoomLabelGap;
    // A step label 30 pixels wide at x 216 ends at 245, so the count starts at 254 and is 139
    // wide, up to x 393.
    roomLabel_->setGeometry(left, kRoomLabelTop, kRoomLabelRight - left, kRoomLabelHeight);
    roomLabel_->setText(count);
    roomLabel_->setToolTip(count + tooLargeWords);
    roomLabel_->setStyleSheet(tooLarge ? QStringLiteral("color: #c00000") : QString());
    const QString title = name + QStringLiteral(" \u2014 ") + count + tooLargeWords;
    // An unchanged title returns early, so keystrokes that leave the count as it was send no
    // NameChanged event.
    if (title == windowTitle()) return;
    setWindowTitle(title);
    // Qt tells assistive technology nothing of a new title: without this a screen reader keeps
    // reading the room the dialog opened with.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

// All checks run before anything is hidden, in this order: confirmation, an empty text, the room
// at the current step, then the colour values.
void HideDialog::okClicked() {
    const QString password = passwordBox_->text();
    if (password.isEmpty() || confirmBox_->text().isEmpty() || password != confirmBox_->text()) {
        desktop_.showMessage(texts_(keys::kPasswordNotConfirmed));
        return;
    }
    Message stored = message();
    // The stored password is wiped on every return below, whether the hide is refused or not.
    const WipeOnExit wipePassword(stored.password);
    if (stored.lines.empty()) {
        desktop_.showMessage(texts_(keys::kNoTextEntered));
        return;
    }
    // Refused here, with everything the user typed still in the boxes, rather than after the
    // picture is closed.
    if (stored.bytes() > static_cast<std::size_t>(operation_.room(stepBox_->value()))) {
        desktop_.showMessage(texts_(keys::kTextTooLarge));
        return;
    }
    // A base colour too close to white (or none) would write values no picture keeps: refused
    // here too, before anything is hidden.
    if (!valuesAreColors({stepBox_->value(), colorBox_->selectedColor(), stored.password, packMessageText(stored.lines)})) {
        desktop_.showMessage(texts_(keys::kBaseColorTooLight));
        return;
    }
    // finished is set only by the hide callback; when runHidden reports failure, the dialog
    // returns without ending or showing again.
    bool finished = true;
    const bool succeeded = runHidden([&] {
        // The step and colour are remembered before hiding, so they stay remembered even when the
        // user calls the save off.
        operation_.remember(stepBox_->value(), colorBox_->selectedColor());
        finished = operation_.hide(stored.password, stored.lines);
    });
    if (!succeeded) return;
    if (finished) done(QDialog::Accepted);
    else show();  // the picture is as it was, the boxes as the user left them
}

void HideDialog::openTextClicked() {
    // A cancelled file choice does nothing; if readTextFile throws, setStorableText is never
    // reached and the box keeps its text.
    if (const auto name = desktop_.chooseTextFileToOpen())
        reportingErrors([&] { textBox_->setStorableText(readTextFile(*name)); });
}

void HideDialog::pasteClicked() {
    QString text = desktop_.clipboardText();
    // Windows line ends are turned into single line feeds before the text is inserted.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textBox_->insertStorableText(text);
}

}  // namespace velmora
