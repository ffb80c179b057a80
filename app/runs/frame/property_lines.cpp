#include "runs/frame/property_lines.h"

#include <string>

#include "korvel/cp1251.h"
#include "runs/frame/uncertainty_marks.h"

namespace korvel::runs {
namespace {

struct PropertyLine {
    int row;        // row of the property record, or of the kcal record for the kcal lines
    bool flagged;   // the line marks its row's exceeded uncertainty
};

// Lines 0..11: molar mass, compressibility factor, then rows 12..21.
constexpr PropertyLine kParamLines[] = {{0, false},  {1, false},  {12, true},  {13, true},
                                        {14, false}, {15, false}, {16, true},  {17, true},
                                        {18, false}, {19, true},  {20, false}, {21, false}};
// Lines 12..15: the volumetric heats and Wobbe indices in kcal.
constexpr PropertyLine kKcalLines[] = {{4, true}, {5, true}, {6, false}, {7, false}};

void AddLine(ResultModel& results, ResultList list, int region, int line, const PropertyLine& source,
             const INFORM_REPORT_PARAMETER_GAS_ONEPARAM& row)
{
    results.AddLine(list, JoinCells({Utf8ToCp1251(ParamCaptions[static_cast<std::size_t>(line)]),
                                     std::string(FieldText(row.Value)), std::string(FieldText(row.Repeatability)),
                                     std::string(FieldText(row.UncertaintyN)), std::string(FieldText(row.UncertaintyM))}));
    if (source.flagged && row.Exceeded != 0) results.SetRowFlag(region, line);
}

// The slots of the 2021 records for the same lines: molar mass,
// compressibility factor, the heats from the molar gross heat on, the kcal
// values from slot 4.
constexpr int kFirstKcalSlot = 4;
constexpr int kHeatLines = 10;
constexpr int kKcalLineCount = 4;

void AddLine2021(ResultModel& results, ResultList list, int line, const PropertySlot& slot)
{
    results.AddLine(list, JoinCells({Utf8ToCp1251(ParamCaptions[static_cast<std::size_t>(line)]),
                                     std::string(FieldText(slot.Value)), std::string(FieldText(slot.Uncertainty)), "", ""}));
}

}  // namespace

void AddParamLines2008(ResultModel& results, ResultList list, int region, const INFORM_REPORT_PARAMETER_GAS& param,
                       const INFORM_REPORT_PARAMETER_GAS_KCAL& kcal, bool withKcal)
{
    int line = 0;
    for (const PropertyLine& source : kParamLines) AddLine(results, list, region, line++, source, param.Row[source.row]);
    if (!withKcal) return;
    for (const PropertyLine& source : kKcalLines) AddLine(results, list, region, line++, source, kcal.Row[source.row]);
}

void AddParamLines2021(ResultModel& results, ResultList list, const INFORM_REPORT_PARAMETER_GAS_2021& param,
                       const INFORM_REPORT_PARAMETER_GAS_KCAL_2021& kcal, bool withKcal)
{
    int line = 0;
    AddLine2021(results, list, line++, param.Slot[kSlotMolarMass]);
    AddLine2021(results, list, line++, param.Slot[kSlotCompressibility]);
    for (int k = 0; k < kHeatLines; ++k) AddLine2021(results, list, line++, param.Slot[kSlotMolarGrossReal + k]);
    if (!withKcal) return;
    for (int k = 0; k < kKcalLineCount; ++k) AddLine2021(results, list, line++, kcal.Slot[kFirstKcalSlot + k]);
}

}  // namespace korvel::runs
