// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of the windows (roles, names, values, the drum's state and
// action), the password boxes kept off the accessibility events, and the Enter keys of the
// dialogs whose buttons take no focus. The real bus is tested in tests/desktop.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "DialogFixture.h"
#include "VersionTitle.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/FirstOpenDialog.h"
#include "dialogs/OptionsDialog.h"
#include "skin/ImageBtn.h"
#include "skin/SkinLabel.h"
#include "skin/SkinPanel.h"
#include "widgets/ColorCombo.h"
#include "widgets/NumberBox.h"
#include "widgets/PasswordBox.h"

namespace velmora::test {
namespace {

// A missing interface is recorded as a non-fatal failure, but null is still returned, so callers
// that use the result assert on it first.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(found, nullptr);
    return found;
}

class AccessibilityTest : public DialogFixture {
protected:
    // Searches all descendants by object name; a miss fails the test non-fatally with the name and
    // returns null.
    template <typename T>
    T* in(QWidget& parent, const char* name) {
        T* found = parent.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(AccessibilityTest, EveryControlHasTheRoleAndTheNameOfWhatItDoes) {
    struct Case {
        QObject* control;
        QAccessible::Role role;
        QString name;
    };
    // Each control's role and accessible name as a screen reader gets them, including the popup
    // menus and the About label, whose name is the version title.
    const std::vector<Case> cases = {
        {&window, QAccessible::Window, "Velmora"},
        {window.skin().hideBtn, QAccessible::Button, "Hide information"},
        {window.skin().extractBtn, QAccessible::Button, "Extract information"},
        {window.skin().exitBtn, QAccessible::Button, "Exit"},
        {window.skin().minimizeBtn, QAccessible::Button, "Minimize"},
        {window.skin().productLabel, QAccessible::Button, "Velmora"},
        {window.skin().hideCaption, QAccessible::StaticText, "Hide info"},
        {window.skin().exitCaption, QAccessible::StaticText, "Power"},
        {window.skin().drumPanel, QAccessible::Animation, "Drum"},
        {in<QLineEdit>(hide(), "PwdEdit1"), QAccessible::EditableText, "Enter the password"},
        {in<QLineEdit>(hide(), "PwdEdit2"), QAccessible::EditableText, "Confirm the password"},
        {in<NumberBox>(hide(), "SpinEdit"), QAccessible::SpinBox, "Step"},
        {in<ColorCombo>(hide(), "ColorCombo"), QAccessible::ComboBox, "Base color"},
        {in<QPlainTextEdit>(hide(), "Memo"), QAccessible::EditableText, "Message text"},
        {in<SkinLabel>(hide(), "SkinLabel2"), QAccessible::StaticText, "Confirm the password"},
        {in<QLineEdit>(extract(), "PwdEdit"), QAccessible::EditableText, "Enter the password"},
        {in<QPlainTextEdit>(extract(), "Memo"), QAccessible::EditableText, "Message text"},
        {in<SkinLabel>(*window.optionsDialog(), "SkinLabel1"), QAccessible::StaticText, "Saving the initial file"},
        {in<SkinLabel>(*window.firstOpenDialog(), "SkinLabel1"), QAccessible::StaticText,
         "Make right-click on program's window to show menu"},
        {window.firstOpenDialog()->button("HelpButton"), QAccessible::Button, "Help"},
        {in<SkinLabel>(*window.aboutDialog(), "SkinLabel1"), QAccessible::StaticText, expectedVersionTitle()},
        {window.popupMenu(), QAccessible::PopupMenu, "Velmora"},
        {window.languageAction()->menu(), QAccessible::PopupMenu, "Language"},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* control = accessible(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), c.role) << c.name.toStdString();
        // The role check streams the expected name, so a failure shows which control it is.
        EXPECT_EQ(control->text(QAccessible::Name), c.name);
    }
    // The label names its box for a screen reader that follows the relation.
    const auto related = accessible(in<SkinLabel>(hide(), "SkinLabel1"))->relations(QAccessible::Labelled);
    // Asked from the label's side, Labelled lists the controls the label names: exactly one, the
    // first password box.
    ASSERT_EQ(related.size(), 1);
    EXPECT_EQ(related.front().first->object(), in<QLineEdit>(hide(), "PwdEdit1"));
}

TEST_F(AccessibilityTest, TheStepBoxReportsItsValueAndRange) {
    auto* step = in<NumberBox>(hide(), "SpinEdit");
    step->setValue(20);
    // Range and value come from the value interface, not from the widget.
    QAccessibleValueInterface* value = accessible(step)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 20);
    EXPECT_EQ(value->minimumValue().toInt(), 2);
    EXPECT_EQ(value->maximumValue().toInt(), 500);
}

TEST_F(AccessibilityTest, TheDrumSaysWhatTheProgramDoesAndOpensAPictureWhileNoneIsOpen) {
    QAccessibleInterface* drumPanel = accessible(window.skin().drumPanel);
    QAccessibleActionInterface* actions = drumPanel->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(drumPanel->text(QAccessible::Description), "No picture open");
    ASSERT_EQ(actions->actionNames(), QStringList{"Open graphics"});
    // Queued so that the next chooseOpenPicture returns this path.
    desktop.openAnswers.push_back(picture("drum.bmp"));
    actions->doAction("Open graphics");
    // The load may finish only after the action returns, so the controller is polled until it
    // reports a picture.
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller->loaded(); })) << "the action runs the Open command";
    EXPECT_EQ(drumPanel->text(QAccessible::Description), "Picture loaded");
    EXPECT_EQ(actions->actionNames(), QStringList()) << "a click does nothing while a picture is open";
    // With a picture open, the window's name gets an em dash and the file name.
    EXPECT_EQ(accessible(&window)->text(QAccessible::Name), QStringLiteral("Velmora \u2014 drum.bmp"));

    // Closing the picture brings back the first description and the bare window name.
    controller->closePicture();
    EXPECT_EQ(drumPanel->text(QAccessible::Description), "No picture open");
    EXPECT_EQ(accessible(&window)->text(QAccessible::Name), "Velmora");
}

