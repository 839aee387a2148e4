// SPDX-License-Identifier: GPL-3.0-or-later
// The colour picker driven by keys and the mouse: its rows, typing, the list, and the colour it
// hands back to the hide dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>

#include "engine/NamedColors.h"
#include "widgets/ColorCombo.h"
#include "widgets/ColorList.h"

namespace velmora::test {
namespace {

// The name must be one that standardColorNamed finds, since its result is dereferenced without a
// check.
ColorValue standard(std::string_view name) { return *standardColorNamed(name); }

// A linear search of the table that returns -1 for an unknown name, the same value the list
// reports as its current row when nothing is chosen.
int rowOfStandard(std::string_view name) {
    for (int row = 0; row < int(kStandardColors.size()); ++row)
        if (kStandardColors[row].name == name) return row;
    return -1;
}

// Each test gets a fresh host with a combo and a push button beside it, so rows added by one test,
// such as RGB rows, never carry into another.
class ColorComboTest : public ::testing::Test {
protected:
    ColorComboTest() {
        // A slim host, so the open list hangs below it and the pointer over a row meets the list.
        host.setGeometry(40, 40, 260, 41);
        // The combo spans x 10 to 154 and the button x 165 to 244, y 8 to 32, which leaves host
        // pixels to the right of the button that belong to neither.
        combo = new ColorCombo(&host);
        combo->setGeometry(10, 10, 145, 21);
        outside = new QPushButton(QStringLiteral("Outside"), &host);
        outside->setGeometry(165, 8, 80, 25);
        host.show();
        // The key and focus tests need the host to be the active window; setFocus comes after so
        // it takes effect.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        combo->setFocus();
    }

