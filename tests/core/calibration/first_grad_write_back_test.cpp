// Writing the primary calibration of method C into the host's method file.
// The computed lines and statistics are checked against
// tests/core/calibration/reference/first_grad_write_back.py (exact rational arithmetic);
// every other byte of the file against the method file the tools/ writer made.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/calibration/method_write_back.h"
#include "korvel/input_records.h"
#include "korvel/memory_stream.h"
#include "write_back_fixture.h"

namespace korvel::core {
namespace {

using test::Bytes;
using test::MethodImage;

// Indices into kRun, in its order; LoadRun takes a list of them to choose the run's components.
constexpr int kMethane = 0, kEthane = 1, kNitrogen = 2, kCarbonDioxide = 3;

// The components of the calibration: table row, molar fraction in gases 1
// and 2, five responses in each (the second values are 0.98 of them).
struct RunComponent {
    const char* name;
    int row;
    std::array<double, 2> conc;
    std::array<std::array<double, 5>, 2> responses;
};
// Means over the five responses give the lines, e.g. methane 901500 at 90 and 961500 at 96: k =
// 60000 / 6 = 10000, b = 901500 − 90 × 10000 = 1500. Ethane is fitted on the second values: 0.98 ×
// 105000 / 5 = 20580, and 0.98 × 42000 / 2 is 20580 too.
const RunComponent kRun[] = {
    {"Метан", 0, {90, 96},
     {{{902400.0, 899700.0, 901950.0, 902850.0, 900600.0}, {962460.0, 959580.0, 961980.0, 962940.0, 960540.0}}}},
    {"Этан", 1, {5, 2},
     {{{105105.0, 104790.0, 105052.5, 105157.5, 104895.0}, {42042.0, 41916.0, 42021.0, 42063.0, 41958.0}}}},
    {"Азот", 51, {3, 1}, {{{19339.2, 19281.6, 19329.6, 19348.8, 19300.8}, {6526.4, 6507.2, 6523.2, 6529.6, 6513.6}}}},
    {"Диоксид углерода", 53, {2, 1},
     {{{16176.2, 16127.6, 16168.1, 16184.3, 16143.8}, {8068.1, 8043.8, 8064.05, 8072.15, 8051.9}}}},
};

// Reference lines and statistics (first_grad_write_back.py).
struct Expected {
    // Written as the block's byte 4; the intercept test expects 1 with an intercept and 0 through
    // the origin.
    int model;
    double b, k, relSD, correlation;
    std::array<double, 10> deviations;
};
// Per point, the percentage by which the fraction read back through the line misses the gas's
// fraction: methane point 1 gives (902400 − 1500) / 10000 = 90.09 against 90, so 0.1.
constexpr std::array<double, 10> kSpreadDeviations = {0.1, 0.2, 0.05, 0.15, 0.1, 0.1, 0.2, 0.05, 0.15, 0.1};
const Expected kMethaneLine = {1, 1500, 10000, 0.046121700297077566, 0.99918330158503454, kSpreadDeviations};
const Expected kEthaneLine = {0, 0, 20580, 0.047284539380214895, 0.99999452226723085, kSpreadDeviations};
// Through the origin k = Σxy / Σx² over the ten points: (5 × 3 × 19320 + 5 × 1 × 6520) / (5 × 9 +
// 5 × 1) = 322400 / 50 = 6448, so point 1 reads 19339.2 / 6448 = 2.99926 against 3, a deviation of
// 0.0248.
const Expected kNitrogenThroughOrigin = {
    0, 0, 6448, 0.14658642645667455, 0.99999575002709373,
    {0.024813895781637719, 0.32258064516129031, 0.074441687344913146, 0.024813895781637719, 0.22332506203473945,
     1.2158808933002481, 0.91811414392059554, 1.1662531017369726, 1.2655086848635235, 1.0173697270471465}};
// Through the two means (3, 19320) and (1, 6520): k = 12800 / 2 = 6400, b = 6520 − 6400 = 120.
const Expected kNitrogenWithIntercept = {1, 120, 6400, 0.051538820320220759, 0.99999575002709351, kSpreadDeviations};
// (2 × 16160 × 5 + 1 × 8060 × 5) / (4 × 5 + 1 × 5) = 201900 / 25 = 8076.
const Expected kCarbonDioxideThroughOrigin = {
    0, 0, 8076, 0.057661899174649416, 0.99999150010837345,
    {0.14982664685487865, 0.15106488360574541, 0.099678058444774648, 0.19997523526498268, 0.050767706785537395,
     0.097820703318474492, 0.39871223377909859, 0.14796929172857851, 0.047672114908370478, 0.29841505695889053}};
// Through (2, 16160) and (1, 8060): k = 8100 and b = 8060 − 8100 = −40.
const Expected kCarbonDioxideWithIntercept = {1, -40, 8100, 0.048591265790377508, 0.99999150010837345,
                                              kSpreadDeviations};

// The method before the write-back: five entries with old points, of which Гелий never appears in
// the run, and one stored gas-file path, so the first test can show which places get replaced.
tools::MethodDescription FirstGradMethod()
{
    tools::MethodDescription method;
    method.GsoPaths = {"/grads/old1.grd", "", "", "", "", ""};
    method.Components = {
        {"Метан", 0, false, 1, 100.0, 9000.0, {{9.0e5, 8.9e5, 90.0, false, "old_1", "01.02.24", "08:00:00"},
                                                {9.1e5, 9.0e5, 91.0, true, "old_2", "01.02.24", "08:10:00"}}},
        {"Этан", 1, true, 0, 0.0, 1150.0, {{2300.0, 2200.0, 2.0, false, "old_1", "01.02.24", "08:00:00"}}},
        {"Азот", 2, false, 0, 0.0, 640.0, {}},
        {"Диоксид углерода", 3, false, 0, 0.0, 810.0, {{567.0, 560.0, 0.7, false, "old_1", "01.02.24", "08:00:00"}}},
        {"Гелий", 4, false, 0, 0.0, 50.0, {{70.0, 60.0, 0.01, false, "old_1", "01.02.24", "08:00:00"}}},
    };
    method.GroupItemCounts = {1};
    return method;
}

class FirstGradWriteBackTest : public test::WriteBackTest {
protected:
    // The constructor points the library at table C; the first test expects the 1 set here as
    // GradMetrologyFailed at header byte 14490.
    FirstGradWriteBackTest() : record_(std::make_unique<TYPE_DATACHROM_FIRSTGRAD_2020>())
    {
        other_.Library2021 = tables_->MethodComponentTable2021C.data();
        grad_.GradMetrologyFailed = 1;
    }

