// The calling protocol of the two exports: the records they fill, the
// in-place scaling of the caller's arrays, the record copy and its
// consumption, and input outside the callers' contract, which never crashes
// and never shows anything but numbers and " -".
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "korvel/memory_stream.h"
#include "property_run.h"
#include "tarnwick31369.h"

namespace korvel::props31369::test {
namespace {

// Shares are in percent and sum to 100; the third number of each component is its uncertainty,
// also in percent.
std::vector<Component> ThreeComponents()
{
    return {{kMethane, 94.5, 0.2}, {kEthane, 3.5, 0.05}, {kNitrogen, 2.0, 0.04}};
}

// Joins the raw bytes of both result records, so two calls can be compared byte for byte,
// including the bytes after each text's terminator.
std::vector<std::uint8_t> Bytes(const PropertyRun& run)
{
    std::vector<std::uint8_t> bytes(sizeof run.param + sizeof run.paramKcal);
    std::memcpy(bytes.data(), &run.param, sizeof run.param);
    std::memcpy(bytes.data() + sizeof run.param, &run.paramKcal, sizeof run.paramKcal);
    return bytes;
}

TEST(Interface, NoUncertaintyFillsTheValuesOnly)
{
    PropertyRun run(ThreeComponents());
    // With NoUncertainty set, every text whose label starts with "uncertainty" must be the
    // placeholder " -", and every other text a value.
    run.Other().NoUncertainty = 1;
    run.CallExports();
    for (const LabelledText& t : AllTexts(run.param, run.paramKcal)) {
        SCOPED_TRACE(t.label);
        if (t.label.rfind("uncertainty", 0) == 0) EXPECT_EQ(t.text, " -");
        else EXPECT_NE(t.text, " -");
    }
}

TEST(Interface, TheCallersArraysAreLeftAsFractionsAndStandardUncertainties)
{
    PropertyRun run({{kMethane, 90}, {kEthane, 10}});
    double conc[] = {90, 10};
    double unc[] = {0.2, 0.1};
    // Type 2 with no record makes FullStructGas_2021DLL read the composition from the caller's
    // arrays.
    SetTypeMethod_31371DLL(2, false, false, nullptr);
    FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, conc, unc, &run.Other());
    // The arrays are scaled in place: shares are divided by 100 (90 -> 0.9), and expanded
    // uncertainties in percent by 200 to give standard uncertainties as fractions (0.2 -> 0.001).
    EXPECT_DOUBLE_EQ(conc[0], 0.9);
    EXPECT_DOUBLE_EQ(conc[1], 0.1);
    EXPECT_DOUBLE_EQ(unc[0], 0.001);
    EXPECT_DOUBLE_EQ(unc[1], 0.0005);
}

TEST(Interface, RestoredArraysGiveTheSameTextsAgain)
{
    PropertyRun run(ThreeComponents());
    // Copies, so the run's own arrays keep their percent values.
    std::vector<double> conc = run.conc, unc = run.unc;
    SetTypeMethod_31371DLL(2, false, false, nullptr);
    FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, conc.data(), unc.data(), &run.Other());
    const auto first = Bytes(run);
    // After the first call the arrays hold fractions; times 100 and 200 gives back the percent
    // input (0.945 -> 94.5, 0.001 -> 0.2), so the second call must fill identical records.
    for (double& c : conc) c *= 100;
    for (double& u : unc) u *= 200;
    FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, conc.data(), unc.data(), &run.Other());
    EXPECT_EQ(Bytes(run), first);
}

TEST(Interface, TheRecordsAreFilledFromScratch)
{
    PropertyRun run(ThreeComponents());
    // Every byte set to 0xFF, so any byte the exports leave unwritten shows up below.
    std::memset(&run.param, 0xFF, sizeof run.param);
    std::memset(&run.paramKcal, 0xFF, sizeof run.paramKcal);
    run.CallExports();
    EXPECT_EQ(run.paramKcal.OptionGrad, 0);
    EXPECT_EQ(run.paramKcal.OptionKCal, 0);
    // Every byte after a text's terminator is zero.
    for (const PropertySlot& slot : run.param.Slot) {
        for (const char* field : {slot.Value, slot.Uncertainty}) {
            const std::size_t length = std::strlen(field);
            // Each text field is 15 bytes wide; from its terminator to the end of the field every
            // byte must be zero.
            for (std::size_t i = length; i < 15; ++i) EXPECT_EQ(field[i], 0);
        }
    }
}

