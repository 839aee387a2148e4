// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/VelmoraApplication.h"

#include "engine/Version.h"

namespace velmora {

VelmoraApplication::VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Velmora"));
    setApplicationDisplayName(QStringLiteral("Velmora"));
    // The desktop finds the menu entry and icon by this name (the app id on Wayland).
    setDesktopFileName(QString::fromLatin1(desktopId));
    // Only Exit and closing the main window end the program (and write the settings): a message
    // box shown while the window is in the tray is the last window when it closes.
    setQuitOnLastWindowClosed(false);
}

}  // namespace velmora
