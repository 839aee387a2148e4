// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "engine/CarrierPicture.h"
#include "engine/ExtractCore.h"

namespace velmora {

enum class MessageLayout { None, Plain, Sealed };

// Which layout the picture seems to carry, as far as the slots tell without a password: Sealed
// for the sealed magic after a zero password length, Plain when step and both lengths lie
// inside the picture, None otherwise. Never derives a key.
MessageLayout detectMessageLayout(const CarrierPicture& picture);

// Opens a sealed message with the password (UTF-8). A wrong password, a changed byte and a
// picture without a sealed message give WrongPassword; a header that must not be trusted gives
// SealedRefused before anything is allocated for it or any key is derived.
ExtractResult extractSealedMessage(const CarrierPicture& picture, std::string_view password);

}  // namespace velmora
