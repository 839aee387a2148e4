// SPDX-License-Identifier: GPL-3.0-or-later
// The hide dialog alone, driven by keyboard and mouse: its tests of OK, its boxes and its texts,
// and the lines it hands to the hide.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include "DialogTest.h"
#include "ScopedCodePage.h"
#include "TextWidths.h"
#include "dialogs/HideDialog.h"
#include "widgets/BalloonHint.h"
#include "widgets/ColorCombo.h"
#include "widgets/NumberBox.h"

namespace velmora::test {
namespace {

// Each test builds a fresh dialog whose callbacks write into this fixture, so what the dialog
// stored, hid and asked for can be read back after the run. Its answers on room and on the save
// are steered through the two fields declared below it.
class HideDialogTest : public DialogTest {
protected:
    // One call of the hide callback: the password and the lines as byte strings, exactly as the
    // dialog handed them over.
    struct Hide {
        std::string password;
        std::vector<std::string> lines;
    };

    // Opens the dialog as the Hide command does; the actions run while it is up.
    void runDialog(const std::function<void()>& actions) {
        // The step passed here, 20, is the one the step box starts on (the too-large test still
        // finds it at 20), so the room callback answers with roomAtStep20 until a test changes the
        // step.
        whileOpen([this] { dialog.run(20, 0, mainWindow); }, actions);
    }
    // Fills the dialog and presses OK; what the messages and the hide then were is recorded.
    void fillAndPress(const QString& password, const QString& confirm, const QString& text) {
        // The text is set whole rather than typed, so it does not go through the per-key filter of
        // the text box.
        runDialog([&] {
            type(dialog.passwordBox(), password);
            type(dialog.confirmBox(), confirm);
            dialog.textBox()->setPlainText(text);
            press(dialog.button("OKButton"));
            // A refused OK leaves the modal dialog up; pressing Cancel closes it so that run
            // returns and the test goes on.
            if (dialog.isVisible()) press(dialog.button("CancelButton"));
        });
    }

