// Copying report records and rows out of a report stream into the variables.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "reports/report_variables.h"

namespace korvel::reports {
namespace {

// A zeroed row whose two name bytes encode its index: letter i % 26, then digit i / 26. For
// example Row(27) is "B1"; the names are distinct for the up to 150 rows streamed here.
INFORM_REPORT_GRADMIX_ONECOMP Row(int i)
{
    INFORM_REPORT_GRADMIX_ONECOMP row{};
    row.Name[0] = static_cast<char>('A' + i % 26);
    row.Name[1] = static_cast<char>('0' + i / 26);
    return row;
}

TEST(CopyRowsTest, CopiesNoMoreThanCountedStreamedOrHeld)
{
    // The expected count is the smallest of the count, the whole rows in the stream and the 100
    // rows the array holds. A negative count gives zero.
    const struct {
        const char* name;
        int inStream;
        int count;
        int copied;
    } cases[] = {
        {"as counted", 5, 3, 3},
        {"stream shorter", 3, 5, 3},
        {"beyond the array", 150, 200, 100},
        {"negative count", 5, -1, 0},
        {"nothing streamed", 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStream stream;
        for (int i = 0; i < c.inStream; ++i) {
            const INFORM_REPORT_GRADMIX_ONECOMP row = Row(i);
            stream.Write(&row, sizeof row);
        }
        stream.Write("tail", 4);  // a part of a row is no row
        stream.SetPosition(0);
        auto rows = std::make_unique<ReportRows<INFORM_REPORT_GRADMIX_ONECOMP>>();
        // Stale state from an earlier copy: copied must be overwritten, and rows past the new
        // count must be left untouched.
        rows->rows[99].Name[0] = 'z';  // left from an earlier report
        rows->copied = 100;
        EXPECT_EQ(CopyRows(*rows, stream, c.count), c.copied);
        EXPECT_EQ(rows->copied, c.copied);
        // The stream stops right after the last copied row and never moves into the tail.
        EXPECT_EQ(stream.Position(), c.copied * sizeof(INFORM_REPORT_GRADMIX_ONECOMP));
        for (int i = 0; i < c.copied; ++i) {
            const INFORM_REPORT_GRADMIX_ONECOMP expected = Row(i);
            EXPECT_EQ(std::memcmp(&(*rows)[i], &expected, sizeof expected), 0);
        }
        if (c.copied < 100) {
            EXPECT_EQ(rows->rows[99].Name[0], 'z');
        }
        EXPECT_EQ(rows->First(c.count).size(), static_cast<std::size_t>(c.copied));
        // First clamps to the copied count, and a negative length gives no rows; for example,
        // copied 0 asks for First(-1).
        EXPECT_EQ(rows->First(c.copied - 1).size(), static_cast<std::size_t>(std::max(c.copied - 1, 0)));
    }
}

TEST(CopyRecordTest, CopiesOnlyAWholeRecord)
{
    INFORM_REPORT_CALC_ZERO zero{};
    zero.Count = 2;
    MemoryStream stream;
    stream.Write(&zero, sizeof zero);
    stream.SetPosition(0);
    INFORM_REPORT_CALC_ZERO copy{};
    EXPECT_TRUE(CopyRecord(copy, stream));
    EXPECT_EQ(copy.Count, 2);
    EXPECT_EQ(stream.Position(), sizeof zero);
    EXPECT_FALSE(CopyRecord(copy, stream));  // nothing left
    stream.SetPosition(1);
    copy.Count = 7;
    // From offset 1 only sizeof - 1 bytes remain. The copy fails and leaves both the record and
    // the stream position as they were.
    EXPECT_FALSE(CopyRecord(copy, stream));  // one byte short
    EXPECT_EQ(copy.Count, 7);
    EXPECT_EQ(stream.Position(), 1u);
}

}  // namespace
}  // namespace korvel::reports
