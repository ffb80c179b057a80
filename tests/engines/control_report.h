// What the tests of the control engines share: a run of an engine entry
// read back as its header and rows (with the check that every text is
// zero-filled and no stray byte is set), and the calls with no record or a
// record without its streams.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "korvel/report_layouts.h"
#include "zero_filled_texts.h"

namespace korvel::test {

template <class Header, class Row>
struct ControlReport {
    Header header;
    std::vector<Row> rows;  // as many as the header's count says
    std::size_t size;       // of the whole stream
};

// Calls `entry` on the fixture's record and reads the report back: the header,
// then as many rows as its count at `countOffset` says, laid out as
// `headerLayout` and `rowLayout`.
template <class Header, class Row, class Entry>
ControlReport<Header, Row> RunControl(EngineFixture& run, Entry entry, std::size_t countOffset,
                                      const ReportRecordLayout& headerLayout, const ReportRecordLayout& rowLayout)
{
    entry(&run.Record(), run.Context());
    const ReportBytes report = run.Report();
    ControlReport<Header, Row> result{report.At<Header>(0), {}, report.Size()};
    const std::int32_t rows = HeaderCount(reinterpret_cast<const std::uint8_t*>(&result.header), countOffset);
    for (std::int32_t i = 0; i < rows; ++i) result.rows.push_back(report.At<Row>(sizeof(Header) + sizeof(Row) * i));
    ExpectZeroFilledTexts(report.Bytes(), {{&headerLayout}, {&rowLayout, result.rows.size()}});
    return result;
}

// Calls `entry` with no record, then with the record's report stream and
// input stream taken away in turn (and put back after).
template <class Entry>
void RunWithoutRecordOrStreams(EngineFixture& run, Entry entry)
{
    entry(nullptr, run.Context());
    TYPE_DATA_ALL_DLL& record = run.Record();
    using Stream = MemoryStream* TYPE_DATA_ALL_DLL::*;
    for (Stream stream : {Stream{&TYPE_DATA_ALL_DLL::ReportStream}, Stream{&TYPE_DATA_ALL_DLL::InputStream}}) {
        MemoryStream* const kept = std::exchange(record.*stream, nullptr);
        entry(&record, run.Context());
        record.*stream = kept;
    }
}

}  // namespace korvel::test
