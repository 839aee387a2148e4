// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace velmora {

// What a second start sends the running program: a first line naming the message, then each
// picture's full path as the file system spells it, each ended by a NUL byte.
inline constexpr qsizetype kMaxHandOverBytes = qsizetype{1} << 20;

QByteArray handOverMessage(const QStringList& pictures);

// The pictures of a message, read as warily as a command line from anyone: nothing unless the
// whole message is well formed (its first line, full paths only, none empty or longer than the
// system's path limit, nothing past kMaxHandOverBytes).
std::optional<QStringList> readHandOverMessage(const QByteArray& message);

}  // namespace velmora
