// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel access, picture kinds and the load and save failures of the carrier picture.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include <jerror.h>

#include "engine/CarrierPicture.h"
#include "engine/FileName.h"
#include "engine/EngineError.h"
#include "engine/SystemColors.h"
#include "support/BmpBuilder.h"
#include "support/Expect.h"
#include "support/JpegBuilder.h"

namespace velmora {
namespace {

using test::BmpRecipe;
using test::Bytes;

// Each test writes its files into its own temporary directory; the default recipe is 32 by 32,
// which the byte offsets below rely on.
class CarrierPictureTest : public ::testing::Test {
protected:
    // Writes the built file under the given name and returns the loaded holder, so several files
    // can sit side by side in the directory.
    CarrierPicture load(const BmpRecipe& recipe, const std::string& name = "p.bmp") {
        test::writeFile(dir.path(name), test::buildBmp(recipe));
        CarrierPicture picture;
        picture.load(dir.path(name));
        return picture;
    }
    // A default recipe with only its bit depth changed.
    static BmpRecipe depth(std::uint16_t bits) {
        BmpRecipe s;
        s.bitsPerPixel = bits;
        return s;
    }
    test::TempDir dir;
};

TEST_F(CarrierPictureTest, TrueColourKeepsEveryValueAndClearsTheFourthByte) {
    for (std::uint16_t bits : {24, 32}) {
        CarrierPicture picture = load(depth(bits));
        // The values cover zero, single channels and all channels full; at 24 and 32 bits each
        // must read back unchanged.
        for (ColorValue v : {0x000000, 0x000001, 0x00FF00, 0x123456, 0xABCDEF, 0xFFFFFF}) {
            picture.writePixel(5, 7, v);
            EXPECT_EQ(picture.readPixel(5, 7), v) << bits << " bits";
        }
        if (bits == 32) {
            picture.save(dir.path("out.bmp"));
            const Bytes saved = test::readFile(dir.path("out.bmp"));
            const std::size_t fileRow = 31 - 7;  // bottom-up
            // Offset 54 is the 14-byte file header plus the 40-byte info header; file row 24 times
            // the 128-byte stride, plus pixel 5 times 4, plus 3 reaches byte 3149, the fourth byte
            // of the written pixel, which the save is expected to clear.
            EXPECT_EQ(saved[54 + fileRow * 32 * 4 + 5 * 4 + 3], 0);
        }
    }
}

// The default 16-bit form keeps 5 bits per channel: 10 is 00001010, and keeping its top five bits
// leaves 00001000, which is 8, while 255 in each channel reads back as 0xF8.
TEST_F(CarrierPictureTest, SixteenBitsKeepTheTopBitsOfEachChannel) {
    CarrierPicture picture = load(depth(16));
    picture.writePixel(0, 0, 10);
    EXPECT_EQ(picture.readPixel(0, 0), 8);
    picture.writePixel(0, 0, 0xFFFFFF);
    EXPECT_EQ(picture.readPixel(0, 0), 0xF8F8F8);
}

TEST_F(CarrierPictureTest, ColourTablePixelsTakeTheNearestEntry) {
    BmpRecipe recipe = depth(8);
    recipe.colorTable = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};  // black, red, green, blue (0x00RRGGBB)
    CarrierPicture picture = load(recipe);
    // A written colour becomes the nearest table entry: 200, 30, 10 goes to red, and 10, 20, 90
    // goes to black because blue 90 is far nearer 0 than 255.
    picture.writePixel(3, 3, rgb(200, 30, 10));
    EXPECT_EQ(picture.readPixel(3, 3), rgb(255, 0, 0));
    picture.writePixel(3, 3, rgb(10, 20, 90));
    EXPECT_EQ(picture.readPixel(3, 3), rgb(0, 0, 0));
    picture.writePixel(3, 3, rgb(0, 10, 200));
    EXPECT_EQ(picture.readPixel(3, 3), rgb(0, 0, 255));
}

TEST_F(CarrierPictureTest, SpecialValuesAndPositions) {
    CarrierPicture picture = load(depth(24));
    // Reads outside the picture, left of it or one row past the bottom, return 0xFFFFFFFF instead
    // of throwing.
    EXPECT_EQ(picture.readPixel(-1, 0), static_cast<ColorValue>(0xFFFFFFFF));
    EXPECT_EQ(picture.readPixel(0, 32), static_cast<ColorValue>(0xFFFFFFFF));
    // System colour 5 (window) from the engine's own table.
    picture.writePixel(1, 1, static_cast<ColorValue>(0x80000005));
    EXPECT_EQ(picture.readPixel(1, 1), systemColor(5));
    // systemColor also accepts the full 0x80000005 form and gives white for it.
    EXPECT_EQ(systemColor(static_cast<ColorValue>(0x80000005)), 0xFFFFFF);
    // Above 0xFFFFFF only red, green and blue are taken.
    picture.writePixel(1, 1, 0x02123456);
    EXPECT_EQ(picture.readPixel(1, 1), 0x123456);
}

// The top-left pixel is expected in the first stored row of a top-down file and in the last stored
// row, at 54 + 31 * 100 = 3154, of a bottom-up one.
TEST_F(CarrierPictureTest, RowOrderDecidesWhichStoredPixelIsTheTopLeft) {
    for (bool topDown : {false, true}) {
        BmpRecipe recipe = depth(24);
        recipe.width = 33;
        recipe.topDown = topDown;
        CarrierPicture picture = load(recipe);
        picture.writePixel(0, 0, 0x0A0B0C);
        picture.save(dir.path("out.bmp"));
        const Bytes saved = test::readFile(dir.path("out.bmp"));
        const std::size_t stride = 100;  // 33 * 3 rounded up to 4
        const std::size_t at = 54 + (topDown ? 0 : 31 * stride);
        EXPECT_EQ((std::vector<std::uint8_t>(saved.begin() + at, saved.begin() + at + 3)),
                  (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C}))  // blue, green, red
            << (topDown ? "top-down" : "bottom-up");
    }
}

