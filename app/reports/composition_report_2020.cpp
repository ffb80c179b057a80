// The GOST 31371.7-2020 composition report, block by block.
#include "reports/composition_report_2020.h"

#include <algorithm>
#include <string>
#include <vector>

#include "korvel/number_text.h"
#include "reports/gas_parameter_table_2021.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

// Largest mixture count of method В that gets numbered lines and tables. The three pair heads
// below cover mixtures 1 to 6.
constexpr int kMaxGases = 6;
// GradChromCount is capped here only from above; a zero or negative count lists no rows.
constexpr int kMaxGradChroms = 30;
// Caps CalcZero_2020.Count at ten rows. A zero or negative count drops the excluded block.
constexpr int kMaxExcluded = 10;

// What the blocks share of the header, counts already read out of the packed record.
struct Report {
    const ReportVariables& variables;
    const INFORM_REPORT_CALC_2020& header;
    int chromCount;  // 1 for a stream chromatograph, else 2
    int method;      // 0 А, 1 Б, 2 В
    // Number of calibration mixtures. It decides the mixture lines and tables only when method is
    // 2.
    int gasCount;
    // Rows read from each GradMix entry for the certified compositions.
    int gsoCount;
    std::span<const INFORM_REPORT_CALC_2020_ONECOMP> components;
    // Read once from ParamKCAL_2021, so the subtitle, calibration and results blocks agree on it.
    bool calibrationShown;

    // Both AppendSubtitle and AppendCalculationRemarks test these seven, so the subtitle appears
    // exactly when the remark block does.
    std::vector<std::string_view> CalculationRemarks() const
    {
        return {FieldText(header.RemarkNoNormData),    FieldText(header.RemarkOutOfRange),
                FieldText(header.RemarkDeviation),     FieldText(header.RemarkDiscrepancy),
                FieldText(header.RemarkLowerBoundA),   FieldText(header.RemarkNoUncertainty),
                FieldText(header.RemarkMetrology)};
    }
};

void AppendTitleAndChromatograms(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_2020& header = report.header;
    // An empty method name leaves the title empty. Otherwise the name sits between the two
    // standard numbers.
    const std::string methodName = MethodName(report.method);
    std::vector<ChromatogramRow> rows;
    for (int i = 0; i < report.chromCount; ++i) rows.push_back({FieldText(header.ChromPath[i]), header.ChromDateTime[i]});
    reports::AppendTitleAndChromatograms(
        document,
        methodName.empty() ? ""
                           : "Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2020 " +
                                 methodName + " 31369-2021",
        rows, 290);
}

void AppendIdentification(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_2020& header = report.header;
    const std::string_view texts[] = {FieldText(header.SampleText), FieldText(header.PlaceText),
                                      FieldText(header.AirCorrectionText), FieldText(header.MethaneMethodText)};
    AppendIdentificationTexts(document, texts);
}

void AppendConditions(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_2020& header = report.header;
    // A zero Condition hides both the normalization line and the dosing table.
    if (header.Condition == 0) return;
    if (header.Averaging != 0) {
        document.AppendLine(Cp1251("Тип нормализации: ") + std::string(FieldText(header.AveragingText)));
        document.SetFontBold();
    }
    const bool temperature = header.TempCorrection != 0;
    const bool pressure = header.PressCorrection != 0;
    // Without temperature or pressure correction there is no dosing table, only the optional
    // normalization line.
    if (!temperature && !pressure) return;
    document.AppendEmptyLine();
    document.SetTabStops({30, 220, 330});
    document.SetStyle(kBoldUnderline);
    std::string head = Cp1251("№\tХроматограмма");
    // Only the spacing of the temperature head differs, depending on whether a pressure column
    // follows.
    if (temperature) head += Cp1251(temperature && pressure ? "\tТемп. окр.среды,C" : "\tТемп.окр.среды,C");
    if (pressure) head += Cp1251("\tДавл.окр.среды,Кпа");
    document.AppendLine(head);
    document.SetStyle(kRegular);
    // Cells are appended in the head's order: number, file name, then temperature and pressure
    // when enabled.
    for (int i = 0; i < report.chromCount; ++i) {
        std::string row = Cells({std::to_string(i + 1), ConvE(FileNamePart(FieldText(header.ChromPath[i])))});
        if (temperature) AppendCell(row, ConvE(header.DosingTemperatureText[i]));
        if (pressure) AppendCell(row, ConvE(header.DosingPressureText[i]));
        document.AppendLine(row);
    }
}

