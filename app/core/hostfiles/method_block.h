// Finding one's way in a host method block: where component entry i, its
// point j, group entry g and its item k begin, and how long the block is.
// Every size and count comes from the block itself, so each answer is
// checked against the bytes actually there (64-bit arithmetic): nullopt when
// a size, a count or an index does not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/hostfiles/method_records.h"

namespace korvel::core {

// The header must reach at least past the method's class and kind.
constexpr std::int64_t kMethodHeaderMinSize = offsetof(METHOD_HEADER, MethodKind) + 1;

class MethodBlockView {
public:
    MethodBlockView(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Start of component entry i (0 <= i < CompCount).
    std::optional<std::size_t> ComponentOffset(std::int64_t i) const;
    // Number of calibration points of component i.
    std::optional<std::int64_t> PointCount(std::int64_t i) const;
    // Start of calibration point j of component i (0 <= j <= PointCount: the
    // end of its points for j = PointCount).
    std::optional<std::size_t> PointOffset(std::int64_t i, std::int64_t j) const;
    // Start of group entry g (0 <= g < GroupCount), after all components.
    std::optional<std::size_t> GroupOffset(std::int64_t g) const;
    // Start of item k of group g (0 <= k < its item count).
    std::optional<std::size_t> GroupItemOffset(std::int64_t g, std::int64_t k) const;
    // Header plus every component and group entry: the block's own length,
    // at most the bytes held.
    std::optional<std::size_t> BlockSize() const;

private:
    struct Sizes {
        std::int64_t header, compFixed, compCount, point, groupFixed, groupCount, groupItem, comps, groups;
    };
    std::optional<Sizes> ReadSizes() const;
    std::int32_t Int32At(std::int64_t offset) const;
    // Walks `entries` entries from `start`; the position after them.
    std::optional<std::int64_t> Skip(std::int64_t start, std::int64_t entries, std::int64_t fixed,
                                     std::int64_t countBlock, std::int64_t item) const;

    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace korvel::core
