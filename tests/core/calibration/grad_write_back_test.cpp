// Writing the calibration a calibration control of methods A and B confirmed
// into the host's method file, byte for byte against the method file the
// tools/ writer made. Slopes by hand: the mean of molar fraction / response
// over the three chromatograms, summed exactly (python3 Fraction).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <cmath>
#include <functional>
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

// One component of a calibration control: a single molar fraction and three responses, one per
// chromatogram.
struct RunComponent {
    const char* name;
    int row;
    double conc;
    std::array<double, 3> responses;
    double slope;  // by hand, see above
};
// For example methane: 92/920000, 92/918000 and 92/923000 are 1.0e-4, 1.00218e-4 and 0.99675e-4,
// whose mean is 9.9964e-5.
const RunComponent kMethane = {"Метан", 0, 92, {920000, 918000, 923000}, 9.996427927938561e-05};
const RunComponent kEthane = {"Этан", 1, 4, {84000, 84200, 83900}, 4.7600263463509776e-05};
const RunComponent kNitrogen = {"Азот", 51, 1.5, {9600, 9620, 9590}, 0.0001561960286869046};
const RunComponent kCarbonDioxide = {"Диоксид углерода", 53, 0.8, {6480, 6470, 6500}, 0.00012339377250934866};
// The method has no Пропан and ExpectComponent is never called for it, so its slope of 0 is never
// checked; the first test shows the write still succeeds with it in the run.
const RunComponent kPropane = {"Пропан", 2, 0.3, {3000, 3010, 2990}, 0};

tools::MethodDescription GradMethod()
{
    tools::MethodDescription method;
    method.GsoPaths = {"/grads/old1.grd", "/grads/old2.grd", "/grads/old3.grd", "", "", "/grads/old6.grd"};
    method.Components = {
        {"Метан", 0, false, 1, 100.0, 9000.0, {{9.0e5, 8.9e5, 90.0, false, "old_1", "01.02.24", "08:00:00"},
                                                {9.1e5, 9.0e5, 91.0, true, "old_2", "01.02.24", "08:10:00"}}},
        {"Этан", 1, false, 0, 0.0, 1150.0, {{2300.0, 2200.0, 2.0, false, "old_1", "01.02.24", "08:00:00"}}},
        {"Азот", 2, false, 0, 0.0, 640.0, {}},
        {"Диоксид углерода", 3, false, 0, 0.0, 810.0, {{567.0, 560.0, 0.7, false, "old_1", "01.02.24", "08:00:00"}}},
        {"Гелий", 4, false, 0, 0.0, 50.0, {{70.0, 60.0, 0.01, false, "old_1", "01.02.24", "08:00:00"}}},
    };
    method.GroupItemCounts = {2, 1};
    return method;
}

class GradWriteBackTest : public test::WriteBackTest {
protected:
    GradWriteBackTest()
    {
        // Library table A, against table C in the first-calibration tests.
        program_.TypeCalc = 2;
        other_.Library2021 = tables_->MethodComponentTable2021A.data();
    }

    // The calibration-control record after three chromatogram records.
    void LoadRun(const std::string& methodName, const std::vector<RunComponent>& components, int methaneDiff = -1)
    {
        auto record = std::make_unique<TYPE_DATACHROM_GRAD_2020>();
        SetFieldText(record->MethodFile, methodName);
        record->CompCount = static_cast<std::int32_t>(components.size());
        record->MethaneDiffIndex = methaneDiff;
        for (int k = 0; k < 3; ++k)
            SetFieldText(record->ChromPath[k], "/chroms/grad_" + std::to_string(k + 1) + ".chr");
        for (std::size_t s = 0; s < components.size(); ++s) {
            SetFieldText(record->Name[s], Utf8ToCp1251(components[s].name));
            d_->LibraryIndex[s] = components[s].row;
            record->GsoConc[s] = components[s].conc;
            for (std::size_t k = 0; k < 3; ++k) {
                record->Response[s][k] = components[s].responses[k];
                // The second responses are half the first; NewPoint expects the same halves.
                record->Response2[s][k] = components[s].responses[k] / 2;
            }
        }
        d_->InputStream->Clear();
        // The control record must follow three chromatogram records, so the stream is first sized
        // to three of them and the record written at that offset.
        d_->InputStream->SetSize(3 * sizeof(TYPE_DATACHROM_COMP));
        d_->InputStream->WriteRecord(3 * sizeof(TYPE_DATACHROM_COMP), *record);
    }
    int Write(std::uint8_t metrologyFailed = 1)
    {
        // Returns 1 on success and 0 on failure; metrologyFailed goes into header byte 14490, and
        // the control's gas file into the first path field at 14580.
        return WriteGradToMethod(program_, method_, *d_, other_, metrologyFailed, "/grads/control.grd");
    }

