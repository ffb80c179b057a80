// The primary calibration by the 2020 rules: the grouping of the selected
// chromatograms by mixture, the checks of the mixtures and their files, the
// input record the library gets, and the run's lists, header and verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "korvel/first_grad_report_2020.h"
#include "korvel/input_records.h"
#include "run_fixture.h"
#include "runs/frame/path_text.h"
#include "runs/rules2020/first_grad_2020.h"

namespace korvel::test {
namespace {

using Components = std::vector<std::pair<std::string, double>>;  // name, certified molar fraction

// Full mixtures of the fixtures and the methane-only ones.
const Components kFullA = {{"Метан", 96.0}, {"Этан", 2.5}, {"Пропан", 1.5}};
const Components kFullB = {{"Метан", 90.0}, {"Этан", 6.0}, {"Пропан", 4.0}};

// Each test writes mixture files, then chromatograms whose methods name those files, and loads
// them into `record_`. Files are written through `RunTest`, so a name reused in the same test,
// such as "a.grd", is written again.
class FirstGradTest : public RunTest {
public:
    // Every test runs with calculation type 4. This matches the rules code 4 that each
    // chromatogram written by `WriteAnalysis` carries in its method.
    FirstGradTest() { SetTypeCalc(4); }
    std::string Dir() const { return folder_.Dir(); }

    // A mixture file of type ГСО-ИПГ; uncertainties 0.1 % of the fraction.
    std::string WriteMixture(const std::string& file, const Components& components, std::uint8_t type = 1)
    {
        // The type is set after `Mixture` builds the description, so a caller's `type` replaces
        // the default there. The check case with type 2 relies on this.
        tools::MixtureDescription mixture = Mixture(components);
        mixture.GsoType = type;
        // Each uncertainty is a thousandth of its fraction: 96 gives 0.096 and 1.5 gives 0.0015.
        // These are the values the tests read back from the record's uncertainty table.
        for (auto& record : mixture.Records) record.Unc = record.Conc / 1000;
        return WriteGas(file, mixture);
    }

    // Chromatogram `k` of a primary calibration on `mixturePath`: one peak
    // per component with responses A = 10·x·(1 + k/1000) and B = 2·A.
    std::string WriteAnalysis(int k, const std::string& mixturePath, const Components& components,
                              const std::function<void(tools::ChromatogramDescription&)>& change = {})
    {
        tools::ChromatogramDescription chrom;
        chrom.Header.IsFirstGrad = 1;
        // Each chromatogram's time is 45000 + k, so a time read from the record tells which
        // analysis filled that column (k = 9 gives 45009).
        chrom.Header.AnalysisTime = 45000 + k;
        SetFieldText(chrom.Header.MethodName, "method.mtd");
        chrom.Method.RulesCode = 4;
        // Only the first mixture path of the method is set. Analyses are grouped by this path, and
        // an empty one leaves the analysis out of every group.
        chrom.Method.GsoPaths[0] = mixturePath;
        chrom.Detectors[0].On = true;
        // Peak i, response i and ident i all belong to component i on detector 0, so the loaded
        // rows follow the order in which the components are listed.
        for (std::size_t i = 0; i < components.size(); ++i) {
            tools::MethodComponentDescription component;
            component.Name = components[i].first;
            chrom.Method.Components.push_back(component);
            // For x = 96 and k = 0 the response is 960. For x = 2.5 and k = 7 it is 25 · 1.007 =
            // 25.175.
            const double a = Response(components[i].second, k);
            chrom.Detectors[0].Responses.push_back(a);
            chrom.Detectors[0].Responses2.push_back(2 * a);
            chrom.Idents.push_back({.Conc = components[i].second, .Detector = 0,
                                    .PeakIndex = static_cast<std::int32_t>(i),
                                    .ComponentId = static_cast<std::int32_t>(i)});
        }
        // `change` runs after every field is filled, so it can undo any of them, for example the
        // primary-calibration flag or the peak record size.
        if (change) change(chrom);
        // The file name carries k, so an error text that names the file (fg3.chr) points at one
        // analysis.
        return WriteChrom("fg" + std::to_string(k) + ".chr", chrom);
    }
    // `k / 1000.0` divides in floating point. With integer division, every k below 1000 would add
    // nothing.
    static double Response(double x, int k) { return 10 * x * (1 + k / 1000.0); }

