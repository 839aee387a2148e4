// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/FlatButton.h"

#include "skin/Look.h"

namespace velmora {

// The object name is what button-by-name lookups find; the look picture is drawn at 16 x 16,
// whatever its own size.
FlatButton::FlatButton(const QString& name, const QString& picture, QRect place, QWidget* parent)
    : QPushButton(parent) {
    setObjectName(name);
    setGeometry(place);
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize({16, 16});
    setIcon(lookIcon(picture));
}

}  // namespace velmora
