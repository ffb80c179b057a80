// The remark slots of a report header already written into a report stream:
// a calculation's helper routines put their lists of components into them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "korvel/memory_stream.h"

namespace korvel {

// A remark slot holds 299 characters (CP1251) and a terminating zero.
constexpr std::size_t kRemarkSlotSize = 300;

struct RemarkSlot {
    std::size_t Offset;     // in the header
    std::string_view Text;  // empty: the slot becomes all zero
};

// Reads the header of headerSize bytes at position 0 of the stream, writes
// each text into its slot (cut to 299 characters, zero-filled) and writes the
// header back at position 0; the stream's position does not move. A stream
// that does not hold the whole header, or a slot past its end, leaves the
// stream unchanged.
void RewriteHeaderRemarks(MemoryStream& stream, std::size_t headerSize, std::span<const RemarkSlot> slots);

}  // namespace korvel