    QLineEdit* edit() const { return combo->lineEdit(); }
    ColorList* list() const { return combo->list(); }
    void type(const QString& keys) const { QTest::keyClicks(edit(), keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const { QTest::keyClick(edit(), k, modifiers); }
    // The centre of a row in viewport coordinates, the space both mouse helpers below send their
    // events in.
    QPoint rowCentre(int row) const { return list()->visualItemRect(list()->item(row)).center(); }
    void clickRow(int row) const { QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(row)); }
    // Two steps, so the pointer really moves even if it rests on the row already.
    void hoverRow(int row) const {
        QTest::mouseMove(list()->viewport(), rowCentre(row) + QPoint(1, 0));
        QTest::mouseMove(list()->viewport(), rowCentre(row));
    }
    // Checks that the three views of a choice agree: the stored colour, the edit text and the
    // highlighted list row.
    void expectShown(std::string_view name) const {
        EXPECT_EQ(combo->selectedColor(), standard(name));
        EXPECT_EQ(edit()->text(), QLatin1String(name));
        EXPECT_EQ(list()->currentRow(), rowOfStandard(name));
    }
    void expectNoColour() const {
        EXPECT_EQ(combo->selectedColor(), kNoColorSelected);
        EXPECT_EQ(list()->currentRow(), -1);
    }

    QWidget host;
    ColorCombo* combo;
    QPushButton* outside;
};

TEST_F(ColorComboTest, ListsTheTwentyStandardColoursInTableOrderAndStartsWithNoColour) {
    ASSERT_EQ(list()->count(), int(kStandardColors.size()));
    for (int row = 0; row < list()->count(); ++row) {
        EXPECT_EQ(list()->nameAt(row), QLatin1String(kStandardColors[row].name)) << row;
        EXPECT_EQ(list()->colorAt(row), kStandardColors[row].value) << row;
    }
    EXPECT_EQ(list()->nameAt(1), "Maroon");
    // 15780518 is 0xF0CAA6; with red in the low byte, as the RGB rows below show, that is red 166,
    // green 202, blue 240.
    EXPECT_EQ(list()->colorAt(17), 15780518);  // SkyBlue
    expectNoColour();
    EXPECT_TRUE(edit()->text().isEmpty());
}

TEST_F(ColorComboTest, ASetColourShowsItsNameAndReadsBack) {
    for (const NamedColor& c : kStandardColors) {
        combo->setSelectedColor(c.value);
        expectShown(c.name);
    }
    // 0 shows Black and 255 shows Red, so red is held in the lowest byte.
    combo->setSelectedColor(0);
    EXPECT_EQ(edit()->text(), "Black");
    combo->setSelectedColor(255);
    EXPECT_EQ(edit()->text(), "Red");
    // 268435455 is 0x0FFFFFFF, and the combo treats it as no choice: it reads back as
    // kNoColorSelected, the text stays empty and no row is added.
    combo->setSelectedColor(268435455);
    expectNoColour();
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_EQ(list()->count(), int(kStandardColors.size()));
}

// An RGB row's name spells the three low bytes as red, green, blue, so 0x00ABCDEF gives EF=239,
// CD=205, AB=171. The top byte stays in the value but not in the name, so 0x80000005 reads back
// whole yet is named "RGB: 5, 0, 0".
TEST_F(ColorComboTest, AColourOutsideTheTableGetsAnRgbRowThatStays) {
    struct Case {
        ColorValue value;
        const char* name;
    };
    const Case cases[] = {
        {12345, "RGB: 57, 48, 0"},
        {0x00ABCDEF, "RGB: 239, 205, 171"},
        {kColorNone, "RGB: 255, 255, 255"},
        {static_cast<ColorValue>(0x80000005u), "RGB: 5, 0, 0"},
        {0x01003039, "RGB: 57, 48, 0"},  // same bytes as 12345 under a different top byte: a row of its own
    };
    // The count starts at the twenty standard rows, so the first added RGB row is row 20, as
    // checked after the loop.
    int rows = list()->count();
    for (const Case& c : cases) {
        combo->setSelectedColor(c.value);
        ASSERT_EQ(list()->count(), ++rows) << c.name;
        EXPECT_EQ(list()->nameAt(rows - 1), c.name);
        EXPECT_EQ(list()->currentRow(), rows - 1);
        EXPECT_EQ(edit()->text(), c.name);
        EXPECT_EQ(combo->selectedColor(), c.value);
    }
    // Choosing 12345 again reuses its row 20 instead of appending one, and moving to Red and back
    // adds nothing, so the count stays at the 25 rows reached in the loop.
    combo->setSelectedColor(12345);
    EXPECT_EQ(list()->currentRow(), 20);
    combo->setSelectedColor(255);
    combo->setSelectedColor(12345);
    EXPECT_EQ(list()->count(), rows);
    EXPECT_EQ(list()->currentRow(), 20);
    EXPECT_EQ(combo->selectedColor(), 12345);
}

// Completion ignores case, fills in the rest of the first match and selects that rest so the next
// key overtypes it. A key that leads to no name is dropped and the text and selection stay as they
// were.
TEST_F(ColorComboTest, TypingCompletesToTheFirstMatchingNameWithTheRestSelected) {
    struct Case {
        ColorValue start;
        const char* keys;
        const char* text;
        const char* tail;
        ColorValue expected;
    };
    const Case cases[] = {
        {standard("Black"), "b", "Black", "lack", standard("Black")},
        {standard("Black"), "bl", "Black", "ack", standard("Black")},
        {standard("Black"), "blu", "Blue", "e", standard("Blue")},
        {standard("Black"), "BLU", "Blue", "e", standard("Blue")},
        {standard("Black"), "x", "Black", "Black", standard("Black")},  // no name begins with x
        {standard("Black"), "bx", "Black", "lack", standard("Black")},
        {standard("Gray"), "g", "Gray", "ray", standard("Gray")},       // the search starts at the current row
        {standard("White"), "g", "Green", "reen", standard("Green")},   // and wraps round the list
        {kNoColorSelected, "m", "Maroon", "aroon", standard("Maroon")},
        {standard("Red"), "moneygreen", "MoneyGreen", "", standard("MoneyGreen")},
        {12345, "rgb: 5", "RGB: 57, 48, 0", "7, 48, 0", 12345},
    };
    // setSelectedColor resets the text and also the row the search starts from, so every case
    // begins from its own start colour.
    for (const Case& c : cases) {
        combo->setSelectedColor(c.start);
        type(QLatin1String(c.keys));
        EXPECT_EQ(edit()->text(), c.text) << c.keys;
        EXPECT_EQ(edit()->selectedText(), c.tail) << c.keys;
        EXPECT_EQ(combo->selectedColor(), c.expected) << c.keys;
        // colorAt(currentRow()) ties the highlighted row to the completion; in the 12345 case that
        // row is the RGB row added by the set just before.
        EXPECT_EQ(list()->colorAt(list()->currentRow()), c.expected) << c.keys;
    }
}

// Typed completions do not move the search start; only setting a colour or an arrow key does. From
// Black, "t" reaches Teal, and after Ctrl+A selects all, "g" searches from Black again.
TEST_F(ColorComboTest, TypingDoesNotMoveWhereTheNextSearchStarts) {
    combo->setSelectedColor(standard("Black"));
    type("t");
    expectShown("Teal");
    key(Qt::Key_A, Qt::ControlModifier);
    type("g");
    expectShown("Green");  // searched from Black again; from Teal it would have been Gray
    // Down steps from the shown Green to the next row, Olive, and makes Olive the new search
    // start.
    key(Qt::Key_Down);
    key(Qt::Key_A, Qt::ControlModifier);
    type("g");
    expectShown("Gray");  // the arrow key moved the start to Olive
}

// Each eraser removes the last hand-typed character and selects the completion again. After "bl",
// one press leaves "b" typed with "lack" selected, the second removes "b" and selects all of
// "Black", and the third finds nothing typed.
TEST_F(ColorComboTest, BackspaceAndDeleteHandTypedCharactersBackToTheTail) {
    for (Qt::Key eraser : {Qt::Key_Backspace, Qt::Key_Delete}) {
        combo->setSelectedColor(standard("Black"));
        type("bl");
        key(eraser);
        EXPECT_EQ(edit()->text(), "Black");
        EXPECT_EQ(edit()->selectedText(), "lack");
        key(eraser);
        key(eraser);  // nothing typed is left: nothing changes
        EXPECT_EQ(edit()->selectedText(), "Black");
        expectShown("Black");
        // "gr" overtypes the whole selection, so completion starts afresh from the first key.
        type("gr");
        expectShown("Green");
    }
}

// A paste is matched against whole names, ignoring case and surrounding whitespace (" Teal\n"
// chooses Teal). A prefix such as "Nav", or longer text, stays as pasted and chooses no colour.
TEST_F(ColorComboTest, PastingChoosesTheRowNamedByTheWholeText) {
    struct Case {
        const char* typedFirst;
        const char* clipboard;
        const char* text;
        ColorValue expected;
    };
    const Case cases[] = {
        {"", "navy", "Navy", standard("Navy")},
        {"", " Teal\n", "Teal", standard("Teal")},
        {"bl", "ue", "Blue", standard("Blue")},  // pasted over the selected tail
        {"", "Nav", "Nav", kNoColorSelected},
        {"", "Black and white", "Black and white", kNoColorSelected},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> pasteKeys[] = {{Qt::Key_V, Qt::ControlModifier},
                                                                    {Qt::Key_Insert, Qt::ShiftModifier}};
    // Both paste shortcuts, Ctrl+V and Shift+Insert, must give the same results.
    for (const auto& [pasteKey, modifiers] : pasteKeys) {
        for (const Case& c : cases) {
            combo->setSelectedColor(standard("Black"));
            // Typing "bl" leaves "Bl" with "ack" selected, so pasting "ue" replaces that tail and
            // forms "Blue".
            type(QLatin1String(c.typedFirst));
            QGuiApplication::clipboard()->setText(QLatin1String(c.clipboard));
            key(pasteKey, modifiers);
            EXPECT_EQ(edit()->text(), c.text) << c.clipboard;
            EXPECT_EQ(combo->selectedColor(), c.expected) << c.clipboard;
        }
    }
}

TEST_F(ColorComboTest, TheContextMenuPastesByNameAndCanEmptyTheBox) {
    // Opens the edit's context menu with a synthetic mouse request and picks an item by its
    // mnemonic key. ASSERT_NE returns only from the lambda, so a missing menu fails the test
    // without ending it.
    auto runMenuItem = [this](Qt::Key mnemonic) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), edit()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit(), &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, mnemonic);
    };
    combo->setSelectedColor(standard("Black"));
    QGuiApplication::clipboard()->setText(QStringLiteral("fuchsia"));
    // Here P pastes; further down, U undoes and D deletes the selected text.
    runMenuItem(Qt::Key_P);
    expectShown("Fuchsia");
    QGuiApplication::clipboard()->setText(QStringLiteral("Fuchs"));
    runMenuItem(Qt::Key_P);
    EXPECT_EQ(edit()->text(), "Fuchs");
    expectNoColour();
    runMenuItem(Qt::Key_U);  // undoing the paste brings back the name, and with it the colour
    expectShown("Fuchsia");
    edit()->selectAll();
    runMenuItem(Qt::Key_D);
    EXPECT_TRUE(edit()->text().isEmpty());
    expectNoColour();
}

// The colour changes only on a whole-name match or an emptied box. Cutting all of "Red" clears the
// choice, while cutting the selected "ed" after typing "r" leaves "R" but keeps Red.
TEST_F(ColorComboTest, CuttingTheWholeTextLeavesNoColourAndCuttingPartChangesOnlyTheText) {
    combo->setSelectedColor(standard("Red"));
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(edit()->text().isEmpty());
    expectNoColour();

    combo->setSelectedColor(standard("Red"));
    type("r");
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit()->text(), "R");
    EXPECT_EQ(combo->selectedColor(), standard("Red"));
    combo->setSelectedColor(standard("Red"));  // showing the held colour again restores its name
    expectShown("Red");
}

