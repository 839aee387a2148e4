// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli never weakens a password or changes a text: what the code page cannot store is
// refused, and --code-page chooses the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/CliFixture.h"
#include "engine/OperationMessages.h"

namespace velmora {
namespace {

// Put before the command by run(): LANG sets the locale and the empty LC_ALL does not override it,
// so velmora-cli picks its default page from LANG; the help test expects windows-1252 for this one
// and windows-1251 for kCyrillic.
const std::string kWestern = "LANG=en_US.UTF-8 LC_ALL=";
const std::string kCyrillic = "LANG=ru_RU.UTF-8 LC_ALL=";

// Stores the string's bytes as they are, which are UTF-8 for the literals here, so the password
// file gets exactly the characters of the case with no conversion.
void writeText(const std::string& path, const std::string& text) { test::writeFile(path, test::Bytes(text.begin(), text.end())); }

// Each case pairs a password with a page that cannot hold one of its characters; the page is the
// locale's default unless the case adds --code-page.
TEST_F(Cli, APasswordThePageCannotStoreIsABadUsage) {
    const struct {
        const char* name;
        std::string password;
        std::string env;
        std::vector<std::string> extra;
        std::string page;
    } cases[] = {
        {"Cyrillic on a Western locale", "пароль", kWestern, {}, "windows-1252"},
        {"Chinese on a Cyrillic locale", "密码", kCyrillic, {}, "windows-1251"},
        {"Greek in the page chosen", "κωδικός", kWestern, {"--code-page", "windows-1251"}, "windows-1251"},
        {"the euro sign's place taken by U+0080", "a\xC2\x80z", kWestern, {}, "windows-1252"},
    };
    // The password file is rewritten for each case, so SetUp's "secret" is never the one being
    // checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(dir.path("pw"), c.password + "\n");
        // extract runs on pic.bmp, which holds no message, yet must still end with 2 rather than a
        // failure to open, so the password is checked before the picture is read.
        for (const char* command : {"hide", "extract"}) {
            std::vector<std::string> args = {command, dir.path("pic.bmp"), "--password-file", dir.path("pw")};
            // Only hide needs an output and a step; extract takes the same password and page
            // options.
            if (std::string(command) == "hide") args.insert(args.end(), {"-o", dir.path("out.bmp"), "--step", "3"});
            args.insert(args.end(), c.extra.begin(), c.extra.end());
            const CliRun r = run(args, "text\n", c.env);
            // Exit code 2 is the bad-usage code, and the message ends with the pointer to --help
            // that comes with it.
            EXPECT_EQ(r.exitCode, 2) << command;
            EXPECT_EQ(r.err, "velmora-cli: the password has a character that " + c.page +
                                 " cannot store, which would be weakened to '?'; choose another password, or the "
                                 "code page with --code-page\nTry 'velmora-cli --help'.\n")
                << command;
        }
        // A hide that was refused must leave no output behind.
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.bmp")));
    }
}

// Stored as "??????", any six Cyrillic letters used to open the message.
TEST_F(Cli, APasswordInItsPageIsKeptWholeAndOnlyItOpensTheMessage) {
    // The page comes from the option while the locale stays Western, so windows-1251 is used only
    // because it was asked for.
    const std::vector<std::string> page = {"--code-page", "windows-1251"};
    writeText(dir.path("pw"), "пароль\n");
    ASSERT_EQ(hide("Встреча в полдень\n", page, kWestern).exitCode, 0);
    EXPECT_EQ(extract(page, kWestern).out, "Встреча в полдень\n");
    // This password differs from the first in its last letter only, so if Cyrillic were reduced to
    // '?' both would become the same string; the incorrect-password result shows the letters were
    // kept.
    writeText(dir.path("pw"), "пароли\n");
    const CliRun other = extract(page, kWestern);
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.err, std::string("velmora-cli: ") + messages::kPasswordIncorrect + "\n");
}

