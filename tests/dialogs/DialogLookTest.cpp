// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog's look: the tiled background beneath all, etched frames where the layouts put
// them, flat buttons with their 16 x 16 pictures that never take the focus from a click.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "anim/EtchedBorder.h"
#include "anim/TiledBackground.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DialogLook.h"
#include "dialogs/ExtractDialog.h"
#include "dialogs/FirstOpenDialog.h"
#include "dialogs/FlatButton.h"
#include "dialogs/HideDialog.h"
#include "dialogs/LanguageKeys.h"
#include "dialogs/OptionsDialog.h"
#include "skin/Look.h"
#include "skin/SkinLabel.h"
#include "widgets/ScreenPlacement.h"
#include "RecordingDialogDesktop.h"

namespace velmora {
namespace {

// One dialog's expected look. dialog is both the trace label and the key into the size table
// further down, and make builds the dialog on a desktop. borders lists the etched frames as
// geometry and shape, and buttons pairs each button's object name with the picture file it must
// show.
struct Look {
    const char* dialog;
    std::function<std::unique_ptr<QDialog>(DialogDesktop&)> make;
    std::vector<std::pair<QRect, EtchedBorder::Shape>> borders;
    std::vector<std::pair<const char*, const char*>> buttons;  // name, picture
};

std::vector<Look> looks() {
    // Every text reads as its own key, so the dialogs need no language file.
    const TextLookup keys = [](const QString& key) { return key; };
    using Shape = EtchedBorder::Shape;
    // The hide and extract dialogs share their frame and button places and differ only in the
    // first separator's row and in two pictures. The options dialog is built without the desktop.
    return {
        {"hide", [keys](DialogDesktop& d) { return std::make_unique<HideDialog>(d, keys, HideDialog::Operation{}); },
         {{{8, 8, 393, 385}, Shape::Box}, {{8, 112, 393, 2}, Shape::Separator}, {{8, 352, 393, 2}, Shape::Separator}},
         {{"OpentextButton", "button_open_text.png"}, {"PasteButton", "button_paste.png"}, {"OKButton", "button_ok.png"},
          {"HelpButton", "button_help.png"}, {"CancelButton", "button_cancel.png"}}},
        {"extract",
         [keys](DialogDesktop& d) { return std::make_unique<ExtractDialog>(d, keys, ExtractDialog::Operation{}); },
         {{{8, 8, 393, 385}, Shape::Box}, {{8, 64, 393, 2}, Shape::Separator}, {{8, 352, 393, 2}, Shape::Separator}},
         {{"OpentextButton", "button_save_text.png"}, {"PasteButton", "button_copy.png"}, {"OKButton", "button_ok.png"},
          {"HelpButton", "button_help.png"}, {"CancelButton", "button_cancel.png"}}},
        {"options", [keys](DialogDesktop&) { return std::make_unique<OptionsDialog>(keys, OutputPolicy::OverSource); },
         {{{8, 16, 297, 73}, Shape::Box}},
         {{"OKButton", "button_ok.png"}, {"CancelButton", "button_cancel.png"}}},
        {"first-run tips", [](DialogDesktop& d) { return std::make_unique<FirstOpenDialog>(d); },
         {{{8, 8, 417, 81}, Shape::Box}},
         {{"OKButton", "button_ok.png"}, {"HelpButton", "button_help.png"}}},
        {"About", [](DialogDesktop& d) { return std::make_unique<AboutDialog>(d); },
         {{{8, 3, 289, 214}, Shape::Box}},
         {{"OKButton", "button_ok.png"}, {"HelpButton", "button_help.png"}}},
    };
}

TEST(DialogLook, EveryDialogWearsTheTiledBackgroundItsFramesAndFlatPictureButtons) {
    test::RecordingDialogDesktop<> desktop;
    const QImage tile = lookPicture(QStringLiteral("tile.bmp"));
    // The tile must be the 100 x 100 picture before each dialog's background is compared with it.
    ASSERT_EQ(tile.size(), QSize(100, 100));
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.dialog);
        const std::unique_ptr<QDialog> dialog = look.make(desktop);

        // value(0) gives null when there are no children, so a dialog without them fails the
        // assertion instead of crashing. Being the first child is what puts the background beneath
        // every later sibling.
        const auto* background = qobject_cast<TiledBackground*>(dialog->children().value(0));
        ASSERT_NE(background, nullptr) << "the background lies beneath every other control";
        EXPECT_EQ(background->geometry(), dialog->rect());
        EXPECT_EQ(background->tile().toImage(), tile);

