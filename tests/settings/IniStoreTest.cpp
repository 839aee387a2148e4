// SPDX-License-Identifier: GPL-3.0-or-later
// The INI settings store: the reading syntax, number and flag values, writes that keep the
// rest of the file, one save for many writes, files that could not be read, and failures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "settings/IniStore.h"
#include "support/BmpBuilder.h"
#include "support/Expect.h"
#include "support/Unprivileged.h"

namespace velmora {
namespace {

// Hands the string's bytes unchanged to test::writeFile, so the CRLF endings, byte-order marks and
// missing final line breaks in these cases are exactly what the store reads.
void writeText(const std::string& path, const std::string& text) { test::writeFile(path, test::Bytes(text.begin(), text.end())); }

// Returns the file's raw bytes as a string, so comparisons see every \r and trailing break the
// save produced.
std::string readText(const std::string& path) {
    const test::Bytes bytes = test::readFile(path);
    return {bytes.begin(), bytes.end()};
}

// A default that no value in these files has, so getting it back means the key was not found; the
// Empty case, by contrast, expects "" for a key that is present with nothing after '='.
constexpr const char* kMissing = "<default>";

TEST(IniStore, ReadsValuesByTheFileSyntax) {
    test::TempDir dir;
    const std::string path = dir.path("velmora.ini");
    const std::string longValue(3000, 'x');
    // Traced by the cases below: spaces and tabs are trimmed around key and value, one pair of
    // matching quotes of either kind is then removed keeping inner spaces, a mismatched pair or a
    // lone quote stays as written, only the first '=' splits, ';' lines are comments even when
    // indented, keys and sections match case-insensitively with the first duplicate winning, a
    // repeated section ([ main ]) is not searched, a key before any section belongs to none, and a
    // long value is cut to kMaxValueLength.
    writeText(path,
              "Orphan=before any section\n"
              "[Main]\n"
              "Lang = &Russian \n"
              "Quoted= \"  spaced  \" \n"
              "Single='x'\n"
              "Mismatched=\"x'\n"
              "Lone=\"\n"
              "EmptyDouble=\"\"\n"
              "EmptySingle= '' \n"
              "Inner=a=b\n"
              "Tabs=\tvalue\t\n"
              "Empty=\n"
              "; Commented=yes\n"
              "  ;Hidden=1\n"
              "Dup=first\n"
              "DUP=second\n"
              "[ main ]\n"
              "Extra=from the second Main\n"
              "[Other]\r\n"
              "Crlf=dos\r\n"
              "  Spaced Key  =  v  \r\n"
              "[Velmora]\n"
              "Long=\"" + longValue + "\"");  // no line break after the last line
    // Every read here goes through a const store, so reading must not need to change it.
    const IniStore store(path);
    const struct {
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"Main", "Lang", "&Russian"},        {"MAIN", "lang", "&Russian"},
        {"Main", "Quoted", "  spaced  "},    {"Main", "Single", "x"},
        {"Main", "Mismatched", "\"x'"},      {"Main", "Lone", "\""},
        {"Main", "EmptyDouble", ""},         {"Main", "EmptySingle", ""},
        {"Main", "Inner", "a=b"},            {"Main", "Tabs", "value"},
        {"Main", "Empty", ""},               {"Main", "Commented", kMissing},
        {"Main", "Hidden", kMissing},        {"Main", "Orphan", kMissing},
        {"Main", "dup", "first"},            {"Main", "Extra", kMissing},
        {"Other", "Crlf", "dos"},            {"other", "SPACED KEY", "v"},
        {"Other", "Lang", kMissing},         {"Missing", "Lang", kMissing},
        {"Velmora", "Long", longValue.substr(0, IniDocument::kMaxValueLength)},
    };
    // The section and key are streamed into the failure message, so a failing case names itself.
    for (const auto& c : cases) EXPECT_EQ(store.readString(c.section, c.key, kMissing), c.expected) << c.section << "/" << c.key;
}

TEST(IniStore, ReadsPastAByteOrderMark) {
    test::TempDir dir;
    const std::string path = dir.path("velmora.ini");
    writeText(path, "\xEF\xBB\xBF[Main]\nStep=5\n");
    EXPECT_EQ(IniStore(path).readInteger("Main", "Step", 20), 5);
    // Step is read as 20, the default: once the mark is skipped, this line is a key before any
    // section, not inside [Main].
    writeText(path, "\xEF\xBB\xBFStep=5\n[Main]\n");  // the mark does not make a key line a section
    EXPECT_EQ(IniStore(path).readInteger("Main", "Step", 20), 20);
}

TEST(IniStore, AMissingFileGivesDefaultsAndStaysMissing) {
    test::TempDir dir;
    const std::string path = dir.path("velmora.ini");
    IniStore store(path);
    EXPECT_EQ(store.readString("Main", "Lang", "&English"), "&English");
    EXPECT_EQ(store.readInteger("Main", "Step", -7), -7);
    EXPECT_TRUE(store.readBoolean("Main", "Minimized", true));
    // A file that does not exist counts as empty, not as unreadable.
    EXPECT_FALSE(store.unreadable());
    // Nothing was written, so the save creates no file and the check below finds the path still
    // absent.
    store.save();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A settings file or language pack of 76 MB took 449 MB, one of a gigabyte 12 s; a FIFO
// would never end. Past 1 MiB, not a regular file, or not readable by the user, it reads as
// empty, and a save never replaces it: its keys (the user's, and every other section) stay.
TEST(IniStore, AFileThatCouldNotBeReadReadsAsEmptyAndIsNeverReplaced) {
    test::TempDir dir;
    // The child process below runs as this user, so it must own the folder to create and open
    // files there.
    test::giveToUnprivilegedUser(dir.path(""));
    const std::string big = dir.path("big.ini"), fifo = dir.path("fifo.ini"), fits = dir.path("fits.ini"),
                      secret = dir.path("secret.ini");
    writeText(big, "[Main]\nStep=5\n");
    // Grows the file to 1 GiB (1 << 30 bytes), past the 1 MiB limit, while keeping the key line at
    // its start.
    std::filesystem::resize_file(big, std::uintmax_t{1} << 30);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    writeText(fits, "[Main]\nStep=5\n");
    // Exactly 1 MiB (1 << 20 bytes): the limit itself, which the last expectation shows is still
    // read.
    std::filesystem::resize_file(fits, std::uintmax_t{1} << 20);
    writeText(secret, "[Main]\nStep=5\n[Keys]\nA=1\n");
    const test::UserIds user = test::unprivilegedUser();
    // Owned by the user, so the only thing blocking the read of secret is the 0200 mode set next.
    for (const std::string& path : {big, fifo, fits, secret}) ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(secret.c_str(), 0200), 0);  // the user may write it but not read it

    // The lambda runs as the unprivileged user and returns the string it built, which is compared
    // in the parent.
    const std::string outcome = test::runUnprivileged([&] {
        std::string seen;
        for (const std::string& path : {big, fifo, secret}) {
            IniStore store(path);
            // Each of the three gives the default 20 and reports itself unreadable, even though it
            // holds Step=5.
            seen += std::to_string(store.readInteger("Main", "Step", 20)) + (store.unreadable() ? " unreadable, " : ", ");
            // The write and save must leave the file as it was: the size, FIFO kind and contents
            // are checked after the child returns.
            store.writeInteger("Main", "Step", 7);
            store.save();
        }
        IniStore fitting(fits);
        seen += std::to_string(fitting.readInteger("Main", "Step", 20)) + (fitting.unreadable() ? " unreadable" : "");
        return seen;
    });
    EXPECT_EQ(outcome, "20 unreadable, 20 unreadable, 20 unreadable, 5") << "1 MiB itself is still read";
    EXPECT_EQ(std::filesystem::file_size(big), std::uintmax_t{1} << 30);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(readText(secret), "[Main]\nStep=5\n[Keys]\nA=1\n");
}

TEST(IniStore, ReadsIntegersInDecimalAndHexOrGivesTheDefault) {
    // Hex takes 0x, x or $ with up to 32 significant bits as a raw pattern ($FFFFFFFF is -1), and
    // leading zeros do not count ($000000001 is 1, $123456789 overflows); decimal is range-checked
    // (2147483648 fails). A sign goes only before decimal digits, quotes are stripped but the
    // inner text must be all digits ('15 ' fails), and any failure gives the default.
    constexpr std::int32_t kDefault = 7777;
    const struct {
        const char* value;
        std::int32_t expected;
    } cases[] = {
        {"0x1F", 31},          {"$1F", 31},           {"x10", 16},          {"X10", 16},
        {"0X10", 16},          {"$00ff", 255},        {"$FFFFFFFF", -1},    {"$80000000", INT32_MIN},
        {"$7fffffff", INT32_MAX}, {"$000000001", 1},  {"$123456789", kDefault},
        {"15", 15},            {"+42", 42},           {"-0", 0},            {"007", 7},
        {"' 15'", 15},         {"\"-3\"", -3},        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX}, {"2147483648", kDefault}, {"-2147483649", kDefault},
        {"99999999999999999999", kDefault},
        {"", kDefault},        {"abc", kDefault},     {"15px", kDefault},   {"'15 '", kDefault},
        {"-$10", kDefault},    {"+0x10", kDefault},   {"+-5", kDefault},    {"- 5", kDefault},
        {"0x", kDefault},      {"$", kDefault},       {"0x-1", kDefault},   {"$0x10", kDefault},
        {"1.5", kDefault},     {"$1G", kDefault},
    };
    test::TempDir dir;
    const std::string path = dir.path("velmora.ini");
    // Spaces around both sides of '=' are checked on a plain decimal before the table.
    std::string text = "[Main]\nStep  =  15\n";
    // Each case becomes key K<i>, so K0=0x1F, K1=$1F and so on, all in one [Main] section.
    for (std::size_t i = 0; i < std::size(cases); ++i) text += "K" + std::to_string(i) + "=" + cases[i].value + "\n";
    writeText(path, text);
    const IniStore store(path);
    EXPECT_EQ(store.readInteger("Main", "Step", kDefault), 15);
    // An absent key gives the default, just as an unparsable value does.
    EXPECT_EQ(store.readInteger("Main", "Absent", kDefault), kDefault);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(store.readInteger("Main", "K" + std::to_string(i), kDefault), cases[i].expected) << '"' << cases[i].value << '"';
}