// With the list closed, Up and Down step one row and stop at the ends (Black and MedGray), and
// Down from no choice lands on the first row. PageDown and PageUp jump a page but clamp at the
// last or first row; the last four keys change nothing.
TEST_F(ColorComboTest, KeysWithTheListClosedMoveTheChoiceWithoutOpeningIt) {
    struct Case {
        ColorValue start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string_view shown;
    };
    const Case cases[] = {
        {standard("Black"), Qt::Key_Down, Qt::NoModifier, "Maroon"},
        {standard("Maroon"), Qt::Key_Up, Qt::NoModifier, "Black"},
        {standard("Black"), Qt::Key_Up, Qt::NoModifier, "Black"},
        {standard("MedGray"), Qt::Key_Down, Qt::NoModifier, "MedGray"},
        {kNoColorSelected, Qt::Key_Down, Qt::NoModifier, "Black"},
        {standard("Black"), Qt::Key_PageDown, Qt::NoModifier, "Gray"},
        {standard("White"), Qt::Key_PageDown, Qt::NoModifier, "MedGray"},
        {standard("Gray"), Qt::Key_PageUp, Qt::NoModifier, "Black"},
        {standard("Red"), Qt::Key_Down, Qt::ShiftModifier, "Red"},
        {standard("Red"), Qt::Key_Home, Qt::NoModifier, "Red"},  // Home and End stay in the edit box
        {standard("Red"), Qt::Key_End, Qt::NoModifier, "Red"},
        {standard("Red"), Qt::Key_Return, Qt::NoModifier, "Red"},
    };
    for (const Case& c : cases) {
        combo->setSelectedColor(c.start);
        key(c.key, c.modifiers);
        expectShown(c.shown);
        EXPECT_FALSE(combo->isListOpen()) << c.shown;
    }
}

