// SPDX-License-Identifier: GPL-3.0-or-later
// What velmora-cli reads and writes besides pictures: nothing blocks, nothing floods, a failed
// output is a failure, and "Cannot create file" and "Cannot open file" say why.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "cli/CliFixture.h"
#include "engine/OperationMessages.h"
#include "support/Unprivileged.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A command that would block fails the test with timeout's 124 instead of stalling the run.
const std::string kPatient = "timeout 20 ";

// Builds the two-line standard error expected from a failed open or write: the message on the
// first line and the system's reason on the second, each after the program's prefix.
std::string failure(const std::string& message, const std::string& reason) {
    return "velmora-cli: " + message + "\nvelmora-cli: " + reason + "\n";
}

// Every command that takes a picture, whether info, capacity, extract or hide, must refuse a FIFO,
// a device or a directory with exit 1 and no wait; the timeout prefix turns a hang into exit 124,
// so a blocking open fails the exit-code check.
TEST_F(Cli, APictureThatIsNoRegularFileIsRefusedAtOnce) {
    ::mkfifo(dir.path("fifo.bmp").c_str(), 0666);  // no writer: opening it for reading would wait
    ::mkfifo(dir.path("fifo.gif").c_str(), 0666);
    // /dev/zero is a character device that never runs out of bytes, so reading it as a picture
    // would go on for as long as the program keeps reading.
    fs::create_symlink("/dev/zero", dir.path("zero.bmp"));
    // /dev/tty is a terminal device, where a read could wait for input that never comes.
    fs::create_symlink("/dev/tty", dir.path("tty.jpg"));
    // A directory is refused for its own reason, "Is a directory", rather than "Not a regular
    // file".
    fs::create_directory(dir.path("folder.bmp"));
    const std::string pw = dir.path("pw");
    for (const auto& [name, reason] : {std::pair{"fifo.bmp", "Not a regular file"}, {"fifo.gif", "Not a regular file"},
                                       {"zero.bmp", "Not a regular file"}, {"tty.jpg", "Not a regular file"},
                                       {"folder.bmp", "Is a directory"}}) {
        const std::string picture = dir.path(name);
        for (const std::vector<std::string>& args : {std::vector<std::string>{"info", picture},
                                                     {"capacity", picture, "--step", "2"},
                                                     {"extract", picture, "--password-file", pw},
                                                     {"hide", picture, "-o", dir.path("o.bmp"), "--step", "2", "--password-file", pw}}) {
            SCOPED_TRACE(args[0] + " " + name);
            // The timeout prefix comes first, so the whole command is limited to 20 seconds.
            const CliRun r = run(args, "x", kPatient);
            // Exit 1 marks a failure while running, as opposed to exit 2, which the option tests
            // use for usage errors.
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err, failure(messages::cannotOpenFile(picture), reason));
        }
    }
}

