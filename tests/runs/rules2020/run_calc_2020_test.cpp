/*
 * Tests the 2020-rules composition run against a fixture of two natural-gas chromatograms and the
 * calibration gas files they name. Each test sets the instrument and program settings, writes the
 * chromatograms through Chromatograms, and runs RunCalc_2020. The run uses either the real
 * Calculate2020 or a wrapper built by Changed, which edits the report the calculation wrote before
 * the run goes on to read it. The tests then read the page report stream back through
 * ReportCalc2020Positions and check header fields, component rows, property pairs, result lists,
 * the archive record and the verdict. One test repeats the run in a death-test child process under
 * a file-size limit.
 */
#include "runs/rules2020/run_calc_2020.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <functional>

#include "korvel/property_records.h"
#include "korvel/report_calc_2020.h"
#include "reports/report_variables.h"
#include "run_fixture.h"

namespace korvel::test {
namespace {

using runs::RunResult;

// A natural gas of the 2020 rules: two chromatograms whose components are
// calibrated on ten points (method C) or three (A, B), and the calibration
// gases 1..3 in the instrument's calibration folder.
class Calc2020Test : public RunTest {
protected:
    // The settings are left ready for method C: three calibration gas files exist, and TypeCalc is
    // 4. Tests for methods A and B call Method(2) or Method(3) before they write chromatograms.
    Calc2020Test()
    {
        // Archiving starts off. The automatic tests switch it on themselves, together with a fresh
        // ArchiveRecord.
        common_.ArchAuto = 0;
        common_.PressCalc = 101.325;
        for (int g = 1; g <= 3; ++g)
            WriteGasFile("Grads/Grad1/gso" + std::to_string(g) + ".grd", Mixture(NaturalGasMixture()));
        Method(4);
    }

    // Must come before Chromatograms, which reads program_.TypeCalc to choose the number of points
    // and whether gso3.grd is named. Type 2 is written to the header as method 0 and type 3 as
    // method 1.
    void Method(std::uint8_t typeCalc) { SetTypeCalc(typeCalc); }

    void WriteGasFile(const std::string& name, const tools::MixtureDescription& mixture) { WriteGas(name, mixture); }

