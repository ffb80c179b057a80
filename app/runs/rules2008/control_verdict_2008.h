// What the calibration and accuracy controls by the GOST 31371.7-2008 rules
// share: the verdict read from the report header (negative when the
// calculation's verdict text says the control failed or when normative data
// were missing), and the report copied out for the rich text.
#pragma once

#include <string_view>

#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"
#include "reports/report_variables.h"
#include "runs/frame/run_context.h"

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

// The report copied from the stream's start into the builders' records: the
// header, then as many rows as `rowCount(header)` says; no rows when the
// header cannot be read.
template <class ControlHeader, class Rows, class RowCount>
void CopyControlReport2008(MemoryStream& stream, ControlHeader& header, Rows& rows, RowCount rowCount)
{
    stream.SetPosition(0);
    if (reports::CopyRecord(header, stream)) reports::CopyRows(rows, stream, rowCount(header));
}

}  // namespace korvel::runs
