// The records of a host method block (a method file, or the copy of the
// method inside every chromatogram): its header, the fixed part and the
// calibration block of a component entry, a calibration point and the count
// block of a group. Every size of the block comes from its header, so these
// records describe only the beginnings the program uses; the bytes after them
// belong to the host and are kept as they are.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// A double in the first 8 bytes of each 16-byte entry of a per-slot array.
struct MethodSlotValue {
    double Value;
    std::uint8_t Unused8[8];
};

// The header of the newest host (19101 bytes); older hosts write a shorter one.
struct METHOD_HEADER {
    std::uint8_t Version;
    char Signature[14];
    std::int32_t HeaderSize;            // the first component entry starts here
    std::int32_t CompFixedSize;         // fixed part of a component entry
    std::int32_t GroupFixedSize;        // fixed part of a group entry
    std::int32_t CompCountSize;         // calibration block of a component entry
    std::int32_t GroupCountSize;        // count block of a group entry
    std::int32_t PointSize;             // one calibration point
    std::int32_t GroupItemSize;         // one group item
    std::uint8_t Unused43[44];
    std::int32_t CompCount;             // component entries
    std::int32_t GroupCount;            // group entries
    std::uint8_t Unused95[923];
    std::uint8_t MethodClass;           // 2: gas analyses
    std::uint8_t MethodKind;            // 6: natural gas (class 2)
    std::uint8_t Unused1020[9386];
    std::int32_t DifferenceComponent;   // component determined by difference, negative none
    std::uint8_t Unused10410[4080];
    std::uint8_t GradMetrologyFailed;   // the calibration gas failed the metrological requirements
    std::uint8_t Unused14491[89];
    char GsoPath1[260];                 // calibration gas mixture files
    std::uint8_t Unused14840[28];
    char GsoPath2[260];
    std::uint8_t Unused15128[2690];
    std::uint8_t RulesCode;             // rules of the method, numbered like TypeCalc
    std::uint8_t Unused17819[240];
    char GsoPath3[260];
    char GsoPath4[260];
    std::uint8_t Unused18579[2];
    char GsoPath5[260];
    char GsoPath6[260];
};

// The fixed part of a component entry.
struct METHOD_COMP {
    std::uint8_t Unused0;
    char Name[115];                     // component name
    std::uint8_t SecondResponse;        // the calibration uses Response2 of the points
    std::uint8_t Unused117[13];
    std::uint8_t Detector;              // value slot H, 0..9
};

// The calibration block that follows the fixed part.
struct METHOD_COMP_COUNT {
    std::int32_t PointCount;            // calibration points after the block
    std::uint8_t CalibKind;             // 0 through the origin, 1 with intercept; 1, 3, 5 after a regression
    std::uint8_t WriteBackMark;         // 11, written by the write-back
    std::uint8_t Unused6;
    MethodSlotValue RelResidualSD[10];  // relative residual standard deviation, %
    std::uint8_t Unused167[40];
    std::uint8_t Calibrated[10];        // slot H is calibrated
    MethodSlotValue Intercept[10];      // coefficient 0, b
    MethodSlotValue Slope[10];          // coefficient 1, k
    MethodSlotValue Coef2[10];          // coefficients 2 and 3 (higher terms)
    MethodSlotValue Coef3[10];
    std::uint8_t Unused857[937];
    MethodSlotValue Correlation[10];    // correlation coefficient
};

// A calibration point.
struct METHOD_POINT {
    double Response[10];                // first value per slot
    double Response2[10];               // second value per slot
    double Conc;                        // molar fraction in the calibration gas, %
    double WriteBackOne;                // 1.0, written by the write-back
    std::uint8_t Excluded;              // excluded from the calibration statistics
    std::uint8_t Unused177;
    char ChromName[21];                 // chromatogram file name without extension
    char DateText[9];                   // date of the calibration
    char TimeText[9];                   // time of the calibration
    std::uint8_t Unused217[5];
    double Deviation[10];               // relative deviation per slot, %
};

// The count block of a group entry.
struct METHOD_GROUP_COUNT {
    std::int32_t ItemCount;
};

#pragma pack(pop)

static_assert(sizeof(MethodSlotValue) == 16);
static_assert(sizeof(METHOD_HEADER) == 19101);
static_assert(offsetof(METHOD_HEADER, HeaderSize) == 15);
static_assert(offsetof(METHOD_HEADER, CompFixedSize) == 19);
static_assert(offsetof(METHOD_HEADER, GroupFixedSize) == 23);
static_assert(offsetof(METHOD_HEADER, CompCountSize) == 27);
static_assert(offsetof(METHOD_HEADER, GroupCountSize) == 31);
static_assert(offsetof(METHOD_HEADER, PointSize) == 35);
static_assert(offsetof(METHOD_HEADER, GroupItemSize) == 39);
static_assert(offsetof(METHOD_HEADER, CompCount) == 87);
static_assert(offsetof(METHOD_HEADER, GroupCount) == 91);
static_assert(offsetof(METHOD_HEADER, MethodClass) == 1018);
static_assert(offsetof(METHOD_HEADER, MethodKind) == 1019);
static_assert(offsetof(METHOD_HEADER, DifferenceComponent) == 10406);
static_assert(offsetof(METHOD_HEADER, GradMetrologyFailed) == 14490);
static_assert(offsetof(METHOD_HEADER, GsoPath1) == 14580);
static_assert(offsetof(METHOD_HEADER, GsoPath2) == 14868);
static_assert(offsetof(METHOD_HEADER, RulesCode) == 17818);
static_assert(offsetof(METHOD_HEADER, GsoPath3) == 18059);
static_assert(offsetof(METHOD_HEADER, GsoPath4) == 18319);
static_assert(offsetof(METHOD_HEADER, GsoPath5) == 18581);
static_assert(offsetof(METHOD_HEADER, GsoPath6) == 18841);

static_assert(sizeof(METHOD_COMP) == 131);
static_assert(offsetof(METHOD_COMP, Name) == 1);
static_assert(offsetof(METHOD_COMP, SecondResponse) == 116);
static_assert(offsetof(METHOD_COMP, Detector) == 130);

static_assert(sizeof(METHOD_COMP_COUNT) == 1954);
static_assert(offsetof(METHOD_COMP_COUNT, CalibKind) == 4);
static_assert(offsetof(METHOD_COMP_COUNT, WriteBackMark) == 5);
static_assert(offsetof(METHOD_COMP_COUNT, RelResidualSD) == 7);
static_assert(offsetof(METHOD_COMP_COUNT, Calibrated) == 207);
static_assert(offsetof(METHOD_COMP_COUNT, Intercept) == 217);
static_assert(offsetof(METHOD_COMP_COUNT, Slope) == 377);
static_assert(offsetof(METHOD_COMP_COUNT, Coef2) == 537);
static_assert(offsetof(METHOD_COMP_COUNT, Coef3) == 697);
static_assert(offsetof(METHOD_COMP_COUNT, Correlation) == 1794);

static_assert(sizeof(METHOD_POINT) == 302);
static_assert(offsetof(METHOD_POINT, Response2) == 80);
static_assert(offsetof(METHOD_POINT, Conc) == 160);
static_assert(offsetof(METHOD_POINT, WriteBackOne) == 168);
static_assert(offsetof(METHOD_POINT, Excluded) == 176);
static_assert(offsetof(METHOD_POINT, ChromName) == 178);
static_assert(offsetof(METHOD_POINT, DateText) == 199);
static_assert(offsetof(METHOD_POINT, TimeText) == 208);
static_assert(offsetof(METHOD_POINT, Deviation) == 222);