    // Five analyses of each mixture, in the order given.
    std::vector<std::string> Analyses(const std::vector<std::pair<std::string, Components>>& mixtures)
    {
        // k is the number of paths written so far, so mixture s gets k = 5s … 5s + 4. The response
        // checks of `TwoMixturesMakeTheRecord` compute k the same way.
        std::vector<std::string> paths;
        for (const auto& [path, components] : mixtures)
            for (int j = 0; j < 5; ++j) paths.push_back(WriteAnalysis(static_cast<int>(paths.size()), path, components));
        return paths;
    }

    bool Load(const std::vector<std::string>& paths)
    {
        // The load returns false when any check fails, leaving its text for `ErrorUtf8`.
        return runs::LoadFirstGradData_2020(context_, record_.record, paths);
    }
    TYPE_DATACHROM_FIRSTGRAD_2020 Input() const
    {
        TYPE_DATACHROM_FIRSTGRAD_2020 input{};
        // The stream must hold exactly one record of this type. A size mismatch fails the test,
        // but the read still happens.
        EXPECT_EQ(record_->InputStream->Size(), sizeof input);
        record_->InputStream->ReadRecord(0, input);
        return input;
    }
    // `At` copies sizeof(T) bytes from a byte offset with `memcpy`, so an offset need not be
    // aligned for T. The offsets used by the tests pin the record's layout byte by byte.
    template <class T>
    static T At(const TYPE_DATACHROM_FIRSTGRAD_2020& input, std::size_t offset)
    {
        T value;
        std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&input) + offset, sizeof value);
        return value;
    }

protected:
    // This is the calculation record that `Load` fills. Its input stream is read by `Input`.
    CalcRecord record_;
};

// Two mixtures of five analyses each: every field of the record at its
// offset, the responses over the dosing factor (1 here) and the gaps zero.
TEST_F(FirstGradTest, TwoMixturesMakeTheRecord)
{
    const std::string gasA = WriteMixture("a.grd", kFullA);
    const std::string gasB = WriteMixture("b.grd", kFullB);
    const std::vector<std::string> paths = Analyses({{gasA, kFullA}, {gasB, kFullB}});
    ASSERT_TRUE(Load(paths)) << ErrorUtf8();
    const TYPE_DATACHROM_FIRSTGRAD_2020 input = Input();
    EXPECT_EQ(FieldText(input.MethodFile), "method.mtd");
    // 10 chromatograms in all: five per mixture.
    EXPECT_EQ(At<std::int32_t>(input, 260), 10);
    // 2 mixtures.
    EXPECT_EQ(At<std::int32_t>(input, 264), 2);
    EXPECT_EQ(At<std::int32_t>(input, 268), 3);
    // The per-slot component counts start here, at 272, 276 and 280. Slot 2 is 0 because there are
    // only two mixtures.
    EXPECT_EQ(At<std::int32_t>(input, 272), 3);
    EXPECT_EQ(At<std::int32_t>(input, 276), 3);
    EXPECT_EQ(At<std::int32_t>(input, 280), 0);
    // The 4 bytes at 296 hold -1.
    EXPECT_EQ(At<std::int32_t>(input, 296), -1);
    EXPECT_EQ(Cp1251ToUtf8(FieldText(input.ComponentName[1])), "Этан");
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 5; ++v) {
                // Analysis v of slot s was written with k = 5s + v, following the order used by
                // `Analyses`.
                const int k = 5 * s + v;
                const double x = (s == 0 ? kFullA : kFullB)[c].second;
                // The responses are indexed 500s + 5c + v. For s = 1, c = 2, v = 4 that is 2900 +
                // 8 · 514 = 7012. Because the dosing factor is 1, each response is stored
                // unchanged. The second responses use the same layout from 26900.
                EXPECT_DOUBLE_EQ(At<double>(input, 2900 + 8 * (500 * s + 5 * c + v)), Response(x, k));
                EXPECT_DOUBLE_EQ(At<double>(input, 26900 + 8 * (500 * s + 5 * c + v)), 2 * Response(x, k));
            }
    EXPECT_EQ(FieldText(input.GasPath[0]), runs::HostText(gasA));
    EXPECT_EQ(FieldText(input.GasPath[1]), runs::HostText(gasB));
    EXPECT_EQ(FieldText(input.GasPath[2]), "");
    EXPECT_EQ(FieldText(input.ChromFile[9]), runs::HostText(paths[9]));
    // 60260 + 8 · 9 is the time of the tenth analysis, written with k = 9.
    EXPECT_EQ(At<double>(input, 60260 + 8 * 9), 45009);
    // The fractions take 100 doubles per slot from 60500. Slot 1, component 1 is kFullB's ethane,
    // 6.0.
    EXPECT_EQ(At<double>(input, 60500 + 8 * 100 + 8 * 1), 6.0);   // slot 1, ethane
    // The uncertainties start at 65300. Slot 0, component 2 is propane: 1.5 / 1000.
    EXPECT_EQ(At<double>(input, 65300 + 8 * 2), 0.0015);           // slot 0, propane
    EXPECT_EQ(FieldText(input.GasComponentName[0][0]), "");        // only for three and four mixtures
    // The gaps.
    const auto zero = [&input](std::size_t from, std::size_t size) {
        for (std::size_t i = from; i < from + size; ++i)
            EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&input)[i], 0) << "byte " << i;
    };
    zero(288, 8);
    zero(2800, 100);
    // With two mixtures, the bytes from 18900 to 26900 stay zero. They lie between the end of the
    // first response table's slot area and the start of the second table.
    zero(18900, 8000);
    zero(42900, 8000);
    zero(63700, 1600);
    zero(68500, 1600);
    zero(80100, 5000);
    EXPECT_EQ(record_->LibraryIndex[2] + 0, 2);
    EXPECT_EQ(record_->LibraryCount + 0, 66);
    EXPECT_EQ(record_->NumDigit + 0, 4);
}