// The largest message any picture holds is 31,995 bytes of text (32,000 slots, less four and a
// one-byte password); input is read to that, plus one byte, and no further.
TEST_F(Cli, InputsAreReadNoFurtherThanAPictureCouldUse) {
    // 256 x 256 is 65,536 pixels; at step 2 that leaves 32,768 slots, more than the 32,000 that
    // count.
    test::BmpRecipe big;
    big.width = 256;
    big.rows = 256;  // 32,768 slots at step 2, of which 32,000 count
    test::writeFile(dir.path("big.bmp"), test::buildBmp(big));
    ::mkfifo(dir.path("endless").c_str(), 0666);
    const std::string largestRaw(31995, 'r');
    // The 31,994 signs come to 95,982 UTF-8 bytes of input, far above 31,995, yet the case expects
    // success.
    std::string largestText;  // 31,994 euro signs of three bytes each and a separator: 31,995 stored bytes
    for (int i = 0; i < 31994; ++i) largestText += "€";
    const auto hideBig = [&](const std::vector<std::string>& extra, const std::string& input, const std::string& env) {
        std::vector<std::string> args = {"hide", dir.path("big.bmp"), "-o", dir.path("out.bmp"), "--step", "2",
                                         "--password-file", dir.path("pw")};
        args.insert(args.end(), extra.begin(), extra.end());
        // The text is read under a UTF-8 locale; LC_ALL is set empty so that it does not override
        // LANG.
        return run(args, input, env + " LANG=en_US.UTF-8 LC_ALL= " + kPatient);
    };
    const std::string tooLarge = std::string("velmora-cli: ") + messages::kTextTooLarge + "\n";
    const std::string pw = dir.path("pw");
    const struct {
        const char* name;
        std::string password;
        std::vector<std::string> extra;
        std::string input;
        std::string env;  // runs before velmora-cli, such as a writer that never stops
        int exitCode;
        std::string err;
    } cases[] = {
        {"text file /dev/zero", "p\n", {"--text-file", "/dev/zero"}, "", "", 1, tooLarge},
        {"raw text file /dev/zero", "p\n", {"--text-file", "/dev/zero", "--raw"}, "", "", 1, tooLarge},
        {"a FIFO that never ends", "p\n", {"--text-file", dir.path("endless")}, "",
         "yes >" + quoted(dir.path("endless")) + " 2>/dev/null &", 1, tooLarge},
        {"password file /dev/zero", "", {"--password-file", "/dev/zero"}, "x", "", 2,
         "velmora-cli: the password is longer than 20 bytes\nTry 'velmora-cli --help'.\n"},
        {"password from a FIFO that never ends: its first line", "", {"--password-file", dir.path("endless")}, "x",
         "yes secret >" + quoted(dir.path("endless")) + " 2>/dev/null &", 0, ""},
        {"the largest raw text", "p\n", {"--raw"}, largestRaw, "", 0, ""},
        {"one byte more", "p\n", {"--raw"}, largestRaw + "r", "", 1, tooLarge},
        {"the largest text in three-byte characters", "p\n", {}, largestText + "\n", "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases with no password of their own leave the file untouched; they give a second
        // --password-file in extra, and their expectations show that the later one is the one
        // used.
        if (!c.password.empty()) test::writeFile(pw, test::Bytes(c.password.begin(), c.password.end()));
        // The password-file cases pipe "x" as text, and every other case pipes its input or reads
        // its --text-file.
        const CliRun r = hideBig(c.extra, c.input, c.env);
        // Standard error is printed on a mismatch so the reason for an unexpected exit code shows
        // in the test log.
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.err, c.err);
    }
    // This round trip checks that the largest three-byte text is stored whole, not only accepted:
    // extract must give back every character and the final newline.
    test::writeFile(pw, {'p', '\n'});
    ASSERT_EQ(hideBig({}, largestText + "\n", "").exitCode, 0);
    EXPECT_EQ(run({"extract", dir.path("out.bmp"), "--password-file", pw}, "", "LANG=en_US.UTF-8 LC_ALL=").out,
              largestText + "\n");
}

// Both the failure to write data (info, capacity, extract) and the failure to write a message
// (--help, hide's success line) must give exit 1 and name the reason.
TEST_F(Cli, AFullOrClosedStandardOutputFailsEveryCommand) {
    // hide writes out.bmp, which the extract case below reads; without it the extract would fail
    // for a different reason.
    ASSERT_EQ(hide("hello\n").exitCode, 0);
    const std::string pic = dir.path("pic.bmp"), pw = dir.path("pw");
    // Writes to /dev/full fail with ENOSPC, and ">&-" closes file descriptor 1 so that writes to
    // it fail with EBADF.
    for (const auto& [redirect, reason] : {std::pair{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--help"}, {"info", pic}, {"capacity", pic, "--step", "2"},
              {"extract", dir.path("out.bmp"), "--password-file", pw},
              {"hide", pic, "-o", dir.path("again.bmp"), "--step", "3", "--password-file", pw}}) {
            SCOPED_TRACE(args[0] + " " + redirect);
            const CliRun r = run(args, "hello\n", "", redirect);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err, failure("Cannot write to standard output", reason));
        }
    }
}

