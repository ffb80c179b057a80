// A host file in hand, read with POSIX calls.
#include "platform/in_place_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_io.h"

namespace korvel::platform {

bool InPlaceFile::Open(const std::string& path, FileAccess access)
{
    Close();
    // Non-blocking and without a controlling terminal, so that a pipe or a
    // device that merely carries a chromatogram's name cannot stall us.
    const int mode = access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY;
    const int handle = ::open(path.c_str(), mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (handle < 0) return false;
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return false;
    }
    handle_ = handle;
    return true;
}

void InPlaceFile::Close()
{
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
}

std::optional<std::uint64_t> InPlaceFile::Size() const
{
    struct stat status {};
    if (handle_ < 0 || ::fstat(handle_, &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t InPlaceFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const
{
    return platform::ReadAt(handle_, offset, buffer, count);
}

}  // namespace korvel::platform
