// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_encode.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {

// Slot 0 of the colour table is the transparent one, so the palette's own entries are stored from
// index 1.
constexpr int kTransparent = 0;
constexpr int kMaxColours = 127;  // plus the transparent slot: 128 is plenty for these and packs tighter than 256

using Rgb8 = std::array<int, 3>;

Rgb8 toRgb8(const Rgb& c) {
    // Each channel is clamped to 0..1 and rounded to a byte: 0.5 gives 127.5, which lround makes
    // 128.
    auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// This gives a 24-bit key, 0xRRGGBB, for the hash maps; unpack splits it back into channels.
std::uint32_t pack(const Rgb8& c) { return static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]); }

Rgb8 unpack(std::uint32_t v) { return {int(v >> 16 & 0xff), int(v >> 8 & 0xff), int(v & 0xff)}; }

// Green counts most and blue least, roughly as the eye weighs them.
double distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    // A difference of 10 in green adds 400, the same in red 300 and in blue 200.
    constexpr std::array<double, 3> weight{3.0, 4.0, 2.0};
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += weight[i] * (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}

// One distinct colour with its number of pixels over all frames; the count weights it in the means
// and spreads.
struct Swatch {
    std::array<double, 3> rgb;
    double count;
};

struct Box {
    std::size_t begin, end;
    double error;  // weighted spread around the mean, what splitting the box would reduce
    int axis;      // channel with the widest spread
};

// It sums each channel and its squares, weighted by count, over the contiguous range [begin, end)
// of the sorted swatches.
Box measure(const std::vector<Swatch>& swatches, std::size_t begin, std::size_t end) {
    std::array<double, 3> sum{}, square{};
    double n = 0;
    for (std::size_t i = begin; i < end; ++i) {
        for (int c = 0; c < 3; ++c) {
            sum[c] += swatches[i].rgb[c] * swatches[i].count;
            square[c] += swatches[i].rgb[c] * swatches[i].rgb[c] * swatches[i].count;
        }
        n += swatches[i].count;
    }
    Box box{begin, end, 0.0, 0};
    double widest = -1;
    for (int c = 0; c < 3; ++c) {
        // This is the sum of squares minus the square of the sum over n, that is n times the
        // variance. Two swatches of one pixel each at red 0 and 10 give 100 − 100/2 = 50.
        double spread = square[c] - sum[c] * sum[c] / n;
        box.error += spread;
        if (spread > widest) widest = spread, box.axis = c;
    }
    // A range of one colour cannot be split, so its error is forced to 0 and it is never picked.
    if (end - begin < 2) box.error = 0;
    return box;
}

// This is the count-weighted average colour of a range, which becomes its palette entry.
std::array<double, 3> mean(const std::vector<Swatch>& swatches, std::size_t begin, std::size_t end) {
    std::array<double, 3> sum{};
    double n = 0;
    for (std::size_t i = begin; i < end; ++i) {
        for (int c = 0; c < 3; ++c) sum[c] += swatches[i].rgb[c] * swatches[i].count;
        n += swatches[i].count;
    }
    for (auto& v : sum) v /= n;
    return sum;
}

std::size_t nearest(const std::vector<std::array<double, 3>>& palette, const std::array<double, 3>& rgb) {
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        double d = distance(palette[i], rgb);
        // The comparison is strict, so when distances tie the lowest index wins.
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

// Median cut over every colour of every frame, then a few k-means passes to settle the
// entries; one table for the whole animation keeps colours from flickering between frames.
std::vector<std::array<double, 3>> makePalette(std::vector<Swatch> swatches) {
    // Boxes are contiguous ranges of the swatch vector. Sorting inside one box leaves every other
    // box's range untouched.
    std::vector<Box> boxes{measure(swatches, 0, swatches.size())};
    while (boxes.size() < kMaxColours) {
        auto widest =
            std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.error < b.error; });
        // An error of 0 means nothing is left worth splitting, so with fewer distinct colours than
        // kMaxColours each colour keeps its own entry.
        if (widest->error <= 0) break;
        Box box = *widest;
        auto first = swatches.begin() + static_cast<std::ptrdiff_t>(box.begin);
        auto last = swatches.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last,
                  [axis = box.axis](const Swatch& a, const Swatch& b) { return a.rgb[axis] < b.rgb[axis]; });
        double total = 0, half = 0;
        for (auto it = first; it != last; ++it) total += it->count;
        // The split falls at the weighted median along the widest channel. The loop stops one
        // short of the end, so both halves are non-empty. For counts 1, 1, 5 the running half
        // stays below 7 and split ends at 2.
        std::size_t split = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            half += swatches[i].count;
            split = i + 1;
            if (half * 2 >= total) break;
        }
        *widest = measure(swatches, box.begin, split);
        boxes.push_back(measure(swatches, split, box.end));
    }

    std::vector<std::array<double, 3>> palette;
    for (const Box& box : boxes) palette.push_back(mean(swatches, box.begin, box.end));

    // Four k-means passes follow. Each swatch goes to its nearest entry, and each entry moves to
    // the weighted mean of its swatches; an entry that wins none keeps its place.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::array<double, 3>> sum(palette.size(), std::array<double, 3>{});
        std::vector<double> weight(palette.size(), 0.0);
        for (const Swatch& s : swatches) {
            std::size_t i = nearest(palette, s.rgb);
            for (int c = 0; c < 3; ++c) sum[i][c] += s.rgb[c] * s.count;
            weight[i] += s.count;
        }
        for (std::size_t i = 0; i < palette.size(); ++i)
            if (weight[i] > 0)
                for (int c = 0; c < 3; ++c) palette[i][c] = sum[i][c] / weight[i];
    }
    return palette;
}

