// The accuracy-control report by GOST 31371.7-2008 and the trueness-control
// report by GOST 31371.7-2020, block by block.
#include "reports/accuracy_control_reports.h"

#include <algorithm>
#include <string>
#include <vector>

#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

constexpr int kMaxGradChroms = 3;

// The input data: bold "Исходные данные", an empty line, tab stops 120,
// `secondStop`, `thirdStop`, the bold underline column head and rows of the
// name and the measured fraction of each chromatogram, which keep the head's
// style; an empty line.
void AppendInputData(RtfDocument& document, std::span<const INFORM_REPORT_ACCURACY_ONECOMP> rows, int chromCount,
                     int secondStop, int thirdStop, const std::string_view (&fractionHeads)[2])
{
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Исходные данные"));
    document.AppendEmptyLine();
    document.SetTabStops({120, secondStop, thirdStop});
    document.SetStyle(kBoldUnderline);
    std::string head = Cp1251("Название");
    for (int i = 0; i < chromCount; ++i) AppendCell(head, Cp1251(fractionHeads[i]));
    document.AppendLine(head);
    for (const INFORM_REPORT_ACCURACY_ONECOMP& row : rows) {
        std::string line = ConvE(row.Name);
        for (int i = 0; i < chromCount; ++i) AppendCell(line, ConvE(row.ChromConc[i]));
        document.AppendLine(line);
    }
    document.AppendEmptyLine();
}

// "Контрольная газовая смесь:", TAB and the file name, wholly bold, at tab stop 120; an empty line.
void AppendControlGas(RtfDocument& document, std::string_view gasFile)
{
    document.SetTabStops({120});
    document.SetStyle(kBold);
    document.AppendLine(Cells({Cp1251("Контрольная газовая смесь:"), ConvE(gasFile)}));
    document.AppendEmptyLine();
}

// The remarks of the run under "Замечания:", an empty line, then
// "Комментарии:" and the comment in the current style and an empty line
// when the comment holds more than blanks.
void AppendRunRemarksAndComment(RtfDocument& document, std::span<const std::string_view> remarks,
                                std::string_view comment)
{
    AppendRemarkBlock(document, remarks);
    document.AppendEmptyLine();
    if (!MoreThanBlanks(comment)) return;
    document.AppendLine(Cp1251("Комментарии:"));
    document.AppendLine(comment);
    document.AppendEmptyLine();
}

// The title "Результаты расчета" and the three lines of the results head at
// tab stops 120, 200, 280, 355; the rows follow in regular.
void AppendResultsHead(RtfDocument& document, std::string_view middle, std::string_view columns)
{
    document.SetTabStops({120, 200, 280, 355});
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Результаты расчета"));
    document.AppendLine(Cp1251(" \t \t\t \tНорматив"));
    document.AppendLine(Cp1251(middle));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251(columns));
    document.SetStyle(kRegular);
}

}  // namespace

void FillRTFAccuracy(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock)
{
    const INFORM_REPORT_ACCURACY& header = variables.AccuracyData;
    const int chromCount = header.ChromStream != 0 ? 1 : 2;
    const std::span<const INFORM_REPORT_ACCURACY_ONECOMP> rows = variables.AccuracyDataOneComp.First(header.CompCount);
    std::vector<ChromatogramRow> chromatograms;
    for (int i = 0; i < chromCount; ++i) chromatograms.push_back({FieldText(header.ChromPath[i]), header.ChromDateTime[i]});

    StartReport(document, ProgramCell(FieldText(header.Version)), clock);
    AppendTitleAndChromatograms(document, "Контроль точности по ГОСТ 31371.7-2008", chromatograms, 270, "Хроматограммы");
    document.AppendEmptyLine();
    const std::string_view identification[] = {FieldText(header.SampleText), FieldText(header.PlaceText),
                                                FieldText(header.MethaneMethodText)};
    AppendRemarks(document, identification);
    if (header.BeginData != 0) AppendInputData(document, rows, chromCount, 210, 300, {"Концентрация 1", "Концентрация 2"});
    AppendControlGas(document, FieldText(header.GsoFileName));

    std::vector<ChromatogramRow> gradChromatograms;
    for (int i = 0; i < std::min<int>(header.GradChromCount, kMaxGradChroms); ++i)
        gradChromatograms.push_back({FieldText(header.GradChromName[i]), header.GradChromDateTime[i]});
    AppendCalibrationChromatograms(document, gradChromatograms);
    const std::string_view gradRemarks[] = {FieldText(header.RemarkDifferentGrad),
                                            FieldText(header.RemarkNoCalibration), FieldText(header.RemarkGradCount)};
    AppendRunRemarksAndComment(document, gradRemarks, FieldText(header.Comment));

    AppendResultsHead(document, " \tКонцентрация\tРасш. абс.\tРасхождение\tрасхождения",
                      "Название\tмольн. %\tнеопред., %\t%\t%\t");
    for (const INFORM_REPORT_ACCURACY_ONECOMP& row : rows) {
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.MeanConc), ConvE(row.Uncertainty), ConvE(row.Range),
                                   ConvE(row.RangeLimit)}));
        if (row.ConcFlag != 0) document.SetColorRed(1);
        if (row.RangeFlag != 0) document.SetColorRed(3);
    }
    // The deviation rows keep the bold underline of their head, and so do the
    // verdict, the remarks and the operator line after them.
    document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251(" \tОтклонение\tНорматив"));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\t%\tотклонения, %"));
    for (const INFORM_REPORT_ACCURACY_ONECOMP& row : rows) {
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.Deviation), ConvE(row.DeviationLimit)}));
        if (row.DeviationFlag != 0) document.SetColorRed(1);
    }

    const std::string_view verdict[] = {FieldText(header.Verdict),          FieldText(header.RemarkOutOfRange),
                                        FieldText(header.RemarkDeviation),  FieldText(header.RemarkNoNormData),
                                        FieldText(header.RemarkUncertaintyExceeds),
                                        FieldText(header.RemarkNoUncertainty)};
    AppendVerdictAndOperator(document, verdict, FieldText(header.Operator));
}