    // Gases 1 and 2 (and a third when asked) of the calibration, with the
    // components `components` of kRun; the record goes into the input stream.
    void LoadRun(const std::vector<int>& components, int gasCount = 2)
    {
        // Zeroing first leaves every unset gas, component and response at zero; the methane test
        // relies on this, since a molar fraction of 0 there means the gas holds no methane.
        std::memset(record_.get(), 0, sizeof *record_);
        SetFieldText(record_->MethodFile, "C:\\Methods\\Method1\\first.mtd");
        record_->GasCount = gasCount;
        // Five chromatograms per gas, named g<gas>_<n>; ExpectComponent expects that short name on
        // each point, e.g. "C:\Chroms\g2_3.chr" gives "g2_3".
        record_->ChromCount = 5 * gasCount;
        record_->ComponentCount = static_cast<std::int32_t>(components.size());
        record_->MethaneDiffIndex = -1;
        for (int g = 0; g < gasCount; ++g) {
            SetFieldText(record_->GasPath[g], "/grads/gas" + std::to_string(g + 1) + ".grd");
            for (int k = 0; k < 5; ++k)
                SetFieldText(record_->ChromFile[5 * g + k],
                             "C:\\Chroms\\g" + std::to_string(g + 1) + "_" + std::to_string(k + 1) + ".chr");
        }
        for (std::size_t d = 0; d < components.size(); ++d) {
            const RunComponent& c = kRun[components[d]];
            SetFieldText(record_->ComponentName[d], Utf8ToCp1251(c.name));
            d_->LibraryIndex[d] = c.row;
            for (int g = 0; g < gasCount; ++g) {
                // g % 2 makes a third and fourth gas repeat the values of gases 1 and 2, which the
                // four-gas methane test then overwrites.
                record_->GasConc[g][d] = c.conc[g % 2];
                for (int k = 0; k < 5; ++k) {
                    record_->GasResponse[g][d][k] = c.responses[g % 2][k];
                    record_->GasResponse2[g][d][k] = 0.98 * c.responses[g % 2][k];
                }
            }
        }
        // The write-back reads the input stream, not record_, so every later edit of record_ must
        // be followed by Store.
        Store();
    }
    void Store()
    {
        // Clearing first leaves exactly one record, at offset 0.
        d_->InputStream->Clear();
        d_->InputStream->WriteRecord(0, *record_);
    }
    bool Write() { return WriteFirstGradToMethod(program_, method_, *d_, other_, grad_, flags_); }