// Three mixtures: the main one in slot 0, the methane-only one aligned to
// slot 0's methane in slot 2; the methane of mixture 1 at 48 % zeroes
// mixture 2's, at 70 % its own.
TEST_F(FirstGradTest, ThreeMixturesAndTheirMethane)
{
    // The two values fall on either side of the 45–50 % range in which mixture 2's methane is
    // zeroed.
    for (const double methane : {48.0, 70.0}) {
        SCOPED_TRACE(methane);
        // Ethane is listed first, so methane is component 1 of slot 0. Mixture 1's ethane is 51
        // for 48 % and 29 for 70 %.
        const Components full1 = {{"Этан", 100 - methane - 1}, {"Метан", methane}, {"Пропан", 1}};
        const Components full2 = {{"Этан", 3}, {"Метан", 96}, {"Пропан", 1}};
        // The methane-only mixture is the one whose values must line up with slot 0's methane.
        const Components pure = {{"Метан", 99}};
        const std::string gas1 = WriteMixture("m1.grd", full1);
        const std::string gas2 = WriteMixture("m2.grd", full2);
        const std::string gas3 = WriteMixture("m3.grd", pure);
        ASSERT_TRUE(Load(Analyses({{gas1, full1}, {gas2, full2}, {gas3, pure}}))) << ErrorUtf8();
        const TYPE_DATACHROM_FIRSTGRAD_2020 input = Input();
        EXPECT_EQ(input.GasCount + 0, 3);
        EXPECT_EQ(At<std::int32_t>(input, 272), 3);  // counts in first-appearance order
        EXPECT_EQ(At<std::int32_t>(input, 276), 3);
        EXPECT_EQ(At<std::int32_t>(input, 280), 1);
        EXPECT_EQ(FieldText(input.GasPath[0]), runs::HostText(gas1));
        EXPECT_EQ(FieldText(input.GasPath[1]), runs::HostText(gas2));
        EXPECT_EQ(FieldText(input.GasPath[2]), runs::HostText(gas3));
        // The single 99 is stored at index 1, methane's place in slot 0, not at its own index 0.
        EXPECT_EQ(+input.GasConc[2][1], 99);  // aligned to slot 0's methane
        EXPECT_EQ(+input.GasConc[2][0], 0);
        EXPECT_EQ(Cp1251ToUtf8(FieldText(input.GasComponentName[1][1])), "Метан");
        // Mixture 1's methane in 45..50 %: mixture 2's methane (slot 1) is
        // zeroed; outside: mixture 1's own (slot 0).
        EXPECT_EQ(+input.GasConc[0][1], methane == 48.0 ? 48.0 : 0.0);
        // When methane is at 48 %, slot 1's methane and its uncertainty are both 0. When it is at
        // 70 %, they keep their own values, 96 and 0.096.
        EXPECT_EQ(+input.GasConc[1][1], methane == 48.0 ? 0.0 : 96.0);
        EXPECT_EQ(+input.GasUnc[1][1], methane == 48.0 ? 0.0 : 0.096);
    }
}

