// The archive job handed to the print program: which spreadsheet to write
// (an analysis entry, a day, month or period file) and, for an analysis, the
// values of its composition calculation. Packed, little-endian; texts
// zero-terminated in code page 1251; every byte not named is zero.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/date_time.h"
#include "korvel/report_layouts.h"

#pragma pack(push, 1)

struct INFORM_ARCHIVE {
    char TargetPath[260];         // the spreadsheet to write (".xls")
    char ArchiveFolder[260];      // archive folder of the instrument
    std::uint8_t Kind;            // 0 analysis entry, 1 day file, 2 month file, 3 period file
    char ModelName[81];           // chromatograph model
    char MakerName[30];
    char PlaceText[100];          // sampling place of the calculation report
    char AddComponentNames[200];  // additional components, joined by ", "
    std::uint8_t ContractHour;    // CommonState.Hour
    char Plant[100];              // CommonState.Plant
    char Station[100];            // CommonState.Station
    korvel::TDateTime PeriodStart;
    korvel::TDateTime PeriodEnd;
    std::uint8_t ValuesFilled;    // 1 when the values part is filled
    std::uint8_t Reserved1150;
    std::int32_t ValueRowCount;
    char ValueName[50][25];
    char ValueUnit[50][20];
    korvel::TDateTime AnalysisTime;
    char Value[50][15];
    std::uint8_t Reserved4163[4];
    korvel::TDateTime Reserved4167[20];   // always 0
    std::uint8_t Reserved4327[6380];
    std::uint8_t Sum100Percent;   // CommonState.Sum100Percent
    std::uint8_t NumDigitCalc;    // InstrumentState.NumDigitCalc
};

#pragma pack(pop)

static_assert(sizeof(INFORM_ARCHIVE) == korvel::kInformArchiveSize);
static_assert(offsetof(INFORM_ARCHIVE, Kind) == korvel::kInformArchiveKindOffset);
static_assert(offsetof(INFORM_ARCHIVE, ModelName) == 521);
static_assert(offsetof(INFORM_ARCHIVE, MakerName) == 602);
static_assert(offsetof(INFORM_ARCHIVE, PlaceText) == 632);
static_assert(offsetof(INFORM_ARCHIVE, AddComponentNames) == 732);
static_assert(offsetof(INFORM_ARCHIVE, ContractHour) == 932);
static_assert(offsetof(INFORM_ARCHIVE, Plant) == 933);
static_assert(offsetof(INFORM_ARCHIVE, Station) == 1033);
static_assert(offsetof(INFORM_ARCHIVE, PeriodStart) == 1133);
static_assert(offsetof(INFORM_ARCHIVE, PeriodEnd) == 1141);
static_assert(offsetof(INFORM_ARCHIVE, ValuesFilled) == 1149);
static_assert(offsetof(INFORM_ARCHIVE, ValueRowCount) == 1151);
static_assert(offsetof(INFORM_ARCHIVE, ValueName) == 1155);
static_assert(offsetof(INFORM_ARCHIVE, ValueUnit) == 2405);
static_assert(offsetof(INFORM_ARCHIVE, AnalysisTime) == 3405);
static_assert(offsetof(INFORM_ARCHIVE, Value) == 3413);
static_assert(offsetof(INFORM_ARCHIVE, Reserved4167) == 4167);
static_assert(offsetof(INFORM_ARCHIVE, Sum100Percent) == 10707);
static_assert(offsetof(INFORM_ARCHIVE, NumDigitCalc) == 10708);
