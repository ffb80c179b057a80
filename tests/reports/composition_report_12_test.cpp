// The GOST 31371.1-2-2008 composition report (FillRTF_12) as stored: a full
// report line by line, then the blocks that the header's options, texts,
// counts and flags change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvel/format_settings.h"
#include "korvel/memory_stream.h"
#include "report_dump.h"
#include "reports/composition_report_12.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Lines = std::vector<std::string>;
using test::Between;

// Fills one GOST 31371.1-2-2008 header with every option on, two composition rows, two mixture
// rows and 22 property values, renders them with FillRTF_12 and compares the stored dump, where
// each line gives the paragraph's tab stops and then runs prefixed by their style letters. The
// first test pins the whole report; each later test changes one option, text or count and compares
// only the block that test::Between cuts out, from the first line holding the start marker up to
// the line holding the end marker. SetComponent takes fourteen texts in field order: the name and
// the two uncertainties pass through Cp1251, and the others are plain ASCII. TearDown puts back
// the format settings that SetUp changed.
void SetComponent(INFORM_REPORT_CALC_12_ONECOMP& row, const std::vector<std::string>& texts)
{
    SetFieldText(row.Name, Cp1251(texts[0]));
    SetFieldText(row.ConcText, texts[1]);
    SetFieldText(row.UncText, Cp1251(texts[2]));
    SetFieldText(row.RelUncText, Cp1251(texts[3]));
    SetFieldText(row.RepeatValueText, texts[4]);
    SetFieldText(row.RangeMinText, texts[5]);
    SetFieldText(row.RangeMaxText, texts[6]);
    SetFieldText(row.MolarText, texts[7]);
    SetFieldText(row.VolumeText, texts[8]);
    SetFieldText(row.MassText, texts[9]);
    SetFieldText(row.K0Text, texts[10]);
    SetFieldText(row.K1Text, texts[11]);
    SetFieldText(row.K2Text, texts[12]);
    SetFieldText(row.K3Text, texts[13]);
}

