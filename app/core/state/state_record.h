// The persistent state of the program, the image of "stategas.dat": a header,
// one InstrumentState block per instrument and one CommonState block shared
// by all of them. Byte-packed little-endian records; every offset is part of
// the file format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvel::core {

constexpr int kInstrumentCount = 8;
constexpr int kPlacementSlots = 5;       // main window, settings, about, passport, GOST 31369-2021 data
constexpr std::size_t kPathSize = 260;
constexpr std::size_t kCommentSize = 501;
constexpr std::size_t kSysState31369Size = 8929;
constexpr std::int32_t kStateMarker = -1;  // marker of the current structure
constexpr std::uint8_t kTypeCalcCount = 5;   // rules 0..4: GOST 31371.7-2008, 31371.1-2-2008, 2020 A, B, C

}  // namespace korvel::core

#pragma pack(push, 1)

// Settings and remembered window state of one instrument.
struct InstrumentState {
    std::int32_t PlaceTop[5];         // window placement per form slot
    std::int32_t PlaceLeft[5];
    std::int32_t PlaceHeight[5];
    std::int32_t PlaceWidth[5];
    std::uint8_t PlaceState[5];       // 0 normal, 1 maximised, 2 minimised
    char FolderCalc[260];             // chromatogram folders of pages 0..3
    char FolderCalc2[260];
    char FolderGrad[260];
    char FolderAccuracy[260];
    std::int32_t SelCountCalc;        // stored selections of pages 0..3
    std::int32_t SelCountCalc2;
    std::int32_t SelCountGrad;
    std::int32_t SelCountAccuracy;
    std::int32_t SelCalc[10];
    std::int32_t SelCalc2[100];
    std::int32_t SelGrad[10];
    std::int32_t SelAccuracy[100];
    std::uint8_t ReportFormat;        // filter index of the report save dialog, 0..7
    std::uint8_t Grad;                // the report includes the calibration data
    char ReportFile[260];             // last file name a report was saved under
    char Mix[260];                    // check gas mixture (".grd") of the general settings
    std::uint8_t KCalCalc;            // gas parameters in kcal/m3 (page 0)
    std::uint8_t KCalCalc2;           // the same for page 1
    std::uint8_t BeginDataCalc;       // table of input data in the report of page 0
    std::uint8_t BeginDataCalc2;      // the same for page 1
    std::uint8_t Reserved2547;
    std::uint8_t BeginDataAccuracy;   // table of input data (page 3)
    std::uint8_t IdealGasCalc;        // ideal-gas data (page 0)
    std::uint8_t IdealGasCalc2;       // the same for page 1
    std::uint8_t DigitCalc;           // round the results of pages 0..3 to NumDigit* digits
    std::uint8_t DigitCalc2;
    std::uint8_t DigitGrad;
    std::uint8_t DigitAccuracy;
    std::uint8_t NumDigitCalc;        // significant digits of pages 0..3, 4..8
    std::uint8_t NumDigitCalc2;
    std::uint8_t NumDigitGrad;
    std::uint8_t NumDigitAccuracy;
    std::uint8_t FireCalc;            // position of the combustion reference temperature (page 0)
    std::uint8_t FireCalc2;           // the same for page 1
    std::uint8_t Mesur;               // position of the metering reference temperature (page 0)
    std::uint8_t Mesur2;              // the same for page 1
    std::uint8_t AirCalc;             // correction for air (page 0): 0 none, 1 corrected
    std::uint8_t AirCalc2;            // the same for page 1
    std::uint8_t GradFile;            // use the check gas mixture Mix
    std::uint8_t LastPage;            // main page active at the last exit, 0..6
    char CommentCalc[501];            // report comments of pages 0..3
    char CommentCalc2[501];
    char CommentGrad[501];
    char CommentAccuracy[501];
    std::uint8_t ChromStream;         // stream chromatograph: one chromatogram instead of two
    std::int32_t SplitCalc;           // heights of the lower panels of pages 0..3
    std::int32_t SplitCalc2;
    std::int32_t SplitGrad;
    std::int32_t SplitAccuracy;
    std::uint8_t Condition;           // calculation conditions in the report of page 0
    std::uint8_t Condition2;          // the same for page 1
    std::uint8_t CompGOST31371;       // GOST 31371 component table in the report of page 0
    std::uint8_t CompGOST31369;       // GOST 31369 component table in the report of page 0
    std::uint8_t CompGOST31369_2;     // component table in the report of page 1
    char Control[260];                // control gas mixture of the accuracy control
    std::uint8_t TypeCalc;            // rules of this instrument, 0..4
    std::uint8_t Limit;               // outlier criterion of the optimal calibration, 0 none
    std::uint8_t Correct;             // write the regression / primary calibration back
    char Grad12[260];                 // control gas mixture of the calibration control
    std::uint8_t WriteGrad;           // keep the result of the calibration control
    std::uint8_t Passport;            // passport type
    char Lab[50];                     // passport: conclusion about the laboratory
    char Input[40];                   // passport header 1: sampling conditions
    double IssueDateTime;             // passport header 1: date and time of issue
    char NumProba[10];                // passport header 1: sampler number
    char NumPassport[10];             // passport number of the gas
    char Injener[20];                 // leading engineer
    char MainLab[20];                 // head of the laboratory
    std::uint8_t Reserved5276;
    std::uint8_t Header;              // working passport header, 0..2
    char FileAdd[260];                // passport header 3: rich-text header file
    char Interval[40];                // passport header 2: sampling interval
    double IssueDate2;                // passport header 2: date of issue
    char Age[20];                     // passport header 2: age of the sample
    char ManProba[20];                // passport header 2: who took the sample
    std::uint8_t Reserved5626;
    std::uint8_t TypeNorm;            // normalisation: 0 of the mean, 1 step-wise
    std::uint8_t GradN2O2;            // oxygen and nitrogen not separated: calibration control
    std::uint8_t AccuracyN2O2;        // ... accuracy control
    std::uint8_t FirstGradN2O2;       // ... primary calibration
    std::uint8_t BeginDataLineDet;    // table of input data in the linearity report
    std::int32_t SplitLineDet;        // height of the lower panel of page 5
    char FolderLineDet[260];          // chromatogram folder of page 5
    char LineDet1[260];               // the five gas mixtures of the linearity control
    char LineDet2[260];
    char LineDet3[260];
    char LineDet4[260];
    char LineDet5[260];
    std::int32_t SelCountLineDet;     // stored selections of page 5
    std::int32_t SelLineDet[100];
    char CommentLineDet[501];         // comment of the linearity report
    std::uint8_t NumDigitLineDet;     // significant digits of the linearity report
    std::int32_t SelCountFirstGrad;   // stored selections of page 4
    std::int32_t SplitFirstGrad;      // height of the lower panel of page 4
    char FolderFirstGrad[260];        // chromatogram folder of page 4
    std::int32_t SelFirstGrad[10];
    char CommentFirstGrad[501];       // primary-calibration comment
    std::uint8_t DigitFirstGrad;      // rounding switch of the primary calibration
    std::uint8_t NumDigitFirstGrad;   // its significant digits
    std::uint8_t Data31369[8929];     // last input of the GOST 31369-2021 data dialog, kept as it is
};

