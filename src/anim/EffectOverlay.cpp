// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/EffectOverlay.h"

#include <QPaintEvent>
#include <QPainter>

#include "anim/PauseWithoutInput.h"

namespace velmora {

namespace {
// Both copies use the premultiplied format so paintEvent can move raw QRgb values between them and
// the part it paints, with no conversion per pixel.
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
}  // namespace

EffectOverlay::EffectOverlay(const QRect& area, const QImage& backdrop, std::chrono::milliseconds pause)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint),
      canvas_(area),
      unlit_(backdrop.convertToFormat(kFormat)),
      lit_(backdrop.convertToFormat(QImage::Format_RGB32)),
      pause_(pause) {
    // Inverting while the copy is RGB32 flips only the colour channels and leaves every pixel
    // opaque; the conversion after it gives both copies the same format.
    lit_.invertPixels();
    lit_ = lit_.convertToFormat(kFormat);
    // Every pixel is painted from the copy, so nothing of the window shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(area);
}

void EffectOverlay::invert(const Outline& outline) {
    const QRect changed = canvas_.invert(outline);
    if (changed.isEmpty()) return;
    // The changed rectangle is shifted by the area's top-left into the widget's own coordinates,
    // which update expects.
    update(changed.translated(-canvas_.area().topLeft()));
    // The window first appears only once an outline has changed something, so outlines that light
    // nothing never bring it up.
    if (!isVisible()) show();
}

void EffectOverlay::pause() {
    if (pause_.count() > 0) pauseWithoutInput(pause_);
}

void EffectOverlay::paintEvent(QPaintEvent* event) {
    // Clipping to the widget keeps every row and column index below inside both copies and the
    // canvas.
    const QRect dirty = event->rect() & rect();
    if (dirty.isEmpty()) return;
    QImage part(dirty.size(), kFormat);
    for (int y = 0; y < dirty.height(); ++y) {
        const std::uint8_t* on = canvas_.litRow(dirty.y() + y) + dirty.x();
        const auto* lit = reinterpret_cast<const QRgb*>(lit_.constScanLine(dirty.y() + y)) + dirty.x();
        const auto* unlit = reinterpret_cast<const QRgb*>(unlit_.constScanLine(dirty.y() + y)) + dirty.x();
        auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
        // Each pixel comes from the inverted copy where the canvas marks it lit and from the plain
        // copy elsewhere.
        for (int x = 0; x < dirty.width(); ++x) out[x] = on[x] ? lit[x] : unlit[x];
    }
    QPainter painter(this);
    // Source writes the composed pixels as they are instead of blending them over what the window
    // held.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dirty.topLeft(), part);
}

}  // namespace velmora