    // Counts calls of the first callback. The tests find it at 0 after every refused OK and at 1
    // after a hide that went through.
    int remembered = 0;
    std::vector<Hide> hides;
    // In order, the callbacks are: one counted by remembered, the hide that records its input and
    // answers saveGoesThrough, the room for a step, and an empty fourth.
    HideDialog dialog{desktop, [this](const QString& key) { return text(key); },
                      {[this](std::int32_t, ColorValue) { ++remembered; },
                       [this](const std::string& password, const std::vector<std::string>& lines) {
                           hides.push_back({password, lines});
                           return saveGoesThrough;
                       },
                       [this](std::int32_t step) { return step == 20 ? roomAtStep20 : 1000; },
                       {}}};
    // 32000 leaves room for every text these tests hide, unless a test lowers it to 10 as the
    // too-large tests do.
    std::int32_t roomAtStep20 = 32000;
    bool saveGoesThrough = true;  // false: the user cancels the save dialog
};

// Each case stops at the first failing check and shows one message. "pw" against "pW" is refused,
// so the match is case-sensitive. With no text that case still gives the password message, which
// shows the passwords are tested before the text.
TEST_F(HideDialogTest, OkTestsPasswordsFirstThenText) {
    struct Case {
        const char* name;
        QString password, confirm, text;
        QString message;  // empty: the hide runs
    };
    const QString incorrect = QStringLiteral("The password is incorrect");
    const QString noText = QStringLiteral("The information is not entered");
    const std::vector<Case> cases = {
        {"both empty", "", "", "text", incorrect},
        {"confirmation empty", "pw", "", "text", incorrect},
        {"different, no text", "pw", "pW", "", incorrect},
        {"matching, no text", "pw", "pw", "", noText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        fillAndPress(c.password, c.confirm, c.text);
        // Exactly one message: nothing after the first failing check is reported.
        EXPECT_EQ(desktop.messages, QStringList{c.message});
        EXPECT_TRUE(hides.empty());
        EXPECT_EQ(remembered, 0) << "nothing is stored before the tests pass";
    }
}

// Refused or called off, a hide leaves the dialog up with every box as the user left it.
TEST_F(HideDialogTest, ABaseColourTooCloseToWhiteOrACancelledSaveKeepsEverything) {
    // Giving the key a text of its own lets the expected messages name it.
    texts[keys::kBaseColorTooLight] = QStringLiteral("too light");
    // In the third case the base colour is 0xFFFFFF − 120 + 1 = 0xFFFF88, and adding the code of
    // 'x', 120, gives 0x1000000, one past white. The last case passes every check, so the hide
    // runs once, but the cancelled save keeps the dialog up with no message.
    const struct {
        const char* name;
        ColorValue color;
        bool saveGoesThrough;
        QStringList messages;
        std::size_t hidesRun;
    } cases[] = {
        {"white", 0xFFFFFF, true, {"too light"}, 0},
        {"no colour chosen", kNoColorSelected, true, {"too light"}, 0},
        {"so close that 'x' passes white", 0xFFFFFF - 'x' + 1, true, {"too light"}, 0},
        {"the save dialog cancelled", 0x808000, false, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        // Cleared for each case because hidesRun counts the hides of one case only.
        hides.clear();
        saveGoesThrough = c.saveGoesThrough;
        runDialog([&] {
            type(dialog.passwordBox(), "pw");
            type(dialog.confirmBox(), "pw");
            type(dialog.textBox(), "xx");
            // Step 33 is not 20, so the room is 1000 and the room check cannot be what refuses.
            dialog.stepBox()->setValue(33);
            dialog.colorBox()->setSelectedColor(c.color);
            press(dialog.button("OKButton"));
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.passwordBox()->text(), "pw");
            EXPECT_EQ(dialog.confirmBox()->text(), "pw");
            EXPECT_EQ(dialog.textBox()->toPlainText(), "xx");
            EXPECT_EQ(dialog.stepBox()->value(), 33);
            EXPECT_EQ(dialog.colorBox()->selectedColor(), c.color);
            press(dialog.button("CancelButton"));
        });
        EXPECT_EQ(desktop.messages, c.messages);
        EXPECT_EQ(hides.size(), c.hidesRun);
    }
    // Restored so that the final hide's save goes through.
    saveGoesThrough = true;
    hides.clear();
    fillAndPress("pw", "pw", "xx");  // and Go! still hides afterwards
    EXPECT_EQ(hides.size(), 1u);
    // Unlike the refused or cancelled runs above, a hide that went through closes the dialog.
    EXPECT_FALSE(dialog.isVisible());
}

// On a Western desktop a Cyrillic letter is refused as it is typed (beep and the hint, as in the
// password boxes); a pasted or loaded text says how many of its letters cannot be kept.
TEST_F(HideDialogTest, LettersTheCodePageCannotHoldAreRefusedOrCounted) {
    // Windows-1252 is the code page while this object lives, so Cyrillic letters and the emoji
    // cannot be stored but é can.
    const ScopedCodePage western("windows-1252");
    texts[keys::kLetterNotStorable] = QStringLiteral("not storable");
    texts[keys::kLettersNotStorable] = QStringLiteral("lost %1");
    const QString loaded = file("letters.txt");
    writeFile(loaded.toStdString(), Bytes{0xD0, 0x96, 'u', 'k', ' ', 0xF0, 0x9F, 0x98, 0x80, '\n'});  // "Жuk 😀"
    runDialog([&] {
        QTest::keyClicks(dialog.textBox(), QStringLiteral("a"));
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // keyClicks cannot send Ж, so a key event carrying it as text is sent by hand, once as
            // a press and once as a release.
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0416"));
            QApplication::sendEvent(dialog.textBox(), &key);
        }
        QTest::keyClicks(dialog.textBox(), QStringLiteral("b"));
        EXPECT_EQ(dialog.textBox()->toPlainText(), "ab");
        // The press and release together give a single beep.
        EXPECT_EQ(desktop.beeps, 1);
        const auto* hint = dialog.textBox()->findChild<BalloonHint*>();
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), "not storable");
        // The refusal shows only in the hint, with no message box.
        EXPECT_TRUE(desktop.messages.isEmpty());

        desktop.clipboard = QStringLiteral("\u0416\u0443\u043A \u00E9");  // "Жук é": é is kept
        press(dialog.button("PasteButton"));
        // The paste goes in at the cursor after "ab". Each of the three Cyrillic letters becomes
        // "?" and is counted, which gives "lost 3".
        EXPECT_EQ(dialog.textBox()->toPlainText(), QStringLiteral("ab??? \u00E9"));
        EXPECT_EQ(desktop.messages, QStringList{"lost 3"});

        desktop.textOpenAnswers = {loaded};
        press(dialog.button("OpentextButton"));
        // Opening a file replaces the whole text instead of inserting at the cursor. Ж and the
        // emoji become one "?" each, though the emoji takes two UTF-16 units, so the count is 2.
        EXPECT_EQ(dialog.textBox()->toPlainText(), "?uk ?\n");
        // Messages pile up in order, one for each text that lost letters.
        EXPECT_EQ(desktop.messages, (QStringList{"lost 3", "lost 2"}));

        desktop.clipboard = QStringLiteral("plain");
        press(dialog.button("PasteButton"));
        EXPECT_EQ(desktop.messages.size(), 2) << "a text the code page holds says nothing";
        press(dialog.button("CancelButton"));
    });
}