// An untouched picture saved under a .jpg name is expected to be the builder's bitmap byte for
// byte.
TEST_F(CarrierPictureTest, SavingUnderAnyExtensionWritesABitmap) {
    CarrierPicture picture = load(depth(24));
    picture.save(dir.path("copy.jpg"));
    const Bytes saved = test::readFile(dir.path("copy.jpg"));
    EXPECT_EQ(saved, test::buildBmp(depth(24)));
}

// One malformed file and the message its load must end in.
struct BadFile {
    const char* name;
    Bytes bytes;
    std::string message;
};

// Takes the bytes by value and overwrites them from the given offset, so each case edits its own
// copy of the good file.
Bytes with(Bytes b, std::size_t at, std::initializer_list<std::uint8_t> values) {
    for (auto v : values) b[at++] = v;
    return b;
}

TEST_F(CarrierPictureTest, BadBitmapFilesEndInTheirMessage) {
    // The edits below use the standard BMP offsets: signature at 0, pixel offset at 10, header
    // size at 14, width at 18, height at 22, bit count at 28 and compression at 30.
    const Bytes good = test::buildBmp(BmpRecipe{});
    BmpRecipe huge;
    huge.width = 0x7FFFFFFF;
    huge.rows = 0x7FFFFFFF;
    // The largest width and height backed by only 16 bytes: the plain form is expected to fail as
    // a short read, the 8-bit RLE form as invalid.
    huge.pixelData = Bytes(16, 0);
    BmpRecipe hugeRle = huge;
    hugeRle.bitsPerPixel = 8;
    hugeRle.compression = 1;
    BmpRecipe badMask;
    badMask.bitsPerPixel = 16;
    badMask.compression = 3;
    // Green mask 0x0505 has two separate runs of set bits, the split mask the case name refers to.
    badMask.masks = ChannelMasks{0x7C00, 0x0505, 0x001F};
    BmpRecipe twoPlanes;
    twoPlanes.planes = 2;
    const std::string invalid = messages::kBitmapInvalid;
    const std::string shortRead = messages::kStreamReadError;
    const std::vector<BadFile> cases = {
        {"empty", {}, shortRead},
        {"not BM", with(good, 0, {'M', 'B'}), invalid},
        {"header cut", Bytes(good.begin(), good.begin() + 30), shortRead},
        {"pixels cut", Bytes(good.begin(), good.end() - 1), shortRead},
        {"two planes", test::buildBmp(twoPlanes), invalid},
        {"bit count 7", with(good, 28, {7}), invalid},
        {"header size 20", with(good, 14, {20}), invalid},
        {"width 0", with(good, 18, {0, 0, 0, 0}), invalid},
        {"height 0", with(good, 22, {0, 0, 0, 0}), invalid},
        {"JPEG compression", with(good, 30, {4}), invalid},
        {"RLE8 on 24 bits", with(good, 30, {1}), invalid},
        {"pixel offset inside headers", with(good, 10, {20, 0, 0, 0}), invalid},
        {"pixel offset past the end", with(good, 10, {0xFF, 0xFF, 0xFF, 0x7F}), shortRead},
        {"huge size, tiny file", test::buildBmp(huge), shortRead},
        {"huge RLE picture", test::buildBmp(hugeRle), invalid},
        {"split mask", test::buildBmp(badMask), invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(dir.path("bad.bmp"), c.bytes);
        CarrierPicture picture;
        EXPECT_THROW_MESSAGE(picture.load(dir.path("bad.bmp")), EngineError, c.message);
        // A fresh holder whose load fails stays empty.
        EXPECT_EQ(picture.kind(), PictureKind::None);
    }
}

// A damaged file, a missing file and an unknown extension must all leave the loaded picture and
// its edited pixel in place.
TEST_F(CarrierPictureTest, AFailedLoadKeepsTheHeldPicture) {
    CarrierPicture picture = load(depth(24));
    picture.writePixel(2, 2, 0x445566);
    test::writeFile(dir.path("bad.bmp"), Bytes{'B', 'M'});
    EXPECT_THROW(picture.load(dir.path("bad.bmp")), EngineError);
    EXPECT_THROW(picture.load(dir.path("missing.bmp")), EngineError);
    EXPECT_THROW(picture.load(dir.path("x.png")), EngineError);
    EXPECT_EQ(picture.kind(), PictureKind::Bitmap);
    EXPECT_EQ(picture.readPixel(2, 2), 0x445566);
}

TEST_F(CarrierPictureTest, ExtensionAloneChoosesTheKind) {
    test::writeFile(dir.path("x.png"), test::buildBmp(BmpRecipe{}));
    test::writeFile(dir.path("x.jpg"), test::buildBmp(BmpRecipe{}));
    test::writeFile(dir.path("noext"), test::buildBmp(BmpRecipe{}));
    test::writeFile(dir.path("UPPER.BMP"), test::buildBmp(BmpRecipe{}));
    CarrierPicture picture;
    EXPECT_THROW_MESSAGE(picture.load(dir.path("x.png")), EngineError, "Unknown picture file extension (.png)");
    EXPECT_THROW_MESSAGE(picture.load(dir.path("noext")), EngineError, "Unknown picture file extension (.)");
    try {
        picture.load(dir.path("x.jpg"));
        ADD_FAILURE() << "a BMP named .jpg loaded";
    } catch (const EngineError& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("JPEG error #")) << e.what();
    }
    picture.load(dir.path("UPPER.BMP"));
    EXPECT_EQ(picture.kind(), PictureKind::Bitmap);
    // Only the last path component counts: the dot in the folder name gives no extension, and the
    // extension keeps its letter case.
    EXPECT_EQ(extensionOf("/a.b/c"), "");
    EXPECT_EQ(extensionOf("/a/c.tar.BMP"), "BMP");
}

