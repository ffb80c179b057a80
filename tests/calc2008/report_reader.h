// Reading what a Tarnwick calculation wrote into the report stream of the
// current record.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "korvel/calc_record.h"
#include "korvel/cp1251.h"
#include "korvel/memory_stream.h"

namespace korvel::test {

template <class Record>
Record ReportAt(const TYPE_DATA_ALL_DLL& data, std::size_t offset)
{
    Record record{};
    EXPECT_TRUE(data.ReportStream->ReadRecord(offset, record)) << "no whole record at " << offset;
    return record;
}

// A text field of a report record, in UTF-8.
template <std::size_t N>
std::string Text(const char (&field)[N])
{
    return Cp1251ToUtf8(FieldText(field));
}

}  // namespace korvel::test
