// The calculation record shared by the program and the calculation libraries:
// TYPE_DATA_ALL_DLL with its reference-gas block TYPE_DATA_GSO and its two
// memory streams, the program-owned settings record TYPE_OTHER_DLL, and the
// warning bits the libraries OR into it.
//
// The records are packed images. Pointer fields are native pointers: only the
// program and its own libraries exchange them, never a file or a peer, so on
// x86-64 the records are 20 and 8 bytes larger than the 32-bit images.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvel { class MemoryStream; }

struct ComponentTable2008Row;
struct ComponentTable2021Row;

#pragma pack(push, 1)

// One certified reference gas mixture (ГСО) as read from a gas file.
struct TYPE_DATA_GSO {
    std::int32_t Count;        // number of components, at most 100
    char Name[100][51];        // component names
    double Conc[100];          // certified molar fraction, %; 0 = not certified
    double Unc[100];           // expanded uncertainty of Conc, % (absolute)
};
static_assert(sizeof(TYPE_DATA_GSO) == 6704);
static_assert(offsetof(TYPE_DATA_GSO, Conc) == 5104);
static_assert(offsetof(TYPE_DATA_GSO, Unc) == 5904);

struct TYPE_DATA_ALL_DLL {
    std::int32_t MethaneIndex;   // methane by difference: its index; -1 by analysis; -10 no methane
    std::int32_t NitrogenIndex;  // -1 none
    std::int32_t OxygenIndex;    // -1 none
    std::uint8_t AirCorrection;  // 1 = composition corrected for air
    std::uint8_t FireCalc;       // combustion reference temperature index
    std::uint8_t Mesur;          // metering reference temperature index
    char Proba[244];             // sample name
    char PlaceProba[100];        // sampling place
    std::int32_t NumDigit;       // significant digits when DigitNoGost is set
    std::uint8_t DigitNoGost;    // 1 = FloatToStrDigits(NumDigit); 0 = GOST rounding
    std::int32_t LibraryCount;   // rows of the component table in use: 62 or 66
    std::int32_t LibraryIndex[100];  // component i -> component-table row
    std::int32_t GsoIndex[100];      // component i -> row of Gso; -1 none
    ComponentTable2008Row* Library;  // GOST 31369-2008 table rows of the run
    char (*SynonymTable)[25];        // one synonym per table row
    TYPE_DATA_GSO* Gso;              // first calibration (reference) gas mixture
    korvel::MemoryStream* InputStream;
    korvel::MemoryStream* ReportStream;
};
static_assert(offsetof(TYPE_DATA_ALL_DLL, Proba) == 15);
static_assert(offsetof(TYPE_DATA_ALL_DLL, PlaceProba) == 259);
static_assert(offsetof(TYPE_DATA_ALL_DLL, NumDigit) == 359);
static_assert(offsetof(TYPE_DATA_ALL_DLL, DigitNoGost) == 363);
static_assert(offsetof(TYPE_DATA_ALL_DLL, LibraryCount) == 364);
static_assert(offsetof(TYPE_DATA_ALL_DLL, LibraryIndex) == 368);
static_assert(offsetof(TYPE_DATA_ALL_DLL, GsoIndex) == 768);
static_assert(offsetof(TYPE_DATA_ALL_DLL, Library) == 1168);
static_assert(sizeof(void*) != 8 || sizeof(TYPE_DATA_ALL_DLL) == 1208);

// Further settings of a calculation; one instance, owned by the program.
struct TYPE_OTHER_DLL {
    ComponentTable2021Row* Library2021;  // GOST 31369-2021 table rows of the run
    double Pressure;             // absolute pressure, kPa
    std::uint8_t Sum100Percent;  // 1 = adjust reported molar fractions to add up to 100 %
    std::uint8_t TypeNorm;       // 0 normalise the mean, 1 step-wise
    std::uint8_t GsoType;        // type of the reference gas minus 1
    std::uint8_t ChromFlag;      // copy of a chromatogram-header byte
    std::uint32_t CalcFlags;     // warning bits of calculation and accuracy runs
    std::uint32_t GradFlags;     // warning bits of calibration-control runs
    TYPE_DATA_GSO* Gso2;         // second calibration gas mixture
    std::uint8_t Use2021;        // 1 = GOST 31369-2021 data and properties
    std::uint8_t NoUncertainty;  // 1 = property values only
    std::int32_t HeliumIndex;    // -1 none
    std::int32_t NeonIndex;
    std::int32_t ArgonIndex;
};
static_assert(sizeof(void*) != 8 || sizeof(TYPE_OTHER_DLL) == 50);
static_assert(sizeof(void*) != 8 || offsetof(TYPE_OTHER_DLL, CalcFlags) == 20);
static_assert(sizeof(void*) != 8 || offsetof(TYPE_OTHER_DLL, HeliumIndex) == 38);