TEST(Interface, AnEnteredRecordIsCopiedUsedOnceAndLeavesTheCallersArraysAlone)
{
    PropertyRun run(ThreeComponents());
    run.CallExports();
    const auto fromArrays = Bytes(run);

    auto record = run.EnteredRecord();
    record->Metan = 1;
    // Type 4 with the record pointer: the library takes its own copy, which the memset below
    // proves by wiping the caller's record before the call.
    SetTypeMethod_31371DLL(4, false, true, record.get());
    std::memset(record.get(), 0, sizeof *record);  // the library holds its own copy
    // Arrays with other numbers; the records must still match the arrays-based run, so the copied
    // record was used, and the arrays must come back unscaled.
    double conc[] = {1, 2, 3}, unc[] = {4, 5, 6};
    FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, conc, unc, &run.Other());
    EXPECT_EQ(Bytes(run), fromArrays);
    EXPECT_EQ(conc[2], 3);
    EXPECT_EQ(unc[2], 6);

    // The call consumed the copy: without a new record there is no composition.
    FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, conc, unc, &run.Other());
    for (const LabelledText& t : AllTexts(run.param, run.paramKcal)) EXPECT_EQ(t.text, " -") << t.label;
}

TEST(Interface, ANewTypeMethodWithoutARecordDropsTheCopy)
{
    PropertyRun run(ThreeComponents());
    run.CallExports();
    const auto fromArrays = Bytes(run);

    PropertyRun other({{kMethane, 80}, {kEthane, 20}});
    auto record = other.EnteredRecord();
    // Type 4 loads the other run's 80/20 record; the type 2 call after it without a record must
    // drop that copy, so the next call uses run's own arrays.
    SetTypeMethod_31371DLL(4, true, false, record.get());
    SetTypeMethod_31371DLL(2, false, false, nullptr);
    std::vector<double> conc = run.conc, unc = run.unc;
    FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, conc.data(), unc.data(), &run.Other());
    EXPECT_EQ(Bytes(run), fromArrays);
    EXPECT_DOUBLE_EQ(conc[0], 0.945);  // the caller's arrays were used
}

// Input outside the callers' contract.
struct OutOfContract {
    // Used as the test name and by PrintTo.
    const char* name;
    // Makes the call that is out of contract.
    std::function<void(PropertyRun&)> call;
    // How many components the test builds before the call, alternating methane and ethane.
    int components = 3;
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const OutOfContract& c, std::ostream* out) { *out << c.name; }

// Changes one thing of the run and calls the exports as a caller would.
std::function<void(PropertyRun&)> After(std::function<void(PropertyRun&)> change)
{
    return [change](PropertyRun& run) {
        change(run);
        run.CallExports();
    };
}

// Writes the counts into the base record and rewrites the input records from it, so the library
// reads the changed counts.
std::function<void(PropertyRun&)> WithCounts(int compCount, int chromCompCount)
{
    return After([=](PropertyRun& run) {
        run.BaseRecord().CompCount = compCount;
        run.BaseRecord().ChromCompCount = chromCompCount;
        run.WriteInputRecords({run.BaseRecord()});
    });
}

// Takes the entered-record path: the changed record is passed with type 4, and the arrays are null
// because the record supplies the composition.
std::function<void(PropertyRun&)> Entered(std::function<void(SYSSTATE_31369&)> change, bool matrix, bool metan)
{
    return [=](PropertyRun& run) {
        auto record = run.EnteredRecord();
        change(*record);
        SetTypeMethod_31371DLL(4, matrix, metan, record.get());
        FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, nullptr, nullptr, &run.Other());
    };
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class OutOfContractInput : public ::testing::TestWithParam<OutOfContract> {};

TEST_P(OutOfContractInput, GivesNumbersOrPlaceholdersOnly)
{
    std::vector<Component> components;
    // Odd indices are ethane, even ones methane, each at 1 % with 0.01 uncertainty; 30 components
    // give 15 of each.
    for (int i = 0; i < GetParam().components; ++i) components.push_back({i % 2 ? kEthane : kMethane, 1, 0.01});
    PropertyRun run(components);
    GetParam().call(run);

    // An optional minus, digits, and an optional fraction after a comma or dot: "906,18" and "-3"
    // match, while exponents, "nan" and "inf" do not.
    const std::regex number(R"(-?[0-9]+([,.][0-9]+)?)");
    const char* slotBytes = reinterpret_cast<const char*>(&run.param);
    // The param record is walked as consecutive 15-byte fields, each of which must hold a
    // terminator inside its own 15 bytes.
    for (std::size_t field = 0; field < sizeof run.param / 15; ++field)
        EXPECT_NE(std::memchr(slotBytes + 15 * field, 0, 15), nullptr) << "field " << field << " not terminated";
    for (const LabelledText& t : AllTexts(run.param, run.paramKcal)) {
        SCOPED_TRACE(t.label + ": \"" + t.text + "\"");
        EXPECT_TRUE(t.text == " -" || std::regex_match(t.text, number));
    }
}

