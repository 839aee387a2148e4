// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PasswordInput.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>

#include "cli/CliOptions.h"
#include "cli/InputFile.h"
#include "cli/OperationError.h"
#include "engine/CodePage.h"
#include "engine/HideCore.h"
#include "engine/EngineError.h"
#include "engine/OperationMessages.h"
#include "engine/SealedCipher.h"
#include "engine/SealedHide.h"

namespace velmora::cli {

namespace {

// A password line is read no further than this: room for kMaxPasswordBytes characters of up to four UTF-8
// bytes each, so a longer line is too long whatever it holds.
constexpr std::size_t kLongestPasswordLine = 4 * kMaxPasswordBytes + 1;
// A sealed password is kept as typed, in UTF-8.
constexpr std::size_t kLongestSealedPasswordLine = kMaxSealedPasswordBytes + 1;
constexpr std::size_t kLongestLineRead = std::max(kLongestPasswordLine, kLongestSealedPasswordLine);
std::string tooLong(std::size_t maxBytes) { return "the password is longer than " + std::to_string(maxBytes) + " bytes"; }

std::string readPasswordFile(const std::string& fileName) {
    try {
        return InputFile(fileName).readFirstLine(kLongestLineRead);
    } catch (const EngineError& e) {
        throw UsageError("cannot read the password file " + fileName + ": " + e.reason());
    }
}

// What a signal handler needs to give the terminal its echo back: plain globals, set while
// echo is off.
constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
int quietTerminal = -1;
termios echoingSettings{};
std::array<struct sigaction, kEndingSignals.size()> earlierActions{};

extern "C" void restoreEchoAndResignal(int signal) {
    ::tcsetattr(quietTerminal, TCSANOW, &echoingSettings);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (kEndingSignals[i] == signal) ::sigaction(signal, &earlierActions[i], nullptr);
    ::raise(signal);  // delivered on return, to whatever handled it before
}

// Turns the terminal's echo off for as long as it lives. A signal that ends the program
// meanwhile (Ctrl+C, Ctrl+\, a hang-up, a kill) turns it back on first, or the user's shell
// would be left typing blind.
class EchoOff {
public:
    explicit EchoOff(int fd) {
        if (::tcgetattr(fd, &echoingSettings) != 0) return;  // not a terminal: nothing echoes
        quietTerminal = fd;
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            ::sigaction(kEndingSignals[i], nullptr, &earlierActions[i]);
            if (earlierActions[i].sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = restoreEchoAndResignal;
            sigemptyset(&action.sa_mask);
            ::sigaction(kEndingSignals[i], &action, nullptr);
        }
        termios quiet = echoingSettings;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;
    ~EchoOff() {
        if (quietTerminal < 0) return;
        ::tcsetattr(quietTerminal, TCSAFLUSH, &echoingSettings);
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &earlierActions[i], nullptr);
        quietTerminal = -1;
    }
};

// Asks on the controlling terminal, so that standard input stays free for the message.
class Terminal {
public:
    Terminal() : fd_(::open("/dev/tty", O_RDWR | O_CLOEXEC)) {
        if (fd_ < 0) throw UsageError("no terminal to ask for the password on: use --password-file");
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() { ::close(fd_); }

    std::string ask(const std::string& prompt) {
        [[maybe_unused]] auto w = ::write(fd_, prompt.data(), prompt.size());
        std::string line;
        {
            const EchoOff quiet(fd_);
            char c = 0;
            while (line.size() <= kLongestLineRead && ::read(fd_, &c, 1) == 1 && c != '\n') line += c;
        }
        w = ::write(fd_, "\n", 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

private:
    int fd_;
};

}  // namespace

std::string readTypedPassword(const std::optional<std::string>& passwordFile, bool confirm) {
    if (passwordFile) return readPasswordFile(*passwordFile);
    Terminal terminal;
    std::string typed = terminal.ask("Password: ");
    if (confirm) {
        std::string again = terminal.ask("Confirm the password: ");
        const bool same = again == typed;
        wipeBytes(again.data(), again.size());
        if (!same) {
            wipeBytes(typed.data(), typed.size());
            throw OperationError(messages::kPasswordIncorrect);
        }
    }
    return typed;
}

std::string toPlainPassword(std::string typed, const std::string& codePage) {
    const WipeOnExit wipeTyped(typed);
    if (typed.size() > kLongestPasswordLine) throw UsageError(tooLong(kMaxPasswordBytes));
    if (firstUnstorable(typed, codePage) != std::string::npos)
        throw UsageError("the password has a character that " + codePage +
                         " cannot store, which would be weakened to '?'; choose another password, or the "
                         "code page with --code-page");
    std::string password = encodeToCodePage(typed, codePage);
    if (password.empty()) throw UsageError("the password is empty");
    if (password.size() > kMaxPasswordBytes) {
        wipeBytes(password.data(), password.size());
        throw UsageError(tooLong(kMaxPasswordBytes));
    }
    return password;
}

std::string toSealedPassword(std::string typed) {
    if (typed.empty()) throw UsageError("the password is empty");
    if (typed.size() > kMaxSealedPasswordBytes) {
        wipeBytes(typed.data(), typed.size());
        throw UsageError(tooLong(kMaxSealedPasswordBytes));
    }
    return typed;
}

std::string readPassword(const std::optional<std::string>& passwordFile, bool confirm, const std::string& codePage) {
    return toPlainPassword(readTypedPassword(passwordFile, confirm), codePage);
}

std::string readSealedPassword(const std::optional<std::string>& passwordFile, bool confirm) {
    return toSealedPassword(readTypedPassword(passwordFile, confirm));
}

}  // namespace velmora::cli
