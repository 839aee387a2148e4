// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/UiTexts.h"

#include <array>
#include <utility>

#include "dialogs/LanguageKeys.h"
#include "engine/EngineError.h"
#include "engine/OperationMessages.h"

namespace velmora {

namespace {

// One row of the table: the key as a QLatin1String and the text as a plain C string, so the whole
// array can be constexpr. Each text becomes a QString only when it is read, through
// QString::fromLatin1, so its bytes are taken as Latin-1.
struct KeyText {
    QLatin1String key;
    const char* text;
};

// The built-in English texts, spelling included.
constexpr std::array<KeyText, 58> kBuiltIn = {{
    {keys::kExtractFirstPhaseButton, "Go!"},
    {keys::kCannotOpenFile, "Can't open file"},
    {keys::kNumberedNameInfix, "_New_"},
    {keys::kSettingsUnreadable, "The settings could not be read, so Velmora runs with its defaults and will not write over the file"},
    {keys::kTextTooLarge, messages::kTextTooLarge},
    {keys::kHiddenSuccessfully, messages::kHiddenSuccessfully},
    {keys::kPasswordIncorrect, messages::kPasswordIncorrect},
    {keys::kDropTip, "To begin work just drag and drop graphic file into washing machine"},
    {keys::kMenuTip, "Make right-click on program's window to show menu"},
    {keys::kNeverShowAgain, "Never show this again"},
    {keys::kAbout, "About"},
    {keys::kClosePicture, "Close graphics"},
    {keys::kExit, "Exit"},
    {keys::kExtractInformation, "Extract information"},
    {keys::kHideInformation, "Hide information"},
    {keys::kLanguage, "Language"},
    {keys::kOpenPicture, "Open graphics"},
    {keys::kOptions, "Options"},
    {keys::kHideCaption, "Hide info"},
    {keys::kExtractCaption, "Extract"},
    {keys::kPowerCaption, "Power"},
    {keys::kMinimize, "Minimize"},
    {keys::kExtractNoPassword, "Enter the password"},
    {keys::kExtractPasswordLabel, "Enter the password"},
    {keys::kHelp, "Help"},
    {keys::kCancel, "Cancel"},
    {keys::kExtractGoButton, "Go!"},
    {keys::kSaveTextFile, "Save as text file"},
    {keys::kCopyToClipboard, "Copy into clipboard"},
    {keys::kPasswordNotConfirmed, "The password is incorrect"},
    {keys::kNoTextEntered, "The information is not entered"},
    {keys::kBaseColorTooLight, "The base color is too close to white to keep the message. Choose a darker color."},
    {keys::kHidePasswordLabel, "Enter the password"},
    {keys::kConfirmPasswordLabel, "Confirm the password"},
    {keys::kStepLabel, "Step"},
    {keys::kBaseColorLabel, "Base color"},
    {keys::kOpenTextFile, "Open text file"},
    {keys::kPasteFromClipboard, "Paste from clipboard"},
    {keys::kHideHelp, "Help"},
    {keys::kHideCancel, "Cancel"},
    {keys::kHideGoButton, "Go!"},
    {keys::kOutputHeading, "Saving the initial file"},
    {keys::kOverSourceChoice, "Don't save"},
    {keys::kNumberedNameChoice, "Save automatically"},
    {keys::kAskForNameChoice, "Show dialogue window while saving"},
    {keys::kSealMessages, "Seal messages (enciphered; readable by Velmora 1.2 and later)"},
    {keys::kSealedFileShown, "Sealed file: %1 (%2 bytes). Save it with the save button."},
    {keys::kHideRoom, "%1 of %2 bytes"},
    {keys::kHideRoomTooLarge, "too large"},
    {keys::kLetterNotStorable, "This letter cannot be stored and was left out"},
    {keys::kLettersNotStorable, "Letters of this text that cannot be stored: %1. Each shows, and will be hidden, as \"?\"."},
    {keys::kFileChanged, messages::kFileChanged},
    {keys::kDrumName, "Drum"},
    {keys::kDrumIdle, "No picture open"},
    {keys::kDrumLoaded, "Picture loaded"},
    {keys::kDrumWorking, "Working"},
    {keys::kDrumDone, "Done"},
    {keys::kMessageTextBox, "Message text"},
}};

}  // namespace

// Seeds texts_ with every row, so text() has a built-in answer before any pack calls set(), and
// set() then replaces it key by key. Were two rows to share a key, the later text would stay in
// texts_ while builtIn() returns the earlier one. tipsHelpCaption_ is left empty here.
UiTexts::UiTexts() {
    for (const auto& [key, text] : kBuiltIn) texts_.insert(key, QString::fromLatin1(text));
}

// Built on the first call only, through a function-local static, and kept for the life of the
// program, so the reference returned stays valid across calls.
const QStringList& UiTexts::keys() {
    static const QStringList all = [] {
        QStringList list;
        for (const auto& entry : kBuiltIn) list << entry.key;
        return list;
    }();
    return all;
}

// A linear scan of the 58 rows, comparing case-sensitively; the first match wins. A key not in the
// table gives a null QString, which is also what text() gives for a key never inserted, so an
// empty answer from either cannot tell an unknown key from an empty text.
QString UiTexts::builtIn(const QString& key) {
    for (const auto& [k, text] : kBuiltIn)
        if (key == k) return QString::fromLatin1(text);
    return {};
}

}  // namespace velmora