    // The ten expected points of component `d` of the run in method entry
    // `entry` (slot h), from gases g1 and g2, with the deviations the
    // write-back computed (checked against the reference); the block gets
    // the reference line and statistics.
    void ExpectComponent(MethodImage& expected, const MethodImage& actual, std::size_t entry, int h, int d,
                         std::array<int, 2> gases, const Expected& line)
    {
        SCOPED_TRACE(::testing::Message() << "method component " << entry);
        ASSERT_EQ(actual.entries[entry].points.size(), 10u);
        expected.entries[entry].points.clear();
        for (int p = 0; p < 10; ++p) {
            // Points 0–4 come from gases[0] and points 5–9 from gases[1], five chromatograms each.
            const int g = gases[static_cast<std::size_t>(p / 5)];
            const int k = p % 5;
            Bytes point = expected.NewPoint(h, record_->GasResponse[g][d][k], record_->GasResponse2[g][d][k],
                                            record_->GasConc[g][d],
                                            "g" + std::to_string(g + 1) + "_" + std::to_string(k + 1), "05.03.24",
                                            "18:07:09");
            // Each point's deviation is a double at 222 + 8h (238 for slot 2); only it is taken
            // from the file, while the rest of the point must match NewPoint byte for byte.
            TakeComputed(point, actual.entries[entry].points[static_cast<std::size_t>(p)], 222 + 8 * h,
                         line.deviations[static_cast<std::size_t>(p)]);
            expected.entries[entry].points.push_back(point);
        }
        Bytes& block = expected.entries[entry].block;
        const Bytes& written = actual.entries[entry].block;
        // SetCalibration sets the model byte; the four doubles of slot h then sit 16 bytes apart
        // per slot, e.g. for h = 1 k is at 393 and b at 233.
        expected.SetCalibration(entry, h, static_cast<std::uint8_t>(line.model), 0, 0);
        TakeComputed(block, written, 217 + 16 * h, line.b);
        TakeComputed(block, written, 377 + 16 * h, line.k);
        TakeComputed(block, written, 7 + 16 * h, line.relSD);
        TakeComputed(block, written, 1794 + 16 * h, line.correlation);
    }

    // Checks a double the write-back computed against its reference and
    // takes it into the expected bytes.
    static void TakeComputed(Bytes& expected, const Bytes& actual, std::size_t offset, double reference)
    {
        // The written value must lie within 1e-9 of the reference, relative above 1 and absolute
        // below it; copying it into the expected bytes afterwards keeps last-bit rounding from
        // failing the whole-file comparison.
        const double value = test::GetAt<double>(actual, offset);
        EXPECT_NEAR(value, reference, 1e-9 * std::max(1.0, std::fabs(reference))) << "at offset " << offset;
        test::PutAt(expected, offset, value);
    }

    static void SetGasPaths(MethodImage& image, const std::array<std::string, 6>& paths)
    {
        const std::size_t offsets[] = {14580, 14868, 18059, 18319, 18581, 18841};
        // Six path fields of 260 bytes each; unused places are written as empty texts.
        for (std::size_t k = 0; k < 6; ++k) test::PutTextAt(image.header, offsets[k], 260, paths[k]);
    }