// "jpeg" names the JPEG kind as "jpg" does, in any letter case: a JPEG loads with its size,
// a bitmap under that name goes to the JPEG reader and fails there.
TEST_F(CarrierPictureTest, JpegHasTwoExtensions) {
    for (const char* name : {"x.jpg", "x.JPG", "x.jpeg", "x.JPEG", "x.Jpeg"}) {
        SCOPED_TRACE(name);
        test::writeFile(dir.path(name), test::buildJpeg(40, 33));
        CarrierPicture picture;
        picture.load(dir.path(name));
        EXPECT_EQ(picture.kind(), PictureKind::Jpeg);
        EXPECT_EQ(picture.width(), 40);
        EXPECT_EQ(picture.height(), 33);
    }
    test::writeFile(dir.path("bitmap.jpeg"), test::buildBmp(BmpRecipe{}));
    CarrierPicture picture;
    // JERR_NO_SOI is libjpeg's code for data that does not open with a start-of-image marker, as a
    // BMP does not.
    EXPECT_THROW_MESSAGE(picture.load(dir.path("bitmap.jpeg")), EngineError, messages::jpegError(JERR_NO_SOI));
}

// A GIF is loaded only for its size; reading, writing and saving pixels all end in kNotABitmap.
TEST_F(CarrierPictureTest, PixelAccessNeedsABitmap) {
    // A GIF's logical screen is all a non-bitmap picture has.
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 40, 0, 50, 0, 0, 0, 0, ';'};
    test::writeFile(dir.path("anim.GIF"), gif);
    CarrierPicture picture;
    picture.load(dir.path("anim.GIF"));
    EXPECT_EQ(picture.kind(), PictureKind::Gif);
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.height(), 50);
    EXPECT_THROW_MESSAGE(picture.readPixel(0, 0), EngineError, messages::kNotABitmap);
    EXPECT_THROW_MESSAGE(picture.writePixel(0, 0, 1), EngineError, messages::kNotABitmap);
    EXPECT_THROW_MESSAGE(picture.save(dir.path("x.bmp")), EngineError, messages::kNotABitmap);
}

