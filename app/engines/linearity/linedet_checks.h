// The input checks of the detector linearity control: the five reference gas
// mixtures of the settings and the selected calibration chromatograms with
// their methods.
#pragma once

#include <optional>
#include <string>

#include "engines/linearity/linedet_page.h"

namespace korvel::core {
struct Program;
}

namespace korvel::engines {

// What the checks find out for the calculation that follows them.
struct LineDetFindings {
    int LastComp = -1;         // index of the last identified component
    int MethaneMode = -1;      // negative: methane measured; otherwise by difference
    std::string OperatorName;  // code page 1251; of the last chromatogram that names one
    bool MethaneByDifference() const { return MethaneMode >= 0; }
};

// Runs the checks in order; the first failure puts its message (code page
// 1251) into program.ErrorText and gives none. Every file opened is released.
std::optional<LineDetFindings> TestLineDetData_2020(core::Program& program, const LineDetPage& page);

}  // namespace korvel::engines
