// Accuracy control by GOST 31371.7-2020. Every build averages the measured
// molar fractions of the control chromatograms and compares each mean with
// the certified value of the control gas against U = a·x + b of the method;
// the uncertainty of methane determined by difference is combined from those
// of all other components. Method C judges the mean against the upper bound
// of its range (the bound itself when the gas is in range), the methods A/B
// build judges it against the range widened for the mean.
#include "accuracy_control.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "control_common.h"
#include "gso_norm_list.h"
#include "gso_range.h"
#include "korvel/calc_input.h"
#include "korvel/control_reports_2020.h"
#include "korvel/cp1251.h"
#include "korvel/input_records.h"
#include "korvel/number_text.h"
#include "method_data.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
namespace {

constexpr bool kMethodC = kMethod == Method::C;
using Header = std::conditional_t<kMethodC, INFORM_REPORT_ACCURACY_2020, INFORM_REPORT_ACCURACY_2020_AB>;
// The 2020 report shows the certified value in the row's Range cell and
// leaves Uncertainty, RangeLimit and RangeFlag empty.
using Row = INFORM_REPORT_ACCURACY_ONECOMP;
constexpr int kMethaneRow = 0;
// Below this mean, % mol, the difference from the gas is not judged.
constexpr double kSmallestJudged = 0.01;

struct Run {
    const TYPE_DATA_ALL_DLL& data;
    const TYPE_OTHER_DLL& other;
    std::vector<TYPE_DATACHROM_COMP> chroms;
    // Value1, Value2 and the first mean always show NumDigit digits.
    int numDigits = data.NumDigit > 0 ? data.NumDigit : 4;
    NameList outOfRange = RemarkList("Не соответствуют диапазону молярной доли компоненты: ");
    NameList noData = RemarkList(NoDataCaption);
    NameList widened = RemarkList(kMethodC ? "Используется расширенный диапазон молярной доли для компонентов ГСО: "
                                           : "Используется расширенный диапазон молярной доли для компонентов: ");
    NameList noUncertainty = RemarkList("Не задана неопределенность молярной доли для компонентов: ");
    bool discrepancyFailed = false;
    double sumOfSquares = 0;   // S: the U² of every judged component
    double methaneMean = 0;
    double methaneDiscrepancy = 0;
    // Methane by difference with a row in the gas: judged against the combined uncertainty.
    bool methaneCombined = false;
};

bool GostForm(const Run& run) { return run.data.DigitNoGost != 1; }

void CutText(char (&cell)[15], const std::string& text)
{
    SetFieldText(cell, std::string_view(text).substr(0, 14));
}

// The mean in its second form: with the decimals of its uncertainty u.
void MeanCell(const Run& run, char (&cell)[15], double mean, double u)
{
    if (!GostForm(run)) return DigitsCell(cell, run.numDigits, mean);
    if (!std::isfinite(mean) || !std::isfinite(u)) return SetFieldText(cell, kNoValue);
    CutText(cell, Fixed(mean, UncertaintyDecimals(u)));
}

void GasCell(const Run& run, char (&cell)[15], double c)
{
    if (!GostForm(run)) return DigitsCell(cell, run.numDigits, c);
    if (!std::isfinite(c)) return SetFieldText(cell, kNoValue);
    CutText(cell, FloatToStr(c));
}

void UncertaintyCell(const Run& run, char (&cell)[15], double u)
{
    if (!GostForm(run)) return DigitsCell(cell, run.numDigits, u);
    if (!std::isfinite(u)) return SetFieldText(cell, kNoValue);
    FloatToStrUncertainty(cell, u);
}

// The difference of mean and certified value against the uncertainty u.
void JudgeDiscrepancy(Run& run, Row& row, double mean, double c, double u, bool countsForVerdict)
{
    const double discrepancy = std::fabs(mean - c);
    UncertaintyCell(run, row.Deviation, discrepancy);
    UncertaintyCell(run, row.DeviationLimit, u);
    if (discrepancy > u) {
        row.DeviationFlag = 1;
        if (countsForVerdict) run.discrepancyFailed = true;
    }
}

#if defined(KORVEL_METHOD_C)

void JudgeRow(Run& run, int i, int k, double mean, Row& row)
{
    const std::string_view name = FieldText(row.Name);
    const NormRow line = norms2020::MethodCUncertaintyLine(k, mean);
    double c = 0;
    const bool inGas = GasConc(run.data, i, &c);
    bool gasOutOfRange = false;
    if (inGas) {
        double low = line.Min, high = line.Max;
        if (run.other.GsoType == 0) ExtendGsoRange2020C(&low, &high, c);
        if (!(c >= line.Min && c <= line.Max)) {
            if (c >= low && c <= high)
                run.widened.Append(name);
            else
                gasOutOfRange = true;
        }
        if (c != 0) GasCell(run, row.Range, c);
    }
    double effective = mean;
    if (mean > line.Max) {
        if (!gasOutOfRange) {
            effective = line.Max;
        } else {
            run.outOfRange.Append(name);
            row.ConcFlag = 1;
        }
    }
    const double u = line.U(effective);
    run.sumOfSquares += u * u;
    if (!(effective >= kSmallestJudged && effective <= line.Max)) return;
    MeanCell(run, row.MeanConc, mean, u);
    if (!inGas || c == 0) return;
    const bool isCombinedMethane = run.methaneCombined && i == run.data.MethaneIndex;
    // Methane by difference is judged against its combined uncertainty only.
    JudgeDiscrepancy(run, row, mean, c, u, !isCombinedMethane);
    if (k == kMethaneRow) run.methaneDiscrepancy = std::fabs(mean - c);
}

void WriteHeader(const Run& run, bool gradMetrologyFailed, INFORM_REPORT_ACCURACY_2020& header)
{
    WriteRemark(header.Remark[0], run.outOfRange);
    NameList metrology = RemarkList("Метрологические характеристики ПГС не соответствуют требуемым: ");
    const std::string gases = ListGsoOutOfNormative(run.data, run.other, true);
    if (!gases.empty()) metrology.Append(gases);
    WriteRemark(header.Remark[1], metrology);
    WriteRemark(header.Remark[2], run.noData);
    WriteRemark(header.Remark[3], run.widened);
    WriteRemark(header.Remark[4], run.noUncertainty);
    if (gradMetrologyFailed)
        SetFieldText(header.Remark[5], Utf8ToCp1251("Метрология ГСО при градуировке не соответствовала требованиям ГОСТ"));
}

#else

void JudgeRow(Run& run, int i, int k, double mean, Row& row)
{
    const std::string_view name = FieldText(row.Name);
    const NormRow& line = MethodNorms[k];
    double low = line.Min, high = line.Max;
    if (!(mean >= low && mean <= high)) {
        if (run.other.GsoType == 0) ExtendGsoRange2008Lib(&low, &high, mean);
        if (mean >= low && mean <= high) {
            run.widened.Append(name);
        } else {
            if (mean != 0) {
                run.outOfRange.Append(name);
                row.ConcFlag = 1;
            }
            return;
        }
    }
    const double u = line.U(mean);
    run.sumOfSquares += u * u;
    MeanCell(run, row.MeanConc, mean, u);
    double c = 0;
    if (!GasConc(run.data, i, &c) || c == 0) return;
    GasCell(run, row.Range, c);
    if (mean < kSmallestJudged) return;
    // The methods A/B build never clears this flag of methane by difference,
    // so its first judgement counts as well.
    JudgeDiscrepancy(run, row, mean, c, u, true);
    if (k == kMethaneRow) run.methaneDiscrepancy = std::fabs(mean - c);
}

void WriteHeader(const Run& run, bool, INFORM_REPORT_ACCURACY_2020_AB& header)
{
    header.GasComponentCount = GasComponentCount(run.data);
    WriteRemark(header.OutOfRange, run.outOfRange);
    WriteRemark(header.NoData, run.noData);
    WriteRemark(header.Widened, run.widened);
    WriteRemark(header.NoUncertainty, run.noUncertainty);
}

#endif

Row BuildRow(Run& run, int i)
{
    Row row{};
    for (char (*cell)[15] : {&row.ChromConc[0], &row.ChromConc[1], &row.MeanConc, &row.Uncertainty, &row.Range,
                             &row.RangeLimit, &row.Deviation, &row.DeviationLimit})
        SetFieldText(*cell, kNoValue);
    double sum = 0;
    for (std::size_t j = 0; j < run.chroms.size(); ++j) {
        const double x = run.chroms[j].Conc[i];
        sum += x;
        if (j < 2) DigitsCell(row.ChromConc[j], run.numDigits, x);
    }
    const double mean = sum / static_cast<double>(run.chroms.size());
    DigitsCell(row.MeanConc, run.numDigits, mean);
    SetFieldText(row.Name, FieldText(run.chroms.back().Name[i]));

    const int k = NormativeRow(run.data, run.other, i);
    if (k == kMethaneRow) run.methaneMean = mean;
    if (k < 0) {
        run.noData.Append(FieldText(row.Name));
        row.ConcFlag = 1;
        return row;
    }
    JudgeRow(run, i, k, mean, row);
    return row;
}

// Methane by difference: its uncertainty combined from all others and the
// additional components, and its row judged against it.
void CompleteMethaneRow(Run& run, MemoryStream& report, int componentCount, int chromCount)
{
    const TYPE_DATACHROM_COMP& last = run.chroms.back();
    const int additional = std::min(componentCount - chromCount, static_cast<int>(sizeof last.AddUnc / sizeof last.AddUnc[0]));
    for (int h = 0; h < additional; ++h) {
        const double u = last.AddUnc[h];
        run.sumOfSquares += u * u;
        if (u == 0) run.noUncertainty.Append(FieldText(last.Name[chromCount + h]));
    }
    const double u = std::sqrt(run.sumOfSquares);
    const std::size_t position = sizeof(Header) + sizeof(Row) * run.data.MethaneIndex;
    Row row{};
    report.ReadRecord(position, row);
    MeanCell(run, row.MeanConc, run.methaneMean, u);
    UncertaintyCell(run, row.DeviationLimit, u);
    if (run.methaneDiscrepancy > u) {
        row.DeviationFlag = 1;
        run.discrepancyFailed = true;
    } else if constexpr (kMethodC) {
        row.DeviationFlag = 0;
    }
    report.WriteRecord(position, row);
}

}  // namespace

