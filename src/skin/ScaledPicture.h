// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <functional>
#include <optional>

namespace velmora {

// A picture drawn at 1× and, for screens of a higher pixel ratio, at 2×. Sizes, outlines and
// hit areas always come from the 1× picture; the 2× one only paints, and is kept only when it
// is exactly twice the size, so a wrong file can never change a window.
class ScaledPicture {
public:
    // Reads the 2× drawing; a null picture when there is none.
    using DoubledReader = std::function<QImage()>;

    ScaledPicture() = default;
    // Not explicit: a lone picture is a picture at 1× only.
    ScaledPicture(QImage single, QImage doubled = {});
    // The 2× drawing is read the first time a screen of a higher ratio asks for it: a 1× screen
    // never pays for it.
    ScaledPicture(QImage single, DoubledReader readDoubled);

    const QImage& single() const { return single_; }
    const QImage& doubled() const;
    bool isNull() const { return single_.isNull(); }

    // What a device of this pixel ratio shows: the 2× picture (its pixel ratio 2) above 1 when
    // there is one, else the 1× picture.
    const QImage& forRatio(qreal ratio) const { return ratio > 1 && !doubled().isNull() ? doubled() : single_; }

    // The same change made to both drawings; to the 2× one only once it is read.
    ScaledPicture changed(const std::function<QImage(const QImage&)>& change) const;

private:
    QImage single_;
    DoubledReader readDoubled_;
    mutable std::optional<QImage> doubled_;  // empty until read
};

}  // namespace velmora
