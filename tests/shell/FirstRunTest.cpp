// SPDX-License-Identifier: GPL-3.0-or-later
// The first-run tips at the end of the show step, and what the settings file keeps of them.
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "DialogDriving.h"
#include "ProgramFixture.h"
#include "dialogs/FirstOpenDialog.h"
#include "skin/SkinLabel.h"

namespace velmora::test {
namespace {

// Fixture for the first-run tips. whileTipsOpen installs a hook that runs the tips when the
// program asks to show them. settingsText gives velmora.ini's bytes as a string.
class FirstRunTest : public ProgramFixture {
protected:
    // The tips run for real, modally; the actions act inside once they are up.
    void whileTipsOpen(std::function<void(FirstOpenDialog&)> actions) {
        // The hook returns exec's result as the dialog's result. The dynamic_cast to a reference
        // throws std::bad_cast if the dialog shown is not a FirstOpenDialog.
        desktop.onDialog = [actions](QDialog& dialog) {
            int result = 0;
            whileOpen([&] { result = dialog.exec(); }, [&] { actions(dynamic_cast<FirstOpenDialog&>(dialog)); });
            return result;
        };
    }
    std::string settingsText() const {
        const Bytes file = readFile(folder("velmora.ini").toStdString());
        return {file.begin(), file.end()};
    }
};

TEST_F(FirstRunTest, TheTipsShowAtTheEndOfTheShowStepAndStayOnTheScreenCentre) {
    // Stays false if the program never showed the tips, so the check after startProgram catches a
    // start that skipped them.
    bool ran = false;
    whileTipsOpen([&](FirstOpenDialog& tips) {
        ran = true;
        EXPECT_TRUE(tips.isVisible());
        EXPECT_TRUE(tips.isModal());
        EXPECT_EQ(tips.windowTitle(), QStringLiteral("Velmora"));
        EXPECT_TRUE(tips.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The size is fixed and does not follow the screen.
        EXPECT_EQ(tips.size(), QSize(433, 129));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize outer = tips.frameGeometry().size();  // with the frame the desktop adds
        // Integer halves of the free space. For example, an available screen 1920 wide at x 0 and
        // a frame 441 wide give x = (1920 - 441) / 2 = 739.
        EXPECT_EQ(tips.pos(), screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                                        (screen.height() - outer.height()) / 2));
        EXPECT_FALSE(tips.checkBox()->isChecked());
        EXPECT_EQ(tips.findChild<SkinLabel*>("SkinLabel1")->caption(),
                  QStringLiteral("Make right-click on program's window to show menu"));
        EXPECT_EQ(tips.findChild<SkinLabel*>("SkinLabel2")->caption(),
                  QStringLiteral("To begin work just drag and drop graphic file into washing machine"));
        EXPECT_EQ(tips.checkBox()->text(), QStringLiteral("Never show this again"));
        EXPECT_EQ(tips.button("OKButton")->text(), QStringLiteral("OK"));
        // The settings were read before the tips show, so firstOpen is still true while they are
        // up.
        EXPECT_TRUE(controller->settings().firstOpen) << "the settings were read before";
        tips.button("OKButton")->click();
    });
    startProgram();
    EXPECT_TRUE(ran);
    // After OK the tips are hidden, not left behind the window.
    EXPECT_FALSE(window->firstOpenDialog()->isVisible());
}

TEST_F(FirstRunTest, OnlyOkWithTheBoxTickedTurnsTheTipsOff) {
    struct Case {
        const char* what;
        bool tick;
        bool byTitleBar;
        const char* firstOpenWritten;
    };
    // Only the first case writes "0". Leaving the box unticked, or closing by the title bar even
    // with it ticked, writes "1".
    const std::vector<Case> cases = {
        {"ticked, OK", true, false, "0"},
        {"unticked, OK", false, false, "1"},
        {"ticked, closed by the title bar", true, true, "1"},
    };
    for (const Case& c : cases) {
        // With no settings file, each case is a first run.
        QFile::remove(folder("velmora.ini"));
        desktop.dialogs.clear();
        whileTipsOpen([&](FirstOpenDialog& tips) {
            if (c.tick) tips.checkBox()->click();
            if (c.byTitleBar) tips.close();
            else tips.button("OKButton")->click();
        });
        // A fresh window and controller, so nothing from the last case carries over.
        window.reset();
        controller = newController();
        startProgram();
        // The hook is cleared, so the actions above run only at the first start.
        desktop.onDialog = nullptr;
        restartProgram();  // Exit, and the next start
        EXPECT_EQ(settingsText(), firstRunSettingsFile(c.firstOpenWritten)) << c.what;
        // A "1" written means the tips show again at the restart, so the list gains a second
        // "FirstOpenForm".
        const QStringList shownAgain = c.firstOpenWritten == std::string("1") ? QStringList{"FirstOpenForm"} : QStringList();
        EXPECT_EQ(desktop.dialogs, QStringList{"FirstOpenForm"} + shownAgain) << c.what;
    }
}

TEST_F(FirstRunTest, HelpOpensTheFirstTopicAndTheTipsStayOpen) {
    whileTipsOpen([&](FirstOpenDialog& tips) {
        tips.button("HelpButton")->click();
        EXPECT_EQ(desktop.helpTopics, QStringList{"ID_01"});
        EXPECT_TRUE(tips.isVisible());
        tips.button("OKButton")->click();
    });
    startProgram();
}

TEST_F(FirstRunTest, NoTipsWhileTheSettingSaysNo) {
    // With FirstOpen=0 the tips are never asked for.
    writeSettings("FirstOpen=0\n");
    startProgram();
    EXPECT_EQ(desktop.dialogs, QStringList());
}

// A settings file that could not be read is said once at start, in the pack's words, before
// the tips; the close leaves the file as it was.
TEST_F(FirstRunTest, ASettingsFileThatCouldNotBeReadIsSaidOnceAndLeftAlone) {
    std::string big = "[Main]\nFirstOpen=0\n";
    // Pads the file with ';' to 1 MiB plus one byte (1048577). That the tips still show means even
    // its FirstOpen=0 line was not taken.
    big.resize((std::size_t{1} << 20) + 1, ';');
    writeText("velmora.ini", big);
    // The message's words come from this pack's ItemS1, followed by a space and the file's path.
    writePack("Russian", "[Velmora]\r\nItemS1=Nastroiki ne prochitany\r\n");
    startProgram();
    EXPECT_EQ(desktop.messages, QStringList{"Nastroiki ne prochitany " + folder("velmora.ini")});
    EXPECT_EQ(desktop.dialogs, QStringList{"FirstOpenForm"}) << "the defaults: the tips show";
    // Closing writes nothing back: no second message, and the file is byte for byte the padded
    // one.
    window->close();
    EXPECT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(settingsText(), big);
}

}  // namespace
}  // namespace velmora::test