void AppendCommentAndInputData(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_2020& header = report.header;
    const bool comment = MoreThanBlanks(FieldText(header.Comment));
    if (comment) {
        document.SetStyle(kBold);
        document.AppendLine(Cp1251("Комментарии:"));
        document.AppendLine(FieldText(header.Comment));
        document.AppendEmptyLine();
    }
    if (header.BeginData == 0) return;
    // The comment block already ends with an empty line, so either path leaves exactly one before
    // the input data.
    if (!comment) document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Исходные данные"));
    document.AppendEmptyLine();
    document.SetTabStops({130, 230, 320});
    // One chromatogram needs a single head line; two split the head over a bold line and an
    // underlined line.
    if (report.chromCount == 1) {
        document.SetStyle(kBoldUnderline);
        document.AppendLine(Cp1251("Название\tМолярная доля 1, %"));
    } else {
        document.AppendLine(Cp1251(" \tМолярная\tМолярная"));
        document.SetStyle(kBoldUnderline);
        document.AppendLine(Cp1251("Название\tдоля 1, %\tдоля 2, %"));
    }
    for (const INFORM_REPORT_CALC_2020_ONECOMP& row : report.components) {
        std::string line = Cells({ConvE(row.Name), ConvE(row.ChromValueText[0])});
        if (report.chromCount == 2) AppendCell(line, ConvE(row.ChromValueText[1]));
        document.AppendLine(line);
    }
    document.AppendEmptyLine();
}

void AppendSubtitle(RtfDocument& document, const Report& report)
{
    const std::vector<std::string_view> remarks = report.CalculationRemarks();
    if (!AnyMoreThanBlanks(remarks)) return;
    document.AppendEmptyLine();
    document.SetStyle(kBold);
    // The method line is written only for methods 0 to 2. Otherwise only the two empty lines
    // appear.
    if (report.method < 3) document.AppendLine(Cp1251("Расчёт по ГОСТ 31371.7-2020 " + MethodName(report.method)));
    document.AppendEmptyLine();
}

// "Поверочная газовая смесь:" with mixture 1, or one numbered line per mixture of method В.
void AppendMixtureLines(RtfDocument& document, const Report& report)
{
    const auto& names = report.header.GsoFileName;
    // Methods А and Б, or В with one mixture, print names[0] alone. В with 2 to 6 mixtures prints
    // "1:" to "n:" from names[0..n-1]. Any other combination prints nothing.
    if (report.method < 2 || (report.method == 2 && report.gasCount == 1)) {
        AppendCaptionLine(document, Cp1251("Поверочная газовая смесь:"), ConvE(names[0]));
    } else if (report.method == 2 && report.gasCount >= 2 && report.gasCount <= kMaxGases) {
        for (int k = 1; k <= report.gasCount; ++k)
            AppendCaptionLine(document, Cp1251("Поверочная газовая смесь " + std::to_string(k) + ":"),
                              ConvE(names[k - 1]));
    }
}

void AppendGradChromatogramsAndRemarks(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_2020& header = report.header;
    document.AppendEmptyLine();
    std::vector<ChromatogramRow> rows;
    // std::min keeps the index within the 30 stored names and times.
    for (int i = 0; i < std::min<int>(header.GradChromCount, kMaxGradChroms); ++i)
        rows.push_back({FieldText(header.GradChromName[i]), header.GradChromDateTime[i]});
    AppendCalibrationChromatograms(document, rows);

    const std::string_view remarks[] = {FieldText(header.RemarkDifferentGrad), FieldText(header.RemarkNoCalibration),
                                        FieldText(header.RemarkGradCount)};
    AppendRemarkBlock(document, remarks);
}

