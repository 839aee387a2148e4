// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PlatformChoice.h"

namespace velmora {

// A "-platform" followed by a name takes that name, and a later one wins. A final "-platform" with
// nothing after it counts as a picture. For example, {"-platform", "xcb", "a.png"} gives platform
// xcb and pictures {a.png}.
StartArguments readStartArguments(const QStringList& arguments) {
    StartArguments start;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") && i + 1 < arguments.size()) start.platform = arguments[++i];
        else start.pictures << arguments[i];
    }
    return start;
}

QString platformToAsk(const PlatformEnvironment& environment) {
    if (!environment.chosen.isEmpty()) return environment.chosen;
    const bool waylandSession =
        !environment.waylandDisplay.isEmpty() || environment.sessionType == QLatin1String("wayland");
    // For example, session type wayland with DISPLAY set gives "xcb;wayland"; without DISPLAY the
    // result is empty.
    if (waylandSession && !environment.xDisplay.isEmpty()) return QStringLiteral("xcb;wayland");
    return {};
}

}  // namespace velmora
