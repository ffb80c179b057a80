// A host file in hand (chromatogram, method or mixture file), which the host
// may hold open at the same time. A file the program may write back is
// opened for reading and writing, so that a file this user may not write is
// refused at once; one it never writes is opened for reading only. Either is
// only read through here: a host file written back is replaced whole
// (core/atomic_file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace korvel::platform {

// How a host file is opened: for reading and writing (one the program may
// write back), or for reading only (one it never writes).
enum class FileAccess { ReadWrite, ReadOnly };

class InPlaceFile {
public:
    InPlaceFile() = default;
    ~InPlaceFile() { Close(); }
    InPlaceFile(const InPlaceFile&) = delete;
    InPlaceFile& operator=(const InPlaceFile&) = delete;

    // Opens an existing regular file with `access` (closing the one held
    // before); false when it does not open so.
    bool Open(const std::string& path, FileAccess access = FileAccess::ReadWrite);
    // Opens a file a folder listing gave for reading and writing, as Open
    // does but leaving its type to the reads (OpenListedFile): for a header
    // read at an offset and checked, the one step of a scan of thousands.
    bool OpenListed(const std::string& path);
    void Close();
    // The descriptor, -1 when closed.
    int Handle() const { return handle_; }
    bool IsOpen() const { return handle_ >= 0; }

    // The current length of the file; nullopt when closed or unknown.
    std::optional<std::uint64_t> Size() const;
    // Reads up to `count` bytes at `offset`: the number read, fewer at the end
    // of the file or on an error.
    std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const;

private:
    int handle_ = -1;
};

}  // namespace korvel::platform
