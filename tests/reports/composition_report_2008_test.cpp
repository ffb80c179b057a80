// The GOST 31371.7-2008 composition report (FillRTF0) as stored: a full
// report line by line, then the blocks that the header's options, counts and
// flags change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvel/format_settings.h"
#include "report_dump.h"
#include "reports/composition_report_2008.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Lines = std::vector<std::string>;
using test::Between;

// Fills one GOST 31371.7-2008 header with two chromatograms, two components, two mixture rows, a
// left-out component and both editions' property values, renders it with FillRTF0 and compares the
// stored dump line by line. Each dump line gives the tab stops, then the runs prefixed by their
// style letters. The first test pins the whole report, and the others change one option, count or
// edition and compare only a block cut out with test::Between or look for single texts with Holds.
// SetComponent takes ten texts in field order plus the concentration and range flags. TearDown
// restores the format settings that SetUp changed.
void SetComponent(INFORM_REPORT_CALC_ONECOMP& row, const std::vector<std::string>& texts, bool concFlag,
                  bool rangeFlag)
{
    SetFieldText(row.Name, Cp1251(texts[0]));
    SetFieldText(row.ChromConc[0], texts[1]);
    SetFieldText(row.ChromConc[1], texts[2]);
    SetFieldText(row.MeanConc, texts[3]);
    SetFieldText(row.Uncertainty, Cp1251(texts[4]));
    SetFieldText(row.Range, texts[5]);
    SetFieldText(row.RangeLimit, texts[6]);
    SetFieldText(row.Conc, texts[7]);
    SetFieldText(row.VolumeFraction, texts[8]);
    SetFieldText(row.MassFraction, texts[9]);
    row.ConcFlag = concFlag;
    row.RangeFlag = rangeFlag;
}

class CompositionReport2008Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved because the expected "dd.MM.yyyy" dates and decimal commas depend on the two
        // changes below, which TearDown undoes.
        saved_ = ProgramFormatSettings();
        ProgramFormatSettings().ShortDateFormat = "dd.MM.yyyy";
        ProgramFormatSettings().DecimalSeparator = ',';

        INFORM_REPORT_CALC& h = variables_->CalcData;
        SetFieldText(h.Version, "2.1.7.1");
        // Both paths share a directory, which is printed once as "Путь:", and the table holds only
        // a0001.chr and a0002.chr.
        SetFieldText(h.ChromPath[0], "/lab/Chroms/Chrom1/a0001.chr");
        SetFieldText(h.ChromPath[1], "/lab/Chroms/Chrom1/a0002.chr");
        h.ChromDateTime[0] = EncodeDateTime({2026, 12, 9, 14, 30, 0});
        h.ChromDateTime[1] = EncodeDateTime({2026, 12, 9, 14, 45, 10});
        SetFieldText(h.Comment, Cp1251("Проба после ремонта"));
        SetFieldText(h.GsoFileName, "mix1.grd");
        // Two of the header's three calibration slots are used; the row-count test raises this to
        // 200 and still sees three.
        h.GradChromCount = 2;
        for (int i = 0; i < 2; ++i) {
            SetFieldText(h.GradChromName[i], "/lab/Grads/g" + std::to_string(i + 1) + ".chr");
            h.GradChromDateTime[i] = EncodeDateTime({2026, 12, 1, 8 + i, 0, 0});
        }
        SetFieldText(h.RemarkNoCalibration, Cp1251("Нет градуировки: Азот"));
        h.GsoCount = 2;
        h.CompCount = 2;
        SetFieldText(h.RemarkOutOfRange, Cp1251("Вне диапазона: Этан"));
        h.CombustionTemperature = 25;
        h.MeteringTemperature = 20;
        h.ReferencePressure = 101.325;
        SetFieldText(h.Operator, Cp1251("Иванов И.И."));
        // Turns on the "Исходные данные" table with one concentration column per chromatogram.
        h.BeginData = 1;
        // The CRLF splits the text: "Проба:" goes bold with " газ" plain after it, and "вторая
        // строка" becomes a line of its own.
        SetFieldText(h.SampleText, Cp1251("Проба: газ\r\nвторая строка"));
        SetFieldText(h.PlaceText, Cp1251("Место отбора: ГРС-1"));
        // All three flags on, so the full report shows the condition lines, the GOST 31371.7
        // results and the fraction tables.
        h.Condition = h.CompGOST31371 = h.CompGOST31369 = 1;

        SetComponent(variables_->CalcDataOneComp.rows[0],
                     {"Метан", "94,1", "94,3", "94,2", "±0,12", "0,2", "0,3", "94,2", "94,1", "88,0"}, false, false);
        SetComponent(variables_->CalcDataOneComp.rows[1],
                     {"Этан", "3,1", "3,5", "3,3", "±0,05", "0,4", "0,1", "3,3", "3,4", "5,7"}, true, true);
        variables_->CalcDataOneComp.copied = 2;

        // The first mixture is the one listed under "Состав ГСО".
        auto& mixture = variables_->GradMix[0];
        SetFieldText(mixture.rows[0].Name, Cp1251("Метан"));
        SetFieldText(mixture.rows[0].ConcText, "95,0");
        SetFieldText(mixture.rows[0].UncText, "0,2");
        SetFieldText(mixture.rows[1].Name, Cp1251("Этан"));
        SetFieldText(mixture.rows[1].ConcText, "3,0");
        SetFieldText(mixture.rows[1].UncText, "0,05");
        mixture.copied = 2;

        // One left-out component, which fills the "Компоненты вне диапазона" table.
        INFORM_REPORT_CALC_ZERO& zero = variables_->CalcZero_2020;
        zero.Count = 1;
        SetFieldText(zero.Name[0], Cp1251("Гелий"));
        SetFieldText(zero.MolarText[0], "0,004");
        SetFieldText(zero.VolumeText[0], "0,004");
        SetFieldText(zero.MassText[0], "0,001");

        // The values v0 to v21 go to the 2008 table and w0 to w22 to the 2021 table, so a test can
        // tell by v21 or w21 which edition was rendered.
        for (int k = 0; k < 22; ++k) SetFieldText(variables_->Param.Row[k].Value, std::string("v").append(std::to_string(k)));
        for (int k = 0; k < 23; ++k) SetFieldText(variables_->Param_2021.Slot[k].Value, std::string("w").append(std::to_string(k)));
        // Shows the calibration block while the header's Data2021 stays 0.
        variables_->ParamKCAL.ShowGrad = 1;
    }
    void TearDown() override { ProgramFormatSettings() = saved_; }

    Lines Report()
    {
        RtfDocument document;
        document.SetRed(true);  // nothing of an earlier report survives
        document.AppendLine("earlier");
        FillRTF0(document, *variables_, clock_);
        return test::StoredDump(document);
    }
    // True when any line contains the text as a substring.
    bool Holds(const Lines& lines, const std::string& text)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<ReportVariables> variables_ = std::make_unique<ReportVariables>();
    platform::FixedClock clock_{EncodeDateTime({2026, 12, 10, 9, 5, 3})};
    FormatSettings saved_;
};

