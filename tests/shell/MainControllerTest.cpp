// SPDX-License-Identifier: GPL-3.0-or-later
// The main controller: opening, dropping, hiding by each output policy, extracting.
#include <QSignalSpy>

#include <filesystem>
#include <functional>
#include <set>

#include "ControllerFixture.h"
#include "dialogs/LanguageKeys.h"
#include "engine/CarrierLayout.h"
#include "engine/EngineError.h"
#include "engine/ExtractCore.h"
#include "engine/HideCore.h"
#include "engine/OperationMessages.h"
#include "support/FileChanges.h"

namespace velmora::test {
namespace {

using Controller = ControllerFixture;

// The exact drum commands every successful open is expected to send, joined with '|'. A failed
// open sends only "load 1.gif", the empty-state animation.
const QString kOpened = QStringLiteral("Loop 0|FrameIndex 1|load 2.gif|Animate 1");

// Each case names a file and the one message its open should raise. An empty message means the
// file opens, the controller reports loaded, and the drum gets kOpened.
TEST_F(Controller, OpeningGoodAndBadFiles) {
    struct Case {
        const char* name;
        QString file;
        QString message;  // empty: opens
    };
    // Five text bytes under a .bmp name pass the name check, so they fail at reading with "Can't
    // open file" and not with the drop refusal.
    writeFile(folder("text.bmp"), {'h', 'e', 'l', 'l', 'o'});
    // The default recipe is 32 x 32 and opens. With width 31, 200 rows do not help: the width
    // alone makes the picture "too small". An unknown extension in a direct open gives the read
    // failure, not the drop refusal.
    const std::vector<Case> cases = {
        {"32 x 32", picture("ok.bmp"), ""},
        {"31 x 200", picture("narrow.bmp", {.width = 31, .rows = 200}), "Bitmap is too small " + folder("narrow.bmp")},
        {"text in a .bmp", folder("text.bmp"), "Can't open file " + folder("text.bmp")},
        {"missing", folder("none.bmp"), "Can't open file " + folder("none.bmp")},
        {"unknown kind", folder("a.png"), "Can't open file " + folder("a.png")},
    };
    // Every case starts from the empty state with cleared message, command and signal records, so
    // each expectation sees only this one open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->closePicture();
        desktop.messages.clear();
        drum.commands.clear();
        // The spy is created before the open so that it catches the first loadedChanged emission.
        QSignalSpy states(controller.get(), &MainController::loadedChanged);
        controller->openPicture(c.file);
        EXPECT_EQ(controller->loaded(), c.message.isEmpty());
        EXPECT_EQ(desktop.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(drum.commands.join('|'), c.message.isEmpty() ? kOpened : QStringLiteral("load 1.gif"));
        // The menu shows the loaded state before the file is read, and the empty state after a failure.
        ASSERT_GE(states.size(), 1);
        EXPECT_TRUE(states.first().first().toBool());
        // No output name is left behind, whether the open worked or not.
        EXPECT_EQ(controller->outputFileName(), QString());
    }
}

// The picture itself is good. Only 2.gif, the loaded-state animation, is gone, and that alone
// turns the open into the same failure as an unreadable file.
TEST_F(Controller, AMissingLoadedAnimationIsAnOpenFailure) {
    QFile::remove(folder("2.gif"));
    controller->openPicture(picture("ok.bmp"));
    EXPECT_FALSE(controller->loaded());
    EXPECT_EQ(desktop.messages, QStringList{"Can't open file " + folder("ok.bmp")});
}

// Only the last suffix counts, and its case is ignored. b.txt, d.bmp.txt and e are refused, which
// makes three messages. a.bmp and c.BMP open in list order, so kOpened appears twice and c.BMP is
// the source at the end.
TEST_F(Controller, DroppedFilesOpenInOrderAndOthersAreRefused) {
    const QStringList drop = {picture("a.bmp"), folder("b.txt"), picture("c.BMP"), folder("d.bmp.txt"), folder("e")};
    controller->filesDropped(drop);
    const QString refused = QStringLiteral("You can drop only *.bmp files!");
    EXPECT_EQ(desktop.messages, (QStringList{refused, refused, refused}));
    EXPECT_EQ(controller->sourceFileName(), folder("c.BMP"));
    EXPECT_EQ(drum.commands.join('|'), kOpened + '|' + kOpened);
}

// More than a thousand failures are reported in one message, not one box each. Opening goes on
// past failures: last.bmp stays loaded even though a refused name follows it.
TEST_F(Controller, FilesNamedAtStartReportWhatFailsInOneMessage) {
    QStringList names = {folder("notes.txt")};
    for (int i = 0; i < 1000; ++i) names << folder(QStringLiteral("gone%1.bmp").arg(i));
    names << picture("last.bmp") << folder("more.txt");
    controller->openStartFiles(names);
    ASSERT_EQ(desktop.messages.size(), 1);
    const QStringList lines = desktop.messages.first().split(u'\n');
    // The message has ten failure lines and one summary line. The summary gives the count of the
    // failures left unlisted.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("You can drop only *.bmp files!"));
    EXPECT_EQ(lines[1], "Can't open file " + folder("gone0.bmp"));
    EXPECT_EQ(lines[10], QStringLiteral("\u2026 +991"));
    EXPECT_EQ(controller->sourceFileName(), folder("last.bmp"));
}

// The first open answer is empty, so that dialog counts as cancelled. The third click comes while
// a picture is loaded and opens no dialog, which leaves the count at 2.
TEST_F(Controller, TheDrumOpensOnlyInTheEmptyStateAndShowsFrameThreeWhenAPlayEnds) {
    desktop.openAnswers = {QString(), picture("p.bmp")};
    controller->drumClicked();  // cancelled
    EXPECT_FALSE(controller->loaded());
    controller->drumClicked();
    EXPECT_TRUE(controller->loaded());
    controller->drumClicked();
    EXPECT_EQ(desktop.openDialogs, 2);
    // Once a play of the drum animation ends, the controller parks it on frame 3.
    drum.finishPlay();
    EXPECT_EQ(drum.commands.last(), QStringLiteral("FrameIndex 3"));
}

// The files of the folder that this process holds open, by their names in /proc/self/fd.
QStringList openFilesIn(const QString& folder) {
    // Each entry in /proc/self/fd is a symlink to whatever the descriptor refers to, so the list
    // is Linux-only. Entries whose link cannot be read are skipped through the shared error code.
    // This also covers the descriptor the directory iterator itself holds.
    QStringList open;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const auto target = QString::fromStdString(std::filesystem::read_symlink(entry.path(), error).string());
        // A plain prefix match, so anything under the test folder counts.
        if (!error && target.startsWith(folder)) open << target;
    }
    return open;
}

// Each case starts from a freshly opened p.bmp and must end in the empty state with no descriptor
// still pointing into the test folder.
TEST_F(Controller, EveryWayBackToTheEmptyStateReleasesThePictureFile) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    writeFile(folder("text.bmp"), {'h', 'e', 'l', 'l', 'o'});
    BmpRecipe black;
    // A 32 x 32 picture at 24 bits has 32 * 3 = 96 bytes per row, and 96 is already a multiple of
    // 4. So 96 * 32 zero bytes make every pixel black.
    black.pixelData = Bytes(96 * 32, 0);  // no step in pixel (0, 0)
    const std::vector<Case> cases = {
        {"Close", [&] { controller->closePicture(); }},
        {"a hide that saved", [&] { controller->hideInfo("pw", {"x"}); }},
        {"a hide too large", [&] {
             // At step 500 the text no longer fits, so the hide is refused. The step goes back to
             // 20 afterwards so that the cases that follow hide and extract as usual.
             controller->rememberStepAndColor(500, 0);
             controller->hideInfo("pw", {"x"});
             controller->rememberStepAndColor(20, 0);
         }},
        {"the end of an extract", [&] { controller->finishExtract(); }},
        {"an extract that finds no step", [&] {
             // Opening the black picture replaces p.bmp as the carrier. The extract then finds no
             // step there and closes the carrier.
             controller->openPicture(picture("black.bmp", black));
             controller->extractInfo("pw");
             controller->rememberStepAndColor(20, 0);
         }},
        {"a failed open", [&] { controller->openPicture(folder("text.bmp")); }},
        {"a picture too small", [&] { controller->openPicture(picture("narrow.bmp", {.width = 31, .rows = 200})); }},
    };
    // OverSource writes the hide back into p.bmp, so the saving case needs no save dialog.
    controller->setOutputPolicy(OutputPolicy::OverSource);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openCarrier("p.bmp");
        // This makes sure the probe really sees the open picture, so the empty list checked below
        // is not true by accident.
        ASSERT_FALSE(openFilesIn(folder("")).isEmpty()) << "the check sees the open picture";
        c.close();
        EXPECT_FALSE(controller->loaded());
        EXPECT_EQ(openFilesIn(folder("")), QStringList());
    }
}

