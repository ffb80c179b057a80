// The verdict of a calibration or accuracy control by the GOST 31371.7-2008
// rules, read from its report header: negative when the calculation's verdict
// text says the control failed or when normative data were missing.
#pragma once

#include <string_view>

#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"
#include "runs/run_context.h"

namespace korvel::runs {

template <class ControlHeader>
RunResult ControlVerdict2008(const ControlHeader& header)
{
    const bool fails = FieldText(header.Verdict).find(Utf8ToCp1251("не удовлетворяет")) != std::string_view::npos;
    return fails || !FieldText(header.RemarkNoNormData).empty() ? rr_NEGATIVE : rr_POSITIVE;
}

// Stores the completed header at the start of the report stream and
// returns its verdict.
template <class ControlHeader>
RunResult StoreWithVerdict2008(MemoryStream& stream, const ControlHeader& header)
{
    stream.WriteRecord(0, header);
    return ControlVerdict2008(header);
}

}  // namespace korvel::runs
