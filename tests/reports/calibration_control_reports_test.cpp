// The calibration-control reports by GOST 31371.7-2008 and -2020 as stored:
// a full report line by line, then the blocks that counts, flags, texts and
// the method change.
#include <gtest/gtest.h>

#include <cstddef>

#include "report_fixture.h"
#include "reports/calibration_control_reports.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Lines = std::vector<std::string>;
using test::Between;

// Verdict text written into both headers and matched verbatim in the expected lines.
const std::string kVerdict = "Результат контроля градуировки удовлетворяет требованиям нормативов";

// Chromatograms g1..g3 analysed on 01.12.2026 at 08:00, 09:00 and 10:00.
template <typename Header>
void SetChromatograms(Header& header, double (&times)[3])
{
    // Both report fixtures share these three chromatograms. Their common /lab/Grads/ directory
    // appears once on the path line.
    for (int i = 0; i < 3; ++i) {
        SetFieldText(header.ChromPath[i], "/lab/Grads/g" + std::to_string(i + 1) + ".chr");
        // Hours 8 + i give 08:00, 09:00 and 10:00 for g1, g2 and g3.
        times[i] = EncodeDateTime({2026, 12, 1, 8 + i, 0, 0});
    }
}

class CalibrationControlReportTest : public test::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        INFORM_REPORT_GRAD& h = variables_->Grad;
        SetFieldText(h.Version, "2.1.7.1");
        double times[3];
        SetChromatograms(h, times);
        for (int i = 0; i < 3; ++i) h.ChromDateTime[i] = times[i];
        SetFieldText(h.Comment, Cp1251("После замены колонки"));
        SetFieldText(h.GsoFileName, "mix1.grd");
        // Two rows in both the coefficient table and the range table. EmptyTablesCommentAndVerdict
        // sets this to zero.
        h.RowCount = 2;
        SetFieldText(h.Verdict, Cp1251(kVerdict));
        // Printed under the verdict. Whitespace-only text drops it.
        SetFieldText(h.RemarkOutOfRange, Cp1251("Вне диапазона: Этан"));
        SetFieldText(h.Operator, Cp1251("Иванов И.И."));

        auto& rows = variables_->GradDataOneComp;
        SetRow(rows.rows[0], "Метан", {"1,01", "1,02", "1,03"}, "1,02", "1,961", "3,0", false);
        // Ethane's third coefficient is empty and shows as a single space in the K table. Its flag
        // puts the ir marker on the range 9,5.
        SetRow(rows.rows[1], "Этан", {"2,1", "2,2", ""}, "2,15", "9,5", "5,0", true);
        rows.copied = 2;
    }

    // coef must hold three entries, one per chromatogram column. The flag is stored in RangeFlag
    // as 0 or 1.
    static void SetRow(INFORM_REPORT_GRAD_ONECOMP& row, const std::string& name, const std::vector<std::string>& coef,
                       const std::string& mean, const std::string& range, const std::string& limit, bool flag)
    {
        SetFieldText(row.Name, Cp1251(name));
        for (int i = 0; i < 3; ++i) SetFieldText(row.Coef[i], coef[i]);
        SetFieldText(row.CoefMean, mean);
        SetFieldText(row.RangeRel, range);
        SetFieldText(row.RangeLimit, limit);
        row.RangeFlag = flag;
    }

    // Renders the calibration report from variables_ and returns its lines.
    Lines Report() { return Render(FillRTFGrad); }
};

TEST_F(CalibrationControlReportTest, ThreeChromatogramsCoefficientsAndRanges)
{
    // The coefficient table and the range table use different prefixes, so each expected line
    // shows which table it belongs to.
    const std::string coef = "120,195,270,345,420,495";
    const std::string range = "120,300,270,345,420,495";
    // The K table takes Coef 1 to 3 and CoefMean, and the range table takes RangeRel and
    // RangeLimit. The gas-mixture line switches from the b marker to the '-' marker within one
    // line.
    const Lines expected = {
        "150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03",
        "150,250",
        "150,250|b:Контроль градуировки по ГОСТ 31371.7-2008",
        "150,250",
        "150,250|b:Путь: /lab/Grads/",
        "150,250",
        "30,220,270|bu:№\tХроматограмма\tДата\tВремя",
        "30,220,270|-:1\tg1.chr\t01.12.2026\t08:00:00",
        "30,220,270|-:2\tg2.chr\t01.12.2026\t09:00:00",
        "30,220,270|-:3\tg3.chr\t01.12.2026\t10:00:00",
        "120,220,270",
        "120,220,270|b:Поверочная газовая смесь:|-:\tmix1.grd",
        "120,220,270",
        "120,220,270|-:Комментарии:",
        "120,220,270|-:После замены колонки",
        "120,220,270",
        coef + "|b: \t \tЗначение К\t \t ",
        coef + "|bu:Компонент\t1\t2\t3\tСреднее",
        coef + "|-:Метан\t1,01\t1,02\t1,03\t1,02",
        coef + "|-:Этан\t2,1\t2,2\t \t2,15",
        coef,
        range + "|b: \tОтносительный\tНорматив относит.",
        range + "|bu:Компонент\tразмах\tразмаха",
        range + "|-:Метан\t1,961\t3,0",
        range + "|-:Этан\t|ir:9,5\t|-:5,0",
        range,
        range + "|-:" + kVerdict,
        range + "|-:Вне диапазона: Этан",
        range,
        range + "|-:Оператор: Иванов И.И.",
        range,
    };
    EXPECT_EQ(Report(), expected);
}