TEST_F(CompositionReport2008Test, TwoChromatogramsAndEveryBlock)
{
    // Tab stops of the results, fraction and property tables, repeated on their empty lines.
    const std::string results = "120,210,320,400";
    const std::string fractions = "130,210,290,400";
    const std::string table = "220,280,350,440,475";
    Lines expected = {
        "150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03",
        "150,250",
        "150,250|b:Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2008, 31369-2008",
        "150,250",
        "150,250|b:Путь: /lab/Chroms/Chrom1/",
        "150,250",
        "30,220,270|bu:№\tХроматограмма\tДата\tВремя",
        "30,220,270|-:1\ta0001.chr\t09.12.2026\t14:30:00",
        "30,220,270|-:2\ta0002.chr\t09.12.2026\t14:45:10",
        "30,220,270",
        "30,220,270|b:Проба:|-: газ",
        "30,220,270|-:вторая строка",
        "30,220,270|b:Место отбора:|-: ГРС-1",
        "30,220,270",
        "30,220,270|b:Комментарии:",
        "30,220,270|b:Проба после ремонта",
        "30,220,270",
        "30,220,270|b:Исходные данные",
        "30,220,270",
        "130,210,290|bu:Название\tКонцентрация 1\tКонцентрация 2",
        "130,210,290|bu:Метан\t94,1\t94,3",
        "130,210,290|bu:Этан\t3,1\t3,5",
        "130,210,290",
        "130,210,290|b:Расчёт по ГОСТ 31371.7-2008 ",
        "130,210,290",
        "120,210,290|b:Поверочная газовая смесь:\tmix1.grd",
        "120,210,290",
        "30,220,290|b: \tГрадуировочные\tДата\tВремя",
        "30,220,290|bu:№\tхроматограммы\tградуировки\tградуировки",
        "30,220,290|-:1\tg1.chr\t01.12.2026\t08:00:00",
        "30,220,290|-:2\tg2.chr\t01.12.2026\t09:00:00",
        "30,220,290",
        "30,220,290|b:Замечания:",
        "30,220,290|b:Нет градуировки: Азот",
        "130,240,300",
        "130,240,300|b:Состав ГСО",
        "130,240,300",
        "130,240,300|bu:Название\tМолярная доля,%\tНеопределенность, %",
        "130,240,300|-:Метан\t95,0\t0,2",
        "130,240,300|-:Этан\t3,0\t0,05",
        "130,240,300",
        "130,240,300|b:Результаты расчета",
        "130,240,300",
        results + "|b: \tКонцентрация,\tРасширенная абс.\tРасхождение,\tНорматив",
        results + "|bu:Название\t%\tнеопредел., %\t%\tрасхождения, %",
        results + "|-:Метан\t94,2\t±0,12\t0,2\t0,3",
        results + "|-:Этан\t|ir:3,3\t|-:±0,05\t|ir:0,4\t|-:0,1",
        results,
        results + "|b:Замечания:",
        results + "|b:Вне диапазона: Этан",
        results,
        results + "|b:Расчет по ГОСТ 31369-2008",
        results,
        results + "|-:Температура сгорания, °C :\t25",
        results + "|-:Температура измерения,°C :\t20",
        results + "|-:Давление измерения, кПа :\t101,325",
        results,
        results + "|b:Компоненты природного газа",
        results,
        fractions + "|bu:Название\tМольные, %\tОбъемные %\tМассовые %",
        fractions + "|-:Метан\t94,2\t94,1\t88,0",
        fractions + "|-:Этан\t3,3\t3,4\t5,7",
        fractions,
        fractions,
        fractions + "|b:Компоненты вне диапазона",
        fractions,
        fractions + "|bu:Название\tМольные, %\tОбъемные %\tМассовые %",
        fractions + "|-:Гелий\t0,004\t0,004\t0,001",
        fractions,
        table + "|b:Рассчитанные параметры газа",
    };
    const Lines report = Report();
    ASSERT_GE(report.size(), expected.size());
    EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // Without the ideal-gas option: head, rows 0 and 1, the real gas; then the operator.
    const Lines tail(report.end() - 4, report.end());
    EXPECT_EQ(tail, (Lines{table + "|-:Число Воббе низшее, МДж/м3\tv21\t \t \t ", table,
                           table + "|-:Оператор: Иванов И.И.", table}));
    // Past the compared prefix come the 19 lines of the property table: three head lines, two
    // rows, the real-gas line, ten rows and the three closing lines checked above.
    EXPECT_EQ(report.size(), expected.size() + 3 + 2 + 1 + 10 + 3);
}

