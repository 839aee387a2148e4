// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli knows a picture by its content, not its name: a BMP called .jpg or .dat is a BMP,
// a JPEG called .bmp a JPEG, and a file that is no picture says so.
#include <gtest/gtest.h>

#include "cli/CliFixture.h"
#include "engine/EngineError.h"
#include "engine/OperationMessages.h"
#include "support/GifBuilder.h"
#include "support/JpegBuilder.h"

namespace velmora {
namespace {

// The info report every case holding the default-recipe BMP must print, whatever the file is
// called.
const std::string kBitmapInfo =
    "kind: bitmap\nwidth: 32\nheight: 32\nbits per pixel: 24\nheader: information (40 bytes)\nrow order: bottom-up\nlayout: none\n";

// The name is echoed as given: bare names in the first test, full paths in the last.
std::string notAPicture(const std::string& name) {
    return "velmora-cli: Not a picture: " + name + " is neither a BMP nor a JPEG, GIF, icon or metafile\n";
}

TEST_F(Cli, APictureIsKnownByItsContentWhateverItsName) {
    const test::Bytes bmp = test::buildBmp(test::BmpRecipe{});
    // A placeable metafile header: key, handle, a 96 x 48 box at 96 units per inch, reserved, checksum.
    const test::Bytes wmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 96, 0, 48, 0, 96, 0, 0, 0, 0, 0, 0, 0};
    const test::Bytes icon = {0, 0, 1, 0, 1, 0, 48, 40, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0};
    // The signature is in lower case, yet its case expects kind gif, so the signature is
    // recognised without regard to letter case.
    const test::Bytes gif = test::buildGif(test::GifRecipe{.signature = "gif89a", .width = 50, .height = 45});
    const struct {
        const char* name;
        test::Bytes content;
        std::string out;
        std::string err;
    } cases[] = {
        {"bmp.jpg", bmp, kBitmapInfo, ""},
        {"bmp.JPEG", bmp, kBitmapInfo, ""},
        {"bmp.dat", bmp, kBitmapInfo, ""},
        {"bmp-without-extension", bmp, kBitmapInfo, ""},
        {"bmp.png", bmp, kBitmapInfo, ""},
        {"jpeg.bmp", test::buildJpeg(40, 36), "kind: jpeg\nwidth: 40\nheight: 36\n", ""},
        {"gif.bmp", gif, "kind: gif\nwidth: 50\nheight: 45\n", ""},
        {"wmf.bmp", wmf, "kind: metafile\nwidth: 96\nheight: 48\n", ""},
        {"icon.bmp", icon, "kind: icon\nwidth: 48\nheight: 40\n", ""},
        // A file that announces a kind but is damaged gets that kind's own message.
        {"damaged-bmp.jpg", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, "",
         std::string("velmora-cli: ") + messages::kStreamReadError + "\n"},
        {"damaged-gif.bmp", {'G', 'I', 'F', '8', '8', 'a', 0, 0}, "", std::string("velmora-cli: ") + messages::kUnknownGifVersion + "\n"},
        {"text.bmp", {'h', 'e', 'l', 'l', 'o', '\n'}, "", notAPicture("text.bmp")},
        {"empty.bmp", {}, "", notAPicture("empty.bmp")},
        {"one-byte.bmp", {'B'}, "", notAPicture("one-byte.bmp")},
    };
    // Running info from inside the folder with a bare name makes every message quote the name
    // exactly as the case spells it.
    const std::string here = "cd " + quoted(dir.path("")) + " && ";
    // Each case writes its own distinctly named file, so no case sees another's content.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(dir.path(c.name), c.content);
        const CliRun r = run({"info", c.name}, "", here);
        // A case that expects an error text must exit with 1, and any other must exit with 0.
        EXPECT_EQ(r.exitCode, c.err.empty() ? 0 : 1);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// A BMP named .jpg and saved as .dat is still accepted by hide, extract and capacity, because each
// of them goes by the content.
TEST_F(Cli, ABmpWithAnyNameCarriesAMessage) {
    const std::string pw = dir.path("pw");
    test::writeFile(dir.path("holiday.jpg"), test::buildBmp(test::BmpRecipe{}));
    // With no --text-file, the message "hi\n" is taken from standard input.
    const CliRun hidden = run({"hide", dir.path("holiday.jpg"), "-o", dir.path("out.dat"), "--step", "3", "--password-file", pw}, "hi\n");
    EXPECT_EQ(hidden.exitCode, 0) << hidden.err;
    const CliRun got = run({"extract", dir.path("out.dat"), "--password-file", pw});
    EXPECT_EQ(got.exitCode, 0) << got.err;
    EXPECT_EQ(got.out, "hi\n");
    // Capacity is measured on the untouched source at step 10; the piped copy in the
    // standard-streams test reports the same 98.
    EXPECT_EQ(run({"capacity", dir.path("holiday.jpg"), "--step", "10"}).out, "98\n");
}

// A JPEG named .bmp is refused by capacity and hide as not a bitmap, while extract answers with
// the wrong-password message; a file that is no picture gets not-a-picture from all three.
TEST_F(Cli, OnlyABmpCarries) {
    test::writeFile(dir.path("photo.bmp"), test::buildJpeg(40, 40));
    test::writeFile(dir.path("notes.bmp"), {'n', 'o', 't', 'e', 's'});
    const std::string pw = dir.path("pw"), notBitmap = std::string("velmora-cli: ") + messages::kNotABitmap + "\n";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"capacity", dir.path("photo.bmp"), "--step", "10"}, notBitmap},
        {{"extract", dir.path("photo.bmp"), "--password-file", pw}, std::string("velmora-cli: ") + messages::kPasswordIncorrect + "\n"},
        {{"hide", dir.path("photo.bmp"), "-o", dir.path("o.bmp"), "--step", "3", "--password-file", pw}, notBitmap},
        {{"capacity", dir.path("notes.bmp"), "--step", "10"}, notAPicture(dir.path("notes.bmp"))},
        {{"extract", dir.path("notes.bmp"), "--password-file", pw}, notAPicture(dir.path("notes.bmp"))},
        {{"hide", dir.path("notes.bmp"), "-o", dir.path("o.bmp"), "--step", "3", "--password-file", pw}, notAPicture(dir.path("notes.bmp"))},
    };
    for (const auto& c : cases) {
        // The cases carry no names, so each is labelled by its argument list.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // The same standard input goes to every run; for hide it would be the text.
        const CliRun r = run(c.args, "hi\n");
        // Every case is a failure of the run with exit code 1, not a usage error with 2.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace
}  // namespace velmora
