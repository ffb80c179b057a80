// Opening a regular file without waiting, with POSIX calls.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"

namespace korvel::platform {
namespace {

// 0 when the open file is a regular file, else the error that refuses it.
int RegularFileError(int handle)
{
    struct stat status {};
    if (::fstat(handle, &status) != 0) return errno;
    if (S_ISREG(status.st_mode)) return 0;
    return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
}

// Lets the descriptor wait on reads and writes again, as an ordinary one.
int ClearNonBlocking(int handle)
{
    const int status = ::fcntl(handle, F_GETFL);
    if (status < 0 || ::fcntl(handle, F_SETFL, status & ~O_NONBLOCK) != 0) return errno;
    return 0;
}

}  // namespace

int OpenRegularFile(const char* path, int flags, mode_t mode)
{
    const int handle = ::open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (handle < 0) return -1;
    int error = RegularFileError(handle);
    if (error == 0) error = ClearNonBlocking(handle);
    if (error == 0) return handle;
    ::close(handle);
    errno = error;
    return -1;
}

bool ReadRegularFile(const char* path, std::string& bytes, int flags)
{
    const FileDescriptor file(OpenRegularFile(path, O_RDONLY | flags));
    return file.IsOpen() && ReadToEnd(file.Get(), bytes);
}

}  // namespace korvel::platform
