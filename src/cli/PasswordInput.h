// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace velmora::cli {

// The password as typed: the first line of passwordFile, or typed on the terminal without echo
// (twice when confirm is set; a confirmation that differs raises OperationError).
std::string readTypedPassword(const std::optional<std::string>& passwordFile, bool confirm);
// A typed password for the plain layout (in the code page) or the sealed one (UTF-8, as typed),
// with the checks below.
std::string toPlainPassword(std::string typed, const std::string& codePage);
std::string toSealedPassword(std::string typed);

// The password in the 8-bit code page: the first line of passwordFile, or typed on the
// terminal without echo (twice when confirm is set). Raises UsageError when it is empty,
// longer than kMaxPasswordBytes, holds a character the code page cannot store (it would become "?"
// and match any other such password), cannot be read, or there is no terminal to ask on; a
// confirmation that differs raises OperationError.
std::string readPassword(const std::optional<std::string>& passwordFile, bool confirm, const std::string& codePage);

// The password of a sealed message, as typed (UTF-8, any letter): 1 to kMaxSealedPasswordBytes
// bytes, read and confirmed as above.
std::string readSealedPassword(const std::optional<std::string>& passwordFile, bool confirm);

}  // namespace velmora::cli
