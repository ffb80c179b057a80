// The RTF text of a report document, as stored in a chromatogram file:
// code page 1251, the program's report font at 8 points, one paragraph per
// line with its tab stops, format words only where the format changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/rtf_document.h"

namespace korvel::reports {

// The whole document as RTF; the same document always gives the same bytes.
std::string ToRtf(const RtfDocument& document);

// The most bytes of rich text a chromatogram file holds.
inline constexpr std::size_t kStoredReportLimit = 20000;

// The report text stored in a chromatogram: the RTF of the document up to
// the last paragraph that fits, closed with "}", at most `limit` bytes; so
// what is stored is always a complete document.
std::vector<std::uint8_t> StoredReport(const RtfDocument& document, std::size_t limit = kStoredReportLimit);

}  // namespace korvel::reports
