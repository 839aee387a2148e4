// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "engine/InterruptCleanup.h"

namespace velmora {

namespace {

constexpr std::string_view kPrefix = ".velmora-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomLetters = 12;
constexpr std::size_t kCheckLetters = 4;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;
// The mark a named temporary file carries while it has its temporary name; its value is that
// name, so a mark copied along with a file elsewhere does not count.
constexpr const char* kMarkAttribute = "user.velmora.temporary";

// Keeps SIGINT, SIGTERM and SIGHUP waiting while a file gets a name and is listed for the
// handlers, so that no interrupt falls between the two.
class BlockedInterrupts {
public:
    BlockedInterrupts() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
        ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
    }
    BlockedInterrupts(const BlockedInterrupts&) = delete;
    BlockedInterrupts& operator=(const BlockedInterrupts&) = delete;
    ~BlockedInterrupts() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

private:
    sigset_t saved_;
};

// FNV-1a over the random letters, written in the same letters.
std::string checkLetters(std::string_view randomLetters) {
    std::uint32_t hash = 2166136261u;
    for (const char c : randomLetters) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    std::string check;
    for (std::size_t i = 0; i < kCheckLetters; ++i, hash /= kLetters.size()) check += kLetters[hash % kLetters.size()];
    return check;
}

std::string randomName() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        bits = static_cast<std::uint64_t>(std::time(nullptr)) * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(::getpid());
    }
    bits += counter.fetch_add(0x9E3779B97F4A7C15u);
    std::string name(kPrefix);
    for (std::size_t i = 0; i < kRandomLetters; ++i, bits /= kLetters.size()) name += kLetters[bits % kLetters.size()];
    name += checkLetters(std::string_view(name).substr(kPrefix.size()));
    return name.append(kSuffix);
}

void mark(int fd, const std::string& name) { ::fsetxattr(fd, kMarkAttribute, name.data(), name.size(), 0); }

// A file system without extended attributes cannot carry the mark; the name and the owner
// must do there.
bool carriesMark(int fd, const std::string& name) {
    std::string value(name.size() + 1, '\0');
    const ssize_t length = ::fgetxattr(fd, kMarkAttribute, value.data(), value.size());
    if (length < 0) return errno == ENOTSUP;
    return value.substr(0, static_cast<std::size_t>(length)) == name;
}