        std::vector<std::pair<QRect, EtchedBorder::Shape>> borders;
        for (const EtchedBorder* border : dialog->findChildren<EtchedBorder*>())
            borders.emplace_back(border->geometry(), border->shape());
        std::vector<std::pair<QRect, EtchedBorder::Shape>> placed = look.borders;
        // Both lists are ordered by top edge, then left edge, so the order in which the dialog
        // made its frames does not matter; geometry and shape must then match pair by pair.
        const auto byPlace = [](const auto& a, const auto& b) {
            return std::pair(a.first.top(), a.first.left()) < std::pair(b.first.top(), b.first.left());
        };
        std::sort(borders.begin(), borders.end(), byPlace);
        std::sort(placed.begin(), placed.end(), byPlace);
        EXPECT_EQ(borders, placed);

        const QList<QPushButton*> all = dialog->findChildren<QPushButton*>();
        // This counts every push button, flat or not, so any button missing from the table fails
        // here.
        EXPECT_EQ(static_cast<std::size_t>(all.size()), look.buttons.size());
        for (const auto& [name, picture] : look.buttons) {
            const auto* button = dialog->findChild<FlatButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->isFlat()) << name;
            // A click never takes the focus; Tab reaches the text-file button, which has no key.
            const bool textFile = std::string_view(name) == "OpentextButton";
            EXPECT_EQ(button->focusPolicy(), textFile ? Qt::TabFocus : Qt::NoFocus) << name;
            EXPECT_EQ(button->iconSize(), QSize(16, 16)) << name;
            // Both sides are converted to one format so that the comparison is of pixels, whatever
            // format the file was loaded in.
            constexpr auto format = QImage::Format_ARGB32_Premultiplied;  // as a pixmap holds it
            const QImage expected = lookPicture(QLatin1String(picture)).convertToFormat(format);
            // Guards the table itself: a picture of another size could never match a 16 x 16 icon.
            EXPECT_EQ(expected.size(), QSize(16, 16)) << picture;
            EXPECT_EQ(button->icon().pixmap(16, 16).toImage().convertToFormat(format), expected) << name;
        }
    }
}

// The sizes the layouts give for these dialogs are outer sizes, title bar and frame included; the
// client area is what the controls need, with as much room below and right of them as above
// and left of them, whatever frame a desktop adds. The About box's client area is given as such.
TEST(DialogLook, EveryDialogHasOneSizeWithNoEmptyBandBelowOrBesideItsControls) {
    test::RecordingDialogDesktop<> desktop;
    // Client sizes, frame excluded. The hide box at (8, 8), 393 x 385, ends at column 400 and row
    // 392. That leaves 409 - 1 - 400 = 8 and 401 - 1 - 392 = 8, each equal to its left edge.
    const std::map<std::string, QSize> clients = {{"hide", {409, 401}},
                                                  {"extract", {409, 401}},
                                                  {"options", {313, 153}},
                                                  {"first-run tips", {433, 129}},
                                                  {"About", {307, 256}}};
    for (const Look& look : looks()) {
        SCOPED_TRACE(look.dialog);
        const std::unique_ptr<QDialog> dialog = look.make(desktop);
        EXPECT_EQ(dialog->size(), clients.at(look.dialog));
        // Equal minimum and maximum sizes are what make the size fixed.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "no resizing";
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The About box is checked only for its size and fixedness; its margins are not compared.
        if (look.dialog == std::string("About")) continue;
        QRect controls;
        // The controls' extent is the union of every flat button and etched frame. Its left edge
        // is the margin that both the right side and the bottom must match.
        for (const QWidget* control : dialog->findChildren<FlatButton*>()) controls |= control->geometry();
        for (const QWidget* control : dialog->findChildren<EtchedBorder*>()) controls |= control->geometry();
        EXPECT_EQ(dialog->width() - 1 - controls.right(), controls.left()) << "room right of the controls";
        EXPECT_EQ(dialog->height() - 1 - controls.bottom(), controls.left()) << "room below the controls";
    }
}

// A desktop's own title bar may offer Maximize (or minimise, or full screen) whatever the hints
// say; the dialog comes straight back to its one size in its place.
TEST(DialogLook, ADialogOfOneSizeUndoesMaximizeMinimiseAndFullScreen) {
    // A plain dialog, so that only fixDialogSize is under test.
    QDialog dialog;
    fixDialogSize(dialog, {313, 153});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect normal = dialog.geometry();
    // Each state is set on the same shown dialog, so each must be fully undone before the next one
    // starts.
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state);
        dialog.setWindowState(state);
        // The retry macros process events while polling, giving the window system and the dialog
        // up to 3 s to answer.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.windowState(), Qt::WindowNoState, 3000);
        EXPECT_TRUE(dialog.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(dialog.geometry(), normal, 3000);
    }
}

