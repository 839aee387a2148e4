// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ExtractDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/LanguageKeys.h"
#include "engine/SealedCipher.h"
#include "widgets/PasswordBox.h"
#include "dialogs/TextFiles.h"
#include "dialogs/TextRows.h"
#include "widgets/EnterKey.h"
#include "text/CodePageText.h"
#include "skin/SkinLabel.h"

namespace velmora {

namespace {
// The OK button's text doubles as the phase marker. Once it reads this untranslated "OK", a
// password was accepted and the next press finishes the operation.
const QString kSecondPhase = QStringLiteral("OK");
}

ExtractDialog::ExtractDialog(DialogDesktop& desktop, TextLookup texts, Operation operation, QWidget* parent)
    : OperationDialog(desktop, std::move(texts), QStringLiteral("ID_03"),
                      {QStringLiteral("button_save_text.png"), QStringLiteral("button_copy.png")}, parent),
      operation_(std::move(operation)) {
    setObjectName(QStringLiteral("ExtractForm"));
    addFrameLine({8, 64, 393, 2});
    addFrameLine({8, 352, 393, 2});
    passwordLabel_ = new SkinLabel(this);
    passwordLabel_->setObjectName(QStringLiteral("SkinLabel1"));
    passwordLabel_->move(168, 16);
    passwordBox_ = makePasswordBox("PwdEdit", {120, 32, 177, 21}, passwordRefusal(), this);
    // Lets eventFilter see the box's key presses, so Enter there runs okClicked.
    passwordBox_->installEventFilter(this);
    passwordLabel_->setBuddy(passwordBox_);
    textBox_ = new QPlainTextEdit(this);
    textBox_->setObjectName(QStringLiteral("Memo"));
    textBox_->setGeometry(16, 72, 377, 241);
    // Read-only: only the extracted lines fill it.
    textBox_->setReadOnly(true);
    setUpTextBox(*textBox_);
    fitScreenWithTextBox(*textBox_);
    setTabOrder(passwordBox_, textBox_);

    connect(button("OpentextButton"), &QPushButton::clicked, this, &ExtractDialog::saveTextClicked);
    connect(button("PasteButton"), &QPushButton::clicked, this, &ExtractDialog::copyClicked);
    okButton_ = button("OKButton");
    connect(okButton_, &QPushButton::clicked, this, &ExtractDialog::okClicked);
    // applyTexts comes last because it reads okButton_, which is only set just above.
    applyTexts();
}

void ExtractDialog::applyTexts() {
    setWindowTitle(texts_(keys::kExtractInformation));
    passwordLabel_->setCaption(texts_(keys::kExtractPasswordLabel));
    textBox_->setAccessibleName(texts_(keys::kMessageTextBox));
    // The second phase's "OK" is the phase itself: a language chosen meanwhile keeps it.
    const bool secondPhase = okButton_->text() == kSecondPhase;
    applyButtonTexts({keys::kSaveTextFile, keys::kCopyToClipboard, keys::kExtractGoButton, keys::kHelp, keys::kCancel});
    if (secondPhase) okButton_->setText(kSecondPhase);
}

void ExtractDialog::run(const QWidget& mainWindow) {
    // Decided afresh on every run. An operation without a sealedCarrier callback counts as not
    // sealed.
    sealed_ = operation_.sealedCarrier && operation_.sealedCarrier();
    setPasswordBoxSealed(passwordBox_, sealed_);
    textBox_->clear();
    // Every run starts in the first phase, with an empty text box.
    okButton_->setText(texts_(keys::kExtractFirstPhaseButton));
    runModal(mainWindow);
}

void ExtractDialog::showEvent(QShowEvent* event) {
    OperationDialog::showEvent(event);
    // In the second phase the focus stays on the text box, where okClicked put it.
    if (okButton_->text() != kSecondPhase) passwordBox_->setFocus();
}

bool ExtractDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == passwordBox_ && isEnterPress(event)) {
        okClicked();
        // Returning true consumes the Enter, so nothing else acts on it.
        return true;
    }
    return OperationDialog::eventFilter(watched, event);
}

void ExtractDialog::okClicked() {
    // Checked in both phases, before the phase is looked at.
    if (passwordBox_->text().isEmpty()) {
        desktop_.showMessage(texts_(keys::kExtractNoPassword));
        return;
    }
    if (okButton_->text() == kSecondPhase) {
        // Second phase: finish runs hidden, then the dialog closes.
        runHiddenThenClose(operation_.finish);
        return;
    }
    const bool extracted = runHidden([this] {
        const QString typed = passwordBox_->text();
        // A sealed password is passed as typed, in UTF-8 (toStdString); a plain one is converted
        // to the code page. The lines below are decoded the same way.
        std::string password = sealed_ ? typed.toStdString() : toCodePage(typed);
        // Its destructor runs on every way out of the lambda, a throw from extract included.
        const WipeOnExit wipePassword(password);
        // An empty optional appends nothing.
        if (const auto lines = operation_.extract(password))
            for (const std::string& line : *lines)
                textBox_->appendPlainText(sealed_ ? QString::fromStdString(line) : fromCodePage(line));
    });
    // If runHidden reports failure, the dialog stays in the first phase.
    if (!extracted) return;
    show();
    okButton_->setText(kSecondPhase);
    textBox_->setFocus();
}

void ExtractDialog::saveTextClicked() {
    // When the carrier holds a file, this button saves that file through the operation instead of
    // writing the text box.
    if (operation_.holdsFile && operation_.holdsFile()) {
        reportingErrors(operation_.saveFile);
        return;
    }
    if (const auto name = desktop_.chooseTextFileToSave())
        reportingErrors([&] { writeTextFile(*name, textLines(*textBox_)); });
}

void ExtractDialog::copyClicked() {
    QString selected = textBox_->textCursor().selectedText();
    // With no selection the clipboard is left untouched.
    if (selected.isEmpty()) return;
    // QTextCursor::selectedText marks line breaks with U+2029, which is turned back into '\n'
    // here.
    desktop_.setClipboardText(selected.replace(QChar::ParagraphSeparator, u'\n'));
}

}  // namespace velmora
