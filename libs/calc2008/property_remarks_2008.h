// The four remarks of the GOST 31369-2008 property worker: the components it
// had to pass over or warn about, written into the remark slots of the
// calling report's header.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/name_list.h"

namespace korvel::calc2008 {

struct PropertyRemarks2008 {
    PropertyRemarks2008();
    bool Empty() const;

    NameList OutOfRange;           // slot 0: a measured component outside its measuring range
    NameList NoNormativeData;      // slot 1: a measured component without GOST 31371.7-2008 data
    NameList UncertaintyExceeded;  // slot 2: an additional component's uncertainty above the admissible one
    NameList NoUncertainty;        // slot 3: an additional component without a given uncertainty
};

// The caller of the worker, which decides the layout of the report header.
enum class PropertyReport2008 : unsigned char {
    Calc = 0,   // INFORM_REPORT_CALC of the composition, 6955 bytes, slots at 5755
    Calc2 = 1,  // header of the properties per chromatogram, 2653 bytes, slots at 1453
};

// Writes the four slots (300 bytes each, a slot without names empty, a longer
// text cut to 299 characters) into the header at position 0 of the record's
// report stream. A stream that does not hold the whole header is left alone.
void WritePropertyRemarks2008(const TYPE_DATA_ALL_DLL& data, PropertyReport2008 report,
                              const PropertyRemarks2008& remarks);

}  // namespace korvel::calc2008
