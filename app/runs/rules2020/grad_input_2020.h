// The calibration-control input of GOST 31371.7-2020 (methods A, B and C):
// beside the composition records, the raw detector responses of the
// calibration gas components in each chromatogram, the calibration
// characteristic stored in the method and the certified fractions, as one
// TYPE_DATACHROM_GRAD_2020 record in the input stream right after the
// composition records. The calculations and the method write-back read it.
#pragma once

#include "korvel/calc_record.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// Appends the record for the calibration-control run's chromatograms (three
// in automatic processing, else the page's stored selection, at most three)
// to a record LoadChromData(lm_GRAD) has filled. Reports nothing: an
// unreadable chromatogram keeps its slots zero and makes no column.
void LoadGradData_2020(RunContext& context, TYPE_DATA_ALL_DLL& record);

}  // namespace korvel::runs
