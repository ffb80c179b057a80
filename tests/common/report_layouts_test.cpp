// The field lists of the report layouts: where a record lists its text
// fields, no byte lies in two fields (a field typed at a wrong offset or
// width overlaps its neighbour).
#include <gtest/gtest.h>

#include <algorithm>

#include "korvel/report_layouts.h"
#include "zero_filled_texts.h"

namespace korvel::test {
namespace {

TEST(ReportLayouts, ListedFieldsNeverOverlap)
{
    int described = 0;
    for (const ReportRecordLayout* layout : kReportRecords) {
        if (layout->textFields.empty()) continue;
        ++described;
        SCOPED_TRACE(layout->size);
        const std::vector<int> cover = FieldCover(*layout);
        const auto overlap = std::find_if(cover.begin(), cover.end(), [](int fields) { return fields > 1; });
        EXPECT_EQ(overlap - cover.begin(), cover.end() - cover.begin()) << "a byte lies in two fields";
    }
    EXPECT_EQ(described, 15);
}

}  // namespace
}  // namespace korvel::test
