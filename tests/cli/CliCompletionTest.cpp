// SPDX-License-Identifier: GPL-3.0-or-later
// The bash completion of velmora-cli: it parses, completes commands, options, values and
// files, and offers only code pages and colours that velmora-cli accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "cli/CliFixture.h"

namespace velmora {
namespace {

// The completion script shipped with the sources, found relative to the test data and resolved
// beside the test program once for all tests.
const std::string& completionFile() {
    static const std::string path = test::besideTestProgram(VELMORA_TEST_DATA "/../../src/cli/velmora-cli.bash-completion");
    return path;
}

class Completion : public Cli {
protected:
    // What bash offers for the last of words, the command line so far, with files in dir.
    std::set<std::string> complete(const std::vector<std::string>& words) {
        // The script runs in dir so file names are completed from there, sources the completion,
        // sets COMP_WORDS and COMP_CWORD as bash does, calls _velmora_cli and prints COMPREPLY one
        // entry per line.
        std::string script = "cd " + velmora::quoted(dir.path("")) + " && source " + velmora::quoted(completionFile()) + " && COMP_WORDS=(";
        for (const std::string& w : words) script += velmora::quoted(w) + " ";
        // COMP_CWORD points at the last word, the one being completed, so words must not be empty.
        script += ") && COMP_CWORD=" + std::to_string(words.size() - 1) +
                  " && { _velmora_cli; printf '%s\\n' \"${COMPREPLY[@]}\"; }";
        // Standard error is merged in, so anything the script prints there turns up as an extra
        // offer and in the failure message.
        const std::string command = "bash -c " + velmora::quoted(script) + " 2>&1";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
        // bash must exit with 0; an error inside the completion function fails the test with what
        // it printed.
        EXPECT_EQ(::pclose(pipe), 0) << out;
        // A set ignores order and duplicates; empty lines are dropped because printf with an empty
        // COMPREPLY still prints one empty line, which gives an empty set.
        std::set<std::string> offered;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) offered.insert(line);
        return offered;
    }
};

TEST_F(Completion, TheFileParses) {
    // bash -n reads the whole file for syntax without running it.
    EXPECT_EQ(std::system(("bash -n " + velmora::quoted(completionFile())).c_str()), 0);
}

TEST_F(Completion, OffersCommandsOptionsValuesAndFiles) {
    // Together with SetUp's pw and pic.bmp, these give names that differ in extension and one with
    // a blank in it.
    test::writeFile(dir.path("photo.jpg"), {});
    test::writeFile(dir.path("photo.txt"), {});
    test::writeFile(dir.path("my holiday.bmp"), {});
    using Set = std::set<std::string>;
    const struct {
        std::vector<std::string> words;
        Set offered;
    } cases[] = {
        {{"velmora-cli", ""}, Set{"hide", "extract", "capacity", "info", "help"}},
        {{"velmora-cli", "ca"}, Set{"capacity"}},
        {{"velmora-cli", "--step", "7", "ca"}, Set{"capacity"}},
        {{"velmora-cli", "info", "--"}, Set{"--help", "--version", "--quiet", "--json", "--"}},
        {{"velmora-cli", "capacity", "--s"}, Set{"--step"}},
        {{"velmora-cli", "extract", "--"},
         Set{"--help", "--version", "--quiet", "--password-file", "--code-page", "--raw", "--output", "--force", "--"}},
        {{"velmora-cli", "hide", "--s"}, Set{"--step", "--seal"}},
        {{"velmora-cli", "hide", "--file", "pho"}, Set{"photo.jpg", "photo.txt"}},
        {{"velmora-cli", "hide", "--code-page", "windows-125"},
         Set{"windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254", "windows-1255", "windows-1256",
             "windows-1257", "windows-1258"}},
        {{"velmora-cli", "hide", "--code-page", "=", "KOI"}, Set{"KOI8-R", "KOI8-U"}},
        {{"velmora-cli", "hide", "--base-color=M"}, Set{"Maroon", "MoneyGreen", "MedGray"}},
        {{"velmora-cli", "info", "pho"}, Set{"photo.jpg", "photo.txt"}},  // pictures are known by content, not name
        {{"velmora-cli", "extract", "my"}, Set{"my holiday.bmp"}},           // a name with a blank stays whole
        {{"velmora-cli", "hide", "p", "--text-file", "my"}, Set{"my holiday.bmp"}},
        {{"velmora-cli", "hide", "pic.bmp", "-o", "p"}, Set{"photo.jpg", "photo.txt", "pic.bmp", "pw"}},
        {{"velmora-cli", "info", "pic.bmp", ""}, Set{}},
        {{"velmora-cli", "info", "--", "-"}, Set{}},
        {{"velmora-cli", "--step", ""}, Set{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(complete(c.words), c.offered) << ::testing::PrintToString(c.words);
    }
}

TEST_F(Completion, OffersOnlyValuesVelmoraCliTakes) {
    const std::set<std::string> pages = complete({"velmora-cli", "extract", "--code-page", ""});
    const std::set<std::string> colours = complete({"velmora-cli", "hide", "--base-color", ""});
    EXPECT_EQ(colours.size(), 20u);
    EXPECT_TRUE(pages.contains("windows-1252") && pages.contains("windows-1251")) << ::testing::PrintToString(pages);
    for (const std::string& page : pages) {
        // The picture does not exist, so exit 1 means the page got past option checking; a refused
        // page would give 2.
        const CliRun r = run({"extract", dir.path("none.bmp"), "--password-file", dir.path("pw"), "--code-page", page});
        EXPECT_EQ(r.exitCode, 1) << page << ": " << r.err;  // the picture is missing: the page was taken
    }
    for (const std::string& colour : colours) {
        // Each colour goes through the same check with hide: exit 1 for the missing picture, not 2
        // for a bad --base-color.
        const CliRun r = run({"hide", dir.path("none.bmp"), "-o", dir.path("o.bmp"), "--step", "3", "--password-file",
                              dir.path("pw"), "--base-color", colour});
        EXPECT_EQ(r.exitCode, 1) << colour << ": " << r.err;
    }
}

}  // namespace
}  // namespace velmora