// Every check of the load, with its text.
TEST_F(FirstGradTest, ChecksOfTheLoad)
{
    // Each case builds its own files through the fixture when it runs. Only the first
    // `error.size()` bytes of the text are compared, because some texts end with a path.
    struct Case {
        const char* what;
        std::function<std::vector<std::string>(FirstGradTest&)> paths;
        std::string error;
    };
    const Case cases[] = {
        {"ten analyses of one mixture",
         [](FirstGradTest& t) {
             const std::string gas = t.WriteMixture("a.grd", kFullA);
             // The same path twice puts ten analyses into one group, which fails the two-mixture
             // check.
             return t.Analyses({{gas, kFullA}, {gas, kFullA}});
         },
         "Должно быть только две контрольных газовых смеси"},
        {"six and four",
         [](FirstGradTest& t) {
             const std::string a = t.WriteMixture("a.grd", kFullA), b = t.WriteMixture("b.grd", kFullB);
             std::vector<std::string> paths = t.Analyses({{a, kFullA}, {b, kFullB}});
             // Analysis 5 is rewritten to use mixture a, which leaves six analyses of a and four
             // of b.
             paths[5] = t.WriteAnalysis(5, a, kFullA);
             return paths;
         },
         "Должно быть по 5 хроматограмм от каждой контрольной газовой смеси"},
        {"an analysis whose method names no mixture is not counted",
         [](FirstGradTest& t) {
             const std::string a = t.WriteMixture("a.grd", kFullA), b = t.WriteMixture("b.grd", kFullB);
             std::vector<std::string> paths = t.Analyses({{a, kFullA}, {b, kFullB}});
             // An empty mixture path drops analysis 9 from the groups, so mixture b has only four
             // analyses.
             paths[9] = t.WriteAnalysis(9, "", kFullB);
             return paths;
         },
         "Должно быть по 5 хроматограмм от каждой контрольной газовой смеси"},
        {"five mixtures of five",
         [](FirstGradTest& t) {
             std::vector<std::pair<std::string, Components>> gases;
             // Five mixtures of five analyses each are one more than the four allowed.
             for (int g = 0; g < 5; ++g) gases.push_back({t.WriteMixture("g" + std::to_string(g) + ".grd", kFullA), kFullA});
             return t.Analyses(gases);
         },
         "Должно быть только четыре контрольных газовых смеси"},
        {"a methane mixture with two components",
         [](FirstGradTest& t) {
             // A third mixture must hold methane alone, so one with ethane is refused.
             const Components two = {{"Метан", 99}, {"Этан", 1}};
             const std::string a = t.WriteMixture("a.grd", kFullA), b = t.WriteMixture("b.grd", kFullB),
                               c = t.WriteMixture("c.grd", two);
             return t.Analyses({{a, kFullA}, {b, kFullB}, {c, two}});
         },
         "Должен быть только метан в контрольной газовой смеси - "},
        {"two components missing from the table",
         [](FirstGradTest& t) {
             // Both unknown names appear in the text, in the order the mixture lists them.
             const Components odd = {{"Метан", 96}, {"Газ А", 2.5}, {"Газ Б", 1.5}};
             const std::string a = t.WriteMixture("a.grd", odd), b = t.WriteMixture("b.grd", odd);
             return t.Analyses({{a, odd}, {b, odd}});
         },
         "Отсутствуют в справочных данных компоненты : Газ А ,Газ Б"},
        {"components in another order",
         [](FirstGradTest& t) {
             // The same components in another order in the second mixture are refused.
             const Components swapped = {{"Метан", 90.0}, {"Пропан", 4.0}, {"Этан", 6.0}};
             const std::string a = t.WriteMixture("a.grd", kFullA), b = t.WriteMixture("b.grd", swapped);
             return t.Analyses({{a, kFullA}, {b, swapped}});
         },
         "В контрольных газовых смесях неодинаковый порядок компонентов"},
        {"a mixture of another type",
         [](FirstGradTest& t) {
             // Type 2 is refused. Type 1, the default of `WriteMixture`, passes in every other
             // case.
             const std::string a = t.WriteMixture("a.grd", kFullA, 2), b = t.WriteMixture("b.grd", kFullB);
             return t.Analyses({{a, kFullA}, {b, kFullB}});
         },
         "Разрешено применять только тип ГСО-ИПГ"},
        {"a missing mixture file",
         [](FirstGradTest& t) {
             const std::string b = t.WriteMixture("b.grd", kFullB);
             // The path is never written, so the file is missing.
             return t.Analyses({{t.Dir() + "none.grd", kFullA}, {b, kFullB}});
         },
         "Не найден файл контрольной газовой смеси - "},
        {"an analysis that is no primary calibration",
         [](FirstGradTest& t) {
             const std::string a = t.WriteMixture("a.grd", kFullA), b = t.WriteMixture("b.grd", kFullB);
             std::vector<std::string> paths = t.Analyses({{a, kFullA}, {b, kFullB}});
             // Only analysis 3 loses the flag, and the text names its file.
             paths[3] = t.WriteAnalysis(3, a, kFullA, [](auto& chrom) { chrom.Header.IsFirstGrad = 0; });
             return paths;
         },
         "Хроматограмма не первичной градуировки - fg3.chr"},
    };
    // The cases share one fixture and reuse file names, so each case rewrites the files it needs
    // before loading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Load(c.paths(*this)));
        EXPECT_EQ(ErrorUtf8().substr(0, c.error.size()), c.error);
        // A failed load on its own opens no box. The run's box is checked in
        // `AFailedLoadIsBoxedAndKeepsThePageReport`.
        EXPECT_TRUE(Boxes().empty());  // the run shows the box
    }
}

