// Writing a file through a hidden temporary file, a flush and a rename, or
// in place where the folder takes no new file.
#include "core/state/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/file_io.h"
#include "platform/process.h"
#include "platform/regular_file.h"

namespace korvel::core {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = ".tmp";

[[noreturn]] void ThrowErrno(int error, const fs::path& file, const char* what)
{
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + file.string());
}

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

std::string TemporaryPrefix(const fs::path& file)
{
    std::string prefix = ".";
    prefix += file.filename().native();
    prefix += '.';
    return prefix;
}

fs::path TemporaryFile(const fs::path& file)
{
    return Folder(file) / (TemporaryPrefix(file) + std::to_string(::getpid()) + std::string(kTemporarySuffix));
}

// The id of the process that made `entry` when it is a temporary file of
// the file whose temporary names begin with `prefix`.
std::optional<pid_t> TemporaryFileOwner(std::string_view entry, std::string_view prefix)
{
    if (!entry.starts_with(prefix) || !entry.ends_with(kTemporarySuffix)) return std::nullopt;
    entry.remove_prefix(prefix.size());
    if (entry.size() <= kTemporarySuffix.size()) return std::nullopt;
    entry.remove_suffix(kTemporarySuffix.size());
    pid_t process = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), process);
    if (error != std::errc() || end != entry.data() + entry.size() || process <= 0) return std::nullopt;
    return process;
}

// Removes the temporary files of `file` that killed runs left behind: those
// of processes that no longer run, and one of this process id, which can only
// be an earlier process's that had the same id.
void RemoveStaleTemporaryFiles(const fs::path& file)
{
    const std::string prefix = TemporaryPrefix(file);
    std::error_code error;
    for (fs::directory_iterator entry(Folder(file), error), end; !error && entry != end; entry.increment(error)) {
        const auto owner = TemporaryFileOwner(entry->path().filename().native(), prefix);
        std::error_code ignored;  // a file that cannot be removed stays behind harmlessly
        if (owner && (*owner == ::getpid() || !platform::ProcessExists(*owner))) fs::remove(entry->path(), ignored);
    }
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
    if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) ThrowErrno(errno, file, "may not replace");
    RemoveStaleTemporaryFiles(file);
    const fs::path temporary = TemporaryFile(file);
    const int fd = platform::OpenRegularFile(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0) {
        const int error = errno;
        if (!FolderRefused(error) || inPlace == InPlaceRewrite::kNever)
            ThrowErrno(error, file, "cannot create a temporary file beside");
        if (!RewriteInPlace(file, bytes)) ThrowErrno(errno, file, "cannot write");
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
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        ThrowErrno(error, file, "cannot write");
    }
    FlushFolder(file);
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