// On the Go! button and in the confirmation box alike, Enter with both password boxes empty runs
// the password check instead of moving on.
TEST_F(HideDialogTest, EnterWithBothPasswordBoxesEmptyGivesThePasswordMessage) {
    const struct {
        const char* where;
        std::function<QWidget*()> target;
    } cases[] = {
        {"on the Go! button", [this] { return dialog.button("OKButton"); }},
        {"in the confirmation box", [this] { return dialog.confirmBox(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        desktop.messages.clear();
        runDialog([&] {
            dialog.textBox()->setPlainText(QStringLiteral("text"));
            QTest::keyClick(c.target(), Qt::Key_Return);
            EXPECT_NE(dialog.focusWidget(), dialog.textBox()) << "Enter must not move on to the text";
            press(dialog.button("CancelButton"));
        });
        EXPECT_EQ(desktop.messages, QStringList{"The password is incorrect"});
        // No hide ran from either place.
        EXPECT_TRUE(hides.empty());
    }
}

// Unlike "a\n", whose empty row after the break is dropped, a text that is only a break still
// gives one empty line. A hide that went through calls the first callback once and closes the
// dialog.
TEST_F(HideDialogTest, ALoneLineBreakIsOneEmptyLine) {
    fillAndPress("pw", "pw", "\n");
    ASSERT_EQ(hides.size(), 1u);
    EXPECT_EQ(hides[0].password, "pw");
    EXPECT_EQ(hides[0].lines, std::vector<std::string>{""});
    EXPECT_EQ(remembered, 1);
    EXPECT_FALSE(dialog.isVisible());
}

// Forty words cannot fit on one row, so the paragraph wraps. lines.size() > 3 means at least three
// rows of it plus "last"; the final break after "last" adds no line.
TEST_F(HideDialogTest, AWrappedParagraphIsHiddenAsItsRows) {
    QString paragraph;
    for (int i = 0; i < 40; ++i) paragraph += QStringLiteral("word%1 ").arg(i);
    paragraph = paragraph.trimmed();
    fillAndPress("pw", "pw", paragraph + "\nlast\n");
    ASSERT_EQ(hides.size(), 1u);
    const auto& lines = hides[0].lines;
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "last");
    std::string joined;
    // The rows are joined with nothing between them. The simplified join matches the paragraph
    // only if the space at each wrap point stays in one of the rows, so that no word is glued to
    // the next.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) joined += lines[i];
    EXPECT_EQ(QString::fromStdString(joined).simplified(), paragraph);
}

TEST_F(HideDialogTest, HiddenLinesAreTheRowsTheBoxShows) {
    struct Case {
        const char* name;
        QString text;
        std::vector<std::string> lines;  // in windows-1252
    };
    // U+00A0 is written as the single byte 0xA0 and does not wrap. U+2028, which Shift+Enter puts
    // in the box, ends a row just as a paragraph break does.
    const std::vector<Case> cases = {
        {"a non-breaking space stays one", QStringLiteral("a\u00A0b"), {"a\xA0" "b"}},
        {"the row after a final break is no line", QStringLiteral("a\n"), {"a"}},
        {"an empty line before it is one", QStringLiteral("a\n\n"), {"a", ""}},
        {"a forced break (Shift+Enter) ends a row", QStringLiteral("one\u2028two\nthree"), {"one", "two", "three"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hides.clear();
        fillAndPress("pw", "pw", c.text);
        ASSERT_EQ(hides.size(), 1u);
        EXPECT_EQ(hides[0].lines, c.lines);
    }
}

// rowOfWidth gives a row less than a pixel narrower than the box's row width. The box shows it on
// one row, and one more "i" pushes its last word onto a second row.
TEST_F(HideDialogTest, ARowThatExactlyFitsTheBoxIsHiddenAsOneLine) {
    QString row;
    runDialog([&] {
        QPlainTextEdit& box = *dialog.textBox();
        row = rowOfWidth(box.font(), rowWidthOf(box));
        type(dialog.passwordBox(), "pw");
        type(dialog.confirmBox(), "pw");
        // The same row with one letter more no longer fits: it breaks before its last word.
        box.setPlainText(row + "\n" + row + "i");
        EXPECT_EQ(box.document()->firstBlock().lineCount(), 1) << "the box shows the row on one row";
        EXPECT_EQ(box.document()->lastBlock().lineCount(), 2);
        press(dialog.button("OKButton"));
        if (dialog.isVisible()) press(dialog.button("CancelButton"));
    });
    // An empty row means rowOfWidth found none within a pixel of the width in this font, so the
    // expected lines below would mean nothing.
    ASSERT_FALSE(row.isEmpty()) << "no row of that width in this font";
    ASSERT_EQ(hides.size(), 1u);
    // This is the index just past the last space. For the row "word word xil" the last space is at
    // 9, so lastWord is 10 and the lines are "word word xil", "word word " with its space kept,
    // and "xili".
    const qsizetype lastWord = row.lastIndexOf(u' ') + 1;
    const std::vector<std::string> expected = {row.toStdString(), row.left(lastWord).toStdString(),
                                               (row.mid(lastWord) + "i").toStdString()};
    EXPECT_EQ(hides[0].lines, expected);
}

// Enter walks from the password to the confirmation and on to the text. A mismatch at the
// confirmation gives the password message, and Enter alone never hides.
TEST_F(HideDialogTest, EnterMovesThroughThePasswordsWithoutHiding) {
    runDialog([&] {
        type(dialog.passwordBox(), "secret");
        QTest::keyClick(dialog.passwordBox(), Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), dialog.confirmBox());
        type(dialog.confirmBox(), "other");
        QTest::keyClick(dialog.confirmBox(), Qt::Key_Return);
        EXPECT_EQ(desktop.messages, QStringList{"The password is incorrect"});
        // The box is cleared so that the retyped password replaces "other" rather than extending
        // it.
        dialog.confirmBox()->clear();
        type(dialog.confirmBox(), "secret");
        QTest::keyClick(dialog.confirmBox(), Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), dialog.textBox());
        EXPECT_TRUE(dialog.isVisible());
        // Twenty characters at most, and only what the code page holds.
        type(dialog.passwordBox(), QString(30, u'a'));
        // The box already holds "secret", so the thirty a's stop at twenty characters in all.
        EXPECT_EQ(dialog.passwordBox()->text().size(), 20);
        type(dialog.textBox(), QStringLiteral("a"));
        // The text box refuses, as it is typed, a character the code page cannot hold, while a
        // paste or an opened file turns such letters into "?".
        QKeyEvent han(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u6F22"));
        QApplication::sendEvent(dialog.textBox(), &han);  // a character the key tables lack
        type(dialog.textBox(), QStringLiteral("b"));
        EXPECT_EQ(dialog.textBox()->toPlainText(), QStringLiteral("ab")) << "refused, not turned into \"?\"";
        press(dialog.button("CancelButton"));
    });
    // Enter never pressed Go! here, so nothing was hidden or stored.
    EXPECT_TRUE(hides.empty());
    EXPECT_EQ(remembered, 0);
}

// The boxes are driven without running the dialog. Each box refuses the character, keeps "pw" and
// beeps once, giving two beeps in all.
TEST_F(HideDialogTest, ThePasswordBoxesRefuseWhatTheCodePageCannotStoreWithTheDesktopsBeep) {
    for (QLineEdit* box : {dialog.passwordBox(), dialog.confirmBox()}) {
        type(box, "pw");
        QKeyEvent han(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u6F22"));
        QApplication::sendEvent(box, &han);
        EXPECT_EQ(box->text(), QStringLiteral("pw"));
    }
    EXPECT_EQ(desktop.beeps, 2);
}

TEST_F(HideDialogTest, TheStepBoxTakesNumbersOnlyAndKeepsToItsRange) {
    NumberBox& box = *dialog.stepBox();
    struct Case {
        QString typed;
        int value;
    };
    // "900" ends at 500 and "42" is kept, while "1", "-7" and a lone "+" leave the value at 2.
    for (const Case& c : std::vector<Case>{{"900", 500}, {"1", 2}, {"-7", 2}, {"+", 2}, {"42", 42}}) {
        // Each case starts from the value 2 and an empty text, so the typed text alone decides the
        // result.
        box.setValue(2);
        box.clearText();
        type(&box, c.typed);
        EXPECT_EQ(box.value(), c.value) << c.typed.toStdString();
    }
    const int beepsBefore = desktop.beeps;
    box.clearText();
    type(&box, "4x");
    QTest::keyClick(&box, Qt::Key_Return);
    // The refused "x" and the Return each beep once, and the text keeps only "4".
    EXPECT_EQ(desktop.beeps, beepsBefore + 2);
    EXPECT_EQ(box.text(), QStringLiteral("4"));
    box.setValue(500);
    // At 500, Up leaves the value where it is and Down takes it to 499.
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 500);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.value(), 499);
}

TEST_F(HideDialogTest, TextComesFromFilesAndTheClipboard) {
    writeFile(dir.path("utf8.txt"), {'C', 'a', 'f', 0xC3, 0xA9, '\r', '\n', 'x'});
    writeFile(dir.path("latin.txt"), {'C', 'a', 'f', 0xE9});
    // Each press of Open takes the next answer in this list: the UTF-8 file, the file with a lone
    // é byte, then a file that does not exist.
    desktop.textOpenAnswers = {file("utf8.txt"), file("latin.txt"), file("missing.txt")};
    desktop.clipboard = QStringLiteral("[pasted]");
    press(dialog.button("OpentextButton"));
    // The CRLF becomes a single line break.
    EXPECT_EQ(dialog.textBox()->toPlainText(), QStringLiteral("Caf\u00E9\nx"));
    press(dialog.button("OpentextButton"));
    // The lone 0xE9, which is not valid UTF-8, still comes out as é, and the new file replaces the
    // whole text.
    EXPECT_EQ(dialog.textBox()->toPlainText(), QStringLiteral("Caf\u00E9"));
    press(dialog.button("OpentextButton"));  // a file that cannot be read leaves the text as it was
    ASSERT_EQ(desktop.errors.size(), 1);
    EXPECT_TRUE(desktop.errors[0].startsWith("Cannot open file " + file("missing.txt"))) << desktop.errors[0].toStdString();
    EXPECT_EQ(dialog.textBox()->toPlainText(), QStringLiteral("Caf\u00E9"));
    // The selection covers positions 1 to 3, that is "af", and the paste replaces it.
    QTextCursor cursor = dialog.textBox()->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    dialog.textBox()->setTextCursor(cursor);
    press(dialog.button("PasteButton"));
    EXPECT_EQ(dialog.textBox()->toPlainText(), QStringLiteral("C[pasted]\u00E9"));
    press(dialog.button("HelpButton"));
    // Help opens the topic "ID_02".
    EXPECT_EQ(desktop.helpTopics, QStringList{"ID_02"});
}

// "pw" and "abcdefg" take 2 + 7 + 1 (the line's separator) bytes.
TEST_F(HideDialogTest, AMessageTooLargeForThePictureIsRefusedWithEverythingKept) {
    texts[keys::kTextTooLarge] = QStringLiteral("too large for the picture");
    // A room of 10 is exactly the bytes of "pw" and "abcdefg", so "abcdefgh", which needs 11, is
    // refused.
    roomAtStep20 = 10;
    runDialog([&] {
        type(dialog.passwordBox(), "pw");
        type(dialog.confirmBox(), "pw");
        // A colour far from white passes the colour check, so the room check is what refuses.
        dialog.colorBox()->setSelectedColor(0x00FF00);
        dialog.textBox()->setPlainText(QStringLiteral("abcdefgh"));
        press(dialog.button("OKButton"));
        EXPECT_EQ(desktop.messages, QStringList{"too large for the picture"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.passwordBox()->text(), QStringLiteral("pw"));
        EXPECT_EQ(dialog.confirmBox()->text(), QStringLiteral("pw"));
        EXPECT_EQ(dialog.textBox()->toPlainText(), QStringLiteral("abcdefgh"));
        // The step box still holds the step the dialog was run with.
        EXPECT_EQ(dialog.stepBox()->value(), 20);
        EXPECT_EQ(dialog.colorBox()->selectedColor(), 0x00FF00);
        EXPECT_EQ(remembered, 0) << "nothing is stored while a test fails";

        dialog.textBox()->setPlainText(QStringLiteral("abcdefg"));  // exactly full
        // A message that takes exactly the room, 10 of 10 bytes, is accepted.
        press(dialog.button("OKButton"));
    });
    // Only the first, refused press gave a message.
    EXPECT_EQ(desktop.messages.size(), 1);
    ASSERT_EQ(hides.size(), 1u);
    EXPECT_EQ(hides[0].lines, std::vector<std::string>{"abcdefg"});
    EXPECT_EQ(remembered, 1);
}

TEST_F(HideDialogTest, TheTitleShowsTheRoomTheMessageTakesAsItChanges) {
    roomAtStep20 = 10;
    texts[keys::kHideInformation] = QStringLiteral("Hide");
    texts[keys::kHideRoom] = QStringLiteral("%1 of %2");
    texts[keys::kHideRoomTooLarge] = QStringLiteral("over");
    QStringList titles;
    runDialog([&] {
        titles << dialog.windowTitle();
        type(dialog.passwordBox(), "pw");
        titles << dialog.windowTitle();
        type(dialog.confirmBox(), "pw");  // the second box is not stored
        titles << dialog.windowTitle();
        dialog.textBox()->setPlainText(QStringLiteral("abc"));
        titles << dialog.windowTitle();
        desktop.clipboard = QStringLiteral("defgh");
        press(dialog.button("PasteButton"));
        titles << dialog.windowTitle();
        QTest::keyClick(dialog.stepBox(), Qt::Key_Up);  // another step, another room
        titles << dialog.windowTitle();
        press(dialog.button("CancelButton"));
    });
    // The count is the password's bytes plus each line's bytes and one separator per line. "pw"
    // alone counts 2, since an empty box has no line. "abc" adds 3 + 1, making 6. The pasted
    // "defgh" makes 2 + 8 + 1 = 11, which is past 10, so "over" is appended. Up moves the step off
    // 20, so the room becomes 1000, written the locale's way.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Hide \u2014 0 of 10"), QStringLiteral("Hide \u2014 2 of 10"),
                                   QStringLiteral("Hide \u2014 2 of 10"), QStringLiteral("Hide \u2014 6 of 10"),
                                   QStringLiteral("Hide \u2014 11 of 10 \u2014 over"),
                                   QStringLiteral("Hide \u2014 11 of ") + QLocale().toString(1000)}));
}