TEST(IniStore, ReadsFlagsAsNumbersWhereAnyNonZeroIsTrue) {
    // Flags are read as integers: any non-zero one, even $10 or -1, is true, 0 and $0 are false,
    // and a value that is not an integer ("yes", or nothing) gives the fallback, so the result
    // equals whichever fallback the case passes.
    const struct {
        const char* line;  // nullptr: no key at all
        bool fallback;
        bool expected;
    } cases[] = {
        {"Minimized=1", false, true},  {"Minimized=2", false, true},   {"Minimized=-1", false, true},
        {"Minimized=$10", false, true}, {"Minimized=0", true, false},  {"Minimized=$0", true, false},
        {"Minimized=yes", true, true}, {"Minimized=yes", false, false}, {"Minimized=", true, true},
        {nullptr, true, true},         {nullptr, false, false},
    };
    test::TempDir dir;
    const std::string path = dir.path("velmora.ini");
    for (const auto& c : cases) {
        // With no line, an unrelated key keeps [Main] present, so only the key itself is missing.
        writeText(path, std::string("[Main]\n") + (c.line ? c.line : "Other=1") + "\n");
        EXPECT_EQ(IniStore(path).readBoolean("Main", "Minimized", c.fallback), c.expected)
            << (c.line ? c.line : "(none)") << " fallback " << c.fallback;
    }
}

