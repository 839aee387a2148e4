// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/ContentHash.h"
#include "engine/EngineError.h"
#include "engine/FileFlush.h"

namespace velmora {

namespace {

// Raised inside a save and turned into "Cannot create file" by writeFileAtomically.
struct WriteFailed : std::runtime_error {
    explicit WriteFailed(const std::string& reason) : std::runtime_error(reason) {}
};

[[noreturn]] void failWrite(int error) { throw WriteFailed{systemReason(error)}; }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Why a file that exists cannot be opened as a regular file.
std::string notRegularReason(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? systemReason(EISDIR) : messages::kNotARegularFile;
}

// The name is looked at first, so that a device or FIFO is never opened at all (opening one
// can block or act); the descriptor is looked at again in case the name changed in between.
// O_NONBLOCK keeps even that open from waiting for a writer.
int openRegularFile(const std::string& fileName, struct stat& st) {
    const auto refuse = [&](std::string reason) { return EngineError(messages::cannotOpenFile(fileName), std::move(reason)); };
    if (::stat(fileName.c_str(), &st) != 0) throw refuse(systemReason(errno));
    if (!S_ISREG(st.st_mode)) throw refuse(notRegularReason(st));
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw refuse(systemReason(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw refuse(messages::kNotARegularFile);
    }
    return fd;
}

// A source file is fingerprinted in pieces of this size, which a save copies through a buffer
// of the same size.
constexpr std::size_t kFingerprintBytes = std::size_t{1} << 20;

// A buffer for one fingerprinted piece, made once and not zeroed: every use fills it first.
std::unique_ptr<std::uint8_t[]> pieceBuffer() { return std::make_unique_for_overwrite<std::uint8_t[]>(kFingerprintBytes); }

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The file a save writes: fileName itself or, through any chain of symbolic links, the name
// the last link points to, which need not exist yet.
std::filesystem::path throughLinks(const std::string& fileName) {
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40;  // the system's own limit on a chain of links
    fs::path path(fileName);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) failWrite(ec.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    failWrite(ELOOP);
}

// What the save must keep of the file it replaces. Refuses a target that is not a regular
// file or that this user may not write: the rename would replace it regardless.
std::optional<struct stat> checkExistingTarget(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return std::nullopt;
        failWrite(errno);
    }
    if (!S_ISREG(st.st_mode)) throw WriteFailed{notRegularReason(st)};
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0) failWrite(errno);
    return st;
}

// The new file takes the old one's owner, group and permissions before it gets its name.
// Only root may give a file to another user; anyone else would take the file over, so the
// save is refused instead. A user may own a file of a group they are not in, which they cannot
// give a new file: the new file then has the user's group, which gets no more than the old file
// gave everyone else (nobody gains access), and no set-group-id bit.
void keepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) failWrite(errno);
    mode_t mode = old.st_mode & 07777;
    if (now.st_uid != old.st_uid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            if (errno == EPERM) throw WriteFailed{messages::kOwnerNotKept};
            failWrite(errno);
        }
    } else if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        if (errno != EPERM) failWrite(errno);
        const mode_t othersMayDo = mode & S_IRWXO;
        mode = (mode & ~(S_IRWXG | S_ISGID)) | ((mode & S_IRWXG) & (othersMayDo << 3));
    }
    if (::fchmod(fd, mode) != 0) failWrite(errno);  // after fchown, which clears set-id bits
}

// Just before the rename: the name must still lead to the file the save found there, and
// never to a newer version of a source saved over the source's own name (written anew and
// renamed over it, before or during the save), which the rename would throw away.
void checkTargetUnchanged(int folder, const std::string& name, const std::optional<struct stat>& existing,
                          const OutputFile& file) {
    struct stat now {};
    const bool present = ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (!present && errno != ENOENT) failWrite(errno);
    if (present != existing.has_value()) throw FileChangedError();
    if (!present) return;
    const FileKey key{now.st_dev, now.st_ino};
    if (!(key == FileKey{existing->st_dev, existing->st_ino})) throw FileChangedError();
    for (const SourceFile* source : file.sources())
        if (!(source->key() == key) && source->nameNowLeadsTo(key)) throw FileChangedError();
}

// The files a sweep of the folder must leave: what the save read and what it wrote.
std::vector<FileKey> filesOfTheSave(const OutputFile& file, const TemporaryFile& temporary) {
    std::vector<FileKey> keys{temporary.key()};
    for (const SourceFile* source : file.sources()) keys.push_back(source->key());
    return keys;
}

