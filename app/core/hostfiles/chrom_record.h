// The header record of a host chromatogram file (".chr"), INFORM_CHROM, and
// the beginnings of its peak records. Byte-packed little-endian; texts are
// zero-terminated code page 1251; dates are TDateTime doubles. The bytes the
// program does not use are kept as they were read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvel::core {

constexpr std::size_t kChromHeaderSize = 12209;   // bytes of the header the program holds
constexpr std::uint8_t kChromVersion = 14;        // the readable structure; below: to be processed again
constexpr int kDetectorCount = 10;
constexpr int kAddComponentCount = 10;
constexpr std::int32_t kDefaultExtraSize = 128;   // a component-extra record when the header says 0
constexpr std::int32_t kDefaultTailSize = 66;     // a tail record when the header says 0

}  // namespace korvel::core

#pragma pack(push, 1)

struct INFORM_CHROM {
    std::uint8_t Version;               // structure version, at most 14 readable
    char Signature[14];                 // contains "Korvel V"
    std::int32_t HeaderSize;            // size of the header in the file
    std::int32_t PeakSize;              // size of a peak record
    std::int32_t IdentSize;             // size of an identified-component record
    std::int32_t GroupSize;             // size of a group record
    std::int32_t ReportSize;            // size of the embedded report, 0 none
    std::uint8_t Model;                 // model code of the chromatograph, 0..14
    std::uint8_t Unused36[23];
    std::uint8_t DetectorOn[10];        // detector k is in use
    std::uint8_t Unused69[10];
    std::uint8_t ChannelCount;          // signal channels
    std::uint8_t Unused80[12];
    char MethodName[260];               // file name of the host method
    char TimeText[9];                   // time of the analysis as text
    char DateText[9];                   // date of the analysis as text
    char SampleInfo[163];               // sample identification of the report headers
    std::int32_t SampleNumber;          // sample number of the report headers
    char Sample[610];                   // sample description, may hold line breaks
    char Operator[700];                 // operator name
    std::int32_t MethodSize;            // size of the method block
    std::int32_t PeakLast[10];          // last peak index per detector, -1 none
    std::int32_t IdentLast;             // last identified-component index, -1 none
    std::int32_t GroupLast;             // last group index, -1 none
    std::uint8_t Unused1899[160];
    std::int32_t SignalPoints;          // signal points per channel
    std::uint8_t Unused2063[420];
    std::uint8_t NotListed;             // non-zero: the chromatogram is not listed
    double AnalysisTime;                // date and time of the analysis
    std::uint8_t Unused2492[14];
    std::int32_t ExtraSize;             // size of a component-extra record, 0 means 128
    std::uint8_t ExtraOn;               // the component extras are present
    std::uint8_t Unused2511[81];
    std::int32_t TailSize;              // size of a tail record, 0 means 66
    std::int32_t TailCount;             // number of tail records
    std::uint8_t Unused2600[1396];
    std::uint8_t NotListed2;            // non-zero: the chromatogram is not listed
    std::uint8_t Unused3997[41];
    double HostDate1;                   // dates of the host, kept
    double HostDate2;
    std::uint8_t Unused4054[6027];
    std::uint8_t IsGrad;                // calibration chromatogram
    std::uint8_t Unused10082;
    std::uint8_t IsFirstGrad;           // primary-calibration chromatogram
    std::uint8_t Unused10084[258];
    char Place[61];                     // sampling place
    std::uint8_t AddOn[10];             // additional component i is present
    char AddName[10][25];               // names of the additional components
    double AddValue[10];                // their values
    double AddValue2[10];               // their second values
    std::uint8_t Excluded;              // excluded from every list and search
    std::uint8_t IsAddAnalysis;         // mark of an additional analysis
    std::uint8_t Linked;                // the chromatogram has linked companions
    char LinkedNames[2][260];           // the two linked companion chromatograms
    std::uint8_t Unused11346[780];
    double SamplingTime;                // date and time of sampling, kept
    std::uint8_t Unused12134[17];
    std::uint8_t IsControl;             // chromatogram of a control mixture
    std::int32_t PassportNumber;        // passport number, read by the runs
    std::uint8_t SampleNumberIsText;    // print SampleNumberText instead of SampleNumber
    char SampleNumberText[34];
    double DosingPressure;              // pressure at dosing
    double DosingTemperature;           // temperature at dosing
    std::uint8_t Unused12207;
    std::uint8_t ChromFlag;             // copied into TYPE_OTHER_DLL by the runs
};

// The beginning of a detector peak record (INFORM_CHROM.PeakSize bytes).
struct CHROM_PEAK {
    std::uint8_t Unused0[54];
    double Response;                    // response of the peak
};