using Value = std::variant<std::string, std::int32_t, bool>;

// One write; which alternative the value holds picks the store method apply calls.
struct Write {
    const char* section;
    const char* key;
    Value value;
};

// Text in the cases is wrapped in std::string so the variant holds the string alternative; integer
// literals such as 20 hold the int32 one.
void apply(IniStore& store, const Write& w) {
    if (const auto* s = std::get_if<std::string>(&w.value)) store.writeString(w.section, w.key, *s);
    else if (const auto* i = std::get_if<std::int32_t>(&w.value)) store.writeInteger(w.section, w.key, *i);
    else store.writeBoolean(w.section, w.key, std::get<bool>(w.value));
}

TEST(IniStore, WritesChangeOnlyTheirLineAndKeepTheRestOfTheFile) {
    const struct {
        const char* what;
        std::optional<std::string> before;  // nullopt: no file yet
        std::vector<Write> writes;
        std::string after;
    } cases[] = {
        {"a missing file is created", std::nullopt, {{"Main", "A", std::string("1")}}, "[Main]\nA=1\n"},
        {"an empty file gets the section", "", {{"Main", "A", std::string("1")}}, "[Main]\nA=1\n"},
        {"an existing key is replaced where it stands, CRLF kept",
         "; head\r\n[Main]\r\nA=1\r\n Step = 5 \r\nB=2\r\n", {{"Main", "STEP", 20}},
         "; head\r\n[Main]\r\nA=1\r\nSTEP=20\r\nB=2\r\n"},
        {"only the first matching key of the first matching section",
         "[Main]\nK=1\nk=2\n[main]\nK=3\n", {{"MAIN", "k", std::string("9")}}, "[Main]\nk=9\nk=2\n[main]\nK=3\n"},
        {"a new key follows the section's last non-blank line",
         "[Main]\nA=1\n; note\n\n\n[Other]\nB=2\n", {{"Main", "New", std::string("x")}},
         "[Main]\nA=1\n; note\nNew=x\n\n\n[Other]\nB=2\n"},
        {"a new key comes before the last section's trailing blank lines", "[Main]\nA=1\n\n \n",
         {{"Main", "New", std::string("x")}}, "[Main]\nA=1\nNew=x\n\n \n"},
        {"a new key in an empty section", "[Main]\n[Other]\n", {{"Main", "New", std::string("x")}},
         "[Main]\nNew=x\n[Other]\n"},
        {"a last line without a line break gets one before a new key", "[Main]\r\nA=1",
         {{"Main", "New", std::string("x")}}, "[Main]\r\nA=1\nNew=x\n"},
        {"a replaced last line keeps having no line break", "[Main]\nA=1", {{"Main", "A", 2}}, "[Main]\nA=2"},
        {"a missing section goes to the end", "[Other]\nB=2", {{"Main", "A", false}}, "[Other]\nB=2\n[Main]\nA=0\n"},
        {"a key before any section is not the section's", "A=0\n[Main]\n", {{"Main", "A", true}},
         "A=0\n[Main]\nA=1\n"},
        {"a UTF-8 byte-order mark before the first section stays, and the section is found",
         "\xEF\xBB\xBF[Main]\r\nStep=5\r\n", {{"Main", "Step", 20}, {"Main", "k", 2}},
         "\xEF\xBB\xBF[Main]\r\nStep=20\r\nk=2\n"},
        {"numbers in decimal, flags as 1 and 0, strings unchanged", std::nullopt,
         {{"Main", "Neg", -5}, {"Main", "Min", INT32_MIN}, {"Main", "On", true}, {"Main", "Off", false},
          {"Main", "Text", std::string(" 'as is' ")}},
         "[Main]\nNeg=-5\nMin=-2147483648\nOn=1\nOff=0\nText= 'as is' \n"},
    };
    // Each case gets its own folder. A replaced key takes the spelling of the write (STEP=20) and
    // keeps the line's CRLF, while every newly added line ends in \n even in a CRLF file.
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string path = dir.path("velmora.ini");
        // nullopt leaves no file, whereas "" creates an empty one; both cases must end with the
        // same text.
        if (c.before) writeText(path, *c.before);
        IniStore store(path);
        for (const Write& w : c.writes) apply(store, w);
        store.save();
        EXPECT_EQ(readText(path), c.after) << c.what;
    }
}

