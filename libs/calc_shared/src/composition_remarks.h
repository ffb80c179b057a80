// The remark lists of a composition by GOST 31371.7-2020: each a fixed
// caption and the names of the components it concerns, joined by ", ".
#pragma once

#include <string>

#include "calc_shared/composition_2020.h"
#include "korvel/name_list.h"

namespace korvel::composition2020 {

struct CompositionRemarks {
    explicit CompositionRemarks(const CompositionRules& rules);

    NameList NoData;          // chromatographic components without normative data
    NameList OutOfRange;      // outside their measuring range
    NameList Deviation;       // methods A and B: calibration gas too far from the sample
    NameList Discrepancy;     // the two chromatograms differ by more than the limit
    NameList LowerBoundA;     // method B: below its range, within method A's
    NameList NoUncertainty;   // additional components without an uncertainty
    NameList Excluded;        // left out below 0.005 %
    NameList AppendixA;       // passport type 5: second estimate by Appendix A of the standard
    NameList FewMeasurements; // passport type 5: the same components, fewer than 5 measurements

    // The text of a slot: the caption and the names, or nothing when no name was added.
    static std::string SlotText(const NameList& list);
    // The metrology sentence when the calibration gases failed, else nothing.
    static std::string MetrologyText(bool failed);
};

}  // namespace korvel::composition2020
