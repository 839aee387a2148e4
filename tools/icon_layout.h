// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon's machine, in units of the icon's side (0 at the top left, 1 at the bottom
// right) and in its colours: the painted PNGs and the scalable SVG are both drawn from it.
#pragma once

#include "colour.h"
#include "geometry.h"

namespace icon_layout {

struct Box {
    double left, top, right, bottom, radius;
};

// The floor's soft shadow, an ellipse under the feet.
constexpr V2 kShadowCentre{0.5, 0.955};
constexpr V2 kShadowRadii{0.42, 0.05};
constexpr double kShadowOpacity = 0.25;

constexpr double kFeetX[] = {0.24, 0.76};
constexpr double kFootHalfWidth = 0.08, kFootTop = 0.88, kFootBottom = 0.975, kFootRadius = 0.02;
constexpr Rgb kFootLight{0.40, 0.42, 0.47}, kFootDark{0.16, 0.17, 0.2};

constexpr Box kBody{0.1, 0.035, 0.9, 0.935, 0.1};
// Enamel: bright at the top left, greying down to the floor and round the right side.
constexpr Rgb kEnamelTop{0.985, 0.99, 1.0}, kEnamelBottom{0.80, 0.83, 0.88}, kEnamelSide{0.70, 0.73, 0.80};
constexpr double kSideFrom = 0.72, kSideTo = 0.9, kSideShare = 0.5;
constexpr Rgb kRim{0.38, 0.41, 0.48};

// The control panel across the top: the drawer at the left and three knobs (hide, extract,
// power).
constexpr double kPanelBottom = 0.255;
constexpr Rgb kPanelTop{0.93, 0.945, 0.97}, kPanelBottomColour{0.86, 0.88, 0.92}, kPanelLine{0.55, 0.59, 0.67};
constexpr Box kDrawer{0.17, 0.09, 0.42, 0.2, 0.025};
constexpr Rgb kDrawerLine{0.45, 0.49, 0.57};
constexpr Rgb kKnobs[] = {{0.20, 0.48, 0.90}, {0.16, 0.66, 0.34}, {0.86, 0.20, 0.18}};
constexpr double kKnobRadius = 0.048;
inline V2 knobCentre(int i) { return {0.55 + 0.12 * i, 0.145}; }

// The door: a chrome ring round the glass, throwing a soft shadow down to the right.
constexpr V2 kDoor{0.5, 0.585};
constexpr double kDoorRing = 0.305, kDoorGlass = 0.235;
constexpr V2 kDoorShadowOffset{0.012, 0.02};
constexpr Rgb kDoorShadow{0.3, 0.33, 0.4};
constexpr double kDoorShadowOpacity = 0.35;

}  // namespace icon_layout
