// SPDX-License-Identifier: GPL-3.0-or-later
// One program at a time on a real X server: a second start hands its picture to the running
// program and ends, a killed program does not stop the next start, and another user cannot
// reach the channel between the two.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "DesktopSession.h"
#include "support/BmpBuilder.h"
#include "support/Unprivileged.h"

namespace velmora::desktop {
namespace {

const QPoint kHide{92, 60};
const QPoint kMinimize{38, 64};

// Another start of the program in the running one's folder; its exit code.
std::optional<int> startAgain(RunningProgram& program, const QStringList& arguments) {
    QProcess second;
    second.start(program.folder(QStringLiteral("velmora")), arguments);
    if (!second.waitForFinished(15000)) {
        second.kill();
        second.waitForFinished();
        return std::nullopt;
    }
    return second.exitCode();
}

// Hide opens its dialog only while a picture is open (else it beeps).
void expectPictureOpen(RunningProgram& program) {
    input::click(program.at(kHide));
    const auto dialog = program.awaitOtherWindow();
    ASSERT_TRUE(dialog.has_value()) << "no picture is open";
    EXPECT_TRUE(program.x.title(*dialog).startsWith(QStringLiteral("Hide information")));
    input::key("Escape");
    ASSERT_TRUE(waitUntil([&] { return program.otherWindows().empty(); }));
}

// The sockets in the runtime folder the tests give the program.
QStringList channels() {
    const QDir runtime(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")));
    QStringList sockets;
    for (const QString& name : runtime.entryList({QStringLiteral("velmora-*")}, QDir::System | QDir::Files))
        if (!name.endsWith(QStringLiteral(".lock"))) sockets << runtime.filePath(name);
    return sockets;
}

TEST(OneProgram, ASecondStartHandsItsPictureToTheFirstAndEnds) {
    RunningProgram program;
    const QString picture = program.folder(QStringLiteral("picture.bmp"));
    test::writeFile(picture.toStdString(), test::buildBmp({.width = 64, .rows = 64}));
    EXPECT_EQ(startAgain(program, {picture}), 0);
    expectPictureOpen(program);
    EXPECT_EQ(program.x.shownWindowsOf(program.pid()).size(), 1u) << "one machine on the screen";
}

TEST(OneProgram, ASecondStartBringsTheFirstBackOnTheScreen) {
    RunningProgram program;
    program.x.watch();
    input::click(program.at(kMinimize));
    ASSERT_TRUE(program.x.leftTheScreen(program.window(), 5000));
    EXPECT_EQ(startAgain(program, {}), 0);
    EXPECT_TRUE(waitUntil([&] { return !program.x.shownWindowsOf(program.pid()).empty(); }))
        << "the running program did not come back";
}

// The socket a program made, among those of earlier tests.
QStringList channelsSince(const QStringList& before) {
    QStringList made = channels();
    for (const QString& old : before) made.removeAll(old);
    return made;
}

TEST(OneProgram, AKilledProgramDoesNotStopTheNextStart) {
    const QStringList before = channels();
    RunningProgram program;
    ASSERT_EQ(channelsSince(before).size(), 1);
    ::kill(static_cast<pid_t>(program.pid()), SIGKILL);
    ASSERT_TRUE(program.awaitExit().has_value());
    ASSERT_EQ(channelsSince(before).size(), 1) << "the killed program's socket is left behind";

    QProcess next;
    next.start(program.folder(QStringLiteral("velmora")), {});
    ASSERT_TRUE(next.waitForStarted());
    EXPECT_TRUE(waitUntil([&] { return !program.x.shownWindowsOf(next.processId()).empty(); }))
        << "the next start did not come up";
    EXPECT_EQ(next.state(), QProcess::Running);
    next.kill();
    next.waitForFinished();
}

TEST(OneProgram, AnotherUserCannotReachTheChannel) {
    const QStringList before = channels();
    RunningProgram program;
    const QStringList sockets = channelsSince(before);
    ASSERT_EQ(sockets.size(), 1);
    const QByteArray path = QFile::encodeName(sockets.front());
    const auto tryToConnect = [&] {
        return test::runUnprivileged([&]() -> std::string {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            const bool reached = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            const int error = errno;
            ::close(fd);
            return reached ? "reached" : std::strerror(error);
        });
    };
    EXPECT_EQ(tryToConnect(), std::strerror(EACCES)) << "through the runtime folder";
    // Even with the folder open to everyone, the socket itself is the user's alone.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    const auto closed = QFile::permissions(runtime);
    QFile::setPermissions(runtime, closed | QFileDevice::ExeOther);
    EXPECT_EQ(tryToConnect(), std::strerror(EACCES)) << "at the socket";
    QFile::setPermissions(runtime, closed);
}

}  // namespace
}  // namespace velmora::desktop
