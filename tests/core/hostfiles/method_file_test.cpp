// Host method files: reading, navigating the entries, inserting and removing
// calibration points, replacing the file by the block, and refusing files
// whose sizes do not fit their bytes.
#include <gtest/gtest.h>

#include <climits>

#include "core/hostfiles/method_file.h"
#include "host_file_fixtures.h"
#include "long_names.h"
#include "packed_copy.h"
#include "plain_user.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
using tools::Bytes;
using tools::MethodDescription;

// Sizes of the entries of NaturalGasMethod.
constexpr std::size_t kHeader = 19101, kFixed = 160, kCount = 2000, kPoint = 320;

// Every test gets a fresh temporary folder and a fixture file named natural_gas.mtd in it. The
// destructor closes the file whether the test passed, failed or returned early, so a later test
// never finds a handle left open.
class MethodFileAccessTest : public ::testing::Test {
protected:
    // Writes the method file and opens it (operations 0 and 1).
    int Open(const Bytes& bytes)
    {
        WriteBytes(method_.MethodFilePath, bytes);
        // Operation mo_OPEN returns 1 when the file was read and its sizes and counts fit its
        // bytes. Navigation only works after mo_REWIND, as NavigationWaitsForTheRewind shows, so
        // Open rewinds only a file that was read.
        const int opened = method_.MethodFileAccess(mo_OPEN);
        if (opened == 1) method_.MethodFileAccess(mo_REWIND);
        return opened;
    }
    Bytes FileBytes() const { return ReadBytes(method_.MethodFilePath); }
    std::string ComponentName(int i)
    {
        // The component name is read in CP1251 and converted to UTF-8 so that it can be compared
        // with the Russian literals below.
        return method_.MethodFileAccess(mo_COMPONENT, i) == 1 ? Cp1251ToUtf8(FieldText(method_.MethodComp->Name))
                                                               : "(none)";
    }
    // Close the file however a test ends.
    ~MethodFileAccessTest() override { method_.MethodFileAccess(mo_CLOSE); }

    TempFolder folder_;
    MethodFile method_{};
    // The unchanged fixture bytes, built once for each test. Tests compare a written-back file
    // against these bytes or against a fixture built with fewer points.
    const Bytes original_ = tools::MethodFileBytes(NaturalGasMethod());

    void SetUp() override { method_.MethodFilePath = folder_.Dir() + "natural_gas.mtd"; }
};

TEST_F(MethodFileAccessTest, NavigatesComponentsPointsAndGroups)
{
    ASSERT_EQ(Open(original_), 1);
    EXPECT_GE(method_.MethodFileHandle(), 0);
    // The block holds the whole file, so its size equals the file's size.
    EXPECT_EQ(method_.MethodBlock().size(), original_.size());
    EXPECT_EQ(Copy(method_.MethodHeader->CompCount), 4);
    EXPECT_EQ(method_.MethodHeader->MethodKind, 6);

    EXPECT_EQ(ComponentName(1), "Этан");
    EXPECT_EQ(method_.MethodComp->SecondResponse, 1);
    EXPECT_EQ(Copy(method_.MethodCompCount->PointCount), 1);
    EXPECT_EQ(method_.MethodCompCount->CalibKind, 1);
    EXPECT_EQ(Copy(method_.MethodCompCount->Intercept[0].Value), 12.5);
    EXPECT_EQ(Copy(method_.MethodCompCount->Slope[0].Value), 1150.0);
    // Component 3 lies behind two points of 0, one of 1 and none of 2.
    ASSERT_EQ(method_.MethodFileAccess(mo_COMPONENT, 3), 1);
    // Each component's fixed part and calibration block come first, followed by its points.
    // Component 3 therefore follows three such pairs and the three points of components 0 to 2 (2
    // + 1 + 0). That puts it at 19101 + 3 * 2160 + 3 * 320 = 26541.
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(method_.MethodComp) - method_.MethodBlock().data(),
              static_cast<std::ptrdiff_t>(kHeader + 3 * (kFixed + kCount) + 3 * kPoint));
    EXPECT_EQ(method_.MethodComp->Detector, 1);

    // Point 1 of component 0 is the second of its two points.
    ASSERT_EQ(method_.MethodFileAccess(mo_POINT, 0, 1), 1);
    EXPECT_EQ(Copy(method_.MethodPoint->Response[0]), 95100.0);
    EXPECT_EQ(Copy(method_.MethodPoint->Conc), 95.0);
    EXPECT_EQ(FieldText(method_.MethodPoint->ChromName), "grad_0002");
    EXPECT_EQ(FieldText(method_.MethodPoint->TimeText), "09:40:00");

    ASSERT_EQ(method_.MethodFileAccess(mo_GROUP, 2), 1);
    EXPECT_EQ(Copy(method_.MethodGroupCount->ItemCount), 3);
    ASSERT_EQ(method_.MethodFileAccess(mo_GROUP_ITEM, 2, 2), 1);
    // The last item of the last group is 24 bytes long and ends exactly at the end of the block,
    // so nothing follows the groups.
    EXPECT_EQ(method_.MethodGroupItem + 24, method_.MethodBlock().data() + original_.size());
}

