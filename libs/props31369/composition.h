// The composition of one FullStructGas_2021DLL call: taken from the caller's
// arrays and input stream or from the library's record copy, with its counts
// checked, and scaled from percentages to fractions.
#pragma once

#include <optional>
#include <vector>

#include "korvel/calc_record.h"
#include "library_state.h"

namespace korvel::props31369 {

// Working columns, component i at index i. Before scaling they hold molar
// fractions and expanded uncertainties in %, after it molar fractions and
// standard uncertainties.
struct Composition {
    std::vector<double> conc;
    std::vector<double> unc;
    // The record's non-normalised columns, only for a full correlation matrix.
    std::vector<double> concRaw;
    std::vector<double> uncRaw;
    bool methaneByAnalysis = false;
    // The caller's arrays the columns came from, scaled with them; none with a record.
    double* callerConc = nullptr;
    double* callerUnc = nullptr;

    int Count() const { return static_cast<int>(conc.size()); }
};

// The composition the call works on; none when the caller holds none (no
// input record or arrays, no record copy) or its count exceeds the arrays.
std::optional<Composition> FindComposition(const LibraryState& state, const TYPE_DATA_ALL_DLL& dataAll,
                                           double* conc, double* unc);

// Molar fractions times 0.01, expanded uncertainties times 0.005 (U / 2 / 100):
// the columns, and the caller's arrays in place, which the caller multiplies
// back by 100 and 200 after the call.
void ScaleToFractions(Composition& composition);

}  // namespace korvel::props31369