// After release the holder behaves like a fresh one: no kind, zero size, no bitmap.
TEST_F(CarrierPictureTest, ReleaseEmptiesTheHolder) {
    CarrierPicture picture = load(depth(24));
    picture.release();
    EXPECT_EQ(picture.kind(), PictureKind::None);
    EXPECT_EQ(picture.width(), 0);
    EXPECT_EQ(picture.height(), 0);
    EXPECT_EQ(picture.bitmap(), nullptr);
    EXPECT_THROW_MESSAGE(picture.readPixel(0, 0), EngineError, messages::kNotABitmap);
}

TEST_F(CarrierPictureTest, AFailedSaveLeavesTheOldFileAndNoLitter) {
    CarrierPicture picture = load(depth(24));
    const std::string missingFolder = dir.path("no/such/folder/out.bmp");
    // A folder that does not exist makes the save fail with the target's path in the message.
    EXPECT_THROW_MESSAGE(picture.save(missingFolder), EngineError, "Cannot create file " + missingFolder);

    // A write that fails half way (here: the file size limit) leaves the existing file byte
    // for byte and no temporary file behind.
    const Bytes before = {'o', 'l', 'd'};
    test::writeFile(dir.path("keep.bmp"), before);
    // The current limit is kept so it can be put back after the failing save.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 1000 bytes is below the 3126 bytes of a 32 by 32 24-bit file (54 + 32 * 96), so the save
    // fails part way.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW_MESSAGE(picture.save(dir.path("keep.bmp")), EngineError, "Cannot create file " + dir.path("keep.bmp"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(test::readFile(dir.path("keep.bmp")), before);
    // Only two entries remain, so no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), {}), 2);  // p.bmp and keep.bmp
}

