// The accuracy-control report by GOST 31371.7-2008 and the trueness-control
// report by GOST 31371.7-2020 as stored: a full report line by line, then the
// blocks that the stream mode, counts, flags and texts change, and rows
// copied out of a report stream.
#include <gtest/gtest.h>

#include "korvel/memory_stream.h"
#include "report_fixture.h"
#include "reports/accuracy_control_reports.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Lines = std::vector<std::string>;
using test::Between;

// Expected verdict text, written into the header and matched verbatim in the expected lines, so
// both uses must stay the same string.
const std::string kVerdict = "Результат контроля удовлетворяет требованиям нормативов";

// Cells ChromConc 1 and 2, MeanConc, Uncertainty, Range, RangeLimit,
// Deviation, DeviationLimit; no flag set.
INFORM_REPORT_ACCURACY_ONECOMP Row(const std::string& name, const std::vector<std::string>& cells)
{
    // Value-initialised so that every cell left unset and every flag stays zero. Rows are
    // therefore unflagged unless a test sets a flag.
    INFORM_REPORT_ACCURACY_ONECOMP row{};
    SetFieldText(row.Name, Cp1251(name));
    // Pointers in the order the cells are given. cells must hold at most eight entries, and fewer
    // leave the trailing fields empty: three cells fill only ChromConc 1, ChromConc 2 and
    // MeanConc.
    char* const fields[] = {row.ChromConc[0], row.ChromConc[1], row.MeanConc,  row.Uncertainty,
                            row.Range,        row.RangeLimit,   row.Deviation, row.DeviationLimit};
    // The pointers have lost their array size, so the field size 15 is passed explicitly.
    for (std::size_t i = 0; i < cells.size(); ++i) SetFieldText(fields[i], 15, cells[i]);
    return row;
}

void SetRows(ReportRows<INFORM_REPORT_ACCURACY_ONECOMP>& rows)
{
    // The fixtures flag only ethane's row and leave methane plain, so the expected lines show
    // flagged and unflagged cells side by side.
    rows.rows[0] = Row("Метан", {"94,1", "94,3", "94,2", "0,12", "0,2", "0,3", "0,05", "0,4"});
    rows.rows[1] = Row("Этан", {"3,1", "3,5", "3,3", "0,05", "0,4", "0,1", "0,3", "0,1"});
    // Marks both rows as filled. The report shows the rows the copy filled, not the header's count
    // (see RowsAreThoseTheCopyFilled).
    rows.copied = 2;
}

// Fills the text fields that both report headers have. The analysis times come back through times
// because each header stores them in a differently named field (ChromDateTime or AnalysisTime).
template <typename Header>
void SetChromatograms(Header& header, double (&times)[2])
{
    for (int i = 0; i < 2; ++i) {
        // Both paths share one directory, which the report prints once on its path line; the
        // chromatogram table then lists only a0001.chr and a0002.chr.
        SetFieldText(header.ChromPath[i], "/lab/Chroms/a000" + std::to_string(i + 1) + ".chr");
        // Minutes 30 + 15 * i give 14:30 and 14:45, the times shown in the expected chromatogram
        // rows.
        times[i] = EncodeDateTime({2026, 12, 9, 14, 30 + 15 * i, 0});
    }
    SetFieldText(header.SampleText, Cp1251("Проба: контрольная смесь"));
    // This text is whitespace only, and no line for it appears in the expected report, so a blank
    // place text is left out.
    SetFieldText(header.PlaceText, "   ");
    SetFieldText(header.Version, "2.1.7.1");
    SetFieldText(header.Comment, Cp1251("Новый баллон"));
    SetFieldText(header.Verdict, Cp1251(kVerdict));
    SetFieldText(header.Operator, Cp1251("Иванов И.И."));
}