// Hides "pw" / {"first", "", "second"} and returns what the saved file gives back.
class Hiding : public ControllerFixture {
protected:
    // Reads the saved file with the engine directly, not through the controller. It also fails the
    // test when the password "pw" does not extract.
    std::vector<std::string> extractFrom(const QString& file) {
        CarrierPicture saved;
        saved.load(file.toStdString());
        const ExtractResult r = extractMessage(saved, "pw");
        EXPECT_TRUE(r.succeeded());
        return unpackMessageText(r.storedText);
    }
    void hide() { controller->hideInfo("pw", {"first", "", "second"}); }
    // The empty middle line of hide() is missing here, so the round trip does not bring empty
    // lines back.
    const std::vector<std::string> kLines = {"first", "second"};
};

// NumberedName puts "_New_n" before the last suffix and keeps that suffix's case and the inner
// dot. Hiding twice from the same source gives _New_1 and then _New_2, because the first name is
// taken by then. AskForName saves under the dialog's answer.
TEST_F(Hiding, EachOutputPolicySavesWhereItSays) {
    struct Case {
        OutputPolicy k;
        QString source;
        std::optional<QString> dialogAnswer;
        QString expectedOutput;
    };
    const std::vector<Case> cases = {
        {OutputPolicy::OverSource, QStringLiteral("one.bmp"), std::nullopt, folder("one.bmp")},
        {OutputPolicy::NumberedName, QStringLiteral("cat.old.BMP"), std::nullopt, folder("cat.old_New_1.BMP")},
        {OutputPolicy::NumberedName, QStringLiteral("cat.old.BMP"), std::nullopt, folder("cat.old_New_2.BMP")},
        {OutputPolicy::AskForName, QStringLiteral("three.bmp"), folder("chosen.bmp"), folder("chosen.bmp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedOutput.toStdString());
        controller->setOutputPolicy(c.k);
        controller->rememberStepAndColor(7, 0);
        if (c.dialogAnswer) desktop.saveAnswers = {*c.dialogAnswer};
        // The source is created only when missing. The second NumberedName case therefore reuses
        // cat.old.BMP, and its first output is still there to be skipped.
        if (!QFileInfo::exists(folder(c.source))) picture(c.source);
        controller->openPicture(folder(c.source));
        drum.commands.clear();
        desktop.messages.clear();
        hide();
        EXPECT_EQ(desktop.messages,
                  QStringList{QStringLiteral("The information was succesfully hidden in the file ") + c.expectedOutput});
        EXPECT_EQ(extractFrom(c.expectedOutput), kLines);
        EXPECT_FALSE(controller->loaded());
        EXPECT_EQ(controller->outputFileName(), QString());
        // The drum loops the working animation 3.gif, then plays the done animation 4.gif once,
        // then loads 1.gif for the empty state.
        EXPECT_EQ(drum.commands.join('|'),
                  QStringLiteral("Loop 1|Animate 1|load 3.gif|Loop 0|Animate 1|load 4.gif|load 1.gif"));
        EXPECT_EQ(controller->settings().step, 7);
    }
}

// With both animations gone the hide still saves and reports success, and it raises no error.
// Reopening the file shows the text really went in.
TEST_F(Hiding, MissingWorkingAndDoneAnimationsNeverHideTheResult) {
    QFile::remove(folder("3.gif"));
    QFile::remove(folder("4.gif"));
    controller->setOutputPolicy(OutputPolicy::OverSource);
    controller->openPicture(picture("p.bmp"));
    hide();
    EXPECT_EQ(desktop.messages, QStringList{"The information was succesfully hidden in the file " + folder("p.bmp")});
    EXPECT_EQ(desktop.errors, QStringList());
    controller->openPicture(folder("p.bmp"));
    EXPECT_EQ(controller->extractInfo("pw"), std::optional(kLines));
}

TEST_F(Hiding, NumberedNamesSkipTakenOnesAndMayHaveNoInfix) {
    controller->setOutputPolicy(OutputPolicy::NumberedName);
    // With an empty infix, the number follows the stem directly. cat1.bmp is already taken, so
    // cat.bmp is saved as cat2.bmp.
    controller->setText(keys::kNumberedNameInfix, QString());
    picture("cat1.bmp");
    openCarrier("cat.bmp");
    hide();
    EXPECT_EQ(desktop.messages.last(), "The information was succesfully hidden in the file " + folder("cat2.bmp"));
}

TEST_F(Hiding, RefusedHidesWriteNothingAndCloseTheCarrier) {
    struct Case {
        const char* name;
        BmpRecipe recipe;
        std::int32_t step;
        QString message;
    };
    BmpRecipe grey;
    // At 8 bits per pixel the picture uses a colour table, and such a hide is refused because the
    // message would not survive.
    grey.bitsPerPixel = 8;
    const std::vector<Case> cases = {
        {"too large at step 500", {}, 500, QString::fromLatin1(messages::kTextTooLarge)},
        {"a colour-table picture", grey, 7, QString::fromLatin1(messages::kMessageNotPreserved)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->setOutputPolicy(OutputPolicy::NumberedName);
        // Only the step changes here; the current base colour is kept.
        controller->rememberStepAndColor(c.step, controller->settings().baseColor);
        openCarrier("p.bmp", c.recipe);
        hide();
        EXPECT_EQ(desktop.messages, QStringList{c.message});
        EXPECT_FALSE(controller->loaded());
        // A refused hide writes no numbered file. The step it was asked to use is still remembered
        // afterwards.
        EXPECT_FALSE(QFileInfo::exists(folder("p_New_1.bmp")));
        EXPECT_EQ(controller->settings().step, c.step);
    }
}

// Called off at the save dialog, the hide is undone: the picture stays open as it was loaded,
// so that the hide dialog can come back for another try.
TEST_F(Hiding, ACancelledSaveDialogSavesNothingAndKeepsThePictureAsItWas) {
    controller->setOutputPolicy(OutputPolicy::AskForName);
    openCarrier("p.bmp");
    // These are the carrier's bytes before the cancelled hide, used both to check the file and to
    // rebuild the original picture below.
    const Bytes before = readFile(folder("p.bmp").toStdString());
    controller->rememberStepAndColor(7, 0);
    // The save answers are empty, so the save dialog counts as cancelled and hideInfo returns
    // false with no message.
    EXPECT_FALSE(controller->hideInfo("pw", {"first", "", "second"}));
    EXPECT_EQ(desktop.messages, QStringList());
    EXPECT_TRUE(controller->loaded());
    EXPECT_EQ(readFile(folder("p.bmp").toStdString()), before);
    // The working animation starts, then the drum goes back to the loaded animation 2.gif, resting
    // on frame 3.
    EXPECT_EQ(drum.commands.join('|').toStdString(),
              "Loop 1|Animate 1|load 3.gif|Loop 0|Animate 0|FrameIndex 3|load 2.gif|FrameIndex 3");

    // The next hide, at another step, changes only the pixels it writes itself.
    controller->setOutputPolicy(OutputPolicy::OverSource);
    // A different step writes different pixels. Any pixel left over from the cancelled step 7 hide
    // would therefore show up as a difference outside this hide's own pixels.
    controller->rememberStepAndColor(11, 0);
    EXPECT_TRUE(controller->hideInfo("pw", {"other"}));
    CarrierPicture original, saved;
    writeFile(folder("original.bmp"), before);
    original.load(folder("original.bmp").toStdString());
    saved.load(folder("p.bmp").toStdString());
    std::set<std::pair<std::int32_t, std::int32_t>> written;
    // These are the pixels a step 11 hide of "other" writes into the original picture. All other
    // pixels must equal the original.
    for (const PixelValue& p : pixelsUnderHide(original, {11, 0, "pw", packMessageText({"other"})})) written.insert({p.x, p.y});
    // A non-empty set keeps the comparison from being vacuous.
    ASSERT_FALSE(written.empty());
    for (std::int32_t y = 0; y < original.height(); ++y)
        for (std::int32_t x = 0; x < original.width(); ++x) {
            if (!written.contains({x, y})) {
                ASSERT_EQ(saved.readPixel(x, y), original.readPixel(x, y)) << x << ',' << y;
            }
        }
    EXPECT_EQ(extractFrom(folder("p.bmp")), std::vector<std::string>{"other"});
}

TEST_F(Hiding, AFailedSaveReachesTheErrorBoxAndEndsInTheEmptyState) {
    controller->setOutputPolicy(static_cast<OutputPolicy>(7));  // a hand-edited settings file
    openCarrier("p.bmp");
    // The save failure leaves hideInfo as an EngineError. Even so, the controller must already be
    // in the empty state, showing 1.gif.
    try {
        hide();
        ADD_FAILURE() << "the save did not fail";
    } catch (const EngineError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file ");
    }
    EXPECT_FALSE(controller->loaded());
    EXPECT_EQ(drum.commands.last(), QStringLiteral("load 1.gif"));
}

TEST_F(Hiding, ExtractReadsBackAndRemembersStepAndBaseColour) {
    controller->setOutputPolicy(OutputPolicy::OverSource);
    controller->rememberStepAndColor(37, 0x00FF00);
    openCarrier("p.bmp", {.width = 64, .rows = 48});
    hide();
    controller->rememberStepAndColor(20, 0);

    controller->openPicture(folder("p.bmp"));
    desktop.messages.clear();
    drum.commands.clear();
    // Even with the wrong password, the step and base colour are read back. The picture stays
    // loaded and the drum gets no command.
    EXPECT_EQ(controller->extractInfo("wrong"), std::nullopt);
    EXPECT_EQ(desktop.messages, QStringList{"The password is incorrect"});
    EXPECT_TRUE(controller->loaded());
    EXPECT_EQ(controller->settings().step, 37);
    EXPECT_EQ(controller->settings().baseColor, 0x00FF00);
    EXPECT_TRUE(drum.commands.isEmpty());

    EXPECT_EQ(controller->extractInfo("pw"), kLines);
    EXPECT_TRUE(controller->loaded());
    // A successful extract runs the working animation and then stops on frame 3. The picture stays
    // loaded.
    EXPECT_EQ(drum.commands.join('|'), QStringLiteral("Loop 1|Animate 1|load 3.gif|Animate 0|FrameIndex 3"));
}

// A new permission, link or access time leaves the open picture what it was; new bytes stop
// a hide or an extract with their own message, never "The password is incorrect" nor
// "Stream read error", and close the carrier.
TEST_F(Hiding, OnlyNewBytesInTheOpenPicturesFileStopAHideOrAnExtract) {
    const QString changedMessage = QStringLiteral("The file was changed while it was open");
    // Each change first hits a fresh NumberedName hide. It then hits an extract from a picture
    // saved over itself and reopened. Only changes with change.content must stop either one.
    for (const FileChange& change : fileChanges()) {
        SCOPED_TRACE(change.name);
        controller->setOutputPolicy(OutputPolicy::NumberedName);
        controller->rememberStepAndColor(7, 0);
        openCarrier("p.bmp");
        change.apply(folder("p.bmp").toStdString());
        hide();
        EXPECT_EQ(desktop.messages, QStringList{change.content ? changedMessage
                                                              : "The information was succesfully hidden in the file " +
                                                                    folder("p_New_1.bmp")});
        EXPECT_EQ(QFileInfo::exists(folder("p_New_1.bmp")), !change.content);
        EXPECT_FALSE(controller->loaded());

        controller->setOutputPolicy(OutputPolicy::OverSource);
        openCarrier("p.bmp");
        hide();
        controller->openPicture(folder("p.bmp"));
        change.apply(folder("p.bmp").toStdString());
        desktop.messages.clear();
        const auto lines = controller->extractInfo("pw");
        if (change.content) {
            EXPECT_EQ(lines, std::nullopt);
            EXPECT_EQ(desktop.messages, QStringList{changedMessage});
            EXPECT_FALSE(controller->loaded());
        } else {
            EXPECT_EQ(lines, kLines);
            EXPECT_TRUE(controller->loaded());
        }
        // Removes the numbered output and any p.bmp.link a change left, so the next change starts
        // from the same folder.
        std::filesystem::remove(folder("p_New_1.bmp").toStdString());
        std::filesystem::remove(folder("p.bmp.link").toStdString());
    }
}

TEST_F(Hiding, AChangedPictureSpeaksTheLanguageOfThePack) {
    // The changed-file message is taken from the language texts. The last entry of fileChanges()
    // must be a content change, because that is what makes the message appear.
    controller->setText(keys::kFileChanged, QStringLiteral("Changed!"));
    openCarrier("p.bmp");
    fileChanges().back().apply(folder("p.bmp").toStdString());
    hide();
    EXPECT_EQ(desktop.messages, QStringList{"Changed!"});
}

TEST_F(Controller, ExtractFromAPictureWithoutAStepClosesIt) {
    BmpRecipe black;
    black.pixelData = Bytes(96 * 32, 0);  // pixel (0, 0) reads 0
    openCarrier("black.bmp", black);
    // Keeps the current step but sets base colour 5. After the failed extract the step reads 0,
    // while the colour stays 5.
    controller->rememberStepAndColor(controller->settings().step, 5);
    EXPECT_EQ(controller->extractInfo("pw"), std::nullopt);
    EXPECT_EQ(desktop.messages, QStringList{"The password is incorrect"});
    EXPECT_FALSE(controller->loaded());
    EXPECT_EQ(controller->settings().step, 0);
    EXPECT_EQ(controller->settings().baseColor, 5);
}

}  // namespace
}  // namespace velmora::test
