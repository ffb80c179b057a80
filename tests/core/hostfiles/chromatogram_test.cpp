// Host chromatograms: reading every block, replacing the file whole, refusing
// files whose header does not fit their bytes, and letting go.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <functional>

#include "core/hostfiles/chromatogram.h"
#include "host_file_fixtures.h"
#include "packed_copy.h"
#include "plain_user.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
using tools::Bytes;
using tools::ChromatogramDescription;

class ChromatogramFile : public ::testing::Test {
protected:
    const std::string& Write(const Bytes& bytes)
    {
        WriteBytes(path_, bytes);
        return path_;
    }
    const std::string& Write(const ChromatogramDescription& description) { return Write(tools::ChromatogramBytes(description)); }
    Bytes FileBytes() const { return ReadBytes(path_); }
    void ExpectNothingInHand() const
    {
        EXPECT_EQ(chrom_.ChromHeader, nullptr);
        EXPECT_EQ(chrom_.ChromFileHandle(), -1);
        EXPECT_TRUE(method_.MethodBlock().empty());
        EXPECT_EQ(method_.MethodHeader, nullptr);
        for (const auto* block : {&chrom_.ChromReport, &chrom_.ChromPeaks, &chrom_.ChromIdentPeaks, &chrom_.ChromGroups,
                                  &chrom_.ChromExtras, &chrom_.ChromTail})
            EXPECT_TRUE(block->empty());
    }

    TempFolder folder_;
    std::string path_ = folder_.Dir() + "analysis.chr";
    MethodFile method_;
    Chromatogram chrom_{method_};
};

TEST_F(ChromatogramFile, ReadsTheHeaderAndEveryBlock)
{
    const ChromatogramDescription description = NaturalGasChromatogram();
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(description)));
    const INFORM_CHROM& header = *chrom_.ChromHeader;
    EXPECT_EQ(FieldText(header.Sample), Utf8ToCp1251("Природный газ"));
    EXPECT_EQ(Copy(header.DosingPressure), 101.325);
    EXPECT_EQ(Copy(header.MethodSize), static_cast<std::int32_t>(tools::MethodFileBytes(description.Method).size()));
    EXPECT_GE(chrom_.ChromFileHandle(), 0);

    EXPECT_EQ(std::string(chrom_.ChromReport.begin(), chrom_.ChromReport.end()), description.Report);
    // The table of detector 3 follows that of detector 0.
    EXPECT_EQ(chrom_.ChromPeaks.size(), 5u * description.PeakSize);
    EXPECT_EQ(Copy(chrom_.Peak(1)->Response), 2070.0);
    EXPECT_EQ(Copy(chrom_.Peak(2)->Response), 576.0);
    EXPECT_EQ(chrom_.Peak(5), nullptr);
    ASSERT_NE(chrom_.IdentPeak(3), nullptr);
    EXPECT_EQ(Copy(chrom_.IdentPeak(3)->Conc), 0.3);
    EXPECT_EQ(chrom_.IdentPeak(3)->Detector, 3);
    EXPECT_EQ(Copy(chrom_.IdentPeak(3)->PeakIndex), 1);
    EXPECT_EQ(Copy(chrom_.IdentPeak(3)->ComponentId), 3);
    EXPECT_EQ(chrom_.IdentPeak(4), nullptr);
    EXPECT_EQ(chrom_.ChromGroups.size(), 2u * description.GroupSize);
    EXPECT_EQ(chrom_.ChromExtras.size(), 4u * description.ExtraSize);
    EXPECT_EQ(chrom_.ChromTail.size(), 3u * description.TailSize);

    // The method navigation works on the chromatogram's method block.
    ASSERT_EQ(method_.MethodFileAccess(mo_COMPONENT, 3), 1);
    EXPECT_EQ(FieldText(method_.MethodComp->Name), Utf8ToCp1251("Диоксид углерода"));
    ASSERT_EQ(method_.MethodFileAccess(mo_POINT, 0, 1), 1);
    EXPECT_EQ(method_.MethodPoint->Excluded, 1);
    EXPECT_EQ(FieldText(method_.MethodHeader->GsoPath1), "Grads/Grad1/natural_gas.grd");
}

