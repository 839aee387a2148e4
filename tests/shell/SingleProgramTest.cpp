// SPDX-License-Identifier: GPL-3.0-or-later
// One program at a time: what a second start sends, how warily it is read, and the hand-over
// between two starts in this process.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "shell/HandOverMessage.h"
#include "shell/SingleProgram.h"

namespace velmora::test {
namespace {

// Each list, whether empty, a single path, or non-ASCII paths with spaces, must come back exactly
// as written.
TEST(HandOverMessage, ReadsBackWhatItWrites) {
    const QStringList cases[] = {{}, {"/a.bmp"}, {"/home/u/\u0401\u043B\u043A\u0430 1.bmp", "/tmp/b.BMP", "/c.txt"}};
    for (const QStringList& pictures : cases)
        EXPECT_EQ(readHandOverMessage(handOverMessage(pictures)), std::optional(pictures)) << pictures.join('|').toStdString();
}

TEST(HandOverMessage, ReadsNothingOfAMessageThatIsNotWellFormed) {
    // This is the header line that every well-formed message starts with.
    const QByteArray first = "velmora-open 1\n";
    const struct {
        const char* name;
        QByteArray message;
    } cases[] = {
        {"empty", ""},
        {"another first line", "velmora-open 2\n/a.bmp" + QByteArray(1, '\0')},
        {"a path without its end", first + "/a.bmp"},
        {"a relative path", first + "a.bmp" + QByteArray(1, '\0')},
        {"an option", first + "-platform" + QByteArray(1, '\0')},
        {"an empty path", first + QByteArray(1, '\0')},
        {"a path past the system's limit", first + '/' + QByteArray(5000, 'a') + '\0'},
        {"past the size limit", first + QByteArray(kMaxHandOverBytes, '/')},
    };
    // Every malformed message yields no list at all, never a partial one.
    for (const auto& c : cases) EXPECT_EQ(readHandOverMessage(c.message), std::nullopt) << c.name;
}

class SingleProgramTest : public ::testing::Test {
protected:
    // The runtime folder is made owner-only. The last test shows that a folder others may enter is
    // refused.
    SingleProgramTest() { QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }
    // The temporary folder, and any socket inside it, is removed when the test ends.
    QTemporaryDir runtime;
};

TEST_F(SingleProgramTest, ASecondStartHandsItsPicturesToTheFirst) {
    // The settings path identifies the channel: starts with the same path meet each other, and a
    // different path runs by itself.
    SingleProgram first(QStringLiteral("/p/velmora.ini"), runtime.path());
    ASSERT_EQ(first.start({}), SingleProgram::Start::First);
    // The spy is attached before the second start, so its signal cannot be missed.
    QSignalSpy arrived(&first, &SingleProgram::picturesArrived);

    SingleProgram second(QStringLiteral("/p/velmora.ini"), runtime.path());
    EXPECT_EQ(second.start({"/pictures/a.bmp", "/pictures/b.txt"}), SingleProgram::Start::HandedOver);
    // The pictures arrive through the first program's event loop, which wait() spins for up to
    // five seconds.
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(arrived.at(0).at(0).toStringList(), (QStringList{"/pictures/a.bmp", "/pictures/b.txt"}));

    SingleProgram third(QStringLiteral("/p/velmora.ini"), runtime.path());
    EXPECT_EQ(third.start({}), SingleProgram::Start::HandedOver) << "a start without pictures only asks to be shown";
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(arrived.at(1).at(0).toStringList(), QStringList());

    SingleProgram otherCopy(QStringLiteral("/elsewhere/velmora.ini"), runtime.path());
    EXPECT_EQ(otherCopy.start({}), SingleProgram::Start::First) << "a copy with settings of its own runs by itself";
}

TEST_F(SingleProgramTest, TheFirstToEndLetsTheNextStartBeFirst) {
    {
        SingleProgram first(QStringLiteral("/p/velmora.ini"), runtime.path());
        ASSERT_EQ(first.start({}), SingleProgram::Start::First);
    }
    SingleProgram next(QStringLiteral("/p/velmora.ini"), runtime.path());
    EXPECT_EQ(next.start({}), SingleProgram::Start::First);
}

// A connection to the socket, as a start of another kind would make it.
int connectTo(const QString& socketPath) {
    // The address is zero-filled, so the copied path stays terminated without an explicit null.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // ADD_FAILURE does not stop the test, so the descriptor is returned either way.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "no socket";
    return fd;
}

// A start that stays silent holds nobody up, and one that says too much is cut off unheard.
TEST_F(SingleProgramTest, ASilentOrOverlongStartIsNotHeard) {
    SingleProgram first(QStringLiteral("/p/velmora.ini"), runtime.path());
    ASSERT_EQ(first.start({}), SingleProgram::Start::First);
    QSignalSpy arrived(&first, &SingleProgram::picturesArrived);

    // This connection never sends anything. The second start below must still be heard despite it.
    const int silent = connectTo(first.socketPath());
    const int overlong = connectTo(first.socketPath());
    QByteArray message = handOverMessage({QStringLiteral("/pictures/a.bmp")});
    // The padding takes the message well past twice the size limit.
    message.append(QByteArray(2 * kMaxHandOverBytes, '/'));
    qsizetype delivered = 0;
    std::thread writer([&] {  // more than the socket holds: the program reads as it goes
        while (delivered < message.size()) {
            // MSG_NOSIGNAL turns a send on a closed connection into an error return instead of a
            // SIGPIPE that would end the test process.
            const ssize_t sent = ::send(overlong, message.constData() + delivered,
                                        static_cast<std::size_t>(message.size() - delivered), MSG_NOSIGNAL);
            if (sent <= 0) break;  // cut off
            delivered += sent;
        }
        ::close(overlong);
    });

    SingleProgram second(QStringLiteral("/p/velmora.ini"), runtime.path());
    EXPECT_EQ(second.start({"/pictures/b.bmp"}), SingleProgram::Start::HandedOver);
    ASSERT_TRUE(arrived.wait(5000));
    // Waiting another half second makes sure no second signal arrives from the overlong
    // connection.
    EXPECT_FALSE(arrived.wait(500)) << "the overlong start was heard";
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(arrived.at(0).at(0).toStringList(), QStringList{"/pictures/b.bmp"});
    writer.join();
    // The writer got less than the whole message through, which shows the program closed the
    // connection before reading it all.
    EXPECT_LT(delivered, message.size()) << "the overlong start was read to its end";
    ::close(silent);
}

TEST_F(SingleProgramTest, AFolderOthersMayEnterIsNoChannel) {
    // Adding ExeOther lets others enter the folder.
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ExeOther);
    SingleProgram program(QStringLiteral("/p/velmora.ini"), runtime.path());
    // Such a start runs Alone, and the check below confirms it leaves the folder empty.
    EXPECT_EQ(program.start({}), SingleProgram::Start::Alone);
    EXPECT_TRUE(QDir(runtime.path()).isEmpty());
}

}  // namespace
}  // namespace velmora::test
