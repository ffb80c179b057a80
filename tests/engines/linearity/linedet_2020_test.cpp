// The detector linearity control on files made by the tools' writers: five
// ГСО-ИПГ mixtures, calibration chromatograms whose methods hold one
// calibration each, the page as a recorder. Expected limits by hand from the
// tables of the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/state/stored_selection.h"
#include "core/tables/component_tables.h"
#include "core_operation_fixture.h"
#include "engines/linearity/linedet_2020.h"
#include "engines/linearity/linedet_tables.h"
#include "host_files/host_file_writers.h"
#include "korvel/cp1251.h"
#include "korvel/report_linedet_2020.h"

namespace korvel::engines {
namespace {

using Header = INFORM_REPORT_LINEDET_2020;
using Row = INFORM_REPORT_LINEDET_2020_ONECOMP;

// Records what the control puts on the page: each list's lines in UTF-8, each alarm as a region
// and row pair, and how often the lists were cleared.
class PageRecorder final : public LineDetPage {
public:
    std::string Caption(int item) const override
    {
        // An item outside the captions gives an empty caption.
        return item >= 0 && static_cast<std::size_t>(item) < captions.size() ? captions[static_cast<std::size_t>(item)]
                                                                              : std::string();
    }
    void ClearLists() override
    {
        lines.clear();
        alarms.clear();
        // Counted so tests can check that each run clears the lists exactly once, on success and
        // on failure.
        ++clears;
    }
    // The control's lines are in CP1251; storing them as UTF-8 lets tests compare them with the
    // literals in this file.
    void AddLine(LineDetList list, std::string line) override { lines[list].push_back(Cp1251ToUtf8(line)); }
    void SetAlarm(int region, int row) override { alarms.push_back({region, row}); }

    std::vector<std::string> captions;
    std::map<LineDetList, std::vector<std::string>> lines;
    std::vector<std::pair<int, int>> alarms;
    int clears = 0;
};

// The certified values of the mixtures, level 1..5, % mol.
struct Component {
    std::string name;
    std::array<double, kLineDetLevels> levels;
    double factor;  // response per % mol
};

// Methane comes first; a run whose first component is not methane is refused, as a failure test
// below shows.
const std::vector<Component> kComponents = {
    {"Метан", {98, 90, 80, 70, 60}, 10},
    {"Этан", {0.005, 0.05, 1, 5, 15}, 300},
    {"Пропан", {0.005, 0.025, 0.1, 1, 6}, 400},
};

class LineDet : public test::CoreOperationTest {
protected:
    LineDet()
    {
        program_.Tables = std::make_unique<core::ComponentTables>();
        core::LoadLibraryComponentTables(*program_.Tables);
        core::BuildMethodComponentTables(*program_.Tables);
        program_.ReportStreamLineDet = std::make_unique<MemoryStream>();
        // TypeCalc 4 matches the RulesCode 4 of every calibration; chromatograms of other rules
        // are refused.
        program_.TypeCalc = 4;
        // Four digits, as in the reported "1,0000".
        instrument_.NumDigitLineDet = 4;
        instrument_.BeginDataLineDet = 1;
        SetFieldText(instrument_.CommentLineDet, Utf8ToCp1251("проверка"));
        // Index 5 is the one the stored selection uses too; the report's chromatogram paths are
        // this folder joined with each file name.
        core::SetPageFolder(instrument_, 5, Utf8ToCp1251(folder_.Path().string()));
    }

    // Levels count from 0 here but from 1 in file names and messages: level 1 is gso2.grd and
    // ГСО-2.
    std::string MixturePath(int level) const { return folder_.Dir() + "gso" + std::to_string(level + 1) + ".grd"; }