// A table of certified compositions: its head lines, one regular row per
// component (the name from mixture `nameGas`, concentration and uncertainty
// of each of `gases`, numbered from 0) and an empty line.
void AppendCompositionTable(RtfDocument& document, const Report& report, std::string_view upperHead,
                            std::string_view lowerHead, int nameGas, std::initializer_list<int> gases)
{
    const auto& mixtures = report.variables.GradMix;
    if (!upperHead.empty()) {
        document.SetStyle(kBold);
        document.AppendLine(Cp1251(upperHead));
    }
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251(lowerHead));
    document.SetStyle(kRegular);
    // rows is the smallest of the name mixture's and every listed mixture's sizes. Every index
    // below is then in range for all of them.
    std::size_t rows = mixtures[nameGas].First(report.gsoCount).size();
    for (const int gas : gases) rows = std::min(rows, mixtures[gas].First(report.gsoCount).size());
    for (std::size_t i = 0; i < rows; ++i) {
        std::string line = ConvE(mixtures[nameGas][static_cast<int>(i)].Name);
        for (const int gas : gases) {
            const INFORM_REPORT_GRADMIX_ONECOMP& row = mixtures[gas][static_cast<int>(i)];
            AppendCell(line, ConvE(row.ConcText));
            AppendCell(line, ConvE(row.UncText));
        }
        document.AppendLine(line);
    }
    document.AppendEmptyLine();
}

void AppendCertifiedCompositions(RtfDocument& document, const Report& report)
{
    // These are the same conditions as AppendMixtureLines, so the tables match the mixture lines
    // printed above.
    const bool oneGas = report.method < 2 || (report.method == 2 && report.gasCount == 1);
    const bool severalGases = report.method == 2 && report.gasCount >= 2 && report.gasCount <= kMaxGases;
    if (!oneGas && !severalGases) return;
    // With one mixture the stops stay those set by AppendCalibration before this call.
    if (severalGases) document.SetTabStops({130, 230, 320});
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Состав ГСО"));
    document.AppendEmptyLine();
    if (oneGas) {
        AppendCompositionTable(document, report, {}, "Название\tМолярная доля,%\tНеопределенность, %", 0, {0});
        return;
    }
    constexpr std::string_view kPairHead = " \tМолярная\tНеопреде-\tМолярная\tНеопреде-";
    constexpr std::string_view kPairHeads[] = {
        "Название\tдоля 1,%\tленность 1, %\tдоля 2,%\tленность 2, %",
        "Название\tдоля 3,%\tленность 3, %\tдоля 4,%\tленность 4, %",
        "Название\tдоля 5,%\tленность 5, %\tдоля 6,%\tленность 6, %",
    };
    // Pairs mixtures while a partner exists. With 5 mixtures, k = 0 gives 1–2 and k = 2 gives 3–4,
    // and the fifth is left to the single table below. k / 2 stays within the three heads because
    // gasCount is at most 6.
    for (int k = 0; k + 1 < report.gasCount; k += 2)
        AppendCompositionTable(document, report, kPairHead, kPairHeads[k / 2], k, {k, k + 1});
    constexpr std::string_view kSingleHead = " \tМолярная\tНеопреде-";
    if (report.gasCount == 3)  // the names come from mixture 1
        AppendCompositionTable(document, report, kSingleHead, "Название\tдоля 3,%\tленность 3", 0, {2});
    // Unlike the third mixture, the fifth takes its names from itself, mixture index 4.
    if (report.gasCount == 5)
        AppendCompositionTable(document, report, kSingleHead, "Название\tдоля 5,%\tленность 5, %", 4, {4});
}

void AppendCalibration(RtfDocument& document, const Report& report)
{
    // Set before the early return, so the results block inherits this stop when calibration is
    // hidden.
    document.SetTabStops({120});
    if (!report.calibrationShown) return;
    AppendMixtureLines(document, report);
    AppendGradChromatogramsAndRemarks(document, report);
    document.SetTabStops({130, 240, 280});
    document.SetStyle(kBold);
    document.AppendEmptyLine();
    AppendCertifiedCompositions(document, report);
}

