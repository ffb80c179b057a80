// Where the blocks of a host chromatogram lie, as its header describes them:
// the header, the raw signal (skipped), the method block, the embedded
// report, the peak tables, the identified components, the groups, the
// component extras and the tail records, back to back.
#pragma once

#include <cstdint>
#include <optional>

#include "core/hostfiles/chrom_record.h"

namespace korvel::core {

struct ChromLayout {
    std::uint64_t headerBytes = 0;  // bytes of the header the program holds (at most 12209)
    std::uint64_t methodAt = 0;     // the method block starts behind the stored header and the signal
    std::uint64_t method = 0, report = 0, peaks = 0, idents = 0, groups = 0, extras = 0, tail = 0;

    std::uint64_t BlocksSize() const { return method + report + peaks + idents + groups + extras + tail; }
};

// Number of peak records of the tables of the detectors in use.
std::int64_t PeakRecordCount(const INFORM_CHROM& header);

// The layout by `header`, whose zero extra and tail record sizes must have
// been replaced by their defaults. Nullopt when a size or a count is
// negative, a peak or identified-component record is shorter than the part
// the runs read, or the blocks end beyond `limit` bytes.
std::optional<ChromLayout> ChromBlockLayout(const INFORM_CHROM& header, std::uint64_t limit);

}  // namespace korvel::core