// Saving through a symlink must write the file it points to, keep the link a link and keep the
// target's 0640 mode.
TEST_F(CarrierPictureTest, SavingOverTheSourceKeepsItsPermissionsAndFollowsLinks) {
    // Set before loading: a change of permissions is a change of the file that was opened.
    test::writeFile(dir.path("mine.bmp"), test::buildBmp(depth(24)));
    ::chmod(dir.path("mine.bmp").c_str(), 0640);
    CarrierPicture picture;
    picture.load(dir.path("mine.bmp"));
    std::filesystem::create_symlink(dir.path("mine.bmp"), dir.path("link.bmp"));
    picture.writePixel(0, 0, 0x010203);
    picture.save(dir.path("link.bmp"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.bmp")));
    struct stat st {};
    ASSERT_EQ(::stat(dir.path("mine.bmp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    CarrierPicture again;
    again.load(dir.path("mine.bmp"));
    EXPECT_EQ(again.readPixel(0, 0), 0x010203);
}

TEST_F(CarrierPictureTest, SaveCopiesUntouchedRowsAndWritesChangedOnes) {
    // 300 x 300 at 24 bits is 270,000 bytes: rows are read and copied in several pieces.
    BmpRecipe recipe = depth(24);
    recipe.width = 300;
    recipe.rows = 300;
    const Bytes original = test::buildBmp(recipe);
    CarrierPicture picture = load(recipe);
    picture.writePixel(10, 150, 0x112233);
    picture.writePixel(299, 0, 0x445566);
    picture.save(dir.path("out.bmp"));

    Bytes expected = original;
    // 300 pixels of 3 bytes make 900, already a multiple of 4, so rows have no padding.
    const std::size_t stride = 900;
    auto put = [&](std::size_t x, std::size_t y, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        // Rows are stored bottom-up, so picture row y is file row 299 - y after the 54 header
        // bytes.
        const std::size_t at = 54 + (299 - y) * stride + x * 3;
        expected[at] = b;
        expected[at + 1] = g;
        expected[at + 2] = r;
    };
    put(10, 150, 0x11, 0x22, 0x33);
    put(299, 0, 0x44, 0x55, 0x66);
    // Only the six bytes of the two written pixels may differ from the original file.
    EXPECT_EQ(test::readFile(dir.path("out.bmp")), expected);

    // Saving over the file the picture came from works the same way.
    picture.save(dir.path("p.bmp"));
    EXPECT_EQ(test::readFile(dir.path("p.bmp")), expected);
}

// A file rewritten on disk after loading must never be blended with what was read before.
TEST_F(CarrierPictureTest, AFileChangedAfterLoadingIsNeverMixedIn) {
    BmpRecipe recipe = depth(24);
    recipe.width = 300;
    recipe.rows = 300;
    CarrierPicture picture = load(recipe);
    const ColorValue bottomLeft = picture.readPixel(0, 299);  // the first stored rows are read now

    BmpRecipe other = recipe;
    // The new contents differ in every pixel byte, so any row read from them would be noticed.
    other.pixelData = Bytes(900 * 300, 0x7F);
    {
        // Rewritten in place, as some editors do: same file, new contents.
        std::ofstream rewrite(dir.path("p.bmp"), std::ios::binary | std::ios::in | std::ios::out);
        const Bytes bytes = test::buildBmp(other);
        rewrite.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A clearly different modification time, however coarse the file system's clock.
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};
    ::utimensat(AT_FDCWD, dir.path("p.bmp").c_str(), times, 0);
    EXPECT_EQ(picture.readPixel(0, 299), bottomLeft);  // what was read stays
    // A row not read before the change must be refused with FileChangedError rather than read from
    // the new contents.
    EXPECT_THROW_MESSAGE(picture.readPixel(0, 0), FileChangedError, messages::kFileChanged);
    EXPECT_THROW_MESSAGE(picture.save(dir.path("out.bmp")), FileChangedError, messages::kFileChanged);
    // The refused save leaves no output file.
    EXPECT_FALSE(std::filesystem::exists(dir.path("out.bmp")));
}

}  // namespace
}  // namespace velmora
