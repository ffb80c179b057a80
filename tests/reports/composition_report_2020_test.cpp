// The GOST 31371.7-2020 composition report as stored: a full report line by
// line, then the blocks that the header's options, method and counts change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/hostfiles/rich_edit_text.h"
#include "korvel/format_settings.h"
#include "report_dump.h"
#include "reports/composition_report_2020.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Lines = std::vector<std::string>;
using test::Between;

// Fills one GOST 31371.7-2020 header with two chromatograms, dosing conditions, six mixture files,
// three calibration chromatograms, two components, a left-out component and 23 property values
// with uncertainties, renders it with FillRTF2020 and compares the stored dump. The first test
// pins the whole method A report, the others switch the method, the chromatograph type, the
// options or the component count. SetComponent takes eleven texts in field order plus the range
// and discrepancy flags. SetMixture gives each method В mixture texts that tell which mixture and
// row a cell came from. The last test renders a report larger than kStoredReportLimit and checks
// what StoredReport keeps.
void SetComponent(INFORM_REPORT_CALC_2020_ONECOMP& row, const std::vector<std::string>& texts, bool rangeFlag,
                  bool discrepancyFlag)
{
    SetFieldText(row.Name, Cp1251(texts[0]));
    SetFieldText(row.ChromValueText[0], texts[1]);
    SetFieldText(row.ChromValueText[1], texts[2]);
    SetFieldText(row.MeanText, texts[3]);
    SetFieldText(row.UncText, Cp1251(texts[4]));
    SetFieldText(row.DiffText, texts[5]);
    SetFieldText(row.NormText, texts[6]);
    SetFieldText(row.RelUncText, texts[7]);
    SetFieldText(row.MolarText, texts[8]);
    SetFieldText(row.VolumeText, texts[9]);
    SetFieldText(row.MassText, texts[10]);
    row.RangeFlag = rangeFlag;
    row.DiscrepancyFlag = discrepancyFlag;
}

// Mixture k (from 0) of method В: names "N<k+1>-<i>", concentration "c<k+1>-<i>", uncertainty "u<k+1>-<i>".
void SetMixture(ReportRows<INFORM_REPORT_GRADMIX_ONECOMP>& rows, int k)
{
    for (int i = 0; i < 2; ++i) {
        const std::string suffix = std::to_string(k + 1) + "-" + std::to_string(i);
        SetFieldText(rows.rows[i].Name, "N" + suffix);
        SetFieldText(rows.rows[i].ConcText, "c" + suffix);
        SetFieldText(rows.rows[i].UncText, "u" + suffix);
    }
    // Two rows per mixture, matching the two rows of each expected composition block.
    rows.copied = 2;
}

