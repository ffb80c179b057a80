// The tests' view of one build of the GOST 31371.7-2020 library: its internal
// routines and tables, compiled with that build's method constant
// (build_probe.cpp is compiled once per method, together with the library's
// sources). All three builds stand side by side in the one test program.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "korvel/calc_record.h"
#include "korvel/hydrocarbon_groups.h"
#include "korvel/norms_2020.h"

namespace korvel::test {

struct BuildProbe {
    const char* name;  // the library the build makes
    int methodConstant;
    std::span<const norms2020::NormRow> methodNorms;
    std::span<const norms2020::NormRow> gsoRequirements;
    double (*sampleDeviationLimit)(double x);
    void (*extendGsoRange2020C)(double* low, double* high, double x);
    // Methods A and B only, null in the method C build.
    void (*extendGsoRange2008Lib)(double* low, double* high, double x);
    std::string (*listGsoOutOfNormative)(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, bool skipRow);
    // Method C build only, null in the others.
    void (*calcGroupMassConc)(const TYPE_DATA_ALL_DLL& data, const double* x, const TYPE_OTHER_DLL& other);
    GroupMasses* groupMassConc;
};

const BuildProbe& BuildAProbe();
const BuildProbe& BuildBProbe();
const BuildProbe& BuildCProbe();

inline void PrintTo(const BuildProbe& build, std::ostream* out) { *out << build.name; }

}  // namespace korvel::test
