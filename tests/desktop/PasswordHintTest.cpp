// SPDX-License-Identifier: GPL-3.0-or-later
// A letter a password box refuses, typed on a real X server: the bell rings, and since many
// desktops play no bell, a hint window stands under the box; it outlasts the key's release and
// goes after its time.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include "DesktopSession.h"

namespace velmora::desktop {
namespace {

const QPoint kHide{92, 60};
// The hide dialog's first password box, which has the focus when it opens.
const QRect kPasswordBox{24, 32, 177, 21};
// Its text box.
const QRect kTextBox{16, 120, 377, 193};

TEST(DesktopPasswordHint, ARefusedLetterRingsTheBellAndShowsAHintUnderTheBox) {
    QTemporaryDir pictures;
    RunningProgram program(openingPicture(pictures, 64, 64));

    input::click(program.at(kHide));
    const auto dialog = program.awaitOtherWindow();
    ASSERT_TRUE(dialog.has_value()) << "no hide dialog";
    ASSERT_TRUE(program.x.title(*dialog).startsWith(QStringLiteral("Hide information")));
    const QPoint under = program.x.geometry(*dialog).topLeft() + kPasswordBox.bottomLeft() + QPoint(0, 1);

    // The key goes where the keyboard is: a click puts it in the box however busy the machine.
    input::click(program.x.geometry(*dialog).topLeft() + kPasswordBox.center());
    program.x.keepKeysymsTypeable({QStringLiteral("U6F22")});
    program.x.watch();
    input::key("U6F22");  // a letter no 8-bit code page has, pressed and released
    EXPECT_TRUE(program.x.bellRang(5000));
    std::optional<WindowId> hint;
    const auto findHint = [&] {
        hint.reset();
        for (WindowId w : program.otherWindows())
            if (w != *dialog && program.x.geometry(w).topLeft() == under) hint = w;
        return hint.has_value();
    };
    ASSERT_TRUE(waitUntil(findHint, 5000)) << "no hint under the password box";
    EXPECT_GT(program.x.geometry(*hint).width(), 50) << "a hint with words in it";

    QThread::msleep(1500);
    EXPECT_TRUE(findHint()) << "the hint went with the key's release";
    EXPECT_TRUE(waitUntil([&] { return !findHint(); }, 10000)) << "the hint stays";

    input::key("Escape");
    EXPECT_TRUE(waitUntil([&] { return program.otherWindows().empty(); }));
}

// On an English desktop a Cyrillic letter typed into the message box is refused the same way,
// where it once became "?" with no word.
TEST(DesktopPasswordHint, TheMessageBoxRefusesALetterTheCodePageLacksTheSameWay) {
    QTemporaryDir pictures;
    ProgramStart start = openingPicture(pictures, 64, 64);
    start.wrapper = {QStringLiteral("env"), QStringLiteral("LC_ALL=en_US.UTF-8")};
    RunningProgram program(start);

    input::click(program.at(kHide));
    const auto dialog = program.awaitOtherWindow();
    ASSERT_TRUE(dialog.has_value()) << "no hide dialog";
    const QPoint under = program.x.geometry(*dialog).topLeft() + kTextBox.bottomLeft() + QPoint(0, 1);
    input::key("Tab");
    input::key("Tab");  // from the first password box through the second to the text box
    input::key("a");

    program.x.keepKeysymsTypeable({QStringLiteral("U0416")});
    program.x.watch();
    input::key("U0416");
    EXPECT_TRUE(program.x.bellRang(5000));
    std::optional<WindowId> hint;
    EXPECT_TRUE(waitUntil([&] {
        for (WindowId w : program.otherWindows())
            if (w != *dialog && program.x.geometry(w).topLeft() == under) hint = w;
        return hint.has_value();
    }, 5000)) << "no hint under the text box";

    input::key("Escape");
    EXPECT_TRUE(waitUntil([&] { return program.otherWindows().empty(); }));
}

}  // namespace
}  // namespace velmora::desktop