    std::unique_ptr<TYPE_DATACHROM_FIRSTGRAD_2020> record_;
    TYPE_OTHER_GRAD grad_{};
    // One flag per gas; the intercept test shows that only the flags of the run's own gases count.
    std::array<bool, 4> flags_{};
};

TEST_F(FirstGradWriteBackTest, TwoGasesGiveTenPointsALineAndItsStatisticsPerComponent)
{
    const Bytes original = WriteMethod("first.mtd", FirstGradMethod());
    // With four components the run's two gas files replace the method's stored paths, rather than
    // being added to them.
    LoadRun({kMethane, kEthane, kNitrogen, kCarbonDioxide});

    EXPECT_TRUE(Write());

    const Bytes written = MethodBytes("first.mtd");
    const MethodImage actual(written);
    MethodImage expected(original);
    // Methane measured by analysis: with intercept; ethane by its second values.
    ExpectComponent(expected, actual, 0, 0, 0, {0, 1}, kMethaneLine);
    ExpectComponent(expected, actual, 1, 1, 1, {0, 1}, kEthaneLine);
    ExpectComponent(expected, actual, 2, 2, 2, {0, 1}, kNitrogenThroughOrigin);
    ExpectComponent(expected, actual, 3, 3, 3, {0, 1}, kCarbonDioxideThroughOrigin);
    // Four components: the calibration's own gas files replace the method's.
    SetGasPaths(expected, {"/grads/gas1.grd", "/grads/gas2.grd", "", "", "", ""});
    // The byte takes the 1 given to grad_.GradMetrologyFailed.
    expected.header[14490] = 1;
    // Гелий, not calibrated, keeps everything.
    EXPECT_EQ(written, expected.File());

    ExpectJournal({"Выполнена запись первичной градуировки в метод"});
    ExpectBoxes({"Выполнена запись первичной градуировки в метод"});
    // A handle of −1 shows the method file was closed again after the write.
    EXPECT_EQ(method_.MethodFileHandle(), -1);
}

TEST_F(FirstGradWriteBackTest, ACalibrationCharacteristicFlagGivesNitrogenAndCarbonDioxideAnIntercept)
{
    struct Case {
        const char* what;
        std::array<bool, 4> flags;
        bool withIntercept;
    } const cases[] = {
        {"no flag", {false, false, false, false}, false},
        {"the flag of gas 2", {false, true, false, false}, true},
        {"a flag beyond the run's two gases", {false, false, true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes original = WriteMethod("first.mtd", FirstGradMethod());
        LoadRun({kMethane, kEthane, kNitrogen, kCarbonDioxide});
        flags_ = c.flags;

        EXPECT_TRUE(Write());

        const MethodImage actual(MethodBytes("first.mtd"));
        MethodImage expected(original);
        ExpectComponent(expected, actual, 2, 2, 2, {0, 1},
                        c.withIntercept ? kNitrogenWithIntercept : kNitrogenThroughOrigin);
        ExpectComponent(expected, actual, 3, 3, 3, {0, 1},
                        c.withIntercept ? kCarbonDioxideWithIntercept : kCarbonDioxideThroughOrigin);
        const std::uint8_t model = c.withIntercept ? 1 : 0;
        // Byte 4 of the block holds the model: 1 with an intercept, 0 through the origin.
        EXPECT_EQ(actual.entries[2].block[4], model);
        EXPECT_EQ(actual.entries[3].block[4], model);
    }
}

TEST_F(FirstGradWriteBackTest, MethaneTakesTheFirstGasesThatHoldIt)
{
    struct Case {
        const char* what;
        std::vector<int> gasesWithoutMethane;
        std::array<int, 2> pair;
    } const cases[] = {
        {"gas 1 without methane", {0}, {1, 2}},
        {"gas 2 without methane", {1}, {0, 2}},
        {"gases 1 and 2 without methane", {0, 1}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteMethod("first.mtd", FirstGradMethod());
        LoadRun({kMethane}, 4);
        // Each gas its own methane, so that the points show where they came from.
        for (int g = 0; g < 4; ++g) {
            record_->GasConc[g][0] = 90 + 2 * g;
            for (int k = 0; k < 5; ++k) record_->GasResponse[g][0][k] += 1000 * g;
        }
        // A fraction of 0 marks a gas without methane; the two points' gases are then the first
        // two that still hold it, e.g. gas 2 lacking gives gases 1 and 3 (indices 0 and 2).
        for (int g : c.gasesWithoutMethane) record_->GasConc[g][0] = 0;
        Store();

        EXPECT_TRUE(Write());

        const MethodImage actual(MethodBytes("first.mtd"));
        ASSERT_EQ(actual.entries[0].points.size(), 10u);
        for (int p = 0; p < 10; ++p) {
            const int g = c.pair[static_cast<std::size_t>(p / 5)];
            const Bytes& point = actual.entries[0].points[static_cast<std::size_t>(p)];
            const double response = record_->GasResponse[g][0][p % 5];
            const double conc = record_->GasConc[g][0];
            // In a point the response sits at offset 0, the molar fraction at 160 and the name
            // text at 178.
            EXPECT_EQ(test::GetAt<double>(point, 0), response);
            EXPECT_EQ(test::GetAt<double>(point, 160), conc);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(point.data()) + 178),
                      "g" + std::to_string(g + 1) + "_" + std::to_string(p % 5 + 1));
        }
    }
}

TEST_F(FirstGradWriteBackTest, MethaneByDifferenceKeepsItsOldPoints)
{
    const Bytes original = WriteMethod("first.mtd", FirstGradMethod());
    LoadRun({kMethane, kEthane});
    // Component 0 of the run (methane) is by difference, so its block and points stay byte for
    // byte, while ethane still gets its ten points.
    record_->MethaneDiffIndex = 0;
    Store();

    EXPECT_TRUE(Write());

    const MethodImage actual(MethodBytes("first.mtd"));
    const MethodImage old(original);
    EXPECT_EQ(actual.entries[0].block, old.entries[0].block);
    EXPECT_EQ(actual.entries[0].points, old.entries[0].points);
    EXPECT_EQ(actual.entries[1].points.size(), 10u);
}

TEST_F(FirstGradWriteBackTest, TheGasFilesOfACalibrationWithTwoGasesAndFewComponentsAreAdded)
{
    struct Case {
        const char* what;
        std::array<std::string, 6> stored;
        std::array<std::string, 6> expected;
    } const cases[] = {
        {"into the first empty place", {"/grads/a.grd", "", "", "", "", ""},
         {"/grads/a.grd", "/grads/gas1.grd", "/grads/gas2.grd", "", "", ""}},
        {"after four stored files", {"a", "b", "c", "d", "", ""},
         {"a", "b", "c", "d", "/grads/gas1.grd", "/grads/gas2.grd"}},
        {"one of them is stored already", {"a", "/grads/gas2.grd", "", "", "", ""},
         {"a", "/grads/gas2.grd", "", "", "", ""}},
        {"no place for two", {"a", "b", "c", "d", "e", ""}, {"/grads/gas1.grd", "/grads/gas2.grd", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tools::MethodDescription description = FirstGradMethod();
        description.GsoPaths = c.stored;
        const Bytes original = WriteMethod("first.mtd", description);
        // Three components here, against four in the first test, where the paths were replaced
        // whatever was stored.
        LoadRun({kMethane, kEthane, kNitrogen});

        EXPECT_TRUE(Write());

        MethodImage expected(original);
        SetGasPaths(expected, c.expected);
        expected.header[14490] = 1;
        EXPECT_EQ(MethodImage(MethodBytes("first.mtd")).header, expected.header);
    }
}

TEST_F(FirstGradWriteBackTest, ValuesThatAreNotNumbersLeaveTheComponentAsItWas)
{
    const Bytes original = WriteMethod("first.mtd", FirstGradMethod());
    LoadRun({kMethane, kEthane, kNitrogen, kCarbonDioxide});
    // Nitrogen at the same molar fraction in both gases: no line with intercept.
    record_->GasConc[1][2] = record_->GasConc[0][2];
    flags_[0] = true;
    // A carbon dioxide response that is not a number.
    record_->GasResponse[1][3][2] = std::numeric_limits<double>::quiet_NaN();
    Store();

    EXPECT_TRUE(Write());

    const MethodImage actual(MethodBytes("first.mtd"));
    const MethodImage old(original);
    for (std::size_t entry : {2u, 3u}) {
        EXPECT_EQ(actual.entries[entry].block, old.entries[entry].block);
        EXPECT_EQ(actual.entries[entry].points, old.entries[entry].points);
    }
    // Methane is still written: a rejected component does not stop the others.
    EXPECT_EQ(actual.entries[0].points.size(), 10u);
    // One box names every rejected component, and the success box follows it.
    ExpectBoxes({"Не записана в метод градуировка компонентов (недопустимое значение): Азот, Диоксид углерода",
                 "Выполнена запись первичной градуировки в метод"});
}

TEST_F(FirstGradWriteBackTest, AMethodThatCannotTakeTheCalibrationIsLeftUnchanged)
{
    struct Case {
        const char* what;
        std::int32_t headerSize;
        std::vector<const char*> extraRunComponents;
        const char* box;
    } const cases[] = {
        {"a header of 19100 bytes", 19100, {}, "Расчет невозможен - обновите программу Korvel"},
        {"a component the method does not have", 19101, {"Пропан"}, "Не найден в метод компонент - Пропан"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh sink per case, so ExpectBoxes and Boxes()[0] see only this case's message.
        boxes_ = platform::RecordingMessageSink();
        tools::MethodDescription description = FirstGradMethod();
        description.HeaderSize = c.headerSize;
        const Bytes original = WriteMethod("first.mtd", description);
        LoadRun({kMethane, kEthane});
        for (const char* name : c.extraRunComponents) {
            // Appended after the two loaded components, with library row 2 and a fraction of 1 in
            // gas 1 only.
            const int d = record_->ComponentCount++;
            SetFieldText(record_->ComponentName[d], Utf8ToCp1251(name));
            d_->LibraryIndex[d] = 2;
            record_->GasConc[0][d] = 1;
        }
        Store();

        EXPECT_FALSE(Write());

        // A refused write leaves the method file byte for byte as it was.
        EXPECT_EQ(MethodBytes("first.mtd"), original);
        ExpectBoxes({c.box});
        EXPECT_EQ(Boxes()[0].Caption, Utf8ToCp1251("Ошибка"));
        EXPECT_EQ(method_.MethodFileHandle(), -1);
    }
    // Neither refusal goes into the journal; the check covers both cases.
    EXPECT_TRUE(JournalEvents().empty());
}

}  // namespace
}  // namespace korvel::core
