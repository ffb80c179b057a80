// The table of the gas properties by GOST 31369-2008 (value, repeatability
// and the uncertainties by appendices N and M of each) at the end of a
// composition report. One procedure draws both members of the family; a
// member is described by its data.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "korvel/property_records_2008.h"
#include "reports/report_variables.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// What tells the members of the table family apart.
struct GasParameterTable2008 {
    std::string_view title;            // UTF-8
    std::array<int, 5> tabStops;       // points, stops 0..4
    std::span<const int> commonRows;   // property rows before the section lines
    std::span<const int> idealRows;    // the "Идеальный газ" section, shown with the ideal-gas option
    std::span<const int> realRows;     // the "Реальный газ" section
    bool kcalRows;                     // kcal rows 0-3 and 4-7 close the sections when shown
    bool redExceeded;                  // a row's Exceeded colours its appendix N cell
    bool onlyCommonWithoutIdealGas;    // without the ideal-gas option the table ends after the common rows
    bool emptyLineBeforeRemarks;
};

// The GOST 31371.7-2008 and GOST 31371.1-2-2008 composition reports' tables.
extern const GasParameterTable2008 kParams2008;
extern const GasParameterTable2008 kParams_12;

// The 22 property rows a table shows; the 60-byte rows of the
// GOST 31371.1-2-2008 report become rows without the Exceeded flag.
using PropertyRows2008 = std::array<INFORM_REPORT_PARAMETER_GAS_ONEPARAM, korvel::parameter_gas::RowCount>;
PropertyRows2008 PropertyRowsOf(const INFORM_REPORT_PARAMETER_GAS& properties);
PropertyRows2008 PropertyRowsOf(const INFORM_REPORT_PARAMETER_GAS_12& properties);

// Appends the table of `member` in the document's current state: the tab
// stops, title, three head lines, rows, then the remark slots (in their
// order) that hold more than blanks. kcal: the kcal record whose ShowKCal
// tells whether its rows are shown (a member without kcal rows ignores it);
// idealGas: the report header's ideal-gas option.
void FillGasParameterTable2008(RtfDocument& document, const GasParameterTable2008& member,
                               const PropertyRows2008& rows, const INFORM_REPORT_PARAMETER_GAS_KCAL& kcal,
                               bool idealGas, std::span<const std::string_view> remarks);

// The table of the GOST 31371.7-2008 composition report, from CalcData,
// Param and ParamKCAL.
void FillParams2008(RtfDocument& document, const ReportVariables& variables);
// The table of the GOST 31371.1-2-2008 composition report, from
// GostCalcData_12 and GostCalcGasParam_12.
void FillParams_12(RtfDocument& document, const ReportVariables& variables);

}  // namespace korvel::reports
