// SPDX-License-Identifier: GPL-3.0-or-later
#include "skin/LazyIcon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "skin/OwnPicture.h"

namespace velmora {

namespace {

// Holds the drawings sorted by side and reads each file only when a size first needs it.
class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(const QList<IconDrawing>& drawings) {
        // Files missing now are dropped, so isNull() is true when none exists. std::sort is not
        // stable, so drawings of equal side may come in any order.
        for (const IconDrawing& drawing : drawings)
            if (QFile::exists(drawing.file)) drawings_.push_back({drawing, std::nullopt});
        std::sort(drawings_.begin(), drawings_.end(),
                  [](const Drawing& a, const Drawing& b) { return a.described.side < b.described.side; });
    }

    // The copy takes along the drawings already read and caches on its own from then on.
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }
    bool isNull() override { return drawings_.empty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        // Sizes are reported for the normal, off look only, though pixmap() serves every mode.
        if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
        for (const Drawing& drawing : drawings_) sizes << QSize(drawing.described.side, drawing.described.side);
        return sizes;
    }

    // The drawings serve every mode and state; only their look changes with the mode.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return shownSize(bestFor(size), size); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap shown = bestFor(size);
        if (shown.isNull()) return shown;
        // A larger drawing is scaled down keeping its shape, and a smaller one is returned as it
        // is: asking for 32×32 with only a 16 gives 16×16.
        if (shown.size() != shownSize(shown, size)) shown = shown.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The disabled and other looks come from the widget style, which only a QApplication has;
        // otherwise the plain drawing is shown.
        if (mode == QIcon::Normal || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return shown;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, shown, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The rect is logical, so on a ratio-2 device a 16×16 rect asks for 32×32, and drawPixmap
        // fits the result into the rect.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        if (!shown.isNull()) painter->drawPixmap(rect, shown);
    }

private:
    struct Drawing {
        IconDrawing described;
        std::optional<QPixmap> read;  // empty until asked for
    };

    // A drawing larger than the size asked for is scaled down into it; a smaller one is shown as it is.
    static QSize shownSize(const QPixmap& drawing, const QSize& size) {
        const QSize own = drawing.size();
        return own.width() > size.width() || own.height() > size.height() ? own.scaled(size, Qt::KeepAspectRatio) : own;
    }

    // The smallest drawing that covers the size, else the largest; each read once.
    QPixmap bestFor(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        auto covering = std::find_if(drawings_.begin(), drawings_.end(),
                                     [wanted](const Drawing& d) { return d.described.side >= wanted; });
        std::vector<Drawing*> order;
        for (auto it = covering; it != drawings_.end(); ++it) order.push_back(&*it);
        // Covering drawings come first, smallest up, then the smaller ones, largest first. Sides
        // 16, 32, 64 asked for 24 give 32, 64, 16; asked for 100, they give 64, 32, 16.
        for (auto it = std::make_reverse_iterator(covering); it != drawings_.rend(); ++it) order.push_back(&*it);
        for (Drawing* drawing : order) {
            // A failed read is kept as a null pixmap, so it is not tried again and the next
            // drawing in order is used.
            if (!drawing->read) drawing->read = readDrawing(drawing->described);
            if (!drawing->read->isNull()) return *drawing->read;
        }
        return {};
    }

    static QPixmap readDrawing(const IconDrawing& drawing) {
        QImage picture = readOwnPicture(drawing.file);
        // A picture of any size other than its described side is refused. The ratio of 1 makes the
        // pixmap's size its pixel count, which is what shownSize compares.
        if (picture.size() != QSize(drawing.side, drawing.side)) return {};
        picture.setDevicePixelRatio(1);
        return QPixmap::fromImage(picture);
    }

    std::vector<Drawing> drawings_;
};

}  // namespace

QIcon lazyIcon(const QList<IconDrawing>& drawings) { return QIcon(new LazyIconEngine(drawings)); }

}  // namespace velmora