// Each opener also closes the list, and closing it that way accepts the highlighted row; the
// second call of open() does the closing.
TEST_F(ColorComboTest, EachOpenerOpensTheListAndClosesItAcceptingTheHighlightedRow) {
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"F4", [this] { key(Qt::Key_F4); }},
        {"Alt+Down", [this] { key(Qt::Key_Down, Qt::AltModifier); }},
        {"Alt+Up", [this] { key(Qt::Key_Up, Qt::AltModifier); }},
        {"button", [this] { QTest::mouseClick(combo->dropButton(), Qt::LeftButton); }},
        {"edit box", [this] { QTest::mouseClick(edit(), Qt::LeftButton); }},
    };
    for (const auto& [name, open] : openers) {
        combo->setSelectedColor(standard("Black"));
        open();
        ASSERT_TRUE(combo->isListOpen()) << name;
        // Opening highlights the row of the held colour, here Black at row 0.
        EXPECT_EQ(list()->currentRow(), 0) << name;
        hoverRow(rowOfStandard("Purple"));
        EXPECT_EQ(list()->currentRow(), rowOfStandard("Purple")) << name;
        EXPECT_EQ(combo->selectedColor(), standard("Black")) << name;  // hovering alone chooses nothing
        open();
        EXPECT_FALSE(combo->isListOpen()) << name;
        expectShown("Purple");
    }
}

// With the list open, Home and End reach the first and last rows instead of moving the text
// cursor. Typing still completes and moves the highlight without closing the list.
TEST_F(ColorComboTest, KeysWithTheListOpenMoveTheChoiceAndEnterClosesIt) {
    combo->setSelectedColor(standard("Black"));
    key(Qt::Key_F4);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    expectShown("Green");
    key(Qt::Key_End);
    expectShown("MedGray");
    key(Qt::Key_Home);
    expectShown("Black");
    key(Qt::Key_PageDown);
    expectShown("Gray");
    type("blu");
    EXPECT_EQ(edit()->selectedText(), "e");
    expectShown("Blue");
    EXPECT_TRUE(combo->isListOpen());
    key(Qt::Key_Return);
    EXPECT_FALSE(combo->isListOpen());
    expectShown("Blue");
}

