// SYSSTATE_31369: a composition entered by hand for GOST 31369-2021
// properties. The same 8929-byte image is the input dialog's working record,
// the last input kept per instrument in the state store, a ".dat2" file and
// the record handed to the gas properties library.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct SYSSTATE_31369 {
    char FileName[260];     // the ".dat2" file last loaded or saved; empty otherwise
    std::uint8_t Metan;     // methane: 1 by analysis, 0 by difference
    std::uint8_t Matrix;    // correlation matrix: 1 full, 0 unit
    std::uint8_t Count;     // number of component rows, 0..99
    char Name[100][51];     // component names
    double Conc[100];       // normalised molar fraction, %
    double Unc[100];        // expanded uncertainty of Conc, %
    double ConcRaw[100];    // non-normalised molar fraction, %
    double UncRaw[100];     // expanded uncertainty of ConcRaw, %
    char Proba[244];        // sample
    char PlaceProba[61];    // sampling place
    char Operator[61];      // operator
};
static_assert(sizeof(SYSSTATE_31369) == 8929);
static_assert(offsetof(SYSSTATE_31369, Metan) == 260);
static_assert(offsetof(SYSSTATE_31369, Count) == 262);
static_assert(offsetof(SYSSTATE_31369, Name) == 263);
static_assert(offsetof(SYSSTATE_31369, Conc) == 5363);
static_assert(offsetof(SYSSTATE_31369, Unc) == 6163);
static_assert(offsetof(SYSSTATE_31369, ConcRaw) == 6963);
static_assert(offsetof(SYSSTATE_31369, UncRaw) == 7763);
static_assert(offsetof(SYSSTATE_31369, Proba) == 8563);
static_assert(offsetof(SYSSTATE_31369, PlaceProba) == 8807);
static_assert(offsetof(SYSSTATE_31369, Operator) == 8868);

#pragma pack(pop)
