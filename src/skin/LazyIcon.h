// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace velmora {

// One drawing of an icon: a square picture file of `side` pixels, read as the format its
// name ends with.
struct IconDrawing {
    int side;
    QString file;
};

// An icon of square drawings, each read the first time something asks for the icon at its size,
// so that a start pays only for the sizes it shows. The drawings are picked by device pixels
// (16 at ratio 1, 32 at ratio 2), as plain pixmaps added to a QIcon would be. A missing file is
// no drawing (an icon without any is null); a file not square at its side is never shown.
QIcon lazyIcon(const QList<IconDrawing>& drawings);

}  // namespace velmora
