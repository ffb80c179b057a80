// The calibration-control reports by GOST 31371.7-2008 and -2020, block by block.
#include "reports/calibration_control_reports.h"

#include <array>
#include <string>

#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

// A calibration control always covers three chromatograms.
constexpr int kChromCount = 3;

// The calibration gas line and the comment, when there is one, with its caption regular.
void AppendGasAndComment(RtfDocument& document, std::string_view gasFile, std::string_view comment)
{
    AppendCaptionLine(document, Cp1251("Поверочная газовая смесь:"), ConvE(gasFile));
    document.AppendEmptyLine();
    // A comment of blanks only writes neither the caption nor the text, but the empty line after
    // the gas line is always there.
    if (!MoreThanBlanks(comment)) return;
    document.AppendLine(Cp1251("Комментарии:"));
    document.AppendLine(comment);
    document.AppendEmptyLine();
}

// The bold head line and the bold underline column head of a table.
void AppendTableHead(RtfDocument& document, std::string_view upper, std::string_view lower)
{
    document.SetStyle(kBold);
    document.AppendLine(Cp1251(upper));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251(lower));
    // Ends in regular, so the table rows that follow need no style call of their own.
    document.SetStyle(kRegular);
}

// Leaves the style bold, so each caller switches to bold underline itself before the column line.
void AppendCoefficientHead(RtfDocument& document)
{
    document.SetStyle(kBold);
    document.AppendLine(Cp1251(" \t \tЗначение К\t \t "));
}

// Both reports use this head, each after setting its own two column stops (300 in 2008, 250 in
// 2020).
void AppendRelativeRangeHead(RtfDocument& document)
{
    AppendTableHead(document, " \tОтносительный\tНорматив относит.", "Компонент\tразмах\tразмаха");
}

// The three numbered columns are the coefficients from the three chromatograms, followed by their
// mean.
constexpr std::string_view kCoefficientColumns = "Компонент\t1\t2\t3\tСреднее";

}  // namespace

void FillRTFGrad(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock)
{
    const INFORM_REPORT_GRAD& header = variables.Grad;
    // Only the first RowCount rows are rendered, and every table below walks this same span.
    const std::span<const INFORM_REPORT_GRAD_ONECOMP> rows = variables.GradDataOneComp.First(header.RowCount);

    std::array<ChromatogramRow, kChromCount> chromatograms;
    for (int i = 0; i < kChromCount; ++i) chromatograms[i] = {FieldText(header.ChromPath[i]), header.ChromDateTime[i]};

    StartReport(document, ProgramCell(FieldText(header.Version)), clock);
    AppendTitleAndChromatograms(document, "Контроль градуировки по ГОСТ 31371.7-2008", chromatograms, 270);
    // The caption and the file name of the gas line line up on the single stop at 120.
    document.SetTabStops({120});
    document.AppendEmptyLine();
    AppendGasAndComment(document, FieldText(header.GsoFileName), FieldText(header.Comment));

    // Six stops: the name, three coefficients and the mean each take a column.
    document.SetTabStops({120, 195, 270, 345, 420, 495});
    AppendCoefficientHead(document);
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251(kCoefficientColumns));
    document.SetStyle(kRegular);
    for (const INFORM_REPORT_GRAD_ONECOMP& row : rows)
        document.AppendLine(
            Cells({ConvE(row.Name), ConvE(row.Coef[0]), ConvE(row.Coef[1]), ConvE(row.Coef[2]), ConvE(row.CoefMean)}));

    document.AppendEmptyLine();
    document.SetTabStops({120, 300});
    AppendRelativeRangeHead(document);
    for (const INFORM_REPORT_GRAD_ONECOMP& row : rows) {
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.RangeRel), ConvE(row.RangeLimit)}));
        // As in the other tables, the number given to SetColorRed matches the flagged value's
        // place in the line just written, with the name at 0: here the relative range.
        if (row.RangeFlag != 0) document.SetColorRed(1);
    }

    // The verdict comes first and is followed by the remarks in this order.
    const std::string_view verdict[] = {FieldText(header.Verdict), FieldText(header.RemarkNoCalibration),
                                        FieldText(header.RemarkNoNormData), FieldText(header.RemarkOutOfRange),
                                        FieldText(header.RemarkExtendedRange)};
    AppendVerdictAndOperator(document, verdict, FieldText(header.Operator));
}

