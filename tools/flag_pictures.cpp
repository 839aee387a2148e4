// SPDX-License-Identifier: GPL-3.0-or-later
#include "flag_pictures.h"

#include "glyph_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The picture is 16 units square and the flag covers rows 2 up to 14, so 12 rows; the same bounds
// decide which rows keep their pixels when the key colour goes in.
constexpr int kSize = 16;
constexpr double kTop = 2, kBottom = 14;  // the flag's rows: 16 x 12

// A flag's cloth: its design, a gentle wave of light across it and a darker hem.
Raster drawFlag(const std::function<Rgb(V2)>& design) {
    CoverPicture cloth = renderCover(kSize, kSize, 8, [&](V2 p) {
        // Above and below the flag the sample is fully transparent, so only the flag's rows get
        // any cover.
        if (p.y < kTop || p.y >= kBottom) return Rgba{};
        Rgb c = design(p);
        // The sine adds a ripple of at most 3.5 percent across the width, and the second term
        // darkens linearly down the flag: 1.0 at row 2, 0.94 at row 14.
        double light = 1.0 + 0.035 * std::sin(p.x * 0.55 - 0.6) - 0.06 * (p.y - kTop) / (kBottom - kTop);
        c = c * light;
        // The distance to the nearest of the flag's four edges; samples less than one unit from an
        // edge are pulled 35 percent toward a dark grey-blue.
        double hem = std::min({p.x, kSize - p.x, p.y - kTop, kBottom - p.y});
        if (hem < 1) c = mix(c, Rgb{0.25, 0.25, 0.3}, 0.35);
        return Rgba{c, 1};
    });
    Raster raster = over(cloth, [](int, int) { return kBlack; });
    // Rows 2 to 13 pass the predicate; the header puts kFlagKey in the rows above and below.
    keyOut(
        raster, [](int, int y) { return y >= kTop && y < kBottom; }, kFlagKey);
    return raster;
}

}  // namespace

Raster drawEnglishFlag() {
    const Rgb blue{0.05, 0.20, 0.56}, red{0.82, 0.10, 0.16}, white{0.98, 0.98, 0.98};
    return drawFlag([=](V2 p) {
        const V2 c{8, 8};
        const V2 topLeft{0, kTop}, bottomRight{16, kBottom}, bottomLeft{0, kBottom}, topRight{16, kTop};
        double diagonals = std::min(sdSegment(p, topLeft, bottomRight), sdSegment(p, bottomLeft, topRight));
        // The cross is tested before the diagonals, so it lies on top of them: it is red within 1
        // unit of either centre line, then white for 1 unit more.
        double cross = std::min(std::abs(p.x - c.x), std::abs(p.y - c.y));
        if (cross < 1) return red;
        if (cross < 2) return white;
        // The diagonals run corner to corner of the flag's rows. They are red within 0.6 and edged
        // in white out to 1.7.
        if (diagonals < 0.6) return red;
        if (diagonals < 1.7) return white;
        return blue;
    });
}

Raster drawRussianFlag() {
    return drawFlag([](V2 p) {
        // There are three bands of 4 rows each: rows 2 to 5 are white, 6 to 9 blue and 10 to 13
        // red.
        if (p.y < kTop + 4) return Rgb{0.98, 0.98, 0.98};
        if (p.y < kTop + 8) return Rgb{0.0, 0.24, 0.66};
        return Rgb{0.84, 0.12, 0.16};
    });
}
