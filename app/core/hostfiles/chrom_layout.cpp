// The block layout of a host chromatogram, computed in 64 bits and bounded
// by the bytes that are actually there.
#include "core/hostfiles/chrom_layout.h"

#include <algorithm>

namespace korvel::core {
namespace {

// Lays blocks end to end up to a limit; once a block does not fit, or a
// count or size is negative, the whole layout is refused.
class BlockChain {
public:
    BlockChain(std::uint64_t start, std::uint64_t limit) : end_(start), limit_(limit), fits_(start <= limit) {}

    // The bytes of `count` records of `size` bytes; the size of no records
    // does not matter.
    std::uint64_t Add(std::int64_t count, std::int64_t size)
    {
        if (!fits_ || count < 0) return Refuse();
        if (count == 0) return 0;
        if (size < 0) return Refuse();
        const auto c = static_cast<std::uint64_t>(count);
        const auto s = static_cast<std::uint64_t>(size);
        if (s != 0 && c > (limit_ - end_) / s) return Refuse();
        end_ += c * s;
        return c * s;
    }
    bool Fits() const { return fits_; }

private:
    std::uint64_t Refuse()
    {
        fits_ = false;
        return 0;
    }

    std::uint64_t end_, limit_;
    bool fits_;
};

}  // namespace

std::int64_t PeakRecordCount(const INFORM_CHROM& header)
{
    std::int64_t count = 0;
    for (int k = 0; k < kDetectorCount; ++k)
        if (header.DetectorOn[k] != 0 && header.PeakLast[k] >= 0) count += std::int64_t{header.PeakLast[k]} + 1;
    return count;
}

std::optional<ChromLayout> ChromBlockLayout(const INFORM_CHROM& header, std::uint64_t limit)
{
    if (header.HeaderSize < 0 || header.SignalPoints < 0) return std::nullopt;
    ChromLayout layout;
    layout.headerBytes = std::min<std::uint64_t>(static_cast<std::uint64_t>(header.HeaderSize), kChromHeaderSize);
    layout.methodAt = static_cast<std::uint64_t>(header.HeaderSize) +
                      static_cast<std::uint64_t>(header.SignalPoints) * header.ChannelCount * 4;

    const std::int64_t peaks = PeakRecordCount(header);
    const std::int64_t idents = header.IdentLast >= 0 ? std::int64_t{header.IdentLast} + 1 : 0;
    const std::int64_t groups = header.GroupLast >= 0 ? std::int64_t{header.GroupLast} + 1 : 0;
    if ((peaks > 0 && header.PeakSize < static_cast<std::int64_t>(sizeof(CHROM_PEAK))) ||
        (idents > 0 && header.IdentSize < static_cast<std::int64_t>(sizeof(CHROM_IDENT_PEAK))))
        return std::nullopt;

    BlockChain chain(layout.methodAt, limit);
    layout.method = chain.Add(1, header.MethodSize);
    layout.report = chain.Add(1, header.ReportSize);
    layout.peaks = chain.Add(peaks, header.PeakSize);
    layout.idents = chain.Add(idents, header.IdentSize);
    layout.groups = chain.Add(groups, header.GroupSize);
    layout.extras = chain.Add(header.ExtraOn != 0 ? idents : 0, header.ExtraSize);
    layout.tail = chain.Add(header.TailCount, header.TailSize);
    if (!chain.Fits()) return std::nullopt;
    return layout;
}

}  // namespace korvel::core
