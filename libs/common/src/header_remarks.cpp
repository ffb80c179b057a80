// Rewriting remark slots of a report header in its stream.
#include "korvel/header_remarks.h"

#include <vector>

#include "korvel/cp1251.h"

namespace korvel {

void RewriteHeaderRemarks(MemoryStream& stream, std::size_t headerSize, std::span<const RemarkSlot> slots)
{
    for (const RemarkSlot& slot : slots)
        if (slot.Offset + kRemarkSlotSize > headerSize) return;
    std::vector<char> header(headerSize);
    if (!stream.ReadAt(0, header.data(), header.size())) return;
    for (const RemarkSlot& slot : slots) SetFieldText(header.data() + slot.Offset, kRemarkSlotSize, slot.Text);
    stream.WriteAt(0, header.data(), header.size());
}

}  // namespace korvel
