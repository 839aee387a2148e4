// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora {

// Tells Qt's accessibility what the skin's own controls are: a SkinLabel is a label (a button
// when pressable) whose buddy it names, a SkinPanel an animation with its click as an action.
// Installing it again changes nothing.
void installSkinAccessibility();

}  // namespace velmora