class AccuracyControlReportTest : public test::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        INFORM_REPORT_ACCURACY& h = variables_->AccuracyData;
        double times[2];
        SetChromatograms(h, times);
        for (int i = 0; i < 2; ++i) h.ChromDateTime[i] = times[i];
        SetFieldText(h.MethaneMethodText, Cp1251("Метан по разности"));
        // BeginData = 1 turns on the input-data table, and CompCount = 2 gives that table its two
        // rows. NoInputDataNoCommentNoVerdict sets both to zero.
        h.BeginData = 1;
        h.CompCount = 2;
        SetFieldText(h.GsoFileName, "control.grd");
        // One calibration chromatogram, shown as the single row g1.chr in the calibration table.
        h.GradChromCount = 1;
        SetFieldText(h.GradChromName[0], "/lab/Grads/g1.chr");
        h.GradChromDateTime[0] = EncodeDateTime({2026, 12, 1, 8, 0, 0});
        SetFieldText(h.RemarkNoCalibration, Cp1251("Нет градуировки: Гелий"));
        SetFieldText(h.RemarkDeviation, Cp1251("Отклонение: Этан"));
        SetRows(variables_->AccuracyDataOneComp);
        INFORM_REPORT_ACCURACY_ONECOMP& ethane = variables_->AccuracyDataOneComp.rows[1];
        // All three flags on ethane put the ir marker on its 3,3, 0,4 and 0,3 cells in the
        // expected output; methane keeps none.
        ethane.ConcFlag = ethane.RangeFlag = ethane.DeviationFlag = 1;
    }

    // Renders the report from variables_ and returns it split into lines.
    Lines Report() { return Render(FillRTFAccuracy); }
};

TEST_F(AccuracyControlReportTest, TwoChromatogramsWithEveryBlock)
{
    // Prefix shared by every line of the results, verdict and operator blocks.
    const std::string r = "120,200,280,355";
    // Each entry is a prefix, then after '|' a marker and the text; a bare prefix is an empty
    // line. The first results table takes MeanConc, Uncertainty, Range and RangeLimit, and the
    // second takes Deviation and DeviationLimit.
    const Lines expected = {
        "150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03",
        "150,250",
        "150,250|b:Контроль точности по ГОСТ 31371.7-2008",
        "150,250",
        "150,250|b:Путь: /lab/Chroms/",
        "150,250",
        "30,220,270|bu:№\tХроматограммы\tДата\tВремя",
        "30,220,270|-:1\ta0001.chr\t09.12.2026\t14:30:00",
        "30,220,270|-:2\ta0002.chr\t09.12.2026\t14:45:00",
        "30,220,270",
        "30,220,270|-:Проба: контрольная смесь",
        "30,220,270|-:Метан по разности",
        "30,220,270|b:Исходные данные",
        "30,220,270",
        "120,210,300|bu:Название\tКонцентрация 1\tКонцентрация 2",
        "120,210,300|bu:Метан\t94,1\t94,3",
        "120,210,300|bu:Этан\t3,1\t3,5",
        "120,210,300",
        "120,210,300|b:Контрольная газовая смесь:\tcontrol.grd",
        "120,210,300",
        "30,220,290|b: \tГрадуировочные\tДата\tВремя",
        "30,220,290|bu:№\tхроматограммы\tградуировки\tградуировки",
        "30,220,290|-:1\tg1.chr\t01.12.2026\t08:00:00",
        "30,220,290",
        "30,220,290|b:Замечания:",
        "30,220,290|b:Нет градуировки: Гелий",
        "30,220,290",
        "30,220,290|b:Комментарии:",
        "30,220,290|b:Новый баллон",
        "30,220,290",
        r + "|b:Результаты расчета",
        r + "|b: \t \t\t \tНорматив",
        r + "|b: \tКонцентрация\tРасш. абс.\tРасхождение\tрасхождения",
        r + "|bu:Название\tмольн. %\tнеопред., %\t%\t%\t",
        r + "|-:Метан\t94,2\t0,12\t0,2\t0,3",
        r + "|-:Этан\t|ir:3,3\t|-:0,05\t|ir:0,4\t|-:0,1",
        r,
        r + "|b: \tОтклонение\tНорматив",
        r + "|bu:Название\t%\tотклонения, %",
        r + "|bu:Метан\t0,05\t0,4",
        r + "|bu:Этан\t|ir:0,3\t|bu:0,1",
        r,
        r + "|bu:" + kVerdict,
        r + "|bu:Отклонение: Этан",
        r,
        r + "|bu:Оператор: Иванов И.И.",
        r,
    };
    EXPECT_EQ(Report(), expected);
}