// Settings shared by all instruments.
struct CommonState {
    std::uint8_t Reserved0[4];
    std::uint8_t DigitNoGost;         // round to the configured digits, not by the standard
    std::uint8_t Sound;               // sound signal on input errors
    std::int32_t JournalKeep;         // days to keep journal files
    std::uint8_t Sum100Percent;       // adjust results to 100 %
    std::uint8_t GOST31369;           // GOST 31369-2021 data also for the 2008 rules
    std::int32_t ArchKeep;            // days to keep archives
    std::uint8_t SimplePrint;         // simplified printing
    std::uint8_t BegProt;             // print the protocol header file FileBeg
    std::uint8_t EndProt;             // print the protocol end file FileEnd
    char FileBeg[260];
    char FileEnd[260];
    std::uint8_t Reserved539[8];
    std::uint8_t GeneralBook;         // one chromatogram folder for all pages
    std::uint8_t OnlyAnalyzeChrom1;   // list only analysis chromatograms on page 0
    std::uint8_t OnlyAnalyzeChrom2;   // ... on page 1
    std::uint8_t NoStopPacket;        // the host is not to stop its batch early
    std::uint8_t Hour;                // contract hour 0..23
    char Plant[100];                  // organisation, written into the archive records
    char Station[100];                // subdivision, written into the archive records
    double ArchBegin;                 // first day of the periodic archive
    double ArchEnd;                   // last day of the periodic archive
    double LastArchiveClean;          // date of the last clean-up of old archives
    std::uint8_t ArchAuto;            // automatic archiving
    std::uint8_t ArchPeriodHand;      // periodic archive by hand
    std::uint8_t Press;               // correct for pressure
    std::uint8_t Temp;                // correct for temperature
    double PressCalc;                 // measurement pressure, kPa
    double PressCalc2;                // measurement pressure of the GOST 31369 page, kPa
    std::uint8_t Lims;                // report for LIMS
};

