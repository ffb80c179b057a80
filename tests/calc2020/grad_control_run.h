// A calibration control of a GOST 31371.7-2020 library build run on given
// components: the three chromatograms and the control record in the input
// stream, the build's export called, the report left in the report stream.
#pragma once

#include <array>
#include <vector>

#include "control_fixture.h"

namespace korvel::test {

inline constexpr double kAbsent = -1;

struct GradComponent {
    int tableRow;
    std::array<double, 3> y;  // responses (method C) and calibration coefficients (methods A, B)
    double gas;               // certified molar fraction, %; kAbsent: not in the gas
    double intercept = 0;
    double slope = 100;
};

inline void (*GradExport(const ControlBuild& build))(TYPE_DATA_ALL_DLL*, TYPE_OTHER_DLL*)
{
    switch (build.methodConstant) {
    case 2: return CalcControlGrad_2020ADLL;
    case 3: return CalcControlGrad_2020BDLL;
    default: return CalcControlGrad_2020CDLL;
    }
}

// Fills the record and the input stream and calls the build's export.
inline void RunGrad(ControlRun& run, const ControlBuild& build, const std::vector<GradComponent>& components,
             bool withControlRecord = true)
{
    TYPE_DATACHROM_COMP chrom{};
    TYPE_DATACHROM_GRAD_2020 control{};
    chrom.CompCount = chrom.ChromCompCount = static_cast<int>(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        const GradComponent& c = components[i];
        SetFieldText(chrom.Name[i], FieldText(run.Table()[c.tableRow].Name));
        run.Data().LibraryIndex[i] = c.tableRow;
        run.Data().GsoIndex[i] = c.gas == kAbsent ? -1 : run.AddGas(c.tableRow, c.gas);
        for (int j = 0; j < 3; ++j) control.Response[i][j] = c.y[j];
        control.CalibIntercept[i] = c.intercept;
        control.CalibSlope[i] = c.slope;
    }
    for (int j = 0; j < 3; ++j) {
        for (std::size_t i = 0; i < components.size(); ++i) chrom.GradCoef[i] = components[i].y[j];
        run.AppendInput(chrom);
    }
    if (withControlRecord) run.AppendInput(control);
    GradExport(build)(&run.Data(), &run.Other());
}

}  // namespace korvel::test