TEST_F(AccuracyControlReportTest, StreamChromatographNoCalibrationRowsAndRegularComment)
{
    INFORM_REPORT_ACCURACY& h = variables_->AccuracyData;
    // Stream mode keeps only the first chromatogram row, and only the first concentration column
    // in the input-data table.
    h.ChromStream = 1;
    // With no calibration chromatograms, the calibration table keeps its two heading lines and
    // shows no rows.
    h.GradChromCount = 0;
    // A blank remark drops the whole Замечания block. The comment block after it then switches
    // from the b marker to the '-' marker.
    SetFieldText(h.RemarkNoCalibration, " ");
    const Lines lines = Report();
    // Between keeps the lines from the first one containing the start text up to, but not
    // including, the first one containing the end text.
    EXPECT_EQ(Between(lines, "№\tХроматограммы", "Проба"),
              (Lines{"30,220,270|bu:№\tХроматограммы\tДата\tВремя", "30,220,270|-:1\ta0001.chr\t09.12.2026\t14:30:00",
                     "30,220,270"}));
    EXPECT_EQ(Between(lines, "Название\tКонцентрация", "Контрольная"),
              (Lines{"120,210,300|bu:Название\tКонцентрация 1", "120,210,300|bu:Метан\t94,1",
                     "120,210,300|bu:Этан\t3,1", "120,210,300"}));
    EXPECT_EQ(Between(lines, "Градуировочные", "Результаты"),
              (Lines{"30,220,290|b: \tГрадуировочные\tДата\tВремя",
                     "30,220,290|bu:№\tхроматограммы\tградуировки\tградуировки", "30,220,290",
                     "30,220,290|-:Комментарии:", "30,220,290|-:Новый баллон", "30,220,290"}));
}

TEST_F(AccuracyControlReportTest, NoInputDataNoCommentNoVerdict)
{
    INFORM_REPORT_ACCURACY& h = variables_->AccuracyData;
    // Zero BeginData removes the input-data table. The gas-mixture line after it takes the prefix
    // 120,220,270 instead of 120,210,300.
    h.BeginData = 0;
    // Zero CompCount leaves both results tables with headings only.
    h.CompCount = 0;
    SetFieldText(h.Comment, "");
    // A braced list of char* loses the array size, so 100 is passed. An empty verdict and an empty
    // deviation remark are both dropped.
    for (char* text : {h.Verdict, h.RemarkDeviation}) SetFieldText(text, 100, "");
    const std::string r = "120,200,280,355";
    const Lines lines = Report();
    EXPECT_EQ(Between(lines, "Метан по разности", "Градуировочные"),
              (Lines{"30,220,270|-:Метан по разности", "120,220,270|b:Контрольная газовая смесь:\tcontrol.grd",
                     "120,220,270"}));
    // No line contains 'никогда', so the slice runs to the end of the report. There is no
    // Комментарии block because the comment is empty.
    EXPECT_EQ(Between(lines, "Замечания:", "никогда"),
              (Lines{"30,220,290|b:Замечания:", "30,220,290|b:Нет градуировки: Гелий", "30,220,290",
                     r + "|b:Результаты расчета", r + "|b: \t \t\t \tНорматив",
                     r + "|b: \tКонцентрация\tРасш. абс.\tРасхождение\tрасхождения",
                     r + "|bu:Название\tмольн. %\tнеопред., %\t%\t%\t", r, r + "|b: \tОтклонение\tНорматив",
                     r + "|bu:Название\t%\tотклонения, %", r, r + "|bu:Оператор: Иванов И.И.", r}));
}

class TruenessControlReportTest : public test::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        INFORM_REPORT_ACCURACY_2020& h = variables_->AccuracyData_2020;
        double times[2];
        SetChromatograms(h, times);
        // The loop sets Temperature to 20,5 and 21,5 and Pressure to 101,30 and 101,31, the values
        // in the dosing table of MethodBWithEveryBlock.
        for (int i = 0; i < 2; ++i) {
            h.AnalysisTime[i] = times[i];
            SetFieldText(h.Temperature[i], "2" + std::to_string(i) + ",5");
            SetFieldText(h.Pressure[i], "101,3" + std::to_string(i));
        }
        SetFieldText(h.MethaneText, Cp1251("Метан по разности"));
        // BeginDataAccuracy = 1 shows the input-data table with RowCount = 2 rows. MethodIndex 1
        // titles the report Метод Б.
        h.BeginDataAccuracy = 1;
        h.RowCount = 2;
        h.MethodIndex = 1;
        SetFieldText(h.GsoFile, "control.grd");
        // ProgramRemark feeds the Замечания block, while Remark[0] is printed under the verdict.
        SetFieldText(h.ProgramRemark[2], Cp1251("Мало точек градуировки"));
        SetFieldText(h.Remark[0], Cp1251("Вне диапазона: Этан"));
        // Same rows as the other fixture. No flags are set here; each test sets the flags it
        // needs.
        SetRows(variables_->AccuracyDataOneComp);
    }

    Lines Report() { return Render(FillRTFAccuracy_2020); }
};

