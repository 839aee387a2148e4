// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/HelpText.h"
#include "cli/OperationError.h"
#include "cli/StandardOutput.h"
#include "engine/EngineError.h"
#include "engine/InterruptCleanup.h"
#include "engine/StandardDescriptors.h"

using namespace velmora;

namespace {

// Maps each outcome to an exit status: 2 for usage errors, 1 for engine, operation and memory
// failures, and otherwise the command's own status. Messages go to std::cerr with the program's
// name in front.
int runCommand(const std::vector<std::string>& args, std::ostream& out) {
    try {
        const cli::CliOptions options = cli::parseArguments(args);
        switch (options.command) {
        case cli::Command::Help: out << cli::helpText(options.helpTopic); return 0;
        case cli::Command::Version: out << cli::versionText(); return 0;
        case cli::Command::Hide: return cli::runHide(options, out);
        case cli::Command::Extract: return cli::runExtract(options, out);
        case cli::Command::Capacity: return cli::runCapacity(options, out);
        case cli::Command::Info: return cli::runInfo(options, out);
        }
    } catch (const cli::UsageError& e) {
        // Only usage errors point to --help.
        std::cerr << "velmora-cli: " << e.what() << "\nTry 'velmora-cli --help'.\n";
        return 2;
    } catch (const EngineError& e) {
        std::cerr << "velmora-cli: " << e.what() << '\n';
        // The system's reason on a line of its own, so the first line stays the program's text.
        if (!e.reason().empty()) std::cerr << "velmora-cli: " << e.reason() << '\n';
        return 1;
    } catch (const cli::OperationError& e) {
        std::cerr << "velmora-cli: " << e.what() << '\n';
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "velmora-cli: out of memory\n";
        return 1;
    }
    // Reached only when options.command matches none of the cases.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    openClosedStandardDescriptors();
    std::ios::sync_with_stdio(false);
    removeTemporaryFilesOnInterrupt();
    // A file size limit then fails the write ("File too large") instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // All command output goes through this buffer, so a failed write is remembered and reported
    // once, after the command.
    cli::StandardOutput out;
    const int status = runCommand(std::vector<std::string>(argv, argv + argc), out);
    // The last buffered bytes are written only here, so this catches their failure too. A command
    // that already failed keeps its status (1 or 2); a success turns into 1.
    if (const int error = out.finish(); error != 0) {
        // The system's reason for error goes on its own line, as with engine errors.
        std::cerr << "velmora-cli: " << cli::kCannotWriteStandardOutput << "\nvelmora-cli: " << systemReason(error) << '\n';
        return status == 0 ? 1 : status;
    }
    return status;
}
