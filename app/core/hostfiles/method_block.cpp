// Navigation of a host method block with every step checked against its length.
#include "core/hostfiles/method_block.h"

#include <cstring>

namespace korvel::core {

// Callers must already have checked that four bytes at `offset` lie in the block. memcpy reads
// them whatever their alignment.
std::int32_t MethodBlockView::Int32At(std::int64_t offset) const
{
    std::int32_t value = 0;
    std::memcpy(&value, data_ + offset, sizeof value);
    return value;
}

std::optional<MethodBlockView::Sizes> MethodBlockView::ReadSizes() const
{
    const auto size = static_cast<std::int64_t>(size_);
    // A block shorter than the minimal header is refused before any of its fields is read.
    if (size < kMethodHeaderMinSize) return std::nullopt;
    const Sizes s{Int32At(offsetof(METHOD_HEADER, HeaderSize)),     Int32At(offsetof(METHOD_HEADER, CompFixedSize)),
                  Int32At(offsetof(METHOD_HEADER, CompCountSize)),  Int32At(offsetof(METHOD_HEADER, PointSize)),
                  Int32At(offsetof(METHOD_HEADER, GroupFixedSize)), Int32At(offsetof(METHOD_HEADER, GroupCountSize)),
                  Int32At(offsetof(METHOD_HEADER, GroupItemSize)),  Int32At(offsetof(METHOD_HEADER, CompCount)),
                  Int32At(offsetof(METHOD_HEADER, GroupCount))};
    // Each fixed or count part must be at least as long as the struct later read from it. Group
    // fixed and item sizes may be zero. The stored header size must also fit in the block.
    const bool fits = s.header >= kMethodHeaderMinSize && s.header <= size &&
                      s.compFixed >= static_cast<std::int64_t>(sizeof(METHOD_COMP)) &&
                      s.compCount >= static_cast<std::int64_t>(sizeof(METHOD_COMP_COUNT)) &&
                      s.point >= static_cast<std::int64_t>(sizeof(METHOD_POINT)) && s.groupFixed >= 0 &&
                      s.groupCount >= static_cast<std::int64_t>(sizeof(METHOD_GROUP_COUNT)) && s.groupItem >= 0 &&
                      s.comps >= 0 && s.groups >= 0;
    if (!fits) return std::nullopt;
    return s;
}

// Each entry is `fixed` bytes, then a count block whose first int32 is the item count, then that
// many items. With fixed 100, countBlock 4 and item 16, an entry at 200 holding 3 items ends at
// 200 + 100 + 4 + 48 = 352.
std::optional<std::int64_t> MethodBlockView::Skip(std::int64_t start, std::int64_t entries, std::int64_t fixed,
                                                  std::int64_t countBlock, std::int64_t item) const
{
    // Sizes are below 2^31 and positions never pass the block's length, so
    // no sum or product below leaves 64 bits.
    const auto size = static_cast<std::int64_t>(size_);
    std::int64_t position = start;
    for (std::int64_t e = 0; e < entries; ++e) {
        const std::int64_t countAt = position + fixed;
        // The count block must be whole before its count is read.
        if (countAt + countBlock > size) return std::nullopt;
        const std::int64_t items = Int32At(countAt);
        if (items < 0) return std::nullopt;
        position = countAt + countBlock + items * item;
        if (position > size) return std::nullopt;
    }
    return position;
}

std::optional<std::size_t> MethodBlockView::ComponentOffset(std::int64_t i) const
{
    const auto s = ReadSizes();
    if (!s || i < 0 || i >= s->comps) return std::nullopt;
    const auto start = Skip(s->header, i, s->compFixed, s->compCount, s->point);
    // The entry itself must be whole too.
    if (!start || !Skip(*start, 1, s->compFixed, s->compCount, s->point)) return std::nullopt;
    return static_cast<std::size_t>(*start);
}

std::optional<std::int64_t> MethodBlockView::PointCount(std::int64_t i) const
{
    const auto s = ReadSizes();
    const auto entry = ComponentOffset(i);
    if (!s || !entry) return std::nullopt;
    // The point count is the first int32 of the count block that follows the component's fixed
    // part.
    return Int32At(static_cast<std::int64_t>(*entry) + s->compFixed);
}

std::optional<std::size_t> MethodBlockView::PointOffset(std::int64_t i, std::int64_t j) const
{
    const auto s = ReadSizes();
    const auto entry = ComponentOffset(i);
    const auto points = PointCount(i);
    if (!s || !entry || !points || j < 0 || j > *points) return std::nullopt;
    return static_cast<std::size_t>(static_cast<std::int64_t>(*entry) + s->compFixed + s->compCount + j * s->point);
}

std::optional<std::size_t> MethodBlockView::GroupOffset(std::int64_t g) const
{
    const auto s = ReadSizes();
    if (!s || g < 0 || g >= s->groups) return std::nullopt;
    // Groups lie behind every component entry, so the walk first skips all components.
    auto start = Skip(s->header, s->comps, s->compFixed, s->compCount, s->point);
    if (start) start = Skip(*start, g, s->groupFixed, s->groupCount, s->groupItem);
    if (!start || !Skip(*start, 1, s->groupFixed, s->groupCount, s->groupItem)) return std::nullopt;
    return static_cast<std::size_t>(*start);
}

std::optional<std::size_t> MethodBlockView::GroupItemOffset(std::int64_t g, std::int64_t k) const
{
    const auto s = ReadSizes();
    const auto entry = GroupOffset(g);
    if (!s || !entry) return std::nullopt;
    // GroupOffset has checked the whole entry, so this count lies in the block. Because Skip
    // accepted its items, every k below the count is whole.
    const std::int64_t items = Int32At(static_cast<std::int64_t>(*entry) + s->groupFixed);
    if (k < 0 || k >= items) return std::nullopt;
    return static_cast<std::size_t>(static_cast<std::int64_t>(*entry) + s->groupFixed + s->groupCount +
                                    k * s->groupItem);
}

// The result is where the last group ends, which may lie before the end of the block.
std::optional<std::size_t> MethodBlockView::BlockSize() const
{
    const auto s = ReadSizes();
    if (!s) return std::nullopt;
    auto end = Skip(s->header, s->comps, s->compFixed, s->compCount, s->point);
    if (end) end = Skip(*end, s->groups, s->groupFixed, s->groupCount, s->groupItem);
    if (!end) return std::nullopt;
    return static_cast<std::size_t>(*end);
}

}  // namespace korvel::core