TEST_F(ChromatogramFile, ReadAndWrittenBackUnchangedIsTheSameFile)
{
    struct Case {
        const char* name;
        std::function<void(ChromatogramDescription&)> change;
    };
    const Case cases[] = {
        {"every kind of block", [](ChromatogramDescription&) {}},
        {"no report, no signal",
         [](ChromatogramDescription& s) {
             s.Report.clear();
             s.SignalPoints = 0;
         }},
        {"stored header longer than the record", [](ChromatogramDescription& s) { s.HeaderSize = 12500; }},
        {"stored header shorter than the record", [](ChromatogramDescription& s) { s.HeaderSize = 11000; }},
        {"detector off with peaks counted", [](ChromatogramDescription& s) { s.Detectors[5] = {false, {1.0, 2.0}}; }},
        {"extras on without identified components", [](ChromatogramDescription& s) { s.Idents.clear(); }},
        {"old bytes behind the last block, which are not kept",
         [](ChromatogramDescription& s) { s.Trailer = "left over"; }},
        {"method of an older host", [](ChromatogramDescription& s) { s.Method.HeaderSize = 17900; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChromatogramDescription description = NaturalGasChromatogram();
        c.change(description);
        const Bytes original = tools::ChromatogramBytes(description);
        ASSERT_TRUE(chrom_.ReadChromatogram(Write(original)));
        EXPECT_TRUE(chrom_.WriteChromatogram(false));
        chrom_.FreeChromatogram();
        description.Trailer.clear();
        EXPECT_EQ(FileBytes(), tools::ChromatogramBytes(description));
    }
}

TEST_F(ChromatogramFile, HoldsAtMostAWholeRecordOfALongerHeader)
{
    ChromatogramDescription description = NaturalGasChromatogram();
    description.HeaderSize = 13000;
    const Bytes original = tools::ChromatogramBytes(description);
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(original)));
    EXPECT_EQ(std::memcmp(chrom_.ChromHeader.get(), original.data(), sizeof(INFORM_CHROM)), 0);
    EXPECT_EQ(std::string(chrom_.ChromReport.begin(), chrom_.ChromReport.end()), description.Report);
}

TEST_F(ChromatogramFile, OnlyDetectorsInUseWithPeaksHaveATable)
{
    ChromatogramDescription description = NaturalGasChromatogram();
    description.Detectors = {};
    description.Detectors[0] = {true, {1.0, 2.0}};
    description.Detectors[1] = {false, {3.0, 4.0, 5.0}};  // PeakLast 2, but off
    description.Detectors[2] = {true, {}};               // in use, PeakLast -1
    description.Detectors[9] = {true, {6.0}};
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(description)));
    EXPECT_EQ(Copy(chrom_.ChromHeader->PeakLast[1]), 2);
    EXPECT_EQ(chrom_.ChromPeaks.size(), 3u * description.PeakSize);
    EXPECT_EQ(Copy(chrom_.Peak(2)->Response), 6.0);
}

TEST_F(ChromatogramFile, ExtrasNeedIdentifiedComponents)
{
    ChromatogramDescription description = NaturalGasChromatogram();
    description.Idents.clear();
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(description)));
    EXPECT_EQ(chrom_.ChromHeader->ExtraOn, 1);
    EXPECT_TRUE(chrom_.ChromExtras.empty());
    EXPECT_EQ(chrom_.ChromTail.size(), 3u * description.TailSize);
}