// An exit writes six keys: the file is written once, with all of them, in their order.
TEST(IniStore, FirstRunWritesTheDefaultsInOrderInOneSave) {
    const Write writes[] = {
        {"Main", "k", 2},           {"Main", "Step", 20}, {"Main", "BaseColor", 0},
        {"Main", "Minimized", false}, {"Main", "Lang", std::string("&Russian")}, {"Main", "FirstOpen", false},
    };
    test::TempDir dir;
    const std::string path = dir.path("velmora.ini");
    IniStore store(path);
    for (const Write& w : writes) apply(store, w);
    // Writes are held in memory until save, yet reads already see them.
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written before the save";
    EXPECT_EQ(store.readInteger("Main", "Step", 0), 20) << "but read back from memory";
    EXPECT_FALSE(store.readBoolean("Main", "Minimized", true));
    store.save();
    // The modification time is noted so the second save can be shown not to touch the file.
    const auto written = std::filesystem::last_write_time(path);
    EXPECT_EQ(readText(path), "[Main]\nk=2\nStep=20\nBaseColor=0\nMinimized=0\nLang=&Russian\nFirstOpen=0\n");
    EXPECT_EQ(IniStore(path).readString("main", "LANG", ""), "&Russian");
    store.save();  // nothing changed since: no second write
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
}

