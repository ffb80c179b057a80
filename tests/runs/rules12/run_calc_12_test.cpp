// The GOST 31371.1-2-2008 composition run: lists, signs, header, verdict,
// the rows stored in the customer's order, the second reading of the
// calibration record, passports and the automatic run.
#include "runs/rules12/run_calc_12.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "korvel/property_records.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_calc_12.h"
#include "mode12_fixture.h"

namespace korvel::test {
namespace {

using runs::RunResult;

std::string Text(const char* utf8) { return Utf8ToCp1251(utf8); }

class Calc12Test : public Mode12Test {
protected:
    RunResult Run(const runs::Calculation12& calculation = runs::Calculate12)
    {
        return runs::RunCalc_12(context_, runs::BuildReport_12, calculation);
    }

    INFORM_REPORT_CALC_12 PageHeader() const
    {
        INFORM_REPORT_CALC_12 header{};
        EXPECT_TRUE(program_.ReportStreamCalc->ReadRecord(0, header));
        return header;
    }
    INFORM_REPORT_CALC_12_ONECOMP PageRow(int i) const
    {
        INFORM_REPORT_CALC_12_ONECOMP row{};
        EXPECT_TRUE(program_.ReportStreamCalc->ReadRecord(sizeof(INFORM_REPORT_CALC_12) + sizeof row * static_cast<std::size_t>(i), row));
        return row;
    }
    INFORM_REPORT_CALC_12_GSO_ONECOMP PageMixtureRow(int compCount, int g) const
    {
        INFORM_REPORT_CALC_12_GSO_ONECOMP row{};
        EXPECT_TRUE(program_.ReportStreamCalc->ReadRecord(sizeof(INFORM_REPORT_CALC_12) +
                                                              sizeof(INFORM_REPORT_CALC_12_ONECOMP) * static_cast<std::size_t>(compCount) +
                                                              sizeof row * static_cast<std::size_t>(g),
                                                          row));
        return row;
    }
    const std::vector<std::string>& Lines(runs::ResultList list) const { return context_.Results.Lines(list); }
};

// The real calculation, then `change` on the header it wrote.
runs::Calculation12 Changed(const std::function<void(runs::RunContext&, INFORM_REPORT_CALC_12&)>& change)
{
    return [change](runs::RunContext& context, TYPE_DATA_ALL_DLL& record, const engines::FirstAnalysisCalibrations& first) {
        runs::Calculate12(context, record, first);
        INFORM_REPORT_CALC_12 header{};
        ASSERT_TRUE(record.ReportStream->ReadRecord(0, header));
        change(context, header);
        record.ReportStream->WriteRecord(0, header);
    };
}

TEST_F(Calc12Test, InteractiveRunFillsListsHeaderAndPageReport)
{
    instrument_.FireCalc = 2;
    instrument_.Mesur = 3;  // past the 2008 table: the engine's value stays
    instrument_.Condition = 1;
    instrument_.AirCalc = 0;
    Analyses(false, Gas12(), [](int k, tools::ChromatogramDescription& chrom) {
        chrom.Header.SampleNumber = 17;
        chrom.Header.PassportNumber = 1234567890;
        chrom.Header.SamplingTime = 45099.25;
        tools::SetText(chrom.Header.Operator, k == 0 ? "Иванов" : "");
        tools::SetText(chrom.Header.Place, "ГРС-1");
        chrom.Method.Components[0].Intercept = 0.01234;
        chrom.Method.Components[0].Coef3 = -1.5e-13;
    });
    ASSERT_EQ(Run(), runs::rr_POSITIVE) << ErrorUtf8();

    const std::vector<std::string>& comp = Lines(runs::ResultList::Comp);
    ASSERT_EQ(comp.size(), 3u);
    // " name; fraction; ±U; ±U rel; repeatability; range; range; note".
    EXPECT_EQ(comp[0].rfind(Text(" Метан; ")), 0u) << comp[0];
    EXPECT_NE(comp[0].find("; \xB1"), std::string::npos) << comp[0];
    EXPECT_EQ(comp[0].substr(comp[0].size() - 2), "; ") << comp[0];
    const std::vector<std::string>& param = Lines(runs::ResultList::ParamGas);
    ASSERT_EQ(param.size(), 12u);
    EXPECT_EQ(param[0].rfind(Text(" Молярная масса, г/моль; ")), 0u);
    EXPECT_EQ(param[11].rfind(Text(" Число Воббе низшее, МДж/м3; ")), 0u);

    const INFORM_REPORT_CALC_12 header = PageHeader();
    EXPECT_EQ(FieldText(header.Version), "2.1.7.1");
    EXPECT_EQ(header.Data2021, 0);
    EXPECT_EQ(FieldText(header.ChromPath[1]), Utf8ToCp1251(folder_.Dir() + "a2.chr"));
    EXPECT_EQ(double{header.ChromTime[1]}, 45101);
    EXPECT_EQ(double{header.SampleTime}, 45099.25);
    EXPECT_EQ(int{header.SampleNumber}, 17);
    EXPECT_EQ(FieldText(header.NumProba), "17");
    EXPECT_EQ(FieldText(header.NumPassport), "123456789");  // cut to its field
    EXPECT_EQ(Cp1251ToUtf8(FieldText(header.Operator)), "Иванов");
    EXPECT_EQ(Cp1251ToUtf8(FieldText(header.PlaceText)), "Место отбора: ГРС-1");
    EXPECT_EQ(Cp1251ToUtf8(FieldText(header.AirText)), "Коррекция по воздуху: нет коррекции");
    EXPECT_EQ(FieldText(header.GsoFile), "control.grd");
    EXPECT_EQ(Cp1251ToUtf8(FieldText(header.GsoName)), "Контрольная смесь");
    EXPECT_EQ(FieldText(header.GradChromPath[2]), Utf8ToCp1251(controlChroms_[2]));
    EXPECT_EQ(double{header.GradTime}, EncodeDateTime({2024, 3, 4, 9, 15, 30}));
    EXPECT_EQ(FieldText(header.OptGradTime), "01.03.2024 10:00:00");
    EXPECT_EQ(FieldText(header.LevelName[6]), "ID7");
    EXPECT_EQ(FieldText(header.LevelValue[0]), "01.01.2024");
    EXPECT_EQ(FieldText(header.LevelName[7]), "");
    EXPECT_EQ(double{header.FireTemp}, 20);
    EXPECT_EQ(double{header.MesurPressure}, 101.325);
    EXPECT_EQ(header.CorrectRegression, 1);
    EXPECT_EQ(header.Condition, 1);

    // The host's coefficients of the component's detector, "-" for 0.
    const INFORM_REPORT_CALC_12_ONECOMP methane = PageRow(0);
    EXPECT_EQ(FieldText(methane.K0Text), "1,234E-02");
    EXPECT_EQ(FieldText(methane.K1Text), "1,000E-01");
    EXPECT_EQ(FieldText(methane.K2Text), "-");
    EXPECT_EQ(FieldText(methane.K3Text), "-1,500E-13");
    EXPECT_EQ(FieldText(methane.UncText).substr(0, 1), "\xB1");
    EXPECT_EQ(FieldText(methane.RelUncText).substr(0, 1), "\xB1");
    EXPECT_EQ(program_.CalcFlags, 0u);
}

TEST_F(Calc12Test, RowsAreStoredInTheCustomersOrderWhileTheListKeepsTheCalculationsOrder)
{
    const std::vector<Peak12> gas = {{"Азот", 2}, {"Этан", 3}, {"Метан", 95}};
    WriteControl(gas, gas);
    WriteOptGradFile(7);
    Analyses(false, gas);
    ASSERT_NE(Run(), runs::rr_FAILED) << ErrorUtf8();

    const std::vector<std::string>& comp = Lines(runs::ResultList::Comp);
    ASSERT_EQ(comp.size(), 3u);
    EXPECT_EQ(comp[0].rfind(Text(" Азот; ")), 0u);
    const char* stored[] = {"Метан", "Этан", "Азот"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Cp1251ToUtf8(FieldText(PageRow(i).Name)), stored[i]);
        EXPECT_EQ(Cp1251ToUtf8(FieldText(PageMixtureRow(3, i).Name)), stored[i]);
    }
}

TEST_F(Calc12Test, TheRemarkOfComponentsWithoutDataAloneMakesTheVerdictNegative)
{
    Analyses(false);
    ASSERT_EQ(Run(Changed([](runs::RunContext&, INFORM_REPORT_CALC_12& header) {
                  SetFieldText(header.RemarkNoData, Text("Нет данных в ГОСТ 31369-2008 для компонентов: Этан"));
              })),
              runs::rr_NEGATIVE);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PageRow(i).RangeFlag, 0);
        EXPECT_EQ(PageRow(i).RepeatFlag, 0);
    }
}

