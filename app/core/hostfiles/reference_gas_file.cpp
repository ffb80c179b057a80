// ReferenceGasFileAccess: reading a reference gas mixture file and finding
// its records, every size and count checked against the file's length.
#include "core/hostfiles/reference_gas_file.h"

#include <cstring>

#include "core/hostfiles/host_file_limits.h"

namespace korvel::core {
namespace {

// Whether the header's sizes and count fit the bytes of the file.
bool LayoutFits(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < sizeof(GSO_HEADER)) return false;
    GSO_HEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::int64_t headerSize = header.HeaderSize;
    const std::int64_t recordSize = header.RecordSize;
    const std::int64_t count = header.CompCount;
    return headerSize >= static_cast<std::int64_t>(sizeof(GSO_HEADER)) &&
           recordSize >= static_cast<std::int64_t>(sizeof(GSO_RECORD)) && count >= 0 &&
           headerSize + count * recordSize <= static_cast<std::int64_t>(bytes.size());
}

}  // namespace

void ReferenceGasFile::Release()
{
    buffer_ = {};
    GsoHeader = nullptr;
    GsoRecord = nullptr;
}

int ReferenceGasFile::Open()
{
    Release();
    // Nothing ever writes a reference gas file: reading is all it takes.
    if (!file_.Open(GsoFilePath, platform::FileAccess::ReadOnly)) return 0;
    const auto size = file_.Size();
    if (!size || *size > kLargestHostFile) return 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
    if (file_.ReadAt(0, bytes.data(), bytes.size()) != bytes.size() || !LayoutFits(bytes)) return 0;
    buffer_ = std::move(bytes);
    return 1;
}

int ReferenceGasFile::ReferenceGasFileAccess(int op, int index)
{
    switch (op) {
    case go_OPEN: return Open();
    case go_HEADER:
        GsoHeader = buffer_.empty() ? nullptr : reinterpret_cast<GSO_HEADER*>(buffer_.data());
        return 1;
    case go_RECORD: {
        // Checked again: the caller may have changed the header in memory.
        if (!LayoutFits(buffer_)) return 0;
        const auto* header = reinterpret_cast<const GSO_HEADER*>(buffer_.data());
        if (index < 0 || index >= header->CompCount) return 0;
        const auto offset = static_cast<std::size_t>(header->HeaderSize) +
                            static_cast<std::size_t>(index) * static_cast<std::size_t>(header->RecordSize);
        GsoRecord = reinterpret_cast<GSO_RECORD*>(buffer_.data() + offset);
        return 1;
    }
    case go_CLOSE:
        file_.Close();
        Release();
        return 1;
    default: return 1;
    }
}

}  // namespace korvel::core