struct SYSSTATE_ALL {
    std::int32_t Marker;              // -1 for the current structure
    std::int32_t InstrSize;           // size of one stored instrument block
    std::int32_t CommonSize;          // size of the stored common block
    InstrumentState Instr[8];
    CommonState Common;
};

#pragma pack(pop)

static_assert(sizeof(InstrumentState) == 17842);
static_assert(sizeof(CommonState) == 797);
static_assert(sizeof(SYSSTATE_ALL) == 143545);
static_assert(offsetof(SYSSTATE_ALL, Instr) == 12);
static_assert(offsetof(SYSSTATE_ALL, Common) == 142748);
static_assert(sizeof(InstrumentState::Data31369) == korvel::core::kSysState31369Size);

#define KORVEL_FIELD_AT(record, field, offset) static_assert(offsetof(record, field) == (offset))
KORVEL_FIELD_AT(InstrumentState, PlaceLeft, 20);
KORVEL_FIELD_AT(InstrumentState, PlaceHeight, 40);
KORVEL_FIELD_AT(InstrumentState, PlaceWidth, 60);
KORVEL_FIELD_AT(InstrumentState, PlaceState, 80);
KORVEL_FIELD_AT(InstrumentState, FolderCalc, 85);
KORVEL_FIELD_AT(InstrumentState, FolderCalc2, 345);
KORVEL_FIELD_AT(InstrumentState, FolderGrad, 605);
KORVEL_FIELD_AT(InstrumentState, FolderAccuracy, 865);
KORVEL_FIELD_AT(InstrumentState, SelCountCalc, 1125);
KORVEL_FIELD_AT(InstrumentState, SelCountCalc2, 1129);
KORVEL_FIELD_AT(InstrumentState, SelCountGrad, 1133);
KORVEL_FIELD_AT(InstrumentState, SelCountAccuracy, 1137);
KORVEL_FIELD_AT(InstrumentState, SelCalc, 1141);
KORVEL_FIELD_AT(InstrumentState, SelCalc2, 1181);
KORVEL_FIELD_AT(InstrumentState, SelGrad, 1581);
KORVEL_FIELD_AT(InstrumentState, SelAccuracy, 1621);
KORVEL_FIELD_AT(InstrumentState, ReportFormat, 2021);
KORVEL_FIELD_AT(InstrumentState, Grad, 2022);
KORVEL_FIELD_AT(InstrumentState, ReportFile, 2023);
KORVEL_FIELD_AT(InstrumentState, Mix, 2283);
KORVEL_FIELD_AT(InstrumentState, KCalCalc, 2543);
KORVEL_FIELD_AT(InstrumentState, KCalCalc2, 2544);
KORVEL_FIELD_AT(InstrumentState, BeginDataCalc, 2545);
KORVEL_FIELD_AT(InstrumentState, BeginDataCalc2, 2546);
KORVEL_FIELD_AT(InstrumentState, Reserved2547, 2547);
KORVEL_FIELD_AT(InstrumentState, BeginDataAccuracy, 2548);
KORVEL_FIELD_AT(InstrumentState, IdealGasCalc, 2549);
KORVEL_FIELD_AT(InstrumentState, IdealGasCalc2, 2550);
KORVEL_FIELD_AT(InstrumentState, DigitCalc, 2551);
KORVEL_FIELD_AT(InstrumentState, DigitCalc2, 2552);
KORVEL_FIELD_AT(InstrumentState, DigitGrad, 2553);
KORVEL_FIELD_AT(InstrumentState, DigitAccuracy, 2554);
KORVEL_FIELD_AT(InstrumentState, NumDigitCalc, 2555);
KORVEL_FIELD_AT(InstrumentState, NumDigitCalc2, 2556);
KORVEL_FIELD_AT(InstrumentState, NumDigitGrad, 2557);
KORVEL_FIELD_AT(InstrumentState, NumDigitAccuracy, 2558);
KORVEL_FIELD_AT(InstrumentState, FireCalc, 2559);
KORVEL_FIELD_AT(InstrumentState, FireCalc2, 2560);
KORVEL_FIELD_AT(InstrumentState, Mesur, 2561);
KORVEL_FIELD_AT(InstrumentState, Mesur2, 2562);
KORVEL_FIELD_AT(InstrumentState, AirCalc, 2563);
KORVEL_FIELD_AT(InstrumentState, AirCalc2, 2564);
KORVEL_FIELD_AT(InstrumentState, GradFile, 2565);
KORVEL_FIELD_AT(InstrumentState, LastPage, 2566);
KORVEL_FIELD_AT(InstrumentState, CommentCalc, 2567);
KORVEL_FIELD_AT(InstrumentState, CommentCalc2, 3068);
KORVEL_FIELD_AT(InstrumentState, CommentGrad, 3569);
KORVEL_FIELD_AT(InstrumentState, CommentAccuracy, 4070);
KORVEL_FIELD_AT(InstrumentState, ChromStream, 4571);
KORVEL_FIELD_AT(InstrumentState, SplitCalc, 4572);
KORVEL_FIELD_AT(InstrumentState, SplitCalc2, 4576);
KORVEL_FIELD_AT(InstrumentState, SplitGrad, 4580);
KORVEL_FIELD_AT(InstrumentState, SplitAccuracy, 4584);
KORVEL_FIELD_AT(InstrumentState, Condition, 4588);
KORVEL_FIELD_AT(InstrumentState, Condition2, 4589);
KORVEL_FIELD_AT(InstrumentState, CompGOST31371, 4590);
KORVEL_FIELD_AT(InstrumentState, CompGOST31369, 4591);
KORVEL_FIELD_AT(InstrumentState, CompGOST31369_2, 4592);
KORVEL_FIELD_AT(InstrumentState, Control, 4593);
KORVEL_FIELD_AT(InstrumentState, TypeCalc, 4853);
KORVEL_FIELD_AT(InstrumentState, Limit, 4854);
KORVEL_FIELD_AT(InstrumentState, Correct, 4855);
KORVEL_FIELD_AT(InstrumentState, Grad12, 4856);
KORVEL_FIELD_AT(InstrumentState, WriteGrad, 5116);
KORVEL_FIELD_AT(InstrumentState, Passport, 5117);
KORVEL_FIELD_AT(InstrumentState, Lab, 5118);
KORVEL_FIELD_AT(InstrumentState, Input, 5168);
KORVEL_FIELD_AT(InstrumentState, IssueDateTime, 5208);
KORVEL_FIELD_AT(InstrumentState, NumProba, 5216);
KORVEL_FIELD_AT(InstrumentState, NumPassport, 5226);
KORVEL_FIELD_AT(InstrumentState, Injener, 5236);
KORVEL_FIELD_AT(InstrumentState, MainLab, 5256);
KORVEL_FIELD_AT(InstrumentState, Reserved5276, 5276);
KORVEL_FIELD_AT(InstrumentState, Header, 5277);
KORVEL_FIELD_AT(InstrumentState, FileAdd, 5278);
KORVEL_FIELD_AT(InstrumentState, Interval, 5538);
KORVEL_FIELD_AT(InstrumentState, IssueDate2, 5578);
KORVEL_FIELD_AT(InstrumentState, Age, 5586);
KORVEL_FIELD_AT(InstrumentState, ManProba, 5606);
KORVEL_FIELD_AT(InstrumentState, Reserved5626, 5626);
KORVEL_FIELD_AT(InstrumentState, TypeNorm, 5627);
KORVEL_FIELD_AT(InstrumentState, GradN2O2, 5628);
KORVEL_FIELD_AT(InstrumentState, AccuracyN2O2, 5629);
KORVEL_FIELD_AT(InstrumentState, FirstGradN2O2, 5630);
KORVEL_FIELD_AT(InstrumentState, BeginDataLineDet, 5631);
KORVEL_FIELD_AT(InstrumentState, SplitLineDet, 5632);
KORVEL_FIELD_AT(InstrumentState, FolderLineDet, 5636);
KORVEL_FIELD_AT(InstrumentState, LineDet1, 5896);
KORVEL_FIELD_AT(InstrumentState, LineDet2, 6156);
KORVEL_FIELD_AT(InstrumentState, LineDet3, 6416);
KORVEL_FIELD_AT(InstrumentState, LineDet4, 6676);
KORVEL_FIELD_AT(InstrumentState, LineDet5, 6936);
KORVEL_FIELD_AT(InstrumentState, SelCountLineDet, 7196);
KORVEL_FIELD_AT(InstrumentState, SelLineDet, 7200);
KORVEL_FIELD_AT(InstrumentState, CommentLineDet, 7600);
KORVEL_FIELD_AT(InstrumentState, NumDigitLineDet, 8101);
KORVEL_FIELD_AT(InstrumentState, SelCountFirstGrad, 8102);
KORVEL_FIELD_AT(InstrumentState, SplitFirstGrad, 8106);
KORVEL_FIELD_AT(InstrumentState, FolderFirstGrad, 8110);
KORVEL_FIELD_AT(InstrumentState, SelFirstGrad, 8370);
KORVEL_FIELD_AT(InstrumentState, CommentFirstGrad, 8410);
KORVEL_FIELD_AT(InstrumentState, DigitFirstGrad, 8911);
KORVEL_FIELD_AT(InstrumentState, NumDigitFirstGrad, 8912);
KORVEL_FIELD_AT(InstrumentState, Data31369, 8913);

