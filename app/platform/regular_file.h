// Opening a file that must be a regular file, never waiting on it. A FIFO or
// a device may carry the name of a file the program reads or writes: an
// ordinary open of a FIFO waits until another process opens its other end,
// and a device may wait as long. Such a file is refused like an unreadable
// one, and every file of the program and of the host is opened through here.
//
// The files of a folder scan, thousands at a time, take a leaner path that
// costs no more than the open, the read and the close themselves: the
// listing already tells most special files (MayBeRegularFile), and one that
// takes a listed name meanwhile is refused by its first read at an offset.
#pragma once

#include <sys/types.h>

#include <string>

namespace korvel::platform {

// Opens `path` with the open(2) `flags` (the access and, as the caller
// needs, O_CREAT, O_EXCL, O_TRUNC, O_APPEND, O_NOFOLLOW; `mode` for a file
// it creates) without waiting, closed on exec and never as a controlling
// terminal. The descriptor of a regular file, which reads and writes as
// usual: it stays non-blocking, which a regular file ignores. -1 with errno
// set when the open fails or the file is not a regular file (EISDIR for a
// folder, EINVAL for anything else: a FIFO, a device, a socket).
int OpenRegularFile(const char* path, int flags, mode_t mode = 0666);

// Reads the whole of the regular file `path`, opened for reading with
// `flags` added (such as O_NOFOLLOW), into `bytes`; false, with errno set,
// when it cannot be opened so or read.
bool ReadRegularFile(const char* path, std::string& bytes, int flags = 0);

// Whether an entry of a folder listing, of the type the listing gives it
// (d_type), may be a regular file: a regular file, a symbolic link (whose
// target only the open finds) or an entry of a file system that gives no
// types. A folder, a FIFO, a device or a socket is no file to open.
bool MayBeRegularFile(unsigned char entryType);

// Opens a file of a folder listing with the open(2) access `flags`, as
// OpenRegularFile does but without asking the file's type, for a caller
// that only reads it at offsets (ReadAt) and checks what it reads. A special
// file that took the listed name meanwhile, or that a link names, is still
// never waited on: a FIFO opens at once and fails every read at an offset
// (ESPIPE), a socket does not open, a folder fails its open for writing or
// its read (EISDIR), and a device reads without waiting, as the descriptor
// stays non-blocking, its bytes meeting the caller's checks as any file's
// do. -1 with errno set when the open fails.
int OpenListedFile(const char* path, int flags);

}  // namespace korvel::platform