// At scale 2 a 1024 x 768 screen has 384 rows for a dialog of 401: the text box gives them up,
// so that Go! and Cancel stay on the screen, and takes them back on a screen with room.
TEST(DialogLook, OnAScreenTooLowTheOperationDialogsTextBoxGivesUpHeight) {
    test::RecordingDialogDesktop<> desktop;
    for (const Look& look : looks()) {
        // Only the two operation dialogs have a text box that can give up height.
        if (look.dialog != std::string("hide") && look.dialog != std::string("extract")) continue;
        SCOPED_TRACE(look.dialog);
        const std::unique_ptr<QDialog> dialog = look.make(desktop);
        const auto* textBox = dialog->findChild<QWidget*>(QStringLiteral("Memo"));
        const auto* ok = dialog->findChild<QWidget*>(QStringLiteral("OKButton"));
        const auto* paste = dialog->findChild<QWidget*>(QStringLiteral("PasteButton"));
        // Taken before any placement, as the full-height reference.
        const QRect fullTextBox = textBox->geometry();
        // Returns the last Box frame found; each of these dialogs has one.
        const auto frameRound = [&] {
            QRect frame;
            for (const EtchedBorder* border : dialog->findChildren<EtchedBorder*>())
                if (border->shape() == EtchedBorder::Shape::Box) frame = border->geometry();
            return frame;
        };
        const auto placeIn = [&](QRect area) {
            // Whatever size is asked for, the wanted place is 40 pixels right of and below the
            // area's corner. The area is what the dialog must fit inside.
            ScreenPlacement::of(*dialog).placeAt([area](QSize) { return area.topLeft() + QPoint(40, 40); }, area);
        };

        // 384 rows for a dialog of 401: 17 come off the text box, and what lies below it moves up
        // 17, so OK goes from row 360 to 343. The box frame shrinks from 385 to 368 rows, and the
        // dialog goes to row 0 because row 40 would push its bottom out of the area.
        placeIn({0, 0, 512, 384});
        EXPECT_EQ(dialog->size(), QSize(409, 384));
        EXPECT_EQ(dialog->pos(), QPoint(40, 0));
        EXPECT_EQ(textBox->geometry(), fullTextBox.adjusted(0, 0, 0, -17));
        EXPECT_EQ(ok->geometry(), QRect(16, 343, 121, 25));
        EXPECT_EQ(paste->geometry(), QRect(208, 303, 185, 25));
        EXPECT_EQ(frameRound(), QRect(8, 8, 393, 368));
        // The frame's bottom row is 8 + 368 - 1 = 375, and 384 - 1 - 375 = 8.
        EXPECT_EQ(dialog->height() - 1 - frameRound().bottom(), 8) << "no band, none cut off";
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());

        // The same dialog is placed again and must get its rows back, so the shrink is undone
        // rather than kept.
        placeIn({1920, 0, 1280, 1024});  // a screen with room
        EXPECT_EQ(dialog->size(), QSize(409, 401));
        EXPECT_EQ(dialog->pos(), QPoint(1960, 40));
        EXPECT_EQ(textBox->geometry(), fullTextBox);
        EXPECT_EQ(ok->geometry(), QRect(16, 360, 121, 25));
        EXPECT_EQ(frameRound(), QRect(8, 8, 393, 385));

        // The text box stops at 60 rows, and the dialog's top stays on the area's first row.
        placeIn({0, 0, 640, 200});  // too low for any text box: a few rows stay, the top in the area
        EXPECT_EQ(textBox->height(), 60);
        EXPECT_EQ(dialog->pos(), QPoint(40, 0));
        EXPECT_EQ(dialog->height() - 1 - frameRound().bottom(), 8);
    }
}

TEST(DialogLook, TheOptionsHeadingIsASeeThroughLabelAboveTheFrame) {
    // Only the heading key gets real text, so the caption check shows which key the label reads.
    const TextLookup texts = [](const QString& key) {
        return key == keys::kOutputHeading ? QStringLiteral("Saving the initial file") : key;
    };
    OptionsDialog options(texts, OutputPolicy::OverSource);
    const auto* heading = options.findChild<SkinLabel*>(QStringLiteral("SkinLabel1"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->pos(), QPoint(88, 2));
    EXPECT_EQ(heading->caption(), QStringLiteral("Saving the initial file"));
    // A label that does not fill its background lets the tiled background show through.
    EXPECT_FALSE(heading->autoFillBackground());
}

TEST(DialogLook, PressingAFlatButtonLeavesTheFocusWhereItWas) {
    test::RecordingDialogDesktop<> desktop;
    // Only the third Operation entry is given, answering 100 for any value; the other entries stay
    // empty.
    HideDialog hide(desktop, [](const QString& key) { return key; }, {{}, {}, [](std::int32_t) { return 100; }, {}});
    hide.show();
    // The focus is checked in an active window, where a click on a focus-taking button would move
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hide));
    hide.confirmBox()->setFocus();
    // A button whose focus policy accepted clicks would take the focus here. The paste button's
    // NoFocus leaves it in the confirm box.
    QTest::mouseClick(hide.button("PasteButton"), Qt::LeftButton);
    EXPECT_EQ(hide.focusWidget(), hide.confirmBox());
}

}  // namespace
}  // namespace velmora