    void WriteMixtures(const std::function<void(int, tools::MixtureDescription&)>& change = {})
    {
        char* settings[] = {instrument_.LineDet1, instrument_.LineDet2, instrument_.LineDet3, instrument_.LineDet4,
                            instrument_.LineDet5};
        for (int level = 0; level < kLineDetLevels; ++level) {
            tools::MixtureDescription mixture;
            mixture.Name = "ГСО-ИПГ";
            for (const Component& c : components)
                mixture.Records.push_back({c.name, c.levels[static_cast<std::size_t>(level)], 0});
            // The hook may change a mixture before it is written, for instance removing methane or
            // adding components.
            if (change) change(level, mixture);
            ASSERT_TRUE(tools::WriteFileBytes(MixturePath(level), tools::MixtureFileBytes(mixture)));
            SetFieldText(settings[level], sizeof instrument_.LineDet1, Utf8ToCp1251(MixturePath(level)));
        }
    }

    // One calibration with the mixture of `level`; response = factor × value × scale.
    tools::ChromatogramDescription Calibration(int level, double scale = 1) const
    {
        tools::ChromatogramDescription chrom;
        chrom.Method.RulesCode = 4;
        // The method names the mixture of its level; a mixture that no setting names is refused.
        chrom.Method.GsoPaths[0] = MixturePath(level);
        chrom.Detectors[0].On = true;
        SetFieldText(chrom.Header.Operator, Utf8ToCp1251("Иванов"));
        // captions_.size() is the count selected so far, so in the standard set chromatogram x
        // gets 45000 + x / 5 + 0.01·x: the eighth (x = 7) is level 1 with 45001.07.
        chrom.Header.AnalysisTime = 45000 + level + 0.01 * static_cast<double>(captions_.size());
        for (std::size_t i = 0; i < components.size(); ++i) {
            const Component& c = components[i];
            tools::MethodComponentDescription component;
            component.Name = c.name;
            tools::MethodPointDescription point;
            point.Conc = c.levels[static_cast<std::size_t>(level)];
            // E.g. ethane at level 3 gives 300 × 1 × scale, so scale 3 gives 900.
            point.Response = c.factor * point.Conc * scale;
            component.Points.push_back(point);
            chrom.Method.Components.push_back(component);
            chrom.Detectors[0].Responses.push_back(point.Response);
            // Peak i names method component i; these indices count from 0 where the control's
            // messages count from 1.
            chrom.Idents.push_back({.Conc = point.Conc, .Detector = 0, .PeakIndex = static_cast<std::int32_t>(i),
                                    .ComponentId = static_cast<std::int32_t>(i)});
        }
        return chrom;
    }

    // Writes the chromatogram and selects it.
    void Select(const tools::ChromatogramDescription& chrom)
    {
        // Files are numbered from 1 in selection order: c1.chr, c2.chr and so on.
        const std::string name = "c" + std::to_string(captions_.size() + 1) + ".chr";
        ASSERT_TRUE(tools::WriteFileBytes(folder_.Path() / name, tools::ChromatogramBytes(chrom)));
        // The control reads the file the caption names, after its leading space, so a test can
        // swap in a name that was never written.
        page.captions.push_back(" " + name);
        captions_.push_back(name);
        const auto count = static_cast<std::int32_t>(captions_.size());
        // Entry n holds n, so selection order and page order agree; the count is raised after the
        // entry is set.
        core::SetStoredSelectionEntry(instrument_, 5, captions_.size() - 1, count - 1);
        core::SetStoredSelectionCount(instrument_, 5, count);
    }

    // Five calibrations with each mixture, in level order.
    void SelectStandardSet(const std::function<void(int, int, tools::ChromatogramDescription&)>& change = {})
    {
        // Level-major order: chromatograms 0 to 4 use mixture 1, 5 to 9 mixture 2, and so on, 25
        // in all.
        for (int level = 0; level < kLineDetLevels; ++level)
            for (int k = 0; k < 5; ++k) {
                tools::ChromatogramDescription chrom = Calibration(level);
                if (change) change(level, k, chrom);
                Select(chrom);
            }
    }