TEST_F(TruenessControlReportTest, MethodBWithEveryBlock)
{
    INFORM_REPORT_ACCURACY_2020& h = variables_->AccuracyData_2020;
    // Setting both adds a dosing table with temperature and pressure columns after the
    // chromatogram table.
    h.TemperaturePresent = h.PressurePresent = 1;
    INFORM_REPORT_ACCURACY_ONECOMP& ethane = variables_->AccuracyDataOneComp.rows[1];
    // ConcFlag and DeviationFlag mark 3,3 and 0,3 in ethane's results row.
    ethane.ConcFlag = ethane.DeviationFlag = 1;
    ethane.RangeFlag = 1;  // not read by this report
    const std::string r = "120,200,280,355";
    // Unlike the 2008 report, the results row holds MeanConc, Range, Deviation and DeviationLimit
    // (94,2, 0,2, 0,05, 0,4), and there is no calibration-chromatogram table. The verdict, remark
    // and operator lines carry the '-' marker.
    const Lines expected = {
        "150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03",
        "150,250",
        "150,250|b:Контроль правильности по ГОСТ 31371.7-2020 Метод Б",
        "150,250",
        "150,250|b:Путь: /lab/Chroms/",
        "150,250",
        "30,220,290|bu:№\tХроматограммы\tДата\tВремя",
        "30,220,290|-:1\ta0001.chr\t09.12.2026\t14:30:00",
        "30,220,290|-:2\ta0002.chr\t09.12.2026\t14:45:00",
        "30,220,290",
        "30,220,330|bu:№\tХроматограмма\tТемп.окр.среды,C\tДавл.окр.среды,Кпа",
        "30,220,330|-:1\ta0001.chr\t20,5\t101,30",
        "30,220,330|-:2\ta0002.chr\t21,5\t101,31",
        "30,220,330",
        "30,220,330|-:Проба: контрольная смесь",
        "30,220,330|-:Метан по разности",
        "30,220,330|b:Исходные данные",
        "30,220,330",
        "120,230,290|bu:Название\tМолярная доля 1, %\tМолярная доля 2, %",
        "120,230,290|bu:Метан\t94,1\t94,3",
        "120,230,290|bu:Этан\t3,1\t3,5",
        "120,230,290",
        "120,230,290|b:Контрольная газовая смесь:\tcontrol.grd",
        "120,230,290",
        "30,220,290",
        "30,220,290|b:Замечания:",
        "30,220,290|b:Мало точек градуировки",
        "30,220,290",
        "30,220,290|b:Комментарии:",
        "30,220,290|b:Новый баллон",
        "30,220,290",
        r + "|b:Результаты расчета",
        r + "|b: \t \t\t \tНорматив",
        r + "|b: \tМолярная\tМолярная\tРасхождение\tрасхождения",
        r + "|bu:Название\tдоля, %\tдоля ГСО, %\t%\t%\t",
        r + "|-:Метан\t94,2\t0,2\t0,05\t0,4",
        r + "|-:Этан\t|ir:3,3\t|-:0,4\t|ir:0,3\t|-:0,1",
        r,
        r + "|-:" + kVerdict,
        r + "|-:Вне диапазона: Этан",
        r,
        r + "|-:Оператор: Иванов И.И.",
        r,
    };
    EXPECT_EQ(Report(), expected);
}

