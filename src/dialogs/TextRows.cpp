// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/TextRows.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <optional>

#include "text/CodePageText.h"

namespace velmora {

namespace {

// The rows of a laid-out paragraph. A forced line break (Shift+Enter) ends its row and is no
// character of it.
QStringList rowsOf(const QString& paragraph, const QTextLayout& layout) {
    QStringList rows;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString row = paragraph.mid(line.textStart(), line.textLength());
        if (row.endsWith(QChar::LineSeparator)) row.chop(1);
        rows << row;
    }
    return rows;
}

bool sameRows(const std::vector<std::pair<int, int>>& rows, const QTextLayout& layout) {
    if (rows.size() != static_cast<std::size_t>(layout.lineCount())) return false;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (rows[static_cast<std::size_t>(i)] != std::pair(line.textStart(), line.textLength())) return false;
    }
    return true;
}

// How a text box set up like the dialogs' lays a paragraph out at a given outer width: its font,
// its wrapping and the width of its rows, all read from such a box laid out once off screen.
class TextBoxLayout {
public:
    TextBoxLayout(int boxWidth, const QFont& font) {
        QPlainTextEdit box;
        box.setAttribute(Qt::WA_DontShowOnScreen);
        setUpTextBox(box);
        box.setFont(font);
        box.resize(boxWidth, 100);
        box.setPlainText(QStringLiteral("x"));
        box.show();  // a hidden box has not laid out its viewport yet
        const QTextDocument& document = *box.document();
        const QTextBlock block = document.firstBlock();
        qobject_cast<QPlainTextDocumentLayout*>(document.documentLayout())->ensureBlockLayout(block);
        font_ = document.defaultFont();
        option_ = document.defaultTextOption();
        rowWidth_ = block.layout()->lineAt(0).width();
    }

    QStringList rows(const QString& paragraph) const {
        QTextLayout layout(paragraph, font_);
        layout.setTextOption(option_);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(rowWidth_);
        layout.endLayout();
        return rowsOf(paragraph, layout);
    }

private:
    QFont font_;
    QTextOption option_;
    qreal rowWidth_ = 0;
};

}  // namespace

void setUpTextBox(QPlainTextEdit& box) {
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setTabChangesFocus(true);
}

QStringList displayedLines(const QPlainTextEdit& box) {
    const QTextDocument& document = *box.document();
    const auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document.documentLayout());
    QStringList lines;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
        lines << rowsOf(block.text(), *block.layout());
    }
    // Only the row after a final line break, or the one row of an empty box, is empty at the end.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

DisplayedLineBytes::Count DisplayedLineBytes::count(const QPlainTextEdit& box, bool utf8) {
    if (utf8 != utf8_) paragraphs_.clear();
    utf8_ = utf8;
    const QTextDocument& document = *box.document();
    const auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document.documentLayout());
    Count total;
    bool endsInEmptyRow = false;
    std::size_t index = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next(), ++index) {
        layout->ensureBlockLayout(block);
        const QTextLayout& blockLayout = *block.layout();
        if (index == paragraphs_.size()) paragraphs_.emplace_back();
        Paragraph& paragraph = paragraphs_[index];
        QString text = block.text();
        if (paragraph.text != text || !sameRows(paragraph.rows, blockLayout)) {
            const QStringList rows = rowsOf(text, blockLayout);
            paragraph = {std::move(text), {}, 0, !rows.isEmpty() && rows.last().isEmpty()};
            for (int i = 0; i < blockLayout.lineCount(); ++i)
                paragraph.rows.emplace_back(blockLayout.lineAt(i).textStart(), blockLayout.lineAt(i).textLength());
            if (utf8) {
                for (const QString& row : rows) paragraph.bytes += static_cast<std::size_t>(row.toUtf8().size());
            } else {
                for (const std::string& row : toCodePage(rows)) paragraph.bytes += row.size();
            }
        }
        total.lines += paragraph.rows.size();
        total.bytes += paragraph.bytes;
        if (!paragraph.rows.empty()) endsInEmptyRow = paragraph.endsInEmptyRow;
    }
    paragraphs_.resize(index);
    // As displayedLines: the empty row after a final line break is not a line.
    if (endsInEmptyRow) --total.lines;
    return total;
}

QStringList textLines(const QPlainTextEdit& box) {
    // The raw text, since the plain text turns non-breaking spaces into spaces.
    QString text = box.document()->toRawText();
    if (text.isEmpty()) return {};
    text.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    return text.split(QChar::ParagraphSeparator);
}

RewrapPiece textBoxRewrap(const QFont& font) {
    // Laying the two boxes out takes a while: done at the first piece, not when a start hands
    // the rewrap over. Copies of the rewrap share the layouts.
    struct Layouts {
        TextBoxLayout wide;
        TextBoxLayout narrow;
    };
    return [font, layouts = std::make_shared<std::optional<Layouts>>()](const std::string& piece) {
        if (!*layouts) layouts->emplace(Layouts{TextBoxLayout(600, font), TextBoxLayout(500, font)});
        std::vector<std::string> lines;
        for (const QString& row : (*layouts)->wide.rows(fromCodePage(piece)))
            for (const QString& line : (*layouts)->narrow.rows(row)) lines.push_back(toCodePage(line));
        return lines;
    };
}

}  // namespace velmora