    bool Run() { return CalcLineDet_2020(program_, page); }

    Header ReportHeader() const
    {
        Header header{};
        program_.ReportStreamLineDet->ReadRecord(0, header);
        return header;
    }
    Row ReportRow(int p) const
    {
        Row row{};
        // Rows follow a 29291-byte header at 351 bytes each, matching the stream size of 29291 + 3
        // × 351 for three components.
        EXPECT_TRUE(program_.ReportStreamLineDet->ReadRecord(29291 + 351 * static_cast<std::size_t>(p), row));
        return row;
    }
    std::string ErrorBox() const
    {
        // Anything but exactly one box reports the count, so a failing assertion shows it.
        if (Boxes().size() != 1) return "boxes: " + std::to_string(Boxes().size());
        EXPECT_EQ(Cp1251ToUtf8(Boxes()[0].Caption), "Ошибка");
        return Cp1251ToUtf8(Boxes()[0].Text);
    }

    // A copy, so a test can reorder it; Calibration reads it on every call, WriteMixtures only
    // when it runs.
    std::vector<Component> components = kComponents;
    PageRecorder page;
    std::vector<std::string> captions_;
};

template <std::size_t N>
std::string Text(const char (&field)[N])
{
    return Cp1251ToUtf8(FieldText(field));
}

TEST_F(LineDet, ProportionalResponsesAreLinear)
{
    WriteMixtures();
    SelectStandardSet();
    ASSERT_TRUE(Run()) << ErrorBox();
    EXPECT_TRUE(Boxes().empty());

    const Header header = ReportHeader();
    // Five calibrations for each of five levels, and the three components of every method.
    EXPECT_EQ(std::int32_t{header.ChromCount}, 25);
    EXPECT_EQ(std::int32_t{header.ComponentCount}, 3);
    EXPECT_EQ(header.BeginData, 1);
    EXPECT_EQ(Text(header.Verdict), "Сигнал детектора является линейным");
    EXPECT_EQ(Text(header.Operator), "Иванов");
    EXPECT_EQ(Text(header.Comment), "проверка");
    EXPECT_EQ(Text(header.GsoPath[2]), MixturePath(2));
    EXPECT_EQ(Text(header.RemarkGsoOutOfRange), "");
    for (std::size_t x = 0; x < 25; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Text(header.ChromPath[x]), (folder_.Path() / captions_[x]).string());
        // x / 5 is integer division, giving the level of chromatogram x.
        EXPECT_DOUBLE_EQ(double{header.ChromDateTime[x]}, 45000 + static_cast<double>(x / 5) + 0.01 * static_cast<double>(x));
    }
    // One row per component and nothing after the last.
    EXPECT_EQ(program_.ReportStreamLineDet->Size(), 29291u + 3 * 351u);

    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const Row row = ReportRow(p);
        EXPECT_EQ(Text(row.Name), kComponents[static_cast<std::size_t>(p)].name);
        // Proportional responses give a correlation of exactly one and zero scatter and deviation
        // at every level.
        EXPECT_EQ(Text(row.Correlation), "1,0000");
        EXPECT_EQ(row.CorrelationFlag, 0);
        for (int level = 0; level < kLineDetLevels; ++level) {
            EXPECT_EQ(Text(row.RsdRel[level]), "0,0000");
            EXPECT_EQ(Text(row.DeviationRel[level]), "0,0000");
            EXPECT_EQ(row.RsdFlag[level] + row.DeviationFlag[level], 0);
        }
    }
    // Limits: 0.25·(a·x + b)·100/x and twice the band's a·x + b.
    EXPECT_EQ(Text(ReportRow(1).RsdLimit[2]), "1,0250");  // ethane, x = 1
    EXPECT_EQ(Text(ReportRow(0).RsdLimit[1]), "0,1500");  // methane, x = 90
    EXPECT_EQ(Text(ReportRow(2).RsdLimit[0]), "6,5000");  // propane, x = 0.005
    EXPECT_EQ(Text(ReportRow(1).DeviationLimit[3]), "4,8000");  // ethane, x = 5
    // LineDetDeviationLimit has no band for 0.005, so the cell shows " -".
    EXPECT_EQ(Text(ReportRow(1).DeviationLimit[0]), " -");      // x = 0.005: no band