void FillRTFGrad2020(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock)
{
    const INFORM_REPORT_GRAD_2020& header = variables.Grad_2020;
    const std::span<const INFORM_REPORT_GRAD_2020_ONECOMP> rows =
        variables.GradDataOneComp_2020.First(header.RowCount);
    // The method index picks the tables. 0 and 1 show coefficients and ranges, and 2 shows areas
    // and fractions. Any other value shows no table, only the verdict block after the gas and
    // comment.
    const int method = header.MethodIndex;
    const std::string methodName = MethodName(method);
    std::array<ChromatogramRow, kChromCount> chromatograms;
    for (int i = 0; i < kChromCount; ++i) chromatograms[i] = {FieldText(header.ChromPath[i]), header.AnalysisTime[i]};

    StartReport(document, ProgramCell(FieldText(header.Version)), clock);
    // Without a method name the title is empty rather than the bare standard.
    AppendTitleAndChromatograms(document, methodName.empty() ? "" : "Контроль градуировки по ГОСТ 31371.7-2020 " + methodName,
                        chromatograms, 290);

    // The dosing block appears only when temperature or pressure was recorded, and the two flags
    // decide which of those columns it has.
    if (header.TemperaturePresent != 0 || header.PressurePresent != 0) {
        document.SetTabStops({30, 220, 330});
        document.AppendEmptyLine();
        std::array<DosingRow, kChromCount> dosing;
        for (int i = 0; i < kChromCount; ++i)
            dosing[i] = {chromatograms[i].path, FieldText(header.Temperature[i]), FieldText(header.Pressure[i])};
        AppendDosingTable(document, dosing, header.TemperaturePresent != 0, header.PressurePresent != 0);
    }
    document.SetTabStops({120});
    document.AppendEmptyLine();
    AppendGasAndComment(document, FieldText(header.GsoFile), FieldText(header.Comment));

    document.SetTabStops({120, 175, 270, 345, 420, 495});
    // These stops and the bold style are set before the method branch, so with an unknown method
    // they are what the verdict block starts with.
    document.SetStyle(kBold);
    if (method == 0 || method == 1) {
        AppendCoefficientHead(document);
        // The coefficient head was laid out on six stops; the column line and rows after it use
        // only these two.
        document.SetTabStops({120, 195});
        document.SetStyle(kBoldUnderline);
        document.AppendLine(Cp1251(kCoefficientColumns));
        document.SetStyle(kRegular);
        for (const INFORM_REPORT_GRAD_2020_ONECOMP& row : rows)  // each row ends with an empty cell
            document.AppendLine(
                Cells({ConvE(row.Name), ConvE(row.K1), ConvE(row.K2), ConvE(row.K3), ConvE(row.Mean), ""}));

        document.AppendEmptyLine();
        document.SetTabStops({120, 250});
        AppendRelativeRangeHead(document);
        for (const INFORM_REPORT_GRAD_2020_ONECOMP& row : rows) {
            document.AppendLine(Cells({ConvE(row.Name), ConvE(row.RelRange), ConvE(row.RelRangeLimit)}));
            if (row.RelRangeFlag != 0) document.SetColorRed(1);
        }
    } else if (method == 2) {
        document.SetTabStops({120, 210, 270, 355, 430, 495});
        AppendTableHead(document, "\tПлощадь сред.\tОтносит.\tНорматив отн.", "Компонент\tмв*мин\tразмах\tразмаха");
        for (const INFORM_REPORT_GRAD_2020_ONECOMP& row : rows) {
            document.AppendLine(
                Cells({ConvE(row.Name), ConvE(row.Mean), ConvE(row.RelRange), ConvE(row.RelRangeLimit)}));
            // The flag marks column 2 because here the relative range follows the mean area.
            if (row.RelRangeFlag != 0) document.SetColorRed(2);
        }

        document.SetTabStops({120, 200, 280, 345, 420, 495});
        document.AppendEmptyLine();
        AppendTableHead(document, " \tМолярная\tМолярная\tОтносит.\tНорматив отн.",
                        "Компонент\tдоля, %\tдоля ГСО, %\tразмах\tразмаха");
        for (const INFORM_REPORT_GRAD_2020_ONECOMP& row : rows) {
            document.AppendLine(Cells({ConvE(row.Name), ConvE(row.MolarFraction), ConvE(row.GsoMolarFraction),
                                       ConvE(row.Deviation), ConvE(row.DeviationLimit)}));
            // The three flags colour the measured fraction (1), the certified fraction (2) and the
            // relative range (3) of the same line.
            if (row.MeasRangeFlag != 0) document.SetColorRed(1);
            if (row.GasRangeFlag != 0) document.SetColorRed(2);
            if (row.DeviationFlag != 0) document.SetColorRed(3);
        }
    }

    // This is passed the whole header rather than a prepared remark list, unlike the 2008 report.
    AppendVerdictSlotsAndOperator(document, header);
}

}  // namespace korvel::reports
