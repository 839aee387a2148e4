// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora {

// A program started with standard input, output or error closed would hand their numbers to
// the first files it opens: a picture would then be read as "standard input" or written to
// as error output. Called first thing in main, it takes each closed one's number for good.
void openClosedStandardDescriptors();

}  // namespace velmora
