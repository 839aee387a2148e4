// SPDX-License-Identifier: GPL-3.0-or-later
// Extracts through the main window, its controller and the extract dialog: a full hide and extract
// through both dialogs, a wrong password, and the window after an extract that fails.
#include "DialogFixture.h"

namespace velmora::test {
namespace {

// Fixture for the extract flows. shownLines splits the extract dialog's text at each newline, so
// an empty line in the text gives an empty entry.
class ExtractFlowTest : public DialogFixture {
protected:
    QStringList shownLines() const { return window.extractDialog()->textBox()->toPlainText().split(u'\n'); }
};

TEST_F(ExtractFlowTest, AHideAndItsExtractThroughTheDialogs) {
    // The hide writes over p.bmp itself, so the openPicture after it reloads the same file, now
    // holding the message.
    controller->setOutputPolicy(OutputPolicy::OverSource);
    // Step 5 is remembered before the hide; the check after the extract reads it back as 5, so the
    // extract leaves the remembered step as it was.
    controller->rememberStepAndColor(5, 0);
    openCarrier("p.bmp", {.width = 300, .rows = 200});
    QString paragraph;
    // Thirty words, "long0 " to "long29 ", make one long paragraph; its trailing space is trimmed
    // when the text is set.
    for (int i = 0; i < 30; ++i) paragraph += QStringLiteral("long%1 ").arg(i);
    whileOpen([this] { window.hideCommand(); },
              [&] {
                  type(hide().passwordBox(), "pw");
                  type(hide().confirmBox(), "pw");
                  // Three lines: "first", an empty one, "second", then the paragraph as the last
                  // line.
                  hide().textBox()->setPlainText("first\n\nsecond\n" + paragraph.trimmed());
                  press(hide().button("OKButton"));
              });
    const QStringList hiddenRows = {"first", "second"};  // the empty line does not come back
    controller->openPicture(folder("p.bmp"));
    // Drops the hide's success message, so the check after the extract sees only what the extract
    // said.
    desktop.messages.clear();
    whileOpen([this] { window.extractCommand(); },
              [&] {
                  expectPlacedOver(window, extract());
                  EXPECT_EQ(extract().button("OKButton")->text(), QStringLiteral("Go!"));
                  type(extract().passwordBox(), "pw");
                  // Enter runs the first phase only: the dialog stays open, OK's caption turns
                  // from "Go!" to "OK" and the stored text is shown.
                  QTest::keyClick(extract().passwordBox(), Qt::Key_Return);  // first phase by Enter
                  EXPECT_TRUE(extract().isVisible());
                  EXPECT_EQ(extract().button("OKButton")->text(), QStringLiteral("OK"));
                  const QStringList lines = shownLines();
                  EXPECT_EQ(lines.mid(0, 2), hiddenRows);
                  EXPECT_GT(lines.size(), 3);  // the paragraph came back as its rows
                  // Rows after the first two are joined by spaces and whitespace is collapsed, so
                  // wherever the paragraph was broken into rows, no word may be lost or changed.
                  EXPECT_EQ(lines.mid(2).join(u' ').simplified(), paragraph.simplified());
                  // After the first phase, focus moves from the password box to the text.
                  EXPECT_EQ(extract().focusWidget(), extract().textBox());
                  // Saved as lines with CR LF; copied selection goes to the clipboard.
                  desktop.textSaveAnswers = {folder("out.txt")};
                  // The queued answer stands in for the save dialog's choice of out.txt.
                  press(extract().button("OpentextButton"));
                  extract().textBox()->selectAll();
                  press(extract().button("PasteButton"));
                  // Only this second OK closes the dialog and ends the extract.
                  press(extract().button("OKButton"));  // second phase
              });
    EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messages.join('|').toStdString();
    // A finished extract leaves no carrier loaded.
    EXPECT_FALSE(controller->loaded());
    EXPECT_EQ(controller->settings().step, 5);
    const Bytes saved = readFile(folder("out.txt").toStdString());
    // The file keeps the dropped empty line out and ends each line with CR LF, unlike the
    // clipboard text below, which keeps LF.
    EXPECT_TRUE(std::string(saved.begin(), saved.end()).starts_with("first\r\nsecond\r\nlong0 "));
    EXPECT_TRUE(desktop.clipboard.startsWith(QStringLiteral("first\nsecond\n")));
    // Only the tail of the drum's command list is checked: these four commands, in this order.
    EXPECT_TRUE(drum.commands.join('|').endsWith(QStringLiteral("Loop 0|Animate 1|load 4.gif|load 1.gif")));
}

TEST_F(ExtractFlowTest, AWrongPasswordIsReportedAndCancelKeepsTheCarrier) {
    controller->setOutputPolicy(OutputPolicy::OverSource);
    openCarrier("p.bmp");
    // Hides "x" under "pw" through the controller, with no dialog.
    controller->hideInfo("pw", {"x"});
    controller->openPicture(folder("p.bmp"));
    desktop.messages.clear();
    whileOpen([this] { window.extractCommand(); },
              [&] {
                  type(extract().passwordBox(), "nope");
                  press(extract().button("OKButton"));
                  EXPECT_EQ(desktop.messages.last(), QStringLiteral("The password is incorrect"));
                  // A wrong password shows no text at all.
                  EXPECT_EQ(extract().textBox()->toPlainText(), QString());
                  press(extract().button("CancelButton"));
              });
    EXPECT_TRUE(controller->loaded()) << "Cancel keeps the carrier for another try";
    // Exactly one message: the password report; Cancel added none.
    EXPECT_EQ(desktop.messages.size(), 1);
}

TEST_F(ExtractFlowTest, AFailedExtractGivesTheWindowItsCommandsBack) {
    controller->setOutputPolicy(OutputPolicy::OverSource);
    openCarrier("p.bmp");
    controller->hideInfo("pw", {"x"});
    // A spare copy of the carrier, so each run of the body below can restore p.bmp from it.
    ASSERT_TRUE(QFile::copy(folder("p.bmp"), folder("carrier.bmp")));
    expectEachWayOutWorksAfter([&] {
        QFile::remove(folder("p.bmp"));
        ASSERT_TRUE(QFile::copy(folder("carrier.bmp"), folder("p.bmp")));
        // The picture is opened while still whole; only then is it cut to 100 bytes.
        controller->openPicture(folder("p.bmp"));
        QFile(folder("p.bmp")).resize(100);  // the picture's rows are gone before the extract reads them
        desktop.errors.clear();
        whileOpen([this] { window.extractCommand(); },
                  [&] {
                      type(extract().passwordBox(), "pw");
                      press(extract().button("OKButton"));
                      // Cancel is pressed only if the failed extract left the dialog showing.
                      if (extract().isVisible()) press(extract().button("CancelButton"));
                  });
        // A picture cut short under the program has changed, and says so.
        EXPECT_TRUE(desktop.errors.isEmpty()) << desktop.errors.join('|').toStdString();
        // The cut file is reported as a message, not through the error box.
        EXPECT_EQ(desktop.messages.last(), QStringLiteral("The file was changed while it was open"));
    });
}

}  // namespace
}  // namespace velmora::test
