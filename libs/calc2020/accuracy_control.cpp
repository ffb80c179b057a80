// Accuracy control by GOST 31371.7-2020. Method C runs the accuracy control
// the program's engines of methods A and B share (calc_shared/accuracy_2020.h)
// with its own rules. The methods A/B build keeps its older rules on the same
// frame of rows: it judges the mean, not the certified value, against the
// range, widens it by the GOST 31371.7-2008 classes, and writes its own
// report layout.
#include "accuracy_control.h"

#include <cmath>

#include "calc_shared/accuracy_2020.h"
#include "calc_shared/accuracy_frame.h"
#include "control_common.h"
#include "gso_norm_list.h"
#include "gso_range.h"
#include "korvel/calc_input.h"
#include "korvel/control_reports_2020.h"
#include "korvel/cp1251.h"
#include "method_data.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

#if defined(KORVEL_METHOD_C)

void CalcControlAccuracy2020(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, bool gradMetrologyFailed)
{
    static const accuracy2020::AccuracyRules rules = accuracy2020::MethodCAccuracyRules();
    const accuracy2020::AccuracyHooks hooks{
        .GasesOutOfNorm = [](const TYPE_DATA_ALL_DLL& d, const TYPE_OTHER_DLL& o) {
            return ListGsoOutOfNormative(d, o, true);
        },
    };
    accuracy2020::CalcControlAccuracy2020(data, other, gradMetrologyFailed, rules, hooks);
}

#else

namespace {

using accuracy2020::AccuracyRun;
using accuracy2020::Row;
using Header = INFORM_REPORT_ACCURACY_2020_AB;

// The mean against the method's range, widened for the mean with a type 0
// gas; a mean outside it is not judged. A judged mean within U at the mean.
void JudgeRow(AccuracyRun& run, int i, int k, double mean, Row& row)
{
    const std::string_view name = FieldText(row.Name);
    const NormRow& line = MethodNorms[k];
    double low = line.Min, high = line.Max;
    if (!(mean >= low && mean <= high)) {
        if (run.Other.GsoType == 0) ExtendGsoRange2008Lib(&low, &high, mean);
        if (mean >= low && mean <= high) {
            run.Widened.Append(name);
        } else {
            if (mean != 0) {
                run.OutOfRange.Append(name);
                row.ConcFlag = 1;
            }
            return;
        }
    }
    const double u = line.U(mean);
    run.SumOfSquares += u * u;
    run.MeanCell(row.MeanConc, mean, u);
    double c = 0;
    if (!GasConc(run.Data, i, &c) || c == 0) return;
    run.GasCell(row.Range, c);
    if (mean < accuracy2020::kSmallestJudged) return;
    // This build never clears the flag of methane by difference, so its
    // first judgement counts as well.
    run.JudgeDiscrepancy(row, mean, c, u, true);
    if (k == accuracy2020::kMethaneNormRow) run.MethaneDiscrepancy = std::fabs(mean - c);
}

}  // namespace

void CalcControlAccuracy2020(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, bool)
{
    AccuracyRun run(data, other, NoDataCaption, "Используется расширенный диапазон молярной доли для компонентов: ");
    MemoryStream& report = *data.ReportStream;
    report.Clear();
    Header header{};
    header.RowCount = run.ChromCount;
    header.MethodIndex = static_cast<std::uint8_t>(MethodConstant - 2);
    report.WriteRecord(0, header);
    accuracy2020::WriteAccuracyRows(run, report, sizeof header, MethodNorms.size(), JudgeRow, false);

    header.GasComponentCount = GasComponentCount(data);
    WriteRemark(header.OutOfRange, run.OutOfRange);
    WriteRemark(header.NoData, run.NoData);
    WriteRemark(header.Widened, run.Widened);
    WriteRemark(header.NoUncertainty, run.NoUncertainty);
    SetFieldText(header.Verdict,
                 Utf8ToCp1251(run.Failed()
                                  ? "Результат контроля правильности измерений не удовлетворяет требованиям нормативов"
                                  : "Результат контроля правильности измерений удовлетворяет требованиям нормативов"));
    report.WriteRecord(0, header);
}

#endif

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