// Down first moves the choice off Navy to Purple, so the second click lands on the row the list
// opened with and must still count as a choice.
TEST_F(ColorComboTest, ClickingARowChoosesItEvenIfItIsTheRowTheListOpenedWith) {
    combo->setSelectedColor(standard("Black"));
    QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
    clickRow(rowOfStandard("Navy"));
    EXPECT_FALSE(combo->isListOpen());
    expectShown("Navy");

    QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
    key(Qt::Key_Down);
    expectShown("Purple");
    clickRow(rowOfStandard("Navy"));
    expectShown("Navy");
}

// Each way of leaving the open list undoes every move made while it was open, back to the colour,
// text and row it opened with, both from a colour and from no colour.
TEST_F(ColorComboTest, EscapeAPressOutsideOrLeavingTheBoxRestoresWhatTheListOpenedWith) {
    int outsideClicks = 0;
    QObject::connect(outside, &QPushButton::clicked, [&outsideClicks] { ++outsideClicks; });
    const std::pair<const char*, std::function<void()>> closers[] = {
        {"Escape", [this] { key(Qt::Key_Escape); }},
        {"press on the background", [this] { QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(252, 38)); }},
        {"press on another control", [this] { QTest::mouseClick(outside, Qt::LeftButton); }},
        {"Tab", [this] { key(Qt::Key_Tab); }},
    };
    for (const auto& [name, close] : closers) {
        for (const ColorValue start : {standard("Black"), kNoColorSelected}) {
            // Tab and the outside presses take focus away, so each round gives focus back before
            // opening.
            combo->setFocus();
            combo->setSelectedColor(start);
            const QString text = edit()->text();
            QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
            key(Qt::Key_Down);
            type("blu");
            ASSERT_EQ(combo->selectedColor(), standard("Blue")) << name;
            close();
            EXPECT_FALSE(combo->isListOpen()) << name;
            EXPECT_EQ(combo->selectedColor(), start) << name;
            EXPECT_EQ(edit()->text(), text) << name;
            EXPECT_EQ(list()->currentRow(), list()->rowOf(start)) << name;
        }
    }
    // The two clicks come from the "press on another control" closer, one per start colour. The
    // background press at (252, 38) misses the button, which ends at x 244 and y 32.
    EXPECT_EQ(outsideClicks, 2);  // the press outside still reaches what it was aimed at
}

// While the list is open, the first Return or Escape only closes it; only the second one reaches
// the dialog's default button or its rejection.
TEST_F(ColorComboTest, EnterAndEscapeReachTheDialogOnlyWhileTheListIsClosed) {
    QDialog dialog;
    auto* picker = new ColorCombo(&dialog);
    picker->setGeometry(10, 10, 145, 21);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(10, 40, 80, 25);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    picker->setSelectedColor(standard("Lime"));
    for (const auto& [closeKey, result] : {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        // The result is reset to -1 each round, so the Accepted left by the Return round cannot
        // satisfy the Escape round.
        dialog.setResult(-1);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        picker->setFocus();
        QTest::keyClick(picker->lineEdit(), Qt::Key_F4);
        QTest::keyClick(picker->lineEdit(), closeKey);
        EXPECT_FALSE(picker->isListOpen());
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(picker->lineEdit(), closeKey);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), result);
        // Opening and closing the list without moving the highlight leaves Lime chosen either way.
        EXPECT_EQ(picker->selectedColor(), standard("Lime"));
    }
}