    // The chromatograms of the run, interactive or automatic, changed by `change`.
    std::vector<std::string> Chromatograms(bool automatic,
                                           const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        // The two files are written as c1.chr and c2.chr and returned in that order, so paths[1]
        // is always the second chromatogram.
        std::vector<std::string> paths;
        // Cleared so that a test calling this inside a loop selects only the two chromatograms
        // just written.
        list_.Items.clear();
        // For example, TypeCalc 4 gives every peak 10 calibration points, and types 2 or 3 give 3
        // points.
        const int points = program_.TypeCalc == 4 ? 10 : 3;
        for (int k = 0; k < 2; ++k) {
            std::vector<PeakSpec> peaks = NaturalGasPeaks();
            for (PeakSpec& peak : peaks) peak.points = points;
            tools::ChromatogramDescription chrom = Chromatogram(peaks, "gso1.grd", program_.TypeCalc);
            chrom.Method.GsoPaths[1] = "gso2.grd";
            // Only method C names a third calibration gas. The page header then reports GasCount
            // 3, while methods A and B report 1.
            if (program_.TypeCalc == 4) chrom.Method.GsoPaths[2] = "gso3.grd";
            // The times differ by one, so the header's ChromDateTime shows which chromatogram
            // landed in which slot: 45100 and 45101.
            chrom.Header.AnalysisTime = 45100 + k;
            chrom.Header.DosingTemperature = 20.04;
            chrom.Header.DosingPressure = 101.325;
            // Runs after every default has been set, so a test can override the peaks, the
            // method's points or the gas paths of either chromatogram. k is 0 or 1.
            if (change) change(k, chrom);
            const std::string name = "c" + std::to_string(k + 1) + ".chr";
            paths.push_back(WriteChrom(name, chrom));
            list_.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        if (automatic) {
            // In automatic mode the run takes the paths from AutoRun. The page list and the folder
            // selection are left untouched.
            AutoRun(paths);
        } else {
            program_.AutoMode = false;
            // The page list holds the address of list_, so the fixture must outlive every run that
            // reads it.
            context_.PageLists[0] = &list_;
            // The folder text is stored in cp1251, the same encoding as every other text field
            // these tests compare.
            SetFieldText(instrument_.FolderCalc, Utf8ToCp1251(folder_.Path().string()));
            // Both list items are selected, in file order: index 0 is c1.chr and index 1 is
            // c2.chr.
            instrument_.SelCountCalc = 2;
            instrument_.SelCalc[0] = 0;
            instrument_.SelCalc[1] = 1;
        }
        return paths;
    }

    // With no argument the run uses the real calculation. Tests pass Changed(...) or their own
    // lambda to watch or alter what the calculation gets and writes.
    RunResult Run(const runs::Calculation2020& calculation = runs::Calculate2020)
    {
        return runs::RunCalc_2020(context_, calculation);
    }

    INFORM_REPORT_CALC_2020 PageHeader() const
    {
        INFORM_REPORT_CALC_2020 header{};
        // A failed read is recorded without stopping the test, and the zeroed header is returned,
        // so later checks fail visibly.
        EXPECT_TRUE(program_.ReportStreamCalc->ReadRecord(0, header));
        return header;
    }

    const std::vector<std::string>& Lines(runs::ResultList list) const { return context_.Results.Lines(list); }

    // The page list the interactive runs read their chromatogram captions from.
    core::ChromList list_;
};


// Literals are written in UTF-8, while the report fields and result lists hold cp1251 text.
std::string Text(const char* utf8) { return Utf8ToCp1251(utf8); }

// The real calculation, then `change` on the report it wrote.
runs::Calculation2020 Changed(const std::function<void(TYPE_DATA_ALL_DLL&, INFORM_REPORT_CALC_2020&, MemoryStream&)>& change)
{
    // change is captured by value because the returned lambda outlives the argument. The header is
    // read after the real calculation, handed to change and written back at record 0 last. Edits
    // change makes to the header therefore persist, but anything it writes to record 0 directly is
    // overwritten. If record 0 cannot be read, ASSERT_TRUE returns from the lambda without calling
    // change.
    return [change](runs::RunContext& context, TYPE_DATA_ALL_DLL& record, TYPE_OTHER_GRAD& grad, std::uint8_t passport) {
        runs::Calculate2020(context, record, grad, passport);
        INFORM_REPORT_CALC_2020 header{};
        ASSERT_TRUE(record.ReportStream->ReadRecord(0, header));
        change(record, header, *record.ReportStream);
        record.ReportStream->WriteRecord(0, header);
    };
}

// The component row i and the first property pair of a report stream.
INFORM_REPORT_CALC_2020_ONECOMP Row(const MemoryStream& stream, int i)
{
    INFORM_REPORT_CALC_2020 header{};
    EXPECT_TRUE(stream.ReadRecord(0, header));
    INFORM_REPORT_CALC_2020_ONECOMP row{};
    // Row offsets depend on the header's counts, so the position is always derived from the header
    // of the same stream.
    EXPECT_TRUE(stream.ReadRecord(ReportCalc2020Positions::Of(header).ComponentRow(i), row));
    return row;
}

TEST_F(Calc2020Test, MethodCFromFixtureChromatogramsGivesListsVerdictAndPageReport)
{
    // FireCalc 3 and Mesur 1 yield the combustion and metering temperatures of 20 and 15 checked
    // at the end of this test.
    instrument_.FireCalc = 3;
    instrument_.Mesur = 1;
    Chromatograms(false);
    ASSERT_EQ(Run(), runs::rr_POSITIVE) << ErrorUtf8();

    const std::vector<std::string>& comp = Lines(runs::ResultList::Comp);
    ASSERT_EQ(comp.size(), 3u);
    // The component line starts with a space before the name. rfind with position 0 checks only
    // for a prefix.
    EXPECT_EQ(comp[0].rfind(Text(" Метан; ") , 0), 0u) << comp[0];
    // " name; mean; ±U; difference; limit; relative U": the uncertainty carries its sign.
    EXPECT_NE(comp[1].find("; \xB1"), std::string::npos) << comp[1];
    const std::vector<std::string>& param = Lines(runs::ResultList::ParamGas);
    ASSERT_EQ(param.size(), 12u);
    // Every gas parameter line ends in two empty fields in this setting.
    for (const std::string& line : param) EXPECT_EQ(line.substr(line.size() - 4), "; ; ") << line;
    EXPECT_EQ(param[0].rfind(Text(" Молярная масса, г/моль; ")), 0u);
    EXPECT_EQ(context_.Results.RowFlag(2, 0), 0);

    const INFORM_REPORT_CALC_2020 header = PageHeader();
    // With passport 0 the page stream ends right after the block ZeroBlock(1). The passport tests
    // expect ZeroBlock(4) instead.
    EXPECT_EQ(program_.ReportStreamCalc->Size(), ReportCalc2020Positions::Of(header).ZeroBlock(1) + sizeof(INFORM_REPORT_CALC_ZERO));
    EXPECT_EQ(int{header.GasCount}, 3);
    EXPECT_EQ(FieldText(header.Version), "2.1.7.1");
    EXPECT_EQ(header.Data2021, 1);
    // 20.04 is written with a comma and one decimal, while the pressure keeps its three decimals.
    EXPECT_EQ(FieldText(header.DosingTemperatureText[0]), "20,0");
    EXPECT_EQ(FieldText(header.DosingPressureText[1]), "101,325");
    EXPECT_EQ(FieldText(header.GsoFileName[0]), "gso1.grd");
    EXPECT_EQ(FieldText(header.GsoFileName[2]), "gso3.grd");
    // Slot 3 stays empty because only three calibration gases are named.
    EXPECT_EQ(FieldText(header.GsoFileName[3]), "");
    EXPECT_EQ(FieldText(header.ChromPath[1]), Utf8ToCp1251(folder_.Dir() + "c2.chr"));
    EXPECT_EQ(double{header.ChromDateTime[0]}, 45100);
    EXPECT_EQ(double{header.ChromDateTime[1]}, 45101);
    EXPECT_EQ(header.GradChromCount, 0);
    EXPECT_EQ(FieldText(header.GradChromName[9]), "grad10.chr");
    EXPECT_EQ(FieldText(header.RemarkGradCount), "");
    EXPECT_EQ(double{header.CombustionTemperature}, 20);
    EXPECT_EQ(double{header.MeteringTemperature}, 15);
    EXPECT_EQ(double{header.ReferencePressure}, 101.325);
    EXPECT_EQ(header.Passport, 0);
}

TEST_F(Calc2020Test, MethodsAAndBRunOnTheirEngines)
{
    // The same fixture is rerun for both types. Comp is cleared each time so that its size
    // reflects only the current run.
    for (std::uint8_t typeCalc : {2, 3}) {
        SCOPED_TRACE(typeCalc);
        Method(typeCalc);
        Chromatograms(false);
        context_.Results.Clear(runs::ResultList::Comp);
        const RunResult result = Run();
        ASSERT_NE(result, runs::rr_FAILED) << ErrorUtf8();
        const INFORM_REPORT_CALC_2020 header = PageHeader();
        EXPECT_EQ(int{header.GasCount}, 1);
        // For example, type 2 gives Method 0 and type 3 gives Method 1.
        EXPECT_EQ(header.Method, typeCalc - 2);
        EXPECT_EQ(header.GradChromCount, 3);
        EXPECT_EQ(FieldText(header.GradChromName[2]), "grad3.chr");
        EXPECT_EQ(Lines(runs::ResultList::Comp).size(), 3u);
    }
}

TEST_F(Calc2020Test, TheGasCountFollowsTheNamedGasesUpToTheFirstGap)
{
    // Slot 3 is left empty and slot 4 is named, so the gas list has a gap.
    Chromatograms(false, [](int, auto& c) { c.Method.GsoPaths[4] = "gso5.grd"; });
    std::int32_t gsoCount = 0;
    ASSERT_NE(Run([&](runs::RunContext& context, TYPE_DATA_ALL_DLL& record, TYPE_OTHER_GRAD& grad, std::uint8_t passport) {
                  // Records the count the run hands to the calculation before the real calculation
                  // proceeds.
                  gsoCount = grad.GsoCount;
                  runs::Calculate2020(context, record, grad, passport);
              }),
              runs::rr_FAILED)
        << ErrorUtf8();
    // The count stops at the gap: gso1 to gso3 give 3, and gso5 is not counted even though the
    // header still shows its name in slot 4.
    EXPECT_EQ(gsoCount, 3);
    const INFORM_REPORT_CALC_2020 header = PageHeader();
    EXPECT_EQ(FieldText(header.GsoFileName[3]), "");
    EXPECT_EQ(FieldText(header.GsoFileName[4]), "gso5.grd");
}

TEST_F(Calc2020Test, OnlyACompressibilityBelowPointNineGivesTheRealGasRemark)
{
    const std::string remark = Text("Значения обьемной теплоты сгорания, плотности,относительной плотности и числа Воббе "
                                    "для реального газа не достоверны");
    // Only a value strictly below 0,9 that is fully numeric brings the remark. 0,9 itself, zero,
    // non-numeric text and a number followed by letters all leave it empty.
    const std::pair<const char*, bool> cases[] = {{"0,9", false}, {"0", false}, {"abc", false}, {"0,8abc", false},
                                                  {"0,8999", true}};
    for (const auto& [z, remarked] : cases) {
        SCOPED_TRACE(z);
        Chromatograms(false);
        ASSERT_NE(Run(Changed([z](TYPE_DATA_ALL_DLL&, INFORM_REPORT_CALC_2020& header, MemoryStream& stream) {
                      INFORM_REPORT_PARAMETER_GAS_2021 param{};
                      const std::size_t p0 = ReportCalc2020Positions::Of(header).PropertyPair(0);
                      ASSERT_TRUE(stream.ReadRecord(p0, param));
                      // Slot 1 of property pair 0 is overwritten after the calculation, so the
                      // remark comes from the run's later check of the report, not from the
                      // calculation.
                      SetFieldText(param.Slot[1].Value, z);
                      stream.WriteRecord(p0, param);
                  })),
                  runs::rr_FAILED);
        EXPECT_EQ(FieldText(PageHeader().RemarkLowerBoundA), remarked ? remark : "");
    }
}

TEST_F(Calc2020Test, ReferenceTemperaturesByTheSettings)
{
    struct Case {
        std::uint8_t fireCalc, mesur;
        double combustion, metering;
    };
    // Metering index 4 has no temperature: the field keeps what the calculation wrote.
    for (const Case& test : {Case{4, 4, 25, -7.5}, Case{2, 2, 15.55, 15.55}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(test.fireCalc);
        instrument_.FireCalc = test.fireCalc;
        instrument_.Mesur = test.mesur;
        Chromatograms(false);
        ASSERT_NE(Run(Changed([](TYPE_DATA_ALL_DLL&, INFORM_REPORT_CALC_2020& header, MemoryStream&) {
                      header.MeteringTemperature = -7.5;
                  })),
                  runs::rr_FAILED);
        EXPECT_EQ(double{PageHeader().CombustionTemperature}, test.combustion);
        EXPECT_EQ(double{PageHeader().MeteringTemperature}, test.metering);
    }
}

TEST_F(Calc2020Test, CalibrationRemarksByMethod)
{
    struct Case {
        const char* name;
        std::uint8_t typeCalc;
        std::function<void(int, tools::ChromatogramDescription&)> change;
        const char* different;
        const char* wrongCount;
        RunResult result;
    };
    const char* kDifferent = "Для градуировки компонентов использовались разные градуировочные хроматограммы";
    const std::vector<Case> cases = {
        {"method C: three points named, different names ignored", 4,
         [](int k, auto& c) {
             // Component 1 (Этан) gets three points where method C needs ten, so only that
             // component is named in the count remark. The different chromatogram name in the
             // second file brings no remark in method C.
             c.Method.Components[1].Points.resize(3);
             if (k == 1) c.Method.Components[2].Points[1].ChromName = "other";
         },
         "", "Количество градуировочных хроматограмм не равно десяти для компонентов: Этан", runs::rr_POSITIVE},
        {"method A: a different calibration chromatogram", 2,
         [](int k, auto& c) {
             // Under method A a calibration chromatogram name that differs between the two files
             // gives the different-chromatogram remark with no count remark.
             if (k == 1) c.Method.Components[2].Points[1].ChromName = "other";
         },
         kDifferent, "", runs::rr_POSITIVE},
        {"method A: a component with one point keeps the names before it", 2,
         [](int, auto& c) { c.Method.Components[2].Points.resize(1); }, "",
         "Количество градуировочных хроматограмм не равно трём для компонентов: Азот", runs::rr_POSITIVE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Method(test.typeCalc);
        Chromatograms(false, test.change);
        // Reset so that bit 0x200, checked below, can only have been set by this run.
        program_.CalcFlags = 0;
        EXPECT_EQ(Run(Changed([](TYPE_DATA_ALL_DLL&, INFORM_REPORT_CALC_2020& header, MemoryStream&) {
                      // Only the calibration decides this verdict.
                      SetFieldText(header.RemarkNoNormData, "");
                      // Cleared remarks would otherwise make the verdict negative. The expected
                      // rr_POSITIVE then shows that the calibration remarks alone do not.
                      SetFieldText(header.RemarkOutOfRange, "");
                  })),
                  test.result)
            << ErrorUtf8();
        const INFORM_REPORT_CALC_2020 header = PageHeader();
        EXPECT_EQ(Cp1251ToUtf8(FieldText(header.RemarkDifferentGrad)), test.different);
        EXPECT_EQ(Cp1251ToUtf8(FieldText(header.RemarkGradCount)), test.wrongCount);
        EXPECT_EQ(FieldText(header.RemarkNoCalibration), "");
        // Bit 0x200 is set in each of the three cases, whatever the remarks say.
        EXPECT_EQ(program_.CalcFlags & 0x200u, 0x200u);
    }
}

TEST_F(Calc2020Test, AComponentWithoutCalibrationIsNegativeAndNamedOnce)
{
    // Method B, so each component has three points before the wrapper rewrites the files.
    Method(3);
    Chromatograms(false);
    // The calibration goes missing between the input and the check of the header.
    EXPECT_EQ(Run(Changed([this](TYPE_DATA_ALL_DLL&, INFORM_REPORT_CALC_2020& header, MemoryStream&) {
                  SetFieldText(header.RemarkNoNormData, "");
                  SetFieldText(header.RemarkOutOfRange, "");
                  // The wrapper captures this and rewrites both chromatogram files after the
                  // calculation, with component 1 losing every point. The run's later check finds
                  // no calibration for Этан and names it once, although both files lack it.
                  Chromatograms(false, [](int, auto& c) { c.Method.Components[1].Points.clear(); });
              })),
              runs::rr_NEGATIVE);
    EXPECT_EQ(Cp1251ToUtf8(FieldText(PageHeader().RemarkNoCalibration)), "Отсутствует градуировка для компонентов: Этан");
}

TEST_F(Calc2020Test, TheVerdictByRemarksAndDiscrepancies)
{
    struct Case {
        const char* name;
        bool stream;
        std::function<void(INFORM_REPORT_CALC_2020&, MemoryStream&)> change;
        RunResult result;
    };
    // Sets the discrepancy flag on component row 2 after the calculation, as if the two
    // chromatograms disagreed on that component.
    auto discrepancy = [](INFORM_REPORT_CALC_2020& header, MemoryStream& stream) {
        const std::size_t position = ReportCalc2020Positions::Of(header).ComponentRow(2);
        INFORM_REPORT_CALC_2020_ONECOMP row{};
        ASSERT_TRUE(stream.ReadRecord(position, row));
        row.DiscrepancyFlag = 1;
        stream.WriteRecord(position, row);
    };
    const std::vector<Case> cases = {
        {"nothing wrong", false, [](auto&, auto&) {}, runs::rr_POSITIVE},
        {"no normative data", false, [](auto& h, auto&) { SetFieldText(h.RemarkNoNormData, "x"); }, runs::rr_NEGATIVE},
        {"out of range with its mark", false,
         [](auto& h, auto&) {
             SetFieldText(h.RemarkOutOfRange, "x");
             h.OutOfRange = 1;
         },
         runs::rr_NEGATIVE},
        {"out-of-range text without its mark", false, [](auto& h, auto&) { SetFieldText(h.RemarkOutOfRange, "x"); },
         runs::rr_POSITIVE},
        {"discrepancy of two chromatograms", false, discrepancy, runs::rr_NEGATIVE},
        {"discrepancy on a stream chromatograph", true, discrepancy, runs::rr_POSITIVE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        instrument_.ChromStream = test.stream ? 1 : 0;
        Chromatograms(false);
        EXPECT_EQ(Run(Changed([&](TYPE_DATA_ALL_DLL&, INFORM_REPORT_CALC_2020& header, MemoryStream& stream) {
                      // The wrapper first clears both remarks and the mark, so each case starts
                      // with no remark and no mark before its own change is applied.
                      SetFieldText(header.RemarkNoNormData, "");
                      SetFieldText(header.RemarkOutOfRange, "");
                      header.OutOfRange = 0;
                      test.change(header, stream);
                  })),
                  test.result)
            << ErrorUtf8();
        const INFORM_REPORT_CALC_2020 header = PageHeader();
        EXPECT_EQ(header.ChromStream, test.stream ? 1 : 0);
        // A stream chromatograph runs one chromatogram: one path, one dosing text.
        EXPECT_EQ(FieldText(header.ChromPath[1]).empty(), test.stream);
        EXPECT_EQ(FieldText(header.DosingTemperatureText[1]).empty(), test.stream);
    }
}

TEST_F(Calc2020Test, HeaderTextsOfSampleAndPlace)
{
    // Condition 1 gives the methane text "по анализу". AirCalc 2 gives the air-correction caption
    // with nothing after it.
    instrument_.Condition = 1;
    instrument_.AirCalc = 2;
    Chromatograms(false);
    // 99 characters, so the header shows that the place is cut to its first 85 characters after
    // the caption.
    const std::string place(99, 'p');
    ASSERT_NE(Run(Changed([&](TYPE_DATA_ALL_DLL& record, INFORM_REPORT_CALC_2020&, MemoryStream&) {
                  SetFieldText(record.PlaceProba, place);
                  SetFieldText(record.Proba, "s1");
              })),
              runs::rr_FAILED);
    const INFORM_REPORT_CALC_2020 header = PageHeader();
    EXPECT_EQ(FieldText(header.PlaceText), Text("Место отбора: ") + place.substr(0, 85));
    EXPECT_EQ(FieldText(header.SampleText), Text("Проба: s1"));
    EXPECT_EQ(FieldText(header.AirCorrectionText), Text("Коррекция по воздуху: "));
    EXPECT_EQ(FieldText(header.MethaneMethodText), Text("Способ определения доли метана: по анализу"));
}

TEST_F(Calc2020Test, AFailedInputLeavesThePassportAndThePageReportAlone)
{
    instrument_.Passport = 2;
    // Raising the first component to 80 pushes the sum out of range, so the input check fails
    // before any calculation.
    Chromatograms(false, [](int, auto& c) { c.Idents[0].Conc = 80; });  // sum out of range
    // Three bytes of earlier content. Their surviving size proves the failed run neither cleared
    // nor rewrote the page report.
    program_.ReportStreamCalc->Write("old", 3);
    bool calculated = false;
    // The lambda never runs: the input failure ends the run before it calls the calculation.
    EXPECT_EQ(Run([&](auto&, auto&, auto&, std::uint8_t) { calculated = true; }), runs::rr_FAILED);
    EXPECT_FALSE(calculated);
    EXPECT_EQ(instrument_.Passport, 2);
    // Bit 0x10 is the flag this input failure sets.
    EXPECT_EQ(program_.CalcFlags & 0x10u, 0x10u);
    EXPECT_EQ(program_.ReportStreamCalc->Size(), 3u);
}

TEST_F(Calc2020Test, AnAutomaticRunStoresItsReportInBothChromatogramsAndFillsTheArchiveValues)
{
    const std::vector<std::string> paths = Chromatograms(true);
    program_.AfterAnalysis = true;
    common_.ArchAuto = 1;
    program_.ArchiveRecord = std::make_unique<INFORM_ARCHIVE>();
    // An automatic run leaves the result lists alone, so this line is the only one expected
    // afterwards.
    context_.Results.AddLine(runs::ResultList::Comp, "kept");
    ASSERT_EQ(Run(), runs::rr_POSITIVE) << ErrorUtf8();
    EXPECT_EQ(Lines(runs::ResultList::Comp), std::vector<std::string>{"kept"});
    for (int k = 0; k < 2; ++k) {
        core::Chromatogram chrom(context_.Method);
        // Each chromatogram is read back with the run's method and freed before the next one.
        ASSERT_TRUE(chrom.ReadChromatogram(paths[static_cast<std::size_t>(k)]));
        const std::string report(chrom.ChromReport.begin(), chrom.ChromReport.end());
        // The stored report is RTF text.
        EXPECT_EQ(report.rfind("{\\rtf1", 0), 0u);
        // Each file links to the other: c1 names c2 and c2 names c1.
        EXPECT_EQ(FieldText(chrom.ChromHeader->LinkedNames[0]), Utf8ToCp1251(paths[k == 0 ? 1 : 0]));
        EXPECT_EQ(chrom.ChromHeader->IsAddAnalysis, 0);
        chrom.FreeChromatogram();
    }
    // The archive takes the method's components and the report's fractions.
    const INFORM_ARCHIVE& archive = *program_.ArchiveRecord;
    EXPECT_EQ(archive.ValuesFilled, 1);
    // 13 value rows, with row 2 holding Азот and the molar-fraction text of report row 2.
    EXPECT_EQ(int{archive.ValueRowCount}, 13);
    EXPECT_EQ(FieldText(archive.ValueName[2]), Text("Азот"));
    EXPECT_EQ(FieldText(archive.Value[2]), FieldText(Row(*program_.ReportStreamCalc, 2).MolarText));
    EXPECT_EQ(FieldText(archive.PlaceText), "");
    // The stored report renders every calibration gas of the run.
    const reports::ReportVariables& variables = reports::ProgramReportVariables();
    // The first three calibration mixtures are copied into the report variables, and every later
    // one is not.
    for (std::size_t g = 0; g < variables.GradMix.size(); ++g) EXPECT_EQ(variables.GradMix[g].copied, g < 3 ? 5 : 0) << g;
}

TEST_F(Calc2020Test, AtMostTenCalibrationChromatogramsOfAComponentAreKept)
{
    Chromatograms(false, [](int, auto& c) {
        // Each component gets two extra points, copies of its first, beyond the ten of method C.
        for (auto& component : c.Method.Components)
            for (int j = 10; j < 12; ++j) component.Points.push_back(component.Points[0]);
    });
    ASSERT_NE(Run(), runs::rr_FAILED) << ErrorUtf8();
    const INFORM_REPORT_CALC_2020 header = PageHeader();
    // Only ten calibration chromatogram names fit. Name 10 stays empty, and every component is
    // named in the count remark.
    EXPECT_EQ(FieldText(header.GradChromName[9]), "grad10.chr");
    EXPECT_EQ(FieldText(header.GradChromName[10]), "");
    EXPECT_EQ(Cp1251ToUtf8(FieldText(header.RemarkGradCount)),
              "Количество градуировочных хроматограмм не равно десяти для компонентов: Метан, Этан, Азот");
}

// Runs the composition while files may not grow beyond `limit` bytes and
// exits with 0 when the run failed on the second chromatogram as it should:
// no archive values, the passport given back, the page holding the passport report.
void RunWithFileLimit(runs::RunContext& context, std::size_t limit)
{
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // process. The run can then report the failure itself.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize{limit, limit};
    // The limit applies to this process only. EXPECT_EXIT runs the function in a child process, so
    // the test process is unaffected.
    setrlimit(RLIMIT_FSIZE, &fileSize);
    const RunResult result = runs::RunCalc_2020(context);
    const core::Program& program = context.Program;
    INFORM_REPORT_CALC_2020 header{};
    program.ReportStreamCalc->ReadRecord(0, header);
    const std::size_t passportSize =
        ReportCalc2020Positions::Of(header).ZeroBlock(4) + sizeof(INFORM_REPORT_CALC_ZERO);
    // Each condition must hold: a failed run, flag bit 0x2, the error naming c2.chr, no archive
    // values, the passport setting back at 1, and the page size.
    const bool expected = result == runs::rr_FAILED && (program.CalcFlags & 0x2u) != 0 &&
                          program.ErrorText == Utf8ToCp1251("Ошибка записи расчета в хроматограмму c2.chr") &&
                          program.ArchiveRecord->ValuesFilled == 0 && context.Instrument().Passport == 1 &&
                          program.ReportStreamCalc->Size() == passportSize;
    // The outcome leaves the child only as its exit status, and _Exit ends the child without
    // running destructors or exit handlers.
    std::_Exit(expected ? 0 : 1);
}

TEST_F(Calc2020Test, AFailedSecondWriteFailsTheRunButThePageGetsThePassportReport)
{
    Chromatograms(true, [](int k, auto& c) {
        // More signal points make c2.chr the larger file.
        if (k == 1) c.SignalPoints = 50000;  // the second file is the larger one
    });
    program_.AfterAnalysis = true;
    common_.ArchAuto = 1;
    instrument_.Passport = 1;
    program_.ArchiveRecord = std::make_unique<INFORM_ARCHIVE>();
    // The limit equals the current size of the second file, so any growth of c2.chr when the
    // report is stored fails.
    const std::size_t limit = std::filesystem::file_size(program_.AutoChromFiles[1]);
    EXPECT_EXIT(RunWithFileLimit(context_, limit), ::testing::ExitedWithCode(0), "");
}

// The property pair at `position` of the page's report.
std::pair<INFORM_REPORT_PARAMETER_GAS_2021, INFORM_REPORT_PARAMETER_GAS_KCAL_2021> Pair(const MemoryStream& stream,
                                                                                     std::size_t position)
{
    // A property pair is the gas record followed directly by its kcal record.
    std::pair<INFORM_REPORT_PARAMETER_GAS_2021, INFORM_REPORT_PARAMETER_GAS_KCAL_2021> pair{};
    EXPECT_TRUE(stream.ReadRecord(position, pair.first));
    EXPECT_TRUE(stream.ReadRecord(position + sizeof pair.first, pair.second));
    return pair;
}

// Whether every uncertainty of the kcal slots that holds a number carries the sign.
bool KcalSigned(const INFORM_REPORT_PARAMETER_GAS_KCAL_2021& kcal, bool expected)
{
    // Counts the slots that hold a number, so an all-empty kcal block returns false rather than
    // passing without any check.
    int numbers = 0;
    for (const PropertySlot& slot : kcal.Slot) {
        const std::string_view text = FieldText(slot.Uncertainty);
        // Empty slots and slots containing " -" have no number to sign and are skipped.
        if (text.empty() || text.find(" -") != std::string_view::npos) continue;
        ++numbers;
        // A numbered slot whose first byte being the sign byte disagrees with expected fails at
        // once.
        if ((text[0] == '\xB1') != expected) return false;
    }
    return numbers > 0;
}

TEST_F(Calc2020Test, Passport1ChangesOnlyThePagesReport)
{
    instrument_.FireCalc = 3;
    instrument_.Mesur = 1;
    struct Outcome {
        RunResult result;
        std::vector<std::string> comp, param;
        std::vector<std::uint8_t> archive;
        MemoryStream page;
    };
    // Each call writes new chromatograms and a new archive record, so the two passport settings
    // run from identical input.
    auto run = [this](std::uint8_t passport, bool automatic) {
        instrument_.Passport = passport;
        Chromatograms(automatic);
        program_.AfterAnalysis = automatic;
        common_.ArchAuto = 1;
        program_.ArchiveRecord = std::make_unique<INFORM_ARCHIVE>();
        Outcome outcome;
        // The wrapper flags component row 0 after the calculation. Only the passport report
        // changes how that row's name is printed.
        outcome.result = Run(Changed([](TYPE_DATA_ALL_DLL&, INFORM_REPORT_CALC_2020&, MemoryStream& stream) {
            // A flagged first row: printed with a star in an interactive passport.
            INFORM_REPORT_CALC_2020 header{};
            stream.ReadRecord(0, header);
            INFORM_REPORT_CALC_2020_ONECOMP row{};
            stream.ReadRecord(ReportCalc2020Positions::Of(header).ComponentRow(0), row);
            row.RangeFlag = 1;
            stream.WriteRecord(ReportCalc2020Positions::Of(header).ComponentRow(0), row);
        }));
        outcome.comp = Lines(runs::ResultList::Comp);
        outcome.param = Lines(runs::ResultList::ParamGas);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(program_.ArchiveRecord.get());
        // The archive is compared byte for byte between the ordinary run and the passport run.
        outcome.archive.assign(bytes, bytes + sizeof(INFORM_ARCHIVE));
        // Copied because the next call overwrites the page stream.
        outcome.page = *program_.ReportStreamCalc;
        // The run gives the passport setting back unchanged.
        EXPECT_EQ(instrument_.Passport, passport);
        return outcome;
    };
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        const Outcome ordinary = run(0, automatic);
        const Outcome passport = run(1, automatic);
        EXPECT_EQ(passport.result, ordinary.result);
        EXPECT_EQ(passport.comp, ordinary.comp);
        EXPECT_EQ(passport.param, ordinary.param);
        EXPECT_EQ(passport.archive, ordinary.archive);
        INFORM_REPORT_CALC_2020 header{};
        ASSERT_TRUE(passport.page.ReadRecord(0, header));
        const ReportCalc2020Positions positions = ReportCalc2020Positions::Of(header);
        EXPECT_EQ(passport.page.Size(), positions.ZeroBlock(4) + sizeof(INFORM_REPORT_CALC_ZERO));
        EXPECT_EQ(header.Passport, 1);
        const std::string name = std::string(FieldText(Row(passport.page, 0).Name));
        // In an interactive run the passport rows keep a leading space and add a star to the
        // flagged row. In an automatic run the names stand bare.
        EXPECT_EQ(name, automatic ? Text("Метан") : Text(" Метан*"));
        EXPECT_EQ(FieldText(Row(passport.page, 1).Name), automatic ? Text("Этан") : Text(" Этан"));
        EXPECT_EQ(FieldText(Row(passport.page, 1).UncText)[0], '\xB1');
    }
}

TEST_F(Calc2020Test, Passport3SignsItsKcalSlotsByTheKcalSwitch)
{
    instrument_.FireCalc = 3;
    instrument_.Mesur = 1;
    instrument_.Passport = 3;
    for (std::uint8_t kcalOn : {0, 1}) {
        SCOPED_TRACE(kcalOn);
        instrument_.KCalCalc = kcalOn;
        Chromatograms(false);
        ASSERT_NE(Run(), runs::rr_FAILED) << ErrorUtf8();
        // The kcal switch adds four gas parameter lines: 16 instead of 12.
        EXPECT_EQ(Lines(runs::ResultList::ParamGas).size(), kcalOn ? 16u : 12u);
        INFORM_REPORT_CALC_2020 header{};
        ASSERT_TRUE(program_.ReportStreamCalc->ReadRecord(0, header));
        const ReportCalc2020Positions positions = ReportCalc2020Positions::Of(header);
        // Pairs 1 to 3 are checked. The kcal record carries the switch, and its numbered
        // uncertainties carry the sign only when the switch is on.
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE(s);
            const auto [param, kcal] = Pair(*program_.ReportStreamCalc, positions.PropertyPair(s));
            EXPECT_EQ(kcal.OptionKCal, kcalOn);
            EXPECT_TRUE(KcalSigned(kcal, kcalOn != 0));
            // The first gas uncertainty carries the sign whichever way the switch is set.
            EXPECT_EQ(FieldText(param.Slot[0].Uncertainty)[0], '\xB1');
        }
    }
}

TEST_F(Calc2020Test, Passport4ReordersThePagesRowsAndTakesTheSettingsNumbers)
{
    Method(3);
    instrument_.Passport = 4;
    // These setting texts replace the sample number 99 of the chromatograms in the passport
    // header.
    SetFieldText(instrument_.NumProba, "N-17");
    SetFieldText(instrument_.NumPassport, "P-5");
    Chromatograms(false, [](int, auto& c) {
        c.Header.SampleNumber = 99;
        // The three peaks rotate by two, so the third, Азот, comes first in the chromatograms.
        std::rotate(c.Idents.begin(), c.Idents.begin() + 2, c.Idents.end());  // nitrogen first
    });
    ASSERT_NE(Run(), runs::rr_FAILED) << ErrorUtf8();
    // The lists keep the calculation's order; the report takes the customer's.
    EXPECT_EQ(Lines(runs::ResultList::Comp)[0].rfind(Text(" Азот;"), 0), 0u);
    const std::vector<std::string> expected = {Text("Метан"), Text("Этан"), Text("Азот")};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FieldText(Row(*program_.ReportStreamCalc, i).Name), expected[static_cast<std::size_t>(i)]);
    const INFORM_REPORT_CALC_2020 header = PageHeader();
    EXPECT_EQ(FieldText(header.SampleNumber), "N-17");
    EXPECT_EQ(FieldText(header.SampleSeries), "P-5");
    EXPECT_EQ(header.Passport, 4);
}

TEST_F(Calc2020Test, Passport5SignsThePairAfterItsTable)
{
    instrument_.Passport = 5;
    // Grad 1 and KCalCalc 1 are expected back as the options of the passport pair.
    instrument_.Grad = 1;
    instrument_.KCalCalc = 1;
    Chromatograms(false);
    std::uint8_t passportSeen = 0;
    ASSERT_NE(Run([&](runs::RunContext& context, TYPE_DATA_ALL_DLL& record, TYPE_OTHER_GRAD& grad, std::uint8_t passport) {
                  passportSeen = passport;
                  // The passport value the run passes (5) is recorded, but the calculation is made
                  // with 0. The wrapper then builds the passport part itself.
                  runs::Calculate2020(context, record, grad, 0);
                  // A passport table of no rows and an unmarked pair after it.
                  MemoryStream& stream = *record.ReportStream;
                  INFORM_REPORT_CALC_2020 header{};
                  ASSERT_TRUE(stream.ReadRecord(0, header));
                  const ReportCalc2020Positions positions = ReportCalc2020Positions::Of(header);
                  const auto pair = Pair(stream, positions.PropertyPair(0));
                  // The stream is cut at the passport block and filled with a table of no rows,
                  // followed by an unsigned copy of property pair 0. The run's own pass over this
                  // pair is then visible.
                  stream.SetSize(positions.PassportBlock());
                  const INFORM_REPORT_CALC_2020_PASSPORT table{};
                  stream.WriteRecord(positions.PassportBlock(), table);
                  stream.WriteRecord(positions.PassportPair(0), pair.first);
                  stream.WriteRecord(positions.PassportPair(0) + sizeof pair.first, pair.second);
              }),
              runs::rr_FAILED)
        << ErrorUtf8();
    EXPECT_EQ(passportSeen, 5);
    INFORM_REPORT_CALC_2020 header = PageHeader();
    const ReportCalc2020Positions positions = ReportCalc2020Positions::Of(header);
    // For a table of no rows the passport pair sits 1633 + 1504 bytes after property pair 0.
    EXPECT_EQ(positions.PassportPair(0), positions.PropertyPair(0) + 1633 + 1504);
    const auto [param, kcal] = Pair(*program_.ReportStreamCalc, positions.PassportPair(0));
    EXPECT_EQ(kcal.OptionGrad, 1);
    EXPECT_EQ(kcal.OptionKCal, 1);
    // The run adds the sign byte to the copied uncertainty. The byte after it matches the second
    // byte of the page's own pair 0.
    EXPECT_EQ(FieldText(param.Slot[0].Uncertainty)[0], '\xB1');
    EXPECT_EQ(FieldText(param.Slot[0].Uncertainty)[1], FieldText(Pair(*program_.ReportStreamCalc, positions.PropertyPair(0)).first.Slot[0].Uncertainty)[1]);
}

}  // namespace
}  // namespace korvel::test
