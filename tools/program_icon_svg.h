// SPDX-License-Identifier: GPL-3.0-or-later
// The program icon as a scalable picture, for desktops that draw icons at any size.
#pragma once

#include <string>

// An SVG document of the same machine as drawProgramIcon (the layout of icon_layout.h), made of
// plain shapes and gradients that any SVG renderer draws: the body, the panel with its drawer
// and knobs, the chrome door with the glass, the wash behind it and the floor's shadow.
std::string programIconSvg();
