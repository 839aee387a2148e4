// SPDX-License-Identifier: GPL-3.0-or-later
// The extract dialog alone: its two phases told apart by the caption, its messages, and what
// its save and copy buttons take from the text box.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "DialogTest.h"
#include "dialogs/ExtractDialog.h"

namespace velmora::test {
namespace {

// Each test gets a fresh dialog wired to the fixture. Its extract callback records the password
// and answers with whatever found holds at that moment, and its finish callback counts finishes. A
// test therefore sets found first and reads passwordsTried and finishes afterwards.
class ExtractDialogTest : public DialogTest {
protected:
    // Opens the dialog as the Extract command does; the actions run while it is up.
    void runDialog(const std::function<void()>& actions) {
        whileOpen([this] { dialog.run(mainWindow); }, actions);
    }
    QPushButton* ok() const { return dialog.button("OKButton"); }

    // What the next extract finds: the message lines, or nothing for a wrong password.
    std::optional<std::vector<std::string>> found;
    QStringList passwordsTried;
    int finishes = 0;
    ExtractDialog dialog{desktop, [this](const QString& key) { return text(key); },
                         {[this](const std::string& password) {
                              passwordsTried << QString::fromStdString(password);
                              return found;
                          },
                          [this] { ++finishes; },
                          {},
                          {},
                          {}}};
};

TEST_F(ExtractDialogTest, AFailedExtractStillMovesToTheSecondPhase) {
    runDialog([&] {
        // Phase one: an empty password gives a message and no extract.
        EXPECT_EQ(ok()->text(), QStringLiteral("Go!"));
        press(ok());
        EXPECT_EQ(desktop.messages, QStringList{"Enter the password"});
        EXPECT_TRUE(passwordsTried.isEmpty());
        type(dialog.passwordBox(), "nope");
        // With found empty, the extract fails. Even so, the caption turns to OK and the dialog
        // stays open with an empty text box.
        press(ok());
        EXPECT_EQ(passwordsTried, QStringList{"nope"});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.textBox()->toPlainText(), QString());
        EXPECT_EQ(ok()->text(), QStringLiteral("OK"));
        dialog.passwordBox()->clear();
        // In the second phase, an empty password gives the same message again.
        press(ok());
        EXPECT_EQ(desktop.messages.last(), QStringLiteral("Enter the password"));
        press(dialog.button("CancelButton"));
    });
    EXPECT_EQ(finishes, 0) << "Cancel keeps the carrier for another try";
    EXPECT_EQ(passwordsTried.size(), 1);
    // Two messages in all, one for each empty-password press.
    EXPECT_EQ(desktop.messages.size(), 2);
}

TEST_F(ExtractDialogTest, EnterPressesOkInEitherPhase) {
    found = std::vector<std::string>{"first", "second"};
    runDialog([&] {
        EXPECT_EQ(dialog.focusWidget(), dialog.passwordBox());
        type(dialog.passwordBox(), "pw");
        // Return in the password box acts as OK: one extract, the lines joined by newlines, and
        // the focus moved to the text box.
        QTest::keyClick(dialog.passwordBox(), Qt::Key_Return);
        EXPECT_EQ(passwordsTried, QStringList{"pw"});
        EXPECT_EQ(dialog.textBox()->toPlainText(), QStringLiteral("first\nsecond"));
        EXPECT_EQ(ok()->text(), QStringLiteral("OK"));
        EXPECT_EQ(dialog.focusWidget(), dialog.textBox());
        // A second Return finishes the dialog without extracting again.
        QTest::keyClick(dialog.passwordBox(), Qt::Key_Return);
    });
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(passwordsTried.size(), 1) << "the second press extracts nothing";
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ExtractDialogTest, CtrlEnterPressesOkFromTheTextBoxInTheSecondPhase) {
    found = std::vector<std::string>{"line"};
    runDialog([&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));  // shortcuts work in the active window
        type(dialog.passwordBox(), "pw");
        QTest::keyClick(dialog.passwordBox(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(ok()->text(), QStringLiteral("OK"));
        QTest::keyClick(dialog.textBox(), Qt::Key_Return, Qt::ControlModifier);
        // If Ctrl+Return did not finish, Cancel still closes the dialog so the test can end; the
        // finish count below then fails.
        if (dialog.isVisible()) press(dialog.button("CancelButton"));
    });
    EXPECT_EQ(passwordsTried, QStringList{"pw"});
    EXPECT_EQ(finishes, 1);
}

TEST_F(ExtractDialogTest, AFirstCaptionOfOkActsAsTheSecondPhase) {
    // With OK as the first-phase caption, the dialog starts in the second phase: OK finishes at
    // once, with no extract and no message.
    texts[keys::kExtractFirstPhaseButton] = QStringLiteral("OK");
    runDialog([&] {
        type(dialog.passwordBox(), "pw");
        press(ok());
    });
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(passwordsTried.isEmpty());
}

TEST_F(ExtractDialogTest, SavesEachLineWholeWithItsCharacters) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> found;
        std::string file;  // UTF-8 with CR LF
    };
    std::string longLine;
    for (int i = 0; i < 60; ++i) longLine += "word" + std::to_string(i) + " ";
    // "\xA0" "b" is split so that b is not read as part of the hex escape. The single byte A0 must
    // come out as the two UTF-8 bytes C2 A0, and the 60-word line as one line; every line ends in
    // CR LF.
    const std::vector<Case> cases = {
        {"nothing extracted: an empty file", std::nullopt, ""},
        {"a wrapped line stays whole, a non-breaking space stays one",
         std::vector<std::string>{"a\xA0" "b", longLine},
         "a\xC2\xA0" "b\r\n" + longLine + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        found = c.found;
        // Files saved0.txt and saved1.txt, one per case, named from the case's index.
        const QString name = file(std::string("saved") + std::to_string(&c - cases.data()) + ".txt");
        runDialog([&] {
            type(dialog.passwordBox(), "pw");
            press(ok());
            // Set before the save button is pressed, as the file name the recording desktop
            // answers with.
            desktop.textSaveAnswers = {name};
            press(dialog.button("OpentextButton"));
            press(dialog.button("CancelButton"));
        });
        const Bytes saved = readFile(name.toStdString());
        EXPECT_EQ(std::string(saved.begin(), saved.end()), c.file);
    }
}