// Permission errors are only seen by a user without root's override, so the directory is handed to
// an unprivileged user and each command runs as that user.
TEST_F(Cli, CannotCreateAndCannotOpenSayWhyOnASecondLine) {
    test::giveToUnprivilegedUser(dir.path(""));
    const test::UserIds me = test::unprivilegedUser();
    test::writeFile(dir.path("readonly.bmp"), {'o', 'l', 'd'});
    // The file must belong to the user who runs the command, so that its 0444 mode, not its
    // ownership, is what stops the write.
    ASSERT_EQ(::chown(dir.path("readonly.bmp").c_str(), me.uid, me.gid), 0);
    ::chmod(dir.path("readonly.bmp").c_str(), 0444);
    // Mode 0 on a file owned by the same user gives "Permission denied" on reading, even though
    // the file holds a valid bitmap.
    test::writeFile(dir.path("secret.bmp"), test::buildBmp(test::BmpRecipe{}));
    ASSERT_EQ(::chown(dir.path("secret.bmp").c_str(), me.uid, me.gid), 0);
    ::chmod(dir.path("secret.bmp").c_str(), 0);
    fs::create_directory(dir.path("folder"));
    const std::string pic = dir.path("pic.bmp"), pw = dir.path("pw");
    const auto hideTo = [&](const std::string& output) {
        return std::vector<std::string>{"hide", pic, "-o", output, "--step", "3", "--password-file", pw};
    };
    // A single path component of 304 bytes exceeds the usual 255-byte name limit of Linux file
    // systems, so creating it fails with ENAMETOOLONG.
    const std::string longName = dir.path(std::string(300, 'n') + ".bmp");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string env;
        std::string message;
        std::string reason;
    } cases[] = {
        {"output folder missing", hideTo(dir.path("no/o.bmp")), "", messages::cannotCreateFile(dir.path("no/o.bmp")),
         "No such file or directory"},
        {"output is a folder", hideTo(dir.path("folder")), "", messages::cannotCreateFile(dir.path("folder")), "Is a directory"},
        {"output name too long", hideTo(longName), "", messages::cannotCreateFile(longName), "File name too long"},
        {"output read-only", hideTo(dir.path("readonly.bmp")), "", messages::cannotCreateFile(dir.path("readonly.bmp")),
         "Permission denied"},
        {"output larger than the file size limit", hideTo(dir.path("o.bmp")), "prlimit --fsize=2000 ",
         messages::cannotCreateFile(dir.path("o.bmp")), "File too large"},
        {"picture unreadable", {"info", dir.path("secret.bmp")}, "", messages::cannotOpenFile(dir.path("secret.bmp")),
         "Permission denied"},
        {"picture missing", {"info", dir.path("none.bmp")}, "", messages::cannotOpenFile(dir.path("none.bmp")),
         "No such file or directory"},
        {"text file missing", {"hide", pic, "-o", dir.path("o.bmp"), "--step", "3", "--password-file", pw, "--text-file",
                               dir.path("none.txt")},
         "", messages::cannotOpenFile(dir.path("none.txt")), "No such file or directory"},
        {"text file is a folder", {"hide", pic, "-o", dir.path("o.bmp"), "--step", "3", "--password-file", pw,
                                   "--text-file", dir.path("folder")},
         "", messages::cannotOpenFile(dir.path("folder")), "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The environment prefix goes before the unprivileged prefix; for the file-size case,
        // prlimit caps written file size at 2000 bytes, so writing past that fails with EFBIG.
        const CliRun r = run(c.args, "x\n", c.env + test::unprivilegedCommandPrefix());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, failure(c.message, c.reason));
    }
    // A refused output must leave an existing file as it was: the read-only file still holds its
    // three bytes.
    EXPECT_EQ(test::readFile(dir.path("readonly.bmp")), (test::Bytes{'o', 'l', 'd'}));
    // Neither the file-size case nor the missing or folder text file cases may leave a partial
    // o.bmp behind.
    EXPECT_FALSE(fs::exists(dir.path("o.bmp")));
}

}  // namespace
}  // namespace velmora
