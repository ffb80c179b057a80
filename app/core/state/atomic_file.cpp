// Writing a file through a temporary file and a rename, or in place where
// the folder takes no new file.
#include "core/state/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/file_io.h"

namespace korvel::core {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::filesystem::path& file, const char* what)
{
    throw std::system_error(error, std::generic_category(), std::string(what) + " " + file.string());
}

// The folder refused the temporary file, for want of permission or because
// it lies on a read-only file system.
bool FolderRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

std::function<void(const std::filesystem::path&)>& InPlaceWriteNotice()
{
    static std::function<void(const std::filesystem::path&)> notice;
    return notice;
}

// Rewrites the existing `file` in place: one write from its start, the
// length cut to the new contents, fsync. False, with errno set, when the
// file cannot be opened for writing or the rewrite fails.
bool RewriteInPlace(const std::filesystem::path& file, std::string_view bytes)
{
    platform::FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen()) return false;
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) return false;
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return false;
    }
    return platform::WriteAt(fd.Get(), 0, bytes.data(), bytes.size()) &&
           ::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd.Get()) == 0 && fd.Close();
}

}  // namespace

void SetInPlaceWriteNotice(std::function<void(const std::filesystem::path& file)> notice)
{
    InPlaceWriteNotice() = std::move(notice);
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (!FolderRefused(error)) ThrowErrno(error, file, "cannot create a temporary file beside");
        if (!RewriteInPlace(file, bytes)) ThrowErrno(errno, file, "cannot write");
        if (InPlaceWriteNotice()) InPlaceWriteNotice()(file);
        return;
    }

    int error = 0;
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && !platform::WriteAll(fd, bytes)) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        ThrowErrno(error, file, "cannot write");
    }
}

}  // namespace korvel::core