KORVEL_FIELD_AT(CommonState, DigitNoGost, 4);
KORVEL_FIELD_AT(CommonState, Sound, 5);
KORVEL_FIELD_AT(CommonState, JournalKeep, 6);
KORVEL_FIELD_AT(CommonState, Sum100Percent, 10);
KORVEL_FIELD_AT(CommonState, GOST31369, 11);
KORVEL_FIELD_AT(CommonState, ArchKeep, 12);
KORVEL_FIELD_AT(CommonState, SimplePrint, 16);
KORVEL_FIELD_AT(CommonState, BegProt, 17);
KORVEL_FIELD_AT(CommonState, EndProt, 18);
KORVEL_FIELD_AT(CommonState, FileBeg, 19);
KORVEL_FIELD_AT(CommonState, FileEnd, 279);
KORVEL_FIELD_AT(CommonState, Reserved539, 539);
KORVEL_FIELD_AT(CommonState, GeneralBook, 547);
KORVEL_FIELD_AT(CommonState, OnlyAnalyzeChrom1, 548);
KORVEL_FIELD_AT(CommonState, OnlyAnalyzeChrom2, 549);
KORVEL_FIELD_AT(CommonState, NoStopPacket, 550);
KORVEL_FIELD_AT(CommonState, Hour, 551);
KORVEL_FIELD_AT(CommonState, Plant, 552);
KORVEL_FIELD_AT(CommonState, Station, 652);
KORVEL_FIELD_AT(CommonState, ArchBegin, 752);
KORVEL_FIELD_AT(CommonState, ArchEnd, 760);
KORVEL_FIELD_AT(CommonState, LastArchiveClean, 768);
KORVEL_FIELD_AT(CommonState, ArchAuto, 776);
KORVEL_FIELD_AT(CommonState, ArchPeriodHand, 777);
KORVEL_FIELD_AT(CommonState, Press, 778);
KORVEL_FIELD_AT(CommonState, Temp, 779);
KORVEL_FIELD_AT(CommonState, PressCalc, 780);
KORVEL_FIELD_AT(CommonState, PressCalc2, 788);
KORVEL_FIELD_AT(CommonState, Lims, 796);
#undef KORVEL_FIELD_AT