    ASSERT_EQ(page.lines[LineDetList::Repeatability].size(), 3u);
    // The name, then the relative RSD and its limit for levels 1 to 5, then the correlation.
    EXPECT_EQ(page.lines[LineDetList::Repeatability][1],
              " Этан; 0,0000; 6,0000; 0,0000; 1,5000; 0,0000; 1,0250; 0,0000; 1,0050; 0,0000; 1,0017; 1,0000");
    // Deviation and limit per level: level 1 has no limit, and 16, 6, 4.8 and 2.4 are the band
    // limits for 0.05, 1, 5 and 15.
    EXPECT_EQ(page.lines[LineDetList::Deviation][1],
              " Этан; 0,0000;  -; 0,0000; 16,0000; 0,0000; 6,0000; 0,0000; 4,8000; 0,0000; 2,4000");
    EXPECT_TRUE(page.alarms.empty());
    EXPECT_EQ(page.clears, 1);
}

TEST(LineDetTables, DeviationAndRepeatabilityLimits)
{
    struct Case { double x; double limit; };
    // Band limits by value; 0.0075 and 0.01 give 25 and 20.
    const Case cases[] = {{0.0075, 25}, {0.01, 20}, {0.05, 16}, {1, 6}, {5, 4.8}, {15, 2.4}, {90, 0.226}, {98, 0.1252}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ASSERT_TRUE(LineDetDeviationLimit(c.x).has_value());
        EXPECT_NEAR(*LineDetDeviationLimit(c.x), c.limit, 1e-12);
    }
    // These values lie in no band, so there is no limit.
    for (double x : {0.005, 20.0, 40.0, 99.5}) EXPECT_FALSE(LineDetDeviationLimit(x).has_value()) << x;
    // The same three values the report shows for ethane at 1, methane at 90 and propane at 0.005.
    EXPECT_NEAR(LineDetRsdLimit(2, 1), 1.025, 1e-12);
    EXPECT_NEAR(LineDetRsdLimit(1, 90), 0.15, 1e-12);
    EXPECT_NEAR(LineDetRsdLimit(3, 0.005), 6.5, 1e-12);
}

TEST_F(LineDet, OnlyNineResponsesOfALevelEnterTheRepeatabilityButAllCalibrationsTheLine)
{
    WriteMixtures();
    SelectStandardSet();
    // Seven more calibrations with mixture 3: the first four proportional, the last three tripled;
    // 32 chromatograms in all.
    for (int k = 0; k < 7; ++k) Select(Calibration(2, k < 4 ? 1.0 : 3.0));
    ASSERT_TRUE(Run()) << ErrorBox();
    const Row ethane = ReportRow(1);
    EXPECT_EQ(Text(ethane.RsdRel[2]), "0,0000");  // 5 + 4 equal responses; the three tripled ones come later
    // They do enter the line: r = 0.99373 by hand (the correlation of the 32 pairs).
    EXPECT_EQ(Text(ethane.Correlation), "0,9937");
    EXPECT_EQ(ethane.CorrelationFlag, 1);
    EXPECT_EQ(std::int32_t{ReportHeader().ChromCount}, 32);
}

