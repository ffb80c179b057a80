// The host's shared block: the per-instrument exchange area that the host
// chromatography data system offers to every process of the program (at
// least 48351 bytes, slots per instrument, used without a lock).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct HostBlock {
    std::int32_t CurrentInstrument;      // the host's current instrument, 0-based
    std::uint8_t Unused4[4];
    std::uint8_t ResultReady[8];         // the automatic run of instrument i stored its result
    std::int32_t RunResult[8];           // RunResult of that run, 0..4
    char ErrorText[8][1000];             // its error text
    char AnalysisPath[8][260];           // host: path of its current analysis chromatogram
    std::uint8_t AnalysisProcessed[8];   // one of the run's chromatograms is that analysis
    std::uint8_t NoStopPacket[8];        // copy of CommonState.NoStopPacket
    std::uint8_t RenameFlags[8][6];      // file k is to be renamed from OldPaths to NewPaths
    char OldPaths[8][6][260];
    char NewPaths[8][6][260];
    std::uint8_t RefTimeSet[8];          // host: RefTime is valid
    double RefTime[8];                   // host: reference time of the companion search
    std::uint8_t Unused35224[85];
    std::uint8_t CalcDone[8];            // an automatic calculation after an analysis ended with a verdict
    char CalcPath[8][260];               // path of the calculated chromatogram
    char GradPath1[8][260];              // calibration control with a positive verdict: its files
    char GradPath2[8][260];
    char GradPath3[8][260];
    char GradGsoPath[8][260];            // ... and its reference gas file
    std::uint8_t Unused45717[48];
    std::uint32_t CalcFlags[8];          // status words after automatic runs following an analysis
    std::uint32_t GradFlags[8];
    std::uint8_t ContractHour;           // CommonState.Hour, one for all instruments
    std::uint8_t Unused45830;
    std::uint8_t ArchiveHour[8];         // hour of the last automatic archive entry; above 23: none
    double ArchiveTime[8];               // gas-day date with that hour
    double DayArchiveTime[8];            // gas day of the last day-summary file
    std::uint8_t WaterSet[8];            // host: a water content is offered
    double Water2[8];                    // host: water content used with metering position 2
    double Water0[8];                    // host: water content used with metering position 0
    std::uint8_t Unused46103[136];
    std::uint32_t AccuracyFlags[8];      // CalcFlags after an automatic accuracy control
    char AccuracyPath[8][260];           // that control's chromatogram when it ended with a verdict
};

#pragma pack(pop)

static_assert(sizeof(HostBlock) == 48351);
static_assert(offsetof(HostBlock, ResultReady) == 8);
static_assert(offsetof(HostBlock, RunResult) == 16);
static_assert(offsetof(HostBlock, ErrorText) == 48);
static_assert(offsetof(HostBlock, AnalysisPath) == 8048);
static_assert(offsetof(HostBlock, AnalysisProcessed) == 10128);
static_assert(offsetof(HostBlock, NoStopPacket) == 10136);
static_assert(offsetof(HostBlock, RenameFlags) == 10144);
static_assert(offsetof(HostBlock, OldPaths) == 10192);
static_assert(offsetof(HostBlock, NewPaths) == 22672);
static_assert(offsetof(HostBlock, RefTimeSet) == 35152);
static_assert(offsetof(HostBlock, RefTime) == 35160);
static_assert(offsetof(HostBlock, CalcDone) == 35309);
static_assert(offsetof(HostBlock, CalcPath) == 35317);
static_assert(offsetof(HostBlock, GradPath1) == 37397);
static_assert(offsetof(HostBlock, GradPath2) == 39477);
static_assert(offsetof(HostBlock, GradPath3) == 41557);
static_assert(offsetof(HostBlock, GradGsoPath) == 43637);
static_assert(offsetof(HostBlock, CalcFlags) == 45765);
static_assert(offsetof(HostBlock, GradFlags) == 45797);
static_assert(offsetof(HostBlock, ContractHour) == 45829);
static_assert(offsetof(HostBlock, ArchiveHour) == 45831);
static_assert(offsetof(HostBlock, ArchiveTime) == 45839);
static_assert(offsetof(HostBlock, DayArchiveTime) == 45903);
static_assert(offsetof(HostBlock, WaterSet) == 45967);
static_assert(offsetof(HostBlock, Water2) == 45975);
static_assert(offsetof(HostBlock, Water0) == 46039);
static_assert(offsetof(HostBlock, AccuracyFlags) == 46239);
static_assert(offsetof(HostBlock, AccuracyPath) == 46271);
