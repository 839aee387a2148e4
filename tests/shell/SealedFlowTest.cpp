// SPDX-License-Identifier: GPL-3.0-or-later
// Sealed messages through the main window, its controller and the dialogs: the Options check
// box and its setting, a sealed hide and extract of any script, a sealed file offered for
// saving, and pictures a plain reader refuses.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

#include "DialogFixture.h"
#include "dialogs/OptionsDialog.h"
#include "engine/ExtractCore.h"
#include "engine/SealedExtract.h"
#include "engine/SealedHide.h"

namespace velmora::test {
namespace {

// Fixture helpers for the sealed tests: one types text the way a keyboard without those keys
// would, the other reads a saved picture back from disk.
class SealedFlowTest : public DialogFixture {
protected:
    // Letters a keyboard has no key for arrive as key presses that carry their text.
    static void typeAnyLetter(QWidget* box, const QString& text) {
        // toUcs4 walks whole code points, so a letter outside the 16-bit range, such as the emoji
        // in the passwords below, arrives as one key press rather than two surrogate halves.
        for (const char32_t letter : text.toUcs4()) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&letter, 1));
            QApplication::sendEvent(box, &key);
        }
    }
    // The picture is loaded afresh from the file, so a check sees what was actually written to
    // disk rather than what is still held in memory.
    CarrierPicture reload(const QString& name) {
        CarrierPicture p;
        p.load(name.toStdString());
        return p;
    }
};

TEST_F(SealedFlowTest, TheOptionsCheckBoxTurnsSealingOnAndIsKeptInTheSettings) {
    OptionsDialog& options = *window.optionsDialog();
    EXPECT_FALSE(controller->settings().seal) << "absent means off";
    EXPECT_EQ(options.sealBox()->text(), QStringLiteral("Seal messages (enciphered; readable by Velmora 1.2 and later)"));
    EXPECT_GE(options.sealBox()->width(), options.sealBox()->sizeHint().width()) << "its words show whole";
    // Each round clicks the check box once and then leaves by the given button. Cancel must throw
    // its click away and OK must keep it, so the setting ends up on after a single kept click.
    for (QPushButton* button : {options.cancelButton(), options.okButton()}) {
        // The zero-delay timer fires only once optionsCommand has opened the dialog and entered
        // its loop, which is what lets the clicks reach the open dialog.
        QTimer::singleShot(0, [&options, button] {
            options.sealBox()->click();
            button->click();
        });
        window.optionsCommand();
    }
    EXPECT_TRUE(controller->settings().seal) << "Cancel changed nothing, OK turned it on";
    // finish writes the settings file and a new controller reads it back at start, so the seal
    // setting has to survive the round trip through the file.
    controller->finish();
    auto again = newController();
    again->start();
    EXPECT_TRUE(again->settings().seal);
    // Turning sealing off must write an explicit Seal=0 line, not just drop the key.
    again->setSeal(false);
    again->finish();
    const Bytes file = readFile(folder("velmora.ini").toStdString());
    EXPECT_NE(std::string(file.begin(), file.end()).find("Seal=0"), std::string::npos);
}