TEST(IniStore, WritingKeepsTheFilePermissions) {
    test::TempDir dir;
    const std::string path = dir.path("velmora.ini");
    // The two modes differ in group and other bits, so each must be carried over by the save
    // rather than come from one fixed mode.
    for (const auto perms : {std::filesystem::perms(0640), std::filesystem::perms(0604)}) {
        writeText(path, "[Main]\nA=1\n");
        std::filesystem::permissions(path, perms);
        IniStore store(path);
        store.writeInteger("Main", "A", 2);
        store.save();
        EXPECT_EQ(std::filesystem::status(path).permissions(), perms);
        EXPECT_EQ(readText(path), "[Main]\nA=2\n");
    }
}

TEST(IniStore, AWriteThatCannotReachItsFolderRaisesTheMessage) {
    test::TempDir dir;
    // A regular file named plain makes plain/velmora.ini a path through a file, while missing/
    // does not exist at all.
    writeText(dir.path("plain"), "");
    for (const std::string& path : {dir.path("missing/velmora.ini"), dir.path("plain/velmora.ini")}) {
        IniStore store(path);
        store.writeString("Main", "Lang", "&Russian");
        EXPECT_THROW_MESSAGE(store.save(), SettingsWriteError, "Unable to write to " + path);
        EXPECT_EQ(store.readString("Main", "Lang", ""), "&Russian") << "kept in memory";
    }
}

// Holds this process's file size limit low, with the signal the limit raises ignored, so a
// write fails part way through even for root.
class FileSizeLimit {
public:
    // The hard limit is kept, so the destructor may raise the soft limit back. With SIGXFSZ
    // ignored, a write past the limit fails with an error instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the saved limit and handler, so the lowered limit does not outlive the scope.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }
    // Copying would restore the saved state twice.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(IniStore, AFailedSaveLeavesTheFileWholeAndTheNextSaveCompletesIt) {
    test::TempDir dir;
    const std::string path = dir.path("velmora.ini");
    const std::string big(4096, 'b');
    IniStore store(path);
    // This first save writes "[Main]\nk=2\n", 11 bytes, which fits under the 64-byte limit set
    // later.
    store.writeInteger("Main", "k", 2);
    store.save();
    // The 4096-byte value makes the next file far larger than 64 bytes, so that save must fail
    // part way.
    store.writeString("Main", "Big", big);
    {
        const FileSizeLimit limit(64);
        EXPECT_THROW_MESSAGE(store.save(), SettingsWriteError, "Unable to write to " + path);
        // A second save still fails and still holds the change, so the failure did not mark the
        // store saved.
        EXPECT_THROW_MESSAGE(store.save(), SettingsWriteError, "Unable to write to " + path);
    }
    EXPECT_EQ(readText(path), "[Main]\nk=2\n") << "the earlier save stays, nothing half-written";
    // Only velmora.ini is left in the folder: count 1.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), {}), 1) << "no temporary file left";
    // With the limit lifted on leaving the block, the pending write now reaches the file.
    store.save();
    EXPECT_EQ(readText(path), "[Main]\nk=2\nBig=" + big + "\n");
}

}  // namespace
}  // namespace velmora
