// Reading and writing of "stategas.dat" with POSIX calls: positioned reads
// that stop at the end of the file, under the lock beside it.
#include "core/state/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "core/state/atomic_file.h"
#include "core/state/shared_file_lock.h"
#include "core/state/stored_selection.h"
#include "korvel/calc_input.h"
#include "platform/file_io.h"
#include "platform/regular_file.h"

namespace korvel::core {
namespace {

constexpr std::size_t kHeaderSize = offsetof(SYSSTATE_ALL, Instr);
constexpr std::uint8_t kDefaultHour = 10;

// Bytes of each instrument block that the file supplied.
using BlockCoverage = std::array<std::size_t, kInstrumentCount>;

// Reads one stored block at position into block: at most the block's size (a
// larger stored size, from a newer structure, leaves its surplus unread) and
// nothing for a negative size. The position moves past the stored block.
std::size_t ReadStoredBlock(int fd, std::uint64_t& position, std::int32_t storedSize, void* block,
                            std::size_t blockSize)
{
    const std::size_t stored = storedSize > 0 ? static_cast<std::size_t>(storedSize) : 0;
    const std::size_t read = platform::ReadAt(fd, position, block, std::min(stored, blockSize));
    position += stored;
    return read;
}

// Reads the stored blocks over the defaults when the file has the current
// structure: at least as long as the whole image, or beginning with the
// marker -1. False, with nothing read, for an older structure.
bool ReadStoredImage(int fd, SYSSTATE_ALL& state, BlockCoverage& coverage)
{
    struct stat info {};
    const std::int64_t fileSize = ::fstat(fd, &info) == 0 ? info.st_size : 0;
    std::int32_t header[3] = {};
    const std::size_t headerRead = platform::ReadAt(fd, 0, header, sizeof header);
    const bool markerRead = headerRead >= sizeof header[0] && header[0] == kStateMarker;
    if (fileSize < static_cast<std::int64_t>(sizeof(SYSSTATE_ALL)) && !markerRead) return false;

    std::uint64_t position = kHeaderSize;
    for (int i = 0; i < kInstrumentCount; ++i)
        coverage[i] = ReadStoredBlock(fd, position, header[1], &state.Instr[i], sizeof(InstrumentState));
    ReadStoredBlock(fd, position, header[2], &state.Common, sizeof(CommonState));
    return true;
}

// The reference temperatures are positions in the list in force: 25 °C and
// 20 °C are positions 4 and 3 with the GOST 31369-2021 data and 3 and 2 in
// the lists of the 2008 data. Positions the file did not supply take the
// ones of the instrument's rules.
void FitTemperatureDefaults(SYSSTATE_ALL& state, const BlockCoverage& coverage)
{
    for (int i = 0; i < kInstrumentCount; ++i) {
        InstrumentState& instrument = state.Instr[i];
        const bool data2021 = instrument.TypeCalc >= 2 || state.Common.GOST31369 != 0;
        const std::uint8_t combustion = data2021 ? 4 : 3;
        const std::uint8_t metering = data2021 ? 3 : 2;
        const auto unread = [&](std::size_t offset) { return coverage[i] <= offset; };
        if (unread(offsetof(InstrumentState, FireCalc))) instrument.FireCalc = combustion;
        if (unread(offsetof(InstrumentState, FireCalc2))) instrument.FireCalc2 = combustion;
        if (unread(offsetof(InstrumentState, Mesur))) instrument.Mesur = metering;
        if (unread(offsetof(InstrumentState, Mesur2))) instrument.Mesur2 = metering;
    }
}

// Values that select entries of arrays or go to the host stay in their
// ranges whatever a file held: the selection counts within their arrays, the
// rules 0..4, the contract hour 0..23.
void KeepStoredValuesInRange(SYSSTATE_ALL& state)
{
    for (InstrumentState& instrument : state.Instr) {
        for (int page = 0; page < kChromPageCount; ++page) {
            SetStoredSelectionCount(
                instrument, page, CountWithin(StoredSelectionCount(instrument, page), StoredSelectionCapacity(page)));
        }
        if (instrument.TypeCalc >= kTypeCalcCount) instrument.TypeCalc = 0;
    }
    if (state.Common.Hour > 23) state.Common.Hour = kDefaultHour;
}

// The defaults, then whatever the open file supplies. False for a file of an
// older structure (the defaults stay).
bool ReadOverDefaults(int fd, SYSSTATE_ALL& state, TDateTime now)
{
    SetStateDefaults(state, now);
    BlockCoverage coverage{};
    const bool current = fd >= 0 && ReadStoredImage(fd, state, coverage);
    KeepStoredValuesInRange(state);
    FitTemperatureDefaults(state, coverage);
    return current;
}

// Replaces `file` by the image through a temporary file, so that a crash
// never leaves half a file.
bool ReplaceFile(const std::filesystem::path& file, const SYSSTATE_ALL& image)
{
    return TryWriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(&image), sizeof image));
}

}  // namespace

