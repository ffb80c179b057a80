// Byte-level helpers for tests of "stategas.dat": raw offsets as the file
// format gives them, the defaults of a new state written out by hand, and a
// state image marked with values that are no defaults.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/state/state_record.h"
#include "korvel/cp1251.h"
#include "korvel/date_time.h"
#include "packed_copy.h"

namespace korvel::test {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kImageSize = 143545;
constexpr std::size_t kInstrSize = 17842;
constexpr std::size_t kCommonSize = 797;
constexpr std::size_t kCommonOffset = 142748;
constexpr TDateTime kNow = 45419.4375;  // 07.05.2024 10:30
constexpr TDateTime kToday = 45419.0;

inline std::size_t InstrOffset(int instrument) { return 12 + instrument * kInstrSize; }

inline void PutInt32(Bytes& bytes, std::size_t offset, std::int32_t value)
{
    std::memcpy(&bytes[offset], &value, sizeof value);
}
inline void PutDouble(Bytes& bytes, std::size_t offset, double value)
{
    std::memcpy(&bytes[offset], &value, sizeof value);
}
inline std::int32_t GetInt32(const Bytes& bytes, std::size_t offset)
{
    std::int32_t value;
    std::memcpy(&value, &bytes[offset], sizeof value);
    return value;
}

inline Bytes ImageBytes(const SYSSTATE_ALL& state)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(&state);
    return Bytes(begin, begin + sizeof state);
}

// An instrument block of a new state: every byte zero except these (offsets
// of the settings table). The reference temperatures are 25 °C and 20 °C in
// the lists of the GOST 31369-2008 data that a new state's rules use.
inline Bytes DefaultInstrumentBlock(TDateTime now)
{
    Bytes block(kInstrSize, 0);
    const std::pair<std::size_t, unsigned char> bytes[] = {
        {2022, 1},                                  // Grad
        {2551, 1}, {2552, 1}, {2553, 1}, {2554, 1},  // DigitCalc .. DigitAccuracy
        {2555, 4}, {2556, 4}, {2557, 4}, {2558, 4},  // NumDigitCalc .. NumDigitAccuracy
        {2559, 3}, {2560, 3},                        // FireCalc, FireCalc2: 25 °C
        {2561, 2}, {2562, 2},                        // Mesur, Mesur2: 20 °C
        {4588, 1}, {4589, 1}, {4590, 1}, {4591, 1}, {4592, 1},  // Condition .. CompGOST31369_2
    };
    for (const auto& [offset, value] : bytes) block[offset] = value;
    PutDouble(block, 5208, now);  // IssueDateTime
    PutDouble(block, 5578, now);  // IssueDate2
    return block;
}

inline Bytes DefaultCommonBlock(TDateTime today)
{
    Bytes block(kCommonSize, 0);
    PutInt32(block, 6, 60);   // JournalKeep
    PutInt32(block, 12, 60);  // ArchKeep
    block[551] = 10;          // Hour
    PutDouble(block, 752, today);  // ArchBegin
    PutDouble(block, 760, today);  // ArchEnd
    PutDouble(block, 768, today);  // LastArchiveClean
    block[776] = 1;                // ArchAuto
    PutDouble(block, 780, 101.325);  // PressCalc
    PutDouble(block, 788, 101.325);  // PressCalc2
    return block;
}

// The whole image of a new state.
inline Bytes DefaultImage(TDateTime now)
{
    Bytes image(12, 0);
    PutInt32(image, 0, -1);
    PutInt32(image, 4, 17842);
    PutInt32(image, 8, 797);
    const Bytes instrument = DefaultInstrumentBlock(now);
    for (int i = 0; i < 8; ++i) image.insert(image.end(), instrument.begin(), instrument.end());
    const Bytes common = DefaultCommonBlock(static_cast<double>(static_cast<long long>(now)));
    image.insert(image.end(), common.begin(), common.end());
    return image;
}

// Compares two byte ranges and names the first offset that differs.
inline ::testing::AssertionResult SameBytes(const unsigned char* actual, const unsigned char* expected,
                                            std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure() << "first difference at offset " << i << ": "
                                                 << int(actual[i]) << " instead of " << int(expected[i]);
    }
    return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult SameBytes(const Bytes& actual, const Bytes& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size();
    return SameBytes(actual.data(), expected.data(), actual.size());
}

// A state of the current structure whose blocks hold values that are no
// defaults, reserved bytes included, so that every block read shows.
inline SYSSTATE_ALL MarkedState()
{
    SYSSTATE_ALL state{};
    state.Marker = -1;
    state.InstrSize = 17842;
    state.CommonSize = 797;
    for (int i = 0; i < 8; ++i) {
        InstrumentState& s = state.Instr[i];
        SetFieldText(s.FolderCalc, "/data/chroms/" + std::to_string(i + 1));
        s.PlaceTop[0] = 100 + i;
        s.TypeCalc = static_cast<std::uint8_t>(i % 5);
        s.SelCountCalc = i;
        s.FireCalc = 1;
        s.FireCalc2 = 2;
        s.Mesur = 0;
        s.Mesur2 = 1;
        s.Reserved2547 = 0x5A;
        s.Reserved5276 = 0xA5;
        s.Reserved5626 = 0x3C;
        s.Data31369[8928] = static_cast<std::uint8_t>(0xC0 + i);
    }
    state.Common.Reserved0[1] = 0x11;
    state.Common.Reserved539[7] = 0x22;
    state.Common.Hour = 7;
    state.Common.JournalKeep = 90;
    state.Common.Lims = 1;
    return state;
}

}  // namespace korvel::test
