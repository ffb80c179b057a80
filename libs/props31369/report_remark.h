// The remark on additional components without an uncertainty: the components
// entered outside the chromatograph whose uncertainty averages to 0 over the
// input records are named in the report header of the methods A/B library
// build, the one report whose header leaves the library a slot for it.
#pragma once

#include "korvel/calc_record.h"

namespace korvel::props31369 {

// Writes the remark into the remark slot of the report stream's header when
// there is something to name and the stream holds exactly that header
// (recognised by its size and its counts) with its rows. Any other stream
// keeps every byte, its length and its position.
void WriteNoUncertaintyRemark(const TYPE_DATA_ALL_DLL& dataAll);

}  // namespace korvel::props31369
