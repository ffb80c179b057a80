// The two records of GOST 31369-2021 properties that the gas properties
// library fills for its callers: 23 property slots (ideal and real gas) and
// the 8 volumetric slots in kcal/m3. Every number is a text; a slot without a
// number holds " -". The caller owns both records; the library only fills them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/report_layouts.h"

#pragma pack(push, 1)

// One property: its value and its expanded uncertainty (coverage factor 2) in
// the unit of the value, each a zero-terminated CP1251 text of at most 14 characters.
struct PropertySlot {
    char Value[15];
    char Uncertainty[15];
};
static_assert(sizeof(PropertySlot) == 30);

// Slots 0..2: molar mass, compressibility factor, summation factor at the
// pressure; 3..12 the ideal gas; 13..22 the real gas (13..16 repeat 3..6).
struct INFORM_REPORT_PARAMETER_GAS_2021 {
    PropertySlot Slot[23];
};
static_assert(sizeof(INFORM_REPORT_PARAMETER_GAS_2021) == korvel::kInformReportParameterGas2021Size);

// The volumetric calorific values and Wobbe indices of slots 7, 8, 11, 12,
// 17, 18, 21 and 22 in kcal/m3, after two display options that the program
// sets once the library has filled the record.
struct INFORM_REPORT_PARAMETER_GAS_KCAL_2021 {
    std::uint8_t OptionGrad;  // show the calibration data
    std::uint8_t OptionKCal;  // show the kcal figures
    PropertySlot Slot[8];
};
static_assert(sizeof(INFORM_REPORT_PARAMETER_GAS_KCAL_2021) == korvel::kInformReportParameterGasKcal2021Size);
static_assert(offsetof(INFORM_REPORT_PARAMETER_GAS_KCAL_2021, Slot) == 2);

#pragma pack(pop)

namespace korvel {

constexpr int kPropertySlotCount = 23;
constexpr int kKcalSlotCount = 8;

// Property slots of INFORM_REPORT_PARAMETER_GAS_2021, by quantity.
enum PropertySlotIndex : int {
    kSlotMolarMass = 0,
    kSlotCompressibility = 1,
    kSlotSummationFactor = 2,     // sqrt(p * (1 - Z) / 101.325)
    kSlotMolarGross = 3,          // kJ/mol
    kSlotMolarNet = 4,
    kSlotMassGross = 5,           // MJ/kg
    kSlotMassNet = 6,
    kSlotVolumeGross = 7,         // MJ/m3, ideal gas
    kSlotVolumeNet = 8,
    kSlotRelativeDensity = 9,
    kSlotDensity = 10,            // kg/m3
    kSlotWobbeGross = 11,         // MJ/m3
    kSlotWobbeNet = 12,
    kSlotMolarGrossReal = 13,     // 13..16 repeat 3..6
    kSlotMolarNetReal = 14,
    kSlotMassGrossReal = 15,
    kSlotMassNetReal = 16,
    kSlotVolumeGrossReal = 17,
    kSlotVolumeNetReal = 18,
    kSlotRelativeDensityReal = 19,
    kSlotDensityReal = 20,
    kSlotWobbeGrossReal = 21,
    kSlotWobbeNetReal = 22,
};

// The property slot that kcal slot k shows, converted.
constexpr int kKcalSourceSlot[kKcalSlotCount] = {
    kSlotVolumeGross,     kSlotVolumeNet,     kSlotWobbeGross,     kSlotWobbeNet,
    kSlotVolumeGrossReal, kSlotVolumeNetReal, kSlotWobbeGrossReal, kSlotWobbeNetReal,
};

// kcal per MJ, for the kcal figures of both editions of GOST 31369.
constexpr double kKcalPerMegajoule = 238.84589662749596;

}  // namespace korvel