// Every frame as palette indices, plus the colour table they index.
struct Indexed {
    std::vector<std::vector<GifPixelType>> frames;
    std::vector<GifColorType> colours;
};

Indexed indexFrames(const std::vector<GifFrame>& frames) {
    // Pixels without a colour are transparent, are not counted and need no entry.
    std::unordered_map<std::uint32_t, double> histogram;
    for (const GifFrame& f : frames)
        for (const auto& px : f.picture.pixels)
            if (px) histogram[pack(toRgb8(*px))] += 1;

    std::vector<Swatch> swatches;
    for (auto [rgb, count] : histogram) {
        Rgb8 c = unpack(rgb);
        swatches.push_back({{double(c[0]), double(c[1]), double(c[2])}, count});
    }
    // The hash map's order is arbitrary; a fixed order keeps rebuilt files identical.
    std::sort(swatches.begin(), swatches.end(), [](const Swatch& a, const Swatch& b) { return a.rgb < b.rgb; });
    std::vector<std::array<double, 3>> palette = makePalette(swatches);

    Indexed out;
    // This black entry only holds slot 0 for transparency; the palette follows from slot 1.
    out.colours.push_back({0, 0, 0});
    for (const auto& p : palette) {
        auto byte = [](double v) { return static_cast<GifByteType>(std::lround(std::clamp(v, 0.0, 255.0))); };
        out.colours.push_back({byte(p[0]), byte(p[1]), byte(p[2])});
    }

    // Each distinct colour is matched to the palette once, with +1 to step past slot 0, so each
    // pixel then costs one hash lookup. The swatch channels hold whole numbers, so int() rebuilds
    // the same keys.
    std::unordered_map<std::uint32_t, GifPixelType> lookup;
    for (const Swatch& s : swatches)
        lookup[pack({int(s.rgb[0]), int(s.rgb[1]), int(s.rgb[2])})] =
            static_cast<GifPixelType>(nearest(palette, s.rgb) + 1);

    for (const GifFrame& f : frames) {
        std::vector<GifPixelType> indices;
        indices.reserve(f.picture.pixels.size());
        // Every coloured pixel was counted into the histogram, so at() finds its key.
        for (const auto& px : f.picture.pixels) indices.push_back(px ? lookup.at(pack(toRgb8(*px))) : kTransparent);
        out.frames.push_back(std::move(indices));
    }
    return out;
}

struct Rect {
    int left, top, width, height;
};

// The smallest rectangle holding every pixel that differs from what is already on screen.
// A frame that changes nothing still needs one pixel, which it leaves transparent.
Rect changedArea(const std::vector<GifPixelType>& shown, const std::vector<GifPixelType>& next, int width, int height) {
    // The bounds start inverted; if right stays −1, no pixel changed.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto i = static_cast<std::size_t>(y * width + x);
            if (shown[i] == next[i]) continue;
            // Frames are left in place, so nothing painted can turn transparent again.
            if (next[i] == kTransparent) throw std::runtime_error("a later frame uncovers a painted pixel");
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // For an unchanged frame the single pixel at the origin gets written transparent, because
    // shown and next agree there.
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

class GifWriter {
public:
    // It owns the giflib handle. The destructor closes it when an exception unwinds, and close()
    // is the normal end, where a failure is reported.
    explicit GifWriter(const std::string& path) : path_(path) {
        int error = 0;
        gif_ = EGifOpenFileName(path.c_str(), false, &error);
        if (!gif_) throw std::runtime_error(path + ": " + GifErrorString(error));
        // Passing true selects GIF89, which the graphics-control and application extensions
        // written later need.
        EGifSetGifVersion(gif_, true);
    }
    ~GifWriter() {
        if (gif_) EGifCloseFile(gif_, nullptr);
    }
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    void check(int result) {
        if (result != GIF_OK) throw std::runtime_error(path_ + ": " + GifErrorString(gif_->Error));
    }
    GifFileType* get() { return gif_; }

    void close() {
        int error = 0;
        // The handle is cleared before closing, so the destructor cannot close it a second time
        // even if this throws.
        GifFileType* gif = std::exchange(gif_, nullptr);
        if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error(path_ + ": " + GifErrorString(error));
    }

private:
    std::string path_;
    GifFileType* gif_ = nullptr;
};

}  // namespace

