// "stategas.dat": loading over the defaults, the structure check, stored
// block sizes of other releases, garbage, and saving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include "plain_user.h"
#include "core/state/state_file.h"
#include "platform/named_lock.h"
#include "state_image_helpers.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;

// One row of the load table: prepare lays out the state file, or a folder in its place, before
// ReadStateFile runs; status is what the read must return; expectedImage builds the image the
// state must hold afterwards, computed anew for each case.
struct LoadCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> prepare;  // lays out the file
    StateFileStatus status;
    std::function<Bytes()> expectedImage;  // the state after loading
};

// The image of MarkedState(), used as a state file of the current structure; cases that expect a
// whole read compare against these bytes.
Bytes Marked() { return ImageBytes(MarkedState()); }

// The default image with the first `count` bytes of every instrument block
// taken from `blocks` (one block after the other).
Bytes DefaultsWithLeadingBytes(const Bytes& blocks, std::size_t count)
{
    // Starts from the defaults and overwrites only the leading `count` bytes of each of the eight
    // instrument blocks; block i is taken from blocks[i * count] on, so `blocks` must hold at
    // least 8 * count bytes. With count 100, bytes 300 to 399 land at InstrOffset(3).
    Bytes image = DefaultImage(kNow);
    for (int i = 0; i < 8; ++i)
        std::copy_n(blocks.begin() + i * count, count, image.begin() + InstrOffset(i));
    return image;
}

// A file whose header stores other block sizes, each stored block being the
// marked block cut or padded with 0xEE to that size.
Bytes ImageWithBlockSizes(std::int32_t instrSize, std::int32_t commonSize)
{
    // Every stored block comes from the marked image, so a reader that keeps the leading bytes and
    // skips the rest ends with exactly Marked().
    const Bytes marked = Marked();
    // The 12-byte header holds three int32 values: the marker -1 at 0, the stored instrument block
    // size at 4 and the stored common block size at 8.
    Bytes file(12, 0);
    PutInt32(file, 0, -1);
    PutInt32(file, 4, instrSize);
    PutInt32(file, 8, commonSize);
    // Writes storedSize bytes for one block: the first min(blockSize, storedSize) come from the
    // marked image and any beyond are 0xEE. A stored size of 17900 against the 17842-byte
    // instrument block appends 58 bytes of 0xEE; a size of zero or below appends nothing.
    const auto append = [&](std::size_t offset, std::size_t blockSize, std::int32_t storedSize) {
        for (std::int32_t k = 0; k < storedSize; ++k)
            file.push_back(static_cast<std::size_t>(k) < blockSize ? marked[offset + k] : 0xEE);
    };
    // The eight instrument blocks come first and the common block last, as in the image itself.
    for (int i = 0; i < 8; ++i) append(InstrOffset(i), kInstrSize, instrSize);
    append(kCommonOffset, kCommonSize, commonSize);
    return file;
}