TEST_F(MethodFileAccessTest, IndicesOutsideTheMethodAreRefused)
{
    ASSERT_EQ(Open(original_), 1);
    struct Case {
        const char* name;
        int op, index, arg;
    };
    // Component 1 has one point, so inserting at index 1 appends (see
    // AnAppendedPointComesBeforeTheNextComponent) but index 2 is refused. Component 9 is refused
    // because the method has only four components (0 to 3). Group 1 holds no items.
    const Case cases[] = {
        {"component -1", mo_COMPONENT, -1, 0},    {"component past the last", mo_COMPONENT, 4, 0},
        {"point past the last", mo_POINT, 1, 1},  {"point of a component without", mo_POINT, 2, 0},
        {"point -1", mo_POINT, 0, -1},            {"group past the last", mo_GROUP, 3, 0},
        {"item past the last", mo_GROUP_ITEM, 0, 2}, {"item of an empty group", mo_GROUP_ITEM, 1, 0},
        {"insertion past the end", mo_INSERT_POINT, 1, 2}, {"removal of no component", mo_REMOVE_POINTS, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(method_.MethodFileAccess(c.op, c.index, c.arg), 0);
    }
    // Unlike the refused indices, an unknown operation code returns 1.
    EXPECT_EQ(method_.MethodFileAccess(99), 1);  // an unknown operation does nothing
}

TEST_F(MethodFileAccessTest, NavigationWaitsForTheRewind)
{
    WriteBytes(method_.MethodFilePath, original_);
    ASSERT_EQ(method_.MethodFileAccess(mo_OPEN), 1);
    // Even though the file is open, component 0 is refused until mo_REWIND has run.
    EXPECT_EQ(method_.MethodFileAccess(mo_COMPONENT, 0), 0);
    method_.MethodFileAccess(mo_REWIND);
    EXPECT_EQ(method_.MethodFileAccess(mo_COMPONENT, 0), 1);
}

TEST_F(MethodFileAccessTest, WrittenBackUnchangedIsTheSameFile)
{
    // The header sizes are the fixture's own 19101, a shorter 17900 and a longer 19500. A
    // write-back with no changes must reproduce the bytes exactly for each of them.
    for (const std::int32_t headerSize : {19101, 17900, 19500}) {
        SCOPED_TRACE(headerSize);
        MethodDescription description = NaturalGasMethod();
        description.HeaderSize = headerSize;
        const Bytes bytes = tools::MethodFileBytes(description);
        ASSERT_EQ(Open(bytes), 1);
        EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 1);
        method_.MethodFileAccess(mo_CLOSE);
        EXPECT_EQ(FileBytes(), bytes);
    }
}

