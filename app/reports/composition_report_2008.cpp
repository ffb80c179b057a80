// The GOST 31371.7-2008 composition report, block by block.
#include "reports/composition_report_2008.h"

#include <algorithm>
#include <string>
#include <vector>

#include "reports/gas_parameter_table_2008.h"
#include "reports/gas_parameter_table_2021.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

// Upper bound of the calibration chromatogram list. GradChromCount is clamped to 0..3, so 5 lists
// three rows and -1 lists none.
constexpr int kMaxGradChroms = 3;
// The columns of the results table coloured by a row's flags.
constexpr int kMeanColumn = 1;
// Result columns counted from the name cell at 0: 1 is the mean concentration and 3 is the
// discrepancy.
constexpr int kRangeColumn = 3;

// What the blocks share of the header, counts already read out of the packed record.
struct Report {
    const ReportVariables& variables;
    const INFORM_REPORT_CALC& header;
    bool oneChromatogram;  // a stream chromatograph
    bool data2021;         // the GOST 31369-2021 data
    std::span<const INFORM_REPORT_CALC_ONECOMP> components;
    bool remarks;          // a calculation remark holds more than blanks

    // The order here is the order in which AppendRemarks prints the calculation remarks.
    std::vector<std::string_view> CalculationRemarks() const
    {
        return {FieldText(header.RemarkNoNormData),      FieldText(header.RemarkOutOfRange),
                FieldText(header.RemarkDeviation),       FieldText(header.RemarkExtendedRange),
                FieldText(header.RemarkUncertaintyExceeds), FieldText(header.RemarkNoUncertainty)};
    }
    // The calibration block follows the ShowGrad byte of the kcal record in use.
    bool CalibrationShown() const
    {
        // Data2021 decides which kcal record is read, even though the property table itself
        // follows Data2021 == 1 exactly.
        return data2021 ? variables.ParamKCAL_2021.OptionGrad != 0 : variables.ParamKCAL.ShowGrad != 0;
    }
};

void AppendTitleAndChromatograms(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC& header = report.header;
    std::vector<ChromatogramRow> rows;
    // A stream chromatograph gives one row, otherwise there are two: paths and times from
    // ChromPath and ChromDateTime.
    for (int i = 0; i < (report.oneChromatogram ? 1 : 2); ++i)
        rows.push_back({FieldText(header.ChromPath[i]), header.ChromDateTime[i]});
    // Qualified because the local function of the same name hides the shared helper from
    // unqualified lookup.
    reports::AppendTitleAndChromatograms(
        document,
        report.data2021 ? "Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2008, 31369-2021"
                        : "Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2008, 31369-2008",
        rows, 270);
}

void AppendIdentification(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC& header = report.header;
    const std::string_view texts[] = {FieldText(header.SampleText), FieldText(header.PlaceText),
                                      FieldText(header.AirCorrectionText), FieldText(header.MethaneMethodText)};
    AppendIdentificationTexts(document, texts);
    document.AppendEmptyLine();
}

void AppendCommentAndInputData(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC& header = report.header;
    if (MoreThanBlanks(FieldText(header.Comment))) {
        document.SetStyle(kBold);
        document.AppendLine(Cp1251("Комментарии:"));
        document.AppendLine(FieldText(header.Comment));
        document.AppendEmptyLine();
    }
    // A zero BeginData skips the input table, but the comment above is still printed.
    if (header.BeginData == 0) return;
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Исходные данные"));
    document.AppendEmptyLine();
    document.SetTabStops({130, 210, 290});
    document.SetStyle(kBoldUnderline);
    // The rows keep the style of the column head.
    document.AppendLine(Cp1251(report.oneChromatogram ? "Название\tКонцентрация 1"
                                                      : "Название\tКонцентрация 1\tКонцентрация 2"));
    for (const INFORM_REPORT_CALC_ONECOMP& row : report.components) {
        std::string line = Cells({ConvE(row.Name), ConvE(row.ChromConc[0])});
        // The second concentration cell exists only with two chromatograms, matching the head line
        // chosen above.
        if (!report.oneChromatogram) AppendCell(line, ConvE(row.ChromConc[1]));
        document.AppendLine(line);
    }
    document.AppendEmptyLine();
}