// With nitrogen and oxygen not separated, the main mixture's oxygen is added
// to its nitrogen; nitrogen without oxygen is refused.
TEST_F(FirstGradTest, NitrogenAndOxygenNotSeparated)
{
    // The instrument flag makes the load treat nitrogen and oxygen as one peak.
    instrument_.FirstGradN2O2 = 1;
    const Components withOxygen = {{"Метан", 96}, {"Азот", 3}, {"Кислород", 1}};
    const std::string a = WriteMixture("a.grd", withOxygen), b = WriteMixture("b.grd", withOxygen);
    ASSERT_TRUE(Load(Analyses({{a, withOxygen}, {b, withOxygen}}))) << ErrorUtf8();
    const TYPE_DATACHROM_FIRSTGRAD_2020 input = Input();
    // Nitrogen at index 1 becomes 3 + 1 = 4, and oxygen at index 2 becomes 0.
    EXPECT_EQ(+input.GasConc[0][1], 4);
    EXPECT_EQ(+input.GasConc[0][2], 0);
    EXPECT_EQ(+input.GasConc[1][1], 3);  // only the slot-0 mixture is merged

    const Components noOxygen = {{"Метан", 96}, {"Азот", 4}};
    const std::string c = WriteMixture("c.grd", noOxygen), d = WriteMixture("d.grd", noOxygen);
    // When the flag is set, a main mixture without oxygen fails the load. The text names that
    // mixture's path.
    EXPECT_FALSE(Load(Analyses({{c, noOxygen}, {d, noOxygen}})));
    EXPECT_EQ(ErrorUtf8(), "Не найден кислород в ГСО - " + Cp1251ToUtf8(runs::HostText(c)));
}

// A peak record too short for the second response gives the first alone.
TEST_F(FirstGradTest, ShortPeakRecordsHaveNoSecondResponse)
{
    const std::string a = WriteMixture("a.grd", kFullA), b = WriteMixture("b.grd", kFullB);
    std::vector<std::string> paths;
    for (int k = 0; k < 10; ++k)
        paths.push_back(WriteAnalysis(k, k < 5 ? a : b, k < 5 ? kFullA : kFullB,
                                      [](tools::ChromatogramDescription& chrom) { chrom.PeakSize = 66; }));
    ASSERT_TRUE(Load(paths)) << ErrorUtf8();
    const TYPE_DATACHROM_FIRSTGRAD_2020 input = Input();
    EXPECT_DOUBLE_EQ(+input.GasResponse[0][0][0], Response(96, 0));
    // With the short records, the second response is read as 0 while the first keeps its value.
    EXPECT_EQ(+input.GasResponse2[0][0][0], 0);
}