TEST_F(LineDet, AComponentsFiftiethCalibrationIsNotCounted)
{
    WriteMixtures();
    SelectStandardSet();
    // 25 + 24 = 49 calibrations; the next one is the 50th.
    for (int k = 0; k < 24; ++k) Select(Calibration(2));
    Select(Calibration(2, 3.0));  // the 50th: it would move the line
    ASSERT_TRUE(Run()) << ErrorBox();
    // Correlation 1 and scatter 0 show that the tripled 50th response enters neither, while the
    // header still counts all 50 chromatograms.
    EXPECT_EQ(Text(ReportRow(1).Correlation), "1,0000");
    EXPECT_EQ(Text(ReportRow(1).RsdRel[2]), "0,0000");
    EXPECT_EQ(std::int32_t{ReportHeader().ChromCount}, 50);
}

TEST_F(LineDet, MethaneByDifferenceIsNotJudged)
{
    // Each mixture loses its first record, methane, and each method marks component 0 as the
    // difference component.
    WriteMixtures([](int, tools::MixtureDescription& mixture) { mixture.Records.erase(mixture.Records.begin()); });
    SelectStandardSet([](int, int, tools::ChromatogramDescription& chrom) { chrom.Method.DifferenceComponent = 0; });
    ASSERT_TRUE(Run()) << ErrorBox();
    const Row methane = ReportRow(0);
    // Methane's row is " -" throughout with no flag, and the verdict stays linear, so an unjudged
    // component does not fail the control.
    EXPECT_EQ(Text(methane.Correlation), " -");
    for (int level = 0; level < kLineDetLevels; ++level) {
        EXPECT_EQ(Text(methane.RsdRel[level]), " -");
        EXPECT_EQ(Text(methane.DeviationLimit[level]), " -");
    }
    EXPECT_EQ(methane.CorrelationFlag, 0);
    EXPECT_EQ(Text(ReportHeader().Verdict), "Сигнал детектора является линейным");
}

TEST_F(LineDet, AScatteredLevelAndAPoorLineAreFlagged)
{
    WriteMixtures();
    // The propane responses of level 5 scatter by ±10 %.
    SelectStandardSet([](int level, int k, tools::ChromatogramDescription& chrom) {
        if (level != 4) return;
        // For k from 0 to 4: three responses at 1.1 and two at 0.9 of the proportional value.
        const double scale = k % 2 == 0 ? 1.1 : 0.9;
        chrom.Method.Components[2].Points[0].Response *= scale;
    });
    ASSERT_TRUE(Run()) << ErrorBox();
    const Row propane = ReportRow(2);
    EXPECT_EQ(propane.RsdFlag[4], 1);
    EXPECT_EQ(propane.RsdFlag[3], 0);
    EXPECT_EQ(Text(ReportHeader().Verdict), "Сигнал детектора не является линейным");
    // The alarm's region is kLineDetRsdRegion plus the level index, its row the component index.
    const std::pair<int, int> rsdAlarm{kLineDetRsdRegion + 4, 2};
    EXPECT_NE(std::find(page.alarms.begin(), page.alarms.end(), rsdAlarm), page.alarms.end());
}

TEST_F(LineDet, TheRemarkNamesAMixtureComponentOutsideItsBandAtEveryLevel)
{
    // Nitrogen at 50 % lies in no band; helium at 0.1 % lies in the band of level 3 only.
    WriteMixtures([](int, tools::MixtureDescription& mixture) {
        mixture.Records.push_back({"Азот", 50, 0});
        mixture.Records.push_back({"Гелий", 0.1, 0});
    });
    SelectStandardSet();
    ASSERT_TRUE(Run()) << ErrorBox();
    // Only nitrogen is named; helium lies in a band at one level, which keeps it out of the
    // remark.
    EXPECT_EQ(Text(ReportHeader().RemarkGsoOutOfRange), "Концентрации компонентов вне допустимого диапазона в ГСО: Азот");
}

