// Whole reads and writes on a file descriptor, carried on after interruptions
// and short transfers, and a descriptor that closes itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace korvel::platform {

// An open file descriptor, closed when it goes out of scope; -1 when none.
class FileDescriptor {
public:
    explicit FileDescriptor(int handle = -1) : handle_(handle) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return handle_; }
    bool IsOpen() const { return handle_ >= 0; }
    // Closes the file now: false when the close reports an error (errno
    // tells which), as a delayed write error may only show there.
    bool Close();

private:
    int handle_;
};

// Reads up to `count` bytes at `offset`: the number read, fewer at the end of
// the file or on an error.
std::size_t ReadAt(int handle, std::uint64_t offset, void* buffer, std::size_t count);
// Reads from the file's position to its end, handing each piece read to
// `take` in turn; false on an error.
bool ReadToEnd(int handle, const std::function<void(std::string_view piece)>& take);
// Reads from the file's position to its end into `bytes`; false on an error.
bool ReadToEnd(int handle, std::string& bytes);
// Writes all `count` bytes at `offset`; false when fewer were written.
bool WriteAt(int handle, std::uint64_t offset, const void* data, std::size_t count);
// Writes all of `bytes` at the file's position (at its end when it was opened
// to append); false, with errno set, when fewer were written.
bool WriteAll(int handle, std::string_view bytes);

}  // namespace korvel::platform
