// SPDX-License-Identifier: GPL-3.0-or-later
// A letter that a password box refuses is said in a hint at the box, in the chosen pack's words
// or the built-in English ones, besides the beep that many desktops never play.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ProgramFixture.h"
#include "ShippedPacks.h"
#include "dialogs/ExtractDialog.h"
#include "dialogs/HideDialog.h"
#include "widgets/ColorCombo.h"
#include "widgets/BalloonHint.h"

namespace velmora::test {
namespace {

class PasswordHintTest : public ProgramFixture {
protected:
    // A new run in the pack `lang` ("&Russian"), with a picture open.
    void startWithPictureIn(const char* lang) {
        writeSettings(std::string("Lang=") + lang + "\n");
        controller = newController();
        startProgram();
        openCarrier("p.bmp");
    }
    // Types a letter no 8-bit code page has into the box: refused, with a beep and the hint.
    void expectRefusalSaid(QLineEdit* box, const QString& words) {
        SCOPED_TRACE(box->objectName().toStdString());
        const int beepsBefore = desktop.beeps;
        QTest::keyClicks(box, QStringLiteral("x"));
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u6F22"));
            QApplication::sendEvent(box, &key);
        }
        EXPECT_EQ(box->text(), QStringLiteral("x"));
        EXPECT_EQ(desktop.beeps, beepsBefore + 1);
        const auto* hint = box->findChild<BalloonHint*>();
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), words);
    }
};

TEST_F(PasswordHintTest, EachPasswordBoxSaysItInThePacksWordsOrTheBuiltInOnes) {
    copyShippedLanguageFolder(folder(""));
    const struct {
        const char* lang;
        QString words;
    } cases[] = {
        {"&Russian", QStringLiteral("Эту букву нельзя сохранить, она пропущена")},
        {"&English", QStringLiteral("This letter cannot be stored and was left out")},
        {"&None", QStringLiteral("This letter cannot be stored and was left out")},  // no such pack: built-in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        startWithPictureIn(c.lang);
        QTimer::singleShot(0, [&] {
            HideDialog& hide = *window->hideDialog();
            expectRefusalSaid(hide.passwordBox(), c.words);
            expectRefusalSaid(hide.confirmBox(), c.words);
            hide.button("CancelButton")->click();
        });
        window->hideCommand();
        QTimer::singleShot(0, [&] {
            ExtractDialog& extract = *window->extractDialog();
            expectRefusalSaid(extract.passwordBox(), c.words);
            extract.button("CancelButton")->click();
        });
        window->extractCommand();
        window.reset();
    }
}

// The hide dialog's text box refuses such a letter with the same words, and a base colour too
// close to white is refused in the pack's words, the dialog kept.
TEST_F(PasswordHintTest, TheTextBoxAndTheBaseColourSpeakThePacksWords) {
    copyShippedLanguageFolder(folder(""));
    const struct {
        const char* lang;
        QString letter;
        QString color;
    } cases[] = {
        {"&Russian", QStringLiteral("Эту букву нельзя сохранить, она пропущена"),
         QStringLiteral("Базовый цвет слишком близок к белому, сообщение в нём не сохранится. Выберите цвет темнее.")},
        {"&English", QStringLiteral("This letter cannot be stored and was left out"),
         QStringLiteral("The base color is too close to white to keep the message. Choose a darker color.")},
        {"&None", QStringLiteral("This letter cannot be stored and was left out"),
         QStringLiteral("The base color is too close to white to keep the message. Choose a darker color.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        startWithPictureIn(c.lang);
        QTimer::singleShot(0, [&] {
            HideDialog& hide = *window->hideDialog();
            QTest::keyClicks(hide.passwordBox(), QStringLiteral("pw"));
            QTest::keyClicks(hide.confirmBox(), QStringLiteral("pw"));
            QPlainTextEdit* text = hide.textBox();
            QTest::keyClicks(text, QStringLiteral("x"));
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u6F22"));
                QApplication::sendEvent(text, &key);
            }
            EXPECT_EQ(text->toPlainText(), QStringLiteral("x"));
            const auto* hint = text->findChild<BalloonHint*>();
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(hint->text(), c.letter);
            hide.colorBox()->setSelectedColor(0xFFFFFF);
            hide.button("OKButton")->click();
            EXPECT_TRUE(hide.isVisible());
            EXPECT_EQ(text->toPlainText(), QStringLiteral("x"));
            hide.button("CancelButton")->click();
        });
        window->hideCommand();
        EXPECT_EQ(desktop.messages, QStringList{c.color});
        EXPECT_TRUE(controller->loaded());
        desktop.messages.clear();
        window.reset();
    }
}

}  // namespace
}  // namespace velmora::test
