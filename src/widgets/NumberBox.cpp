// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/NumberBox.h"

#include "widgets/EnterKey.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

namespace velmora {

// The box starts at the minimum; the text is set before the two connections are made, so that
// first text sends neither textChanged nor an accessibility event.
NumberBox::NumberBox(int minimum, int maximum, std::function<void()> beep, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum), beep_(std::move(beep)) {
    setValue(minimum);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberBox::textChanged);
    // Each text change also tells assistive technology the new value, already brought into the
    // range.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        QAccessibleValueChangeEvent changed(this, value());
        QAccessible::updateAccessibility(&changed);
    });
}

QString NumberBox::text() const { return lineEdit()->text(); }

void NumberBox::clearText() { lineEdit()->clear(); }

int NumberBox::value() const {
    bool ok = false;
    // Read as a 64-bit number so that too many digits still clamp: "99999999999" with a maximum of
    // 100 gives 100, while "12.5", "abc" or empty text fail and count as the minimum.
    const qlonglong number = text().trimmed().toLongLong(&ok);
    if (!ok) return minimum_;
    return static_cast<int>(std::clamp<qlonglong>(number, minimum_, maximum_));
}

void NumberBox::setValue(int value) { lineEdit()->setText(QString::number(std::clamp(value, minimum_, maximum_))); }

void NumberBox::stepBy(int steps) {
    setValue(value() + steps);
    // Selecting the stepped text lets the next typed digit replace it.
    lineEdit()->selectAll();
}

// Every text passes here; keyPressEvent filters the keys, and focusOutEvent brings the text into
// the range.
QValidator::State NumberBox::validate(QString&, int&) const { return QValidator::Acceptable; }

void NumberBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool enter = isEnterKey(event->key());
    // Keys with no printable text, such as Backspace or the arrows, go on to the base class.
    const bool control = typed.isEmpty() || !typed.at(0).isPrint();
    const QChar c = typed.isEmpty() ? QChar() : typed.at(0);
    const bool accepted = c.isDigit() || c == u'+' || c == u'-' || c == QLocale().decimalPoint().at(0);
    if (enter || (!control && !accepted)) {
        if (beep_) beep_();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    // Rewrites the text as the clamped value: "250" with a maximum of 100 becomes "100", and empty
    // text becomes the minimum.
    setValue(value());
    QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace velmora
