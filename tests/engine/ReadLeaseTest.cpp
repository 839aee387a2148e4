// SPDX-License-Identifier: GPL-3.0-or-later
// A source file's read lease spares the save its second read where the system grants it, and
// never weakens the check: a writer's open breaks it at once, and where it is refused the
// bytes are read again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>

#include "engine/EngineError.h"
#include "engine/FileIo.h"
#include "support/BmpBuilder.h"
#include "support/FileClock.h"
#include "support/Unprivileged.h"

namespace velmora {
namespace {

constexpr std::size_t kSourceBytes = 3 * 1024 * 1024;

// Bytes this process has read through system calls so far.
std::uint64_t bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// What verifyContent read, in bytes, of a source read whole just before.
std::uint64_t bytesReadByTheCheck(const std::string& path) {
    const SourceFile source(path);
    test::Bytes bytes(source.size());
    source.readAt(0, bytes);
    const std::uint64_t before = bytesReadSoFar();
    source.verifyContent();
    return bytesReadSoFar() - before;
}

// Whether the file system under path grants this process a read lease at all.
bool leasesGranted(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool granted = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    if (fd >= 0) ::close(fd);
    return granted;
}

class ReadLeaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(source, test::Bytes(kSourceBytes, 0x11));
        test::waitUntilTheClockPasses(source);
    }
    test::TempDir dir;
    const std::string source = dir.path("source.bmp");
};

TEST_F(ReadLeaseTest, AHeldLeaseSparesTheSecondRead) {
    if (!leasesGranted(source)) GTEST_SKIP() << "this file system grants no leases";
    EXPECT_LT(bytesReadByTheCheck(source), kSourceBytes);
}

// Another user's file: the lease is refused, and the check reads every byte again.
TEST_F(ReadLeaseTest, WhereTheLeaseIsRefusedTheBytesAreReadAgain) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs a file of another user";
    test::giveToUnprivilegedUser(dir.path(""));
    ASSERT_EQ(::chmod(source.c_str(), 0644), 0);
    const std::string outcome = test::runUnprivileged([&] {
        ::prctl(PR_SET_DUMPABLE, 1);  // lets this process read its own /proc entry again
        if (leasesGranted(source)) return std::string("a lease on another user's file");
        return std::string(bytesReadByTheCheck(source) >= kSourceBytes ? "read again" : "not read again");
    });
    EXPECT_EQ(outcome, "read again");
}

// A writer opens the file while the lease holds: the open does not wait for the lease's
// break time, the process lives on, and the rewrite is caught though size and time are put
// back.
TEST_F(ReadLeaseTest, AWriterBreaksTheLeaseAtOnceAndTheRewriteIsCaught) {
    const SourceFile file(source);
    test::Bytes bytes(file.size());
    file.readAt(0, bytes);
    auto rewrite = std::async(std::launch::async, [&] { test::rewriteInPlaceKeepingSizeAndTime(source, 0x22); });
    ASSERT_EQ(rewrite.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the writer waited for the lease";
    rewrite.get();
    EXPECT_THROW(file.verifyContent(), FileChangedError);
}

}  // namespace
}  // namespace velmora