TEST_F(ChromatogramFile, ZeroExtraAndTailSizesAreTakenAsTheUsualOnesAndWrittenSo)
{
    ChromatogramDescription description = NaturalGasChromatogram();
    description.ExtraSize = 0;
    description.TailSize = 0;
    const Bytes original = tools::ChromatogramBytes(description);
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(original)));
    EXPECT_EQ(Copy(chrom_.ChromHeader->ExtraSize), 128);
    EXPECT_EQ(Copy(chrom_.ChromHeader->TailSize), 66);
    EXPECT_EQ(chrom_.ChromExtras.size(), 4u * 128);
    EXPECT_EQ(chrom_.ChromTail.size(), 3u * 66);
    EXPECT_TRUE(chrom_.WriteChromatogram(false));
    chrom_.FreeChromatogram();

    Bytes expected = original;
    Patch(expected, offsetof(INFORM_CHROM, ExtraSize), std::int32_t{128});
    Patch(expected, offsetof(INFORM_CHROM, TailSize), std::int32_t{66});
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(ChromatogramFile, AGrownReportMovesTheFollowingBlocksAndReadsBack)
{
    ChromatogramDescription description = NaturalGasChromatogram();
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(description)));
    const std::vector<std::uint8_t> peaks = chrom_.ChromPeaks;
    description.Report = std::string(20000, 'r');
    chrom_.ChromReport.assign(description.Report.begin(), description.Report.end());
    chrom_.ChromHeader->ReportSize = 20000;
    EXPECT_TRUE(chrom_.WriteChromatogram(true));
    chrom_.FreeChromatogram();
    EXPECT_EQ(FileBytes(), tools::ChromatogramBytes(description));

    ASSERT_TRUE(chrom_.ReadChromatogram(path_));
    EXPECT_EQ(chrom_.ChromReport.size(), 20000u);
    EXPECT_EQ(chrom_.ChromPeaks, peaks);
    EXPECT_EQ(Copy(chrom_.IdentPeak(3)->Conc), 0.3);
    EXPECT_EQ(chrom_.ChromTail.size(), 3u * description.TailSize);
}

TEST_F(ChromatogramFile, AChangedReportReplacesTheFileWholeKeepingItsPermissions)
{
    for (const std::size_t reportSize : {20000u, 4u}) {
        SCOPED_TRACE(reportSize);
        ChromatogramDescription description = NaturalGasChromatogram();
        description.Trailer = "left over";
        ASSERT_TRUE(chrom_.ReadChromatogram(Write(description)));
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                std::filesystem::perms::group_read);
        description.Report = std::string(reportSize, 'r');
        chrom_.ChromReport.assign(description.Report.begin(), description.Report.end());
        chrom_.ChromHeader->ReportSize = static_cast<std::int32_t>(reportSize);
        EXPECT_TRUE(chrom_.WriteChromatogram(true));
        chrom_.FreeChromatogram();

        description.Trailer.clear();
        EXPECT_EQ(FileBytes(), tools::ChromatogramBytes(description));
        EXPECT_EQ(FileNames(folder_.Path()), std::vector<std::string>{"analysis.chr"});
        EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0640));
    }
}

TEST_F(ChromatogramFile, AFileThatMayNotBeReplacedIsAFailureAndStaysAsItWas)
{
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "read-only folder" : "read-only file");
        const Bytes original = tools::ChromatogramBytes(NaturalGasChromatogram());
        ASSERT_TRUE(chrom_.ReadChromatogram(Write(original)));
        chrom_.ChromReport.resize(5000, 'r');
        chrom_.ChromHeader->ReportSize = 5000;
        const std::filesystem::path readOnly = readOnlyFolder ? folder_.Path() : std::filesystem::path(path_);
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_EXIT(ExitWithResultAsPlainUser([this] { return chrom_.WriteChromatogram(false); }),
                    ::testing::ExitedWithCode(0), "");
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
        chrom_.FreeChromatogram();
        EXPECT_EQ(FileBytes(), original);
        EXPECT_EQ(FileNames(folder_.Path()), std::vector<std::string>{"analysis.chr"});
    }
}

TEST_F(ChromatogramFile, WritingOnlyWithAReportLeavesAFileWithoutOneUntouched)
{
    ChromatogramDescription description = NaturalGasChromatogram();
    description.Report.clear();
    const Bytes original = tools::ChromatogramBytes(description);
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(original)));
    chrom_.ChromHeader->IsAddAnalysis = 1;
    EXPECT_TRUE(chrom_.WriteChromatogram(true));
    EXPECT_EQ(FileBytes(), original);
    EXPECT_TRUE(chrom_.WriteChromatogram(false));
    EXPECT_EQ(FileBytes()[offsetof(INFORM_CHROM, IsAddAnalysis)], 1);
}