class CompositionReport2020Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved so TearDown can undo the fixed date format and decimal comma that the expected
        // texts depend on.
        saved_ = ProgramFormatSettings();
        ProgramFormatSettings().ShortDateFormat = "dd.MM.yyyy";
        ProgramFormatSettings().DecimalSeparator = ',';

        INFORM_REPORT_CALC_2020& h = variables_->CalcData_2020;
        SetFieldText(h.Version, "2.1.7.1");
        // Selects the 2021 property table, so the title ends with "31369-2021" and the values come
        // from Param_2021.
        h.Data2021 = 1;
        SetFieldText(h.ChromPath[0], "/lab/Chroms/Chrom1/a0001.chr");
        SetFieldText(h.ChromPath[1], "/lab/Chroms/Chrom1/a0002.chr");
        h.ChromDateTime[0] = EncodeDateTime({2026, 12, 9, 14, 30, 0});
        h.ChromDateTime[1] = EncodeDateTime({2026, 12, 9, 14, 45, 10});
        SetFieldText(h.Comment, Cp1251("Проба после ремонта"));
        // With both corrections on, the report adds the table of dosing temperature and pressure
        // per chromatogram.
        h.TempCorrection = h.PressCorrection = 1;
        SetFieldText(h.DosingTemperatureText[0], "20,5");
        SetFieldText(h.DosingTemperatureText[1], "21,0");
        SetFieldText(h.DosingPressureText[0], "101,325");
        SetFieldText(h.DosingPressureText[1], "101,300");
        // Six mixture files are set, but method A shows only "mix1.grd", without a number; method
        // В numbers them when two to six are used.
        for (int k = 0; k < 6; ++k) SetFieldText(h.GsoFileName[k], "mix" + std::to_string(k + 1) + ".grd");
        // All three calibration rows are shown, at 08:00, 09:00 and 10:00.
        h.GradChromCount = 3;
        for (int i = 0; i < 3; ++i) {
            SetFieldText(h.GradChromName[i], "/lab/Grads/g" + std::to_string(i + 1) + ".chr");
            h.GradChromDateTime[i] = EncodeDateTime({2026, 12, 1, 8 + i, 0, 0});
        }
        // Printed under the calibration remarks.
        SetFieldText(h.RemarkDifferentGrad, Cp1251("Разные градуировки"));
        // Method A shows one mixture. In the method В test, GasCount decides how many mixtures and
        // compositions appear.
        h.GasCount = 1;
        h.GsoCount = 2;
        h.CompCount = 2;
        SetFieldText(h.RemarkOutOfRange, Cp1251("Вне диапазона: Этан"));
        h.CombustionTemperature = 25;
        h.MeteringTemperature = 15.55;
        h.ReferencePressure = 101.325;
        // Adds the line "Тип нормализации: по среднему" to the sample block.
        h.Averaging = 1;
        SetFieldText(h.AveragingText, Cp1251("по среднему"));
        SetFieldText(h.Operator, Cp1251("Иванов И.И."));
        h.BeginData = 1;
        SetFieldText(h.SampleText, Cp1251("Проба: газ\r\nвторая строка"));
        SetFieldText(h.PlaceText, Cp1251("Место отбора: ГРС-1"));
        // All three flags on, so the full report has the condition lines, the results and both
        // fraction tables.
        h.Condition = h.CompGOST31371 = h.CompGOST31369 = 1;

        SetComponent(variables_->CalcDataOneComp_2020.rows[0],
                     {"Метан", "94,1", "94,3", "94,2", "±0,12", "0,2", "0,3", "0,13", "94,2", "94,1", "88,0"}, false,
                     false);
        SetComponent(variables_->CalcDataOneComp_2020.rows[1],
                     {"Этан", "3,1", "3,5", "3,3", "±0,05", "0,4", "0,1", "1,5", "3,3", "3,4", "5,7"}, true, true);
        variables_->CalcDataOneComp_2020.copied = 2;

        auto& mixture = variables_->GradMix[0];
        SetFieldText(mixture.rows[0].Name, Cp1251("Метан"));
        SetFieldText(mixture.rows[0].ConcText, "95,0");
        SetFieldText(mixture.rows[0].UncText, "0,2");
        SetFieldText(mixture.rows[1].Name, Cp1251("Этан"));
        SetFieldText(mixture.rows[1].ConcText, "3,0");
        SetFieldText(mixture.rows[1].UncText, "0,05");
        mixture.copied = 2;

        INFORM_REPORT_CALC_ZERO& zero = variables_->CalcZero_2020;
        zero.Count = 1;
        SetFieldText(zero.Name[0], Cp1251("Гелий"));
        SetFieldText(zero.MolarText[0], "0,004");
        SetFieldText(zero.VolumeText[0], "0,004");
        SetFieldText(zero.MassText[0], "0,001");

        // The full report lists slots 0 and 1, then slots 13 to 22 under "Реальный газ", each with
        // its value and its uncertainty.
        for (int k = 0; k < 23; ++k) {
            SetFieldText(variables_->Param_2021.Slot[k].Value, std::string("v").append(std::to_string(k)));
            SetFieldText(variables_->Param_2021.Slot[k].Uncertainty, std::string("u").append(std::to_string(k)));
        }
        // Shows the calibration block. BlocksLeftOutByTheirOptions clears it together with
        // BeginData.
        variables_->ParamKCAL_2021.OptionGrad = 1;
    }
    void TearDown() override { ProgramFormatSettings() = saved_; }

    Lines Report()
    {
        RtfDocument document;
        document.SetRed(true);  // nothing of an earlier report survives
        document.AppendLine("earlier");
        FillRTF2020(document, *variables_, clock_);
        return test::StoredDump(document);
    }

    std::unique_ptr<ReportVariables> variables_ = std::make_unique<ReportVariables>();
    platform::FixedClock clock_{EncodeDateTime({2026, 12, 10, 9, 5, 3})};
    FormatSettings saved_;
};