// A case with an empty refusal must be hidden; every other case must be refused, and then hidden
// with --raw.
TEST_F(Cli, TextThePageCannotStoreIsRefusedUnlessRaw) {
    const struct {
        const char* name;
        std::string text;
        std::string env;
        std::string refusal;  // empty: hidden
    } cases[] = {
        {"Cyrillic on a Western locale", "fine\nЖук\n", kWestern,
         "line 2 of the text has a character that windows-1252 cannot store: 'Ж'"},
        {"not UTF-8 at all", "caf\xE9\n", kWestern, "line 1 of the text has a character that windows-1252 cannot store: byte 0xE9"},
        {"a character outside every 8-bit page", "ok 🙂\n", kCyrillic,
         "line 1 of the text has a character that windows-1251 cannot store: '🙂'"},
        {"Cyrillic on a Cyrillic locale", "Жук\n", kCyrillic, ""},
        {"Western letters and the euro on a Western locale", "café 5 €\n", kWestern, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.path("out.bmp"));
        const CliRun r = hide(c.text, {}, c.env);
        if (c.refusal.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            continue;
        }
        // A refusal of the text is a bad usage (2), and its message names the line and the
        // character, or the byte when the input is not UTF-8.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, "velmora-cli: " + c.refusal +
                             "; choose the code page with --code-page, or keep the bytes as they are with --raw\n"
                             "Try 'velmora-cli --help'.\n");
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.bmp")));
        // With --raw the same text is hidden byte for byte, and extract --raw must give back
        // exactly those bytes, including the lone 0xE9 byte.
        ASSERT_EQ(hide(c.text, {"--raw"}, c.env).exitCode, 0) << "--raw stores the bytes as they are";
        EXPECT_EQ(extract({"--raw"}, c.env).out, c.text);
    }
}

// "//IGNORE" crashed both commands on a Cyrillic password; "//TRANSLIT" stored "жук" as
// "zhuk", which then opened the message.
TEST_F(Cli, ACodePageWithIconvSuffixesIsABadUsageForACyrillicPassword) {
    // A Cyrillic password with Western pages carrying iconv suffixes, which would drop or
    // transliterate the letters rather than refuse them.
    writeText(dir.path("pw"), "жук\n");
    for (const char* page : {"windows-1252//IGNORE", "windows-1252//TRANSLIT", "CP1252//translit", "ISO-8859-1//TRANSLIT",
                             "ASCII//TRANSLIT"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(hide("жук\n", {"--code-page", page}, kWestern).exitCode, 2);
        EXPECT_FALSE(std::filesystem::exists(dir.path("out.bmp")));
    }
    // A message hidden with a plain page, so the extract calls below have something to open.
    ASSERT_EQ(hide("text\n", {"--code-page", "windows-1251"}, kWestern).exitCode, 0);
    for (const char* page : {"windows-1251//IGNORE", "windows-1252//TRANSLIT"}) {
        // extract must refuse the suffixed pages as well, whatever page the message was hidden
        // with.
        const CliRun r = extract({"--code-page", page}, kWestern);
        EXPECT_EQ(r.exitCode, 2) << page << ": " << r.err;
    }
    // "zhuk" is how the Cyrillic password would look after transliteration; exit 1 shows that only
    // the password itself opens the message.
    writeText(dir.path("pw"), "zhuk\n");
    EXPECT_EQ(extract({"--code-page", "windows-1251"}, kWestern).exitCode, 1) << "only the password itself opens it";
}

TEST_F(Cli, CodePageOptionTakesOnlyAnEightBitPageAndHelpNamesTheDefault) {
    for (const char* page : {"windows-1250", "windows-1251", "windows-1253", "windows-874", "ISO-8859-5", "KOI8-R"}) {
        const CliRun r = hide("x\n", {"--code-page", page});
        EXPECT_EQ(r.exitCode, 0) << page << ": " << r.err;
    }
    // Unknown names, the empty name, pages that are not 8-bit and names with suffixes all get the
    // same bad-usage message, which quotes the value back.
    for (const char* page : {"no-such-page", "UTF-8", "UTF-16", "SHIFT_JIS", "", "windows-1252//IGNORE",
                             "windows-1252//TRANSLIT", "cp1252//Translit", "ISO-8859-1//TRANSLIT", "ASCII//TRANSLIT",
                             "windows-1251//IGNORE"}) {
        const CliRun r = hide("x\n", {"--code-page", page});
        EXPECT_EQ(r.exitCode, 2) << page;
        EXPECT_EQ(r.err, std::string("velmora-cli: --code-page takes an 8-bit code page this system knows, such as "
                                     "windows-1251, not '") + page + "'\nTry 'velmora-cli --help'.\n");
    }
    // info reads no text and no password, so --code-page is refused there.
    EXPECT_EQ(run({"info", dir.path("pic.bmp"), "--code-page", "windows-1251"}).exitCode, 2) << "only for text";
    // The third environment clears LANG and sets LC_ALL, so LC_ALL alone picks the default page,
    // here windows-1250.
    for (const auto& [env, page] : {std::pair{kWestern, "windows-1252"}, {kCyrillic, "windows-1251"},
                                    {std::string("LANG= LC_ALL=pl_PL.UTF-8"), "windows-1250"}}) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"hide", "--help"}, {"extract", "--help"}}) {
            const std::string help = run(args, "", env).out;
            // Both the general help and each command's help must name the locale's default page
            // after the word "here".
            EXPECT_NE(help.find(std::string("here ") + page), std::string::npos) << env << "\n" << help;
        }
    }
}

}  // namespace
}  // namespace velmora
