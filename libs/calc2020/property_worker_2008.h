// The GOST 31369-2008 property worker of the GOST 31371.7-2020 libraries:
// FullStructGas_2008C in the method C build, FullStructGas_2008AB in the
// methods A and B build. From one composition it writes the properties, their
// convergence and their uncertainties (Appendix N and Appendix M) into the two
// 2008 property records, and the components it had to pass over into the
// composition report's header.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/property_records_2008.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// data: the calculation record (table rows of the method, LibraryIndex,
// MethaneIndex, FireCalc 0..3 and Mesur 0..2 of the 2008 data, digit
// settings, input records, the caller's report header at position 0 of the
// report stream); conc[i]: the molar fraction, %, of component i as the
// composition reports it; conv[i]: its convergence as a fraction, read only
// with more than one input record; noUncertainty withholds every uncertainty.
// Both records are filled completely; input that cannot be computed (no
// chromatogram, counts, table rows or temperatures out of range) leaves " -"
// in every cell. The streams' positions do not move.
#if defined(KORVEL_METHOD_C)
void FullStructGas_2008C(const TYPE_DATA_ALL_DLL& data, INFORM_REPORT_PARAMETER_GAS& param,
                         INFORM_REPORT_PARAMETER_GAS_KCAL& paramKcal, bool noUncertainty, const double* conv,
                         const double* conc);
#else
void FullStructGas_2008AB(const TYPE_DATA_ALL_DLL& data, INFORM_REPORT_PARAMETER_GAS& param,
                          INFORM_REPORT_PARAMETER_GAS_KCAL& paramKcal, bool noUncertainty, const double* conv,
                          const double* conc);
#endif

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
