// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/CarrierLayout.h"
#include "engine/CarrierPicture.h"
#include "engine/SealedContent.h"
#include "dialogs/OutputPolicy.h"
#include "shell/TimedWait.h"
#include "shell/UiTexts.h"

namespace velmora {

class Desktop;
class DrumAnimator;

// The values the settings file keeps between runs.
struct Settings {
    OutputPolicy outputPolicy = OutputPolicy::NumberedName;  // k
    std::int32_t step = 20;
    ColorValue baseColor = 0;
    bool minimized = false;
    bool firstOpen = true;
    QString lang = QStringLiteral("&Russian");  // where neither the desktop's language nor English has a pack
    bool seal = false;  // hides use the sealed layout
};

// What the drum shows: which of the four animations was loaded last.
enum class DrumState { Idle, Loaded, Working, Done };

// The logic of the main window: the carrier picture and its two states (empty, loaded), the
// commands, the drum animation of each moment, the hide and extract operations around the
// engine, the output file policy and the settings file.
class MainController : public QObject {
    Q_OBJECT

public:
    // programFolder ends with "/"; the animations 1.gif ... 4.gif are read from there.
    MainController(Desktop& desktop, DrumAnimator& drum, QString programFolder, QString settingsFile,
                   TickSource ticks = tickCount, QObject* parent = nullptr);

    // The main window's show step: drum at rest, settings read.
    void start();
    // The close step: settings written in one save; raises SettingsWriteError when the file
    // cannot be written. A settings file that start() could not read is left as it is.
    void finish();
    // The settings file is there but could not be read: the program runs on the defaults.
    bool settingsUnreadable() const { return settingsUnreadable_; }
    const QString& settingsFile() const { return settingsFile_; }

    void openPicture(const QString& fileName);
    void closePicture();
    // Each file in turn, with the message of each one that cannot be opened.
    void filesDropped(const QStringList& fileNames);
    // The same for the files named on the command line, with one message for all.
    void openStartFiles(const QStringList& fileNames);
    void openCommand();
    void drumClicked();
    void gifImageStop();
    void waitMs(std::int32_t ms);

    // How many message bytes the open picture holds at a step: password and packed text in the
    // plain layout, the content (its kind byte included) in the sealed one while sealing is on.
    std::int32_t messageRoom(std::int32_t step) const;
    // Hides password and lines with the remembered step and base colour, saves by the output
    // file policy, and closes the carrier. Plain: 8-bit strings; sealed (settings().seal): UTF-8.
    // A save dialog the user cancels undoes the hide instead and keeps the carrier open: then
    // false, and the hide dialog comes back.
    bool hideInfo(const std::string& password, const std::vector<std::string>& lines);
    // Whether the open picture carries a sealed message (told without a password).
    bool carrierSealed() const;
    // The message lines when the password matches; nothing (after the message) when not.
    // Plain lines are 8-bit strings; a sealed message's lines are UTF-8, and a sealed file
    // gives one line naming it, the file itself kept for saveExtractedFile.
    std::optional<std::vector<std::string>> extractInfo(const std::string& password);
    // Whether the last extract gave a sealed file.
    bool holdsExtractedFile() const { return extractedFile_.has_value(); }
    // Asks where to save the extracted file (a save dialog, never opening it) and saves it
    // durably; nothing when the user cancels.
    void saveExtractedFile();
    // The end of an extract: the done animation, half a second, the carrier closed.
    void finishExtract();

    bool loaded() const { return !sourceFileName_.isEmpty(); }
    const QString& sourceFileName() const { return sourceFileName_; }
    const QString& outputFileName() const { return outputFileName_; }
    const Settings& settings() const { return settings_; }
    const UiTexts& texts() const { return texts_; }
    // The folder the program reads its fixed files from, ending with "/".
    const QString& programFolder() const { return programFolder_; }
    // The step and base colour of the hide that is starting, remembered for the next one.
    void rememberStepAndColor(std::int32_t step, ColorValue baseColor);
    void setOutputPolicy(OutputPolicy k) { settings_.outputPolicy = k; }
    void setSeal(bool seal) { settings_.seal = seal; }
    // Whether the first-run tips show at the next start.
    void setFirstOpen(bool show) { settings_.firstOpen = show; }
    // The chosen language pack: "&" followed by the pack's name.
    void setLang(const QString& lang) { settings_.lang = lang; }
    // Whether the program sits in the tray, as the next start will find it.
    void setMinimized(bool inTray) { settings_.minimized = inTray; }
    // One language text, replacing the built-in one.
    void setText(const QString& key, const QString& text);
    // A whole pack's texts at once, every earlier text replaced; the windows follow.
    void applyLanguage(UiTexts texts);
    // How extracted lines are laid out as display rows; none keeps each line whole.
    void setRewrap(RewrapPiece rewrap) { rewrap_ = std::move(rewrap); }

signals:
    // The menu and the buttons follow: Open in the empty state; Hide, Extract, Close when loaded.
    void loadedChanged(bool loaded);
    // The language texts changed: every window shows them anew.
    void textsChanged();
    // The drum took up another animation.
    void drumStateChanged(DrumState state);

private:
    void setMenuLoaded(bool loaded);
    // Opens the picture or closes it again, passing what went wrong to report.
    void openPicture(const QString& fileName, const std::function<void(const QString&)>& report);
    void loadDrum(const QString& gif);
    void loadDrumOrGoOn(const QString& gif);
    // Whether the picture was saved; a cancelled save dialog saves nothing.
    bool saveResult();
    void playDone();
    void showLoadedDrum();
    void reportFileChanged();
    // A sealed message's display lines (UTF-8); a file is kept for saveExtractedFile.
    std::vector<std::string> sealedLines(SealedContent content);
    void forgetExtractedFile();

    Desktop& desktop_;
    DrumAnimator& drum_;
    QString programFolder_;
    QString settingsFile_;
    TickSource ticks_;
    CarrierPicture picture_;
    QString sourceFileName_;
    QString outputFileName_;
    Settings settings_;
    bool settingsUnreadable_ = false;
    UiTexts texts_;
    RewrapPiece rewrap_;
    std::optional<SealedContent> extractedFile_;
    bool menuLoaded_ = false;
};

}  // namespace velmora
