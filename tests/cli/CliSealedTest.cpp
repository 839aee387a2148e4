// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli with the sealed layout: texts and files that round-trip, extract's output file
// rules, and info telling the layouts apart.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliFixture.h"
#include "engine/CarrierLayout.h"
#include "engine/CarrierPicture.h"
#include "engine/OperationMessages.h"
#include "engine/SealedFormat.h"
#include "engine/SealedHide.h"
#include "support/BmpBuilder.h"

namespace velmora {
namespace {

class CliSealed : public Cli {
protected:
    void SetUp() override {
        Cli::SetUp();
        test::writeFile(dir.path("pw"), bytes("пароль 🔑 long enough\n"));
        test::BmpRecipe recipe;
        recipe.width = 64;
        recipe.rows = 64;
        test::writeFile(dir.path("pic.bmp"), test::buildBmp(recipe));
    }
    static test::Bytes bytes(const std::string& s) { return {s.begin(), s.end()}; }
    std::string contentOf(const std::string& name) {
        const auto b = test::readFile(dir.path(name));
        return {b.begin(), b.end()};
    }
    // Runs in the test's folder, where extract writes a file under its stored name.
    std::string inFolder() const { return "cd " + quoted(dir.path("")) + " &&"; }
};

TEST_F(CliSealed, TextOfAnyScriptRoundTrips) {
    const std::string text = "Привет, мир\n\n你好 🙂\r\nlast";
    const CliRun hidden = hide(text, {"--seal"});
    ASSERT_EQ(hidden.exitCode, 0) << hidden.err;
    EXPECT_EQ(run({"info", dir.path("out.bmp")}).out.find("layout: sealed\n") != std::string::npos, true);
    const CliRun got = extract();
    EXPECT_EQ(got.exitCode, 0) << got.err;
    EXPECT_EQ(got.out, "Привет, мир\n\n你好 🙂\nlast\n");

    test::writeFile(dir.path("other"), bytes("пароль 🔑 long enougH\n"));
    const CliRun wrong = run({"extract", dir.path("out.bmp"), "--password-file", dir.path("other")});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, std::string("velmora-cli: ") + messages::kPasswordIncorrect + "\n");
}

TEST_F(CliSealed, FileRoundTripsUnderItsCleanedNameAndNeverOverwrites) {
    const std::string body("\x7F" "ELF\0\x01\xFF binary\n", 15);
    test::writeFile(dir.path(".secret plan.bin"), bytes(body));
    const CliRun hidden = hide("", {"--file", dir.path(".secret plan.bin")});
    ASSERT_EQ(hidden.exitCode, 0) << hidden.err;

    // The stored name loses its leading dot and lands in the current folder.
    const CliRun first = extract({}, inFolder());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(contentOf("secret plan.bin"), body);
    EXPECT_NE(first.out.find("secret plan.bin"), std::string::npos);

    test::writeFile(dir.path("secret plan.bin"), bytes("mine"));
    const CliRun again = extract({}, inFolder());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("--force"), std::string::npos) << again.err;
    EXPECT_EQ(contentOf("secret plan.bin"), "mine");

    EXPECT_EQ(extract({"--force"}, inFolder()).exitCode, 0);
    EXPECT_EQ(contentOf("secret plan.bin"), body);

    EXPECT_EQ(extract({"-o", dir.path("chosen")}).exitCode, 0);
    EXPECT_EQ(contentOf("chosen"), body);
}

TEST_F(CliSealed, InfoTellsTheLayouts) {
    test::writeFile(dir.path("pw"), bytes("latin\n"));  // a plain password lives in the code page
    ASSERT_EQ(hide("plain text").exitCode, 0);
    EXPECT_NE(run({"info", dir.path("out.bmp")}).out.find("layout: plain\n"), std::string::npos);
    EXPECT_NE(run({"info", "--json", dir.path("out.bmp")}).out.find("\"layout\":\"plain\""), std::string::npos);
    test::BmpRecipe black;
    black.pixelData = test::Bytes(32 * 32 * 3, 0);
    test::writeFile(dir.path("black.bmp"), test::buildBmp(black));
    EXPECT_NE(run({"info", dir.path("black.bmp")}).out.find("layout: none\n"), std::string::npos);
}

// A 64 x 64 picture whose header asks for more than the bounds allow is refused before the key
// derivation starts: under an address-space cap far below what it asks for, the answer is the
// wrong-password one, not a failed allocation.
TEST_F(CliSealed, HostileCostsAreRefusedBeforeAnyDerivation) {
    CarrierPicture p;
    p.load(dir.path("pic.bmp"));
    const SealedHideRequest r{3, 0, "pw", SealedContent::text("x"), {1, 8}};
    ASSERT_EQ(hideSealedMessage(p, r), HideOutcome::Written);
    const SlotTable slots = collectSlots(64, 64, 3);
    for (const KeyDerivationCost cost : {KeyDerivationCost{1, 4u << 20}, KeyDerivationCost{0xFFFFFFFF, 1u << 20}}) {
        SealedHeader header;
        header.cost = cost;
        header.cipherBytes = 18;
        const auto bytes = encodeSealedHeader(header);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const SlotPosition s = slots[kSealedFirstHeaderSlot + static_cast<std::int32_t>(i)];
            p.writePixel(s.x, s.y, bytes[i]);
        }
        p.save(dir.path("hostile.bmp"));
        const CliRun r2 = run({"extract", dir.path("hostile.bmp"), "--password-file", dir.path("pw")}, "",
#ifdef VELMORA_SANITIZED_BUILD
                              "");
#else
                              "prlimit --as=" + std::to_string(200L << 20));
#endif
        EXPECT_EQ(r2.exitCode, 1);
        EXPECT_EQ(r2.err, std::string("velmora-cli: ") + messages::kPasswordIncorrect + "\n");
    }
}

TEST_F(CliSealed, SealedUsageIsChecked) {
    test::writeFile(dir.path("long"), test::Bytes(257, 'p'));
    test::writeFile(dir.path("f"), bytes("x"));
    const std::string pic = dir.path("pic.bmp");
    const std::vector<std::vector<std::string>> cases = {
        {"hide", pic, "-o", "x.bmp", "--step", "3", "--seal", "--password-file", dir.path("long")},
        {"hide", pic, "-o", "x.bmp", "--step", "3", "--file", dir.path("f"), "--text-file", dir.path("f"), "--password-file", dir.path("pw")},
        {"hide", pic, "-o", "x.bmp", "--step", "3", "--file", "-", "--password-file", dir.path("pw")},
        {"extract", pic, "--seal", "--password-file", dir.path("pw")},
        {"hide", pic, "-o", "x.bmp", "--step", "3", "--force", "--password-file", dir.path("pw")},
    };
    for (const auto& args : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.bmp")));
}

}  // namespace
}  // namespace velmora
