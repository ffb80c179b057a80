/*
 * Exercises the input checks that read composition records from a CalcRecord's input stream and
 * compare them with the reference gas held in its Gso. The fixture points the record at the 2008
 * component library, the synonym table and the 2021 library, with methane measured by default.
 * AddRecord appends one TYPE_DATACHROM_COMP per chromatogram, and SetGas fills in the gas names
 * and concentrations. Before each case the stream and the program's CalcFlags and GradFlags are
 * cleared, because errors and status bits add up across calls. The test then compares the return
 * value, the error text and the bit set.
 */
#include "runs/frame/input_checks.h"

#include <gtest/gtest.h>

#include "run_fixture.h"

namespace korvel::test {
namespace {

using runs::LoadMode;

// Composition records and a reference gas written straight into a record,
// as the input assembly leaves them.
class InputCheckTest : public RunTest {
protected:
    InputCheckTest()
    {
        record_->Library = program_.Tables->ComponentTable2008.data();
        // 62 library rows under the 2008 rules; the certified-value test switches to 66 when the
        // 2021 rules are in use.
        record_->LibraryCount = 62;
        record_->SynonymTable = context_.Globals.SynonymTable;
        // -1 keeps methane measured; tests that set 0 make methane come by difference.
        record_->MethaneIndex = -1;
        program_.OtherData->Library2021 = program_.Tables->ComponentTable2021.data();
    }

    // One chromatogram's record: identified components and `additional` more.
    void AddRecord(const std::vector<std::pair<const char*, double>>& components, int additional = 0)
    {
        TYPE_DATACHROM_COMP comp{};
        comp.CompCount = static_cast<std::int32_t>(components.size());
        // The last `additional` entries count as additional components, outside ChromCompCount.
        comp.ChromCompCount = comp.CompCount - additional;
        comp.AddCompCount = additional;
        for (std::size_t k = 0; k < components.size(); ++k) {
            // Names are converted from UTF-8 to the 1251 code page before being stored in the
            // fixed-size field.
            SetFieldText(comp.Name[k], Utf8ToCp1251(components[k].first));
            comp.Conc[k] = comp.ConcNorm[k] = components[k].second;
        }
        // Records are appended raw, one struct per chromatogram, in the order the check reads them
        // back.
        record_->InputStream->Write(&comp, sizeof comp);
    }

    void SetGas(const std::vector<std::pair<const char*, double>>& entries)
    {
        record_->Gso->Count = static_cast<std::int32_t>(entries.size());
        for (std::size_t g = 0; g < entries.size(); ++g) {
            SetFieldText(record_->Gso->Name[g], Utf8ToCp1251(entries[g].first));
            record_->Gso->Conc[g] = entries[g].second;
        }
    }

    // Defaults to the composition run; under lm_GRAD the refusals land in GradFlags instead of
    // CalcFlags, as the cases below expect.
    bool Present(LoadMode mode = runs::lm_CALC) { return runs::TestPresentComp(context_, *record_, mode); }

