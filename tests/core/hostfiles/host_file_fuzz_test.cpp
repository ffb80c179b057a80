// Thousands of cut and bit-flipped host files fed to the readers (a fixed
// seed, so a failure repeats): each one is read or refused, and one that is
// read can be walked through and written back without any access outside
// its buffers (which the sanitizer build checks).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/hostfiles/chrom_header.h"
#include "core/hostfiles/chromatogram.h"
#include "core/hostfiles/reference_gas_file.h"
#include "host_file_fixtures.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
using tools::Bytes;

constexpr std::uint32_t kSeed = 20240305;
constexpr int kChromatograms = 2000;
constexpr int kMethods = 1000;
constexpr int kMixtures = 1000;

// A copy of `original` cut short, or with a few bits flipped, mostly near
// the offsets where sizes and counts are kept.
Bytes Mutated(const Bytes& original, const std::vector<std::size_t>& hotSpots, std::mt19937& random)
{
    Bytes bytes = original;
    const auto pick = [&random](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random); };
    if (pick(4) == 0) {
        bytes.resize(pick(bytes.size()));
        return bytes;
    }
    for (std::size_t flips = 1 + pick(4); flips > 0; --flips) {
        const std::size_t at = pick(3) != 0 ? std::min(hotSpots[pick(hotSpots.size())] + pick(8), bytes.size() - 1)
                                            : pick(bytes.size());
        bytes[at] ^= static_cast<unsigned char>(1u << pick(8));
    }
    return bytes;
}

// Where the values read from the files go, so that the reads are made.
volatile double gSink = 0;

// Every offset from `from` to `to`, by steps of four bytes.
void AddFields(std::vector<std::size_t>& spots, std::size_t from, std::size_t to)
{
    for (std::size_t at = from; at < to; at += 4) spots.push_back(at);
}

// Walks every component, point, group and item of the method block held.
void WalkMethod(MethodFile& method)
{
    double sum = 0;
    for (int i = 0; i < 200 && method.MethodFileAccess(mo_COMPONENT, i) == 1; ++i) {
        sum += method.MethodComp->Detector + method.MethodCompCount->Slope[9].Value;
        for (int j = 0; j < 200 && method.MethodFileAccess(mo_POINT, i, j) == 1; ++j)
            sum += method.MethodPoint->Deviation[9];
    }
    for (int g = 0; g < 200 && method.MethodFileAccess(mo_GROUP, g) == 1; ++g)
        for (int k = 0; k < 200 && method.MethodFileAccess(mo_GROUP_ITEM, g, k) == 1; ++k) sum += *method.MethodGroupItem;
    gSink = sum + method.MethodHeader->GsoPath6[259];
}

// The fixtures with a method header of an older host, so that the files are
// small and the sizes and counts make up more of them.
constexpr std::int32_t kMethodHeaderSize = 1100;

tools::MethodDescription SmallMethod()
{
    tools::MethodDescription method = NaturalGasMethod();
    method.HeaderSize = kMethodHeaderSize;
    return method;
}

class HostFileFuzz : public ::testing::Test {
protected:
    // A new file for each case, removed after it: replacing the contents of
    // one file over and over makes the file system flush it every time.
    std::string NewFile(const Bytes& bytes, int n, const char* extension)
    {
        std::filesystem::remove(path_);
        path_ = folder_.Dir() + "fuzz" + std::to_string(n) + extension;
        WriteBytes(path_, bytes);
        return path_;
    }

    TempFolder folder_{MemoryFileSystem()};  // thousands of write-backs, each flushed
    std::string path_;
    std::mt19937 random_{kSeed};
    int read_ = 0, refused_ = 0;
};

