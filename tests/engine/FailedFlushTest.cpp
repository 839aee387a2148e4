// SPDX-License-Identifier: GPL-3.0-or-later
// A save whose flush to the disk fails reports the failure and never passes off a file the
// disk may not hold as saved.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "engine/EngineError.h"
#include "engine/FileFlush.h"
#include "engine/FileIo.h"
#include "support/BmpBuilder.h"

namespace velmora {
namespace {

const test::Bytes kOld = {'o', 'l', 'd'};
const test::Bytes kNew = {'n', 'e', 'w', '!'};

struct FailingFlush {
    int nth;             // which flush of the save fails
    const char* which;
    test::Bytes target;  // what the name holds afterwards
};

// The file's data is flushed before the rename, which a failure there never reaches; the
// folder after it, when the complete new file already has the name.
TEST(FailedFlush, EachFlushOfASaveThatFailsFailsTheSave) {
    for (const FailingFlush& c : {FailingFlush{1, "the data", kOld}, FailingFlush{2, "the folder", kNew}}) {
        SCOPED_TRACE(c.which);
        test::TempDir dir;
        const std::string target = dir.path("out.bmp");
        test::writeFile(target, kOld);
        failFlushForTest(c.nth, EIO);
        try {
            writeFileAtomically(target, [](OutputFile& out) { out.write(kNew); });
            ADD_FAILURE() << "a save whose flush failed reported success";
        } catch (const EngineError& e) {
            EXPECT_EQ(std::string(e.what()), messages::cannotCreateFile(target));
            EXPECT_EQ(e.reason(), systemReason(EIO));
        }
        failFlushForTest(0, 0);
        EXPECT_EQ(test::readFile(target), c.target);
        EXPECT_EQ(test::namesIn(dir.path("")), std::set<std::string>{"out.bmp"});
    }
}

// The table above names every flush a save makes: a third one would have gone unchecked.
TEST(FailedFlush, ASaveFlushesTwice) {
    test::TempDir dir;
    const std::string target = dir.path("out.bmp");
    failFlushForTest(3, EIO);
    writeFileAtomically(target, [](OutputFile& out) { out.write(kNew); });
    failFlushForTest(0, 0);
    EXPECT_EQ(test::readFile(target), kNew);
}

}  // namespace
}  // namespace velmora