// Both load tests walk this table; the one that forbids rewriting maps Created to Unavailable,
// because no file may then be made.
const LoadCase kLoadCases[] = {
    {"no file: the defaults, and the file is created",
     [](const auto&) {}, StateFileStatus::Created, [] { return DefaultImage(kNow); }},
    {"a file of the current structure is read whole",
     [](const auto& file) { WriteBytes(file, Marked()); }, StateFileStatus::Loaded, Marked},
    {"bytes beyond the image are not read",
     [](const auto& file) {
         Bytes bytes = Marked();
         // 5000 bytes of 0xEE past the image: expecting Marked() shows that the reader stops at
         // the image's end.
         bytes.resize(kImageSize + 5000, 0xEE);
         WriteBytes(file, bytes);
     },
     StateFileStatus::Loaded, Marked},
    {"a full-size file with the header 0, 0, 0 gives nothing to read",
     [](const auto& file) {
         Bytes bytes = Marked();
         // Without the -1 marker the file still counts as current because it is at least
         // kImageSize long, so the status is Loaded; stored sizes of zero read nothing, which
         // leaves the defaults.
         std::fill_n(bytes.begin(), 12, 0);
         WriteBytes(file, bytes);
     },
     StateFileStatus::Loaded, [] { return DefaultImage(kNow); }},
    {"an older release's smaller blocks fill the leading bytes of each block",
     [](const auto& file) {
         // The header says 100-byte instrument blocks and a 797-byte common block, but the file
         // ends after the eight blocks, so the common block keeps its defaults.
         Bytes bytes(12, 0);
         PutInt32(bytes, 0, -1);
         PutInt32(bytes, 4, 100);
         PutInt32(bytes, 8, 797);
         // Block i is filled with the value i + 1, so a block read from the wrong offset would
         // show in the comparison.
         for (int i = 0; i < 8; ++i) bytes.insert(bytes.end(), 100, static_cast<unsigned char>(i + 1));
         WriteBytes(file, bytes);
     },
     StateFileStatus::Loaded,
     [] {
         Bytes blocks;
         // The same 800 bytes in the same order, for DefaultsWithLeadingBytes to place at each
         // block's start.
         for (int i = 0; i < 8; ++i) blocks.insert(blocks.end(), 100, static_cast<unsigned char>(i + 1));
         return DefaultsWithLeadingBytes(blocks, 100);
     }},
    {"a newer release's larger blocks give their leading bytes, the rest is skipped",
     [](const auto& file) { WriteBytes(file, ImageWithBlockSizes(17900, 900)); }, StateFileStatus::Loaded,
     Marked},
    {"negative stored sizes read nothing",
     [](const auto& file) {
         Bytes bytes = Marked();
         // The marker stays, so the status is Loaded; sizes of -5 and -1 read no bytes, and the
         // image keeps its defaults.
         PutInt32(bytes, 4, -5);
         PutInt32(bytes, 8, -1);
         WriteBytes(file, bytes);
     },
     StateFileStatus::Loaded, [] { return DefaultImage(kNow); }},
    {"a truncated file gives what it holds, the rest keeps its defaults",
     [](const auto& file) {
         Bytes bytes = Marked();
         // Cut 1000 bytes into instrument block 2, so that is 12 + 2 * 17842 + 1000 = 36696 bytes:
         // blocks 0 and 1 are whole, block 2 is partly read, and everything after the cut keeps
         // its defaults.
         bytes.resize(InstrOffset(2) + 1000);
         WriteBytes(file, bytes);
     },
     StateFileStatus::Loaded,
     [] {
         const Bytes marked = Marked();
         Bytes image = DefaultImage(kNow);
         // The header bytes are copied too, since they are the leading bytes of the marked image.
         std::copy_n(marked.begin(), InstrOffset(2) + 1000, image.begin());
         return image;
     }},
    {"20000 bytes without the marker: an older structure",
     [](const auto& file) { WriteBytes(file, Bytes(20000, 0x41)); }, StateFileStatus::StructureChanged,
     [] { return DefaultImage(kNow); }},
    {"an empty file: an older structure",
     [](const auto& file) { WriteBytes(file, {}); }, StateFileStatus::StructureChanged,
     [] { return DefaultImage(kNow); }},
    {"three bytes hold no marker",
     [](const auto& file) { WriteBytes(file, {0xFF, 0xFF, 0xFF}); }, StateFileStatus::StructureChanged,
     [] { return DefaultImage(kNow); }},
    {"a file that cannot be opened leaves the defaults",
     [](const auto& file) { std::filesystem::create_directory(file); }, StateFileStatus::Unavailable,
     [] { return DefaultImage(kNow); }},
};

TEST(StateFile, LoadsOverTheDefaults)
{
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder.Path() / kStateFileName;
        c.prepare(file);
        // Each case gets a fresh state so that no value carries over from an earlier case.
        auto state = std::make_unique<SYSSTATE_ALL>();
        EXPECT_EQ(ReadStateFile(file, *state, kNow), c.status);
        EXPECT_TRUE(SameBytes(ImageBytes(*state), c.expectedImage()));
        // A created or replaced file is the whole default image.
        if (c.status == StateFileStatus::Created || c.status == StateFileStatus::StructureChanged) {
            EXPECT_TRUE(SameBytes(ReadBytes(file), DefaultImage(kNow)));
        }
    }
}