TEST_F(ChromatogramFile, AMethodFileStillOpenIsClosedWhenAChromatogramIsRead)
{
    method_.MethodFilePath = folder_.Dir() + "natural_gas.mtd";
    const Bytes methodBytes = tools::MethodFileBytes(NaturalGasMethod());
    WriteBytes(method_.MethodFilePath, methodBytes);
    ASSERT_EQ(method_.MethodFileAccess(mo_OPEN), 1);
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(NaturalGasChromatogram())));
    EXPECT_EQ(method_.MethodFileHandle(), -1);
    EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 0);
    EXPECT_EQ(ReadBytes(method_.MethodFilePath), methodBytes);
}

TEST_F(ChromatogramFile, WritingWithNothingInHandIsDone)
{
    EXPECT_TRUE(chrom_.WriteChromatogram(false));
    EXPECT_TRUE(chrom_.WriteChromatogram(true));
}

TEST_F(ChromatogramFile, ABlockOfAnotherSizeThanItsHeaderSaysIsNotWritten)
{
    const Bytes original = tools::ChromatogramBytes(NaturalGasChromatogram());
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(original)));
    chrom_.ChromHeader->ReportSize += 10;  // the report itself not grown
    EXPECT_FALSE(chrom_.WriteChromatogram(false));
    EXPECT_EQ(FileBytes(), original);
}

// Grows the report of the chromatogram in hand and writes it back while
// files may not grow beyond `limit` bytes: exits with 0 when the write failed.
void WriteGrownReportWithinLimit(Chromatogram& chrom, std::size_t limit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    chrom.ChromReport.resize(5000, 'r');
    chrom.ChromHeader->ReportSize = 5000;
    std::_Exit(chrom.WriteChromatogram(true) ? 1 : 0);
}