// The open list is as wide as the combo and shows exactly eight 16-pixel rows plus its frame. It
// opens below the combo, or directly above it when the bottom of the screen leaves no room, and is
// shifted left so its right edge meets the screen's.
TEST_F(ColorComboTest, TheListShowsEightWholeRowsBelowTheComboOrAboveItAtTheScreenEdges) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int frame = list()->frameWidth();
    struct Case {
        const char* where;
        QPoint hostPos;
        bool above;
        bool pastRightEdge;
    };
    const Case cases[] = {
        {"top left", screen.topLeft() + QPoint(20, 20), false, false},
        {"bottom edge", QPoint(screen.left() + 20, screen.bottom() - 40), true, false},
        {"right edge", QPoint(screen.right() - 100, screen.top() + 20), false, true},
        {"bottom right corner", QPoint(screen.right() - 100, screen.bottom() - 40), true, true},
    };
    for (const Case& c : cases) {
        // A host 100 pixels from the right edge puts the combo (x 10, 145 wide) across that edge,
        // which the ASSERT on box confirms before the placement checks.
        host.move(c.hostPos);
        QTest::mouseClick(combo->dropButton(), Qt::LeftButton);
        ASSERT_TRUE(combo->isListOpen()) << c.where;
        const QRect shown = list()->geometry();
        const QRect box(combo->mapToGlobal(QPoint(0, 0)), combo->size());
        ASSERT_EQ(box.right() > screen.right(), c.pastRightEdge) << c.where;
        // For example, with a 1-pixel frame the list is 8*16 + 2 = 130 pixels high.
        EXPECT_EQ(shown.size(), QSize(combo->width(), 8 * 16 + 2 * frame)) << c.where;
        EXPECT_EQ(list()->viewport()->height(), 8 * 16) << c.where;
        EXPECT_TRUE(screen.contains(shown)) << c.where;
        if (c.above)
            EXPECT_EQ(shown.bottom(), box.top() - 1) << c.where;
        else
            EXPECT_EQ(shown.top(), box.bottom() + 1) << c.where;
        // When shifted, left = screen.right() - width + 1 puts the list's last column on the
        // screen's last column.
        EXPECT_EQ(shown.left(), c.pastRightEdge ? screen.right() - shown.width() + 1 : box.left()) << c.where;
        key(Qt::Key_Escape);
    }
}

// The palette is fixed so the expected colours are known. The yellow case checks that the name
// turns black on a light highlight, even though HighlightedText is white.
TEST_F(ColorComboTest, RowsShowAFramedSwatchAndTheHighlightKeepsItsNameReadable) {
    QPalette palette = list()->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    struct Case {
        QColor highlight;
        QColor highlightedName;
    };
    for (const Case& c : {Case{QColor(0, 0, 128), Qt::white}, Case{QColor(255, 255, 0), Qt::black}}) {
        palette.setColor(QPalette::Highlight, c.highlight);
        list()->setPalette(palette);
        combo->setSelectedColor(standard("Green"));
        key(Qt::Key_F4);
        const QImage image = list()->grab().toImage();
        const int frame = list()->frameWidth();
        for (int row = 0; row < 8; ++row) {
            // The middle scanline of each of the eight visible rows: frame + row * 16 + 8.
            const int middle = frame + row * 16 + 8;
            const bool selected = row == rowOfStandard("Green");
            // Column frame+1 is the row background, which shows the highlight only on Green's row.
            EXPECT_EQ(QColor(image.pixel(frame + 1, middle)), selected ? c.highlight : palette.color(QPalette::Base)) << row;
            // Column frame+2 is the swatch's black border.
            EXPECT_EQ(QColor(image.pixel(frame + 2, middle)), QColor(Qt::black)) << row;
            // Column frame+8 lies inside the swatch; masking with 0xFFFFFF drops the alpha byte
            // before comparing.
            EXPECT_EQ(QColor(image.pixel(frame + 8, middle)).rgb() & 0xFFFFFF,
                      QColor(redOf(kStandardColors[row].value), greenOf(kStandardColors[row].value),
                             blueOf(kStandardColors[row].value)).rgb() & 0xFFFFFF)
                << row;
        }
        // Smoothed glyph edges blend with the highlight, so count the pixels near the name colour.
        auto nearNameColour = [&c](QColor pixel) {
            return std::abs(pixel.red() - c.highlightedName.red()) + std::abs(pixel.green() - c.highlightedName.green()) +
                       std::abs(pixel.blue() - c.highlightedName.blue()) < 120;
        };
        int namePixels = 0;
        // Samples the name area of Green's row (row 2) between x frame+16 and frame+60; a summed
        // channel distance under 120 counts as the name colour.
        for (int x = frame + 16; x < frame + 60; ++x)
            for (int y = frame + 2 * 16; y < frame + 3 * 16; ++y) namePixels += nearNameColour(image.pixel(x, y));
        EXPECT_GT(namePixels, 0) << c.highlight.name().toStdString();
        key(Qt::Key_Escape);
    }
}

// The box draws a swatch of the chosen colour: at least 10 by 10 pure red pixels for Red, and none
// after Ctrl+X empties the box and clears the choice.
TEST_F(ColorComboTest, TheBoxShowsTheChosenColoursSwatchOnlyWhileAColourIsChosen) {
    auto redPixels = [this] {
        const QImage image = combo->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == QColor(Qt::red);
        return count;
    };
    combo->setSelectedColor(standard("Red"));
    EXPECT_GE(redPixels(), 10 * 10);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(redPixels(), 0);
}

}  // namespace
}  // namespace velmora::test
