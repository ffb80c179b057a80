// Opening a file that must be a regular file, never waiting on it. A FIFO or
// a device may carry the name of a file the program reads or writes: an
// ordinary open of a FIFO waits until another process opens its other end,
// and a device may wait as long. Such a file is refused like an unreadable
// one, and every file of the program and of the host is opened through here.
#pragma once

#include <sys/types.h>

#include <string>

namespace korvel::platform {

// Opens `path` with the open(2) `flags` (the access and, as the caller
// needs, O_CREAT, O_EXCL, O_TRUNC, O_APPEND, O_NOFOLLOW; `mode` for a file
// it creates) without waiting, closed on exec and never as a controlling
// terminal. The descriptor of a regular file, which then reads and writes
// as usual (waiting as any file does); -1 with errno set when the open
// fails or the file is not a regular file (EISDIR for a folder, EINVAL for
// anything else: a FIFO, a device, a socket).
int OpenRegularFile(const char* path, int flags, mode_t mode = 0666);

// Reads the whole of the regular file `path`, opened for reading with
// `flags` added (such as O_NOFOLLOW), into `bytes`; false, with errno set,
// when it cannot be opened so or read.
bool ReadRegularFile(const char* path, std::string& bytes, int flags = 0);

}  // namespace korvel::platform