void SetStateDefaults(SYSSTATE_ALL& state, TDateTime now)
{
    std::memset(&state, 0, sizeof state);
    state.Marker = kStateMarker;
    state.InstrSize = sizeof(InstrumentState);
    state.CommonSize = sizeof(CommonState);
    for (InstrumentState& s : state.Instr) {
        s.DigitCalc = s.DigitCalc2 = s.DigitGrad = s.DigitAccuracy = 1;
        s.NumDigitCalc = s.NumDigitCalc2 = s.NumDigitGrad = s.NumDigitAccuracy = 4;
        s.FireCalc = s.FireCalc2 = 4;
        s.Mesur = s.Mesur2 = 3;
        s.Grad = 1;
        s.Condition = s.Condition2 = s.CompGOST31371 = s.CompGOST31369 = s.CompGOST31369_2 = 1;
        s.IssueDateTime = s.IssueDate2 = now;
    }
    CommonState& c = state.Common;
    c.JournalKeep = 60;
    c.ArchKeep = 60;
    c.Hour = kDefaultHour;
    c.ArchBegin = c.ArchEnd = c.LastArchiveClean = std::trunc(now);
    c.ArchAuto = 1;
    c.PressCalc = c.PressCalc2 = 101.325;
}

StateFileStatus ReadStateFile(const std::filesystem::path& file, SYSSTATE_ALL& state, TDateTime now,
                              StateFileRewrite rewrite)
{
    // The file is only ever replaced whole, so it reads as one image even
    // when another process kept the lock too long; only the rewrite waits,
    // and a load that may not rewrite takes no lock.
    std::optional<SharedFileLock> lock;
    if (rewrite == StateFileRewrite::Allowed) lock.emplace(file);
    // Opened for reading only: a file this user may read but not write still
    // gives its settings (a save then fails, and the interactive close asks
    // whether to quit without it).
    platform::FileDescriptor in(platform::OpenRegularFile(file.c_str(), O_RDONLY));
    const int openError = in.IsOpen() ? 0 : errno;
    if (ReadOverDefaults(in.Get(), state, now)) return StateFileStatus::Loaded;
    if (!in.IsOpen() && openError != ENOENT) return StateFileStatus::Unavailable;
    const bool written = lock && lock->MayRewrite() && ReplaceFile(file, state);
    if (in.IsOpen()) return StateFileStatus::StructureChanged;
    return written ? StateFileStatus::Created : StateFileStatus::Unavailable;
}

bool WriteStateFile(const std::filesystem::path& file, const SYSSTATE_ALL& state, SYSSTATE_ALL& stored,
                    TDateTime now, std::chrono::milliseconds lockWait)
{
    const SharedFileLock lock(file, lockWait);
    if (!lock.MayRewrite()) return false;
    auto merged = std::make_unique<SYSSTATE_ALL>();
    {
        platform::FileDescriptor current(platform::OpenRegularFile(file.c_str(), O_RDONLY));
        ReadOverDefaults(current.Get(), *merged, now);
    }
    for (int i = 0; i < kInstrumentCount; ++i) {
        if (std::memcmp(&state.Instr[i], &stored.Instr[i], sizeof(InstrumentState)) != 0)
            merged->Instr[i] = state.Instr[i];
    }
    if (std::memcmp(&state.Common, &stored.Common, sizeof(CommonState)) != 0) merged->Common = state.Common;
    if (!ReplaceFile(file, *merged)) return false;
    stored = state;
    return true;
}

}  // namespace korvel::core
