// The report of an automatic run stored inside its chromatograms: the rich
// text of the report (at most 20000 bytes, always a whole document), the
// report marks of the header and the partner names, each file written back.
#pragma once

#include "reports/rtf_document.h"
#include "runs/frame/run_frame.h"

namespace korvel::runs {

// Replaces the report of the chromatogram in hand by the document's rich
// text and sets its size in the header.
void StoreReport(core::Chromatogram& chrom, const reports::RtfDocument& document);

// Stores the driver's report in each chromatogram of the automatic run.
// A chromatogram that cannot be read is skipped; a failed write sets
// ErrorText and the chromatogram bit, makes the result rr_FAILED and leaves
// the later chromatograms unwritten.
void WriteReportToChroms(RunContext& context, const RunDriver& driver, RunState& state);

// A partner name as the host may have renamed it: ".chr3" read as ".chr".
std::string NormalisedPartnerName(std::string_view name);

}  // namespace korvel::runs