TEST_F(SealedFlowTest, ASealedHideAndExtractOfAnyScriptThroughTheDialogs) {
    // The hidden message is written over p.bmp itself, so reloading p.bmp below shows the result.
    controller->setOutputPolicy(OutputPolicy::OverSource);
    controller->setSeal(true);
    // This step of 5 is the same one the expected capacity uses: sealedCapacity(120, 100, 5).
    controller->rememberStepAndColor(5, 0);
    openCarrier("p.bmp", {.width = 120, .rows = 100});
    const QString password = QStringLiteral("пароль 🔑 ") + QString(20, u'x');  // past the plain 20 letters
    const QString text = QStringLiteral("Привет, мир\n你好 🙂");
    whileOpen([this] { window.hideCommand(); },
              [&] {
                  typeAnyLetter(hide().passwordBox(), password);
                  typeAnyLetter(hide().confirmBox(), password);
                  EXPECT_EQ(hide().passwordBox()->text(), password);
                  hide().textBox()->setPlainText(text);
                  EXPECT_EQ(hide().textBox()->toPlainText(), text) << "any letter is kept";
                  // The title shows "used of room". The used count is one more than the text's
                  // UTF-8 size. The text is 32 bytes (12 Cyrillic, 6 Chinese, 4 for the emoji, 10
                  // single bytes), so the title shows 33, formatted in the current locale.
                  const QString room = QLocale().toString(sealedCapacity(120, 100, 5));
                  const QString used = QLocale().toString(1 + text.toUtf8().size());
                  EXPECT_TRUE(hide().windowTitle().contains(used + QStringLiteral(" of ") + room))
                      << hide().windowTitle().toStdString();
                  press(hide().button("OKButton"));
              });
    ASSERT_TRUE(desktop.messages.last().startsWith(QStringLiteral("The information was succesfully hidden")))
        << desktop.messages.join('|').toStdString();
    const CarrierPicture saved = reload(folder("p.bmp"));
    EXPECT_EQ(detectMessageLayout(saved), MessageLayout::Sealed);
    // The plain extractor is given the right password and still reports WrongPassword. It cannot
    // read the sealed layout.
    EXPECT_EQ(extractMessage(saved, password.toStdString()).status, ExtractStatus::WrongPassword) << "plain reader";

    controller->setSeal(false);  // extract finds the layout by itself
    // Reopening the picture makes the controller hold the version that was just saved.
    controller->openPicture(folder("p.bmp"));
    desktop.messages.clear();
    whileOpen([this] { window.extractCommand(); },
              [&] {
                  typeAnyLetter(extract().passwordBox(), password);
                  // The first OK reveals the text and the second one closes the dialog.
                  press(extract().button("OKButton"));
                  EXPECT_EQ(extract().textBox()->toPlainText(), text);
                  press(extract().button("OKButton"));
              });
    EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messages.join('|').toStdString();
}

TEST_F(SealedFlowTest, ASealedFileIsShownAndOfferedForSavingNeverOpened) {
    // The explicit length of 7 keeps the zero byte, which would otherwise end a C string early.
    const std::string body("%PDF\0\x01\xFF", 7);
    {
        CarrierPicture p = reload(picture("f.bmp", {.width = 64, .rows = 64}));
        ASSERT_EQ(hideSealedMessage(p, {3, 0, "geheim", SealedContent::file("../.plan.pdf", body), {1, 8}}),
                  HideOutcome::Written);
        // The block ends after saving, so the picture is released before the controller opens the
        // file.
        p.save(folder("carrier.bmp").toStdString());
    }
    controller->openPicture(folder("carrier.bmp"));
    whileOpen([this] { window.extractCommand(); },
              [&] {
                  // A wrong password produces only the message. The text box stays empty and the
                  // dialog stays open until Cancel.
                  type(extract().passwordBox(), "wrong");
                  press(extract().button("OKButton"));
                  EXPECT_EQ(desktop.messages.last(), QStringLiteral("The password is incorrect"));
                  EXPECT_EQ(extract().textBox()->toPlainText(), QString());
                  press(extract().button("CancelButton"));
              });
    // This queues the path the save dialog will answer with for the next file save.
    desktop.fileSaveAnswers = {folder("kept.pdf")};
    whileOpen([this] { window.extractCommand(); },
              [&] {
                  type(extract().passwordBox(), "geheim");
                  press(extract().button("OKButton"));
                  // Only the final part of the stored name is shown, without its folder part and
                  // leading dot, together with the byte count.
                  EXPECT_EQ(extract().textBox()->toPlainText(),
                            QStringLiteral("Sealed file: plan.pdf (7 bytes). Save it with the save button."));
                  // For a sealed file this button offers a save, not an opening.
                  press(extract().button("OpentextButton"));
                  press(extract().button("OKButton"));
              });
    // The save dialog is offered the cleaned name, and no text save is asked for.
    EXPECT_EQ(desktop.suggestedFileNames, QStringList{QStringLiteral("plan.pdf")});
    EXPECT_TRUE(desktop.textSaveAnswers.empty());
    const Bytes kept = readFile(folder("kept.pdf").toStdString());
    EXPECT_EQ(std::string(kept.begin(), kept.end()), body);
    EXPECT_FALSE(controller->holdsExtractedFile()) << "forgotten with the carrier";
}

}  // namespace
}  // namespace velmora::test
