// Writing a file through a hidden temporary file, a flush and a rename, or
// in place where the folder takes no new file.
#include "core/state/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/regular_file.h"

namespace korvel::core {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = ".tmp";
// Before the process id in a temporary file's name: it tells our temporary
// files from those of other programs, which often name theirs
// ".<name>.<process id>.tmp" too and may hold no lock on them while they
// write them.
constexpr std::string_view kTemporaryMarker = ".korvelgas-";
// Times a temporary file is made again when a clean-up removed it before its lock was taken.
constexpr int kTemporaryFileTries = 3;

constexpr std::size_t Digits(pid_t number) { return number < 10 ? 1 : 1 + Digits(number / 10); }

// What a temporary file's name adds to the file's name it holds: the
// leading point, the marker, the largest process id, the suffix.
constexpr std::size_t kTemporaryNameExtra =
    1 + kTemporaryMarker.size() + Digits(platform::kLargestProcessId) + kTemporarySuffix.size();

// Marks where a shortened name's digest begins.
constexpr char kDigestMark = '~';

// The folder refused the temporary file, for want of permission or because
// it lies on a read-only file system.
bool FolderRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

std::function<void(const fs::path&)>& InPlaceWriteNotice()
{
    static std::function<void(const fs::path&)> notice;
    return notice;
}

// Rewrites the existing `file` in place: one write from its start, the
// length cut to the new contents, fsync. False, with errno set, when the
// file cannot be opened for writing or the rewrite fails.
bool RewriteInPlace(const fs::path& file, std::string_view bytes)
{
    platform::FileDescriptor fd(platform::OpenRegularFile(file.c_str(), O_WRONLY | O_NOFOLLOW));
    if (!fd.IsOpen()) return false;
    return platform::WriteAt(fd.Get(), 0, bytes.data(), bytes.size()) &&
           ::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd.Get()) == 0 && fd.Close();
}

fs::path Folder(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Links followed at most to find the file a write replaces, as many as the
// system follows when it opens a path.
constexpr int kMaxLinkHops = 40;

// The file a write replaces: the one a symbolic link names, through every
// link, so that the link stays a link; `file` itself when it is no link.
fs::path ReplacedFile(fs::path file)
{
    std::error_code error;
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(file, error); ++hop) {
        const fs::path target = fs::read_symlink(file, error);
        if (error) break;
        file = target.is_absolute() ? target : Folder(file) / target;
    }
    return file;
}

// The longest name of a file the file system of `folder` holds.
std::size_t LongestName(const fs::path& folder)
{
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// The 64-bit FNV-1a hash of `text` as 16 hexadecimal digits: the same for
// the same name in every process and every build.
std::string Digest(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : text) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// The first `bytes` bytes of `text` at most, cut before a UTF-8 character
// rather than inside it, so that a shortened name still reads.
std::string_view CutAtCharacter(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes) return text;
    constexpr int kLongestCharacterTail = 3;  // the continuation bytes of one UTF-8 character
    std::size_t cut = bytes;
    for (int step = 0; step < kLongestCharacterTail && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
         ++step)
        --cut;
    return text.substr(0, cut);
}

// What stands for the file's name `name` in its temporary file's name, in
// a folder whose names may have `longestName` bytes: the name itself where
// the temporary's name then fits whatever the writer's process id; else a
// shortened name of the same extension, so that a clean-up still knows
// whose kind of file the temporary is: the name's beginning, then "~" and a
// digest of the whole name, which keeps apart long names that begin alike.
std::string TemporaryStem(std::string_view name, std::size_t longestName)
{
    const std::size_t room = longestName > kTemporaryNameExtra ? longestName - kTemporaryNameExtra : 0;
    if (name.size() <= room) return std::string(name);
    const std::string digest = kDigestMark + Digest(name);
    const std::size_t left = room > digest.size() ? room - digest.size() : 0;
    const std::size_t point = std::min(name.rfind('.'), name.size());
    const std::string_view extension = CutAtCharacter(name.substr(point), left);
    const std::string_view beginning = CutAtCharacter(name.substr(0, point), left - extension.size());
    return std::string(beginning) + digest + std::string(extension);
}

fs::path TemporaryFile(const fs::path& folder, const std::string& stem)
{
    return folder / ("." + stem + std::string(kTemporaryMarker) + std::to_string(::getpid()) +
                     std::string(kTemporarySuffix));
}

// What stands for a file's name in the temporary file `entry`:
// ".<stem>.korvelgas-<process id>.tmp", the id written as the system writes
// one; nullopt for any other name.
std::optional<std::string_view> TemporaryFileOf(std::string_view entry)
{
    if (!entry.starts_with('.') || !entry.ends_with(kTemporarySuffix)) return std::nullopt;
    entry.remove_prefix(1);
    entry.remove_suffix(kTemporarySuffix.size());
    const std::size_t marker = entry.rfind(kTemporaryMarker);
    if (marker == std::string_view::npos || marker == 0 ||
        !platform::ParseProcessId(entry.substr(marker + kTemporaryMarker.size())))
        return std::nullopt;
    return entry.substr(0, marker);
}

