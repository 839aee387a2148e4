// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/Compositor.h"

#include <QGuiApplication>

namespace velmora {

// Qt names its Wayland platform plugins with names that begin with "wayland", so any of them
// counts.
bool onWaylandCompositor() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace velmora