void CalcControlAccuracy2020(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, bool gradMetrologyFailed)
{
    Run run{.data = data, .other = other, .chroms = ReadChromRecords(data)};
    if (run.chroms.empty()) run.chroms.emplace_back();  // no chromatogram: an empty report
    const int componentCount = ComponentCount(run.chroms.front());
    const int chromCount = ChromComponentCount(run.chroms.front());
    double methaneGas = 0;
    run.methaneCombined = data.MethaneIndex >= 0 && data.MethaneIndex < chromCount &&
                          GasConc(data, data.MethaneIndex, &methaneGas);

    MemoryStream& report = *data.ReportStream;
    report.Clear();
    Header header{};
    header.RowCount = chromCount;
    header.MethodIndex = static_cast<std::uint8_t>(MethodConstant - 2);
    report.WriteRecord(0, header);
    for (int i = 0; i < chromCount; ++i) report.WriteRecord(sizeof header + sizeof(Row) * i, BuildRow(run, i));
    if (run.methaneCombined) CompleteMethaneRow(run, report, componentCount, chromCount);

    WriteHeader(run, gradMetrologyFailed, header);
    const bool failed = !run.outOfRange.Empty() || !run.noData.Empty() || !run.noUncertainty.Empty() ||
                        run.discrepancyFailed;
    SetFieldText(header.Verdict,
                 Utf8ToCp1251(failed ? "Результат контроля правильности измерений не удовлетворяет требованиям нормативов"
                                     : "Результат контроля правильности измерений удовлетворяет требованиям нормативов"));
    report.WriteRecord(0, header);
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