// A detector peak record that also holds the peak's second response
// (records of at least 70 bytes).
struct CHROM_PEAK2 {
    std::uint8_t Unused0[54];
    double Response;
    double Response2;                   // second response of the peak
};

// The beginning of an identified-component record (INFORM_CHROM.IdentSize bytes).
struct CHROM_IDENT_PEAK {
    double Conc;                        // molar fraction, %, as the host computed it
    std::uint8_t Unused8[32];
    std::uint8_t Detector;              // detector of the peak
    std::int32_t PeakIndex;             // index of the peak in that detector's table
    std::int32_t ComponentId;           // component of the method block, as the method navigation counts
};

#pragma pack(pop)

#define KORVEL_CHROM_AT(field, offset) static_assert(offsetof(INFORM_CHROM, field) == (offset))
static_assert(sizeof(INFORM_CHROM) == korvel::core::kChromHeaderSize);
KORVEL_CHROM_AT(Signature, 1);
KORVEL_CHROM_AT(HeaderSize, 15);
KORVEL_CHROM_AT(PeakSize, 19);
KORVEL_CHROM_AT(IdentSize, 23);
KORVEL_CHROM_AT(GroupSize, 27);
KORVEL_CHROM_AT(ReportSize, 31);
KORVEL_CHROM_AT(Model, 35);
KORVEL_CHROM_AT(DetectorOn, 59);
KORVEL_CHROM_AT(ChannelCount, 79);
KORVEL_CHROM_AT(MethodName, 92);
KORVEL_CHROM_AT(TimeText, 352);
KORVEL_CHROM_AT(DateText, 361);
KORVEL_CHROM_AT(SampleInfo, 370);
KORVEL_CHROM_AT(SampleNumber, 533);
KORVEL_CHROM_AT(Sample, 537);
KORVEL_CHROM_AT(Operator, 1147);
KORVEL_CHROM_AT(MethodSize, 1847);
KORVEL_CHROM_AT(PeakLast, 1851);
KORVEL_CHROM_AT(IdentLast, 1891);
KORVEL_CHROM_AT(GroupLast, 1895);
KORVEL_CHROM_AT(SignalPoints, 2059);
KORVEL_CHROM_AT(NotListed, 2483);
KORVEL_CHROM_AT(AnalysisTime, 2484);
KORVEL_CHROM_AT(ExtraSize, 2506);
KORVEL_CHROM_AT(ExtraOn, 2510);
KORVEL_CHROM_AT(TailSize, 2592);
KORVEL_CHROM_AT(TailCount, 2596);
KORVEL_CHROM_AT(NotListed2, 3996);
KORVEL_CHROM_AT(HostDate1, 4038);
KORVEL_CHROM_AT(HostDate2, 4046);
KORVEL_CHROM_AT(IsGrad, 10081);
KORVEL_CHROM_AT(IsFirstGrad, 10083);
KORVEL_CHROM_AT(Place, 10342);
KORVEL_CHROM_AT(AddOn, 10403);
KORVEL_CHROM_AT(AddName, 10413);
KORVEL_CHROM_AT(AddValue, 10663);
KORVEL_CHROM_AT(AddValue2, 10743);
KORVEL_CHROM_AT(Excluded, 10823);
KORVEL_CHROM_AT(IsAddAnalysis, 10824);
KORVEL_CHROM_AT(Linked, 10825);
KORVEL_CHROM_AT(LinkedNames, 10826);
KORVEL_CHROM_AT(SamplingTime, 12126);
KORVEL_CHROM_AT(IsControl, 12151);
KORVEL_CHROM_AT(PassportNumber, 12152);
KORVEL_CHROM_AT(SampleNumberIsText, 12156);
KORVEL_CHROM_AT(SampleNumberText, 12157);
KORVEL_CHROM_AT(DosingPressure, 12191);
KORVEL_CHROM_AT(DosingTemperature, 12199);
KORVEL_CHROM_AT(ChromFlag, 12208);
#undef KORVEL_CHROM_AT

static_assert(sizeof(CHROM_PEAK) == 62 && offsetof(CHROM_PEAK, Response) == 54);
static_assert(sizeof(CHROM_PEAK2) == 70 && offsetof(CHROM_PEAK2, Response2) == 62);
static_assert(sizeof(CHROM_IDENT_PEAK) == 49);
static_assert(offsetof(CHROM_IDENT_PEAK, Detector) == 40);
static_assert(offsetof(CHROM_IDENT_PEAK, PeakIndex) == 41);
static_assert(offsetof(CHROM_IDENT_PEAK, ComponentId) == 45);