class CompositionReport12Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the two changes below, because the expected dates ("09.12.2026") and
        // decimal commas depend on them and TearDown must restore the program-wide settings.
        saved_ = ProgramFormatSettings();
        ProgramFormatSettings().ShortDateFormat = "dd.MM.yyyy";
        ProgramFormatSettings().DecimalSeparator = ',';

        INFORM_REPORT_CALC_12& h = variables_->GostCalcData_12;
        SetFieldText(h.Version, "2.1.7.1");
        // Rendered as "Дата отбора пробы: 09.12.2026 10:15:00"; the midnight test moves this to
        // 00:00:00 to get the date alone.
        h.SampleTime = EncodeDateTime({2026, 12, 9, 10, 15, 0});
        h.SampleNumber = 417;
        // Both paths share one directory, which the report prints once as "Путь:
        // /lab/Chroms/Chrom1/", with only the file names in the chromatogram table.
        SetFieldText(h.ChromPath[0], "/lab/Chroms/Chrom1/b0001.chr");
        SetFieldText(h.ChromPath[1], "/lab/Chroms/Chrom1/b0002.chr");
        h.ChromTime[0] = EncodeDateTime({2026, 12, 9, 14, 30, 0});
        h.ChromTime[1] = EncodeDateTime({2026, 12, 9, 14, 45, 10});
        SetFieldText(h.Comment, Cp1251("Проба после ремонта"));
        h.CompCount = 2;
        // The leading and trailing spaces are dropped in the report, which shows "Сходимость
        // превышена: Этан".
        SetFieldText(h.RepeatText, Cp1251("  Сходимость превышена: Этан "));
        SetFieldText(h.GsoFile, "/lab/Gso/mix12.grd");
        SetFieldText(h.GsoRangeText, Cp1251("Вне диапазона градуировки: Этан"));
        // The report lists these as k1.chr to k3.chr, without the directory.
        for (int i = 0; i < 3; ++i) SetFieldText(h.GradChromPath[i], "/lab/Grads/k" + std::to_string(i + 1) + ".chr");
        h.GradTime = EncodeDateTime({2026, 12, 1, 0, 0, 0});
        h.GsoCount = 2;
        h.FireTemp = 15.55;
        h.MesurTemp = 20;
        h.MesurPressure = 101.325;
        // A value of 1 is rendered as "Исправлять уравнения регрессии: Да".
        h.CorrectRegression = 1;
        SetFieldText(h.Operator, Cp1251("Иванов И.И."));
        SetFieldText(h.ProbaText, Cp1251("Проба: газ"));
        SetFieldText(h.PlaceText, Cp1251("Место отбора: ГРС-1"));
        SetFieldText(h.AirText, Cp1251("Коррекция по воздуху: нет"));
        SetFieldText(h.RemarkNoUnc, Cp1251("Нет неопределенности: Гелий"));
        // All four flags are on, so EveryBlock sees the condition lines, the calibration data and
        // both GOST sections. The options test clears the last three.
        h.Condition = h.ShowGradData = h.CompGOST31371 = h.CompGOST31369 = 1;
        SetFieldText(h.ShewhartText, "/lab/Shewhart");

        auto& rows = variables_->CalcDataOneCompGOSTCalc_12;
        // Methane's K2 and K3 are "-" and its remarks cell is blank, rendered as " ".
        SetComponent(rows.rows[0], {"Метан", "94,20", "±0,12", "±0,13", "0,05", "70", "99", "94,20", "94,1", "88,0",
                                    "1,2E-03", "2,0E+00", "-", "-"});
        // The empty relative uncertainty stays an empty cell ("\t\t") in the composition table.
        SetComponent(rows.rows[1], {"Этан", "3,30", "±0,05", "", "0,40", "1", "10", "3,30", "3,4", "5,7",
                                    "1,0E-04", "3,1E+00", "2,0E-02", "-"});
        // Makes only the repeatability cell of this row red italic ("|ir:0,40"), after which the
        // row returns to plain text.
        rows.rows[1].RepeatFlag = 1;
        // This byte appears as the remarks cell of the range table ("Этан\t1\t10\t*"), while
        // Methane's cell stays " ".
        rows.rows[1].Unused162[0] = '*';
        // The report draws at most this many rows, whatever the header's CompCount says. The
        // hundred-row test relies on the same limit for mixtures.
        rows.copied = 2;

        auto& mixture = variables_->CalcDataOneCompGOSTGSO_12;
        SetFieldText(mixture.rows[0].Name, Cp1251("Метан"));
        SetFieldText(mixture.rows[0].ConcText, "95,0");
        SetFieldText(mixture.rows[0].UncText, "0,2");
        SetFieldText(mixture.rows[1].Name, Cp1251("Этан"));
        SetFieldText(mixture.rows[1].ConcText, "3,0");
        SetFieldText(mixture.rows[1].UncText, "0,05");
        // Renders this row's concentration as "|ir:3,0", after which the run goes back to bold
        // underline for the uncertainty.
        mixture.rows[1].RangeFlag = 1;
        mixture.copied = 2;

        // The values v0 to v21 fill the property table; the full report checks only its heading
        // and its length.
        for (int k = 0; k < 22; ++k)
            SetFieldText(variables_->GostCalcGasParam_12.Row[k].Value, std::string("v").append(std::to_string(k)));
    }
    void TearDown() override { ProgramFormatSettings() = saved_; }

    // Renders into a document that already holds a red "earlier" line, so the expected first line
    // also proves that FillRTF_12 starts the document afresh.
    Lines Report()
    {
        RtfDocument document;
        document.SetRed(true);  // nothing of an earlier report survives
        document.AppendLine("earlier");
        FillRTF_12(document, *variables_, clock_);
        return test::StoredDump(document);
    }
    // True when any line contains the text as a substring, so a marker may sit inside a longer
    // line.
    static bool Holds(const Lines& lines, const std::string& text)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<ReportVariables> variables_ = std::make_unique<ReportVariables>();
    // The fixed clock gives the first line its "10.12.2026\t09:05:03".
    platform::FixedClock clock_{EncodeDateTime({2026, 12, 10, 9, 5, 3})};
    FormatSettings saved_;
};

