// SPDX-License-Identifier: GPL-3.0-or-later
// Settings at start and close, the timed wait, the error box, the desktop identity and the
// dialog placement.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <chrono>

#include "ControllerFixture.h"
#include "dialogs/DialogPlacement.h"
#include "settings/IniStore.h"
#include "shell/QtDesktop.h"

namespace velmora::test {
namespace {

using Settings = ControllerFixture;

TEST_F(Settings, AFirstRunStartsFromDefaultsAndWritesTheSevenLines) {
    controller->start();
    const velmora::Settings& s = controller->settings();
    const velmora::Settings defaults;
    EXPECT_EQ(s.outputPolicy, defaults.outputPolicy);
    EXPECT_EQ(s.step, defaults.step);
    EXPECT_EQ(s.baseColor, defaults.baseColor);
    EXPECT_EQ(s.minimized, defaults.minimized);
    EXPECT_EQ(s.firstOpen, defaults.firstOpen);
    EXPECT_EQ(s.lang, defaults.lang);
    EXPECT_EQ(drum.commands.join('|'), QStringLiteral("load 1.gif|Loop 1"));

    controller->setFirstOpen(false);  // the tips dialog closed with its box ticked
    controller->finish();
    const Bytes file = readFile(folder("velmora.ini").toStdString());
    EXPECT_EQ(std::string(file.begin(), file.end()), firstRunSettingsFile("0"));
}

TEST_F(Settings, ValuesComeBackAsWrittenAndHandEditsAreRead) {
    const std::string text = "; mine\n[MAIN]\nSTEP=0x1F\nBaseColor=$FFFFFFFF\nMinimized=2\nk=3\nLang=\"&English\"\n";
    writeFile(folder("velmora.ini"), Bytes(text.begin(), text.end()));
    controller->start();
    EXPECT_EQ(controller->settings().step, 31);
    EXPECT_EQ(controller->settings().baseColor, -1);
    EXPECT_TRUE(controller->settings().minimized);
    EXPECT_EQ(controller->settings().outputPolicy, OutputPolicy::AskForName);
    EXPECT_EQ(controller->settings().lang, QStringLiteral("&English"));
    controller->finish();
    const Bytes file = readFile(folder("velmora.ini").toStdString());
    EXPECT_EQ(std::string(file.begin(), file.end()),
              "; mine\n[MAIN]\nStep=31\nBaseColor=-1\nMinimized=1\nk=3\nLang=&English\nFirstOpen=1\n");
}

TEST_F(Settings, AnUnwritableFileIsReported) {
    QFile::link(folder("missing/velmora.ini"), folder("velmora.ini"));  // leads into a folder that is not there
    controller->start();
    EXPECT_FALSE(controller->settingsUnreadable());
    try {
        controller->finish();
        ADD_FAILURE() << "no error";
    } catch (const SettingsWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + folder("velmora.ini").toStdString());
    }
}

// A settings file that is there but cannot be read (past 1 MiB, a folder in its place) holds
// keys nobody has seen: the program runs on the defaults and the close leaves it as it is.
TEST_F(Settings, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    std::string big = "[Main]\nStep=7\n[Other]\nKey=kept\n";
    big.resize((std::size_t{1} << 20) + 1, ';');
    for (const bool folderInItsPlace : {false, true}) {
        SCOPED_TRACE(folderInItsPlace ? "a folder" : "past 1 MiB");
        if (folderInItsPlace) {
            QFile::remove(folder("velmora.ini"));
            QDir().mkpath(folder("velmora.ini"));
        } else {
            writeFile(folder("velmora.ini"), Bytes(big.begin(), big.end()));
        }
        controller = newController();
        controller->start();
        EXPECT_TRUE(controller->settingsUnreadable());
        EXPECT_EQ(controller->settings().step, velmora::Settings().step);
        controller->rememberStepAndColor(9, 0);
        EXPECT_NO_THROW(controller->finish());
        if (folderInItsPlace) {
            EXPECT_TRUE(QFileInfo(folder("velmora.ini")).isDir());
        } else {
            const Bytes file = readFile(folder("velmora.ini").toStdString());
            EXPECT_EQ(std::string(file.begin(), file.end()), big);
        }
    }
}

TEST(TimedWait, ProcessesEventsAtLeastOnceAndNeverReturnsEarly) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    waitMs(0);
    EXPECT_TRUE(ran);
    ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    waitMs(-5);
    EXPECT_TRUE(ran);