TEST_F(CompositionReport2020Test, MethodAWithTwoChromatogramsAndEveryBlock)
{
    // Tab stops of the results, condition, fraction and property tables; the condition lines have
    // stops of their own.
    const std::string results = "100,180,260,340,400";
    const std::string conditions = "120,180,260,340,400";
    const std::string fractions = "130,210,290,340,400";
    const std::string properties = "230,300,290,340,400";
    Lines expected = {
        "150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03",
        "150,250",
        "150,250|b:Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2020 Метод А 31369-2021",
        "150,250",
        "150,250|b:Путь: /lab/Chroms/Chrom1/",
        "150,250",
        "30,220,290|bu:№\tХроматограмма\tДата\tВремя",
        "30,220,290|-:1\ta0001.chr\t09.12.2026\t14:30:00",
        "30,220,290|-:2\ta0002.chr\t09.12.2026\t14:45:10",
        "30,220,290",
        "30,220,290|b:Проба:|-: газ",
        "30,220,290|-:вторая строка",
        "30,220,290|b:Место отбора:|-: ГРС-1",
        "30,220,290|b:Тип нормализации:|-: по среднему",
        "30,220,290",
        "30,220,330|bu:№\tХроматограмма\tТемп. окр.среды,C\tДавл.окр.среды,Кпа",
        "30,220,330|-:1\ta0001.chr\t20,5\t101,325",
        "30,220,330|-:2\ta0002.chr\t21,0\t101,300",
        "30,220,330|b:Комментарии:",
        "30,220,330|b:Проба после ремонта",
        "30,220,330",
        "30,220,330|b:Исходные данные",
        "30,220,330",
        "130,230,320|b: \tМолярная\tМолярная",
        "130,230,320|bu:Название\tдоля 1, %\tдоля 2, %",
        "130,230,320|bu:Метан\t94,1\t94,3",
        "130,230,320|bu:Этан\t3,1\t3,5",
        "130,230,320",
        "130,230,320",
        "130,230,320|b:Расчёт по ГОСТ 31371.7-2020 Метод А",
        "130,230,320",
        "120,230,320|b:Поверочная газовая смесь:\tmix1.grd",
        "120,230,320",
        "30,220,290|b: \tГрадуировочные\tДата\tВремя",
        "30,220,290|bu:№\tхроматограммы\tградуировки\tградуировки",
        "30,220,290|-:1\tg1.chr\t01.12.2026\t08:00:00",
        "30,220,290|-:2\tg2.chr\t01.12.2026\t09:00:00",
        "30,220,290|-:3\tg3.chr\t01.12.2026\t10:00:00",
        "30,220,290",
        "30,220,290|b:Замечания:",
        "30,220,290|b:Разные градуировки",
        "130,240,280",
        "130,240,280|b:Состав ГСО",
        "130,240,280",
        "130,240,280|bu:Название\tМолярная доля,%\tНеопределенность, %",
        "130,240,280|-:Метан\t95,0\t0,2",
        "130,240,280|-:Этан\t3,0\t0,05",
        "130,240,280",
        "130,240,280|b:Результаты расчета",
        "130,240,280",
        results + "|b: \tМолярная\tРасшир. абс.\tРасхождение,\tНорматив\tРасшир. отн.",
        results + "|bu:Название\tдоля,%\tнеопред.,%\t%\tрасх-я, %\tнеопред.,%",
        results + "|-:Метан\t94,2\t±0,12\t0,2\t0,3\t0,13",
        results + "|-:Этан\t|ir:3,3\t|-:±0,05\t|ir:0,4\t|-:0,1\t1,5",
        results,
        results + "|b:Замечания:",
        results + "|b:Вне диапазона: Этан",
        results,
        results + "|b:Расчет по ГОСТ 31369-2021",
        results,
        conditions + "|-:Температура сгорания, °C :\t25",
        conditions + "|-:Температура измерения,°C :\t15,55",
        conditions + "|-:Давление измерения, кПа :\t101,325",
        conditions,
        conditions + "|b:Компоненты природного газа",
        conditions,
        fractions + "|b: \tМолярная\tОбъемная\tМассовая",
        fractions + "|bu:Название\tдоля, %\tдоля, %\tдоля, %",
        fractions + "|-:Метан\t94,2\t94,1\t88,0",
        fractions + "|-:Этан\t3,3\t3,4\t5,7",
        fractions,
        fractions + "|b:Компоненты вне диапазона",
        fractions,
        fractions + "|b: \tМолярная\tОбъемная\tМассовая",
        fractions + "|bu:Название\tдоля, %\tдоля, %\tдоля, %",
        fractions + "|-:Гелий\t0,004\t0,004\t0,001",
        fractions,
        properties + "|b:Рассчитанные параметры газа",
        properties + "|b: \t \tРасширенная неопределенность,",
        properties + "|bu:Параметр\tЗначение\tабс.ед.",
        properties + "|-:Молярная масса, г/моль\tv0\tu0",
        properties + "|-:Коэффициент сжимаемости\tv1\tu1",
        properties + "|bu:Реальный газ\t \t \t \t \t",
        properties + "|-:Молярная теплота сгорания высшая, кДж/моль\tv13\tu13",
        properties + "|-:Молярная теплота сгорания низшая, кДж/моль\tv14\tu14",
        properties + "|-:Массовая теплота сгорания высшая, МДж/кг\tv15\tu15",
        properties + "|-:Массовая теплота сгорания низшая, МДж/кг\tv16\tu16",
        properties + "|-:Объемная теплота сгорания высшая, МДж/м3\tv17\tu17",
        properties + "|-:Объемная теплота сгорания низшая, МДж/м3\tv18\tu18",
        properties + "|-:Плотность относительная\tv19\tu19",
        properties + "|-:Плотность, кг/м3\tv20\tu20",
        properties + "|-:Число Воббе высшее, МДж/м3\tv21\tu21",
        properties + "|-:Число Воббе низшее, МДж/м3\tv22\tu22",
        properties,
        properties + "|-:Оператор: Иванов И.И.",
        properties,
    };
    // The whole report is compared here, not a prefix, so the property table and the closing lines
    // are pinned too.
    EXPECT_EQ(Report(), expected);
}