TEST_F(MethodFileAccessTest, AShorterHeaderReadsItsMissingFieldsInsideTheBuffer)
{
    MethodDescription description = NaturalGasMethod();
    description.Components.resize(1);
    description.Components[0].Points.clear();
    description.GroupItemCounts.clear();
    // This header is only 1100 bytes long, and with one component and no points or groups the file
    // ends soon after it. The header fields that lie beyond those 1100 bytes must read as empty
    // and zero from inside the buffer rather than from past the file.
    description.HeaderSize = 1100;
    ASSERT_EQ(Open(tools::MethodFileBytes(description)), 1);
    EXPECT_EQ(FieldText(method_.MethodHeader->GsoPath6), "");
    EXPECT_EQ(method_.MethodHeader->RulesCode, 0);
}

TEST_F(MethodFileAccessTest, WithoutGroupsTheBlockEndsAfterTheLastComponent)
{
    MethodDescription description = NaturalGasMethod();
    description.GroupItemCounts.clear();
    Bytes bytes = tools::MethodFileBytes(description);
    const std::size_t blockSize = bytes.size();
    // Without groups, the block is the header plus four components plus four points: 19101 + 4 *
    // 2160 + 4 * 320 = 29021 bytes.
    EXPECT_EQ(blockSize, kHeader + 4 * (kFixed + kCount) + 4 * kPoint);
    // Bytes past the block must survive a write-back. The file keeps its length, and only the
    // block part is replaced.
    bytes.insert(bytes.end(), 100, 0xEE);  // old bytes behind the block
    ASSERT_EQ(Open(bytes), 1);
    ASSERT_EQ(method_.MethodFileAccess(mo_COMPONENT, 0), 1);
    method_.MethodCompCount->CalibKind = 1;
    EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 1);
    method_.MethodFileAccess(mo_CLOSE);
    const Bytes written = FileBytes();
    EXPECT_EQ(written.size(), bytes.size());
    // The new CalibKind of component 0 sits in its calibration block, which starts right after the
    // header and the 160-byte fixed part.
    EXPECT_EQ(written[kHeader + kFixed + offsetof(METHOD_COMP_COUNT, CalibKind)], 1);
    EXPECT_TRUE(std::equal(written.begin() + static_cast<std::ptrdiff_t>(blockSize), written.end(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(blockSize)));
}

TEST_F(MethodFileAccessTest, AnAppendedPointComesBeforeTheNextComponent)
{
    ASSERT_EQ(Open(original_), 1);
    // Inserting at index 1 of component 1, which already has one point, places the new point after
    // that point. The new point comes before component 2, and the block grows by one 320-byte
    // point.
    ASSERT_EQ(method_.MethodFileAccess(mo_INSERT_POINT, 1, 1), 1);
    EXPECT_EQ(method_.MethodBlock().size(), original_.size() + kPoint);
    EXPECT_EQ(Copy(method_.MethodCompCount->PointCount), 1);  // the caller counts it
    EXPECT_EQ(Copy(method_.MethodPoint->Conc), 0.0);
    // mo_INSERT_POINT leaves the count unchanged, so the caller must raise it. Otherwise the new
    // point would not be reached after reopening.
    method_.MethodCompCount->PointCount = 2;
    method_.MethodPoint->Conc = 2.5;

    EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 1);
    method_.MethodFileAccess(mo_CLOSE);
    ASSERT_EQ(method_.MethodFileAccess(mo_OPEN), 1);
    method_.MethodFileAccess(mo_REWIND);
    ASSERT_EQ(method_.MethodFileAccess(mo_POINT, 1, 0), 1);
    // The old point keeps index 0 with its concentration of 2.0.
    EXPECT_EQ(Copy(method_.MethodPoint->Conc), 2.0);
    ASSERT_EQ(method_.MethodFileAccess(mo_POINT, 1, 1), 1);
    EXPECT_EQ(Copy(method_.MethodPoint->Conc), 2.5);
    // Components and groups behind the insertion are still found after the block has been shifted.
    EXPECT_EQ(ComponentName(2), "Азот");
    ASSERT_EQ(method_.MethodFileAccess(mo_GROUP, 2), 1);
    EXPECT_EQ(Copy(method_.MethodGroupCount->ItemCount), 3);
}