// A folder may let this user add files without letting them list it (mode -wx); it is then
// held only as a place to work in, which cannot be flushed.
int openFolder(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Some file systems cannot flush a folder, nor can a folder held as a place; the rename is then
// as durable as the system makes it.
bool folderFlushUnsupported(int error) { return error == EINVAL || error == EOPNOTSUPP || error == EROFS || error == EBADF; }

// The output's bytes are all written before this starts, so its sources are checked while the
// disk takes them: a check that passes still proves the file one version of each source. A
// changed source is reported before a failed flush; either fails the save.
void flushWhileCheckingSources(int fd, const OutputFile& file) {
    int flushError = 0;
    {
        std::optional<std::jthread> flush;
        try {
            flush.emplace([&] { flushError = flushData(fd); });
        } catch (const std::system_error&) {
            flushError = flushData(fd);  // no thread to be had: one after the other
        }
        file.verifySources();
    }
    if (flushError != 0) failWrite(flushError);
}

}  // namespace

FileIdentity FileIdentity::of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && sameTime(a.modified, b.modified);
}

ByteBuffer readWholeFile(const std::string& fileName, std::uint64_t maxBytes) {
    const SourceFile file(fileName);
    if (file.size() > maxBytes) throw EngineError(messages::cannotOpenFile(fileName), messages::kFileTooLarge);
    ByteBuffer buffer(static_cast<std::size_t>(file.size()));
    file.readAt(0, buffer.span());
    return buffer;
}

SourceFile::SourceFile(const std::string& fileName) : openedAs_(fileName) {
    struct stat st {};
    fd_ = openRegularFile(fileName, st);
    lease_.emplace(fd_);  // before the first read, which it then covers
    identity_ = FileIdentity::of(st);
    changed_ = st.st_ctim;
}

SourceFile::~SourceFile() {
    lease_.reset();
    ::close(fd_);
}

bool SourceFile::nameNowLeadsTo(const FileKey& key) const {
    struct stat st {};
    return ::stat(openedAs_.c_str(), &st) == 0 && FileKey{st.st_dev, st.st_ino} == key;
}

void SourceFile::checkUnchanged() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !(FileIdentity::of(st) == identity_)) throw FileChangedError();
    if (!sameTime(st.st_ctim, changed_)) {
        verifyRangesRead();
        changed_ = st.st_ctim;
    }
}

std::size_t SourceFile::readUpTo(std::uint64_t offset, std::span<std::uint8_t> into) const {
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = ::pread(fd_, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw EngineError(messages::kStreamReadError, systemReason(errno));
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// Checked after reading, so that a change made while the bytes were read is caught too.
void SourceFile::readAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
    const std::size_t done = readUpTo(offset, into);
    checkUnchanged();
    if (done < into.size()) throw EngineError(messages::kStreamReadError);
    for (std::size_t at = 0; at < into.size(); at += kFingerprintBytes) {
        const auto piece = into.subspan(at, std::min(kFingerprintBytes, into.size() - at));
        readRanges_.push_back({offset + at, piece.size(), contentHash(piece)});
    }
}

// A lease that held since before the first read proves them unchanged without reading.
void SourceFile::verifyRangesRead() const {
    if (lease_->held() || readRanges_.empty()) return;
    if (!verifyBuffer_) verifyBuffer_ = pieceBuffer();
    for (const ReadRange& range : readRanges_) {
        const std::span<std::uint8_t> piece(verifyBuffer_.get(), range.length);
        if (readUpTo(range.offset, piece) != range.length || contentHash(piece) != range.hash) throw FileChangedError();
    }
}

void SourceFile::verifyContent() const {
    verifyRangesRead();
    checkUnchanged();
}

std::uint64_t SourceFile::copyUnderLease(std::uint64_t offset, std::uint64_t length, int fd) const {
    if (!lease_->held()) return 0;
    std::uint64_t done = 0;
    loff_t from = static_cast<loff_t>(offset);
    while (done < length) {
        const ssize_t copied = ::copy_file_range(fd_, &from, fd, nullptr, static_cast<std::size_t>(length - done), 0);
        if (copied < 0 && errno == EINTR) continue;
        if (copied <= 0) break;  // not here (a pipe, another kind of file system) or cut short: the buffer goes on
        done += static_cast<std::uint64_t>(copied);
    }
    return done;
}

// Only when the lease broke during the save: the output's bytes are fixed, so equal bytes
// prove the copy one version of the file.
void SourceFile::verifyCopy(std::uint64_t offset, std::uint64_t length, int fd, std::uint64_t fdOffset) const {
    if (!verifyBuffer_) verifyBuffer_ = pieceBuffer();
    const std::unique_ptr<std::uint8_t[]> copied = pieceBuffer();
    for (std::uint64_t at = 0; at < length; at += kFingerprintBytes) {
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(kFingerprintBytes, length - at));
        if (readUpTo(offset + at, {verifyBuffer_.get(), part}) != part ||
            ::pread(fd, copied.get(), part, static_cast<off_t>(fdOffset + at)) != static_cast<ssize_t>(part) ||
            std::memcmp(verifyBuffer_.get(), copied.get(), part) != 0)
            throw FileChangedError();
    }
}

