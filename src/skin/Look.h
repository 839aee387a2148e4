// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include "skin/ScaledPicture.h"

namespace velmora {

// The pictures built into the program from assets/look: the skin, the button faces, the menu
// pictures and the program icon. A picture that is not there is null.
QImage lookPicture(const QString& fileName);
// The picture with its 2× drawing ("skin@2x.bmp" for "skin.bmp") where there is one.
// The 2× drawing is read only when a screen of a higher pixel ratio paints it.
ScaledPicture scaledLookPicture(const QString& fileName);
// A 16 × 16 picture, such as "button_ok.png", as an icon at 16 and 32 pixels. Icons read each
// drawing the first time it is asked for.
QIcon lookIcon(const QString& fileName);
// The 16 × 16 picture of a popup menu item, such as "open" for menu_open.png, at 16 and 32.
QIcon menuPicture(const QString& name);
// The program icon at the sizes a window manager draws from a window's own icon (16 to 64
// pixels: title bars, task bars, the tray). X11 hands every size of a window's icon to the
// server when the window is made, so the 128 and 256 pixel drawings stay out of it: launchers
// and large switchers take them from the theme icon that the installed menu entry names.
QIcon windowIcon();

}  // namespace velmora