TEST_F(LineDet, ResponsesOfZeroCannotConfirmTheLinearity)
{
    WriteMixtures();
    SelectStandardSet([](int, int, tools::ChromatogramDescription& chrom) {
        chrom.Method.Components[2].Points[0].Response = 0;
    });
    ASSERT_TRUE(Run()) << ErrorBox();
    const Row propane = ReportRow(2);
    for (int level = 0; level < kLineDetLevels; ++level) {
        // With zero responses every cell shows " -", yet every level and the correlation are
        // flagged and the verdict is not linear.
        EXPECT_EQ(Text(propane.RsdRel[level]), " -");
        EXPECT_EQ(Text(propane.DeviationRel[level]), " -");
        EXPECT_EQ(propane.RsdFlag[level], 1);
    }
    EXPECT_EQ(propane.CorrelationFlag, 1);
    EXPECT_EQ(Text(ReportHeader().Verdict), "Сигнал детектора не является линейным");
}

// Each failure: one error box, the lists cleared, the last report kept. The
// message is compared up to its length (the end of one is not settled).
class LineDetFailure : public LineDet {
protected:
    void ExpectFailure(const std::string& message)
    {
        // Stale content before the run: three report bytes and a list line, which a failure must
        // keep and clear respectively.
        program_.ReportStreamLineDet->WriteAt(0, "old", 3);
        page.lines[LineDetList::Deviation].push_back("from before");
        EXPECT_FALSE(Run());
        EXPECT_EQ(ErrorBox().substr(0, message.size()), message);
        // The three old bytes stay, so a failed run writes nothing to the report.
        EXPECT_EQ(program_.ReportStreamLineDet->Size(), 3u);
        EXPECT_TRUE(page.lines.empty());
        EXPECT_EQ(page.clears, 1);
    }
};

TEST_F(LineDetFailure, MixtureOfAnotherType)
{
    // Level index 2 has another type, named in the message as ГСО-3.
    WriteMixtures([](int level, tools::MixtureDescription& m) { m.GsoType = level == 2 ? 2 : 1; });
    SelectStandardSet();
    ExpectFailure("Тип ГСО-3не СО-ИПГ");
}

TEST_F(LineDetFailure, NoMixtureFileOfALevel)
{
    WriteMixtures();
    SetFieldText(instrument_.LineDet2, "");
    SelectStandardSet();
    ExpectFailure("Не задан файл ГСО-2");
}

TEST_F(LineDetFailure, AMissingMixtureFile)
{
    WriteMixtures();
    SelectStandardSet();
    // gso4.grd is removed after the selection is made, so only the mixture file is missing.
    std::filesystem::remove(MixturePath(3));
    ExpectFailure("Не найден файл ГСО-4");
}

TEST_F(LineDetFailure, FourCalibrationsWithOneMixture)
{
    WriteMixtures();
    SelectStandardSet([this](int level, int k, tools::ChromatogramDescription& chrom) {
        // The fifth calibration of level 2 uses mixture 1, leaving gso2.grd four calibrations and
        // gso1.grd six.
        if (level == 1 && k == 4) chrom = Calibration(0);
    });
    ExpectFailure("Число градуировок менее пяти ГСО gso2.grd");
}

TEST_F(LineDetFailure, AFirstComponentOtherThanMethane)
{
    WriteMixtures();
    // Swapped after the mixtures were written, so only the methods list ethane first; the message
    // names it.
    std::swap(components[0], components[1]);
    SelectStandardSet();
    ExpectFailure("В компонентах отсутствует метан Этан");
}

TEST_F(LineDetFailure, MoreThanTwentyComponents)
{
    WriteMixtures();
    // Repeating the last ident raises each chromatogram to 21 identified peaks.
    SelectStandardSet([](int, int, tools::ChromatogramDescription& chrom) {
        while (chrom.Idents.size() < 21) chrom.Idents.push_back(chrom.Idents.back());
    });
    ExpectFailure("Число компонентов в хроматограммах больше 20");
}