// What reaches the platform's bridge. Qt sends nothing while no bridge listens (as on the
// offscreen platform), so the events are handed to the handler in front, as Qt would.
QStringList heardTexts;
// Collects the texts the events carry; an update adds two entries, removed then inserted, so the
// three events sent per box give four entries.
void hear(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextInserted)
        heardTexts << static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    else if (event->type() == QAccessible::TextRemoved)
        heardTexts << static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
    else if (event->type() == QAccessible::TextUpdated)
        heardTexts << static_cast<QAccessibleTextUpdateEvent*>(event)->textRemoved()
                   << static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
}

// installUpdateHandler returns the handler it replaces, so installing null and then reinstalling
// that one reads the current handler and leaves it in place.
QAccessible::UpdateHandler handlerInFront() {
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(current);
    return current;
}

TEST(PasswordEvents, APasswordBoxSendsBulletsWhereAPlainBoxSendsItsText) {
    // Installed first so the password box's guard, installed later, sits in front of it; the old
    // handler is put back at the end.
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&hear);
    QWidget parent;
    QLineEdit* password = makePasswordBox("Password", {0, 0, 100, 20}, {}, &parent);  // its guard goes in front
    QLineEdit plain(&parent);
    const QAccessible::UpdateHandler front = handlerInFront();
    // The box's guard must be the handler in front, or nothing below would pass through it.
    ASSERT_NE(front, &hear);
    const QString bullets = QStringLiteral("\u2022\u2022\u2022");
    const struct {
        QLineEdit* box;
        QString shown;
    } cases[] = {{password, bullets}, {&plain, QStringLiteral("Qz7")}};
    for (const auto& c : cases) {
        heardTexts.clear();
        QAccessibleTextInsertEvent inserted(c.box, 0, QStringLiteral("Qz7"));
        QAccessibleTextRemoveEvent removed(c.box, 0, QStringLiteral("Qz7"));
        QAccessibleTextUpdateEvent updated(c.box, 0, QStringLiteral("Qz7"), QStringLiteral("Qz7"));
        for (QAccessibleEvent* event : std::initializer_list<QAccessibleEvent*>{&inserted, &removed, &updated})
            front(event);
        // Four entries for each box: bullets for the password box, the typed text for the plain
        // one.
        EXPECT_EQ(heardTexts, QStringList(4, c.shown));
    }
    QAccessible::installUpdateHandler(before);
}

TEST_F(AccessibilityTest, EnterKeypadEnterAndCtrlEnterPressOkInTheTipsOptionsAndAbout) {
    QDialog* dialogs[] = {window.firstOpenDialog(), window.optionsDialog(), window.aboutDialog()};
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier}};
    for (QDialog* dialog : dialogs) {
        for (const auto& k : keys) {
            SCOPED_TRACE(dialog->objectName().toStdString() + " " + k.what);
            whileOpen([&] { dialog->exec(); },
                      [&] {
                          ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
                          // The key goes to the focused control if the dialog has one, else to the
                          // dialog itself.
                          QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
                          QTest::keyClick(target, k.key, k.modifiers);
                          // If the key did not close the dialog, rejecting it lets exec return, so
                          // the check below fails instead of the test hanging.
                          if (dialog->isVisible()) dialog->reject();
                      });
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
        }
    }
}

}  // namespace
}  // namespace velmora::test
