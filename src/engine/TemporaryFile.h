// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <system_error>
#include <vector>

namespace velmora {

// How a save's temporary file is made. Unnamed files (O_TMPFILE) cannot be left behind by
// anything, not even SIGKILL, and get a name only for the instant before the rename; file
// systems without them (FAT, some network file systems), and a system without /proc whose
// kernel does not let the program name a file from its descriptor, get a short recognisable
// name for the whole save instead, which tests can also ask for.
enum class TemporaryKind { UnnamedWherePossible, Named };

// Raised by TemporaryFile with the errno value of the call that failed.
struct SystemCallFailed : std::system_error {
    explicit SystemCallFailed(int code) : std::system_error(code, std::generic_category()), error(code) {}
    int error;
};

// A file by device and inode, whatever its names.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileKey&, const FileKey&) = default;
};

// What a placement may do to a file that already has the target's name.
enum class Placement { ReplaceExisting, NeverReplace };

// A new file in a folder that becomes a given name only at the end. A named temporary file is
// called ".velmora-" + 16 letters + ".tmp" whatever the target's name, so a target with the
// longest name the system allows still saves; the last 4 letters check the first 12, so no
// name a person picks passes for one. While it has a name it is locked, marked with an
// extended attribute where the file system keeps them, and listed for removal on SIGINT,
// SIGTERM and SIGHUP (see InterruptCleanup.h). Destroying a file that was never placed
// removes it.
class TemporaryFile {
public:
    // mode: the permissions a new file gets before the umask. Raises SystemCallFailed.
    TemporaryFile(int folder, unsigned mode, TemporaryKind kind);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    int descriptor() const { return fd_; }
    FileKey key() const;
    // Gives the file the name target in the folder in one step, replacing a file of that name
    // only when asked to (SystemCallFailed{EEXIST} otherwise). Raises SystemCallFailed.
    void placeAs(const std::string& target, Placement placement);

private:
    // Links the unnamed file under name; 0 or the errno value.
    int linkUnnamed(const std::string& name) const;
    // Gives the unnamed file a short-lived name of its own.
    void nameUnnamed();

    int folder_;
    int fd_ = -1;
    std::string name_;  // empty while the file has no name
    int interruptSlot_ = -1;
};

// True for the names TemporaryFile gives.
bool isTemporaryFileName(const std::string& name);

// Removes from the folder what killed saves left behind, and only that: a file with a
// temporary name and the mark (where the file system keeps marks), a regular file with one
// link, owned by this process's user, locked by no live save, and none of spare (the files a
// save reads or has just written). Links are never followed.
void removeStaleTemporaryFiles(int folder, const std::vector<FileKey>& spare);

}  // namespace velmora
