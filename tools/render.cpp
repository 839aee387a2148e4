// SPDX-License-Identifier: GPL-3.0-or-later
#include "render.h"

Picture render(int width, int height, int grid, const Shader& shade) {
    Picture picture{width, height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            int hits = 0;
            // Samples sit at the centres of a grid by grid split of the pixel. With grid 4, their
            // offsets are 0.125, 0.375, 0.625 and 0.875.
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx)
                    if (auto c = shade({x + (sx + 0.5) / grid, y + (sy + 0.5) / grid})) sum = sum + *c, ++hits;
            // A strict majority is needed. With grid 4, a pixel needs 9 of its 16 samples, so a
            // pixel covered exactly half stays transparent.
            if (hits * 2 > grid * grid)
                picture.pixels.push_back(sum * (1.0 / hits));
            else
                picture.pixels.push_back(std::nullopt);
        }
    return picture;
}

CoverPicture renderCover(int width, int height, int grid, const CoverShader& shade) {
    CoverPicture picture{width, height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width * height));
    const double samples = grid * grid;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb weighted;
            double cover = 0;
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx) {
                    Rgba s = shade({x + (sx + 0.5) / grid, y + (sy + 0.5) / grid});
                    weighted = weighted + s.colour * s.alpha;
                    cover += s.alpha;
                }
            // Without cover the colour would divide by zero, so the pixel takes a default Rgba
            // instead. With grid 2 and two opaque red samples, the colour is red and the alpha is
            // 2 / 4 = 0.5.
            picture.pixels.push_back(cover > 0 ? Rgba{weighted * (1 / cover), cover / samples} : Rgba{});
        }
    return picture;
}

CoverPicture renderCoverScaled(int width, int height, int scale, int grid, const CoverShader& shade) {
    const double unit = 1.0 / scale;
    // Sample points are placed in scaled pixels and scaled back down, so at scale 2 the point 3.5
    // reaches the shader as 1.75.
    return renderCover(width * scale, height * scale, grid, [&](V2 p) { return shade(p * unit); });
}
