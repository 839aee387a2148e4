// SPDX-License-Identifier: GPL-3.0-or-later
// The password box: what it takes typed, pasted, dropped or composed, and what it refuses with a
// beep and a hint at the box instead of weakening the password to "?".
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <memory>

#include "widgets/BalloonHint.h"
#include "widgets/PasswordBox.h"

namespace velmora::test {
namespace {

// Every test gets a fresh parentless box. Its beep callback counts into beeps, and its hint
// callback returns hintWords as they stand at each refusal.
class PasswordBoxTest : public ::testing::Test {
protected:
    // One character sent as a key press, as a keyboard without a key for it sends it.
    void typeCharacter(const QString& character) {
        // Key_unknown with text sends the character through the box's text input rather than as a
        // known key.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(box.get(), &key);
    }
    void pasteByKeys(const QString& clipboard) {
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
    }
    void pasteFromMenu(const QString& clipboard) {
        QGuiApplication::clipboard()->setText(clipboard);
        // paste() is the slot the context menu's Paste calls, so no key event is involved.
        box->paste();
    }
    void compose(const QString& text) {
        // Only a commit string is set, so the character arrives as composed input with no key
        // press.
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box.get(), &event);
    }

    // Assumes the box owns a BalloonHint, since the pointer from findChild is dereferenced
    // unchecked.
    QWidget& balloon() const { return *box->findChild<BalloonHint*>(); }