// A load that may not rewrite gives the same settings, and the folder keeps
// what it held, byte for byte: no file created or replaced, no lock file.
TEST(StateFile, ALoadThatMayNotRewriteLeavesTheFolderAsItWas)
{
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder.Path() / kStateFileName;
        c.prepare(file);
        // The names and bytes are recorded before the read, so that any file made, replaced or
        // locked during it shows up as a difference.
        const std::vector<std::string> names = FileNames(folder.Path());
        const Bytes bytes = std::filesystem::is_regular_file(file) ? ReadBytes(file) : Bytes{};
        auto state = std::make_unique<SYSSTATE_ALL>();
        // StructureChanged stays the status even though the file may not be replaced; the check at
        // the end confirms that its bytes were left as they were.
        const StateFileStatus expected = c.status == StateFileStatus::Created ? StateFileStatus::Unavailable : c.status;
        EXPECT_EQ(ReadStateFile(file, *state, kNow, StateFileRewrite::Never), expected);
        EXPECT_TRUE(SameBytes(ImageBytes(*state), c.expectedImage()));
        EXPECT_EQ(FileNames(folder.Path()), names);
        if (std::filesystem::is_regular_file(file)) {
            EXPECT_TRUE(SameBytes(ReadBytes(file), bytes));
        }
    }
}

TEST(StateFile, GarbageLoadsWithValuesInRange)
{
    // A fixed seed gives the same garbage on every run, so a failure can be reproduced.
    std::mt19937 random(20240507);
    // Exactly the image size (12 + 8 * 17842 + 797 = 143545), larger than it, and far short of it.
    for (const std::size_t size : {std::size_t{143545}, std::size_t{200000}, std::size_t{1000}}) {
        for (const bool withMarker : {false, true}) {
            SCOPED_TRACE(::testing::Message() << size << " bytes, marker " << withMarker);
            TempFolder folder;
            const auto file = folder.Path() / kStateFileName;
            Bytes bytes(size);
            for (auto& b : bytes) b = static_cast<unsigned char>(random());
            PutInt32(bytes, 0, withMarker ? -1 : 0x12345678);
            // Plausible block sizes, so that the blocks are read and their values show.
            PutInt32(bytes, 4, 17842);
            PutInt32(bytes, 8, 797);
            WriteBytes(file, bytes);

            auto state = std::make_unique<SYSSTATE_ALL>();
            const StateFileStatus status = ReadStateFile(file, *state, kNow);
            // The marker or a full-size file makes the structure current: 1000 bytes without the
            // marker give StructureChanged, while 143545 or 200000 bytes without it give Loaded.
            const bool current = withMarker || size >= kImageSize;
            EXPECT_EQ(status, current ? StateFileStatus::Loaded : StateFileStatus::StructureChanged);
            for (const InstrumentState& s : state->Instr) {
                EXPECT_LT(s.TypeCalc, 5);
                EXPECT_GE(Copy(s.SelCountCalc), 0);
                EXPECT_LE(Copy(s.SelCountCalc), 10);
                EXPECT_GE(Copy(s.SelCountCalc2), 0);
                EXPECT_LE(Copy(s.SelCountCalc2), 100);
                EXPECT_LE(Copy(s.SelCountGrad), 10);
                EXPECT_LE(Copy(s.SelCountAccuracy), 100);
                EXPECT_LE(Copy(s.SelCountFirstGrad), 10);
                EXPECT_LE(Copy(s.SelCountLineDet), 100);
            }
            EXPECT_LE(state->Common.Hour, 23);
        }
    }
}

