// Exports of the gas properties library Tarnwick31369: physical properties of
// natural gas with their expanded uncertainties by GOST 31369-2021
// (ISO 6976:2016), written as texts into the caller's two property records.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/property_records.h"
#include "korvel/sysstate_31369.h"

extern "C" {

// Sets the source of the next compositions: TypeMethod below 4 the caller's
// arrays and input stream, 4 and above the library's own copy of Data (taken
// when Data is not null, any earlier copy released; none when Data is null).
// Matrix: full correlation matrix of the copy's composition; Metan: methane by
// analysis (true) or by difference (false).
void SetTypeMethod_31371DLL(unsigned char TypeMethod, bool Matrix, bool Metan, SYSSTATE_31369* Data);

// Fills Param and ParamKCal completely for one composition at the record's
// FireCalc / Mesur temperatures and Other->Pressure. With TypeMethod below 4,
// Conc (molar fractions, %) and Unc (expanded uncertainties, %) are the
// caller's arrays, one entry per component of the input records; they are
// left multiplied by 0.01 and 0.005 (the caller multiplies them back by 100
// and 200). With a record copy they are not used, and the call consumes the copy.
void FullStructGas_2021DLL(TYPE_DATA_ALL_DLL* DataAll, INFORM_REPORT_PARAMETER_GAS_2021* Param,
                           INFORM_REPORT_PARAMETER_GAS_KCAL_2021* ParamKCal, double* Conc, double* Unc,
                           TYPE_OTHER_DLL* Other);
}