TEST_F(CalibrationControlReportTest, EmptyTablesCommentAndVerdict)
{
    INFORM_REPORT_GRAD& h = variables_->Grad;
    // Zero RowCount keeps the heading lines of both tables but shows no rows.
    h.RowCount = 0;
    SetFieldText(h.Comment, "");
    // A whitespace-only verdict and remark are left out, just like empty ones. 100 is passed
    // because the braced list holds char* pointers that carry no array size.
    for (char* text : {h.Verdict, h.RemarkOutOfRange}) SetFieldText(text, 100, " \t");
    const std::string coef = "120,195,270,345,420,495";
    const std::string range = "120,300,270,345,420,495";
    const Lines expected = {
        "120,220,270|b:Поверочная газовая смесь:|-:\tmix1.grd",
        "120,220,270",
        coef + "|b: \t \tЗначение К\t \t ",
        coef + "|bu:Компонент\t1\t2\t3\tСреднее",
        coef,
        range + "|b: \tОтносительный\tНорматив относит.",
        range + "|bu:Компонент\tразмах\tразмаха",
        range,
        range + "|-:Оператор: Иванов И.И.",
        range,
    };
    // The slice starts at the gas-mixture line, so the expected lines show directly that the
    // Комментарии block is absent and that the tables have no rows.
    EXPECT_EQ(Between(Report(), "Поверочная", "никогда"), expected);
}

class CalibrationControlReport2020Test : public test::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        INFORM_REPORT_GRAD_2020& h = variables_->Grad_2020;
        SetFieldText(h.Version, "2.1.7.1");
        double times[3];
        SetChromatograms(h, times);
        for (int i = 0; i < 3; ++i) h.AnalysisTime[i] = times[i];
        SetFieldText(h.Comment, Cp1251("Комментарий оператора"));
        // Temperatures 20,5, 21,5 and 22,5 and pressures 101,30 to 101,32 fill the dosing table
        // one chromatogram per row.
        for (int i = 0; i < 3; ++i) {
            SetFieldText(h.Temperature[i], "2" + std::to_string(i) + ",5");
            SetFieldText(h.Pressure[i], "101,3" + std::to_string(i));
        }
        SetFieldText(h.GsoFile, "mix1.grd");
        // MethodIndex is not set here. MethodAWithBothDosingColumns expects the Метод А title with
        // that value, the same title that index 0 gives.
        h.RowCount = 2;
        SetFieldText(h.Verdict, Cp1251(kVerdict));
        // Only slot 2 holds text, and it prints under the verdict.
        SetFieldText(h.Remark[2], Cp1251("Вне диапазона: Этан"));
        SetFieldText(h.Operator, Cp1251("Иванов И.И."));

        auto& rows = variables_->GradDataOneComp_2020;
        // Both rows give all ten cells. Ethane's empty K3 shows as a single space.
        rows.rows[0] = Row("Метан", {"1,01", "1,02", "1,03", "1,02", "1,961", "3,0", "94,9", "95,0", "0,105", "2,1"});
        rows.rows[1] = Row("Этан", {"2,1", "2,2", "", "2,15", "9,5", "5,0", "3,1", "3,0", "3,33", "2,8"});
        rows.copied = 2;
    }

    // Cells K1, K2, K3, Mean, RelRange, RelRangeLimit, MolarFraction,
    // GsoMolarFraction, Deviation, DeviationLimit; no flag set.
    static INFORM_REPORT_GRAD_2020_ONECOMP Row(const std::string& name, const std::vector<std::string>& cells)
    {
        INFORM_REPORT_GRAD_2020_ONECOMP row{};
        SetFieldText(row.Name, Cp1251(name));
        // Pointers in cell order. cells must hold at most ten entries, and fewer leave the later
        // fields empty.
        char* const fields[] = {row.K1,       row.K2,           row.K3,               row.Mean,
                                row.RelRange, row.RelRangeLimit, row.MolarFraction,   row.GsoMolarFraction,
                                row.Deviation, row.DeviationLimit};
        // The pointers have lost their array size, so the size 15 is passed.
        for (std::size_t i = 0; i < cells.size(); ++i) SetFieldText(fields[i], 15, cells[i]);
        return row;
    }

    Lines Report() { return Render(FillRTFGrad2020); }
};

