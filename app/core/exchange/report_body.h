// The body of a report as the print program receives it: the header record of
// the report followed by its rows and blocks, copied byte for byte from the
// report stream in a fixed order, with no gaps or separators. How many rows
// follow is read from the header (or the block) just copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/exchange/report_kind.h"
#include "korvel/memory_stream.h"
#include "korvel/report_layouts.h"

namespace korvel::core {

// The settings that decide which blocks follow the rows.
struct BodySettings {
    bool Gost31369 = false;    // CommonState.GOST31369: the GOST 31369-2021 property records
    std::uint8_t Passport = 0; // InstrumentState.Passport of the current instrument
};

// How often a step copies its record.
enum class StepCount {
    Once,
    FromHeader,  // the int32 at CountOffset of the header (times the one at FactorOffset)
    FromBlock,   // the int32 at CountOffset of the record the step before copied
};

inline constexpr std::size_t kNoFactor = static_cast<std::size_t>(-1);

struct BodyStep {
    const ReportRecordLayout* Record;
    StepCount Count = StepCount::Once;
    std::size_t CountOffset = 0;
    std::size_t FactorOffset = kNoFactor;
};

// The steps of a report read from a report stream, the header first. Empty
// for the kinds that bring no such report (rep_LIBDATA and rep_ARCHIVE are
// built from other records; kinds 5 and 9 have none).
std::vector<BodyStep> ReportBodyPlan(ReportKind kind, const BodySettings& settings);

// Appends to `target` what the plan reads from position 0 of `source`. With
// `replacePlusMinus` (a report saved for a laboratory information system)
// every "±" (0xB1) in a text field becomes a blank, outside the first
// kLimsUntouchedBytes bytes of the header; binary fields are never touched.
// False, with nothing appended, when a count is negative or the stream holds
// fewer bytes than the counts say.
bool AppendReportBody(const MemoryStream& source, std::span<const BodyStep> plan, bool replacePlusMinus,
                      MemoryStream& target);

inline constexpr std::size_t kLimsUntouchedBytes = 36;

}  // namespace korvel::core
