// The components that the GOST 31371.7-2008 composition and the properties
// per chromatogram leave out below 0.005 %: the first ten are recorded with
// their means and listed in INFORM_REPORT_CALC_ZERO with the molar, volume
// and mass fractions they had in the composition before the exclusion, each
// as a value text of NumDigit significant digits; further ones are set to 0
// unlisted.
#pragma once

#include <span>
#include <vector>

#include "calc_shared/volume_mass_fractions.h"
#include "korvel/input_records.h"
#include "korvel/name_list.h"
#include "korvel/report_calc_2020.h"

namespace korvel::engines {

struct ExcludedComponent2008 {
    int Index;
    double Mean;  // %, before the exclusion
};

class ExcludedComponents2008 {
public:
    // Records component i with its mean unless ten are recorded already.
    void Record(int i, double mean);
    bool Empty() const { return list_.empty(); }
    // The composition before the exclusion: x with each recorded mean given back.
    std::vector<double> GivenBack(std::vector<double> x) const;
    // The block of the recorded components, their names taken from `names`,
    // each listed in `remark`; fractions: those of GivenBack's composition.
    INFORM_REPORT_CALC_ZERO Block(const TYPE_DATACHROM_COMP& names, const std::vector<double>& x,
                                  const composition::Fractions& fractions, int numDigit, NameList& remark) const;

private:
    std::vector<ExcludedComponent2008> list_;
};

// Means below this, %, are left out of the composition.
inline constexpr double kExclusionLimit2008 = 0.005;

}  // namespace korvel::engines
