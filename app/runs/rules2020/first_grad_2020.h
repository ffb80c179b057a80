// The primary calibration of method C by GOST 31371.7-2020 (the standard's
// method В) from 10, 15 or 20 chromatograms: five analyses of each of two,
// three or four control gas mixtures. The chromatograms are grouped by
// mixture, checked with their mixture files and made into the one input
// record TYPE_DATACHROM_FIRSTGRAD_2020; Tarnwick2020C computes the
// calibration; the run shows its rows, completes its report, checks each
// mixture's metrology and, when the settings ask for it and the result is
// acceptable, writes the calibration into the host method. Interactive only.
#pragma once

#include <string>
#include <vector>

#include "korvel/calc_record.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// Chromatograms the primary-calibration record holds.
constexpr int kFirstGradMaxChromatograms = 30;

// The paths (file-system) of the page's stored selection, in order.
std::vector<std::string> FirstGradSelection(const RunContext& context);

// Writes the input record for the chromatograms at `paths` into the record's
// input stream and sets the record's tables, digits and library indices.
// False, with ErrorText set and no box shown, at the first failed check.
bool LoadFirstGradData_2020(RunContext& context, TYPE_DATA_ALL_DLL* record, const std::vector<std::string>& paths);
// The same for the page's stored selection.
bool LoadFirstGradData_2020(RunContext& context, TYPE_DATA_ALL_DLL* record);

// The run of the primary-calibration page: 2 when the calibration is
// acceptable, 1 when the library's verdict says it is not, 0 after a failure
// shown in an error box.
int RunControlFirstGrad_2020(RunContext& context, const std::vector<std::string>& paths);
int RunControlFirstGrad_2020(RunContext& context);

// Opens the result columns of the mixtures a run of `chromCount`
// chromatograms has (the third from 15 on, the fourth from 20) and closes the others.
void SetFirstGradColumns(ResultModel& results, int chromCount);

}  // namespace korvel::runs