// A title bar narrower than the title elides it; the count shows in the dialog too, on a
// place of its own, red while the message does not fit.
TEST_F(HideDialogTest, TheRoomShowsInTheDialogTooWhereNoControlLies) {
    roomAtStep20 = 10;
    texts[keys::kHideRoom] = QStringLiteral("%1 of %2 bytes");
    texts[keys::kHideRoomTooLarge] = QStringLiteral("over");
    runDialog([&] {
        QLabel* label = dialog.roomLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        // Direct children at least half the dialog's height are left out of this check; every
        // other visible child must stay clear of the label.
        for (const QWidget* control : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (control != label && control->isVisible() && control->height() < dialog.height() / 2) {
                EXPECT_FALSE(control->geometry().intersects(label->geometry())) << control->objectName().toStdString();
            }
        }
        // The label lies wholly inside the dialog.
        EXPECT_TRUE(dialog.rect().contains(label->geometry()));

        type(dialog.passwordBox(), "pw");
        EXPECT_EQ(label->text(), "2 of 10 bytes");
        // The colour while the count fits, kept to compare with the colour once it no longer does.
        const QColor fits = label->palette().color(QPalette::WindowText);
        dialog.textBox()->setPlainText(QStringLiteral("abcdefgh"));
        EXPECT_EQ(label->text(), "11 of 10 bytes");
        // The label shows only the count, while its tool tip adds "over".
        EXPECT_EQ(label->toolTip(), QStringLiteral("11 of 10 bytes \u2014 over"));
        // The label is polished first, so the palette that is read is the one its style gives it.
        label->ensurePolished();
        EXPECT_NE(label->palette().color(QPalette::WindowText), fits) << "red while too large";
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width()) << "the count fits";
        press(dialog.button("CancelButton"));
    });
}