// Creates the temporary file, exclusively, and takes the lock on it that its
// writer holds until the file is renamed: a clean-up removes only temporary
// files whose lock is free. One that a clean-up removed before the lock was
// ours is made again. -1 with errno set when none can be made.
int CreateHeldTemporaryFile(const fs::path& temporary)
{
    for (int attempt = 0; attempt < kTemporaryFileTries; ++attempt) {
        const int fd = platform::OpenRegularFile(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
        if (fd < 0) return -1;
        // On a file system without locks the file is written unlocked, and
        // a clean-up there, unable to lock it either, leaves it alone.
        if (::flock(fd, LOCK_EX) != 0 || platform::StillNamed(fd, temporary.native())) return fd;
        ::close(fd);
    }
    errno = EBUSY;
    return -1;
}

// Removes `temporary` when no process holds its lock: its write-back was
// killed, whatever pid namespace it ran in. Only a regular file goes, and
// only the one that was locked.
void RemoveIfAbandoned(const fs::path& temporary)
{
    const platform::FileDescriptor fd(platform::OpenRegularFile(temporary.c_str(), O_RDONLY | O_NOFOLLOW));
    if (!fd.IsOpen()) return;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return;  // still written, or no lock to be had here
    if (platform::StillNamed(fd.Get(), temporary.native())) ::unlink(temporary.c_str());
}

// Gives the new file the owner and the group of the old one as far as this
// user may (the owner only as the superuser, the group when the user is in
// it), so that the other users of a shared folder keep their access. False
// when not even the group could be kept: the new file then has the user's.
bool KeepOwners(int fd, const struct stat& old)
{
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// Flushes the folder's entries, so that the rename itself survives a power
// loss. A file system that cannot flush a folder has the file replaced all
// the same, so a failure here is no failure of the write.
void FlushFolder(const fs::path& file)
{
    platform::FileDescriptor fd(::open(Folder(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) ::fsync(fd.Get());
}

}  // namespace

void SetInPlaceWriteNotice(std::function<void(const fs::path& file)> notice)
{
    InPlaceWriteNotice() = std::move(notice);
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes, InPlaceRewrite inPlace)
{
    const fs::path file = ReplacedFile(path);
    if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) throw FileWriteError(errno, file);
    const fs::path folder = Folder(file);
    const std::string stem = TemporaryStem(file.filename().native(), LongestName(folder));
    RemoveAbandonedTemporaryFiles(folder, [&stem](std::string_view name) { return name == stem; });
    const fs::path temporary = TemporaryFile(folder, stem);
    const int fd = CreateHeldTemporaryFile(temporary);
    if (fd < 0) {
        const int error = errno;
        if (!FolderRefused(error) || inPlace == InPlaceRewrite::kNever) throw FileWriteError(error, file);
        // A file that is not there cannot be rewritten: the folder's refusal is the cause.
        if (!RewriteInPlace(file, bytes)) throw FileWriteError(errno == ENOENT ? error : errno, file);
        if (InPlaceWriteNotice()) InPlaceWriteNotice()(file);
        return;
    }

    int error = 0;
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        KeepOwners(fd, old);
        if (::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    }
    if (error == 0 && !platform::WriteAll(fd, bytes)) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
    // Closed, and so unlocked, only once renamed; the contents are on the
    // disk by then, so closing can lose nothing.
    ::close(fd);
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw FileWriteError(error, file);
    }
    FlushFolder(file);
}

FileWriteError::FileWriteError(int error, const fs::path& file)
    : SystemFailure(error, "Ошибка записи файла " + file.string(), FileErrorCauseText(error))
{
}

void RemoveAbandonedTemporaryFiles(const fs::path& folder, const std::function<bool(std::string_view name)>& written)
{
    // A plain listing, each name judged before any path is made of it: a
    // chromatogram folder holds thousands of files and is swept at every run.
    DIR* entries = ::opendir(folder.c_str());
    if (entries == nullptr) return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(entries)) {
        if (!platform::MayBeRegularFile(entry->d_type)) continue;
        const std::optional<std::string_view> file = TemporaryFileOf(entry->d_name);
        if (file && written(*file)) abandoned.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    for (const std::string& name : abandoned) RemoveIfAbandoned(folder / name);
}

bool TryWriteFileAtomically(const fs::path& file, std::string_view bytes, InPlaceRewrite inPlace)
{
    try {
        WriteFileAtomically(file, bytes, inPlace);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace korvel::core
