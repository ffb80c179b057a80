// The composition by method C, stage by stage.
#include "composition_c.h"

#include "composition_properties.h"
#include "composition_stages.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

void CalcControlCalc_2020C(TYPE_DATA_ALL_DLL& record, TYPE_OTHER_DLL& other, const TYPE_OTHER_GRAD* grad,
                           std::uint8_t passportType)
{
    if (record.ReportStream == nullptr) return;
    CompositionRun run(record, other, grad, passportType);
    BeginReport(run);
    ComputeComponentRows(run);
    CompleteMethane(run);
    const Fractions fractions = ComputeFractions(run, run.Means());
    const INFORM_REPORT_CALC_ZERO zero = ExcludedBlock(run);
    WriteFinalCells(run, fractions);

    const PropertyPair first = FirstPropertyPass(run);
    if (run.PassportPasses()) {
        PassportPropertyPasses(run);
        WriteTotals(run, fractions);
        run.Report.Append(zero);
        ShowExcludedValues(run, zero);
        run.Report.WriteHeader();
        AdjustVolumeAndMass(run);
    } else {
        run.Report.Append(zero);
    }
    run.Report.WriteRows();
    if (run.Passport == kPassportBlock) WritePassportBlock(run, first);
    CompleteHeader(run);
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
