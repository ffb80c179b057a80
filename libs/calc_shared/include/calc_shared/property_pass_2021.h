// One pass of the gas properties library (GOST 31369-2021) for a calculation:
// the record's reference temperatures set for the pass and restored after
// it, the library given copies of the composition, and the "*" marks of a
// sample passport computed without uncertainties.
#pragma once

#include <cstdint>
#include <span>

#include "korvel/calc_record.h"
#include "korvel/property_records.h"

namespace korvel {

// Sets the record's combustion and metering temperature indices for further
// passes and restores the ones it found when it goes out of scope.
class ReferenceTemperatures {
public:
    explicit ReferenceTemperatures(TYPE_DATA_ALL_DLL& record)
        : record_(record), fireCalc_(record.FireCalc), mesur_(record.Mesur)
    {
    }
    ~ReferenceTemperatures()
    {
        record_.FireCalc = fireCalc_;
        record_.Mesur = mesur_;
    }
    ReferenceTemperatures(const ReferenceTemperatures&) = delete;
    ReferenceTemperatures& operator=(const ReferenceTemperatures&) = delete;

    void Set(int fireCalc, int mesur)
    {
        record_.FireCalc = static_cast<std::uint8_t>(fireCalc);
        record_.Mesur = static_cast<std::uint8_t>(mesur);
    }

private:
    TYPE_DATA_ALL_DLL& record_;
    std::uint8_t fireCalc_;
    std::uint8_t mesur_;
};

// The two GOST 31369-2021 property records of one pass.
struct PropertyPair2021 {
    INFORM_REPORT_PARAMETER_GAS_2021 Param{};
    INFORM_REPORT_PARAMETER_GAS_KCAL_2021 Kcal{};
};

// The properties of the composition `conc` (molar fractions, %) with the
// expanded uncertainties `unc` (% mol; 0 none), one per component of the
// input records, at the record's reference temperatures and the settings'
// pressure. Sets NoUncertainty first (1: values only). The library scales the
// arrays it is given in place (by 0.01 and 0.005): it gets copies of at least
// 100 entries, so the caller's arrays keep their exact values.
PropertyPair2021 PropertyPass2021(TYPE_DATA_ALL_DLL& record, TYPE_OTHER_DLL& other, std::span<const double> conc,
                                  std::span<const double> unc, bool noUncertainty);

// Appends "*" to the uncertainties that a sample passport marks when the
// composition had a warning (they are given although the first pass gave
// none): molar mass, compressibility factor, the real
// gas's molar net calorific value, volumetric net calorific value, relative
// density, density and gross Wobbe index.
void MarkPassportUncertainties(INFORM_REPORT_PARAMETER_GAS_2021& param);

}  // namespace korvel
