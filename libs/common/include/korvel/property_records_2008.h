// The two text records of the GOST 31369-2008 (ISO 6976:1995) properties of
// a gas: 22 rows in kJ and MJ, and the eight volumetric rows in kcal/m³. The
// 2008 property workers of every library write them; the report hand-over
// copies them byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/report_layouts.h"

#pragma pack(push, 1)

// One property: four 15-byte texts (14 characters and the terminator) and a
// flag. A cell without a number holds " -".
struct INFORM_REPORT_PARAMETER_GAS_ONEPARAM {
    char Value[15];
    char Repeatability[15];  // convergence, in the unit of the value
    char UncertaintyN[15];   // expanded uncertainty propagated from the composition (Appendix N)
    char UncertaintyM[15];   // expanded uncertainty by the natural-gas formulas (Appendix M)
    std::uint8_t Exceeded;   // 1 = UncertaintyN is above UncertaintyM
};
static_assert(sizeof(INFORM_REPORT_PARAMETER_GAS_ONEPARAM) == 61);
static_assert(offsetof(INFORM_REPORT_PARAMETER_GAS_ONEPARAM, Repeatability) == 15);
static_assert(offsetof(INFORM_REPORT_PARAMETER_GAS_ONEPARAM, UncertaintyN) == 30);
static_assert(offsetof(INFORM_REPORT_PARAMETER_GAS_ONEPARAM, UncertaintyM) == 45);
static_assert(offsetof(INFORM_REPORT_PARAMETER_GAS_ONEPARAM, Exceeded) == 60);

namespace korvel::parameter_gas {

// The rows of INFORM_REPORT_PARAMETER_GAS, named as in the report. Rows 0 and
// 1 stand above both blocks; rows 2..11 are the ideal gas, rows 12..21 the
// real gas (12..15 repeat 2..5).
enum RowIndex : int {
    MolarMass,        // g/mol
    Compressibility,  // Z
    HsMolar,          // kJ/mol
    HiMolar,
    HsMass,           // MJ/kg
    HiMass,
    HsVol,            // MJ/m³
    HiVol,
    RelDensity,
    Density,          // kg/m³
    WobbeHs,          // MJ/m³
    WobbeHi,
    HsMolarReal,
    HiMolarReal,
    HsMassReal,
    HiMassReal,
    HsVolReal,
    HiVolReal,
    RelDensityReal,
    DensityReal,
    WobbeHsReal,
    WobbeHiReal,
    RowCount
};

// The rows of INFORM_REPORT_PARAMETER_GAS_KCAL: these MJ rows, in kcal/m³.
constexpr int kKcalRowCount = 8;
constexpr RowIndex kKcalSourceRows[kKcalRowCount] = {
    HsVol, HiVol, WobbeHs, WobbeHi, HsVolReal, HiVolReal, WobbeHsReal, WobbeHiReal};

}  // namespace korvel::parameter_gas

struct INFORM_REPORT_PARAMETER_GAS {
    INFORM_REPORT_PARAMETER_GAS_ONEPARAM Row[korvel::parameter_gas::RowCount];
};
static_assert(sizeof(INFORM_REPORT_PARAMETER_GAS) == korvel::kInformReportParameterGasSize);

struct INFORM_REPORT_PARAMETER_GAS_KCAL {
    std::uint8_t ShowGrad;  // display options, set by the run
    std::uint8_t ShowKCal;
    INFORM_REPORT_PARAMETER_GAS_ONEPARAM Row[korvel::parameter_gas::kKcalRowCount];
};
static_assert(sizeof(INFORM_REPORT_PARAMETER_GAS_KCAL) == korvel::kInformReportParameterGasKcalSize);
static_assert(offsetof(INFORM_REPORT_PARAMETER_GAS_KCAL, Row) == 2);

// The same 22 properties in the GOST 31371.1-2-2008 report: rows of four
// texts without a flag; UncertaintyM always " -".
struct INFORM_REPORT_PARAMETER_GAS_12_ONEPARAM {
    char Value[15];
    char Repeatability[15];  // from the difference of the two analyses
    char UncertaintyN[15];
    char UncertaintyM[15];
};
static_assert(sizeof(INFORM_REPORT_PARAMETER_GAS_12_ONEPARAM) == 60);

struct INFORM_REPORT_PARAMETER_GAS_12 {
    INFORM_REPORT_PARAMETER_GAS_12_ONEPARAM Row[korvel::parameter_gas::RowCount];
};
static_assert(sizeof(INFORM_REPORT_PARAMETER_GAS_12) == korvel::kInformReportParameterGas12Size);

#pragma pack(pop)
