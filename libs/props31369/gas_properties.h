// The two calls of the gas properties library behind its exports, on a
// library state of the caller's choosing: SetTypeMethod_31371DLL and
// FullStructGas_2021DLL, the latter also handing back the numbers behind the texts.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/property_records.h"
#include "korvel/sysstate_31369.h"
#include "library_state.h"
#include "result_texts.h"

namespace korvel::props31369 {

// Stores the settings; copies *data when given (releasing an earlier copy),
// else forgets the copy.
void SetTypeMethod(LibraryState& state, std::uint8_t typeMethod, bool matrix, bool metan,
                   const SYSSTATE_31369* data);

// One set of properties written into param and paramKcal: the composition is
// scaled in place (percentages to fractions), the values and, unless
// other->NoUncertainty, their uncertainties computed and written as texts; the
// remark on additional components goes to the report header of the caller's
// stream. Without a composition (or without the records it needs) every text
// is " -". The record copy, if held, is released.
PropertyResults FullStructGas(LibraryState& state, TYPE_DATA_ALL_DLL* dataAll,
                              INFORM_REPORT_PARAMETER_GAS_2021* param,
                              INFORM_REPORT_PARAMETER_GAS_KCAL_2021* paramKcal, double* conc, double* unc,
                              const TYPE_OTHER_DLL* other);

}  // namespace korvel::props31369