    // Component `c` written into entry `entry` (slot h) of the expected
    // image: three points and the slope, checked against the reference and
    // taken from the file.
    static void ExpectComponent(MethodImage& expected, const MethodImage& actual, std::size_t entry, int h,
                                const RunComponent& c)
    {
        SCOPED_TRACE(c.name);
        expected.entries[entry].points.clear();
        for (std::size_t k = 0; k < 3; ++k)
            expected.entries[entry].points.push_back(expected.NewPoint(h, c.responses[k], c.responses[k] / 2, c.conc,
                                                                       "grad_" + std::to_string(k + 1), "05.03.24",
                                                                       "18:07:09"));
        // The slope is the double at 377 + 16h, the same place the first calibration writes k; it
        // must match the exact mean to 1e-15 relative.
        const double slope = test::GetAt<double>(actual.entries[entry].block, 377 + 16 * h);
        EXPECT_NEAR(slope, c.slope, 1e-15 * c.slope);
        // Model 0 and intercept 0, so the line is the slope alone.
        expected.SetCalibration(entry, h, 0, 0, slope);
    }

    static void ExpectHeader(MethodImage& expected, std::uint8_t metrologyFailed)
    {
        expected.header[14490] = metrologyFailed;
        test::PutTextAt(expected.header, 14580, 260, "/grads/control.grd");
    }
};

TEST_F(GradWriteBackTest, TheControlChromatogramsBecomeThePointsAndTheMeanRatioTheSlope)
{
    // Both modes write the same bytes; only the interactive run shows the success box, while both
    // go into the journal.
    for (const bool autoMode : {false, true}) {
        SCOPED_TRACE(autoMode ? "automatic processing" : "interactive");
        boxes_ = platform::RecordingMessageSink();
        program_.AutoMode = autoMode;
        const Bytes original = WriteMethod("grad.mtd", GradMethod());
        LoadRun("grad.mtd", {kMethane, kEthane, kNitrogen, kPropane});

        EXPECT_EQ(Write(), 1);

        const Bytes written = MethodBytes("grad.mtd");
        const MethodImage actual(written);
        MethodImage expected(original);
        ExpectComponent(expected, actual, 0, 0, kMethane);
        ExpectComponent(expected, actual, 1, 1, kEthane);
        ExpectComponent(expected, actual, 2, 2, kNitrogen);
        // Components the run did not have lose their points.
        expected.entries[3].points.clear();
        expected.entries[4].points.clear();
        ExpectHeader(expected, 1);
        EXPECT_EQ(written, expected.File());
        EXPECT_EQ(program_.ErrorText, "");
        ExpectBoxes(autoMode ? std::vector<std::string>{}
                             : std::vector<std::string>{"Выполнена запись градуировки в метод"});
    }
    ExpectJournal({"Выполнена запись градуировки в метод", "Выполнена запись градуировки в метод"});
}

TEST_F(GradWriteBackTest, MethaneByDifferenceGetsNoPoints)
{
    const Bytes original = WriteMethod("grad.mtd", GradMethod());
    // The index 1 names the run's second component, here methane, although methane is method entry
    // 0.
    LoadRun("grad.mtd", {kEthane, kMethane}, 1);

    EXPECT_EQ(Write(0), 1);

    const MethodImage actual(MethodBytes("grad.mtd"));
    const MethodImage old(original);
    EXPECT_TRUE(actual.entries[0].points.empty());
    Bytes oldBlock = old.entries[0].block;
    // Only the block's first int32 is set to 0; the rest stays as it was.
    test::PutAt<std::int32_t>(oldBlock, 0, 0);
    EXPECT_EQ(actual.entries[0].block, oldBlock);
    EXPECT_EQ(actual.entries[1].points.size(), 3u);
    // Write(0) writes 0 into the metrology byte.
    EXPECT_EQ(actual.header[14490], 0);
}

