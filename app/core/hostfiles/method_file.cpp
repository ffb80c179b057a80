// MethodFileAccess: reading, navigating, editing and writing back a host
// method block.
#include "core/hostfiles/method_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/hostfiles/host_file_limits.h"
#include "core/hostfiles/method_block.h"
#include "core/state/atomic_file.h"

namespace korvel::core {
namespace {

// Copies bytes [from, to) of `source` to `target` at `at`.
void CopyRange(const std::vector<std::uint8_t>& source, std::size_t from, std::size_t to,
               std::vector<std::uint8_t>& target, std::size_t at)
{
    // Callers pass ranges already checked against BlockSize and a target sized so that [at, at +
    // to - from) fits; nothing is bounds-checked here.
    std::copy(source.begin() + static_cast<std::ptrdiff_t>(from), source.begin() + static_cast<std::ptrdiff_t>(to),
              target.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

void MethodFile::SetBlock(std::vector<std::uint8_t> bytes)
{
    // The length is taken before padding, so MethodBlock, Write and every MethodBlockView built
    // from blockSize_ see only the block's own bytes, never the zeros added below.
    blockSize_ = bytes.size();
    // Zeros after the block up to a whole header, so that every header field
    // of an older, shorter header can be read without leaving the buffer.
    if (bytes.size() < sizeof(METHOD_HEADER)) bytes.resize(sizeof(METHOD_HEADER), 0);
    block_ = std::move(bytes);
    // Every earlier pointer aimed into the replaced buffer, so all are cleared; only MethodHeader
    // is set again, and callers re-point the others.
    ClearPointers();
    MethodHeader = reinterpret_cast<METHOD_HEADER*>(block_.data());
}

void MethodFile::ClearPointers()
{
    MethodHeader = nullptr;
    MethodComp = nullptr;
    MethodCompCount = nullptr;
    MethodPoint = nullptr;
    MethodGroup = nullptr;
    MethodGroupCount = nullptr;
    MethodGroupItem = nullptr;
}

void MethodFile::ReleaseBlock()
{
    block_ = {};
    blockSize_ = 0;
    ClearPointers();
}

bool MethodFile::AdoptBlock(std::vector<std::uint8_t> bytes)
{
    // With the file closed, a later mo_WRITE returns 0 rather than writing the adopted block to
    // the file last opened.
    file_.Close();  // a method file's block is never held with another block
    // A block whose sizes do not fit is refused, and the block held before is dropped too.
    if (!MethodBlockView(bytes.data(), bytes.size()).BlockSize()) {
        ReleaseBlock();
        return false;
    }
    SetBlock(std::move(bytes));
    return true;
}

void MethodFile::SelectComponent(std::size_t entry)
{
    // The calibration block starts CompFixedSize bytes after the entry, taken from the header
    // rather than sizeof(METHOD_COMP), because the fixed part may be longer than the record.
    MethodComp = reinterpret_cast<METHOD_COMP*>(At(entry));
    const auto fixedSize = static_cast<std::size_t>(MethodHeader->CompFixedSize);
    MethodCompCount = reinterpret_cast<METHOD_COMP_COUNT*>(At(entry + fixedSize));
}

int MethodFile::Open()
{
    std::error_code error;
    // A missing path gives 0 and keeps the block already held; an existing one releases it first.
    if (!std::filesystem::exists(MethodFilePath, error)) return 0;
    ReleaseBlock();
    if (!file_.Open(MethodFilePath)) return 0;
    openedPath_ = MethodFilePath;
    const auto size = file_.Size();
    if (!size || *size > kLargestHostFile) return 0;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
    if (file_.ReadAt(0, bytes.data(), bytes.size()) != bytes.size()) return 0;
    if (!MethodBlockView(bytes.data(), bytes.size()).BlockSize()) return 0;
    SetBlock(std::move(bytes));
    // Until mo_REWIND, mo_COMPONENT, mo_POINT and mo_GROUP all give 0.
    MethodHeader = nullptr;  // until mo_REWIND
    return 1;
}

int MethodFile::Write()
{
    // Checked again because callers may have changed header sizes in memory through the pointers
    // since the block was read.
    if (!file_.IsOpen() || !MethodBlockView(block_.data(), blockSize_).BlockSize()) return 0;
    const auto bytes = MethodBlock();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return TryWriteFileAtomically(openedPath_, text, InPlaceRewrite::kNever) ? 1 : 0;
}

// Position may equal PointCount, which appends after the last point; PointCount itself is left
// unchanged here.
int MethodFile::InsertPoint(int component, int position)
{
    const MethodBlockView view(block_.data(), blockSize_);
    const auto total = view.BlockSize();
    const auto entry = view.ComponentOffset(component);
    const auto insertAt = view.PointOffset(component, position);
    if (!total || !entry || !insertAt) return 0;
    // Read from the buffer, not MethodHeader, which is null until mo_REWIND.
    const auto pointSize = static_cast<std::size_t>(reinterpret_cast<const METHOD_HEADER*>(block_.data())->PointSize);
    std::vector<std::uint8_t> grown(*total + pointSize, 0);
    CopyRange(block_, 0, *insertAt, grown, 0);
    // Example: point size 302, insertAt 5000, total 9000 gives 9302 bytes; [5000,9000) moves to
    // [5302,9302), leaving [5000,5302) zeroed as the new point.
    CopyRange(block_, *insertAt, *total, grown, *insertAt + pointSize);
    SetBlock(std::move(grown));
    // The component entry lies before its points, so its offset is the same in the grown block.
    SelectComponent(*entry);
    MethodPoint = reinterpret_cast<METHOD_POINT*>(At(*insertAt));
    return 1;
}

int MethodFile::RemovePoints(int component)
{
    const MethodBlockView view(block_.data(), blockSize_);
    const auto total = view.BlockSize();
    const auto entry = view.ComponentOffset(component);
    const auto points = view.PointCount(component);
    if (!total || !entry || !points) return 0;
    const auto first = view.PointOffset(component, 0);
    const auto end = view.PointOffset(component, *points);
    if (!first || !end) return 0;
    // Example: two points of 302 bytes at [5000,5604) in a 9000-byte block leave 8396 bytes.
    // PointCount is not changed, and MethodPoint stays null after SetBlock.
    std::vector<std::uint8_t> shrunk(*total - (*end - *first));
    CopyRange(block_, 0, *first, shrunk, 0);
    CopyRange(block_, *end, *total, shrunk, *first);
    SetBlock(std::move(shrunk));
    SelectComponent(*entry);
    return 1;
}

int MethodFile::MethodFileAccess(int op, int index, int arg)
{
    // The view reads the block as it is at the call; each navigation needs both a rewound
    // MethodHeader and an offset the view accepts.
    const MethodBlockView view(block_.data(), blockSize_);
    switch (op) {
    case mo_OPEN: return Open();
    case mo_REWIND:
        // Gives 1 even when no block is held, leaving MethodHeader null.
        MethodHeader = blockSize_ > 0 ? reinterpret_cast<METHOD_HEADER*>(block_.data()) : nullptr;
        return 1;
    case mo_COMPONENT: {
        const auto entry = view.ComponentOffset(index);
        if (MethodHeader == nullptr || !entry) return 0;
        SelectComponent(*entry);
        return 1;
    }
    case mo_POINT: {
        const auto points = view.PointCount(index);
        // Unlike PointOffset, arg = PointCount is refused here: an end position is not a point.
        if (MethodHeader == nullptr || !points || arg < 0 || arg >= *points) return 0;
        MethodPoint = reinterpret_cast<METHOD_POINT*>(At(*view.PointOffset(index, arg)));
        return 1;
    }
    case mo_WRITE: return Write();
    case mo_INSERT_POINT: return InsertPoint(index, arg);
    case mo_REMOVE_POINTS: return RemovePoints(index);
    case mo_CLOSE:
        file_.Close();
        ReleaseBlock();
        return 1;
    case mo_GROUP: {
        const auto entry = view.GroupOffset(index);
        if (MethodHeader == nullptr || !entry) return 0;
        MethodGroup = At(*entry);
        const auto fixedSize = static_cast<std::size_t>(MethodHeader->GroupFixedSize);
        // The count block follows GroupFixedSize bytes of the entry, as the header gives it.
        MethodGroupCount = reinterpret_cast<METHOD_GROUP_COUNT*>(At(*entry + fixedSize));
        return 1;
    }
    case mo_GROUP_ITEM: {
        const auto item = view.GroupItemOffset(index, arg);
        if (MethodHeader == nullptr || !item) return 0;
        MethodGroupItem = At(*item);
        return 1;
    }
    // Unknown operations change nothing.
    default: return 1;
    }
}

}  // namespace korvel::core