TEST(StateFile, StoredSelectionsNeverExceedTheirArrays)
{
    TempFolder folder;
    const auto file = folder.Path() / kStateFileName;
    SYSSTATE_ALL stored = MarkedState();
    // Out-of-range values in block 4 only, so block 3's untouched value can show that values
    // within range pass through unchanged.
    stored.Instr[4].SelCountCalc = 11;
    stored.Instr[4].SelCountCalc2 = 1000;
    stored.Instr[4].SelCountFirstGrad = 15;
    stored.Instr[4].SelCountLineDet = -3;
    stored.Instr[4].TypeCalc = 9;
    stored.Common.Hour = 24;
    WriteBytes(file, ImageBytes(stored));

    auto state = std::make_unique<SYSSTATE_ALL>();
    ASSERT_EQ(ReadStateFile(file, *state, kNow), StateFileStatus::Loaded);
    // The selection counts come back held within their limits (11 becomes 10, 1000 becomes 100, 15
    // becomes 10 and -3 becomes 0); TypeCalc 9 comes back as 0 and Hour 24 as 10.
    EXPECT_EQ(Copy(state->Instr[4].SelCountCalc), 10);
    EXPECT_EQ(Copy(state->Instr[4].SelCountCalc2), 100);
    EXPECT_EQ(Copy(state->Instr[4].SelCountFirstGrad), 10);
    EXPECT_EQ(Copy(state->Instr[4].SelCountLineDet), 0);
    EXPECT_EQ(state->Instr[4].TypeCalc, 0);
    EXPECT_EQ(state->Common.Hour, 10);
    EXPECT_EQ(Copy(state->Instr[3].SelCountCalc), 3);  // values in range stay
}

TEST(StateFile, TemperaturePositionsOfANewBlockFollowItsRules)
{
    // An older release's blocks end before the temperature positions; the
    // rules read from the blocks decide which list they index.
    TempFolder folder;
    const auto file = folder.Path() / kStateFileName;
    Bytes bytes(12, 0);
    PutInt32(bytes, 0, -1);
    PutInt32(bytes, 4, 100);
    PutInt32(bytes, 8, 797);
    // Eight zeroed 100-byte instrument blocks, with the full default common block after them.
    bytes.resize(12 + 8 * 100, 0);
    Bytes common = DefaultCommonBlock(kToday);
    common[11] = 1;  // GOST 31369-2021 data for every instrument
    bytes.insert(bytes.end(), common.begin(), common.end());
    WriteBytes(file, bytes);

    auto state = std::make_unique<SYSSTATE_ALL>();
    ASSERT_EQ(ReadStateFile(file, *state, kNow), StateFileStatus::Loaded);
    EXPECT_EQ(state->Instr[0].FireCalc, 4);  // 25 °C in 0, 15, 15.55, 20, 25
    EXPECT_EQ(state->Instr[0].Mesur2, 3);    // 20 °C in 0, 15, 15.55, 20
}

class StateFileSave : public ::testing::Test {
protected:
    // file_ is built from folder_, which is declared first and is therefore already made when this
    // initializer runs.
    StateFileSave() : file_(folder_.Path() / kStateFileName) {}

    // Loads into a fresh image and its stored copy, as a process does at start.
    void Load(std::unique_ptr<SYSSTATE_ALL>& state, std::unique_ptr<SYSSTATE_ALL>& stored)
    {
        state = std::make_unique<SYSSTATE_ALL>();
        ReadStateFile(file_, *state, kNow);
        // The stored copy keeps what the file held at load time; WriteStateFile is given both, and
        // the tests below show that a failed save leaves the copy unchanged.
        stored = std::make_unique<SYSSTATE_ALL>(*state);
    }

    TempFolder folder_;
    std::filesystem::path file_;
};