TEST_F(CompositionReport12Test, EveryBlock)
{
    // Tab stops of the successive tables; a line carries the stops of the table it belongs to,
    // including the empty lines after it.
    const std::string coefficients = "100,170,240,310,380,500";
    const std::string mixture = "100,240,300,310,380,500";
    const std::string composition = "120,210,300,400,470,500";
    const std::string fractions = "130,210,290,400,470,500";
    const std::string table = "220,290,370,460,475,500";
    const Lines expected = {
        "150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03",
        "150,250",
        "150,250|b:Компонентный состав газа по ГОСТ 31371.1-2-2008",
        "150,250",
        "150,250|b:Идентификация пробы",
        "150,250|b:Номер пробы: 417",
        "150,250|b:Дата отбора пробы: 09.12.2026 10:15:00",
        "150,250|b:Место отбора: ГРС-1",
        "150,250|b:Проба: газ",
        "150,250|b:Параметры расчета:",
        "150,250|b:Коррекция по воздуху: нет",
        "150,250|b:Доверительная вероятость: 95%",
        "150,250|b:Исправлять уравнения регрессии: Да",
        "150,250|b:Комментарии:",
        "150,250|b:Проба после ремонта",
        "150,250",
        "150,250",
        "150,250|b:Путь: /lab/Chroms/Chrom1/",
        "150,250",
        "30,220,270|bu:№\tХроматограммы\tДата\tВремя",
        "30,220,270|-:1\tb0001.chr\t09.12.2026\t14:30:00",
        "30,220,270|-:2\tb0002.chr\t09.12.2026\t14:45:10",
        "30,220,270",
        "30,220,270|b:Контроль оптимального уравнения регрессии по методу наименьших квадратов",
        "30,220,270",
        "30,220,270|b:Коэффициенты оптимального уравнения регрессии вида Y(x)=K0 + K1·x +  K2·x^2+ K3·x^3",
        "30,220,270",
        coefficients + "|b: \tКоэффициенты уравнения регрессии",
        coefficients + "|bu:Компонент\tK0\tK1\tK2\tK3\tПримечания",
        coefficients + "|bu:Метан\t1,2E-03\t2,0E+00\t-\t-\t ",
        coefficients + "|bu:Этан\t1,0E-04\t3,1E+00\t2,0E-02\t-\t ",
        coefficients,
        coefficients + "|b:Имя файла :|bu: mix12.grd",
        // Exactly midnight: the date alone.
        coefficients + "|b:Дата и время поверки:|bu: 01.12.2026",
        coefficients,
        coefficients + "|b:Расчёт компонентного состава газа по ГОСТ 31371.1-2-2008",
        coefficients,
        "30,220,240,310,380,500|b:№\tПоверочные хроматограммы",
        "30,220,240,310,380,500|-:1\tk1.chr",
        "30,220,240,310,380,500|-:2\tk2.chr",
        "30,220,240,310,380,500|-:3\tk3.chr",
        "30,220,240,310,380,500",
        mixture + "|b:Состав ГСО",
        mixture + "|b: \tКонцентрация\t ",
        mixture + "|bu:Название\tмолярная, %\tНеопределенность,%",
        mixture + "|bu:Метан\t95,0\t0,2\t",
        mixture + "|bu:Этан\t|ir:3,0\t|bu:0,05\t",
        mixture,
        mixture + "|b:Замечания:",
        mixture + "|b:Вне диапазона градуировки: Этан",
        mixture,
        mixture + "|b:Состав газа, оценка неопределенности",
        composition + "|b: \tКонцентрация,\tНеопределен-\tНеопределен-\tСходимост ненорм.,",
        composition + "|bu:Название\tмольн., %\tность,абс.ед.\tность,отн %\tдоли, абс.ед.",
        composition + "|-:Метан\t94,20\t±0,12\t±0,13\t0,05\t ",
        // The relative uncertainty is not blank-filled; only the repeatability turns red.
        composition + "|-:Этан\t3,30\t±0,05\t\t|ir:0,40\t|-: ",
        composition,
        composition + "|b: \tДиапазон измерений\t \t ",
        composition + "|bu:Название\tМин. конц\tМакс. конц.\tПримечания",
        composition + "|-:Метан\t70\t99\t ",
        composition + "|-:Этан\t1\t10\t*",
        composition + "|b:Замечания:",
        composition,
        composition + "|b:Сходимость превышена: Этан",
        composition,
        // Written in the bold of the remarks before it.
        composition + "|b:Контрольные карты Шухарта: /lab/Shewhart",
        composition,
        composition + "|b:Расчёт физико-химических показателей по ГОСТ 31369-2008",
        composition,
        "120,210,300,400,470,500|-:Температура сгорания, °C :\t15,55",
        "120,210,300,400,470,500|-:Температура измерения,°C :\t20",
        "120,210,300,400,470,500|-:Давление измерения, кПа :\t101,325",
        "120,210,300,400,470,500",
        "120,210,300,400,470,500|b:Концентрации компонентов",
        "120,210,300,400,470,500",
        fractions + "|bu:Название\tМольные, %\tОбъемные %\tМассовые %",
        fractions + "|-:Метан\t94,20\t94,1\t88,0",
        fractions + "|-:Этан\t3,30\t3,4\t5,7",
        fractions + "|b:Замечания:",
        fractions + "|b:Нет неопределенности: Гелий",
        fractions,
        table + "|b:Физико-химические показатели газа",
    };
    const Lines report = Report();
    // Checked first so the slice below cannot run past the end of the report.
    ASSERT_GE(report.size(), expected.size());
    EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // The table without the ideal-gas option: three head lines and six rows; then the operator.
    EXPECT_EQ(report.size(), expected.size() + 3 + 6 + 3);
    EXPECT_EQ(report[report.size() - 2], table + "|-:Оператор: ____________________Иванов И.И.");
}

