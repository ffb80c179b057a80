// The table of the gas properties by GOST 31369-2021 (value and expanded
// uncertainty of each) at the end of a composition report. One procedure
// draws every member of the family; a member is described by its data.
#pragma once

#include <span>
#include <string_view>

#include "korvel/property_records.h"
#include "reports/report_variables.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// What tells the members of the table family apart.
struct GasParameterTable2021 {
    std::string_view title;             // UTF-8
    std::span<const int> commonSlots;   // property slots before the section lines
    std::span<const int> valueOnlySlots;  // common slots shown without their uncertainty
    std::span<const int> idealSlots;    // the "Идеальный газ" section, shown with the ideal-gas option
    std::span<const int> realSlots;     // the "Реальный газ" section
    bool kcalRows;                      // kcal slots 0-3 and 4-7 close the sections when shown
    bool onlyCommonWithoutIdealGas;     // without the ideal-gas option the table ends after the common rows
    bool emptyLineBeforeRemarks;
};

// The GOST 31371.7-2008, GOST 31371.7-2020 and GOST 31371.1-2-2008 composition reports' tables.
extern const GasParameterTable2021 kParams2008_2021;
extern const GasParameterTable2021 kParams2020_1;
extern const GasParameterTable2021 kParams_12_2021;

// Appends the table of `member` in the document's current state: tab stops
// 0 and 1 at 230 and 300 points, title, head, rows, then "Замечания:" and the
// remark slots (in their order) that hold more than blanks. `idealGas`: the
// report header's ideal-gas option.
void FillGasParameterTable2021(RtfDocument& document, const GasParameterTable2021& member,
                               const INFORM_REPORT_PARAMETER_GAS_2021& properties,
                               const INFORM_REPORT_PARAMETER_GAS_KCAL_2021& kcal, bool idealGas,
                               std::span<const std::string_view> remarks);

// The table of the GOST 31371.7-2008 composition report with the
// GOST 31369-2021 data, from CalcData, Param_2021 and ParamKCAL_2021.
void FillParams2008_2021(RtfDocument& document, const ReportVariables& variables);

// The table of the GOST 31371.1-2-2008 composition report with the
// GOST 31369-2021 data, from GostCalcData_12 and Param_2021.
void FillParams_12_2021(RtfDocument& document, const ReportVariables& variables);

// The table of the GOST 31371.7-2020 composition report, from CalcData_2020,
// Param_2021 and ParamKCAL_2021.
void FillParams2020_1(RtfDocument& document, const ReportVariables& variables);

}  // namespace korvel::reports