    int beeps = 0;
    QString hintWords = QStringLiteral("Not that one");
    std::unique_ptr<QLineEdit> box{makePasswordBox(
        "PwdEdit", {0, 0, 177, 21}, {[this] { ++beeps; }, [this] { return hintWords; }}, nullptr)};
};

// Plain mode stores at most 20 characters and refuses a whole edit that holds a character it
// cannot store. U+00E9 is taken, while U+0416 and U+6F22 are refused, each refusal with one beep
// and the hint.
TEST_F(PasswordBoxTest, TakesWhatTheCodePageStoresAndRefusesTheRestWithABeep) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        QString text;  // after "ab"
        int beeps;
    };
    // After "ab", 18 places remain. 17 c plus U+6F22 fit, so the cut paste still holds the
    // character and is refused whole; with 18 c the character falls beyond the cut and is dropped
    // without a beep, as are the last 12 of 30 typed c.
    const std::vector<Case> cases = {
        {"typed letters of the code page", [this] {
             QTest::keyClicks(box.get(), "c");
             typeCharacter("\u00E9");
         },
         "abc\u00E9", 0},
        {"a typed CJK character", [this] { typeCharacter("\u6F22"); }, "ab", 1},
        {"a typed Cyrillic character", [this] { typeCharacter("\u0416"); }, "ab", 1},
        {"a paste of storable text", [this] { pasteByKeys("cd"); }, "abcd", 0},
        {"a paste holding one such character, by keys", [this] { pasteByKeys("c\u6F22d"); }, "ab", 1},
        {"the same from the menu", [this] { pasteFromMenu("\u0416cd"); }, "ab", 1},
        {"a drop", [this] { box->insert("cd\u0416"); }, "ab", 1},
        {"a composed character", [this] { compose("\u6F22"); }, "ab", 1},
        {"a paste cut to the room left, then refused for what remains",
         [this] { pasteByKeys(QString(17, u'c') + "\u6F22cc"); }, "ab", 1},
        {"a paste whose only such character lies beyond the room",
         [this] { pasteByKeys(QString(18, u'c') + "\u6F22"); }, "ab" + QString(18, u'c'), 0},
        {"a twenty-first character, quietly", [this] { QTest::keyClicks(box.get(), QString(30, u'c')); },
         "ab" + QString(18, u'c'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from "ab", zero beeps and a hidden balloon, so the counts and
        // visibility belong to that case alone.
        box->setText(QStringLiteral("ab"));
        beeps = 0;
        balloon().hide();
        c.edit();
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(balloon().isVisible(), c.beeps > 0) << "a hint with each refusal, and only then";
    }
}

// Sealed mode takes any character and limits the UTF-8 length to 256 bytes, so 300 typed c stop at
// 256. 85 U+0416 (170 bytes) plus 50 U+6F22 (150 bytes) would make 320, so that paste is refused
// whole rather than cut.
TEST_F(PasswordBoxTest, SealedTakesAnyLetterUpTo256BytesAndPlainComesBack) {
    setPasswordBoxSealed(box.get(), true);
    typeCharacter("\u0416");
    typeCharacter("\u6F22");
    compose(QStringLiteral("\U0001F511"));
    EXPECT_EQ(box->text(), QStringLiteral("\u0416\u6F22\U0001F511"));
    EXPECT_EQ(beeps, 0);
    box->clear();
    QTest::keyClicks(box.get(), QString(300, u'c'));
    EXPECT_EQ(box->text(), QString(256, u'c'));
    box->setText(QString(85, u'\u0416'));  // 170 bytes of UTF-8
    pasteByKeys(QString(50, u'\u6F22'));  // 150 more would pass 256
    EXPECT_EQ(box->text().toUtf8().size(), 170);

    // Leaving sealed mode empties the box, and then the 20-character limit and the refusal beep
    // apply again.
    setPasswordBoxSealed(box.get(), false);
    EXPECT_EQ(box->text(), QString()) << "a new mode starts empty";
    typeCharacter("\u0416");
    QTest::keyClicks(box.get(), QString(30, u'c'));
    EXPECT_EQ(box->text(), QString(20, u'c'));
    EXPECT_EQ(beeps, 1);
}

// Many desktops play no beep, so the refusal is said at the box too, in the words of the
// moment; the hint outlasts the release of the refused key (a tooltip would not) and goes with
// the box.
TEST_F(PasswordBoxTest, ARefusalIsSaidInAHintUnderTheBoxThatOutlastsTheKeyRelease) {
    // The hint's position and visibility are checked against a shown dialog, unlike the fixture's
    // hidden box.
    QWidget dialog;
    dialog.setGeometry(300, 200, 240, 120);
    QLineEdit* shown = makePasswordBox("PwdEdit", {20, 30, 177, 21}, {[this] { ++beeps; }, [this] { return hintWords; }},
                                       &dialog);
    const BalloonHint& hint = *shown->findChild<BalloonHint*>();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    shown->setFocus();

    QTest::keyClicks(shown, QStringLiteral("a"));
    // Press then release, so the hint must still be shown after the refused key is released.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {  // as a keyboard sends it
        QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0416"));
        QApplication::sendEvent(shown, &key);
    }
    // Runs pending events so that anything queued by the press or release has taken effect before
    // the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown->text(), QStringLiteral("a"));
    EXPECT_EQ(beeps, 1);
    ASSERT_TRUE(hint.isVisible());
    EXPECT_TRUE(hint.isWindow());
    EXPECT_EQ(hint.text(), QStringLiteral("Not that one"));
    // The hint is a window of its own placed at the box's bottom-left corner, in global
    // coordinates.
    EXPECT_EQ(hint.pos(), shown->mapToGlobal(QPoint(0, shown->height())));
    // The hint must be wide enough to show its whole text.
    EXPECT_GE(hint.contentsRect().width(), hint.fontMetrics().horizontalAdvance(hint.text()));

    hintWords = QStringLiteral("Pas celle-ci");  // a language chosen meanwhile
    QGuiApplication::clipboard()->setText(QStringLiteral("\u6F22"));
    QTest::keyClick(shown, Qt::Key_V, Qt::ControlModifier);
    // The words are fetched at refusal time, so the newly chosen language shows.
    EXPECT_EQ(hint.text(), QStringLiteral("Pas celle-ci"));

    dialog.hide();
    EXPECT_FALSE(hint.isVisible()) << "the hint goes with its dialog";
}

}  // namespace
}  // namespace velmora::test