void AppendCalibration(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC& header = report.header;
    // The subtitle appears only together with the remarks printed later by
    // AppendCalculationRemarks.
    if (report.remarks) {
        document.SetStyle(kBold);
        document.AppendLine(Cp1251("Расчёт по ГОСТ 31371.7-2008 "));
        document.AppendEmptyLine();
    }
    // Set before the early return, so later blocks start from this tab stop even when no
    // calibration is shown.
    document.SetTabStops({120});
    if (!report.CalibrationShown()) return;
    AppendCaptionLine(document, Cp1251("Поверочная газовая смесь:"), ConvE(header.GsoFileName));
    document.AppendEmptyLine();
    std::vector<ChromatogramRow> rows;
    for (int i = 0; i < std::clamp<int>(header.GradChromCount, 0, kMaxGradChroms); ++i)
        rows.push_back({FieldText(header.GradChromName[i]), header.GradChromDateTime[i]});
    AppendCalibrationChromatograms(document, rows);
    const std::string_view remarks[] = {FieldText(header.RemarkDifferentGrad), FieldText(header.RemarkNoCalibration),
                                        FieldText(header.RemarkGradCount)};
    AppendRemarkBlock(document, remarks);

    document.SetTabStops({130, 240, 300});
    document.SetStyle(kBold);
    document.AppendEmptyLine();
    document.AppendLine(Cp1251("Состав ГСО"));
    document.AppendEmptyLine();
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\tМолярная доля,%\tНеопределенность, %"));
    document.SetStyle(kRegular);
    // The reference-gas table always uses mixture 0 of GradMix, limited to GsoCount rows.
    for (const INFORM_REPORT_GRADMIX_ONECOMP& row : report.variables.GradMix[0].First(header.GsoCount))
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.ConcText), ConvE(row.UncText)}));
    document.AppendEmptyLine();
}

void AppendResults(RtfDocument& document, const Report& report)
{
    if (report.header.CompGOST31371 == 0) return;
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Результаты расчета"));
    document.AppendEmptyLine();
    document.SetTabStops({120, 210, 320, 400});
    document.AppendLine(Cp1251(" \tКонцентрация,\tРасширенная абс.\tРасхождение,\tНорматив"));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\t%\tнеопредел., %\t%\tрасхождения, %"));
    document.SetStyle(kRegular);
    for (const INFORM_REPORT_CALC_ONECOMP& row : report.components) {
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.MeanConc), ConvE(row.Uncertainty), ConvE(row.Range),
                                   ConvE(row.RangeLimit)}));
        // Both flags follow their row, so that row's mean and discrepancy cells can each turn red.
        if (row.ConcFlag != 0) document.SetColorRed(kMeanColumn);
        if (row.RangeFlag != 0) document.SetColorRed(kRangeColumn);
    }
    document.AppendEmptyLine();
}

void AppendCalculationRemarks(RtfDocument& document, const Report& report)
{
    if (!report.remarks) return;
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Замечания:"));
    AppendRemarks(document, report.CalculationRemarks());
    document.AppendEmptyLine();
}

void AppendFractions(RtfDocument& document, const Report& report)
{
    // Only the fraction table depends on CompGOST31369. The excluded components are appended
    // either way.
    if (report.header.CompGOST31369 != 0) {
        document.SetStyle(kBold);
        document.AppendLine(Cp1251("Компоненты природного газа"));
        document.SetStyle(kRegular);
        document.AppendEmptyLine();
        document.SetTabStops({130, 210, 290});
        AppendFractionHead2008(document);
        for (const INFORM_REPORT_CALC_ONECOMP& row : report.components)
            document.AppendLine(
                Cells({ConvE(row.Name), ConvE(row.Conc), ConvE(row.VolumeFraction), ConvE(row.MassFraction)}));
        document.AppendEmptyLine();
    }
    AppendExcludedComponents2008(document, report.variables.CalcZero_2020);
}

}  // namespace

void FillRTF0(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock)
{
    const INFORM_REPORT_CALC& header = variables.CalcData;
    // remarks starts false because CalculationRemarks reads the header through the constructed
    // Report. It is filled in just below.
    Report report{variables,
                  header,
                  header.ChromStream != 0,
                  header.Data2021 != 0,
                  variables.CalcDataOneComp.First(header.CompCount),
                  false};
    // Any of the six remarks holding more than blanks turns on both the subtitle and the remark
    // block.
    report.remarks = AnyMoreThanBlanks(report.CalculationRemarks());

    StartReport(document, ProgramCell(FieldText(header.Version)), clock);
    AppendTitleAndChromatograms(document, report);
    AppendIdentification(document, report);
    AppendCommentAndInputData(document, report);
    AppendCalibration(document, report);
    AppendResults(document, report);
    AppendCalculationRemarks(document, report);
    // The reference conditions carry the title of the data in use; Condition decides whether the
    // condition values are shown.
    AppendReferenceConditions(document, report.data2021 ? "Расчет по ГОСТ 31369-2021" : "Расчет по ГОСТ 31369-2008",
                              header.Condition != 0, header.CombustionTemperature, header.MeteringTemperature,
                              header.ReferencePressure);
    AppendFractions(document, report);
    document.AppendEmptyLine();
    // Only 0 and 1 choose a property table. Other values print none, while the blocks above treat
    // any nonzero value as 2021.
    if (header.Data2021 == 0) FillParams2008(document, variables);
    else if (header.Data2021 == 1) FillParams2008_2021(document, variables);
    document.AppendEmptyLine();
    AppendOperatorLine(document, FieldText(header.Operator));
}

}  // namespace korvel::reports