TEST_F(CalibrationControlReport2020Test, MethodAWithBothDosingColumns)
{
    INFORM_REPORT_GRAD_2020& h = variables_->Grad_2020;
    h.TemperaturePresent = h.PressurePresent = 1;
    // Marks ethane's relative range 9,5 in the range table.
    variables_->GradDataOneComp_2020.rows[1].RelRangeFlag = 1;
    // In method A the first heading line of the K table has its own prefix k, while the remaining
    // lines use k1. Each K row also ends with an extra tab.
    const std::string k = "120,175,270,345,420,495";
    const std::string k1 = "120,195,270,345,420,495";
    const std::string range = "120,250,270,345,420,495";
    const Lines expected = {
        "150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03",
        "150,250",
        "150,250|b:Контроль градуировки по ГОСТ 31371.7-2020 Метод А",
        "150,250",
        "150,250|b:Путь: /lab/Grads/",
        "150,250",
        "30,220,290|bu:№\tХроматограмма\tДата\tВремя",
        "30,220,290|-:1\tg1.chr\t01.12.2026\t08:00:00",
        "30,220,290|-:2\tg2.chr\t01.12.2026\t09:00:00",
        "30,220,290|-:3\tg3.chr\t01.12.2026\t10:00:00",
        "30,220,330",
        "30,220,330|bu:№\tХроматограмма\tТемп.окр.среды,C\tДавл.окр.среды,Кпа",
        "30,220,330|-:1\tg1.chr\t20,5\t101,30",
        "30,220,330|-:2\tg2.chr\t21,5\t101,31",
        "30,220,330|-:3\tg3.chr\t22,5\t101,32",
        "120,220,330",
        "120,220,330|b:Поверочная газовая смесь:|-:\tmix1.grd",
        "120,220,330",
        "120,220,330|-:Комментарии:",
        "120,220,330|-:Комментарий оператора",
        "120,220,330",
        k + "|b: \t \tЗначение К\t \t ",
        k1 + "|bu:Компонент\t1\t2\t3\tСреднее",
        k1 + "|-:Метан\t1,01\t1,02\t1,03\t1,02\t",
        k1 + "|-:Этан\t2,1\t2,2\t \t2,15\t",
        k1,
        range + "|b: \tОтносительный\tНорматив относит.",
        range + "|bu:Компонент\tразмах\tразмаха",
        range + "|-:Метан\t1,961\t3,0",
        range + "|-:Этан\t|ir:9,5\t|-:5,0",
        range,
        range + "|-:" + kVerdict,
        range + "|-:Вне диапазона: Этан",
        range,
        range + "|-:Оператор: Иванов И.И.",
        range,
    };
    EXPECT_EQ(Report(), expected);
}