TEST_F(MethodFileAccessTest, APointInsertedFirstMovesTheOthersBack)
{
    ASSERT_EQ(Open(original_), 1);
    ASSERT_EQ(method_.MethodFileAccess(mo_INSERT_POINT, 0, 0), 1);
    // After an insertion at index 0, the former points 0 and 1 sit at indices 1 and 2. Point 2 is
    // the old second point with its 95100 response, and the new point 0 is zero-filled.
    method_.MethodCompCount->PointCount = 3;
    ASSERT_EQ(method_.MethodFileAccess(mo_POINT, 0, 2), 1);
    EXPECT_EQ(Copy(method_.MethodPoint->Response[0]), 95100.0);
    ASSERT_EQ(method_.MethodFileAccess(mo_POINT, 0, 0), 1);
    EXPECT_EQ(Copy(method_.MethodPoint->Response[0]), 0.0);
}

TEST_F(MethodFileAccessTest, RemovingPointsShortensTheBlockAndTheFile)
{
    ASSERT_EQ(Open(original_), 1);
    // Component 2 has no points, so removing them succeeds and leaves the block as it was.
    ASSERT_EQ(method_.MethodFileAccess(mo_REMOVE_POINTS, 2), 1);  // none to remove
    EXPECT_EQ(method_.MethodBlock().size(), original_.size());
    // Both points of component 0 are removed, so the block shrinks by 2 * 320 = 640 bytes.
    ASSERT_EQ(method_.MethodFileAccess(mo_REMOVE_POINTS, 0), 1);
    EXPECT_EQ(method_.MethodBlock().size(), original_.size() - 2 * kPoint);
    EXPECT_EQ(Copy(method_.MethodCompCount->PointCount), 2);  // the caller sets it
    method_.MethodCompCount->PointCount = 0;
    EXPECT_EQ(ComponentName(1), "Этан");
    EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 1);
    method_.MethodFileAccess(mo_CLOSE);

    MethodDescription shorter = NaturalGasMethod();
    shorter.Components[0].Points.clear();
    // The file written back equals a fixture generated without those points. The only file left in
    // the folder is the method itself, so replacement leaves no other file behind.
    EXPECT_EQ(FileBytes(), tools::MethodFileBytes(shorter));
    EXPECT_EQ(FileNames(folder_.Path()), std::vector<std::string>{"natural_gas.mtd"});
}

// A method file is written back whatever the length of its name, up to the
// 255 bytes the file system holds.
TEST_F(MethodFileAccessTest, AMethodFileOfTheLongestNameIsWrittenBack)
{
    if (!test::HoldsTheLongestNames(folder_.Path()))
        GTEST_SKIP() << "the temporary folder holds no names of 255 bytes";
    // In UTF-8, "м" takes two bytes, so 125 of them plus "a.mtd" make 250 + 5 = 255 bytes.
    const std::string name = test::Repeated("м", 125) + "a.mtd";  // 255 bytes
    method_.MethodFilePath = folder_.Dir() + name;
    ASSERT_EQ(Open(original_), 1);
    ASSERT_EQ(method_.MethodFileAccess(mo_REMOVE_POINTS, 0), 1);
    method_.MethodCompCount->PointCount = 0;
    EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 1);
    method_.MethodFileAccess(mo_CLOSE);

    MethodDescription shorter = NaturalGasMethod();
    shorter.Components[0].Points.clear();
    EXPECT_EQ(FileBytes(), tools::MethodFileBytes(shorter));
    EXPECT_EQ(FileNames(folder_.Path()), std::vector<std::string>{name});
}

