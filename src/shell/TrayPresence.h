// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora {

// Whether a tray of the StatusNotifierItem kind shows items on the session bus now.
bool statusNotifierTrayPresent();
// Whether an X tray (XEmbed) holds the screen's tray selection now; never off X11.
bool xembedTrayPresent();

}  // namespace velmora
