// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace velmora {

// Runs one command on the sway compositor of this session, over the socket it names in
// $SWAYSOCK (its i3-compatible IPC). sway turns a window's own requests to come forward into a
// mere "urgent" mark, so the program asks it this way where it must. Returns whether sway
// answered that the command succeeded; false at once when there is no sway.
bool runSwayCommand(const std::string& command);

}  // namespace velmora
