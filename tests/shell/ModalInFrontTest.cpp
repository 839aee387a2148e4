// SPDX-License-Identifier: GPL-3.0-or-later
// A message keeps the keyboard when the desktop hands it to the window the message blocks (as
// Wayland compositors do at a click on that window); and the one command the program sends
// sway, over sway's own socket, with its answers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <chrono>

#include "shell/ModalInFront.h"
#include "shell/SwayCommand.h"
#include "support/FakeSway.h"

namespace velmora::test {
namespace {

TEST(ModalInFront, TheKeyboardGoesBackToTheMessageFromTheWindowItBlocks) {
    const ModalInFront modalInFront;
    QWidget dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QMessageBox message(QMessageBox::NoIcon, QStringLiteral("Velmora"), QStringLiteral("The password is incorrect"),
                        QMessageBox::Ok, &dialog);
    message.setWindowModality(Qt::ApplicationModal);
    message.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&message));

    dialog.windowHandle()->requestActivate();  // the desktop gives the keyboard to the dialog
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == message.windowHandle(); }));

    // Once the message has closed, the dialog keeps the keyboard it is given.
    message.close();
    dialog.windowHandle()->requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
    QTest::qWait(50);
    EXPECT_EQ(QGuiApplication::focusWindow(), dialog.windowHandle());
}

TEST(SwayCommand, IsSentInSwaysFormAndTrueOnlyWhenSwayAnswersSuccess) {
    const QTemporaryDir folder;
    const std::string socket = folder.filePath(QStringLiteral("sway.sock")).toStdString();
    struct Case {
        FakeSway::Answer answer;
        bool expected;
    };
    for (const Case c : {Case{FakeSway::Answer::Done, true}, Case{FakeSway::Answer::Refused, false},
                         Case{FakeSway::Answer::Silent, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        FakeSway sway(socket, c.answer);
        qputenv("SWAYSOCK", socket.c_str());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(runSwayCommand("[id=4194313] focus"), c.expected);
        // A silent compositor holds the program up for half a second at most.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(sway.awaitCommand(0), "[id=4194313] focus");
    }
    qputenv("SWAYSOCK", folder.filePath(QStringLiteral("nobody-listens")).toLocal8Bit());
    EXPECT_FALSE(runSwayCommand("focus"));
    qunsetenv("SWAYSOCK");
    EXPECT_FALSE(runSwayCommand("focus"));
}

}  // namespace
}  // namespace velmora::test