TEST_F(GradWriteBackTest, AResponseOfZeroLeavesTheComponentAsItWas)
{
    const Bytes original = WriteMethod("grad.mtd", GradMethod());
    RunComponent noPeak = kCarbonDioxide;
    // One response of 0 among three rejects carbon dioxide, whose block and points stay; ethane is
    // still written.
    noPeak.responses[1] = 0;
    LoadRun("grad.mtd", {kEthane, noPeak});

    EXPECT_EQ(Write(), 1);

    const MethodImage actual(MethodBytes("grad.mtd"));
    const MethodImage old(original);
    EXPECT_EQ(actual.entries[3].block, old.entries[3].block);
    EXPECT_EQ(actual.entries[3].points, old.entries[3].points);
    ExpectBoxes({"Не записана в метод градуировка компонентов (недопустимое значение): Диоксид углерода",
                 "Выполнена запись градуировки в метод"});
}

TEST_F(GradWriteBackTest, AnOlderHeaderGetsOnlyTheFieldsItHolds)
{
    tools::MethodDescription description = GradMethod();
    // The path field would run from 14580 to 14840, past the 14600-byte header, so it is not
    // written.
    description.HeaderSize = 14600;  // holds the metrology byte, not the gas file path
    const Bytes original = WriteMethod("grad.mtd", description);
    LoadRun("grad.mtd", {kEthane});

    EXPECT_EQ(Write(), 1);

    MethodImage expected(original);
    const MethodImage actual(MethodBytes("grad.mtd"));
    ExpectComponent(expected, actual, 1, 1, kEthane);
    // The run holds only ethane, so every other entry loses its points.
    for (std::size_t entry : {0u, 2u, 3u, 4u}) expected.entries[entry].points.clear();
    expected.header[14490] = 1;
    // The method shrank, and the file with it.
    const Bytes file = expected.File();
    ASSERT_LT(file.size(), original.size());
    EXPECT_EQ(MethodBytes("grad.mtd"), file);
}

TEST_F(GradWriteBackTest, AFailureIsTheErrorTextAJournalEventAndABox)
{
    struct Case {
        const char* what;
        const char* methodName;
        std::function<void()> prepare;
        const char* text;
    } const cases[] = {
        {"no such method", "none.mtd", [] {}, "Запись градуировки, не найден метод - none.mtd"},
        {"a method that does not read", "bad.mtd", [&] { test::WriteText(MethodPath("bad.mtd"), "bad"); },
         "Запись градуировки, ошибка открытия метода - bad.mtd"},
    };
    for (const bool autoMode : {false, true}) {
        program_.AutoMode = autoMode;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << (autoMode ? ", automatic" : ", interactive"));
            boxes_ = platform::RecordingMessageSink();
            // Cleared per case, so the check reads only this case's error text.
            program_.ErrorText.clear();
            c.prepare();
            LoadRun(c.methodName, {kEthane});

            EXPECT_EQ(Write(), 0);

            // ErrorText holds CP1251 text, so it is converted before the comparison.
            EXPECT_EQ(Cp1251ToUtf8(program_.ErrorText), c.text);
            ExpectBoxes(autoMode ? std::vector<std::string>{} : std::vector<std::string>{c.text});
            EXPECT_EQ(method_.MethodFileHandle(), -1);
        }
    }
    // The journal gets every failure in both modes, two per loop pass.
    ExpectJournal({cases[0].text, cases[1].text, cases[0].text, cases[1].text});
}

TEST_F(GradWriteBackTest, AFailedWriteIsReportedAndNoSuccess)
{
    const Bytes original = WriteMethod("grad.mtd", GradMethod());
    LoadRun("grad.mtd", {kMethane, kEthane});
    // The method grows by its new points; the file may not grow.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // The file may not grow past its old size, yet the old five points (methane 2, ethane 1,
    // carbon dioxide 1, helium 1) become six (three each for methane and ethane).
    limited.rlim_cur = original.size();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    const int result = Write();

    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Cp1251ToUtf8(program_.ErrorText), "Запись градуировки, ошибка записи метода - grad.mtd");
    ExpectBoxes({"Запись градуировки, ошибка записи метода - grad.mtd"});
    ExpectJournal({"Запись градуировки, ошибка записи метода - grad.mtd"});
}

}  // namespace
}  // namespace korvel::core