TEST_F(StateFileSave, BlocksLandAtTheirFileOffsets)
{
    std::unique_ptr<SYSSTATE_ALL> state, stored;
    Load(state, stored);
    // Instrument block 3 starts at 12 + 3 * 17842 = 53538 and block 7 at 12 + 7 * 17842 = 124906;
    // Common.Lims lands in byte 143544, the image's last byte.
    state->Instr[3].PlaceTop[0] = 0x11223344;
    state->Instr[7].PlaceTop[0] = 0x55667788;
    state->Common.Lims = 1;
    ASSERT_TRUE(WriteStateFile(file_, *state, *stored, kNow));

    const Bytes bytes = ReadBytes(file_);
    ASSERT_EQ(bytes.size(), kImageSize);
    EXPECT_EQ(GetInt32(bytes, 0), -1);
    EXPECT_EQ(GetInt32(bytes, 4), 17842);
    EXPECT_EQ(GetInt32(bytes, 8), 797);
    EXPECT_EQ(GetInt32(bytes, 12 + 3 * 17842), 0x11223344);
    EXPECT_EQ(GetInt32(bytes, 124906), 0x55667788);
    EXPECT_EQ(bytes[143544], 1);
}

TEST_F(StateFileSave, TheNextSaveWritesTheCurrentHeader)
{
    // A full-size file with a zero header loads as the defaults; the save must then write the
    // current header and the whole default image.
    Bytes bytes = Marked();
    std::fill_n(bytes.begin(), 12, 0);
    WriteBytes(file_, bytes);
    std::unique_ptr<SYSSTATE_ALL> state, stored;
    Load(state, stored);
    ASSERT_TRUE(WriteStateFile(file_, *state, *stored, kNow));
    EXPECT_TRUE(SameBytes(ReadBytes(file_), DefaultImage(kNow)));
}

TEST_F(StateFileSave, FullTextsAndReservedBytesSurvive)
{
    WriteBytes(file_, Marked());
    std::unique_ptr<SYSSTATE_ALL> state, stored;
    Load(state, stored);
    // 300 characters into a field that the checks show holds 260 bytes: 259 characters are kept
    // and the last byte is zero.
    SetFieldText(state->Instr[2].FolderCalc, std::string(300, 'a'));
    ASSERT_TRUE(WriteStateFile(file_, *state, *stored, kNow));

    const Bytes bytes = ReadBytes(file_);
    const std::size_t folder = InstrOffset(2) + 85;
    EXPECT_EQ(bytes[folder + 258], 'a');  // 259 characters
    EXPECT_EQ(bytes[folder + 259], 0);    // and the zero in the last byte
    const Bytes marked = Marked();
    // Bytes outside any field, in instrument block 2 and in the common block, must keep the values
    // that were loaded.
    for (const std::size_t reserved : {InstrOffset(2) + 2547, InstrOffset(2) + 5276, InstrOffset(2) + 5626,
                                       kCommonOffset + 1, kCommonOffset + 546})
        EXPECT_EQ(bytes[reserved], marked[reserved]) << "offset " << reserved;
}

TEST_F(StateFileSave, EachProcessKeepsItsOwnChanges)
{
    std::unique_ptr<SYSSTATE_ALL> first, firstStored, second, secondStored;
    // Both loads happen before either save, so the second process's image still holds the old
    // values of block 0 and Hour when it saves.
    Load(first, firstStored);   // the process of instrument 1
    Load(second, secondStored);  // the process of instrument 6

    SetFieldText(first->Instr[0].FolderGrad, "/grads/one");
    first->Common.Hour = 5;
    ASSERT_TRUE(WriteStateFile(file_, *first, *firstStored, kNow));
    SetFieldText(second->Instr[5].CommentCalc, "six");
    // This save must not write back the second image's stale Instr[0] and Hour over the first
    // process's saved changes.
    ASSERT_TRUE(WriteStateFile(file_, *second, *secondStored, kNow));

    auto merged = std::make_unique<SYSSTATE_ALL>();
    ASSERT_EQ(ReadStateFile(file_, *merged, kNow), StateFileStatus::Loaded);
    EXPECT_EQ(FieldText(merged->Instr[0].FolderGrad), "/grads/one");
    EXPECT_EQ(FieldText(merged->Instr[5].CommentCalc), "six");
    EXPECT_EQ(merged->Common.Hour, 5);

    // The first process changes its block again: the other's change stays.
    first->Instr[0].LastPage = 3;
    ASSERT_TRUE(WriteStateFile(file_, *first, *firstStored, kNow));
    ASSERT_EQ(ReadStateFile(file_, *merged, kNow), StateFileStatus::Loaded);
    EXPECT_EQ(merged->Instr[0].LastPage, 3);
    EXPECT_EQ(FieldText(merged->Instr[5].CommentCalc), "six");
}

