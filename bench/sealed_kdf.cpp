// SPDX-License-Identifier: GPL-3.0-or-later
// What sealing and opening cost at the default key derivation: wall time, processor time and
// the process's peak memory, for a short text in a 640 x 480 picture held in memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "CpuTime.h"
#include "engine/CarrierPicture.h"
#include "engine/SealedExtract.h"
#include "engine/SealedHide.h"

namespace {

// ru_maxrss is kept in kilobytes on Linux, so dividing by 1024 gives whole MiB, rounded down; it
// is the peak so far, so a reading is never below an earlier one.
long peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A 24-bit BMP file of the given size, grey, in memory.
velmora::ByteBuffer greyBmp(std::int32_t width, std::int32_t height) {
    // Each BMP row is padded to a multiple of four bytes: 640 × 3 = 1920 needs no padding, while a
    // width of 5 would give 15, rounded up to 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    // The 54 bytes are the 14-byte file header and the 40-byte info header written below; the rows
    // follow them.
    velmora::ByteBuffer file(54 + pixels);
    std::uint8_t* b = file.data();
    // Stores `value` low byte first, the little-endian order BMP uses for its numbers.
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 54 + pixels, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // Every byte is 0x80, so each pixel is a mid grey and the padding bytes get the same value.
    for (std::uint32_t i = 0; i < pixels; ++i) b[54 + i] = 0x80;
    return file;
}

}  // namespace

int main() {
    using namespace velmora;
    const KeyDerivationCost cost = defaultKeyDerivationCost();
    std::printf("default cost: %u passes over %u MiB (peak memory before: %ld MiB)\n", cost.passes, cost.memoryKiB / 1024,
                peakMiB());
    CarrierPicture picture;
    picture.load(PictureKind::Bitmap, greyBmp(640, 480));
    SealedHideRequest request{10, 0, "correct horse battery staple", SealedContent::text("meet at noon"), cost};

    // Peak memory is the process's peak so far, so the extract line cannot show less than the hide
    // line.
    auto measure = [](const char* what, auto&& run) {
        const double cpuBefore = cpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        const bool ok = run();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        std::printf("%-8s wall %.3f s, processor %.3f s, peak memory %ld MiB%s\n", what, wall, cpuSeconds() - cpuBefore,
                    peakMiB(), ok ? "" : " (FAILED)");
        return ok;
    };
    const bool hidden = measure("hide", [&] { return hideSealedMessage(picture, request) == HideOutcome::Written; });
    // Extraction reads the picture the hide step just wrote, with the same password; it is still
    // measured if hiding failed.
    const bool opened = measure("extract", [&] { return extractSealedMessage(picture, request.password).succeeded(); });
    // The exit status fails if either step failed, so a script can tell a broken run from a slow
    // one.
    return hidden && opened ? 0 : 1;
}
