// The GOST 31369-2021 properties of a composition entered by hand (the
// program's Data31369) rather than measured: the calculation record made from
// the entered rows, the report of their molar, volume and mass fractions with
// the property records and the block of the components left out below
// 0.005 %, and the run of the properties page that shows it. Interactive only:
// no write-back into chromatograms, no archive, no verdict.
#pragma once

#include <functional>

#include "korvel/calc_record.h"
#include "korvel/property_records.h"
#include "korvel/sysstate_31369.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// The two calls of the gas properties library the report makes; tests put
// recorders in their place.
struct Properties2021Calls {
    std::function<void(unsigned char typeMethod, bool matrix, bool metan, SYSSTATE_31369* data)> SetTypeMethod;
    std::function<void(TYPE_DATA_ALL_DLL*, INFORM_REPORT_PARAMETER_GAS_2021*, INFORM_REPORT_PARAMETER_GAS_KCAL_2021*,
                       double* conc, double* unc, TYPE_OTHER_DLL*)>
        FullStructGas;
};
// SetTypeMethod_31371DLL and FullStructGas_2021DLL of Tarnwick31369.
Properties2021Calls LibraryProperties2021Calls();

// Fills `record` (fresh from a library allocator) and OtherData from the
// entered rows: digits, the component tables and synonyms, the table row of
// every entered name (its name or synonym, any letter case), the methane,
// helium, neon and argon indices, the pressure. A name found in no row: the
// error box "Отсутствуют в справочных данных компоненты : " + the names
// joined by " ,", ErrorText keeps it, false.
bool LoadDataFromSysState_31369(RunContext& context, TYPE_DATA_ALL_DLL* record);

// Writes the report into the record's report stream: INFORM_REPORT_CALC2_2020,
// one INFORM_REPORT_CALC2_ONECOMP per entered row, the GOST 31369-2021
// property records and INFORM_REPORT_CALC_ZERO. Components under 0.005 % are
// left out of the fractions but not of the properties; the properties library
// gets method type 4 and Data31369 right before its calculation.
void CalcFullStructGas_2021(RunContext& context, TYPE_DATA_ALL_DLL* record, TYPE_OTHER_DLL* other,
                            const Properties2021Calls& calls = LibraryProperties2021Calls());

// The run of the properties page for the entered composition: the property
// lines of LMDListBox_ParamGas2, the completed header, the report as the
// page's report stream. 1 when it completed, 0 when it failed.
int RunCalc2_2021(RunContext& context, const Properties2021Calls& calls = LibraryProperties2021Calls());

}  // namespace korvel::runs