TEST_F(CompositionReport2008Test, StreamChromatographHasOneRowAndOneConcentrationColumn)
{
    // A stream chromatograph shows one chromatogram and one input concentration column, though the
    // header holds two of each.
    variables_->CalcData.ChromStream = 1;
    const Lines report = Report();
    EXPECT_EQ(Between(report, "Хроматограмма\tДата", "Проба:"),
              (Lines{"30,220,270|bu:№\tХроматограмма\tДата\tВремя", "30,220,270|-:1\ta0001.chr\t09.12.2026\t14:30:00",
                     "30,220,270"}));
    EXPECT_EQ(Between(report, "Название\tКонцентрация 1", "Расчёт по"),
              (Lines{"130,210,290|bu:Название\tКонцентрация 1", "130,210,290|bu:Метан\t94,1",
                     "130,210,290|bu:Этан\t3,1", "130,210,290"}));
}

TEST_F(CompositionReport2008Test, WithoutCalculationRemarksNeitherHeadingNorRemarkBlock)
{
    // A remark of a single space counts as empty: both the "Расчёт по" heading and the results
    // remarks disappear.
    SetFieldText(variables_->CalcData.RemarkOutOfRange, " ");
    const Lines report = Report();
    EXPECT_FALSE(Holds(report, "Расчёт по ГОСТ 31371.7-2008"));
    EXPECT_EQ(Between(report, "Этан\t|ir:3,3", "Расчет по ГОСТ 31369"),
              (Lines{"120,210,320,400|-:Этан\t|ir:3,3\t|-:±0,05\t|ir:0,4\t|-:0,1", "120,210,320,400"}));
    // With BeginData and no remarks the caption line takes the input data's bold underline.
    EXPECT_EQ(Between(report, "Поверочная", "Градуировочные").front(),
              "120,210,290|b:Поверочная газовая смесь:|bu:\tmix1.grd");
}