TEST_F(CompositionReport12Test, WithoutOptionsOnlyTheShewhartLinePropertiesAndOperatorFollow)
{
    INFORM_REPORT_CALC_12& h = variables_->GostCalcData_12;
    // Clears the calibration data and both GOST sections, leaving only the chromatogram table, the
    // Shewhart line, the properties and the operator.
    h.ShowGradData = h.CompGOST31371 = h.CompGOST31369 = 0;
    const Lines report = Report();
    // Here the Shewhart path is a plain run after a bold label, unlike the full report, where the
    // whole line stays bold.
    const Lines after = Between(report, "b0002.chr", "Физико-химические показатели газа");
    EXPECT_EQ(after, (Lines{"30,220,270|-:2\tb0002.chr\t09.12.2026\t14:45:10", "30,220,270",
                            "30,220,270|b:Контрольные карты Шухарта:|-: /lab/Shewhart"}));
}

TEST_F(CompositionReport12Test, EmptyPlaceAndSampleTextsAndAMidnightSample)
{
    INFORM_REPORT_CALC_12& h = variables_->GostCalcData_12;
    // With empty place and sample texts and Condition 0, no lines sit between the sample date and
    // the comments except the two empty ones, and the midnight time leaves the date alone.
    SetFieldText(h.PlaceText, "");
    SetFieldText(h.ProbaText, "");
    h.SampleTime = EncodeDateTime({2026, 12, 9, 0, 0, 0});
    h.Condition = 0;
    const Lines report = Report();
    EXPECT_EQ(Between(report, "Дата отбора", "Комментарии"),
              (Lines{"150,250|b:Дата отбора пробы: 09.12.2026", "150,250", "150,250"}));
}

TEST_F(CompositionReport12Test, RangeRemarkBlankAndRepeatRemarkSet)
{
    // Under "Замечания:" of the range table the first line is empty, then comes the trimmed
    // repeatability remark.
    const Lines report = Report();
    EXPECT_EQ(Between(report, "Этан\t1\t10", "Контрольные карты"),
              (Lines{"120,210,300,400,470,500|-:Этан\t1\t10\t*", "120,210,300,400,470,500|b:Замечания:",
                     "120,210,300,400,470,500", "120,210,300,400,470,500|b:Сходимость превышена: Этан",
                     "120,210,300,400,470,500"}));
}

TEST_F(CompositionReport12Test, PropertyTableByTheEdition)
{
    INFORM_REPORT_CALC_12& h = variables_->GostCalcData_12;
    // Edition 1 gives the 2021 property table, found by its heading, its GOST number and its tab
    // stops starting at 230,300.
    h.Data2021 = 1;
    Lines report = Report();
    EXPECT_TRUE(Holds(report, "Физико-химические показатели газа"));
    EXPECT_TRUE(Holds(report, "по ГОСТ 31369-2021"));
    EXPECT_TRUE(Holds(report, "230,300"));
    // Edition 2 leaves the property table out, but the operator line still ends the report.
    h.Data2021 = 2;
    report = Report();
    EXPECT_FALSE(Holds(report, "Физико-химические показатели газа"));
    EXPECT_TRUE(Holds(report, "Оператор: ____________________Иванов И.И."));
}

// A stream with 101 mixture rows: the variables take 100 and the report shows them.
TEST_F(CompositionReport12Test, MoreMixtureRowsThanTheArrayHolds)
{
    MemoryStream stream;
    for (int i = 0; i < 101; ++i) {
        INFORM_REPORT_CALC_12_GSO_ONECOMP row{};
        SetFieldText(row.Name, std::string("N").append(std::to_string(i)));
        // Writing at the stream's current size appends each record after the previous one.
        stream.WriteRecord(stream.Size(), row);
    }
    stream.SetPosition(0);
    auto& mixture = variables_->CalcDataOneCompGOSTGSO_12;
    // The stream offers 101 rows, but the array takes 100, so CopyRows returns 100.
    EXPECT_EQ(CopyRows(mixture, stream, 101), 100);
    // The header asks for 101 rows, yet the report stops at N99. The empty concentration and
    // uncertainty texts are rendered as " ".
    variables_->GostCalcData_12.GsoCount = 101;
    const Lines report = Report();
    EXPECT_TRUE(Holds(report, "|bu:N99\t \t \t"));
    EXPECT_FALSE(Holds(report, "N100"));
}

}  // namespace
}  // namespace korvel::reports