TEST_F(CompositionReport2020Test, StreamChromatographHasOneChromatogramAndOneInputColumn)
{
    // Only the first chromatogram is shown, in the chromatogram table, the dosing table and the
    // input data, whose single column is headed on one line.
    variables_->CalcData_2020.ChromStream = 1;
    const Lines lines = Report();
    EXPECT_EQ(Between(lines, "№\tХроматограмма\tДата", "Проба:"),
              (Lines{"30,220,290|bu:№\tХроматограмма\tДата\tВремя", "30,220,290|-:1\ta0001.chr\t09.12.2026\t14:30:00",
                     "30,220,290"}));
    EXPECT_EQ(Between(lines, "Темп. окр.среды", "Комментарии:"),
              (Lines{"30,220,330|bu:№\tХроматограмма\tТемп. окр.среды,C\tДавл.окр.среды,Кпа",
                     "30,220,330|-:1\ta0001.chr\t20,5\t101,325"}));
    EXPECT_EQ(Between(lines, "Исходные данные", "Расчёт по"),
              (Lines{"30,220,330|b:Исходные данные", "30,220,330", "130,230,320|bu:Название\tМолярная доля 1, %",
                     "130,230,320|bu:Метан\t94,1", "130,230,320|bu:Этан\t3,1", "130,230,320", "130,230,320"}));
}

