// A GOST 31371.1-2-2008 composition report as an automatic run makes it: the
// engine writes the report stream of two analyses of methane and ethane, the
// run copies the header, its rows and blocks into the report variables, the
// builder renders them and the stored text reads back with the record's
// texts cell for cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/hostfiles/rich_edit_text.h"
#include "engine_fixture.h"
#include "engines/rules12/composition_12.h"
#include "korvel/format_settings.h"
#include "reports/composition_report_12.h"
#include "reports/rtf_reader.h"
#include "reports/rtf_writer.h"

namespace korvel::reports {
namespace {

// A linear host calibration, two points per level (concentration, response).
engines::HostCalibration Linear(double k1, std::vector<std::pair<double, double>> levels)
{
    engines::HostCalibration calibration;
    calibration.Type = 1;
    calibration.K = {0, k1, 0, 0};
    for (const auto& [c, r] : levels)
        for (int twice = 0; twice < 2; ++twice) calibration.Points.push_back({c, r});
    return calibration;
}

// The cells of a line of text, without its line break.
std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells(1);
    for (const char c : line) {
        if (c == '\t') cells.emplace_back();
        else if (c != '\r' && c != '\n') cells.back() += c;
    }
    return cells;
}

TEST(CompositionReport12FromEngineTest, TheCompositionRowsReadBackAsTheRecordHoldsThem)
{
    const FormatSettings saved = ProgramFormatSettings();
    ProgramFormatSettings().ShortDateFormat = "dd.MM.yyyy";
    ProgramFormatSettings().DecimalSeparator = ',';

    test::EngineFixture run(1);
    run.SetGas({{"Метан", 95, 0.19}, {"Этан", 2, 0.0392}});
    test::Sample sample{.peaks = {{"Метан", {99.1, 98.9}}, {"Этан", {1.01, 0.99}}}, .added = {}, .byDifference = -1};
    run.SetSample(sample);
    engines::FirstAnalysisCalibrations first;
    first.Readable = true;
    first.Peaks.emplace_back(Utf8ToCp1251("Метан"), Linear(1, {{90, 90}, {95, 95}, {100, 100}}));
    first.Peaks.emplace_back(Utf8ToCp1251("Этан"), Linear(0.5, {{1, 2.5}, {2, 5}, {4, 9}}));
    const std::vector<double> correction(100, 1.0);
    engines::CalcControlCalc_12(&run.Record(), run.Context(), {correction, first});

    // The run's copy: header, component rows, mixture rows, property record, left-out block.
    auto variables = std::make_unique<ReportVariables>();
    MemoryStream& stream = *run.Record().ReportStream;
    stream.SetPosition(0);
    ASSERT_TRUE(CopyRecord(variables->GostCalcData_12, stream));
    INFORM_REPORT_CALC_12& header = variables->GostCalcData_12;
    const int compCount = header.CompCount;
    const int gsoCount = header.GsoCount;
    ASSERT_EQ(CopyRows(variables->CalcDataOneCompGOSTCalc_12, stream, compCount), 2);
    ASSERT_EQ(CopyRows(variables->CalcDataOneCompGOSTGSO_12, stream, gsoCount), 2);
    ASSERT_TRUE(CopyRecord(variables->GostCalcGasParam_12, stream));
    ASSERT_TRUE(CopyRecord(variables->CalcZero_2020, stream));
    header.CompGOST31371 = 1;

    RtfDocument document;
    const platform::FixedClock clock(EncodeDateTime({2026, 12, 10, 9, 5, 3}));
    FillRTF_12(document, *variables, clock);
    const std::string text = RtfText(ToRtf(document));
    ProgramFormatSettings() = saved;

    int head = -1;
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    for (int line = 0; line < lines; ++line)
        if (Cp1251ToUtf8(core::GetRichEditLine(text, line)).starts_with("Название\tмольн.")) head = line;
    ASSERT_GE(head, 0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const INFORM_REPORT_CALC_12_ONECOMP& row = variables->CalcDataOneCompGOSTCalc_12[i];
        const std::vector<std::string> cells = SplitCells(core::GetRichEditLine(text, head + 1 + i));
        const std::vector<std::string> expected = {std::string(FieldText(row.Name)),
                                                   std::string(FieldText(row.ConcText)),
                                                   std::string(FieldText(row.UncText)),
                                                   std::string(FieldText(row.RelUncText)),
                                                   std::string(FieldText(row.RepeatValueText)), " "};
        EXPECT_EQ(cells, expected);
        EXPECT_NE(FieldText(row.ConcText), "");
    }
}

}  // namespace
}  // namespace korvel::reports