void AppendResults(RtfDocument& document, const Report& report)
{
    if (report.header.CompGOST31371 == 0) return;
    // The empty line is added only when neither the input data nor the calibration block came
    // before.
    if (report.header.BeginData == 0 && !report.calibrationShown) document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Результаты расчета"));
    document.AppendEmptyLine();
    document.SetTabStops({100, 180, 260, 340, 400});
    document.AppendLine(Cp1251(" \tМолярная\tРасшир. абс.\tРасхождение,\tНорматив\tРасшир. отн."));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\tдоля,%\tнеопред.,%\t%\tрасх-я, %\tнеопред.,%"));
    document.SetStyle(kRegular);
    for (const INFORM_REPORT_CALC_2020_ONECOMP& row : report.components) {
        // The norm is shown as stored, without the blank of an empty cell.
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.MeanText), ConvE(row.UncText), ConvE(row.DiffText),
                                   FieldText(row.NormText), ConvE(row.RelUncText)}));
        // Column 1 is the mean and column 3 the discrepancy; each is coloured after its row is
        // appended.
        if (row.RangeFlag != 0) document.SetColorRed(1);
        if (row.DiscrepancyFlag != 0) document.SetColorRed(3);
    }
    document.AppendEmptyLine();
}

void AppendCalculationRemarks(RtfDocument& document, const Report& report)
{
    const std::vector<std::string_view> remarks = report.CalculationRemarks();
    if (!AnyMoreThanBlanks(remarks)) return;
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Замечания:"));
    AppendRemarks(document, remarks);
    document.AppendEmptyLine();
}

void AppendReferenceConditions(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_2020& header = report.header;
    // This report always uses the 2021 title; only Condition varies whether the condition values
    // appear.
    reports::AppendReferenceConditions(document, "Расчет по ГОСТ 31369-2021", header.Condition != 0,
                                       header.CombustionTemperature, header.MeteringTemperature,
                                       header.ReferencePressure);
}

void AppendFractionHead(RtfDocument& document)
{
    document.SetStyle(kBold);
    document.AppendLine(Cp1251(" \tМолярная\tОбъемная\tМассовая"));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\tдоля, %\tдоля, %\tдоля, %"));
    document.SetStyle(kRegular);
}

void AppendFractions(RtfDocument& document, const Report& report)
{
    if (report.header.CompGOST31369 == 0) return;
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Компоненты природного газа"));
    document.SetStyle(kRegular);
    document.AppendEmptyLine();
    document.SetTabStops({130, 210, 290});
    AppendFractionHead(document);
    for (const INFORM_REPORT_CALC_2020_ONECOMP& row : report.components)
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.MolarText), ConvE(row.VolumeText), ConvE(row.MassText)}));

    const INFORM_REPORT_CALC_ZERO& excluded = report.variables.CalcZero_2020;
    // The count is capped at kMaxExcluded before indexing the fixed-size name and fraction arrays.
    const int excludedCount = std::min<int>(excluded.Count, kMaxExcluded);
    if (excludedCount > 0) {
        document.AppendEmptyLine();
        document.SetStyle(kBold);
        document.AppendLine(Cp1251("Компоненты вне диапазона"));
        document.SetStyle(kRegular);
        document.AppendEmptyLine();
        AppendFractionHead(document);
        for (int i = 0; i < excludedCount; ++i)
            document.AppendLine(Cells({ConvE(excluded.Name[i]), ConvE(excluded.MolarText[i]),
                                       ConvE(excluded.VolumeText[i]), ConvE(excluded.MassText[i])}));
    }
    document.AppendEmptyLine();
}

}  // namespace

// The blocks are appended in a fixed order. The property table is always FillParams2020_1, with no
// Data2021 choice.
void FillRTF2020(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock)
{
    const INFORM_REPORT_CALC_2020& header = variables.CalcData_2020;
    const int compCount = header.CompCount;
    // The header counts are read into the report once, and every block uses these copies.
    const Report report{variables,
                        header,
                        header.ChromStream != 0 ? 1 : 2,
                        header.Method,
                        header.GasCount,
                        header.GsoCount,
                        variables.CalcDataOneComp_2020.First(compCount),
                        variables.ParamKCAL_2021.OptionGrad != 0};

    StartReport(document, ProgramCell(FieldText(header.Version)), clock);
    AppendTitleAndChromatograms(document, report);
    AppendIdentification(document, report);
    AppendConditions(document, report);
    AppendCommentAndInputData(document, report);
    AppendSubtitle(document, report);
    AppendCalibration(document, report);
    AppendResults(document, report);
    AppendCalculationRemarks(document, report);
    AppendReferenceConditions(document, report);
    AppendFractions(document, report);
    FillParams2020_1(document, variables);
    document.AppendEmptyLine();
    AppendOperatorLine(document, FieldText(header.Operator));
}

}  // namespace korvel::reports
