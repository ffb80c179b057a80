// Opening a regular file without waiting, with POSIX calls.
#include "platform/regular_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_io.h"

namespace korvel::platform {
namespace {

// Opens without waiting on a FIFO or a device, closed on exec and never as
// a controlling terminal. The descriptor is left non-blocking: a regular
// file ignores it, and a special file is then never waited on either.
int OpenWithoutWaiting(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
}

// 0 when the open file is a regular file, else the error that refuses it.
int RegularFileError(int handle)
{
    struct stat status {};
    if (::fstat(handle, &status) != 0) return errno;
    if (S_ISREG(status.st_mode)) return 0;
    return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
}

}  // namespace

int OpenRegularFile(const char* path, int flags, mode_t mode)
{
    const int handle = OpenWithoutWaiting(path, flags, mode);
    if (handle < 0) {
        // Opened for writing, a FIFO without a reader or a device without its
        // driver is refused before it can be looked at: neither is a regular file.
        if (errno == ENXIO) errno = EINVAL;
        return -1;
    }
    const int error = RegularFileError(handle);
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

bool MayBeRegularFile(unsigned char entryType)
{
    return entryType == DT_REG || entryType == DT_LNK || entryType == DT_UNKNOWN;
}

int OpenListedFile(const char* path, int flags) { return OpenWithoutWaiting(path, flags, 0); }

}  // namespace korvel::platform
