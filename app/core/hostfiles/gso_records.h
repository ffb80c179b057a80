// The records of a host reference gas mixture file (".grd"): its header and
// one component record. Sizes come from the header (header size at 15, record
// size at 19); these records describe the beginnings the program uses.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct GSO_HEADER {
    std::uint8_t Version;               // structure version
    char Signature[14];                 // contains "Korvel V"
    std::int32_t HeaderSize;            // the first record starts here
    std::int32_t RecordSize;            // size of one component record
    char Name[71];                      // name of the mixture
    char Comment[497];
    std::int32_t CompCount;             // component records
    std::uint8_t Unit;                  // concentration unit, index into UnitNames
    char Passport[20];                  // identification text of the mixture
    double Date;                        // date of the certificate, 0 none
    std::uint8_t GsoType;               // type of the mixture, 1-based
};

struct GSO_RECORD {
    std::uint8_t Unused0;
    char Name[51];                      // component name
    double Conc;                        // certified molar fraction
    double Unc;                         // its expanded uncertainty
};

#pragma pack(pop)

static_assert(sizeof(GSO_HEADER) == 625);
static_assert(offsetof(GSO_HEADER, HeaderSize) == 15);
static_assert(offsetof(GSO_HEADER, RecordSize) == 19);
static_assert(offsetof(GSO_HEADER, Name) == 23);
static_assert(offsetof(GSO_HEADER, Comment) == 94);
static_assert(offsetof(GSO_HEADER, CompCount) == 591);
static_assert(offsetof(GSO_HEADER, Unit) == 595);
static_assert(offsetof(GSO_HEADER, Passport) == 596);
static_assert(offsetof(GSO_HEADER, Date) == 616);
static_assert(offsetof(GSO_HEADER, GsoType) == 624);

static_assert(sizeof(GSO_RECORD) == 68);
static_assert(offsetof(GSO_RECORD, Name) == 1);
static_assert(offsetof(GSO_RECORD, Conc) == 52);
static_assert(offsetof(GSO_RECORD, Unc) == 60);
