// A calibration-control report as a run makes it: the method C library
// writes the report stream, the run copies the header and its rows into the
// report variables, the builder renders them and the stored text reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "grad_control_run.h"
#include "korvel/control_reports_2020.h"
#include "korvel/date_time.h"
#include "platform/clock.h"
#include "reports/calibration_control_reports.h"
#include "reports/report_blocks.h"
#include "reports/rtf_reader.h"
#include "reports/rtf_writer.h"

namespace korvel::reports {
namespace {

// The cells of a stored line.
std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells(1);
    for (const char c : line) {
        if (c == '\t')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// Ethane as worked by hand in the library's tests (responses 700, 702, 701:
// relative range 2·100/701 = 0.2853 %); propane's responses 300, 360, 330
// spread 60·100/330 = 18.2 %, far above its limit, so the control fails.
TEST(ControlReportFromLibraryTest, CalibrationControlOfMethodCReadsBackAsStored)
{
    namespace fixture = korvel::test;
    fixture::ControlRun run(fixture::BuildC());
    fixture::RunGrad(run, fixture::BuildC(),
                     {{fixture::kEthaneRow2021, {700, 702, 701}, 7}, {fixture::kPropaneRow2021, {300, 360, 330}, 3}});
    MemoryStream& stream = *run.Data().ReportStream;
    stream.SetPosition(0);
    auto variables = std::make_unique<ReportVariables>();
    ASSERT_TRUE(CopyRecord(variables->Grad_2020, stream));
    ASSERT_EQ(CopyRows(variables->GradDataOneComp_2020, stream, variables->Grad_2020.RowCount), 2);

    RtfDocument document;
    FillRTFGrad2020(document, *variables, platform::FixedClock(EncodeDateTime({2026, 12, 10, 9, 5, 3})));
    const RtfDocument stored = ReadRtf(ToRtf(document));
    std::vector<std::string> lines;
    for (const RtfParagraph& paragraph : stored.Paragraphs()) lines.push_back(paragraph.Text());

    const std::string verdict = Cp1251("Результат контроля градуировки не удовлетворяет требованиям нормативов");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), verdict), 1);
    const auto areas = std::find(lines.begin(), lines.end(), Cp1251("Компонент\tмв*мин\tразмах\tразмаха"));
    ASSERT_NE(areas, lines.end());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const INFORM_REPORT_GRAD_2020_ONECOMP& row = variables->GradDataOneComp_2020[i];
        const std::vector<std::string> cells = SplitCells(*(areas + 1 + i));
        ASSERT_EQ(cells.size(), 4u);
        EXPECT_EQ(cells[0], FieldText(row.Name));
        EXPECT_EQ(cells[2], FieldText(row.RelRange));
    }
    EXPECT_EQ(SplitCells(*(areas + 1))[2], "0,2853");
    // Propane's flagged range is the one red cell of its row.
    ASSERT_EQ(variables->GradDataOneComp_2020[1].RelRangeFlag, 1);
    const auto propane = static_cast<std::size_t>(areas - lines.begin()) + 2;
    const std::vector<RtfRun>& runs = stored.Paragraphs()[propane].runs;
    const auto red = [](const RtfRun& run) { return run.format.red; };
    ASSERT_EQ(std::count_if(runs.begin(), runs.end(), red), 1);
    EXPECT_EQ(std::find_if(runs.begin(), runs.end(), red)->text,
              std::string(FieldText(variables->GradDataOneComp_2020[1].RelRange)) + "\t");
}

}  // namespace
}  // namespace korvel::reports
