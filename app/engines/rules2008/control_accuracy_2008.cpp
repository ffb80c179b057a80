// Accuracy control by GOST 31371.7-2008: one or two analyses of a control gas
// of certified composition, evaluated like a sample. Per component: the mean
// with the admissible expanded uncertainty U of its class at the mean, the
// difference of the two results against the repeatability limit
// 1.4·sqrt(U² - 2·r²) at the mean, the deviation from the certified value
// against U at the certified value, the measuring range (never widened here)
// and the bands of the relative deviation. Additional components entered by
// hand are judged by their stated uncertainty.
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "engines/frame/rules_2008.h"
#include "engines/rules2008/controls_2008.h"
#include "korvel/calc_input.h"
#include "korvel/cell_texts.h"
#include "korvel/control_numbers.h"
#include "korvel/control_remarks_2008.h"
#include "korvel/control_reports_2008.h"
#include "korvel/cp1251.h"
#include "korvel/norms_2008.h"
#include "korvel/number_text.h"
#include "korvel/report_cells.h"
#include "korvel/report_writer.h"

namespace korvel::engines {
namespace {

using Row = INFORM_REPORT_ACCURACY_ONECOMP;
constexpr std::size_t kMaxAnalyses = 2;

struct AccuracyRun {
    const TYPE_DATA_ALL_DLL& data;
    const TYPE_OTHER_DLL& other;
    std::vector<TYPE_DATACHROM_COMP> records;  // the one or two analyses
    int digits = NumDigitOf(data);
    int chromCount = 0;  // components from the peaks; the added ones follow
    AccuracyFindings2008 findings{};
};

// The one or two analyses of the input stream; a stream without a whole
// record gives one zeroed record, so no component is reported.
std::vector<TYPE_DATACHROM_COMP> ReadAnalyses(const TYPE_DATA_ALL_DLL& data)
{
    std::vector<TYPE_DATACHROM_COMP> records = ReadChromRecords(data);
    if (records.empty()) records.emplace_back();
    if (records.size() > kMaxAnalyses) records.resize(kMaxAnalyses);
    return records;
}

// The stated expanded uncertainty of additional component h; 0 past the ten
// the record holds.
double AddedUncertainty(const TYPE_DATACHROM_COMP& record, int h)
{
    constexpr int kAdded = sizeof record.AddUnc / sizeof record.AddUnc[0];
    return h < kAdded ? record.AddUnc[h] : 0;
}

// An additional component (class c or -1) with the uncertainties stated in
// the analyses: judged by their mean when it has a class and its mean is a
// number.
void JudgeAdded(AccuracyRun& run, int c, double mean, std::span<const double> stated, Row& row)
{
    const double u = run.findings.TakeAddedNumbers(row, mean, stated, c >= 0);
    if (u == 0) return;
    CellTexts::ByUncertainty(row.Uncertainty, u, u);
    CellTexts::ByUncertainty(row.MeanConc, mean, u);
    if (c < 0 || !std::isfinite(mean)) return;
    const double admissible = norms2008::UncertaintyLine2008[c](mean);
    // Both as the report shows them: rounded to the decimals of the GOST rule.
    if (!WithinLimit(RoundToUncertaintyDecimals(u), RoundToUncertaintyDecimals(admissible)))
        run.findings.UncertaintyExceeds.Append(FieldText(row.Name));
}

// A mean outside the measuring range; one that is not finite lies in none.
void NameOutOfRange(AccuracyRun& run, Row& row)
{
    run.findings.OutOfRange.Append(FieldText(row.Name));
    row.ConcFlag = 1;
}

// A measured component of class c: range, uncertainty, repeatability and the
// deviation from the certified value.
void JudgeMeasured(AccuracyRun& run, int i, int c, double mean, const double* range, Row& row)
{
    const std::string_view name = FieldText(row.Name);
    const norms2008::NormRange& measuring = norms2008::MeasuringRange2008[c];
    if (!(mean >= measuring.Min && mean <= measuring.Max)) {
        // A component the analyses did not find is not reported.
        if (mean != 0) NameOutOfRange(run, row);
        return;
    }
    const norms2008::NormLine& uncertainty = norms2008::UncertaintyLine2008[c];
    const double u = uncertainty(mean);
    CellTexts::ByUncertainty(row.Uncertainty, u, u);
    CellTexts::ByUncertainty(row.MeanConc, mean, u);
    if (range != nullptr) {
        const norms2008::ConvergenceRow& convergence = norms2008::ConvergenceTable2008[c];
        const double r = convergence.A * mean + convergence.B;
        double limit = 0;
        if (norms2008::ConvergenceRangeLimit2008(u, r, &limit)) {
            FloatToStrUncertainty(row.RangeLimit, limit);
            if (limit < *range) row.RangeFlag = 1;
        }
    }
    double certified = 0;
    if (!GasConc(run.data, i, &certified)) return;  // no certified value: nothing to compare
    const double deviation = std::fabs(mean - certified);
    const double limit = uncertainty(certified);
    FloatToStrUncertainty(row.Deviation, deviation);
    FloatToStrUncertainty(row.DeviationLimit, limit);
    const bool finite = std::isfinite(deviation) && std::isfinite(limit);
    if (!finite || limit < deviation) row.RangeFlag = 1;
    if (!finite) run.findings.NotFinite.Append(name);
    // The run tests the deviation by its cells; where the deviation's cell
    // holds no number (not finite, or too wide for the cell) this mark is the
    // only one it can keep.
    if (!finite || (limit < deviation && ShowsNoNumber(row.Deviation))) row.DeviationFlag = 1;
    // A mean on a shared band bound is named once for each band it fails.
    for (int failed = norms2008::FailedDeviationBands2008(mean, certified); failed > 0; --failed)
        run.findings.Deviation.Append(name);
}

Row BuildRow(AccuracyRun& run, int i)
{
    Row row{};
    SetFieldText(row.Name, FieldText(run.records[0].Name[i]));
    for (char(*cell)[15] : {&row.ChromConc[1], &row.Uncertainty, &row.Range, &row.RangeLimit, &row.Deviation,
                            &row.DeviationLimit})
        SetFieldText(*cell, kNoValue);
    double sum = 0;
    std::array<double, kMaxAnalyses> stated{};
    for (std::size_t j = 0; j < run.records.size(); ++j) {
        const double x = run.records[j].Conc[i];
        DigitsCell(row.ChromConc[j], run.digits, x);
        sum += x;
        if (i >= run.chromCount) stated[j] = AddedUncertainty(run.records[j], i - run.chromCount);
    }
    const double mean = sum / static_cast<double>(run.records.size());
    DigitsCell(row.MeanConc, run.digits, mean);
    double range = 0;
    if (run.records.size() > 1) {
        range = std::fabs(run.records[0].Conc[i] - run.records[1].Conc[i]);
        FloatToStrUncertainty(row.Range, range);
    }
    // Methane determined by difference: its values only. A mean that is not
    // finite is named like any other component's.
    if (i == run.data.MethaneIndex) {
        if (!std::isfinite(mean)) NameOutOfRange(run, row);
        return row;
    }

    const int c = NormClass2008(run.data, run.other, i);
    if (i >= run.chromCount) {
        JudgeAdded(run, c, mean, std::span(stated.data(), run.records.size()), row);
    } else if (c < 0) {
        run.findings.NoNormData.Append(FieldText(row.Name));
        row.ConcFlag = 1;
    } else {
        JudgeMeasured(run, i, c, mean, run.records.size() > 1 ? &range : nullptr, row);
    }
    return row;
}

}  // namespace

void CalcControlAccuracy(TYPE_DATA_ALL_DLL* data, const EngineContext& context)
{
    if (data == nullptr || data->ReportStream == nullptr) return;
    AccuracyRun run{.data = *data, .other = context.OtherData, .records = ReadAnalyses(*data)};
    const int count = ComponentCount(run.records[0]);
    run.chromCount = ChromComponentCount(run.records[0]);

    ReportWriter<INFORM_REPORT_ACCURACY, Row> report(*data->ReportStream);
    INFORM_REPORT_ACCURACY& header = report.Header;
    header.CompCount = count;
    report.Begin();
    header.GsoCount = GasComponentCount(*data);
    for (int i = 0; i < count; ++i) report.Append(BuildRow(run, i));

    WriteAccuracyVerdict2008(header.Verdict,
                             {&header.RemarkOutOfRange, &header.RemarkDeviation, &header.RemarkNoNormData,
                              &header.RemarkUncertaintyExceeds, &header.RemarkNoUncertainty},
                             run.findings, run.findings.Failed());
    report.WriteHeader();
}

}  // namespace korvel::engines