TEST_F(HostFileFuzz, ChromatogramsAreReadOrRefused)
{
    tools::ChromatogramDescription description = NaturalGasChromatogram();
    description.Method = SmallMethod();
    const Bytes original = tools::ChromatogramBytes(description);
    const tools::ChromBlockOffsets at = tools::ChromatogramOffsets(description);
    std::vector<std::size_t> spots;
    AddFields(spots, 0, 100);
    AddFields(spots, offsetof(INFORM_CHROM, MethodSize), offsetof(INFORM_CHROM, GroupLast) + 4);
    for (const std::size_t field : {offsetof(INFORM_CHROM, SignalPoints), offsetof(INFORM_CHROM, ExtraSize),
                                    offsetof(INFORM_CHROM, TailSize), offsetof(INFORM_CHROM, TailCount)})
        spots.push_back(field);
    AddFields(spots, at.method, at.method + 96);
    spots.push_back(at.method + kMethodHeaderSize + 160);  // point count of the first component

    MethodFile method;
    Chromatogram chrom(method);
    auto header = std::make_unique<INFORM_CHROM>();
    for (int n = 0; n < kChromatograms; ++n) {
        const Bytes bytes = Mutated(original, spots, random_);
        NewFile(bytes, n, ".chr");
        ReadListedChromHeader(path_, *header);
        if (!chrom.ReadChromatogram(path_)) {
            ++refused_;
            EXPECT_EQ(chrom.ChromHeader, nullptr);
            EXPECT_EQ(chrom.ChromFileHandle(), -1);
            continue;
        }
        ++read_;
        WalkMethod(method);
        for (std::int64_t i = 0; chrom.Peak(i) != nullptr; ++i) {}
        for (std::int64_t i = 0; chrom.IdentPeak(i) != nullptr; ++i) {}
        ASSERT_TRUE(chrom.WriteChromatogram(false)) << n;
        chrom.FreeChromatogram();
        // Written back unchanged up to its last block, unless a zero record
        // size was made the usual one.
        std::int32_t extraSize = 0, tailSize = 0;
        std::memcpy(&extraSize, bytes.data() + offsetof(INFORM_CHROM, ExtraSize), sizeof extraSize);
        std::memcpy(&tailSize, bytes.data() + offsetof(INFORM_CHROM, TailSize), sizeof tailSize);
        if (extraSize != 0 && tailSize != 0) {
            const Bytes written = ReadBytes(path_);  // bytes behind the last block are not kept
            EXPECT_TRUE(written.size() <= bytes.size() && std::equal(written.begin(), written.end(), bytes.begin()))
                << n;
        }
    }
    EXPECT_GT(read_, kChromatograms / 10);
    EXPECT_GT(refused_, kChromatograms / 10);
}

TEST_F(HostFileFuzz, MethodFilesAreReadOrRefused)
{
    const Bytes original = tools::MethodFileBytes(SmallMethod());
    std::vector<std::size_t> spots;
    AddFields(spots, 0, 96);
    for (std::size_t entry = kMethodHeaderSize; entry < original.size(); entry += 320) spots.push_back(entry);

    MethodFile method;
    for (int n = 0; n < kMethods; ++n) {
        const Bytes bytes = Mutated(original, spots, random_);
        method.MethodFilePath = NewFile(bytes, n, ".mtd");
        if (method.MethodFileAccess(mo_OPEN) == 1) {
            ++read_;
            method.MethodFileAccess(mo_REWIND);
            WalkMethod(method);
            ASSERT_EQ(method.MethodFileAccess(mo_WRITE), 1) << n;
            method.MethodFileAccess(mo_INSERT_POINT, 0, 0);
            method.MethodFileAccess(mo_REMOVE_POINTS, 0);
            WalkMethod(method);
        } else {
            ++refused_;
            EXPECT_EQ(method.MethodFileAccess(mo_WRITE), 0);
        }
        method.MethodFileAccess(mo_CLOSE);
        EXPECT_EQ(ReadBytes(method.MethodFilePath), bytes) << n;
    }
    EXPECT_GT(read_, kMethods / 10);
    EXPECT_GT(refused_, kMethods / 10);
}

TEST_F(HostFileFuzz, MixtureFilesAreReadOrRefused)
{
    const Bytes original = tools::MixtureFileBytes(NaturalGasMixture());
    std::vector<std::size_t> spots;
    AddFields(spots, 0, 24);
    spots.push_back(offsetof(GSO_HEADER, CompCount));

    ReferenceGasFile gso;
    for (int n = 0; n < kMixtures; ++n) {
        gso.GsoFilePath = NewFile(Mutated(original, spots, random_), n, ".grd");
        if (gso.ReferenceGasFileAccess(go_OPEN) == 1) {
            ++read_;
            gso.ReferenceGasFileAccess(go_HEADER);
            double sum = gso.GsoHeader->GsoType;
            for (int i = 0; gso.ReferenceGasFileAccess(go_RECORD, i) == 1; ++i) sum += gso.GsoRecord->Unc;
            gSink = sum;
        } else {
            ++refused_;
        }
        gso.ReferenceGasFileAccess(go_CLOSE);
    }
    EXPECT_GT(read_, kMixtures / 10);
    EXPECT_GT(refused_, kMixtures / 10);
}

}  // namespace
}  // namespace korvel::core
