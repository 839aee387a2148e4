// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora {

// Keeps the letters of every password box (a line edit that does not echo its text) off the
// accessibility bus: the text-changed events that Qt sends for such a box carry one bullet per
// letter instead of the letters, so a screen reader or any other listener on the bus never
// learns a password. Installing it again puts it back in front of any handler installed
// since, which then gets the events it lets through.
void keepPasswordsOffAccessibility();

}  // namespace velmora
