// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopSession.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <stdexcept>
#include "support/BmpBuilder.h"
#include "support/BuildPaths.h"

namespace velmora::desktop {

// The condition is checked before the deadline, so one that already holds returns true at once,
// even with ms of 0. Between checks it sleeps 25 ms, so the last check can come a little after ms.
bool waitUntil(const std::function<bool()>& condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms) return false;
        QThread::msleep(25);
    }
    return true;
}

namespace input {

namespace {

// Runs xdotool to the end; any nonzero result, including a failure to start it, throws with the
// full command line.
void xdotool(const QStringList& arguments) {
    if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
        throw std::runtime_error("xdotool " + arguments.join(' ').toStdString() + " failed");
    // Let the programs take the event in before the next one comes.
    QThread::msleep(60);
}

}  // namespace

// --sync waits until the pointer is there; xdotool then also waits when it already was, so
// callers move only to new places.
void moveTo(QPoint screen) {
    xdotool({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
}
void press() { xdotool({"mousedown", "1"}); }
void release() { xdotool({"mouseup", "1"}); }
// The pointer moves first, so the click lands at screen; moveTo's rule of moving only to new
// places holds here too.
void click(QPoint screen, int button) {
    moveTo(screen);
    xdotool({"click", QString::number(button)});
}
void key(const char* name) { xdotool({"key", QLatin1String(name)}); }

// Gives 0 when xdotool does not finish within 5 s; output that is not a number also converts to 0.
WindowId focusedWindow() {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    if (!xdotool.waitForFinished(5000)) return 0;
    return xdotool.readAllStandardOutput().trimmed().toULong();
}

}  // namespace input

// Only the arguments are set, so the program starts with no wrapper and no planted files.
ProgramStart openingPicture(const QTemporaryDir& pictures, int width, int rows) {
    const QString picture = pictures.filePath(QStringLiteral("picture.bmp"));
    test::writeFile(picture.toStdString(), test::buildBmp({.width = width, .rows = rows}));
    ProgramStart start;
    start.arguments = {picture};
    return start;
}

RunningProgram::RunningProgram(const ProgramStart& start) {
    // The built program and everything beside it, but not a settings file of earlier runs.
    const QDir built = QFileInfo(QString::fromStdString(test::besideTestProgram(VELMORA_PROGRAM))).dir();
    // Copies every file under the build folder, keeping subfolders, into this program's own
    // temporary folder.
    QDirIterator files(built.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = built.relativeFilePath(source);
        if (relative == QStringLiteral("velmora.ini")) continue;
        // A subfolder must exist before QFile::copy can write into it.
        QDir(dir_.path()).mkpath(QFileInfo(relative).path());
        QFile::copy(source, dir_.filePath(relative));
    }
    QFile settings(folder(QStringLiteral("velmora.ini")));
    if (!settings.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the settings file");
    // Written fresh for each start, with CRLF line ends, so every run begins from the same
    // settings.
    settings.write("[Main]\r\nFirstOpen=0\r\nLang=&English\r\n");
    settings.close();
    // plant runs after the copy and the settings file, so it can add or replace any of them, the
    // settings included.
    if (start.plant) start.plant(dir_.path());

    // The program's output goes straight to the test's own output instead of being held by the
    // QProcess.
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    if (start.wrapper.isEmpty()) {
        process_.start(folder(QStringLiteral("velmora")), start.arguments);
    } else {
        // The first wrapper entry is the command and the rest are its options; the program's path
        // and arguments follow.
        process_.start(start.wrapper.front(), start.wrapper.mid(1) + QStringList{folder(QStringLiteral("velmora"))} + start.arguments);
    }
    if (!process_.waitForStarted()) throw std::runtime_error("velmora did not start");
    // The main window is the first the server lists: a message box or the first-run tips,
    // which a start may bring too, come after it.
    const bool shown = waitUntil([this] {
        // Sets window_ from the first shown window on each try; the constructor throws if none
        // comes within waitUntil's default time.
        const auto windows = x.shownWindowsOf(pid());
        if (!windows.empty()) window_ = windows.front();
        return !windows.empty();
    });
    if (!shown) throw std::runtime_error("velmora's window did not come up");
}

RunningProgram::~RunningProgram() {
    // A program still running when the object goes is killed and then waited for.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

// The window's current top-left plus the offset: for a window at (232, 155), the offset (200, 100)
// gives (432, 255).
QPoint RunningProgram::at(QPoint inWindow) { return x.geometry(window_).topLeft() + inWindow; }

std::vector<WindowId> RunningProgram::otherWindows() {
    std::vector<WindowId> others;
    // Asks the server again on each call, so windows that have closed drop out of the result.
    for (const WindowId shown : x.shownWindowsOf(pid()))
        if (shown != window_) others.push_back(shown);
    return others;
}

std::optional<WindowId> RunningProgram::awaitOtherWindow(int ms) {
    std::optional<WindowId> found;
    waitUntil(
        [&] {
            const auto others = otherWindows();
            // Only exactly one other window counts: with none or several it keeps waiting, and it
            // returns nothing at the deadline.
            if (others.size() == 1) found = others.front();
            return found.has_value();
        },
        ms);
    return found;
}

std::optional<int> RunningProgram::awaitExit(int ms) {
    // Returns nothing when the program has not finished within ms.
    if (!process_.waitForFinished(ms)) return std::nullopt;
    return process_.exitCode();
}

}  // namespace velmora::desktop
