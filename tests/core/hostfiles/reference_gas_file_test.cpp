// Host reference gas mixture files (".grd"): the header and the component
// records, and files whose sizes or count do not fit their bytes.
#include <gtest/gtest.h>

#include <climits>

#include "core/hostfiles/reference_gas_file.h"
#include "host_file_fixtures.h"
#include "packed_copy.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
using tools::Bytes;

class ReferenceGasFileAccessTest : public ::testing::Test {
protected:
    // Each test reads natural_gas.grd in its own temporary folder. The destructor closes the file
    // however the test ends.
    void SetUp() override { gso_.GsoFilePath = folder_.Dir() + "natural_gas.grd"; }
    ~ReferenceGasFileAccessTest() override { gso_.ReferenceGasFileAccess(go_CLOSE); }

    TempFolder folder_;
    ReferenceGasFile gso_;
};

TEST_F(ReferenceGasFileAccessTest, ReadsTheHeaderAndTheRecords)
{
    WriteBytes(gso_.GsoFilePath, tools::MixtureFileBytes(NaturalGasMixture()));
    ASSERT_EQ(gso_.ReferenceGasFileAccess(go_OPEN), 1);
    EXPECT_GE(gso_.GsoFileHandle(), 0);
    // go_HEADER sets GsoHeader to point at the header inside the buffer that was read.
    ASSERT_EQ(gso_.ReferenceGasFileAccess(go_HEADER), 1);
    EXPECT_EQ(Copy(gso_.GsoHeader->CompCount), 4);
    EXPECT_EQ(gso_.GsoHeader->GsoType, 1);
    EXPECT_EQ(gso_.GsoHeader->Unit, 15);
    EXPECT_EQ(FieldText(gso_.GsoHeader->Passport), "10536-2014");

    ASSERT_EQ(gso_.ReferenceGasFileAccess(go_RECORD, 3), 1);
    EXPECT_EQ(FieldText(gso_.GsoRecord->Name), Utf8ToCp1251("Диоксид углерода"));
    EXPECT_EQ(Copy(gso_.GsoRecord->Conc), 0.7);
    EXPECT_EQ(Copy(gso_.GsoRecord->Unc), 0.01);
    // The records are 80 bytes each and follow a 700-byte header, so record 3 starts at 700 + 3 *
    // 80 = 940.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(gso_.GsoRecord) - gso_.GsoFileBuffer().data(), 700 + 3 * 80);

    // Record 4 equals the count of four records and is refused, as is any negative index.
    EXPECT_EQ(gso_.ReferenceGasFileAccess(go_RECORD, 4), 0);
    EXPECT_EQ(gso_.ReferenceGasFileAccess(go_RECORD, -1), 0);
    EXPECT_EQ(gso_.ReferenceGasFileAccess(7), 1);  // an unknown operation does nothing

    // Closing clears the handle, the buffer and the header pointer, so a later open starts from
    // nothing.
    EXPECT_EQ(gso_.ReferenceGasFileAccess(go_CLOSE), 1);
    EXPECT_EQ(gso_.GsoFileHandle(), -1);
    EXPECT_TRUE(gso_.GsoFileBuffer().empty());
    EXPECT_EQ(gso_.GsoHeader, nullptr);
}

TEST_F(ReferenceGasFileAccessTest, AMissingFileIsNotOpened)
{
    EXPECT_EQ(gso_.ReferenceGasFileAccess(go_OPEN), 0);
    EXPECT_EQ(gso_.GsoFileHandle(), -1);
    // With no file open, any record request is refused.
    EXPECT_EQ(gso_.ReferenceGasFileAccess(go_RECORD, 0), 0);
}

TEST_F(ReferenceGasFileAccessTest, ACountChangedInMemoryDoesNotLeadOutOfTheFile)
{
    WriteBytes(gso_.GsoFilePath, tools::MixtureFileBytes(NaturalGasMixture()));
    ASSERT_EQ(gso_.ReferenceGasFileAccess(go_OPEN), 1);
    gso_.ReferenceGasFileAccess(go_HEADER);
    // The count in the buffer is raised to 1000, but the file holds only four records. Record 999
    // is refused because it lies beyond the buffer, even though the count in memory would allow
    // it.
    gso_.GsoHeader->CompCount = 1000;
    EXPECT_EQ(gso_.ReferenceGasFileAccess(go_RECORD, 999), 0);
}

Bytes SpoiledMixture(std::size_t offset, std::int32_t value)
{
    Bytes bytes = tools::MixtureFileBytes(NaturalGasMixture());
    // Patch writes the 32-bit value over the intact fixture at the given offset.
    Patch(bytes, offset, value);
    return bytes;
}

class RefusedMixture : public ReferenceGasFileAccessTest, public ::testing::WithParamInterface<SpoiledFile> {};

TEST_P(RefusedMixture, IsNotHeld)
{
    WriteBytes(gso_.GsoFilePath, GetParam().bytes());
    // The refused file leaves the buffer empty, so later header and record requests find nothing
    // to point into.
    EXPECT_EQ(gso_.ReferenceGasFileAccess(go_OPEN), 0);
    EXPECT_TRUE(gso_.GsoFileBuffer().empty());
    gso_.ReferenceGasFileAccess(go_HEADER);
    EXPECT_EQ(gso_.GsoHeader, nullptr);
    EXPECT_EQ(gso_.ReferenceGasFileAccess(go_RECORD, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceGasFile, RefusedMixture,
    ::testing::Values(
        SpoiledFile{"ShorterThanTheHeaderRecord", [] { return Bytes(624, 0); }},
        SpoiledFile{"LastRecordCut",
                    [] {
                        Bytes bytes = tools::MixtureFileBytes(NaturalGasMixture());
                        // Without its last byte, the fourth record no longer fits, even though the
                        // header still counts four records.
                        bytes.pop_back();
                        return bytes;
                    }},
        SpoiledFile{"HeaderSizeBelowTheHeaderRecord", [] { return SpoiledMixture(offsetof(GSO_HEADER, HeaderSize), 624); }},
        SpoiledFile{"HeaderSizeBeyondTheFile", [] { return SpoiledMixture(offsetof(GSO_HEADER, HeaderSize), INT_MAX); }},
        SpoiledFile{"RecordSizeBelowTheRecord", [] { return SpoiledMixture(offsetof(GSO_HEADER, RecordSize), 67); }},
        SpoiledFile{"NegativeRecordSize", [] { return SpoiledMixture(offsetof(GSO_HEADER, RecordSize), -80); }},
        SpoiledFile{"NegativeCount", [] { return SpoiledMixture(offsetof(GSO_HEADER, CompCount), -1); }},
        SpoiledFile{"CountBeyondTheFile", [] { return SpoiledMixture(offsetof(GSO_HEADER, CompCount), 5); }},
        SpoiledFile{"HugeCount", [] { return SpoiledMixture(offsetof(GSO_HEADER, CompCount), INT_MAX); }}),
    SpoiledFileName);

}  // namespace
}  // namespace korvel::core