// The whole run: lists, columns, header and the verdict, with a negative one
// refusing the write-back.
TEST_F(FirstGradTest, RunShowsRowsAndRefusesANegativeWriteBack)
{
    // The run is repeated with 2, 3 and 4 mixtures to check which columns are filled or left empty
    // for each count.
    for (const int gases : {2, 3, 4}) {
        SCOPED_TRACE(gases);
        instrument_.Correct = 1;
        const Components pure = {{"Метан", 99}};
        std::vector<std::pair<std::string, Components>> mixtures = {{WriteMixture("a.grd", kFullA), kFullA},
                                                                    {WriteMixture("b.grd", kFullB), kFullB}};
        if (gases >= 3) mixtures.push_back({WriteMixture("c.grd", pure), pure});
        // The fourth mixture is also methane-only, at 47 %.
        if (gases == 4) mixtures.push_back({WriteMixture("d.grd", {{"Метан", 47}}), {{"Метан", 47}}});
        const std::vector<std::string> paths = Analyses(mixtures);
        // Boxes from earlier iterations remain, so only boxes added by this run are counted.
        const std::size_t boxesBefore = Boxes().size();
        const int result = runs::RunControlFirstGrad_2020(context_, paths);
        ASSERT_NE(result, 0) << ErrorUtf8();
        INFORM_REPORT_FIRSTGRAD_2020 header{};
        ASSERT_TRUE(program_.ReportStreamCalc2->ReadRecord(0, header));
        // The header counts five chromatograms per mixture.
        EXPECT_EQ(header.ChromCount + 0, 5 * gases);
        EXPECT_EQ(FieldText(header.Version), "2.1.7.1");
        EXPECT_EQ(header.Correct, 1);
        const std::vector<std::string>& first = context_.Results.Lines(runs::ResultList::FirstGrad);
        ASSERT_EQ(first.size(), static_cast<std::size_t>(header.RowCount + 0));
        ASSERT_FALSE(first.empty());
        const std::string& line = first[0];
        EXPECT_EQ(line[0], ' ');
        // The name and eight cells, the missing mixtures' columns left empty.
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 8);
        if (gases == 2) {
            EXPECT_EQ(line.substr(line.size() - 4), ";;;;");
        }
        if (gases == 3) {
            EXPECT_EQ(line.substr(line.size() - 2), ";;");
        }
        const auto& widths = context_.Results.SectionWidths(runs::ResultList::FirstGrad);
        // Columns 5 and 7 have a width only when a third or fourth mixture fills them.
        EXPECT_EQ(widths.at(5).Chars, gases > 2 ? 18 : 0);
        EXPECT_EQ(widths.at(7).Chars, gases > 3 ? 18 : 0);
        EXPECT_EQ(context_.Results.SectionWidths(runs::ResultList::FirstGrad2).at(9).Chars, gases > 3 ? 17 : 0);
        const bool negative = FieldText(header.Verdict).find(Utf8ToCp1251("не удовлетворяет")) != std::string_view::npos;
        // The run returns 1 for a negative verdict and 2 otherwise. A negative verdict also opens
        // a box refusing the write-back.
        EXPECT_EQ(result, negative ? 1 : 2);
        if (negative) {
            ASSERT_EQ(Boxes().size(), boxesBefore + 1);
            EXPECT_EQ(Cp1251ToUtf8(Boxes().back().Text), "Запись первичной градуировки в метод не может быть выполнена");
        }
    }
}

TEST_F(FirstGradTest, AFailedLoadIsBoxedAndKeepsThePageReport)
{
    // Three bytes already in the page report show whether a failed run rewrites it.
    program_.ReportStreamCalc2->Write("old", 3);
    const std::string gas = WriteMixture("a.grd", kFullA);
    // One mixture for all ten analyses fails the load, so the run returns 0.
    EXPECT_EQ(runs::RunControlFirstGrad_2020(context_, Analyses({{gas, kFullA}, {gas, kFullA}})), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(Boxes()[0].Text), "Должно быть только две контрольных газовых смеси");
    // The size is still 3, so the failed run left the old report in place.
    EXPECT_EQ(program_.ReportStreamCalc2->Size(), 3u);
}

}  // namespace
}  // namespace korvel::test