TEST_F(StateFileSave, LeavesNoTemporaryFiles)
{
    std::unique_ptr<SYSSTATE_ALL> state, stored;
    Load(state, stored);
    state->Common.Sound = 1;
    ASSERT_TRUE(WriteStateFile(file_, *state, *stored, kNow));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The lock file stays beside the state file; any other name, such as a leftover temporary
    // file, would fail this comparison.
    EXPECT_EQ(names, (std::vector<std::string>{"stategas.dat", "stategas.dat.lock"}));
}

TEST_F(StateFileSave, AFailedSaveReportsIt)
{
    std::unique_ptr<SYSSTATE_ALL> state, stored;
    Load(state, stored);
    state->Common.Sound = 1;
    // A missing folder makes the save fail, and the stored copy is left as it was, so the change
    // is still pending.
    EXPECT_FALSE(WriteStateFile(folder_.Path() / "missing" / kStateFileName, *state, *stored, kNow));
    EXPECT_EQ(stored->Common.Sound, 0);  // still a change to save

    std::filesystem::remove(file_);
    std::filesystem::create_directory(file_);  // a folder in the file's place stays
    EXPECT_FALSE(WriteStateFile(file_, *state, *stored, kNow));
    EXPECT_TRUE(std::filesystem::is_directory(file_));
}

TEST_F(StateFileSave, AStuckLockHolderCostsTheSaveOnlyTheWait)
{
    std::unique_ptr<SYSSTATE_ALL> state, stored;
    Load(state, stored);
    // This lock has the same name and folder as the save's own, and it is taken at once with a
    // zero wait.
    platform::NamedLock holder(kStateFileName, folder_.Path().string());  // another process, stuck
    ASSERT_EQ(holder.Acquire(std::chrono::milliseconds(0)), platform::LockState::Held);
    state->Common.Sound = 1;
    // The save waits 50 ms for the held lock, then gives up and reports failure.
    EXPECT_FALSE(WriteStateFile(file_, *state, *stored, kNow, std::chrono::milliseconds(50)));
    EXPECT_EQ(stored->Common.Sound, 0);  // still a change to save

    holder.Release();
    EXPECT_TRUE(WriteStateFile(file_, *state, *stored, kNow, std::chrono::milliseconds(50)));
    // Only this user may open the lock file.
    const auto lockPermissions = std::filesystem::status(holder.Path()).permissions();
    EXPECT_EQ(lockPermissions & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A file this user may read but not write gives its settings, and a save
// fails without touching it.
TEST_F(StateFileSave, AFileThisUserMayOnlyReadIsReadButNotReplaced)
{
    // The child drops the superuser's override, since the superuser could write the read-only file
    // anyway.
    KORVEL_SKIP_UNLESS_PLAIN_USER_REACHES(file_.parent_path());
    WriteBytes(file_, Marked());
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read);
    // The lambda returns true only when the load gave the marked image and the save failed; the
    // test takes exit code 1 as that result.
    EXPECT_EXIT(ExitWithResultAsPlainUser([this] {
                    std::unique_ptr<SYSSTATE_ALL> state, stored;
                    Load(state, stored);
                    if (!SameBytes(ImageBytes(*state), Marked())) return false;
                    state->Common.Sound = 1;
                    return !WriteStateFile(file_, *state, *stored, kNow);
                }),
                ::testing::ExitedWithCode(1), "");
    // The failed save left the file's bytes unchanged.
    EXPECT_TRUE(SameBytes(ReadBytes(file_), Marked()));
}

}  // namespace
}  // namespace korvel::core
