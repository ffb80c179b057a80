// The component lists of the GOST 31369-2008 property worker and their remark
// slots in the header of the calling composition report.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/name_list.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

struct WorkerRemarks {
    WorkerRemarks();

    NameList OutOfRange;     // measured components outside their measuring range
    NameList NoUncertainty;  // additional components entered without an uncertainty
    NameList Excluded;       // method C: components the composition left out (reported as 0)
};

// Writes the lists into their slots of the composition report's header at
// position 0 of the report stream (an empty list as an empty slot), when the
// uncertainties were withheld or, in the method C build, a component was
// excluded; in the methods A and B build, an additional component had no
// uncertainty. Otherwise, and when the stream does not hold the whole header,
// the header is not touched.
void WriteWorkerRemarks(const TYPE_DATA_ALL_DLL& data, const WorkerRemarks& remarks, bool withheld);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