#pragma pack(pop)

namespace korvel {

// The bits of the status words CalcFlags (calculation and accuracy runs) and
// GradFlags (calibration-control runs). The program and the libraries OR them
// in and never clear one; where both words name a bit it has one value.
constexpr std::uint32_t cf_NEGATIVE = 0x1;          // acceptability negative
constexpr std::uint32_t cf_CHROM_IO = 0x2;          // a chromatogram unreadable, unsuitable or not writable
constexpr std::uint32_t cf_GSO_FILE = 0x4;          // a reference or control gas file missing or unusable
constexpr std::uint32_t cf_NOT_NATURAL_GAS = 0x8;   // the method is not for natural gas
constexpr std::uint32_t cf_SUM_RANGE = 0x10;        // sum outside 98..102 %, or methane by difference not above 0
constexpr std::uint32_t cf_METHANE = 0x20;          // methane not identified, or methane modes differ
constexpr std::uint32_t cf_NO_DATA = 0x40;          // component without reference or normative data
constexpr std::uint32_t cf_RANGE = 0x80;            // mean molar fraction outside the method's range
constexpr std::uint32_t cf_NO_UNCERTAINTY = 0x100;  // additional component without uncertainty
constexpr std::uint32_t cf_NO_CALIBRATION = 0x200;  // component without calibration or not in the gas
constexpr std::uint32_t cf_DEVIATION = 0x400;       // calibration gas vs sample deviation out of norm
constexpr std::uint32_t cf_COMPONENT_SET = 0x800;   // the chromatograms' component sets differ
constexpr std::uint32_t cf_NO_GSO_CONC = 0x1000;    // a reference gas value of 0
constexpr std::uint32_t cf_METHOD_MISMATCH = 0x2000;  // the method's rules differ from TypeCalc
constexpr std::uint32_t cf_OLD_HOST = 0x8000;       // a host too old for method C wrote the chromatogram
constexpr std::uint32_t gf_NEGATIVE = cf_NEGATIVE;
constexpr std::uint32_t gf_CHROM_IO = cf_CHROM_IO;
constexpr std::uint32_t gf_GSO_FILE = cf_GSO_FILE;
constexpr std::uint32_t gf_NOT_NATURAL_GAS = cf_NOT_NATURAL_GAS;
constexpr std::uint32_t gf_SUM_RANGE = cf_SUM_RANGE;
constexpr std::uint32_t gf_METHANE = cf_METHANE;
constexpr std::uint32_t gf_NO_DATA = cf_NO_DATA;
constexpr std::uint32_t gf_NO_CALIBRATION = 0x80;   // component without calibration or not in the gas
constexpr std::uint32_t gf_NO_NORM_DATA = 0x100;    // no normative data for a component
constexpr std::uint32_t gf_COMPONENT_SET = cf_COMPONENT_SET;
// The input assembly sets it for a reference gas value of 0, the
// calculations for a molar fraction out of range.
constexpr std::uint32_t gf_GSO_CONC = 0x2000;
// The input assembly sets it when the method's rules differ from TypeCalc,
// the calculations for a component missing from the calibration gas.
constexpr std::uint32_t gf_METHOD_MISMATCH = 0x4000;

// The allocation every library's allocator performs: a zeroed record, a zeroed
// reference-gas block and two empty streams.
TYPE_DATA_ALL_DLL* AllocateCalcRecord();
// Releases what AllocateCalcRecord made; null does nothing.
void ReleaseCalcRecord(TYPE_DATA_ALL_DLL* record);

// Number of whole TYPE_DATACHROM_COMP records in a record's input stream.
std::size_t ChromRecordCount(const TYPE_DATA_ALL_DLL& record);

}  // namespace korvel
