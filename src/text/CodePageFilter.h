// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

#include <functional>

class QLineEdit;

namespace velmora {

// Boxes hold only what the 8-bit code page can store, so what the user sees is exactly what is
// kept. A typed character the code page cannot hold is refused; in a text box a pasted or
// dropped one becomes "?", and the box says how many did; a one-line box for a password
// refuses such a paste whole, since "?" would weaken the password.

// The text as the code page gives it back.
QString storableText(const QString& text);

// Every edit that would bring a character the code page cannot store into the box (typed, pasted,
// dropped or composed) is refused whole, and refused() is called.
void refuseOutsideCodePage(QLineEdit* edit, std::function<void()> refused);

// A multi-line text box that keeps to the code page for typed and pasted text, unless it is
// told to take any letter (for a message kept in UTF-8).
class CodePageTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;
    void setAnyLetter(bool anyLetter) { anyLetter_ = anyLetter; }

    // Inserts text at the caret as the code page keeps it, saying how many letters it lost.
    void insertStorableText(const QString& text);
    // The same for the whole content.
    void setStorableText(const QString& text);

signals:
    // A typed or composed letter the code page cannot hold was refused.
    void letterRefused();
    // Text came in with this many letters the code page cannot hold, each now a "?".
    void lettersLost(qsizetype count);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool anyLetter_ = false;
    void reportLost(const QString& text);
};

}  // namespace velmora