// The calibration block follows ShowGrad of the kcal record of the data in
// use, whatever the other record says.
TEST_F(CompositionReport2008Test, CalibrationBlockFollowsTheKcalRecordInUse)
{
    // data2021 picks the edition, show2008 and show2021 set the two kcal records, and shown is
    // whether the calibration texts are expected.
    struct Case {
        int data2021;
        bool show2008;
        bool show2021;
        bool shown;
    };
    for (const Case c : {Case{0, true, false, true}, Case{0, false, true, false}, Case{1, true, false, false},
                         Case{1, false, true, true}}) {
        // For example, 11 means edition 1 with the 2008 record on; show2021 is the opposite of
        // show2008 in each case, so the value names a case.
        SCOPED_TRACE(c.data2021 * 10 + c.show2008);
        // Each case renders the same fixture again, so only the three fields set here differ
        // between cases.
        variables_->CalcData.Data2021 = static_cast<std::uint8_t>(c.data2021);
        variables_->ParamKCAL.ShowGrad = c.show2008;
        variables_->ParamKCAL_2021.OptionGrad = c.show2021;
        const Lines report = Report();
        EXPECT_EQ(Holds(report, "Поверочная газовая смесь:"), c.shown);
        EXPECT_EQ(Holds(report, "Состав ГСО"), c.shown);
        EXPECT_EQ(Holds(report, "Нет градуировки: Азот"), c.shown);
        EXPECT_EQ(Holds(report, c.data2021 ? "w21" : "v21"), true);
        EXPECT_EQ(Holds(report, c.data2021 ? "Расчет по ГОСТ 31369-2021" : "Расчет по ГОСТ 31369-2008"), true);
    }
}

// Without fractions and left-out components nothing comes between the
// conditions and the property table; a left-out table alone keeps the stops in force.
TEST_F(CompositionReport2008Test, FractionBlocksAndTheirTabStops)
{
    INFORM_REPORT_CALC& h = variables_->CalcData;
    // First the fraction and left-out tables are both off, leaving only empty lines between the
    // pressure line and the property heading.
    h.CompGOST31369 = 0;
    variables_->CalcZero_2020.Count = 0;
    Lines report = Report();
    EXPECT_EQ(Between(report, "Давление измерения", "Рассчитанные параметры"),
              (Lines{"120,210,320,400|-:Давление измерения, кПа :\t101,325", "120,210,320,400", "120,210,320,400"}));

    variables_->CalcZero_2020.Count = 1;
    // With the composition and calibration blocks off as well, the left-out table uses the stops
    // 120,210,290 instead of the fraction stops.
    h.CompGOST31371 = 0;
    variables_->ParamKCAL.ShowGrad = 0;
    report = Report();
    EXPECT_EQ(Between(report, "Компоненты вне", "Рассчитанные параметры"),
              (Lines{"120,210,290|b:Компоненты вне диапазона", "120,210,290",
                     "120,210,290|bu:Название\tМольные, %\tОбъемные %\tМассовые %",
                     "120,210,290|-:Гелий\t0,004\t0,004\t0,001", "120,210,290"}));
}

TEST_F(CompositionReport2008Test, PropertyTableOfAnUnknownEditionIsLeftOut)
{
    // An edition value other than 0 or 1 leaves out the property table, but not the operator line.
    variables_->CalcData.Data2021 = 2;
    const Lines report = Report();
    EXPECT_FALSE(Holds(report, "Рассчитанные параметры газа"));
    EXPECT_TRUE(Holds(report, "Оператор: Иванов И.И."));
}

TEST_F(CompositionReport2008Test, RowCountsPastTheCopiedRowsRenderWhatWasCopied)
{
    // A count far above the copied rows, a negative count and a count above the header's three
    // calibration slots.
    variables_->CalcData.CompCount = 1000;
    variables_->CalcData.GsoCount = -3;
    variables_->CalcData.GradChromCount = 200;
    const Lines report = Report();
    // The negative GsoCount leaves only the head line and the closing empty line of the mixture
    // table.
    EXPECT_EQ(Between(report, "Название\tМолярная доля", "Результаты").size(), 2u);
    // At most the three calibration chromatograms the header holds.
    EXPECT_EQ(Between(report, "№\tхроматограммы", "Замечания").size(), 5u);
}

}  // namespace
}  // namespace korvel::reports
