// The reference conditions of the GOST 31369-2008 properties: the metering
// temperature (Mesur 0..2: 0, 15, 20 °C) and the combustion temperature
// (FireCalc 0..3: 0, 15, 20, 25 °C) at 101.325 kPa, and the component data
// they select from a table row.
#pragma once

#include <optional>

#include "korvel/calc_record.h"
#include "korvel/component_tables.h"
#include "korvel/gas_constants.h"

namespace korvel::gost31369_2008 {

constexpr double kMolarGasConstant = 8.31451;   // J/(mol K)
constexpr double kZeroCelsius = 273.15;         // K
constexpr double kAirMolarMass = 28.9626;       // g/mol

// The compression factor Z of a row at the metering temperature index Mesur
// (0..2: 0, 15, 20 °C); none for another index.
std::optional<double> CompressionFactorAtMetering(const ComponentTable2008Row& row, int mesur);

class ReferenceConditions2008 {
public:
    // The conditions of the record; none when Mesur or FireCalc is out of range.
    static std::optional<ReferenceConditions2008> Of(const TYPE_DATA_ALL_DLL& data);

    double MeteringKelvin() const;
    // Compression factor of air at the metering temperature.
    double AirCompressibility() const;
    // Molar density of the ideal gas, kmol/m³: kJ/mol times it gives MJ/m³,
    // g/mol times it gives kg/m³.
    double MolarDensity() const;

    // Summation factor of a component at the metering temperature.
    double SummationFactor(const ComponentTable2008Row& row) const;
    // Molar gross and net calorific values at the combustion temperature, kJ/mol.
    double GrossCalorificValue(const ComponentTable2008Row& row) const;
    double NetCalorificValue(const ComponentTable2008Row& row) const;

private:
    ReferenceConditions2008(int mesur, int fireCalc) : mesur_(mesur), fireCalc_(fireCalc) {}

    int mesur_;
    int fireCalc_;
};

}  // namespace korvel::gost31369_2008