TEST_F(LineDetFailure, ChromatogramsOfOtherRules)
{
    WriteMixtures();
    // Only each level's fourth calibration has rules 2.
    SelectStandardSet([](int, int k, tools::ChromatogramDescription& chrom) { chrom.Method.RulesCode = k == 3 ? 2 : 4; });
    ExpectFailure("В хроматограммах и в KorvelGas разные методы расчета");
}

TEST_F(LineDetFailure, AMethodNotForNaturalGas)
{
    WriteMixtures();
    // Every method has kind 5, so the first file read, c1.chr, is named.
    SelectStandardSet([](int, int, tools::ChromatogramDescription& chrom) { chrom.Method.MethodKind = 5; });
    ExpectFailure("Тип расчета метода хроматограммы c1.chr не <Ridizeded oza>");
}

TEST_F(LineDetFailure, AnUnreadableChromatogram)
{
    WriteMixtures();
    SelectStandardSet();
    // The eighth caption now names a file that was never written; the message gives the name
    // without its space.
    page.captions[7] = " missing.chr";
    ExpectFailure("Ошибка чтения хроматограммы missing.chr");
}

// A file that reads, whose identified peak names a component its stored
// method does not hold, is refused for that, not as a file that cannot be read.
TEST_F(LineDetFailure, APeakNamingAComponentItsMethodDoesNotHold)
{
    WriteMixtures();
    SelectStandardSet([](int level, int k, tools::ChromatogramDescription& chrom) {
        // The second chromatogram's second peak names component index 7 in a method of three; the
        // message counts from one: peak 2, component 8.
        if (level == 0 && k == 1) chrom.Idents[1].ComponentId = 7;
    });
    ExpectFailure("В хроматограмме c2.chr идентифицированный пик 2 ссылается на компонент 8, которого нет в методе");
}

TEST_F(LineDetFailure, AMixtureOfTheMethodThatNoSettingNames)
{
    WriteMixtures();
    SelectStandardSet([this](int level, int k, tools::ChromatogramDescription& chrom) {
        // The first calibration of level 5 names other.grd, which no setting holds and which is
        // never written.
        if (level == 4 && k == 0) chrom.Method.GsoPaths[0] = folder_.Dir() + "other.grd";
    });
    ExpectFailure("В настройках не указан файл ГСО other.grd");
}

TEST_F(LineDet, OutOfContractSelectionsAndComponentsStaySafe)
{
    // Hydrogen sulphide at 0.001 goes into each mixture and, with response 0, into each method as
    // component 3.
    WriteMixtures([](int, tools::MixtureDescription& mixture) { mixture.Records.push_back({"Сероводород", 0.001, 0}); });
    // A selection count past the stored selection and a component without a
    // group code of method C: no crash, no row judged on missing data.
    SelectStandardSet([](int, int, tools::ChromatogramDescription& chrom) {
        tools::MethodComponentDescription component;
        component.Name = "Сероводород";
        tools::MethodPointDescription point;
        point.Conc = 0.001;
        point.Response = 0;
        component.Points.push_back(point);
        chrom.Method.Components.push_back(component);
        chrom.Idents.push_back({.Conc = 0.001, .Detector = 0, .PeakIndex = 3, .ComponentId = 3});
    });
    // A count of 150 over a page of 100 items whose entries 25 to 99 all point to item 0; the
    // report holds 100 chromatograms.
    core::SetStoredSelectionCount(instrument_, 5, 150);
    page.captions.resize(100, " c1.chr");
    for (std::size_t k = 25; k < 100; ++k) core::SetStoredSelectionEntry(instrument_, 5, k, 0);
    ASSERT_TRUE(Run()) << ErrorBox();
    EXPECT_EQ(std::int32_t{ReportHeader().ChromCount}, 100);
    const Row sulphide = ReportRow(3);
    // The added component's row is not judged: " -" with no flag.
    EXPECT_EQ(Text(sulphide.Correlation), " -");
    EXPECT_EQ(sulphide.CorrelationFlag, 0);
}

}  // namespace
}  // namespace korvel::engines
