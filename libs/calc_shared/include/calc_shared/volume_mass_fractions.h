// Volume and mass fractions of a composition, the same rule for every
// composition of the program: x_i·M_i and x_i·Z_i (Z the compression factor
// at the metering temperature: of the GOST 31369-2008 table, or 1 - s² of the
// GOST 31369-2021 table), each scaled to a total of 100 where asked.
#pragma once

#include <span>
#include <vector>

#include "korvel/calc_record.h"

namespace korvel::composition {

// What turns a component's molar fraction into its volume and mass fractions.
struct FractionFactors {
    double MolarMass = 0;     // g/mol; 0 without a table row
    double VolumeFactor = 0;  // compression factor at the metering temperature; 0 without a table row
};

// The factors of component i (0 <= i < 100) by its LibraryIndex row in the
// GOST 31369-2021 table (use2021) or the GOST 31369-2008 one, at the record's Mesur.
FractionFactors FractionFactorsOf(const TYPE_DATA_ALL_DLL& record, const TYPE_OTHER_DLL& other, bool use2021, int i);

struct Fractions {
    std::vector<double> Volume;  // %
    std::vector<double> Mass;    // %
    double VolumeSum = 0;        // after normalisation; 0 when not normalised
    double MassSum = 0;
};

// The fractions of composition x (one molar fraction, %, per factor);
// normalise: each column scaled to 100 unless it sums to 0.
Fractions VolumeAndMassFractions(std::span<const FractionFactors> factors, std::span<const double> x, bool normalise);

}  // namespace korvel::composition
