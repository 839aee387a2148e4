// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/Look.h"

#include "skin/LazyIcon.h"
#include "skin/OwnPicture.h"

namespace velmora {

namespace {

QString doubledName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName + QStringLiteral("@2x") : fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
}

// ":/look/" is a Qt resource path, so every look picture is read from the resources built into the
// program.
QString lookPath(const QString& fileName) { return QStringLiteral(":/look/") + fileName; }

}  // namespace

QImage lookPicture(const QString& fileName) { return readOwnPicture(lookPath(fileName)); }

ScaledPicture scaledLookPicture(const QString& fileName) {
    // The 2× name is worked out now, but the reader only reads it when the picture first asks for
    // its 2× drawing.
    return {lookPicture(fileName), [doubled = doubledName(fileName)] { return lookPicture(doubled); }};
}

QIcon lookIcon(const QString& fileName) {
    // The 16-pixel drawing comes from the name itself, the 32-pixel one from its "@2x" name.
    return lazyIcon({{16, lookPath(fileName)}, {32, lookPath(doubledName(fileName))}});
}

QIcon menuPicture(const QString& name) { return lookIcon(QStringLiteral("menu_%1.png").arg(name)); }

QIcon windowIcon() {
    QList<IconDrawing> drawings;
    // One drawing per size: velmora16.png, velmora24.png and so on up to velmora64.png.
    for (int side : {16, 24, 32, 48, 64}) drawings.push_back({side, lookPath(QStringLiteral("velmora%1.png").arg(side))});
    return lazyIcon(drawings);
}

}  // namespace velmora
