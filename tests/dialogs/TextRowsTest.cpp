// SPDX-License-Identifier: GPL-3.0-or-later
// The re-wrap of extracted pieces against text boxes of 600 and 500 pixels as they show them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>

#include "TextWidths.h"
#include "dialogs/TextRows.h"
#include "text/CodePageText.h"
#include "widgets/DialogFont.h"

namespace velmora::test {
namespace {

// A text box set up like the dialogs', shown, so that it has laid out its rows.
class ShownBox {
public:
    // The box is set up as the dialogs set theirs up and then shown, since a box lays out its rows
    // only once it is shown.
    ShownBox(int width, const QFont& font) {
        setUpTextBox(box_);
        box_.setFont(font);
        box_.resize(width, 200);
        box_.show();
    }
    // The rows as the box displays the text, read once the box has laid it out.
    QStringList rows(const QString& text) {
        box_.setPlainText(text);
        return displayedLines(box_);
    }
    // The row width left inside the margins, used to build rows that only just fit.
    qreal rowWidth() const { return rowWidthOf(box_); }

private:
    QPlainTextEdit box_;
};

// Each piece is laid out in the wide box, and each of its rows again in the narrow box, and the
// resulting rows are converted to the code page. The rewrap must give these same lines from the
// piece's code-page bytes. The pieces include a non-breaking space, a paragraph that wraps, rows
// that only just fit either box, and a word of 300 x's wider than both.
TEST(TextBoxRewrap, LaysPiecesOutAsTheTwoBoxesShowThem) {
    const QFont font = dialogFont();
    ShownBox wide(600, font);
    ShownBox narrow(500, font);
    QString paragraph;
    for (int i = 0; i < 80; ++i) paragraph += QStringLiteral("word%1 ").arg(i);
    const QString fitsNarrow = rowOfWidth(font, narrow.rowWidth());
    const QString fitsWide = rowOfWidth(font, wide.rowWidth());
    ASSERT_FALSE(fitsNarrow.isEmpty() || fitsWide.isEmpty()) << "no row of that width in this font";
    const QStringList pieces = {QStringLiteral("short"), QStringLiteral("a\u00A0b"), paragraph, fitsNarrow, fitsWide,
                                QString(300, u'x')};

    const RewrapPiece rewrap = textBoxRewrap(font);
    for (const QString& piece : pieces) {
        SCOPED_TRACE(piece.toStdString());
        std::vector<std::string> shown;
        for (const QString& row : wide.rows(piece))
            for (const QString& line : narrow.rows(row)) shown.push_back(toCodePage(line));
        EXPECT_EQ(rewrap(toCodePage(piece)), shown);
    }
    EXPECT_EQ(rewrap(toCodePage(fitsNarrow)), std::vector<std::string>{toCodePage(fitsNarrow)})
        << "a row that exactly fits the narrow box stays one line";
}

// The count kept between keystrokes agrees with the lines counted afresh after every kind of
// edit: typing, a new paragraph, a deletion, an undo, a narrower box, letters the code page
// writes in two bytes or none, a final line break, an empty box.
TEST(DisplayedLineBytes, AgreesWithTheLinesCountedAfreshAfterEachEdit) {
    QPlainTextEdit box;
    setUpTextBox(box);
    box.setFont(dialogFont());
    box.resize(300, 200);
    box.show();
    // characterCount() − 1 is the end of the text, because the document counts one more character
    // for its final paragraph separator.
    const auto type = [&box](int position, const QString& text) {
        QTextCursor cursor(box.document());
        cursor.setPosition(position);
        cursor.insertText(text);
    };
    QString start;
    for (int i = 0; i < 40; ++i) start += QStringLiteral("word%1 ").arg(i);
    // The edits run in order on the same box, each starting from what the one before left, so each
    // undo takes back the edit just before it.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"a text", [&] { box.setPlainText(start + u'\n' + start); }},
        {"typed at the end", [&] { type(box.document()->characterCount() - 1, QStringLiteral("xyz")); }},
        {"a new paragraph", [&] { type(10, QStringLiteral("\n")); }},
        {"a deletion", [&] {
             QTextCursor cursor(box.document());
             cursor.setPosition(5);
             cursor.setPosition(60, QTextCursor::KeepAnchor);
             cursor.removeSelectedText();
         }},
        {"an undo", [&] { box.undo(); }},
        {"a narrower box", [&] { box.resize(200, 200); }},
        {"letters of other scripts", [&] { type(3, QString::fromUtf8("éж€漢😀")); }},
        {"an undo of them", [&] { box.undo(); }},
        {"a final line break", [&] { type(box.document()->characterCount() - 1, QStringLiteral("\n")); }},
        {"an empty box", [&] { box.clear(); }},
    };
    // Both counters see every edit in turn, which tests what they keep between calls. count(box,
    // true) counts in UTF-8 and count(box, false) in the code page.
    DisplayedLineBytes countedInUtf8;
    DisplayedLineBytes countedInCodePage;
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        edit();
        // Lets the box lay out its rows again after the edit or resize, before anything is
        // counted.
        QApplication::processEvents();
        const QStringList lines = displayedLines(box);
        std::size_t utf8Bytes = 0;
        // The fresh counts add up each displayed line's bytes, with nothing added for separators.
        for (const QString& line : lines) utf8Bytes += static_cast<std::size_t>(line.toUtf8().size());
        std::size_t codePageBytes = 0;
        for (const QString& line : lines) codePageBytes += toCodePage(line).size();
        const DisplayedLineBytes::Count inUtf8 = countedInUtf8.count(box, true);
        EXPECT_EQ(inUtf8.lines, static_cast<std::size_t>(lines.size()));
        EXPECT_EQ(inUtf8.bytes, utf8Bytes);
        const DisplayedLineBytes::Count inCodePage = countedInCodePage.count(box, false);
        EXPECT_EQ(inCodePage.lines, static_cast<std::size_t>(lines.size()));
        EXPECT_EQ(inCodePage.bytes, codePageBytes);
    }
}

}  // namespace
}  // namespace velmora::test