void writeGif(const std::string& path, const std::vector<GifFrame>& frames, bool loop) {
    if (frames.empty()) throw std::runtime_error(path + ": no frames");
    const int width = frames.front().picture.width;
    const int height = frames.front().picture.height;
    // Every frame must match the first's size, and its pixel count must be width × height, because
    // the loops below index pixels as y × width + x.
    for (const GifFrame& f : frames)
        if (f.picture.width != width || f.picture.height != height ||
            f.picture.pixels.size() != static_cast<std::size_t>(width * height))
            throw std::runtime_error(path + ": frames differ in size");
    Indexed indexed = indexFrames(frames);

    // GIF colour tables come in powers of two.
    int tableSize = 2;
    while (tableSize < static_cast<int>(indexed.colours.size())) tableSize *= 2;
    indexed.colours.resize(static_cast<std::size_t>(tableSize), GifColorType{0, 0, 0});

    GifWriter writer(path);
    // The map is freed before the result is checked, so it is released even when the screen
    // descriptor fails.
    ColorMapObject* map = GifMakeMapObject(tableSize, indexed.colours.data());
    if (!map) throw std::runtime_error(path + ": cannot build the colour table");
    // This sets a colour resolution of 8 bits, with the transparent slot as the background.
    int screen = EGifPutScreenDesc(writer.get(), width, height, 8, kTransparent, map);
    GifFreeMapObject(map);
    writer.check(screen);

    // The looping block is written only for animations. Its 11-byte identifier is followed by a
    // 3-byte sub-block; the literal's trailing null is not written.
    if (loop && frames.size() > 1) {
        static const GifByteType kApplication[] = "NETSCAPE2.0";
        static const GifByteType kForever[] = {1, 0, 0};  // sub-block 1: loop count 0, i.e. forever
        writer.check(EGifPutExtensionLeader(writer.get(), APPLICATION_EXT_FUNC_CODE));
        writer.check(EGifPutExtensionBlock(writer.get(), 11, kApplication));
        writer.check(EGifPutExtensionBlock(writer.get(), 3, kForever));
        writer.check(EGifPutExtensionTrailer(writer.get()));
    }

    // The screen starts fully transparent, which is what the first frame is drawn over.
    std::vector<GifPixelType> shown(static_cast<std::size_t>(width * height), kTransparent);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::vector<GifPixelType>& next = indexed.frames[f];
        // The first frame covers the whole screen, and each later frame only the area that differs
        // from the one before.
        Rect area = f == 0 ? Rect{0, 0, width, height} : changedArea(shown, next, width, height);

        // Frames are not disposed, so each one stays and the next only patches it; index 0 is
        // declared transparent, so those pixels show the frame beneath.
        GraphicsControlBlock control{DISPOSE_DO_NOT, false, frames[f].delayCs, kTransparent};
        GifByteType extension[4];
        auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
        writer.check(EGifPutExtension(writer.get(), GRAPHICS_EXT_FUNC_CODE, length, extension));
        // Each frame is written without a local colour table and not interlaced, so it uses the
        // global table.
        writer.check(EGifPutImageDesc(writer.get(), area.left, area.top, area.width, area.height, false, nullptr));

        std::vector<GifPixelType> row(static_cast<std::size_t>(area.width));
        for (int y = area.top; y < area.top + area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                auto i = static_cast<std::size_t>(y * width + area.left + x);
                // Inside the changed rectangle, pixels already on screen with the right index are
                // written transparent; only differing pixels are painted.
                row[static_cast<std::size_t>(x)] = f > 0 && shown[i] == next[i] ? kTransparent : next[i];
            }
            writer.check(EGifPutLine(writer.get(), row.data(), area.width));
        }
        // This mirrors what the screen shows now, for the next frame's comparison.
        shown = next;
    }
    // The file is closed and finished before its permissions are widened.
    writer.close();
    // giflib creates its files readable by their owner only; these are shared assets.
    using std::filesystem::perms;
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
}