TEST_F(TruenessControlReportTest, StreamChromatographWithoutInputDataOrRunRemarks)
{
    INFORM_REPORT_ACCURACY_2020& h = variables_->AccuracyData_2020;
    // Stream mode leaves one chromatogram row in both tables, and pressure alone leaves a dosing
    // table with only a pressure column.
    h.ChromStream = 1;
    h.PressurePresent = 1;
    // Zero BeginDataAccuracy drops the input data. The blank ProgramRemark drops the Замечания
    // block even though Remark[0] is set.
    h.BeginDataAccuracy = 0;
    SetFieldText(h.ProgramRemark[2], "  ");
    const Lines lines = Report();
    EXPECT_EQ(Between(lines, "№\tХроматограммы", "Контрольная"),
              (Lines{"30,220,290|bu:№\tХроматограммы\tДата\tВремя", "30,220,290|-:1\ta0001.chr\t09.12.2026\t14:30:00",
                     "30,220,290", "30,220,330|bu:№\tХроматограмма\tДавл.окр.среды,Кпа",
                     "30,220,330|-:1\ta0001.chr\t101,30", "30,220,330", "30,220,330|-:Проба: контрольная смесь",
                     "30,220,330|-:Метан по разности"}));
    EXPECT_EQ(Between(lines, "Контрольная", "Результаты"),
              (Lines{"120,220,330|b:Контрольная газовая смесь:\tcontrol.grd", "120,220,330", "30,220,290",
                     "30,220,290|b:Комментарии:", "30,220,290|b:Новый баллон", "30,220,290"}));
}

TEST_F(TruenessControlReportTest, UnknownMethodAndBlankVerdict)
{
    INFORM_REPORT_ACCURACY_2020& h = variables_->AccuracyData_2020;
    // MethodIndex 3 matches no title, so the title line is empty.
    h.MethodIndex = 3;
    SetFieldText(h.Verdict, "");
    SetFieldText(h.Remark[0], " ");
    const std::string r = "120,200,280,355";
    const Lines lines = Report();
    EXPECT_EQ(lines[2], "150,250");
    // With the verdict empty and Remark[0] blank, only the empty line and the operator follow
    // ethane's row. Ethane is unmarked because this test sets no flag.
    EXPECT_EQ(Between(lines, "Этан\t3,3", "никогда"),
              (Lines{r + "|-:Этан\t3,3\t0,4\t0,3\t0,1", r, r + "|-:Оператор: Иванов И.И.", r}));
}

// Rows as the run copies them out of a report stream: a report of 2 rows
// after one of 5 shows 2 even when its header counts 3 (the engine counts an
// additional component it writes no row for); 101 streamed rows show 100.
TEST_F(TruenessControlReportTest, RowsAreThoseTheCopyFilled)
{
    // Writes streamed rows named C0, C1, ... into a memory stream and copies counted of them into
    // AccuracyDataOneComp. It then returns the results table from its heading up to the operator
    // line.
    const auto render = [&](int streamed, int counted) {
        MemoryStream stream;
        for (int i = 0; i < streamed; ++i) {
            const INFORM_REPORT_ACCURACY_ONECOMP row = Row(std::string("C").append(std::to_string(i)), {"1", "1", "1"});
            stream.Write(&row, sizeof row);
        }
        // Rewinds the stream so that CopyRows reads from the first written row.
        stream.SetPosition(0);
        // The header count is set to the same number that CopyRows is asked for.
        variables_->AccuracyData_2020.RowCount = counted;
        CopyRows(variables_->AccuracyDataOneComp, stream, counted);
        return Between(Report(), "Название\tдоля, %", "Оператор");
    };
    const struct {
        int streamed, counted;
        std::size_t shown;
    } cases[] = {{5, 5, 5}, {2, 3, 2}, {101, 101, 100}, {0, 0, 0}};
    for (const auto& c : cases) {
        // streamed differs in every case, so it names the failing one.
        SCOPED_TRACE(c.streamed);
        const Lines table = render(c.streamed, c.counted);
        // table[0] is the heading. The shown rows and the empty line after them must exist before
        // they are indexed.
        ASSERT_GE(table.size(), c.shown + 1);
        for (std::size_t i = 0; i < c.shown; ++i)
            EXPECT_EQ(table[1 + i], "120,200,280,355|-:C" + std::to_string(i) + "\t1\t \t \t ");
        // The line after the last shown row must be the bare prefix, so no extra row slips in: for
        // 101 streamed rows, index 101 is already the empty line.
        EXPECT_EQ(table[1 + c.shown], "120,200,280,355");
    }
}

}  // namespace
}  // namespace korvel::reports
