// MemoryStream: the growable byte buffer with a position that carries a
// calculation's input and its report between the program and the libraries.
// The same definition is compiled into the program and every library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvel {

class MemoryStream {
public:
    std::size_t Size() const { return data_.size(); }
    std::size_t Position() const { return position_; }
    // Moves the position; a position past the end is allowed and grows the
    // stream only when something is written there.
    void SetPosition(std::size_t position) { position_ = position; }
    // Copies up to count bytes from the position; returns how many were read.
    std::size_t Read(void* buffer, std::size_t count);
    // Writes count bytes at the position, growing the stream as needed.
    void Write(const void* buffer, std::size_t count);
    // Reads a whole record at offset without moving the position; false when
    // the stream does not hold it completely.
    bool ReadAt(std::size_t offset, void* buffer, std::size_t count) const;
    void WriteAt(std::size_t offset, const void* buffer, std::size_t count);
    void SetSize(std::size_t size);
    void Clear();

    const std::uint8_t* Data() const { return data_.data(); }
    std::uint8_t* Data() { return data_.data(); }

    template <typename Record>
    bool ReadRecord(std::size_t offset, Record& record) const { return ReadAt(offset, &record, sizeof record); }
    template <typename Record>
    void WriteRecord(std::size_t offset, const Record& record) { WriteAt(offset, &record, sizeof record); }

private:
    std::vector<std::uint8_t> data_;
    std::size_t position_ = 0;
};

}  // namespace korvel