void FillRTFAccuracy_2020(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock)
{
    const INFORM_REPORT_ACCURACY_2020& header = variables.AccuracyData_2020;
    const int chromCount = header.ChromStream != 0 ? 1 : 2;
    // The engines count additional components too but write rows for the
    // chromatographic ones only: the rows shown are those the copy filled.
    const std::span<const INFORM_REPORT_ACCURACY_ONECOMP> rows = variables.AccuracyDataOneComp.First(header.RowCount);
    const std::string methodName = MethodName(header.MethodIndex);
    std::vector<ChromatogramRow> chromatograms;
    std::vector<DosingRow> dosing;
    for (int i = 0; i < chromCount; ++i) {
        chromatograms.push_back({FieldText(header.ChromPath[i]), header.AnalysisTime[i]});
        dosing.push_back({FieldText(header.ChromPath[i]), FieldText(header.Temperature[i]),
                          FieldText(header.Pressure[i])});
    }

    StartReport(document, ProgramCell(FieldText(header.Version)), clock);
    AppendTitleAndChromatograms(document,
                        methodName.empty() ? "" : "Контроль правильности по ГОСТ 31371.7-2020 " + methodName,
                        chromatograms, 290, "Хроматограммы");
    if (header.TemperaturePresent != 0 || header.PressurePresent != 0) {
        document.AppendEmptyLine();
        document.SetTabStops({30, 220, 330});
        AppendDosingTable(document, dosing, header.TemperaturePresent != 0, header.PressurePresent != 0);
    }
    document.AppendEmptyLine();
    const std::string_view identification[] = {FieldText(header.SampleText), FieldText(header.PlaceText),
                                                FieldText(header.MethaneText)};
    AppendRemarks(document, identification);
    if (header.BeginDataAccuracy != 0)
        AppendInputData(document, rows, chromCount, 230, 290, {"Молярная доля 1, %", "Молярная доля 2, %"});
    AppendControlGas(document, FieldText(header.GsoFile));

    document.SetTabStops({30, 220, 290});
    const auto& runRemark = header.ProgramRemark;
    const std::string_view runRemarks[] = {FieldText(runRemark[0]), FieldText(runRemark[1]), FieldText(runRemark[2])};
    AppendRunRemarksAndComment(document, runRemarks, FieldText(header.Comment));

    AppendResultsHead(document, " \tМолярная\tМолярная\tРасхождение\tрасхождения",
                      "Название\tдоля, %\tдоля ГСО, %\t%\t%\t");
    for (const INFORM_REPORT_ACCURACY_ONECOMP& row : rows) {
        // Range holds the certified fraction of the control gas here.
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.MeanConc), ConvE(row.Range), ConvE(row.Deviation),
                                   ConvE(row.DeviationLimit)}));
        if (row.ConcFlag != 0) document.SetColorRed(1);
        if (row.DeviationFlag != 0) document.SetColorRed(3);
    }

    AppendVerdictSlotsAndOperator(document, header);
}

}  // namespace korvel::reports