    CalcRecord record_;
};

TEST_F(InputCheckTest, TheComponentChecksNameWhatIsWrong)
{
    struct Case {
        const char* name;
        std::vector<std::vector<std::pair<const char*, double>>> records;
        std::vector<std::pair<const char*, double>> gas;
        LoadMode mode;
        const char* text;
        std::uint32_t calcFlags;
        std::uint32_t gradFlags;
    };
    // Each case gives the records, the gas, the mode, the expected error text and the one bit each
    // flag word must end with.
    const std::vector<Case> cases = {
        {"counts differ", {{{"Метан", 1}, {"Этан", 1}}, {{"Метан", 1}}}, {{"Метан", 1}}, runs::lm_CALC,
         "Неоднородный компонентный состав в хроматограммах", 0x800, 0},
        {"a component missing in two later records",
         {{{"Метан", 1}, {"Этан", 1}}, {{"Метан", 1}, {"Пропан", 1}}, {{"Метан", 1}, {"Азот", 1}}},
         {{"Метан", 1}}, runs::lm_CALC, "Неоднородный компонентный состав: Этан ,Этан", 0x800, 0},
        {"unknown components", {{{"Метан", 1}, {"Смесь", 1}, {"Газ", 1}}}, {{"Метан", 1}}, runs::lm_CALC,
         "Отсутствуют в справочных данных компоненты : Смесь ,Газ", 0x40, 0},
        {"unknown gas component", {{{"Метан", 1}}}, {{"Метан", 1}, {"Смесь", 1}}, runs::lm_GRAD,
         "Отсутствуют в справочных данных компоненты ГСО: Смесь", 0, 0x40},
        {"component not in the gas", {{{"Метан", 1}, {"Этан", 1}}}, {{"Метан", 1}}, runs::lm_CALC,
         "Отсутствуют в ГСО компоненты: Этан", 0x200, 0},
        {"component not in the gas, calibration control", {{{"Метан", 1}, {"Этан", 1}}}, {{"Метан", 1}},
         runs::lm_GRAD, "Отсутствуют в ГСО компоненты: Этан", 0, 0x80},
        {"measured methane must be in the gas", {{{"Метан", 1}, {"Этан", 1}}}, {{"Этан", 1}}, runs::lm_CALC,
         "Отсутствуют в ГСО компоненты: Метан", 0x200, 0},
        {"properties run skips the gas", {{{"Метан", 1}, {"Этан", 1}}}, {{"Смесь", 1}}, runs::lm_CALC2,
         "Отсутствуют в справочных данных компоненты : ", 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        record_->InputStream->Clear();
        program_.CalcFlags = program_.GradFlags = 0;
        for (const auto& components : test.records) AddRecord(components);
        SetGas(test.gas);
        // A check succeeds exactly when the case expects no bit in either flag word. The
        // properties-run case still passes, though it leaves the text header with an empty list.
        EXPECT_EQ(Present(test.mode), test.calcFlags == 0 && test.gradFlags == 0);
        EXPECT_EQ(ErrorUtf8(), test.text);
        EXPECT_EQ(program_.CalcFlags, test.calcFlags);
        EXPECT_EQ(program_.GradFlags, test.gradFlags);
    }
}

TEST_F(InputCheckTest, OrderCaseAndSynonymsDoNotMatter)
{
    // Slot 2 of the synonym table gets C3H8, so the records' lower-case c3h8 resolves to propane,
    // library row 2.
    SetFieldText(context_.Globals.SynonymTable[2], Utf8ToCp1251("C3H8"));
    // Helium is the one additional component; the second record lists the same names in another
    // order and case.
    AddRecord({{"метан", 90}, {"ЭТАН", 5}, {"c3h8", 1}, {"Гелий", 0.1}}, 1);
    AddRecord({{"Этан", 5}, {"c3h8", 1}, {"Метан", 90}, {"гелий", 0.1}}, 1);
    SetGas({{"Пропан", 1}, {"Этан", 5}, {"МЕТАН", 90}});
    ASSERT_TRUE(Present()) << ErrorUtf8();
    EXPECT_EQ(record_->LibraryIndex[0], 0);
    EXPECT_EQ(record_->LibraryIndex[1], 1);
    EXPECT_EQ(record_->LibraryIndex[2], 2);
    // Helium, the additional component, resolves to library row 48.
    EXPECT_EQ(record_->LibraryIndex[3], 48);
    // GsoIndex maps record position to gas position: methane, listed third in the gas, maps to 2,
    // and propane, listed first, maps to 0.
    EXPECT_EQ(record_->GsoIndex[0], 2);
    EXPECT_EQ(record_->GsoIndex[2], 0);
    EXPECT_EQ(record_->GsoIndex[3], 0);  // additional components get no gas entry
    // Both records are read back, leaving the stream at the end of the second.
    EXPECT_EQ(record_->InputStream->Position(), 2 * sizeof(TYPE_DATACHROM_COMP));
}

TEST_F(InputCheckTest, MethaneByDifferenceNeedsNoGasEntry)
{
    record_->MethaneIndex = 0;
    AddRecord({{"Метан", 95}, {"Этан", 5}});
    SetGas({{"Этан", 5}});
    ASSERT_TRUE(Present()) << ErrorUtf8();
    // -1 marks a component with no gas entry, here by-difference methane.
    EXPECT_EQ(record_->GsoIndex[0], -1);
}

TEST_F(InputCheckTest, CertifiedValuesOfZeroAreListedUnlessMethaneMayLackThem)
{
    struct Case {
        const char* name;
        std::uint8_t typeCalc;
        int methaneIndex;
        LoadMode mode;
        bool passes;
    };
    // Methane is certified at 0 in every case. It is accepted only for a method C composition run
    // or when methane comes by difference.
    const Case cases[] = {
        {"2008 rules, methane measured", 0, -1, runs::lm_CALC, false},
        {"method C composition", 4, -1, runs::lm_CALC, true},
        {"method C calibration control", 4, -1, runs::lm_GRAD, false},
        {"methane by difference", 0, 0, runs::lm_CALC, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        record_->InputStream->Clear();
        program_.CalcFlags = program_.GradFlags = 0;
        // TypeCalc 4 selects method C, under which zero certified methane passes for composition
        // but not for calibration control.
        SetTypeCalc(test.typeCalc);
        // The library size follows the rules in force: 66 rows under 2021, 62 under 2008.
        record_->LibraryCount = context_.Use2021() ? 66 : 62;
        record_->MethaneIndex = test.methaneIndex;
        AddRecord({{"Метан", 95}, {"Этан", 5}});
        SetGas({{"Метан", 0}, {"Этан", 5}});
        EXPECT_EQ(runs::TestPresentConcGrad(context_, *record_, test.mode), test.passes);
        if (!test.passes) {
            EXPECT_EQ(ErrorUtf8(), "Отсутствует концентрация градуировки в ГСО для компонентов: Метан");
            // The refusal sets 0x2000 in GradFlags for calibration control and 0x1000 in CalcFlags
            // otherwise.
            EXPECT_EQ(test.mode == runs::lm_GRAD ? program_.GradFlags : program_.CalcFlags,
                      test.mode == runs::lm_GRAD ? 0x2000u : 0x1000u);
        }
    }
}

TEST_F(InputCheckTest, MethaneByDifferenceMustStayAboveZero)
{
    record_->MethaneIndex = 0;
    // Boundaries for the second record's by-difference methane: values at or below zero are
    // refused with 0x10, and the smallest positive value passes.
    for (double methane : {-0.001, 0.0, 1e-9}) {
        SCOPED_TRACE(methane);
        record_->InputStream->Clear();
        program_.CalcFlags = 0;
        AddRecord({{"Метан", 95}});
        AddRecord({{"Метан", methane}});
        const bool passes = runs::TestMethaneNotZero(context_, *record_, runs::lm_CALC);
        EXPECT_EQ(passes, methane > 0);
        EXPECT_EQ(program_.CalcFlags, methane > 0 ? 0u : 0x10u);
    }
    // Both refusals in the loop give the same message, and each leaves its own message box, hence
    // two.
    EXPECT_EQ(ErrorUtf8(), "Сумма концентраций молярных долей компонентов больше 100%");
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(InputCheckTest, SumsWithin98To102PercentPass)
{
    // The second record sums to `sum`: methane sum - 1, plus 0.5 ethane, plus 0.5 helium. Both 98
    // and 102 are inclusive bounds.
    for (double sum : {97.999, 98.0, 102.0, 102.001}) {
        SCOPED_TRACE(sum);
        record_->InputStream->Clear();
        AddRecord({{"Метан", 100}});
        // Helium counts as additional yet still enters the sum; without it, 102.001 would fall to
        // 101.501 and pass.
        AddRecord({{"Метан", sum - 1}, {"Этан", 0.5}, {"Гелий", 0.5}}, 1);
        EXPECT_EQ(runs::TestSumConc(*record_), sum >= 98 && sum <= 102);
    }
}

TEST_F(InputCheckTest, TheGost12CheckMapsWithoutStatusBits)
{
    AddRecord({{"Метан", 90}, {"Этан", 5}, {"Пропан", 1}});
    SetGas({{"Этан", 5}, {"Метан", 90}, {"Азот", 1}});
    // rows is indexed by gas entry and holds that entry's library row, or -1 where there is none.
    runs::GsoLibraryRows rows{};
    // This variant reports only unknown names: a component missing from the gas gets GsoIndex -1,
    // with no error and no bit.
    ASSERT_TRUE(runs::TestPresentComp_12(context_, *record_, rows));
    EXPECT_EQ(record_->GsoIndex[0], 1);
    EXPECT_EQ(record_->GsoIndex[2], -1);  // propane is not in the gas: no error
    EXPECT_EQ(rows[0], 1);
    // Ethane, first in the gas, maps to library row 1; nitrogen, third, maps to 51; slot 3 has no
    // gas entry and stays -1.
    EXPECT_EQ(rows[2], 51);
    EXPECT_EQ(rows[3], -1);

    record_->InputStream->Clear();
    AddRecord({{"Смесь", 1}});
    EXPECT_FALSE(runs::TestPresentComp_12(context_, *record_, rows));
    EXPECT_EQ(ErrorUtf8(), "Отсутствуют в справочных данных компоненты : Смесь");
    EXPECT_EQ(program_.CalcFlags, 0u);
}

}  // namespace
}  // namespace korvel::test
