/*
 * Drives the loading of reference gas (GSO) files through LoadNaturalGas, first one refusal at a
 * time, then the cases that load. The fixture writes a natural-gas mixture as gas_. Each Load lets
 * a test rewrite every chromatogram's description before loading, and the change receives the
 * chromatogram index. Each refusal case resets the flags and the instrument state, sets TypeCalc
 * and expects Load to fail. It then compares the error text, with "<dir>" replaced by the test
 * folder, and the bit in CalcFlags or GradFlags. MethodCGasTest adds method C, where up to five
 * further gas files follow GSO 1.
 */
#include "runs/frame/reference_gases.h"

#include <gtest/gtest.h>

#include <functional>

#include "run_fixture.h"
#include "runs/frame/chrom_input.h"

namespace korvel::test {
namespace {

using runs::LoadChromData;
using runs::LoadMode;

class ReferenceGasTest : public RunTest {
public:
    // For the changes of the refusal table.
    using RunTest::Write;
    using RunTest::WriteGas;
    using CoreOperationTest::instrument_;
    using RunTest::gas_;

protected:
    // Every test starts from a readable natural-gas mixture in gas.grd.
    ReferenceGasTest() { gas_ = WriteGas("gas.grd", Mixture(NaturalGasMixture())); }

    // An empty change loads the chromatograms as written.
    bool Load(LoadMode mode, const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        return LoadNaturalGas(*record_, mode, change);
    }

