// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/CarrierLayout.h"

class QPlainTextEdit;

namespace velmora {

// The program's text boxes wrap at word boundaries, or anywhere for a word wider than the box;
// they always show their vertical scroll bar; Tab moves the focus on.
void setUpTextBox(QPlainTextEdit& box);

// The lines a text box displays, read from the box's own layout: one per row, a wrapped
// paragraph giving one line per row; the empty row after a final line break is not a line; an
// empty box has none. Characters stay as the box holds them (a non-breaking space included).
QStringList displayedLines(const QPlainTextEdit& box);

// What the lines displayedLines gives take stored: how many there are and their bytes, each line
// in UTF-8 or in the code page. A paragraph whose text and rows are as at the last count is not
// converted again, so counting at every keystroke costs little however long the text.
class DisplayedLineBytes {
public:
    struct Count {
        std::size_t lines = 0;
        std::size_t bytes = 0;
    };
    Count count(const QPlainTextEdit& box, bool utf8);

private:
    struct Paragraph {
        QString text;
        std::vector<std::pair<int, int>> rows;  // where each row starts in text, and its length
        std::size_t bytes = 0;
        bool endsInEmptyRow = false;
    };
    std::vector<Paragraph> paragraphs_;  // by block number
    bool utf8_ = false;
};

// The lines of a text box's text, each whole however the box wraps it, characters as the box
// holds them; an empty box has none.
QStringList textLines(const QPlainTextEdit& box);

// Lays extracted pieces out as a 600-pixel text box, then each row as a 500-pixel one, would:
// boxes set up like the dialogs', in the given font.
RewrapPiece textBoxRewrap(const QFont& font);

}  // namespace velmora