TEST_F(HideDialogTest, CtrlEnterPressesGoFromAnyBoxAndEscapeCancels) {
    const struct {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"the text box", Qt::Key_Return, Qt::ControlModifier},
        {"the first password box", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
        {"the step box", Qt::Key_Return, Qt::ControlModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        hides.clear();
        runDialog([&] {
            // Shortcuts fire only in the active window, hence the wait.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));  // shortcuts work in the active window
            type(dialog.passwordBox(), "pw");
            type(dialog.confirmBox(), "pw");
            dialog.textBox()->setPlainText(QStringLiteral("text"));
            // The box to press in is picked by the case's name; the keypad case also carries
            // KeypadModifier.
            QWidget* box = std::string_view(c.from) == "the text box"  ? static_cast<QWidget*>(dialog.textBox())
                           : std::string_view(c.from) == "the step box" ? static_cast<QWidget*>(dialog.stepBox())
                                                                        : dialog.passwordBox();
            box->setFocus();
            QTest::keyClick(box, c.key, c.modifiers);
            if (dialog.isVisible()) press(dialog.button("CancelButton"));
        });
        // Each case hides exactly once.
        ASSERT_EQ(hides.size(), 1u);
        EXPECT_EQ(hides[0].lines, std::vector<std::string>{"text"}) << "no line break was typed";
    }
    hides.clear();
    bool closed = false;
    runDialog([&] {
        type(dialog.passwordBox(), "pw");
        // Escape from a password box closes the dialog, as Cancel does, and hides nothing.
        QTest::keyClick(dialog.passwordBox(), Qt::Key_Escape);
        // The state is read before Cancel is pressed, since Cancel would close the dialog anyway.
        closed = !dialog.isVisible();
        if (!closed) press(dialog.button("CancelButton"));
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(hides.empty());
}

}  // namespace
}  // namespace velmora::test