TEST_F(ChromatogramFile, AShortWriteIsAFailure)
{
    const Bytes original = tools::ChromatogramBytes(NaturalGasChromatogram());
    ASSERT_TRUE(chrom_.ReadChromatogram(Write(original)));
    EXPECT_EXIT(WriteGrownReportWithinLimit(chrom_, original.size()), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(FileBytes(), original);
    EXPECT_EQ(FileNames(folder_.Path()), std::vector<std::string>{"analysis.chr"});  // the temporary file is gone
}

TEST_F(ChromatogramFile, AFileThatIsNotThereOrNotAFileIsNotRead)
{
    EXPECT_FALSE(chrom_.ReadChromatogram(folder_.Dir() + "missing.chr"));
    ExpectNothingInHand();
    EXPECT_FALSE(chrom_.ReadChromatogram(folder_.Dir()));
    ExpectNothingInHand();
}

Bytes Spoiled(const std::function<void(Bytes&, const tools::ChromBlockOffsets&)>& spoil)
{
    const ChromatogramDescription description = NaturalGasChromatogram();
    Bytes bytes = tools::ChromatogramBytes(description);
    spoil(bytes, tools::ChromatogramOffsets(description));
    return bytes;
}

Bytes Described(const std::function<void(ChromatogramDescription&)>& change)
{
    ChromatogramDescription description = NaturalGasChromatogram();
    change(description);
    return tools::ChromatogramBytes(description);
}

Bytes CutAt(std::size_t size)
{
    return Spoiled([size](Bytes& b, const tools::ChromBlockOffsets&) { b.resize(size); });
}

// The file ends one byte before the end of a block.
Bytes CutBefore(std::size_t tools::ChromBlockOffsets::*end)
{
    return Spoiled([end](Bytes& b, const tools::ChromBlockOffsets& at) { b.resize(at.*end - 1); });
}

template <typename T>
Bytes PatchedAt(std::size_t offset, T value)
{
    return Spoiled([=](Bytes& b, const tools::ChromBlockOffsets&) { Patch(b, offset, value); });
}

// Patches the method block inside the chromatogram.
template <typename T>
Bytes PatchedInMethod(std::size_t offset, T value)
{
    return Spoiled([=](Bytes& b, const tools::ChromBlockOffsets& at) { Patch(b, at.method + offset, value); });
}

class RefusedChromatogram : public ChromatogramFile, public ::testing::WithParamInterface<SpoiledFile> {};

TEST_P(RefusedChromatogram, IsNotReadAndNeverWrittenBack)
{
    const Bytes bytes = GetParam().bytes();
    EXPECT_FALSE(chrom_.ReadChromatogram(Write(bytes)));
    ExpectNothingInHand();
    EXPECT_TRUE(chrom_.WriteChromatogram(false));
    EXPECT_EQ(FileBytes(), bytes);
}

using Offsets = tools::ChromBlockOffsets;
const std::int32_t kMethodEntries = 19101;  // the method header of NaturalGasMethod

INSTANTIATE_TEST_SUITE_P(
    Chromatogram, RefusedChromatogram,
    ::testing::Values(
        SpoiledFile{"VersionAbove14", [] { return PatchedAt(0, std::uint8_t{15}); }},
        SpoiledFile{"FewerThan100Bytes", [] { return CutAt(99); }},
        SpoiledFile{"ShorterThanItsStoredHeader", [] { return CutAt(12208); }},
        SpoiledFile{"MethodBlockCut", [] { return CutBefore(&Offsets::report); }},
        SpoiledFile{"ReportCut", [] { return CutBefore(&Offsets::peaks); }},
        SpoiledFile{"PeakTablesCut", [] { return CutBefore(&Offsets::idents); }},
        SpoiledFile{"IdentifiedComponentsCut", [] { return CutBefore(&Offsets::groups); }},
        SpoiledFile{"GroupsCut", [] { return CutBefore(&Offsets::extras); }},
        SpoiledFile{"ExtrasCut", [] { return CutBefore(&Offsets::tail); }},
        SpoiledFile{"TailCut", [] { return CutBefore(&Offsets::end); }},
        SpoiledFile{"NegativeHeaderSize", [] { return PatchedAt(offsetof(INFORM_CHROM, HeaderSize), -1); }},
        SpoiledFile{"NegativeSignalPoints", [] { return PatchedAt(offsetof(INFORM_CHROM, SignalPoints), -1); }},
        SpoiledFile{"NegativeReportSize", [] { return PatchedAt(offsetof(INFORM_CHROM, ReportSize), -5); }},
        SpoiledFile{"NegativeTailCount", [] { return PatchedAt(offsetof(INFORM_CHROM, TailCount), -1); }},
        SpoiledFile{"NegativeGroupSize", [] { return PatchedAt(offsetof(INFORM_CHROM, GroupSize), -32); }},
        SpoiledFile{"HugeSignal", [] { return PatchedAt(offsetof(INFORM_CHROM, SignalPoints), INT_MAX); }},
        SpoiledFile{"HugePeakCount", [] { return PatchedAt(offsetof(INFORM_CHROM, PeakLast), INT_MAX); }},
        SpoiledFile{"HugeIdentifiedCount", [] { return PatchedAt(offsetof(INFORM_CHROM, IdentLast), INT_MAX); }},
        SpoiledFile{"HugeTailRecords", [] { return PatchedAt(offsetof(INFORM_CHROM, TailSize), INT_MAX); }},
        SpoiledFile{"NoMethodBlock", [] { return PatchedAt(offsetof(INFORM_CHROM, MethodSize), 0); }},
        SpoiledFile{"PeakRecordsShorterThanThePeak",
                    [] { return Described([](ChromatogramDescription& s) { s.PeakSize = 61; }); }},
        SpoiledFile{"IdentifiedRecordsShorterThanTheComponent",
                    [] { return Described([](ChromatogramDescription& s) { s.IdentSize = 48; }); }},
        SpoiledFile{"MethodEntriesBeyondTheMethodBlock",
                    [] { return PatchedInMethod(offsetof(METHOD_HEADER, CompCount), 1000); }},
        SpoiledFile{"MethodPointCountNegative",
                    [] { return PatchedInMethod(kMethodEntries + 160, -1); }},
        SpoiledFile{"MethodHeaderBeyondTheMethodBlock",
                    [] { return PatchedInMethod(offsetof(METHOD_HEADER, HeaderSize), 40000); }}),
    SpoiledFileName);

}  // namespace
}  // namespace korvel::core