// A method file that is a symbolic link keeps its link: the file it names
// is rewritten.
TEST_F(MethodFileAccessTest, ALinkedMethodFileKeepsItsLink)
{
    const std::filesystem::path stored = folder_.Path() / "stored.mtd";
    WriteBytes(stored, original_);
    method_.MethodFilePath = folder_.Dir() + "linked.mtd";
    // The link target is relative, so it resolves to stored.mtd in the same folder.
    std::filesystem::create_symlink("stored.mtd", method_.MethodFilePath);
    ASSERT_EQ(method_.MethodFileAccess(mo_OPEN), 1);
    method_.MethodFileAccess(mo_REWIND);
    ASSERT_EQ(method_.MethodFileAccess(mo_REMOVE_POINTS, 0), 1);
    method_.MethodCompCount->PointCount = 0;
    EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 1);
    method_.MethodFileAccess(mo_CLOSE);

    // The path is still a link after the write-back, and the shorter contents went into
    // stored.mtd.
    EXPECT_TRUE(std::filesystem::is_symlink(method_.MethodFilePath));
    MethodDescription shorter = NaturalGasMethod();
    shorter.Components[0].Points.clear();
    EXPECT_EQ(ReadBytes(stored), tools::MethodFileBytes(shorter));
    EXPECT_EQ(FileNames(folder_.Path()), (std::vector<std::string>{"linked.mtd", "stored.mtd"}));
}

TEST_F(MethodFileAccessTest, AFileThatMayNotBeReplacedIsAFailureAndStaysAsItWas)
{
    for (const bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "read-only folder" : "read-only file");
        ASSERT_EQ(Open(original_), 1);
        ASSERT_EQ(method_.MethodFileAccess(mo_INSERT_POINT, 1, 1), 1);
        const std::filesystem::path readOnly =
            readOnlyFolder ? folder_.Path() : std::filesystem::path(method_.MethodFilePath);
        // Either the folder or the file itself loses its write permission before the write-back is
        // tried.
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        // The write is tried inside EXPECT_EXIT's child process as a plain user, and that child
        // must exit with code 0.
        EXPECT_EXIT(ExitWithResultAsPlainUser([this] { return method_.MethodFileAccess(mo_WRITE) == 1; }),
                    ::testing::ExitedWithCode(0), "");
        // Write permission is restored before the close and the checks, so that the folder can
        // still be cleaned up.
        std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
        method_.MethodFileAccess(mo_CLOSE);
        // The failed write-back leaves the inserted point out of the file and leaves no other file
        // beside it.
        EXPECT_EQ(FileBytes(), original_);
        EXPECT_EQ(FileNames(folder_.Path()), std::vector<std::string>{"natural_gas.mtd"});
    }
}

TEST_F(MethodFileAccessTest, AMissingFileIsNotOpened)
{
    method_.MethodFilePath = folder_.Dir() + "missing.mtd";
    // A missing file leaves no handle, and a write-back without a read block is refused.
    EXPECT_EQ(method_.MethodFileAccess(mo_OPEN), 0);
    EXPECT_EQ(method_.MethodFileHandle(), -1);
    EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 0);
}

Bytes SpoiledMethod(std::size_t offset, std::int32_t value)
{
    Bytes bytes = tools::MethodFileBytes(NaturalGasMethod());
    // Patch overwrites the 32-bit value at the given offset in an otherwise intact fixture.
    Patch(bytes, offset, value);
    return bytes;
}

class RefusedMethod : public MethodFileAccessTest, public ::testing::WithParamInterface<SpoiledFile> {};

