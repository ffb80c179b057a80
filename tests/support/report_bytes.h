// A report stream as a run reads it back after a calculation: a copy of its
// bytes and the records at given positions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "korvel/memory_stream.h"

namespace korvel::test {

class ReportBytes {
public:
    explicit ReportBytes(const MemoryStream& stream) : bytes_(stream.Data(), stream.Data() + stream.Size()) {}

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // The record at `position`; a record past the end fails the test.
    template <typename Record>
    Record At(std::size_t position) const
    {
        Record record{};
        EXPECT_LE(position + sizeof record, bytes_.size()) << "record past the end of the stream";
        if (position + sizeof record <= bytes_.size()) std::memcpy(&record, bytes_.data() + position, sizeof record);
        return record;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace korvel::test