// An unnamed file is named through its /proc entry, which works for every user.
bool procEntriesAvailable() {
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

// Without /proc, an unnamed file may still be named straight from its descriptor: recent
// kernels let the program that opened it, older ones only a program with CAP_DAC_READ_SEARCH.
// Tried once, on an empty unnamed file of its own
// (an unnamed file that had a name once can never get one again); the answer holds for the
// process.
bool canNameDirectly(int folder) {
    enum : int { kUnknown, kYes, kNo };
    static std::atomic<int> known{kUnknown};
    if (known != kUnknown) return known == kYes;
    const int probe = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0) return false;
    const BlockedInterrupts blocked;
    const std::string name = randomName();
    const bool named = ::linkat(probe, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
    const int error = errno;
    if (named) ::unlinkat(folder, name.c_str(), 0);
    ::close(probe);
    if (named || error == ENOENT || error == EPERM) known = named ? kYes : kNo;  // a taken name tells nothing
    return named;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether name in the folder is still the file open as fd: a sweeping save may have found it
// unlocked in the instant between its creation and its lock, and removed it.
bool stillNamed(int folder, const std::string& name, int fd) {
    struct stat byName {}, byDescriptor {};
    return ::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &byDescriptor) == 0 &&
           sameFile(byName, byDescriptor);
}

// O_TMPFILE is missing from the file system (or from an old kernel, which sees a folder).
bool unnamedFilesUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// 0 or the errno value; EEXIST when target exists.
int renameWithoutReplacing(int folder, const std::string& from, const std::string& target) {
    if (::renameat2(folder, from.c_str(), folder, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
    // A file system that cannot refuse in the rename itself gets the look just before it.
    struct stat st {};
    if (::fstatat(folder, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(folder, from.c_str(), folder, target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool isTemporaryFileName(const std::string& name) {
    if (name.size() != kPrefix.size() + kRandomLetters + kCheckLetters + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return false;
    const std::string_view letters = std::string_view(name).substr(kPrefix.size(), kRandomLetters + kCheckLetters);
    return letters.find_first_not_of(kLetters) == std::string_view::npos &&
           letters.substr(kRandomLetters) == checkLetters(letters.substr(0, kRandomLetters));
}

// A file is checked by its name first, so that a device or FIFO is never opened, and by its
// descriptor after, in case the name changed in between; the name is checked once more just
// before it goes.
void removeStaleTemporaryFiles(int folder, const std::vector<FileKey>& spare) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    const auto leftBehind = [&](const struct stat& st) {
        return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid() &&
               std::find(spare.begin(), spare.end(), FileKey{st.st_dev, st.st_ino}) == spare.end();
    };
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat byName {};
        if (!isTemporaryFileName(name) || ::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) != 0 ||
            !leftBehind(byName))
            continue;
        const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && leftBehind(st) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && carriesMark(fd, name) &&
            stillNamed(folder, name, fd))
            ::unlinkat(folder, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Open for reading too: what the kernel copied into it may have to be read back and compared.
TemporaryFile::TemporaryFile(int folder, unsigned mode, TemporaryKind kind) : folder_(folder) {
    if (kind == TemporaryKind::UnnamedWherePossible) {
        fd_ = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX);  // held through the moment it has a temporary name
            if (procEntriesAvailable() || canNameDirectly(folder)) return;
            ::close(fd_);
            fd_ = -1;
        } else if (!unnamedFilesUnsupported(errno)) {
            throw SystemCallFailed{errno};
        }
    }
    const BlockedInterrupts blocked;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = randomName();
        fd_ = ::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX);  // tells a sweeping save that this file is alive
            mark(fd_, name);
            if (!stillNamed(folder, name, fd_)) {
                ::close(fd_);
                fd_ = -1;
                continue;
            }
            name_ = std::move(name);
            interruptSlot_ = listForInterrupt(folder_, name_.c_str());
            return;
        }
        if (errno != EEXIST) throw SystemCallFailed{errno};
    }
    throw SystemCallFailed{EEXIST};
}

TemporaryFile::~TemporaryFile() {
    if (!name_.empty()) {
        unlistForInterrupt(interruptSlot_);
        ::unlinkat(folder_, name_.c_str(), 0);
    }
    if (fd_ >= 0) ::close(fd_);
}

int TemporaryFile::linkUnnamed(const std::string& name) const {
    if (!procEntriesAvailable()) return ::linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

FileKey TemporaryFile::key() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw SystemCallFailed{errno};
    return {st.st_dev, st.st_ino};
}

void TemporaryFile::nameUnnamed() {
    const BlockedInterrupts blocked;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = randomName();
        mark(fd_, name);
        const int linkError = linkUnnamed(name);
        if (linkError == 0) {
            name_ = std::move(name);
            interruptSlot_ = listForInterrupt(folder_, name_.c_str());
            return;
        }
        if (linkError != EEXIST) throw SystemCallFailed{linkError};
    }
    throw SystemCallFailed{EEXIST};
}

void TemporaryFile::placeAs(const std::string& target, Placement placement) {
    if (name_.empty()) {
        // Where nothing has the name yet, linking creates it in one step, with no name between.
        const int error = linkUnnamed(target);
        if (error == 0) return;
        if (error != EEXIST || placement == Placement::NeverReplace) throw SystemCallFailed{error};
        nameUnnamed();  // a short-lived name, which the rename below replaces the target with
    }
    const int error = placement == Placement::NeverReplace ? renameWithoutReplacing(folder_, name_, target)
                                                           : (::renameat(folder_, name_.c_str(), folder_, target.c_str()) == 0 ? 0 : errno);
    if (error != 0) throw SystemCallFailed{error};
    unlistForInterrupt(interruptSlot_);
    name_.clear();
    // The mark goes once the file has its real name: until then a killed save leaves a file
    // the next save may recognise and remove.
    ::fremovexattr(fd_, kMarkAttribute);
}

}  // namespace velmora
