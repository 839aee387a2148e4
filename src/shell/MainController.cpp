// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MainController.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "dialogs/LanguageKeys.h"
#include "engine/EngineError.h"
#include "engine/ExtractCore.h"
#include "engine/HideCore.h"
#include "engine/FileIo.h"
#include "engine/OperationMessages.h"
#include "engine/SealedCipher.h"
#include "engine/SealedExtract.h"
#include "engine/SealedHide.h"
#include "shell/Desktop.h"
#include "shell/DrumAnimator.h"
#include "shell/FirstStartLanguage.h"
#include "shell/LangSetting.h"
#include "shell/LanguagePacks.h"
#include "settings/IniStore.h"
#include "shell/FileNames.h"

namespace velmora {

namespace {

// This message is shown as is, not as a language text; openStartFiles lists it once however many
// names lack the extension.
const QString kDropOnlyBmp = QStringLiteral("You can drop only *.bmp files!");
const char* const kSection = "Main";

// Settings and picture files are opened by the name QFile::encodeName gives.
std::string fileSystemName(const QString& name) { return QFile::encodeName(name).toStdString(); }

}  // namespace

MainController::MainController(Desktop& desktop, DrumAnimator& drum, QString programFolder, QString settingsFile,
                               TickSource ticks, QObject* parent)
    : QObject(parent), desktop_(desktop), drum_(drum), programFolder_(std::move(programFolder)),
      settingsFile_(std::move(settingsFile)), ticks_(std::move(ticks)) {
    // When the drum stops, gifImageStop leaves it on frame 3.
    drum_.setStopHandler([this] { gifImageStop(); });
}

void MainController::start() {
    // Both names are cleared, so loaded() is false from the start.
    sourceFileName_.clear();
    outputFileName_.clear();
    loadDrumOrGoOn(QStringLiteral("1.gif"));
    drum_.setLoop(true);

    IniStore store(fileSystemName(settingsFile_));
    // The caller can tell the user about an unreadable file; each read below then falls back to
    // the Settings defaults.
    settingsUnreadable_ = store.unreadable();
    const Settings defaults;
    // The policy is kept as its integer under "k"; a number outside the enum stays as read, and
    // saveResult's default branch meets it.
    settings_.outputPolicy = static_cast<OutputPolicy>(
        store.readInteger(kSection, "k", static_cast<std::int32_t>(defaults.outputPolicy)));
    settings_.step = store.readInteger(kSection, "Step", defaults.step);
    settings_.baseColor = store.readInteger(kSection, "BaseColor", defaults.baseColor);
    settings_.minimized = store.readBoolean(kSection, "Minimized", defaults.minimized);
    settings_.firstOpen = store.readBoolean(kSection, "FirstOpen", defaults.firstOpen);
    // No value holds a line break, so this fallback says the file has no Lang at all: a first
    // start speaks the desktop's language where a pack offers it. A Lang naming a file outside
    // the language folder counts as none.
    const std::string noLang = "\n";
    const std::string stored = store.readString(kSection, "Lang", noLang);
    // A "%" value is percent-decoded UTF-8; any other value is decoded from the code page.
    const QString lang = stored == noLang ? QString() : langFromSetting(stored);
    // A missing Lang gives an empty name, and "&../x" gives "../x"; namesPackInFolder refuses
    // both, so firstStartLang picks from the locale and the packs found.
    settings_.lang = namesPackInFolder(lang) ? lang : firstStartLang(QLocale(), LanguagePacks::scanLanguages(programFolder_));
    settings_.seal = store.readBoolean(kSection, "Seal", defaults.seal);
}

void MainController::finish() {
    IniStore store(fileSystemName(settingsFile_));
    store.writeInteger(kSection, "k", static_cast<std::int32_t>(settings_.outputPolicy));
    store.writeInteger(kSection, "Step", settings_.step);
    store.writeInteger(kSection, "BaseColor", settings_.baseColor);
    store.writeBoolean(kSection, "Minimized", settings_.minimized);
    // A name the code page holds is written byte for byte; any other is percent-encoded.
    store.writeString(kSection, "Lang", langToSetting(settings_.lang));
    store.writeBoolean(kSection, "FirstOpen", settings_.firstOpen);
    // Written once sealing was turned on, so that a file of a program that never sealed stays
    // as that program wrote it.
    if (settings_.seal || !store.readString(kSection, "Seal", "").empty()) store.writeBoolean(kSection, "Seal", settings_.seal);
    // All values reach the file in this one save, which may throw.
    store.save();
}

void MainController::rememberStepAndColor(std::int32_t step, ColorValue baseColor) {
    settings_.step = step;
    settings_.baseColor = baseColor;
}

void MainController::setText(const QString& key, const QString& text) {
    texts_.set(key, text);
    emit textsChanged();
}

void MainController::applyLanguage(UiTexts texts) {
    texts_ = std::move(texts);
    emit textsChanged();
}

void MainController::setMenuLoaded(bool loaded) {
    // Only a real change signals, so listeners hear each switch once.
    if (menuLoaded_ == loaded) return;
    menuLoaded_ = loaded;
    emit loadedChanged(loaded);
}

// Told before the load, which may fail: the state is what the program does, whatever it shows.
void MainController::loadDrum(const QString& gif) {
    static const std::pair<QLatin1String, DrumState> states[] = {{QLatin1String("1.gif"), DrumState::Idle},
                                                                 {QLatin1String("2.gif"), DrumState::Loaded},
                                                                 {QLatin1String("3.gif"), DrumState::Working},
                                                                 {QLatin1String("4.gif"), DrumState::Done}};
    // A name missing from the table emits nothing.
    for (const auto& [name, state] : states)
        if (gif == name) emit drumStateChanged(state);
    // Load errors propagate from here; only loadDrumOrGoOn swallows them.
    drum_.load(programFolder_ + gif);
}

// The program keeps running when an animation file is missing or bad; the drum just stays as
// it was. The working and done animations go this way too: a missing one must never hide what
// the operation did.
void MainController::loadDrumOrGoOn(const QString& gif) {
    // This catches any std::exception, not only engine errors.
    try {
        loadDrum(gif);
    } catch (const std::exception&) {
    }
}

void MainController::openPicture(const QString& fileName) {
    // This variant shows each problem in its own message box.
    openPicture(fileName, [this](const QString& problem) { desktop_.showMessage(problem); });
}

void MainController::openPicture(const QString& fileName, const std::function<void(const QString&)>& report) {
    // Marking the carrier loaded first means the closePicture on each failure path emits
    // loadedChanged(false).
    setMenuLoaded(true);
    try {
        picture_.load(fileSystemName(fileName));
        // The name is set before the size check, so the message can name the file; closePicture
        // clears it again.
        sourceFileName_ = fileName;
        if (!isCarrierSize(picture_.width(), picture_.height())) {
            report(QString::fromLatin1(messages::kBitmapTooSmall) + sourceFileName_);
            closePicture();
            return;
        }
        drum_.setLoop(false);
        drum_.setFrameIndex(1);
        // loadDrum is used here, not loadDrumOrGoOn: a missing or bad 2.gif throws into the catch
        // below, and the picture counts as not opened.
        loadDrum(QStringLiteral("2.gif"));
        drum_.setAnimate(true);
    } catch (const std::exception&) {
        // Any failure, a bad 2.gif included, gives the language's cannot-open text and the file
        // name.
        report(texts_.text(keys::kCannotOpenFile) + ' ' + fileName);
        closePicture();
    }
}

void MainController::closePicture() {
    // The bytes of a file kept from the last extract are wiped before the carrier goes.
    forgetExtractedFile();
    picture_.release();  // an empty-state program holds no picture file open
    sourceFileName_.clear();
    outputFileName_.clear();
    setMenuLoaded(false);
    loadDrumOrGoOn(QStringLiteral("1.gif"));
}

void MainController::filesDropped(const QStringList& fileNames) {
    for (const QString& name : fileNames) {
        // The names open in turn, each replacing the one before; a failure closes the carrier
        // again.
        if (hasBmpExtension(name)) openPicture(name);
        else desktop_.showMessage(kDropOnlyBmp);
    }
}

// A file manager may pass a thousand names: what went wrong comes in one message, each
// problem once, the list cut short where it would outgrow the screen.
void MainController::openStartFiles(const QStringList& fileNames) {
    QStringList problems;
    const auto note = [&](const QString& problem) {
        // Duplicates are dropped, so 500 names that are not BMPs give one line.
        if (!problems.contains(problem)) problems << problem;
    };
    for (const QString& name : fileNames) {
        if (hasBmpExtension(name)) openPicture(name, note);
        else note(kDropOnlyBmp);
    }
    if (problems.isEmpty()) return;
    constexpr qsizetype kListed = 10;
    // With 13 distinct problems, the first 10 are kept and "… +3" is added.
    if (problems.size() > kListed) {
        const qsizetype more = problems.size() - kListed;
        problems.resize(kListed);
        problems << QStringLiteral("\u2026 +%1").arg(more);
    }
    desktop_.showMessage(problems.join(u'\n'));
}

void MainController::openCommand() {
    // An empty answer opens nothing.
    if (const auto name = desktop_.chooseOpenPicture()) openPicture(*name);
}

void MainController::drumClicked() {
    // In the loaded state a click on the drum does nothing.
    if (!loaded()) openCommand();
}

void MainController::gifImageStop() { drum_.setFrameIndex(3); }

// The wait uses the TickSource given to the constructor.
void MainController::waitMs(std::int32_t ms) { velmora::waitMs(ms, ticks_); }

std::int32_t MainController::messageRoom(std::int32_t step) const {
    // The layout follows the seal setting, not what the picture already carries.
    if (settings_.seal) return sealedCapacity(picture_.width(), picture_.height(), step);
    return messageCapacity(picture_.width(), picture_.height(), step);
}

namespace {

// The lines are joined with "\n" and no trailing break, so {"a","b"} gives "a\nb".
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

// The text after the last "\n" is one more line: "a\n" gives {"a",""} and "" gives {""}. This
// undoes joinedLines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

bool MainController::hideInfo(const std::string& password, const std::vector<std::string>& lines) {
    drum_.setLoop(true);
    drum_.setAnimate(true);
    loadDrumOrGoOn(QStringLiteral("3.gif"));

    try {
        // The pixels the hide will overwrite are taken before it writes, so a cancelled save can
        // restore them.
        std::vector<PixelValue> before;
        HideOutcome outcome = HideOutcome::TooLarge;
        if (settings_.seal) {
            // In the sealed layout the lines go in as one UTF-8 text.
            const SealedHideRequest request{settings_.step, settings_.baseColor, password,
                                            SealedContent::text(joinedLines(lines))};
            before = pixelsUnderSealedHide(picture_, request);
            outcome = hideSealedMessage(picture_, request);
        } else {
            const HideRequest request{settings_.step, settings_.baseColor, password, packMessageText(lines)};
            before = pixelsUnderHide(picture_, request);
            outcome = hideMessage(picture_, request);
        }
        switch (outcome) {
        // Both refusals close the carrier and return true, so the hide dialog does not return.
        case HideOutcome::TooLarge:
            desktop_.showMessage(texts_.text(keys::kTextTooLarge));
            closePicture();
            return true;
        case HideOutcome::NotPreserved:
            desktop_.showMessage(QString::fromLatin1(messages::kMessageNotPreserved));
            closePicture();
            return true;
        case HideOutcome::Written: break;
        }
        // The working animation plays for two seconds before the save.
        waitMs(2000);
        // A cancelled save dialog undoes the hide and brings the loaded drum back. The carrier
        // stays open and the function returns false.
        if (!saveResult()) {
            restorePixels(picture_, before);
            showLoadedDrum();
            return false;
        }
    } catch (const FileChangedError&) {
        reportFileChanged();
        return true;
    } catch (...) {
        // The error goes on to the error box; the user goes on from the empty state.
        closePicture();
        throw;
    }
    closePicture();
    return true;
}

// Saves by the output file policy, plays the done animation and reports where the picture
// went.
bool MainController::saveResult() {
    // outputFileName_ must be set before the save below, which writes to it.
    switch (settings_.outputPolicy) {
    case OutputPolicy::OverSource: outputFileName_ = sourceFileName_; break;
    case OutputPolicy::NumberedName:
        // numberedOutputName gets the language's infix and a callback that tells whether a name
        // already exists.
        outputFileName_ = numberedOutputName(sourceFileName_, texts_.text(keys::kNumberedNameInfix),
                                             [](const QString& name) { return QFileInfo::exists(name); });
        break;
    case OutputPolicy::AskForName: {
        const auto chosen = desktop_.chooseSavePicture();
        if (!chosen) return false;
        outputFileName_ = *chosen;
        break;
    }
    default: outputFileName_.clear(); break;  // a hand-edited policy: the save below reports it
    }
    // A failed save throws through hideInfo, which closes the carrier and rethrows.
    picture_.save(fileSystemName(outputFileName_));
    // The done animation and its half-second wait come before the success message.
    playDone();
    desktop_.showMessage(texts_.text(keys::kHiddenSuccessfully) + ' ' + outputFileName_);
    return true;
}

// The drum as an open picture leaves it: the loaded animation standing at its last frame.
void MainController::showLoadedDrum() {
    drum_.setLoop(false);
    drum_.setAnimate(false);
    loadDrumOrGoOn(QStringLiteral("2.gif"));
    // Frame 3 is also where gifImageStop leaves the drum after openPicture.
    drum_.setFrameIndex(3);
}

void MainController::playDone() {
    drum_.setLoop(false);
    drum_.setAnimate(true);
    loadDrumOrGoOn(QStringLiteral("4.gif"));
    // The wait lets the animation play before whatever follows.
    waitMs(500);
}

void MainController::finishExtract() {
    // The close must come after playDone, since closing loads 1.gif.
    playDone();
    closePicture();
}

// The carrier in memory no longer matches its file: it is closed, and nothing is saved.
void MainController::reportFileChanged() {
    desktop_.showMessage(texts_.text(keys::kFileChanged));
    closePicture();
}

bool MainController::carrierSealed() const {
    try {
        // On an EngineError this gives false, so the plain extract runs.
        return detectMessageLayout(picture_) == MessageLayout::Sealed;
    } catch (const EngineError&) {
        return false;  // the extract itself meets the same error and reports it
    }
}

void MainController::forgetExtractedFile() {
    // The bytes are wiped before the reset, so the extracted contents do not stay in freed memory.
    if (extractedFile_) wipeBytes(extractedFile_->bytes.data(), extractedFile_->bytes.size());
    extractedFile_.reset();
}

void MainController::saveExtractedFile() {
    if (!extractedFile_) return;
    // The suggested name is the stored name after cleanStoredFileName.
    const auto chosen = desktop_.chooseFileToSave(QString::fromStdString(cleanStoredFileName(extractedFile_->fileName)));
    if (!chosen) return;
    const std::string& bytes = extractedFile_->bytes;
    // Write errors propagate to the caller.
    writeFileAtomically(fileSystemName(*chosen), [&](OutputFile& file) {
        file.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    });
}

std::vector<std::string> MainController::sealedLines(SealedContent content) {
    if (content.kind == SealedContent::Kind::Text) return splitLines(content.bytes);
    // The line is built before the move below, since it reads the file name and the byte count;
    // the count uses the locale's digit grouping.
    const QString shown = texts_.text(keys::kSealedFileShown)
                              .arg(QString::fromStdString(cleanStoredFileName(content.fileName)), QLocale().toString(qulonglong{content.bytes.size()}));
    extractedFile_ = std::move(content);
    return {shown.toStdString()};
}

std::optional<std::vector<std::string>> MainController::extractInfo(const std::string& password) {
    // An earlier extracted file is wiped first, so a failed extract leaves none behind.
    forgetExtractedFile();
    // The layout is decided without the password and picks the extractor.
    const bool sealed = carrierSealed();
    ExtractResult result;
    try {
        result = sealed ? extractSealedMessage(picture_, password) : extractMessage(picture_, password);
    } catch (const FileChangedError&) {
        reportFileChanged();
        return std::nullopt;
    }
    // Step and base colour are taken whenever the result carries them, even when the password
    // fails.
    if (result.step) settings_.step = *result.step;
    if (result.baseColor) settings_.baseColor = *result.baseColor;
    if (!result.succeeded()) {
        desktop_.showMessage(texts_.text(keys::kPasswordIncorrect));
        // closesCarrier decides whether a failed attempt also closes the picture.
        if (result.closesCarrier()) closePicture();
        return std::nullopt;
    }
    // The working animation runs for two seconds, then stops; the carrier stays open until
    // finishExtract.
    drum_.setLoop(true);
    drum_.setAnimate(true);
    loadDrumOrGoOn(QStringLiteral("3.gif"));
    waitMs(2000);
    drum_.setAnimate(false);
    if (sealed) return sealedLines(std::move(*result.sealed));
    // Plain text is unpacked into display rows by rewrap_.
    return unpackMessageText(result.storedText, rewrap_);
}

}  // namespace velmora