    CalcRecord record_;
};

struct GasFailure {
    const char* name;
    std::uint8_t typeCalc;
    LoadMode mode;
    // Called for each chromatogram, with its index, before loading.
    std::function<void(ReferenceGasTest&, int, tools::ChromatogramDescription&)> change;
    std::string text;  // UTF-8; "<dir>" stands for the test folder
    std::uint32_t calcFlags;
    std::uint32_t gradFlags;
};

// Replaces only the first "<dir>"; each expected text holds at most one.
std::string Replace(std::string text, const std::string& dir)
{
    const std::size_t at = text.find("<dir>");
    // 5 is the length of "<dir>".
    if (at != std::string::npos) text.replace(at, 5, dir);
    return text;
}

TEST_F(ReferenceGasTest, EveryRefusalHasItsTextAndBit)
{
    // Every refusal sets 0x4: in CalcFlags for composition and accuracy runs, in GradFlags for
    // calibration control.
    const std::vector<GasFailure> cases = {
        {"different GSO 1 files", 0, runs::lm_CALC,
         [](auto&, int k, auto& c) { c.Method.GsoPaths[0] = k == 0 ? "a.grd" : "b.grd"; },
         "В хроматограммах разные файлы поверочной газовой смеси - a.grd и b.grd", 0x4, 0},
        {"the second names no GSO 1", 0, runs::lm_CALC,
         [](auto&, int k, auto& c) { c.Method.GsoPaths[0] = k == 0 ? "a.grd" : ""; },
         "В хроматограммах разные файлы поверочной газовой смеси - a.grd и не задан файл поверочной газовой смеси",
         0x4, 0},
        {"no check mixture named", 0, runs::lm_CALC, [](auto&, int, auto& c) { c.Method.GsoPaths[0] = ""; },
         "Не задан файл поверочной газовой смеси", 0x4, 0},
        {"check mixture missing", 0, runs::lm_CALC, [](auto&, int, auto& c) { c.Method.GsoPaths[0] = "/nowhere/x.grd"; },
         "Не найден файл поверочной газовой смеси /nowhere/x.grd", 0x4, 0},
        {"GSO 1 missing under method A", 2, runs::lm_CALC,
         [](auto&, int, auto& c) { c.Method.GsoPaths[0] = "/nowhere/x.grd"; },
         "Не найден файл поверочной газовой смеси <dir>Grads/Grad1/x.grd", 0x4, 0},
        {"GSO 1 unreadable", 0, runs::lm_CALC,
         [](ReferenceGasTest& t, int, auto& c) { c.Method.GsoPaths[0] = t.Write("bad.grd", {1, 2, 3}); },
         "Ошибка чтения файла поверочной газовой смеси <dir>bad.grd", 0x4, 0},
        {"GSO 1 of over 100 components", 0, runs::lm_CALC,
         [](ReferenceGasTest& t, int, auto& c) {
             // Padded with ethane until it holds 101 records, one more than 100, and expected to
             // be refused as a read error.
             tools::MixtureDescription big = Mixture(NaturalGasMixture());
             while (big.Records.size() <= 100) big.Records.push_back({"Этан", 0.01, 0});
             c.Method.GsoPaths[0] = t.WriteGas("big.grd", big);
         },
         "Ошибка чтения файла поверочной газовой смеси <dir>big.grd", 0x4, 0},
        {"GSO type not set under method B", 3, runs::lm_CALC,
         [](ReferenceGasTest& t, int, auto& c) {
             tools::MixtureDescription untyped = Mixture(NaturalGasMixture());
             // GsoType 0 leaves the type unset: method B (TypeCalc 3) refuses it, while a later
             // test shows the 2008 rules accept it as 255.
             untyped.GsoType = 0;
             c.Method.GsoPaths[0] = t.WriteGas("untyped.grd", untyped);
         },
         "Не определен тип ГСО", 0x4, 0},
        {"no control mixture of the accuracy control", 0, runs::lm_ACCURACY,
         [](auto&, int, auto& c) { c.Method.GsoPaths[0] = "/nowhere/x.grd"; },
         "Не задан файл контрольной газовой смеси", 0x4, 0},
        {"no control mixture of a method C calibration control", 4, runs::lm_GRAD, {},
         "Не задан файл контрольной газовой смеси", 0, 0x4},
        {"control mixture of a method C calibration control missing", 4, runs::lm_GRAD,
         [](ReferenceGasTest& t, int, auto&) { SetFieldText(t.instrument_.Grad12, "/nowhere/k.grd"); },
         "Не найден файл контрольной газовой смеси /nowhere/k.grd", 0, 0x4},
        {"control mixture outside the primary calibration", 4, runs::lm_GRAD,
         [](ReferenceGasTest& t, int, auto&) {
             // A control mixture of methane alone does not match GSO 1, so it is refused as not
             // part of the primary calibration.
             SetFieldText(t.instrument_.Grad12, Utf8ToCp1251(t.WriteGas("k.grd", Mixture({{"Метан", 97}}))));
         },
         "Контроль градуировки должен выполняться ГСО, которое участвовало в первичной градуировке", 0, 0x4},
        {"method C without GSO 2", 4, runs::lm_CALC, {}, "Не задан файл контрольной газовой смеси 2 - ", 0x4, 0},
        {"method C GSO 3 missing", 4, runs::lm_CALC,
         [](ReferenceGasTest& t, int, auto& c) {
             // GSO 2 is readable so the chain reaches GSO 3, whose missing path is looked up under
             // Grads/Grad1 in the test folder.
             c.Method.GsoPaths[1] = t.gas_;
             c.Method.GsoPaths[2] = "/nowhere/g3.grd";
         },
         "Не найден файл контрольной газовой смеси 3 - <dir>Grads/Grad1/g3.grd", 0x4, 0},
        {"method C GSO 4 unreadable", 4, runs::lm_CALC,
         [](ReferenceGasTest& t, int, auto& c) {
             // GSO 2 and 3 are readable so the chain reaches GSO 4, whose one-byte file fails to
             // read.
             c.Method.GsoPaths[1] = c.Method.GsoPaths[2] = t.gas_;
             c.Method.GsoPaths[3] = t.Write("g4.grd", {9});
         },
         "Ошибка чтения файла поверочной газовой смеси 4 <dir>g4.grd", 0x4, 0},
        {"nitrogen without oxygen", 2, runs::lm_GRAD,
         [](ReferenceGasTest& t, int, auto& c) {
             // With GradN2O2 set, oxygen is merged into nitrogen, so a gas with nitrogen but no
             // oxygen is refused.
             t.instrument_.GradN2O2 = 1;
             c.Method.GsoPaths[0] = t.WriteGas("n2.grd", Mixture({{"Метан", 95}, {"Этан", 3}, {"Азот", 2}}));
         },
         "Не найден кислород в ГСО - <dir>n2.grd", 0, 0x4},
    };
    for (const GasFailure& test : cases) {
        SCOPED_TRACE(test.name);
        program_.CalcFlags = program_.GradFlags = 0;
        // Reset so a control mixture path set by one case does not carry into the next.
        instrument_ = InstrumentState{};
        SetTypeCalc(test.typeCalc);
        // Adapts the case's change to Load's signature by passing the fixture itself.
        EXPECT_FALSE(Load(test.mode, [&](int k, auto& c) {
            if (test.change) test.change(*this, k, c);
        }));
        // Dir() is joined to relative paths without a separator, so it already ends with one.
        EXPECT_EQ(ErrorUtf8(), Replace(test.text, folder_.Dir()));
        EXPECT_EQ(program_.CalcFlags, test.calcFlags);
        EXPECT_EQ(program_.GradFlags, test.gradFlags);
    }
}

TEST_F(ReferenceGasTest, AGasFileFromAnotherComputerIsTakenFromTheCalibrationFolder)
{
    SetTypeCalc(2);
    // The foreign path does not exist here, so with TypeCalc 2 the file named natural.grd is taken
    // from Grads/Grad1 under the test folder.
    const std::string local = folder_.Dir() + "Grads/Grad1/natural.grd";
    ASSERT_TRUE(tools::WriteFileBytes(local, tools::MixtureFileBytes(Mixture(NaturalGasMixture()))));
    ASSERT_TRUE(Load(runs::lm_CALC, [](int, auto& c) { c.Method.GsoPaths[0] = "C:\\Lab\\Grads\\natural.grd"; }))
        << ErrorUtf8();
    EXPECT_EQ(context_.Globals.GsoFilePath, local);
    // The natural-gas mixture has five components.
    EXPECT_EQ(record_->Gso->Count, 5);
}

TEST_F(ReferenceGasTest, AnAutomaticAccuracyControlTakesTheMethodsGas)
{
    // With no change, the accuracy control uses the method's own gas file.
    ASSERT_TRUE(Load(runs::lm_ACCURACY)) << ErrorUtf8();
    EXPECT_EQ(context_.Globals.GsoFilePath, gas_);
}

TEST_F(ReferenceGasTest, AnUntypedGasIsAcceptedByThe2008Rules)
{
    tools::MixtureDescription untyped = Mixture(NaturalGasMixture());
    untyped.GsoType = 0;
    gas_ = WriteGas("gas.grd", untyped);
    ASSERT_TRUE(Load(runs::lm_CALC)) << ErrorUtf8();
    // 255 marks an untyped gas accepted under the 2008 rules.
    EXPECT_EQ(context_.Globals.GsoType, 255);
}

TEST_F(ReferenceGasTest, OxygenIsMergedIntoNitrogenAndTheCalibrationPointFollows)
{
    SetTypeCalc(2);
    instrument_.GradN2O2 = 1;
    // Oxygen 0.3 % is merged into nitrogen 1.2 %, giving 1.5 % in nitrogen's slot and zero in
    // oxygen's.
    gas_ = WriteGas("gas.grd", Mixture({{"Метан", 90}, {"Этан", 5}, {"Азот", 1.2}, {"Кислород", 0.3}}));
    ASSERT_TRUE(Load(runs::lm_GRAD)) << ErrorUtf8();
    EXPECT_DOUBLE_EQ(record_->Gso->Conc[2], 1.5);
    EXPECT_EQ(record_->Gso->Conc[3], 0.0);
    EXPECT_EQ(record_->Gso->Unc[3], 0.0);
    EXPECT_DOUBLE_EQ(record_->Gso->Unc[2], 0.012);
    // The nitrogen point of each chromatogram's method now holds 1.5 %.
    EXPECT_DOUBLE_EQ(Records(*record_)[0].GradCoef[2], 1.5 / 5.0);
    // Reads chromatogram 2's method back to confirm the merged concentration was also written into
    // its calibration point.
    core::Chromatogram chrom(context_.Method);
    ASSERT_TRUE(chrom.ReadChromatogram(program_.AutoChromFiles[2]));
    ASSERT_EQ(context_.Method.MethodFileAccess(core::mo_POINT, 2, 0), 1);
    EXPECT_DOUBLE_EQ(Copy(context_.Method.MethodPoint->Conc), 1.5);
    // Frees the chromatogram read for the check.
    chrom.FreeChromatogram();
}

class MethodCGasTest : public ReferenceGasTest {
protected:
    // Every test of this fixture runs under method C.
    MethodCGasTest() { SetTypeCalc(4); }