    // A tick counter 300 ms before its wrap: the wait still lasts its 500 ms.
    const std::uint32_t offset = 0xFFFFFFFFu - 300 - tickCount();
    const auto began = std::chrono::steady_clock::now();
    waitMs(500, [offset] { return tickCount() + offset; });
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
}

TEST(ErrorBox, EndsASentenceWithADot) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"Cannot create file /tmp/x.bmp", "Cannot create file /tmp/x.bmp."},
        {"Stream read error", "Stream read error."},
        {"Done.", "Done."},
        {"Why?", "Why?."},  // "?" sorts above "."
        {"Stop!", "Stop!"},
        {"Ends in a comma,", "Ends in a comma,"},
        {"Cannot create file ", "Cannot create file "},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(errorBoxText(text), shown) << text.toStdString();
}

// In the tray no window is shown, so the box is the last window when it closes: that must not
// end the program.
TEST(ErrorBox, AMessageClosingWhileNoWindowIsShownLeavesTheProgramRunning) {
    for (const QWidget* window : QApplication::topLevelWidgets()) ASSERT_FALSE(window->isVisible());
    QtDesktop desktop;
    QTimer::singleShot(0, [&desktop] {
        QTimer::singleShot(50, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        desktop.showMessage(QStringLiteral("Can't open file x.bmp"));
        QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QCoreApplication::exec(), 7) << "the box's closing ended the program";
}

// A message belongs to the window it speaks for, so that the desktop keeps it above that window
// and opens it over it: the dialog in front, else the main window on the screen; in the tray,
// none. It holds the whole program meanwhile.
TEST(ErrorBox, AMessageBelongsToTheDialogInFrontOrTheMainWindow) {
    QWidget main;
    main.setGeometry(100, 100, 223, 299);
    QDialog dialog(&main);
    QtDesktop desktop;
    desktop.setParentWindow(&main);
    struct Seen {
        QWidget* owner = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        bool seen = false;
    };
    // Shows a message and reports the box's owner as the box saw it.
    const auto message = [&desktop] {
        Seen seen;
        QTimer::singleShot(0, [&seen] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            seen = {box->parentWidget(), box->windowModality(), true};
            box->close();
        });
        desktop.showMessage(QStringLiteral("The information was succesfully hidden in the file x.bmp"));
        return seen;
    };
    const Seen inTray = message();
    ASSERT_TRUE(inTray.seen);
    EXPECT_EQ(inTray.owner, nullptr);

    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const Seen overMain = message();
    ASSERT_TRUE(overMain.seen);
    EXPECT_EQ(overMain.owner, &main);
    EXPECT_EQ(overMain.modality, Qt::ApplicationModal);

    Seen overDialog;
    QTimer::singleShot(0, [&] {
        overDialog = message();
        dialog.reject();
    });
    dialog.exec();
    ASSERT_TRUE(overDialog.seen);
    EXPECT_EQ(overDialog.owner, &dialog);
}

// The desktop (Wayland's app id, the taskbar's icon) matches the program's windows to the menu
// entry and icon installed under this name.
TEST(DesktopIdentity, TheProgramNamesItselfAfterItsMenuEntry) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.velmora.Velmora"));
}

TEST(DialogPlacement, CentresOverTheMainWindowByOuterSizes) {
    EXPECT_EQ(placeOverMainWindow({232, 155}, {223, 299}, {319, 155}), QPoint(184, 83));
    EXPECT_EQ(placeOverMainWindow({100, 100}, {223, 299}, {415, 425}), QPoint(4, 37));
    EXPECT_EQ(placeOverMainWindow({0, 0}, {223, 299}, {222, 298}), QPoint(0, 0));  // -1 div 2 is 0, not -1
}

}  // namespace
}  // namespace velmora::test