TEST_F(ExtractDialogTest, ThePasswordBoxRefusesWhatTheCodePageCannotStoreWithTheDesktopsBeep) {
    // The dialog is never shown; keys go straight to the password box.
    type(dialog.passwordBox(), "pw");
    // U+0416 arrives as typed text; the box must keep pw and beep once through the desktop.
    QKeyEvent zhe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0416"));
    QApplication::sendEvent(dialog.passwordBox(), &zhe);
    EXPECT_EQ(dialog.passwordBox()->text(), QStringLiteral("pw"));
    EXPECT_EQ(desktop.beeps, 1);
}

TEST_F(ExtractDialogTest, CopiesOnlyTheSelectionAndOpensItsHelp) {
    found = std::vector<std::string>{"first", "second"};
    runDialog([&] {
        type(dialog.passwordBox(), "pw");
        press(ok());
        desktop.clipboard = QStringLiteral("before");
        // The copy button copies only selected text, so with nothing selected the clipboard keeps
        // its earlier value.
        press(dialog.button("PasteButton"));
        EXPECT_EQ(desktop.clipboard, QStringLiteral("before")) << "nothing selected, nothing copied";
        dialog.textBox()->selectAll();
        press(dialog.button("PasteButton"));
        EXPECT_EQ(desktop.clipboard, QStringLiteral("first\nsecond"));
        press(dialog.button("HelpButton"));
        // The help button opens topic ID_03.
        EXPECT_EQ(desktop.helpTopics, QStringList{"ID_03"});
        press(dialog.button("CancelButton"));
    });
}

}  // namespace
}  // namespace velmora::test
