// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/StandardDescriptors.h"
#include "engine/Version.h"

#include "shell/FirstPaintReveal.h"
#include "shell/MainController.h"
#include "shell/MainWindow.h"
#include "shell/ModalInFront.h"
#include "shell/PlatformChoice.h"
#include "anim/GifAnimator.h"
#include "shell/GifDrum.h"
#include "shell/QtDesktop.h"
#include "shell/SettingsPath.h"
#include "shell/SingleProgram.h"
#include "shell/VelmoraApplication.h"
#include "skin/Look.h"

using namespace velmora;

namespace {

constexpr const char* kUsage =
    "Usage: velmora [-platform NAME] [PICTURE.bmp ...]\n"
    "       velmora --version\n"
    "\n"
    "Velmora hides a password-protected text message in a BMP picture and reads it back out.\n"
    "\n"
    "  PICTURE.bmp     pictures to open, as if dropped on the drum; a running Velmora takes them\n"
    "  -platform NAME  the windowing platform: xcb (X11) or wayland\n"
    "  --version       print the version and exit\n"
    "  -h, --help      print this help and exit\n"
    "\n"
    "velmora-cli does the same from the command line.\n";

// Answered before Qt starts, so they work without a display (scripts, package checks).
// Returns the exit code, or nothing when the argument is no such question.
std::optional<int> answerWithoutDisplay(std::string_view argument) {
    if (argument == "--version") std::printf("velmora %s\n", programVersion);
    else if (argument == "--help" || argument == "-h") std::fputs(kUsage, stdout);
    else return std::nullopt;
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

QString environment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

}  // namespace

int main(int argc, char** argv) {
    openClosedStandardDescriptors();
    if (argc == 2) {
        if (const auto code = answerWithoutDisplay(argv[1])) return *code;
    }
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QFile::decodeName(argv[i]);
    const StartArguments start = readStartArguments(arguments);
    const QString platform =
        platformToAsk({start.platform.isEmpty() ? environment("QT_QPA_PLATFORM") : start.platform,
                       environment("XDG_SESSION_TYPE"), environment("WAYLAND_DISPLAY"), environment("DISPLAY")});
    if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());

    // Qt takes options of its own from the command line, and some read files without a limit
    // (-stylesheet /dev/zero never ends). The program's arguments are pictures to open and the
    // platform (passed on above), so Qt sees the program's name alone.
    int qtArgc = 1;
    VelmoraApplication app(qtArgc, argv);
    QtDesktop desktop;

    const QString folder = programFolder();
    // The pictures a file manager asks the program to open ("velmora FILE…").
    QStringList files;
    for (const QString& picture : start.pictures) files << QFileInfo(picture).absoluteFilePath();
    // A program already running on these settings takes the pictures, and this start ends.
    SingleProgram single(settingsFilePath(folder));
    if (single.start(files) == SingleProgram::Start::HandedOver) return 0;

    app.setWindowIcon(windowIcon());
    FirstPaintReveal reveal;
    ModalInFront modalInFront;
    auto* animator = new GifAnimator;  // the window takes it as its drum
    GifDrum drum(*animator);
    MainController controller(desktop, drum, folder, settingsFilePath(folder));
    MainWindow window(controller, desktop, animator);
    desktop.setParentWindow(&window);
    desktop.setHelpFile(folder + QStringLiteral("help_eng.hlp"));
    window.show();
    if (!files.isEmpty()) window.openStartFiles(files);
    QObject::connect(&single, &SingleProgram::picturesArrived, &window, &MainWindow::takeFromAnotherStart);
    return app.exec();
}
