// The calibration control by GOST 31371.1-2-2008: rows, list and range
// flags, the measuring range of the first chromatogram's method with both
// ends in it, the refusals, an empty mixture and the recorded control.
#include "runs/rules12/control_grad_12.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "korvel/report_grad_12.h"
#include "mode12_fixture.h"

namespace korvel::test {
namespace {

using Row = INFORM_REPORT_GRAD_12_ONECOMP;

class ControlGrad12Test : public Mode12Test {
protected:
    ControlGrad12Test()
    {
        instrument_.NumDigitGrad = 4;
        instrument_.DigitGrad = 0;
        common_.DigitNoGost = 0;
        WriteMixture({{"Метан", 95}, {"Этан", 3}, {"Азот", 2}});
    }

    void WriteMixture(const std::vector<std::pair<std::string, double>>& components)
    {
        SetFieldText(instrument_.Grad12, Utf8ToCp1251(WriteGas("grad12.grd", Mixture(components))));
    }

    // Three calibration chromatograms of `peaks`, changed by `change`, selected on the page.
    void Chromatograms(const std::vector<Peak12>& peaks,
                       const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        list_.Items.clear();
        for (int k = 0; k < 3; ++k) {
            tools::ChromatogramDescription chrom = Chrom12(peaks);
            chrom.Header.IsGrad = 1;
            tools::SetText(chrom.Header.Operator, k == 1 ? "Петров" : "");
            if (change) change(k, chrom);
            const std::string name = "g" + std::to_string(k + 1) + ".chr";
            WriteChrom(name, chrom);
            list_.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        program_.AutoMode = false;
        context_.PageLists[2] = &list_;
        SetFieldText(instrument_.FolderGrad, Utf8ToCp1251(folder_.Path().string()));
        instrument_.SelCountGrad = 3;
        for (int k = 0; k < 3; ++k) instrument_.SelGrad[k] = k;
    }

    int Run() { return runs::RunControlGrad_12(context_); }

    INFORM_REPORT_GRAD_12 Header() const
    {
        INFORM_REPORT_GRAD_12 header{};
        EXPECT_TRUE(program_.ReportStreamGrad->ReadRecord(0, header));
        return header;
    }
    Row RowAt(int g) const
    {
        Row row{};
        EXPECT_TRUE(program_.ReportStreamGrad->ReadRecord(sizeof(INFORM_REPORT_GRAD_12) + sizeof row * static_cast<std::size_t>(g), row));
        return row;
    }
    const std::vector<std::string>& Lines() const { return context_.Results.Lines(runs::ResultList::Grad); }
};

TEST_F(ControlGrad12Test, RowsCompareTheMeanWithTheCertifiedFraction)
{
    Chromatograms({{"Метан", 94}, {"Этан", 3.1}, {"Азот", 2}});
    ASSERT_EQ(Run(), 1) << ErrorUtf8();

    ASSERT_EQ(Lines().size(), 3u);
    // Four significant digits, trailing zeros removed, one decimal kept.
    EXPECT_EQ(Cp1251ToUtf8(Lines()[0]), " Метан; 94,0; 95,0; 1,0");
    EXPECT_EQ(Cp1251ToUtf8(Lines()[1]), " Этан; 3,1; 3,0; 0,1");
    const INFORM_REPORT_GRAD_12 header = Header();
    EXPECT_EQ(FieldText(header.Version), "2.1.7.1");
    EXPECT_EQ(FieldText(header.GsoFileName), "grad12.grd");
    EXPECT_EQ(FieldText(header.ChromPath[2]), Utf8ToCp1251(folder_.Dir() + "g3.chr"));
    EXPECT_EQ(int{header.CompCount}, 3);
    EXPECT_EQ(Cp1251ToUtf8(FieldText(header.Operator)), "Петров");
    EXPECT_EQ(FieldText(header.RangeRemark), "");
    EXPECT_EQ(program_.ReportStreamGrad->Size(), sizeof(INFORM_REPORT_GRAD_12) + 3 * sizeof(Row));
    EXPECT_EQ(program_.GradFlags, 0u);
}

TEST_F(ControlGrad12Test, TheMeasuringRangeOfTheFirstMethodHoldsBothEnds)
{
    // Methane's points in the first chromatogram: 94 · 0.5 … 94 · 1.4.
    const double low = 94 * 0.5;
    const double high = 94 * (0.5 + 9 / 10.0);
    const std::pair<double, std::uint8_t> cases[] = {{low, 0}, {high, 0}, {low - 0.001, 1}, {high + 0.001, 1}};
    for (const auto& [certified, outOfRange] : cases) {
        SCOPED_TRACE(certified);
        WriteMixture({{"Метан", certified}, {"Этан", 3}, {"Азот", 2}});
        // The later chromatograms' methods would take any value.
        Chromatograms({{"Метан", 94}, {"Этан", 3}, {"Азот", 2}}, [](int k, tools::ChromatogramDescription& chrom) {
            if (k > 0) chrom.Method.Components[0].Points[0].Conc = 1;
        });
        ASSERT_EQ(Run(), 1) << ErrorUtf8();
        EXPECT_EQ(RowAt(0).OutOfRange, outOfRange);
        EXPECT_EQ(context_.Results.RowFlag(8, 0), outOfRange);
        EXPECT_EQ(Cp1251ToUtf8(FieldText(Header().RangeRemark)),
                  outOfRange ? "Выделенные концентрации не соответствуют диапазону измерений" : "");
    }
}

TEST_F(ControlGrad12Test, RefusalsShowTheirTextAndKeepThePageReport)
{
    struct Case {
        const char* what;
        std::function<void(int, tools::ChromatogramDescription&)> change;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"found in two", [](int k, tools::ChromatogramDescription& chrom) {
             if (k == 2) chrom.Method.Components[1].Name = "Пропан";
         }, "Не во всех хроматограммах идентифицирован компонент - Этан"},
        {"found in none", [](int, tools::ChromatogramDescription& chrom) { chrom.Method.Components[2].Name = "Гелий"; },
         "В хроматограммах не идентифицирован компонент - Азот"},
        {"first calibration", [](int k, tools::ChromatogramDescription& chrom) { chrom.Header.IsFirstGrad = k == 1; },
         "Хроматограмма не градуировочная - g2.chr"},
        {"not calibration", [](int, tools::ChromatogramDescription& chrom) { chrom.Header.IsGrad = 0; },
         "Хроматограмма не градуировочная - g1.chr"},
        {"other method", [](int, tools::ChromatogramDescription& chrom) { chrom.Method.MethodKind = 6; },
         "Тип расчета метода хроматограммы g1.chr не <Ridizeded oza>"},
        {"no peaks", [](int k, tools::ChromatogramDescription& chrom) {
             if (k == 1) chrom.Idents.clear();
         }, "В хроматограмме g2.chr нет идентифицированных компонентов"},
        // A number that is not finite would pass the comparison: the file is unreadable.
        {"NaN peak fraction", [](int k, tools::ChromatogramDescription& chrom) {
             if (k == 1) chrom.Idents[1].Conc = std::numeric_limits<double>::quiet_NaN();
         }, "Ошибка чтения файла хроматограммы g2.chr"},
        {"infinite calibration point of the first method", [](int k, tools::ChromatogramDescription& chrom) {
             if (k == 0) chrom.Method.Components[1].Points[0].Conc = std::numeric_limits<double>::infinity();
         }, "Ошибка чтения файла хроматограммы g1.chr"},
    };
    program_.ReportStreamGrad->Write("old", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chromatograms(Gas12(), c.change);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(ErrorUtf8(), c.error);
        EXPECT_TRUE(Lines().empty());
        EXPECT_EQ(program_.ReportStreamGrad->Size(), 3u);
    }
    EXPECT_EQ(Boxes().size(), cases.size());
    EXPECT_EQ(program_.GradFlags, 0u);
}

TEST_F(ControlGrad12Test, ANonFiniteCertifiedFractionIsAnUnreadableMixture)
{
    WriteMixture({{"Метан", 95}, {"Этан", std::numeric_limits<double>::quiet_NaN()}, {"Азот", 2}});
    Chromatograms(Gas12());
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ErrorUtf8(), "Ошибка чтения файла поверочной газовой смеси " + folder_.Dir() + "grad12.grd");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ControlGrad12Test, AnEmptyMixtureGivesAHeaderOfZerosAndNoRows)
{
    WriteMixture({});
    Chromatograms(Gas12());
    ASSERT_EQ(Run(), 1) << ErrorUtf8();
    EXPECT_TRUE(Lines().empty());
    const INFORM_REPORT_GRAD_12 header = Header();
    EXPECT_EQ(int{header.CompCount}, 0);
    EXPECT_EQ(FieldText(header.Version), "");
}

TEST_F(ControlGrad12Test, TheControlIsRecordedOnlyWhenTheSettingsSaySo)
{
    Chromatograms(Gas12());
    const std::string file = folder_.Dir() + "firstgradgas.dat";
    std::filesystem::remove(file);
    instrument_.WriteGrad = 1;
    // Without the record of an optimal calibration the control is done but not kept.
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(Boxes()[0].Text), "Результаты контроля градуировки не сохранены");
    EXPECT_FALSE(std::filesystem::exists(file));

    WriteOptGradFile(7, "");
    instrument_.WriteGrad = 0;
    const auto before = std::filesystem::last_write_time(file);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(std::filesystem::last_write_time(file), before);

    instrument_.WriteGrad = 1;
    EXPECT_EQ(Run(), 1);
    TYPE_OPTGRAD_FILE_12 saved{};
    ASSERT_TRUE(core::ReadOptGradFile(program_, saved));
    EXPECT_EQ(core::OptGradText(saved.ControlGso), FieldText(instrument_.Grad12));
    EXPECT_EQ(std::string(core::OptGradText(saved.ControlChrom[1])), Utf8ToCp1251(folder_.Dir() + "g2.chr"));
}

}  // namespace
}  // namespace korvel::test