TEST_F(Calc12Test, ACalibrationRecordGoneAtTheSecondReadingFailsTheRunAndKeepsTheOldReport)
{
    program_.ReportStreamCalc->Write("old", 3);
    Analyses(false);
    EXPECT_EQ(Run(Changed([this](runs::RunContext&, INFORM_REPORT_CALC_12&) {
                  std::filesystem::remove(folder_.Dir() + "firstgradgas.dat");
              })),
              runs::rr_FAILED);
    EXPECT_EQ(ErrorUtf8(), "Отсутствуют данные об оптимальной градуировке");
    EXPECT_EQ(program_.ReportStreamCalc->Size(), 3u);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(Calc12Test, PassportOneCarriesTheSettingsNumbers)
{
    instrument_.Passport = 1;
    SetFieldText(instrument_.NumProba, "П-5");
    SetFieldText(instrument_.NumPassport, "77");
    Analyses(false);
    ASSERT_NE(Run(), runs::rr_FAILED) << ErrorUtf8();
    const INFORM_REPORT_CALC_12 header = PageHeader();
    EXPECT_EQ(FieldText(header.NumProba), "П-5");
    EXPECT_EQ(FieldText(header.NumPassport), "77");
    EXPECT_EQ(header.PassportType, 1);
}

TEST_F(Calc12Test, AutomaticRunSignsRowsAndPropertiesWithoutLists)
{
    common_.GOST31369 = 1;
    instrument_.FireCalc = 2;
    Analyses(true);
    ASSERT_EQ(Run(), runs::rr_POSITIVE) << ErrorUtf8();
    EXPECT_TRUE(Lines(runs::ResultList::Comp).empty());
    EXPECT_TRUE(Lines(runs::ResultList::ParamGas).empty());
    const INFORM_REPORT_CALC_12 header = PageHeader();
    EXPECT_EQ(header.Data2021, 1);
    EXPECT_EQ(double{header.FireTemp}, 15.55);
    const std::int32_t compCount = header.CompCount;
    const std::int32_t gsoCount = header.GsoCount;
    EXPECT_EQ(FieldText(PageRow(1).UncText).substr(0, 1), "\xB1");
    INFORM_REPORT_PARAMETER_GAS_2021 param{};
    ASSERT_TRUE(program_.ReportStreamCalc->ReadRecord(sizeof(INFORM_REPORT_CALC_12) + 354 * static_cast<std::size_t>(compCount) +
                                                          56 * static_cast<std::size_t>(gsoCount),
                                                      param));
    EXPECT_EQ(FieldText(param.Slot[0].Uncertainty).substr(0, 1), "\xB1");
    EXPECT_EQ(program_.CalcFlags, 0u);
}

}  // namespace
}  // namespace korvel::test