TEST_P(RefusedMethod, IsNotHeldAndNeverWrittenBack)
{
    const Bytes bytes = GetParam().bytes();
    WriteBytes(method_.MethodFilePath, bytes);
    EXPECT_EQ(method_.MethodFileAccess(mo_OPEN), 0);
    // A refused file is still open, but no block is held and no pointers are set, even after a
    // rewind.
    EXPECT_TRUE(method_.MethodBlock().empty());
    EXPECT_GE(method_.MethodFileHandle(), 0);  // open until operation 7
    method_.MethodFileAccess(mo_REWIND);
    EXPECT_EQ(method_.MethodHeader, nullptr);
    EXPECT_EQ(method_.MethodFileAccess(mo_COMPONENT, 0), 0);
    EXPECT_EQ(method_.MethodFileAccess(mo_WRITE), 0);
    EXPECT_EQ(method_.MethodFileAccess(mo_CLOSE), 1);
    EXPECT_EQ(method_.MethodFileHandle(), -1);
    // The refused file is never rewritten, not even by the close.
    EXPECT_EQ(FileBytes(), bytes);
}

constexpr std::size_t kFirstCount = kHeader + kFixed;  // the calibration block of component 0

INSTANTIATE_TEST_SUITE_P(
    MethodFile, RefusedMethod,
    ::testing::Values(
        SpoiledFile{"Empty", [] { return Bytes{}; }},
        SpoiledFile{"Cut",
                    [] {
                        Bytes bytes = tools::MethodFileBytes(NaturalGasMethod());
                        // With its last byte dropped, the file is one byte short of the entries
                        // its sizes and counts describe.
                        bytes.pop_back();
                        return bytes;
                    }},
        SpoiledFile{"HeaderSizeBelowTheKind", [] { return SpoiledMethod(offsetof(METHOD_HEADER, HeaderSize), 1019); }},
        SpoiledFile{"HeaderSizeBeyondTheFile", [] { return SpoiledMethod(offsetof(METHOD_HEADER, HeaderSize), INT_MAX); }},
        SpoiledFile{"NegativeHeaderSize", [] { return SpoiledMethod(offsetof(METHOD_HEADER, HeaderSize), -1); }},
        SpoiledFile{"ComponentFixedPartTooShort",
                    [] { return SpoiledMethod(offsetof(METHOD_HEADER, CompFixedSize), 130); }},
        SpoiledFile{"CalibrationBlockTooShort",
                    [] { return SpoiledMethod(offsetof(METHOD_HEADER, CompCountSize), 1953); }},
        SpoiledFile{"PointTooShort", [] { return SpoiledMethod(offsetof(METHOD_HEADER, PointSize), 301); }},
        SpoiledFile{"GroupCountBlockTooShort",
                    [] { return SpoiledMethod(offsetof(METHOD_HEADER, GroupCountSize), 3); }},
        SpoiledFile{"NegativeGroupItemSize",
                    [] { return SpoiledMethod(offsetof(METHOD_HEADER, GroupItemSize), -24); }},
        SpoiledFile{"HugeComponentCount", [] { return SpoiledMethod(offsetof(METHOD_HEADER, CompCount), INT_MAX); }},
        SpoiledFile{"NegativeComponentCount", [] { return SpoiledMethod(offsetof(METHOD_HEADER, CompCount), -1); }},
        SpoiledFile{"HugeGroupCount", [] { return SpoiledMethod(offsetof(METHOD_HEADER, GroupCount), INT_MAX); }},
        SpoiledFile{"HugePointCount", [] { return SpoiledMethod(kFirstCount, INT_MAX); }},
        SpoiledFile{"NegativePointCount", [] { return SpoiledMethod(kFirstCount, -1); }},
        SpoiledFile{"HugeItemCount", [] {
            // The last group's three 24-byte items end the block. Counting back over those items
            // and 48 more bytes gives lastGroup, and the item count that is patched lies 40 bytes
            // past it.
            const std::size_t lastGroup = tools::MethodFileBytes(NaturalGasMethod()).size() - 3 * 24 - 8 - 40;
            return SpoiledMethod(lastGroup + 40, INT_MAX);
        }}),
    SpoiledFileName);

}  // namespace
}  // namespace korvel::core
