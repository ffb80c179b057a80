// Filling the six chromatogram lists of the main window from the
// chromatogram folders: which files a page lists (by its page and the rules
// TypeCalc), what an item shows, and which items are selected again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/hostfiles/chrom_list.h"
#include "core/hostfiles/chrom_record.h"
#include "core/program/program.h"
#include "core/state/stored_selection.h"

namespace korvel::core {

// Results of CheckChromatogramFile.
enum ChromCheck : int { cc_SKIPPED = 0, cc_OLD_VERSION = 1, cc_LISTED = 2 };

// Whether page 0..5 lists a chromatogram with this header under the rules
// `typeCalc` and the settings `common`.
bool PageTakesChromatogram(int page, std::uint8_t typeCalc, const CommonState& common, const INFORM_CHROM& header);

class ChromatogramLists {
public:
    // The filters read TypeCalc, CurCommon and the stored selections of
    // CurInstrument of `program` at every scan.
    ChromatogramLists(const Program& program, const std::array<ChromListSink*, kChromPageCount>& lists)
        : program_(program), lists_(lists)
    {
    }

    // Refills the list of `page` from the chromatogram files (extension
    // containing ".chr", lower case) of `folder`, the current folder when
    // empty, in name order, under the busy cursor; a folder that does not
    // exist lists nothing. False when a chromatogram of an old version was met.
    bool ScanChromatogramFolder(const std::string& folder, int page);
    // Adds the file to the list of `page` when it qualifies.
    ChromCheck CheckChromatogramFile(const std::string& path, int page);

    std::array<std::int32_t, kChromPageCount> ListCount{};  // items listed per page

private:
    const Program& program_;
    std::array<ChromListSink*, kChromPageCount> lists_;
};

}  // namespace korvel::core
