// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PasswordBox.h"

#include <QValidator>

#include "engine/HideCore.h"
#include "engine/SealedHide.h"
#include "text/CodePageFilter.h"
#include "widgets/BalloonHint.h"
#include "widgets/SilentPasswords.h"

namespace velmora {

namespace {

// The names let setPasswordBoxSealed find each validator among the box's children.
const QString kCodePageValidator = QStringLiteral("codePageValidator");
const QString kSealedValidator = QStringLiteral("sealedValidator");

// Refuses an edit that would make the password longer than a sealed password may be.
class Utf8LengthValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Counts bytes of UTF-8, not characters: "é" takes two, so a letter can be refused while fewer
    // characters than the limit are in the box.
    State validate(QString& input, int&) const override {
        return static_cast<std::size_t>(input.toUtf8().size()) <= kMaxSealedPasswordBytes ? Acceptable : Invalid;
    }
};

}  // namespace

QLineEdit* makePasswordBox(const char* name, QRect place, PasswordRefusal refusal, QWidget* parent) {
    // Called for every box, so the handler goes back in front of any handler installed since the
    // last box.
    keepPasswordsOffAccessibility();
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    // In the code page one character is one byte, so a character limit is also the byte limit.
    box->setMaxLength(static_cast<int>(kMaxPasswordBytes));  // one byte a character in the code page
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    auto* balloon = new BalloonHint(*box);
    refuseOutsideCodePage(box, [refusal = std::move(refusal), balloon] {
        if (refusal.beep) refusal.beep();
        if (refusal.hint) balloon->showHint(refusal.hint());
    });
    // Names the validator refuseOutsideCodePage gave the box, so it can be set again after the box
    // has been sealed.
    box->findChild<QValidator*>()->setObjectName(kCodePageValidator);
    return box;
}

void setPasswordBoxSealed(QLineEdit* box, bool sealed) {
    // The sealed validator is made the first time a box is sealed and stays a child of the box, so
    // switching back and forth reuses the same two validators.
    QValidator* validator = box->findChild<QValidator*>(sealed ? kSealedValidator : kCodePageValidator);
    if (!validator) {
        validator = new Utf8LengthValidator(box);
        validator->setObjectName(kSealedValidator);
    }
    // Clears first, since text taken under one rule may break the other: a letter outside the code
    // page, or a long UTF-8 password.
    box->clear();
    box->setMaxLength(static_cast<int>(sealed ? kMaxSealedPasswordBytes : kMaxPasswordBytes));
    box->setValidator(validator);
}

}  // namespace velmora
