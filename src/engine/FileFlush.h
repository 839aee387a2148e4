// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmora {

// Every flush to the disk a save makes goes through here: fdatasync for a file's data, fsync
// for a folder. 0, or the errno value of the failure.
int flushData(int fd);
int flushFolder(int fd);

// For tests only: the nth flush from now on (1: the next one) fails with error without
// flushing; 0 makes none fail.
void failFlushForTest(int nth, int error);

}  // namespace velmora