TEST_F(CalibrationControlReport2020Test, DosingTableOfEachCorrection)
{
    const struct {
        bool temperature, pressure;
        Lines table;
    } cases[] = {
        {true, false,
         {"30,220,330", "30,220,330|bu:№\tХроматограмма\tТемп.окр.среды,C", "30,220,330|-:1\tg1.chr\t20,5",
          "30,220,330|-:2\tg2.chr\t21,5", "30,220,330|-:3\tg3.chr\t22,5"}},
        {false, true,
         {"30,220,330", "30,220,330|bu:№\tХроматограмма\tДавл.окр.среды,Кпа", "30,220,330|-:1\tg1.chr\t101,30",
          "30,220,330|-:2\tg2.chr\t101,31", "30,220,330|-:3\tg3.chr\t101,32"}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        // The expression gives 2, 1 and 0, naming the three cases.
        SCOPED_TRACE(c.temperature * 2 + c.pressure);
        variables_->Grad_2020.TemperaturePresent = c.temperature;
        variables_->Grad_2020.PressurePresent = c.pressure;
        // The dosing block is every line with prefix 30,220,330 before the gas-mixture line. With
        // neither correction no such line exists, so the slice is empty.
        EXPECT_EQ(Between(Report(), "30,220,330", "120,220,330"), c.table);
    }
}

TEST_F(CalibrationControlReport2020Test, MethodBMeanAreasAndCertifiedFractions)
{
    // Index 2 selects Метод В, which replaces the K and range tables with a mean-area table and a
    // molar-fraction table.
    variables_->Grad_2020.MethodIndex = 2;
    INFORM_REPORT_GRAD_2020_ONECOMP& ethane = variables_->GradDataOneComp_2020.rows[1];
    // With these flags the area table marks 9,5. In the fraction table the ir marker runs from 3,1
    // through 3,33 and switches back only before the limit 2,8.
    ethane.RelRangeFlag = ethane.MeasRangeFlag = ethane.GasRangeFlag = ethane.DeviationFlag = 1;
    const std::string area = "120,210,270,355,430,495";
    const std::string fraction = "120,200,280,345,420,495";
    const Lines expected = {
        area + "|b:\tПлощадь сред.\tОтносит.\tНорматив отн.",
        area + "|bu:Компонент\tмв*мин\tразмах\tразмаха",
        area + "|-:Метан\t1,02\t1,961\t3,0",
        area + "|-:Этан\t2,15\t|ir:9,5\t|-:5,0",
        fraction,
        fraction + "|b: \tМолярная\tМолярная\tОтносит.\tНорматив отн.",
        fraction + "|bu:Компонент\tдоля, %\tдоля ГСО, %\tразмах\tразмаха",
        fraction + "|-:Метан\t94,9\t95,0\t0,105\t2,1",
        fraction + "|-:Этан\t|ir:3,1\t3,0\t3,33\t|-:2,8",
        fraction,
        fraction + "|-:" + kVerdict,
    };
    const Lines lines = Report();
    EXPECT_EQ(lines[2], "150,250|b:Контроль градуировки по ГОСТ 31371.7-2020 Метод В");
    // The slice ends at the verdict, just before the remark line.
    EXPECT_EQ(Between(lines, "Площадь сред.", "Вне диапазона"), expected);
}

TEST_F(CalibrationControlReport2020Test, TitleAndTablesOfEachMethod)
{
    const struct {
        int method;
        const char* title;  // nullptr: none
        const char* firstHead;
    } cases[] = {
        {0, "Метод А", "Значение К"},
        {1, "Метод Б", "Значение К"},
        {2, "Метод В", "Площадь сред."},
        {3, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        variables_->Grad_2020.MethodIndex = static_cast<std::uint8_t>(c.method);
        const Lines lines = Report();
        // Lines from the comment onwards. Index 2 is the first heading after the comment line and
        // its empty line.
        const Lines afterComment = Between(lines, "Комментарий оператора", "никогда");
        if (c.title == nullptr) {
            // No title and no table: the verdict and the operator stay bold.
            EXPECT_EQ(lines[2], "150,250");
            EXPECT_EQ(lines[3], "150,250|b:Путь: /lab/Grads/");
            // Without a method table the comment line takes prefix 120,220,290, and everything
            // after it uses this prefix.
            const std::string s = "120,175,270,345,420,495";
            EXPECT_EQ(afterComment, (Lines{"120,220,290|-:Комментарий оператора", "120,220,290", s,
                                           s + "|b:" + kVerdict, s + "|b:Вне диапазона: Этан", s,
                                           s + "|b:Оператор: Иванов И.И.", s}));
            continue;
        }
        EXPECT_EQ(lines[2], "150,250|b:Контроль градуировки по ГОСТ 31371.7-2020 " + std::string(c.title));
        EXPECT_NE(afterComment[2].find(c.firstHead), std::string::npos);
    }
}

TEST_F(CalibrationControlReport2020Test, BlankVerdictAndSlotsLeaveOnlyTheLineAfterThem)
{
    INFORM_REPORT_GRAD_2020& h = variables_->Grad_2020;
    SetFieldText(h.Verdict, " ");
    // h.Remark is an array of slots, so its size is known. Each slot gets whitespace only and,
    // like the blank verdict, prints nothing.
    for (auto& slot : h.Remark) SetFieldText(slot, "\t  ");
    const std::string s = "120,250,270,345,420,495";
    // Ethane's 9,5 is unmarked because this test sets no flag.
    EXPECT_EQ(Between(Report(), "Этан\t9,5", "никогда"),
              (Lines{s + "|-:Этан\t9,5\t5,0", s, s + "|-:Оператор: Иванов И.И.", s}));
}

}  // namespace
}  // namespace korvel::reports
