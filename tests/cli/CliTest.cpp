// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli as a user runs it: exit codes, messages, and carriers that round-trip.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "cli/CliFixture.h"
#include "engine/CarrierLayout.h"
#include "engine/CarrierPicture.h"
#include "engine/OperationMessages.h"
#include "support/BmpBuilder.h"

namespace velmora {
namespace {

// Hides text that has CRLF line ends and an empty line, then extracts it again from out.bmp.
TEST_F(Cli, HidesAndExtractsLines) {
    // CRLF ends and the empty line are not kept: each line comes back ending in a single newline,
    // as the expected output below shows.
    const CliRun hidden = hide("Meet at noon\r\n\r\nBring the map\n");
    EXPECT_EQ(hidden.exitCode, 0) << hidden.err;
    // On success, standard output holds the success message, a space, the path of the written
    // carrier, and a newline.
    EXPECT_EQ(hidden.out, std::string(messages::kHiddenSuccessfully) + " " + dir.path("out.bmp") + "\n");
    const CliRun got = extract();
    EXPECT_EQ(got.exitCode, 0) << got.err;
    EXPECT_EQ(got.out, "Meet at noon\nBring the map\n");
    // A successful extract writes nothing to standard error.
    EXPECT_EQ(got.err, "");
}

TEST_F(Cli, StoresTextInTheLocalesCodePage) {
    // Both runs get the same environment assignments, so the text is read back in the same code
    // page it was stored in.
    const std::string ru = "LANG=ru_RU.UTF-8 LC_ALL=";
    ASSERT_EQ(hide("Привет\nномер №7\n", {}, ru).exitCode, 0);
    // The numero sign is the separator byte in windows-1251: the line comes back split.
    EXPECT_EQ(extract({}, ru).out, "Привет\nномер \n7\n");
    // With --raw, the stored bytes come out as they are: they are not converted back from the code
    // page, not split into lines, and no newline is added.
    EXPECT_EQ(extract({"--raw"}, ru).out, "\xCF\xF0\xE8\xE2\xE5\xF2\xB9\xED\xEE\xEC\xE5\xF0 \xB9" "7\xB9");
}

TEST_F(Cli, RawStoresAndReturnsTheExactBytes) {
    // The explicit length keeps the bytes after the embedded NUL, which the pointer-only
    // constructor would cut off; --raw must carry them and the CR LF through unchanged.
    const std::string bytes = std::string("no\xB9line\0end\r\n", 14);
    ASSERT_EQ(hide(bytes, {"--raw"}).exitCode, 0);
    EXPECT_EQ(extract({"--raw"}).out, bytes);
}

TEST_F(Cli, BaseColourTakesNumbersAndNames) {
    // Five spellings of one colour: the name in two cases, hex with 0x or $, and decimal, since
    // 0x808000 = 128 × 65536 + 128 × 256 = 8421376.
    for (const char* colour : {"Teal", "teal", "0x808000", "$808000", "8421376"}) {
        SCOPED_TRACE(colour);
        ASSERT_EQ(hide("x", {"--base-color", colour}).exitCode, 0);
        CarrierPicture picture;
        picture.load(dir.path("out.bmp"));
        // The pixel at the second slot that collectSlots gives for 32, 32, 3 must read back as the
        // colour given.
        const SlotPosition slot1 = collectSlots(32, 32, 3)[1];
        EXPECT_EQ(picture.readPixel(slot1.x, slot1.y), 0x808000);
    }
}

TEST_F(Cli, FailuresGiveTheirMessageAndExitCode) {
    // A carrier that holds a message is made first, so the wrong-password case fails on the
    // password and not on a missing file.
    ASSERT_EQ(hide("hello").exitCode, 0);
    // This file holds a password other than the one the carrier was hidden with.
    test::writeFile(dir.path("other"), {'S', 'e', 'c', 'r', 'e', 't'});
    // At 31 pixels wide, info still reads this picture, but capacity at step 2 reports it too
    // small to carry anything.
    test::writeFile(dir.path("small.bmp"), test::buildBmp(test::BmpRecipe{.width = 31, .rows = 200}));
    test::BmpRecipe grey;
    grey.bitsPerPixel = 8;
    // An 8-bit picture keeps its colours in a table, and hide reports that the message would not
    // be preserved in it.
    test::writeFile(dir.path("grey.bmp"), test::buildBmp(grey));
    // A file that is of no kind the program reads, used for the not-a-picture message.
    test::writeFile(dir.path("a.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    const std::string pw = dir.path("pw");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string err;
    };
    // A wrong password and a picture with no message give the same message, so extract does not
    // tell them apart. Errors from the system add a second line with the system's own text.
    const std::vector<Case> cases = {
        {"wrong password", {"extract", dir.path("out.bmp"), "--password-file", dir.path("other")}, "",
         std::string("velmora-cli: ") + messages::kPasswordIncorrect + "\n"},
        {"no message", {"extract", dir.path("pic.bmp"), "--password-file", pw}, "",
         std::string("velmora-cli: ") + messages::kPasswordIncorrect + "\n"},
        {"too large", {"hide", dir.path("pic.bmp"), "-o", dir.path("o.bmp"), "--step", "10", "--password-file", pw}, std::string(93, 'x'),
         std::string("velmora-cli: ") + messages::kTextTooLarge + "\n"},
        {"too small", {"info", dir.path("small.bmp")}, "", ""},
        {"too small to carry", {"capacity", dir.path("small.bmp"), "--step", "2"}, "",
         "velmora-cli: Bitmap is too small " + dir.path("small.bmp") + "\n"},
        {"colour table", {"hide", dir.path("grey.bmp"), "-o", dir.path("o.bmp"), "--step", "3", "--password-file", pw}, "x",
         std::string("velmora-cli: ") + messages::kMessageNotPreserved + "\n"},
        {"missing picture", {"extract", dir.path("none.bmp"), "--password-file", pw}, "",
         "velmora-cli: Cannot open file " + dir.path("none.bmp") + "\nvelmora-cli: No such file or directory\n"},
        {"no kind this program reads", {"info", dir.path("a.png")}, "",
         "velmora-cli: Not a picture: " + dir.path("a.png") + " is neither a BMP nor a JPEG, GIF, icon or metafile\n"},
        {"output folder missing", {"hide", dir.path("pic.bmp"), "-o", dir.path("no/o.bmp"), "--step", "3", "--password-file", pw}, "x",
         "velmora-cli: Cannot create file " + dir.path("no/o.bmp") + "\nvelmora-cli: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run(c.args, c.input);
        // An empty expected error stands for success with exit 0; every other case must exit with
        // 1.
        EXPECT_EQ(r.exitCode, c.err.empty() ? 0 : 1) << r.err;
        EXPECT_EQ(r.err, c.err);
    }
    // Two cases hide to o.bmp and fail, and neither may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path("o.bmp")));
}

TEST_F(Cli, BadUsageExitsWithTwo) {
    // A 21-character password and one that is only a newline are both refused as usage errors, not
    // as failed operations.
    test::writeFile(dir.path("long"), test::Bytes(21, 'a'));
    test::writeFile(dir.path("empty"), {'\n'});
    const std::string pic = dir.path("pic.bmp"), pw = dir.path("pw");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"paint"},
        {"hide", pic, "--step", "3", "--password-file", pw},                       // no -o
        {"hide", pic, "-o", "x.bmp", "--password-file", pw},                       // no step
        {"hide", pic, "-o", "x.bmp", "--step", "1", "--password-file", pw},
        {"hide", pic, "-o", "x.bmp", "--step", "501", "--password-file", pw},
        {"hide", pic, "-o", "x.bmp", "--step", "3x", "--password-file", pw},
        {"hide", pic, "-o", "x.bmp", "--step", "3", "--base-color", "Mauve", "--password-file", pw},
        {"hide", pic, "-o", "x.bmp", "--step", "3", "--password-file", dir.path("long")},
        {"extract", pic, "--password-file", dir.path("empty")},
        {"extract", pic, "--password-file", dir.path("none")},
        {"extract", pic},                                                          // no terminal to ask on
        {"extract", pic, "--password", "secret"},
        {"capacity", pic},
        {"info"},
        {"info", pic, pic},
    };
    for (const auto& args : cases) {
        const CliRun r = run(args);
        // Each case exits with 2, including a missing terminal for the password prompt and a
        // password given on the command line.
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args) << r.err;
        EXPECT_TRUE(r.err.starts_with("velmora-cli: ")) << r.err;
    }
    // --help works after each command even with the command's other arguments missing, and it
    // prints that command's usage on standard output.
    for (const char* command : {"hide", "extract", "capacity", "info"}) {
        const CliRun r = run({command, "--help"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.starts_with(std::string("usage: velmora-cli ") + command)) << r.out;
    }
}

TEST_F(Cli, CapacityAndInfo) {
    // Step 10 leaves room for 98 in the fixture's picture; step 500, the largest accepted, leaves
    // none and is still not an error.
    EXPECT_EQ(run({"capacity", dir.path("pic.bmp"), "--step", "10"}).out, "98\n");
    EXPECT_EQ(run({"capacity", dir.path("pic.bmp"), "--step", "500"}).out, "0\n");
    test::BmpRecipe recipe;
    recipe.width = 40;
    recipe.rows = 35;
    recipe.topDown = true;
    recipe.bitsPerPixel = 8;
    // A top-down 8-bit picture: info reports the 40-byte information header, the row order, and
    // layout none.
    test::writeFile(dir.path("td.bmp"), test::buildBmp(recipe));
    EXPECT_EQ(run({"info", dir.path("td.bmp")}).out,
              "kind: bitmap\nwidth: 40\nheight: 35\nbits per pixel: 8\nheader: information (40 bytes)\n"
              "row order: top-down\nlayout: none\n");
}

}  // namespace
}  // namespace velmora
