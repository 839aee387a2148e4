// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/ScaledPicture.h"

#include <utility>

namespace velmora {

ScaledPicture::ScaledPicture(QImage single, QImage doubled)
    : ScaledPicture(std::move(single), [doubled = std::move(doubled)] { return doubled; }) {
    // The size check runs here and its result is cached in doubled_, so copies of this picture
    // carry it.
    this->doubled();  // a picture at hand is checked at once
}

ScaledPicture::ScaledPicture(QImage single, DoubledReader readDoubled)
    : single_(std::move(single)), readDoubled_(std::move(readDoubled)) {
    // Forcing ratio 1 makes the 1× picture paint one pixel per logical pixel, whatever the file
    // said.
    single_.setDevicePixelRatio(1);
}

const QImage& ScaledPicture::doubled() const {
    if (doubled_) return *doubled_;
    // A null 1× picture or no reader gives a null 2× one without calling anything.
    QImage read = single_.isNull() || !readDoubled_ ? QImage() : readDoubled_();
    // A 20 × 10 picture needs a 40 × 20 drawing; any other size is dropped. Ratio 2 makes the
    // drawing paint at the 1× picture's logical size.
    if (read.size() != single_.size() * 2) read = QImage();
    else read.setDevicePixelRatio(2);
    // Cached even when null, so the reader runs at most once per picture.
    doubled_ = std::move(read);
    return *doubled_;
}

ScaledPicture ScaledPicture::changed(const std::function<QImage(const QImage&)>& change) const {
    // Once read, the change is made to both now, and the constructor checks the changed 2× size
    // again.
    if (doubled_) return {change(single_), doubled_->isNull() ? QImage() : change(*doubled_)};
    // Not read yet: the new reader makes the change after reading, and the new picture's doubled()
    // checks the result's size.
    return {change(single_), [read = readDoubled_, change] {
                const QImage doubled = read ? read() : QImage();
                return doubled.isNull() ? doubled : change(doubled);
            }};
}

}  // namespace velmora