TEST_F(CompositionReport2020Test, MethodCListsEveryMixtureAndPairsTheirCompositions)
{
    INFORM_REPORT_CALC_2020& h = variables_->CalcData_2020;
    // Method 2 names "Метод В" in the title. With Method left unset, the fixture's report names
    // "Метод А".
    h.Method = 2;
    // With no calibration chromatograms, the calibration table keeps only its two head lines.
    h.GradChromCount = 0;
    for (int k = 0; k < 6; ++k) SetMixture(variables_->GradMix[k], k);
    const std::string s = "130,230,320";
    // The expected block for mixtures k and k+1 side by side: two head lines, one line per row
    // with the name from mixture k and both mixtures' texts, then an empty line.
    const auto pair = [&](int k) {
        const std::string a = std::to_string(k), b = std::to_string(k + 1);
        Lines lines{s + "|b: \tМолярная\tНеопреде-\tМолярная\tНеопреде-",
                    s + "|bu:Название\tдоля " + a + ",%\tленность " + a + ", %\tдоля " + b + ",%\tленность " + b + ", %"};
        for (const char* i : {"0", "1"})
            lines.push_back(s + "|-:N" + a + "-" + i + "\tc" + a + "-" + i + "\tu" + a + "-" + i + "\tc" + b + "-" + i +
                            "\tu" + b + "-" + i);
        lines.push_back(s);
        return lines;
    };
    // An odd count leaves the last mixture in a table of its own; the expected head and names
    // differ between three and five mixtures.
    const Lines single3 = {s + "|b: \tМолярная\tНеопреде-", s + "|bu:Название\tдоля 3,%\tленность 3",
                           s + "|-:N1-0\tc3-0\tu3-0", s + "|-:N1-1\tc3-1\tu3-1", s};
    const Lines single5 = {s + "|b: \tМолярная\tНеопреде-", s + "|bu:Название\tдоля 5,%\tленность 5, %",
                           s + "|-:N5-0\tc5-0\tu5-0", s + "|-:N5-1\tc5-1\tu5-1", s};
    const Lines start = {s + "|b:Состав ГСО", s};
    const auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Three mixtures give one pair and a single table, five give two pairs and a single table, six
    // give three pairs, one gives a single table with the method A stops, and seven or zero give
    // no composition block.
    const struct {
        int gasCount;
        Lines compositions;
    } cases[] = {
        {3, join({start, pair(1), single3})},
        {5, join({start, pair(1), pair(3), single5})},
        {6, join({start, pair(1), pair(3), pair(5)})},
        {1, {"130,240,280|b:Состав ГСО", "130,240,280", "130,240,280|bu:Название\tМолярная доля,%\tНеопределенность, %",
             "130,240,280|-:N1-0\tc1-0\tu1-0", "130,240,280|-:N1-1\tc1-1\tu1-1", "130,240,280"}},
        {7, {}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gasCount);
        h.GasCount = c.gasCount;
        const Lines lines = Report();
        EXPECT_EQ(lines[2], "150,250|b:Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2020 "
                            "Метод В 31369-2021");
        EXPECT_EQ(Between(lines, "Состав ГСО", "Результаты расчета"), c.compositions);
        Lines mixtureLines;
        // One mixture gets an unnumbered line, two to six get numbered lines, and any other count
        // gets none; an empty line follows whenever a line was written.
        if (c.gasCount == 1) mixtureLines.push_back("120,230,320|b:Поверочная газовая смесь:\tmix1.grd");
        for (int k = 1; c.gasCount >= 2 && c.gasCount <= 6 && k <= c.gasCount; ++k)
            mixtureLines.push_back("120,230,320|b:Поверочная газовая смесь " + std::to_string(k) + ":\tmix" +
                                   std::to_string(k) + ".grd");
        if (!mixtureLines.empty()) mixtureLines.push_back("120,230,320");
        EXPECT_EQ(Between(lines, "Поверочная газовая смесь", "Градуировочные"), mixtureLines);
        // No calibration chromatograms: the two head lines, then the empty line before the remarks.
        EXPECT_EQ(Between(lines, "Градуировочные", "Замечания:").size(), 3u);
    }
}