    // Fills GsoPaths[1] to [5], that is GSO 2 to 6, from extra; an empty string leaves its slot
    // unnamed.
    bool LoadWith(const std::array<std::string, 5>& extra)
    {
        return Load(runs::lm_CALC, [&](int, auto& c) {
            // k + 1 because slot 0 holds GSO 1.
            for (int k = 0; k < 5; ++k) c.Method.GsoPaths[static_cast<std::size_t>(k + 1)] = extra[static_cast<std::size_t>(k)];
        });
    }
};

TEST_F(MethodCGasTest, MethaneServesOnlyWithinItsRanges)
{
    // Values on each side of the two accepted methane ranges, 45 to 50 and 95 to 99, both
    // inclusive.
    for (double methane : {44.99, 45.0, 50.0, 50.01, 94.99, 95.0, 99.0, 99.01}) {
        SCOPED_TRACE(methane);
        gas_ = WriteGas("gas.grd", Mixture({{"Метан", methane}, {"Этан", 3}, {"Азот", 2}}));
        const std::string gas2 = WriteGas("gas2.grd", Mixture({{"Метан", methane}, {"Этан", 4}}));
        ASSERT_TRUE(LoadWith({gas2})) << ErrorUtf8();
        const bool kept = (methane >= 45 && methane <= 50) || (methane >= 95 && methane <= 99);
        EXPECT_EQ(record_->Gso->Conc[0], kept ? methane : 0.0);
        // Kept methane gets an uncertainty of one hundredth of its value, e.g. 95.0 gives 0.95;
        // outside the ranges both are zeroed.
        EXPECT_EQ(record_->Gso->Unc[0], kept ? methane / 100 : 0.0);
        EXPECT_EQ(context_.Globals.GsoBlock2[0].Conc[0], kept ? methane : 0.0);
        // Gso2 is expected to point at the first block of GsoBlock2.
        EXPECT_EQ(Copy(program_.OtherData->Gso2), &context_.Globals.GsoBlock2[0]);
    }
}

TEST_F(MethodCGasTest, FurtherGasesFollowTheOrderOfTheFirstAndTheChainStopsAtAGap)
{
    // Russian names, which the method keeps in its code page.
    const std::string gas2 = WriteGas("смесь2.grd", Mixture({{"Метан", 96}, {"Пропан", 1}, {"Этан", 4}}));
    const std::string gas3 = WriteGas("смесь3.grd", Mixture({{"Азот", 7}, {"Пропан", 1}, {"Метан", 46}}));
    const std::string gas5 = WriteGas("смесь5.grd", Mixture({{"Метан", 47}}));
    // GSO 4 is left empty, so GSO 5 is named but never read.
    ASSERT_TRUE(LoadWith({gas2, gas3, "", gas5})) << ErrorUtf8();
    const auto& blocks = context_.Globals.GsoBlock2;
    EXPECT_EQ(blocks[0].Conc[2], 4.0);  // GSO 2 keeps its file order
    // GSO 3 is laid out on GSO 1's three components, so propane, absent from GSO 1, finds no slot.
    EXPECT_EQ(blocks[1].Count, 3);
    EXPECT_EQ(blocks[1].Conc[0], 46.0);  // GSO 3 in the order of GSO 1: methane, ethane, nitrogen...
    EXPECT_EQ(blocks[1].Conc[1], 0.0);
    EXPECT_EQ(blocks[1].Conc[2], 7.0);
    EXPECT_EQ(blocks[3].Count, 0);       // GSO 5 is never read: GSO 4 is not named
    EXPECT_EQ(context_.Globals.GsoFilePath, gas_);
    // GSO 5's name is still recorded, though its contents are not loaded.
    EXPECT_EQ(context_.Globals.GsoFileName2[3], gas5);
}

}  // namespace
}  // namespace korvel::test
