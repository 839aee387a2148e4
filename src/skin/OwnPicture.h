// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace velmora {

// A picture the program ships, read as the format its name ends with (".bmp", ".png"). Qt
// guesses a format by loading every image-format plugin it has; a picture of a known format
// needs none of them. Null when the file is missing or not of that format.
QImage readOwnPicture(const QString& path);

}  // namespace velmora