TEST_F(CompositionReport2020Test, BlocksLeftOutByTheirOptions)
{
    const auto holds = [](const Lines& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    INFORM_REPORT_CALC_2020& h = variables_->CalcData_2020;

    h.Method = 3;  // no method name: no title, subtitle, mixture lines or certified compositions
    Lines lines = Report();
    EXPECT_EQ(lines[2], "150,250");
    EXPECT_EQ(lines[3], "150,250|b:Путь: /lab/Chroms/Chrom1/");
    EXPECT_FALSE(holds(lines, "Метод") || holds(lines, "Поверочная") || holds(lines, "Состав ГСО"));
    EXPECT_TRUE(holds(lines, "Градуировочные") && holds(lines, "Результаты расчета"));

    h.Method = 1;
    h.Condition = 0;  // even with averaging and both corrections set
    lines = Report();
    EXPECT_TRUE(holds(lines, "Метод Б"));
    EXPECT_FALSE(holds(lines, "Тип нормализации") || holds(lines, "Темп.") || holds(lines, "Температура сгорания"));

    // With the calibration option and the input data both off, only the "Расчёт по" heading and an
    // empty line come before the results, and the stops switch to 120,220,290.
    variables_->ParamKCAL_2021.OptionGrad = 0;
    h.BeginData = 0;
    lines = Report();
    EXPECT_FALSE(holds(lines, "Исходные данные") || holds(lines, "Градуировочные") || holds(lines, "Поверочная"));
    EXPECT_EQ(Between(lines, "Расчёт по", "Результаты расчета"),
              (Lines{"30,220,290|b:Расчёт по ГОСТ 31371.7-2020 Метод Б", "30,220,290", "120,220,290"}));

    // Both remarks hold nothing but spaces and tabs, so they count as empty, like a missing
    // remark.
    for (char* remark : {h.RemarkOutOfRange, h.RemarkDifferentGrad}) SetFieldText(remark, 300, " \t");
    // With the results and fractions off as well, the comments are followed directly by the
    // property section's heading.
    h.CompGOST31371 = 0;
    h.CompGOST31369 = 0;
    lines = Report();
    EXPECT_FALSE(holds(lines, "Расчёт по") || holds(lines, "Замечания:") || holds(lines, "Результаты расчета") ||
                 holds(lines, "Компоненты"));
    EXPECT_EQ(Between(lines, "Комментарии:", "Рассчитанные параметры"),
              (Lines{"30,220,290|b:Комментарии:", "30,220,290|b:Проба после ремонта", "30,220,290",
                     "120,220,290|b:Расчет по ГОСТ 31369-2021", "120,220,290"}));
}

TEST_F(CompositionReport2020Test, StoredReportOfAHundredComponentsKeepsEveryMeanReadable)
{
    INFORM_REPORT_CALC_2020& h = variables_->CalcData_2020;
    h.CompCount = 100;
    h.BeginData = 0;
    auto& rows = variables_->CalcDataOneComp_2020;
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(i);
        // For example, i = 37 gives "3,75", which the last check reads back as 3 + 0.7 + 0.05.
        const std::string mean = std::to_string(i / 10) + "," + std::to_string(i % 10) + "5";
        SetComponent(rows.rows[i],
                     {"Компонент " + n, "1,1", "1,2", mean, "±0,0" + n, "0,01", "0,02", "0,5", mean,
                      mean, mean},
                     i % 7 == 0, i % 5 == 0);
    }
    rows.copied = 100;
    RtfDocument document;
    FillRTF2020(document, *variables_, clock_);
    const std::string full = ToRtf(document);
    // The full RTF must exceed the limit, or the cut below would not be exercised.
    ASSERT_GT(full.size(), kStoredReportLimit);

    const std::vector<std::uint8_t> bytes = StoredReport(document);
    const std::string stored(bytes.begin(), bytes.end());
    ASSERT_LE(stored.size(), kStoredReportLimit);
    // The cut ends on a whole paragraph and closes the group, so the stored text still parses as
    // RTF.
    EXPECT_TRUE(stored.ends_with("\\par\r\n}"));
    const std::string text = RtfText(stored);
    const std::string fullText = RtfText(full);
    // The stored text must be an exact prefix of the full text: the cut drops trailing lines but
    // changes nothing before them.
    EXPECT_EQ(fullText.substr(0, text.size()), text);

    int results = -1;
    // Keeps the last line that starts with the results heading.
    for (int line = 0; !core::GetRichEditLine(text, line).empty(); ++line)
        if (Cp1251ToUtf8(core::GetRichEditLine(text, line)).starts_with("Результаты расчета")) results = line;
    ASSERT_GE(results, 0);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        // The rows start four lines below the heading (after an empty line and two head lines),
        // and cell 1 is the mean.
        const std::optional<double> mean = core::GetRichEditValue(text, results + 4 + i, 1);
        ASSERT_TRUE(mean.has_value());
        EXPECT_DOUBLE_EQ(*mean, i / 10 + (i % 10) / 10.0 + 0.05);
    }
}

}  // namespace
}  // namespace korvel::reports
