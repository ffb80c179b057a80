// FullStructGas_2008Lib: Tarnwick's GOST 31369-2008 property worker. It
// computes the properties of a composition into an INFORM_REPORT_PARAMETER_GAS
// and, when the input holds more than one chromatogram, their convergence and
// uncertainties, with remarks in the calling report's header.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/property_records_2008.h"
#include "property_remarks_2008.h"

namespace korvel::calc2008 {

// data: the current record (table rows, LibraryIndex, reference conditions,
// digit settings, input records, the caller's report header); report: the
// caller's header layout; conc[i]: molar fraction, %, of component i of the
// first input record. The record is filled completely; a record that cannot
// be computed (no chromatogram, counts or indices out of range) keeps " -" in
// every cell.
void FullStructGas_2008Lib(const TYPE_DATA_ALL_DLL& data, PropertyReport2008 report, INFORM_REPORT_PARAMETER_GAS& param,
                           const double* conc);

}  // namespace korvel::calc2008