void OutputFile::write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) failWrite(errno);
        if (written == 0) failWrite(EIO);
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

void OutputFile::copyFrom(const SourceFile& source, std::uint64_t offset, std::uint64_t length) {
    if (offset > source.size() || length > source.size() - offset) throw EngineError(messages::kStreamReadError);
    buildsOn(source);
    // A copy in the kernel can be checked against the output only where that can be read back.
    const off_t at = (::fcntl(fd_, F_GETFL) & O_ACCMODE) == O_RDWR ? ::lseek(fd_, 0, SEEK_CUR) : -1;
    if (at >= 0) {
        const std::uint64_t copied = source.copyUnderLease(offset, length, fd_);
        if (copied > 0) kernelCopies_.push_back({&source, offset, copied, static_cast<std::uint64_t>(at)});
        offset += copied;
        length -= copied;
    }
    if (!copyBuffer_) copyBuffer_ = pieceBuffer();
    while (length > 0) {
        const std::span part(copyBuffer_.get(), static_cast<std::size_t>(std::min<std::uint64_t>(length, kFingerprintBytes)));
        source.readAt(offset, part);
        write(part);
        offset += part.size();
        length -= part.size();
    }
}

void OutputFile::buildsOn(const SourceFile& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void OutputFile::verifySources() const {
    for (const KernelCopy& copy : kernelCopies_)
        if (!copy.source->leaseHeld()) copy.source->verifyCopy(copy.offset, copy.length, fd_, copy.outOffset);
    for (const SourceFile* source : sources_) source->verifyContent();
}

void writeFileAtomically(const std::string& fileName, const std::function<void(OutputFile&)>& writeContents,
                         TemporaryKind temporaryKind) {
    try {
        if (fileName.empty()) failWrite(ENOENT);
        const std::filesystem::path target = throughLinks(fileName);
        const std::string name = target.filename().string();
        if (name.empty() || name == "." || name == "..") failWrite(EISDIR);
        const std::string folderName = target.has_parent_path() ? target.parent_path().string() : ".";
        const Descriptor folder(openFolder(folderName));
        if (folder.get() < 0) failWrite(errno);
        const std::optional<struct stat> existing = checkExistingTarget(folder.get(), name);

        TemporaryFile temporary(folder.get(), 0666, temporaryKind);
        if (existing) keepOwnerAndMode(temporary.descriptor(), *existing);
        OutputFile file(temporary.descriptor());
        writeContents(file);
        // The data is on the disk before the name points to it, and the name after that. The
        // sources are checked last, so that one rewritten at any moment of the save is caught.
        flushWhileCheckingSources(temporary.descriptor(), file);
        checkTargetUnchanged(folder.get(), name, existing, file);
        const std::vector<FileKey> spare = filesOfTheSave(file, temporary);
        try {
            temporary.placeAs(name, existing ? Placement::ReplaceExisting : Placement::NeverReplace);
        } catch (const SystemCallFailed& failure) {
            if (failure.error == EEXIST && !existing) throw FileChangedError();  // created meanwhile
            throw;
        }
        if (const int error = flushFolder(folder.get()); error != 0 && !folderFlushUnsupported(error)) failWrite(error);
        removeStaleTemporaryFiles(folder.get(), spare);
    } catch (const WriteFailed& failure) {
        throw EngineError(messages::cannotCreateFile(fileName), failure.what());
    } catch (const SystemCallFailed& failure) {
        throw EngineError(messages::cannotCreateFile(fileName), systemReason(failure.error));
    }
}

void writeToDescriptor(int fd, const std::string& failureMessage, const std::function<void(OutputFile&)>& writeContents) {
    try {
        OutputFile file(fd);
        writeContents(file);
        file.verifySources();
    } catch (const WriteFailed& failure) {
        throw EngineError(failureMessage, failure.what());
    }
}

}  // namespace velmora
