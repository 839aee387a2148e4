// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ByteBuffer.h"
#include "engine/ByteSource.h"
#include "engine/ReadLease.h"
#include "engine/TemporaryFile.h"

namespace velmora {

// The file itself (device and inode) and what changes with its content: size and
// modification time. The change time is not part of it: a new permission, link or access time
// (chmod, ln, touch -a) moves it without touching a byte.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileIdentity of(const struct stat& st);
    friend bool operator==(const FileIdentity& a, const FileIdentity& b);
};

// A regular file held open for reading parts of it later. Only regular files open: a device,
// FIFO or socket is refused at once instead of blocking. Every read checks afterwards that
// the file is still the version that was opened, and a changed or shortened file raises
// FileChangedError; an unreadable one "Stream read error".
//
// Every range read is fingerprinted. When the change time moves while size and modification
// time stay, the ranges read so far are read again: the same bytes mean a new permission,
// link or access time, and reading goes on; others mean a rewrite whose time was put back.
// Time stamps also miss a write that was under way when the file was opened (its time was set
// when it began), so verifyContent() reads every range again: a save built from the file
// checks that it is one version of it. Where the system granted a read lease on the file and
// nobody has opened it for writing since, nothing can have changed and nothing is read again.
class SourceFile : public ByteSource {
public:
    explicit SourceFile(const std::string& fileName);  // "Cannot open file <name>"
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    ~SourceFile() override;

    std::uint64_t size() const override { return static_cast<std::uint64_t>(identity_.size); }
    void readAt(std::uint64_t offset, std::span<std::uint8_t> into) const override;
    // Raises FileChangedError unless every range read so far still holds the same bytes.
    void verifyContent() const;
    // Copies up to `length` bytes from `offset` to fd's current position inside the kernel,
    // only while the read lease holds (which then proves them unchanged without a
    // fingerprint); how many it copied: 0 without the lease or where the kernel cannot.
    std::uint64_t copyUnderLease(std::uint64_t offset, std::uint64_t length, int fd) const;
    bool leaseHeld() const { return lease_->held(); }
    // Raises FileChangedError unless the file's range still holds what fd holds at fdOffset.
    void verifyCopy(std::uint64_t offset, std::uint64_t length, int fd, std::uint64_t fdOffset) const;
    FileKey key() const { return {identity_.device, identity_.inode}; }
    // Whether the name the file was opened by now leads to another file, which is key
    // (a newer version saved the usual way: written anew and renamed over the name).
    bool nameNowLeadsTo(const FileKey& key) const;

private:
    struct ReadRange {
        std::uint64_t offset;
        std::size_t length;
        std::uint64_t hash;
    };
    // How many bytes pread gave, up to into.size(); "Stream read error" on a failed read.
    std::size_t readUpTo(std::uint64_t offset, std::span<std::uint8_t> into) const;
    void checkUnchanged() const;
    void verifyRangesRead() const;

    std::string openedAs_;
    int fd_ = -1;
    std::optional<ReadLease> lease_;
    FileIdentity identity_;
    mutable timespec changed_{};
    mutable std::vector<ReadRange> readRanges_;
    mutable std::unique_ptr<std::uint8_t[]> verifyBuffer_;
};

// Reads a whole regular file of at most maxBytes bytes; anything else (missing, unreadable,
// larger, a folder, a device, a FIFO) raises "Cannot open file <name>" with the reason.
ByteBuffer readWholeFile(const std::string& fileName, std::uint64_t maxBytes);

// The file being written by writeFileAtomically. A failed write raises an error that
// becomes "Cannot create file <name>".
class OutputFile {
public:
    explicit OutputFile(int fd) : fd_(fd) {}
    void write(std::span<const std::uint8_t> bytes);
    // Copies a range of the source file: inside the kernel while the source's lease holds,
    // else through a buffer that fingerprints every byte on the way.
    void copyFrom(const SourceFile& source, std::uint64_t offset, std::uint64_t length);
    // The contents come from source, read now or earlier: the file gets its name only if the
    // source still holds every byte read from it (FileChangedError otherwise).
    void buildsOn(const SourceFile& source);
    // Called by writeFileAtomically before the file gets its name.
    void verifySources() const;
    const std::vector<const SourceFile*>& sources() const { return sources_; }

private:
    // A range the kernel copied under the source's lease, at outOffset in this file.
    struct KernelCopy {
        const SourceFile* source;
        std::uint64_t offset;
        std::uint64_t length;
        std::uint64_t outOffset;
    };

    int fd_;
    std::vector<const SourceFile*> sources_;
    std::vector<KernelCopy> kernelCopies_;
    std::unique_ptr<std::uint8_t[]> copyBuffer_;
};

// Writes contents through writeContents straight to an open descriptor, such as standard
// output, which cannot be replaced atomically: a failure part way leaves what was written.
// Contents built on a source file that changed meanwhile raise FileChangedError after they were
// written; a failed write raises failureMessage with the system's reason.
void writeToDescriptor(int fd, const std::string& failureMessage, const std::function<void(OutputFile&)>& writeContents);

// Writes fileName's new contents through writeContents, so that nothing is ever lost:
// - the bytes go to a temporary file in the same folder (unnamed where the file system
//   allows), reach the disk, and only then replace the target in one rename, after which the
//   folder is flushed too: a failed, interrupted or power-cut save leaves the old file or the
//   new one, never a mix, and no temporary file behind;
// - contents built on a source file that changed meanwhile are never placed, nor is a file
//   whose name came to lead elsewhere during the save (another program saved a newer version
//   over it, or created it): FileChangedError, and the other version stays;
// - a symbolic link is followed, a dangling one too: its target is written;
// - an existing target keeps its permissions, owner and group; one that this user may not
//   write, that belongs to another user (and this is not root), or that is not a regular file
//   (a folder, device, FIFO, socket) is refused and left as it is. Where the group cannot be
//   kept (the user's own file of a group they are not in), the new file has the user's group
//   and gives that group no more than the old file gave everyone else;
// - afterwards, what killed saves left in the folder goes (see removeStaleTemporaryFiles).
// A refusal or failed write raises "Cannot create file <name>" with the system's reason; an
// EngineError raised by writeContents itself (a source that cannot be read) passes through.
void writeFileAtomically(const std::string& fileName, const std::function<void(OutputFile&)>& writeContents,
                         TemporaryKind temporaryKind = TemporaryKind::UnnamedWherePossible);

}  // namespace velmora