// The test name of each case is its name field.
INSTANTIATE_TEST_SUITE_P(
    Interface, OutOfContractInput,
    ::testing::Values(
        OutOfContract{"ZeroComposition", After([](PropertyRun& run) {
                          // All shares and uncertainties zero, so the composition sums to nothing.
                          run.conc.assign(run.conc.size(), 0);
                          run.unc.assign(run.unc.size(), 0);
                      })},
        OutOfContract{"ComponentCountAbove100", WithCounts(101, 101)},
        OutOfContract{"ComponentCountNegative", WithCounts(-1, 0)},
        OutOfContract{"ComponentCountHuge", WithCounts(INT_MAX, 2)},
        OutOfContract{"ChromatographicCountAboveComponentCount", WithCounts(3, 50)},
        OutOfContract{"ChromatographicCountNegative", WithCounts(3, -5)},
        OutOfContract{"TwentyFiveAdditionalComponents", WithCounts(30, 5), 30},
        OutOfContract{"LibraryIndexNegative", After([](PropertyRun& run) { run.DataAll().LibraryIndex[1] = -1; })},
        OutOfContract{"LibraryIndexPastTheTable", After([](PropertyRun& run) { run.DataAll().LibraryIndex[2] = 66; })},
        OutOfContract{"NoTable", After([](PropertyRun& run) { run.Other().Library2021 = nullptr; })},
        OutOfContract{"MeteringIndexOutOfRange", After([](PropertyRun& run) { run.DataAll().Mesur = 4; })},
        OutOfContract{"CombustionIndexOutOfRange", After([](PropertyRun& run) { run.DataAll().FireCalc = 255; })},
        OutOfContract{"NoPressure", After([](PropertyRun& run) { run.Other().Pressure = 0; })},
        OutOfContract{"NegativePressure", After([](PropertyRun& run) { run.Other().Pressure = -101.325; })},
        OutOfContract{"HugeDigitCount", After([](PropertyRun& run) {
                          // DigitNoGost is set so that NumDigit is read; INT_MAX here and INT_MIN
                          // below are the extremes.
                          run.DataAll().DigitNoGost = 1;
                          run.DataAll().NumDigit = INT_MAX;
                      })},
        OutOfContract{"NegativeDigitCount", After([](PropertyRun& run) {
                          run.DataAll().DigitNoGost = 1;
                          run.DataAll().NumDigit = INT_MIN;
                      })},
        OutOfContract{"FractionNotANumber", After([](PropertyRun& run) { run.conc[0] = kNaN; })},
        OutOfContract{"InfiniteUncertainty", After([](PropertyRun& run) { run.unc[1] = kInf; })},
        OutOfContract{"HugeFraction", After([](PropertyRun& run) { run.conc[0] = 1e300; })},
        OutOfContract{"NegativeFractions", After([](PropertyRun& run) { run.conc.assign(run.conc.size(), -30); })},
        OutOfContract{"NoInputRecord", After([](PropertyRun& run) { run.DataAll().InputStream->Clear(); })},
        OutOfContract{"NoInputStream", After([](PropertyRun& run) {
                          // The stream is deleted before the pointer is cleared, so nothing leaks
                          // and the call sees no stream.
                          delete run.DataAll().InputStream;
                          run.DataAll().InputStream = nullptr;
                      })},
        OutOfContract{"NoArrays",
                      [](PropertyRun& run) {
                          // The array path is chosen but both arrays are null.
                          SetTypeMethod_31371DLL(2, false, false, nullptr);
                          FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, nullptr, nullptr,
                                                &run.Other());
                      }},
        OutOfContract{"NoParamRecord",
                      [](PropertyRun& run) {
                          // Copies, so the run's arrays stay in percent; the first call has no
                          // param record, the second no data record.
                          std::vector<double> conc = run.conc, unc = run.unc;
                          SetTypeMethod_31371DLL(2, false, false, nullptr);
                          FullStructGas_2021DLL(&run.DataAll(), nullptr, &run.paramKcal, conc.data(), unc.data(),
                                                &run.Other());
                          FullStructGas_2021DLL(nullptr, &run.param, &run.paramKcal, conc.data(), unc.data(),
                                                &run.Other());
                      }},
        OutOfContract{"EnteredWithoutRecord",
                      [](PropertyRun& run) {
                          // The entered-record path with both flags set, but no record to copy.
                          SetTypeMethod_31371DLL(4, true, true, nullptr);
                          FullStructGas_2021DLL(&run.DataAll(), &run.param, &run.paramKcal, nullptr, nullptr,
                                                &run.Other());
                      }},
        OutOfContract{"EnteredCountAbove100", Entered([](SYSSTATE_31369& r) { r.Count = 200; }, false, true)},
        OutOfContract{"EnteredRawColumnsZero", Entered([](SYSSTATE_31369&) {}, true, true)},
        OutOfContract{"EnteredMethaneIndexOutside",
                      [](PropertyRun& run) {
                          // A methane index of 150 is set before the entered record is passed with
                          // the first flag set and the second clear.
                          run.DataAll().MethaneIndex = 150;
                          Entered([](SYSSTATE_31369&) {}, true, false)(run);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::props31369::test
