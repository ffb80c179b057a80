/*
 * Tests ReorderReportRows on an in-memory report made of a 3-byte head followed by fixed 4-byte
 * rows, each holding a name so its new position can be read back. The layout {3, 4, count} gives
 * the head size, the row size and the row count. tableRows holds each row's component-table index,
 * and the order table passed decides which table indices lead. Listed rows move to the front in
 * that table's sequence, unlisted rows follow in their original order, and the head stays
 * untouched.
 */
#include "runs/frame/report_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::test {
namespace {

// A stream of a 3-byte head and one 4-byte row per name.
MemoryStream Rows(const std::vector<std::string>& names)
{
    MemoryStream stream;
    stream.Write("hdr", 3);
    // Only four bytes of each name are written, so every name must have at least four characters.
    for (const std::string& name : names) stream.Write(name.data(), 4);
    return stream;
}

std::vector<std::string> Names(const MemoryStream& stream, int count)
{
    std::vector<std::string> names;
    // Row i starts at byte 3 + 4 * i.
    for (int i = 0; i < count; ++i) names.emplace_back(reinterpret_cast<const char*>(stream.Data()) + 3 + 4 * i, 4);
    return names;
}

TEST(ReorderReportRows, ListedRowsComeFirstInTheTablesOrderTheOthersKeepTheirs)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::int32_t> tableRows;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // Method B: nitrogen 51, methane 0, n-hexane 8 (not in the table), C6+ 61.
        {"method B", {"N2__", "CH4_", "C6__", "C6+_"}, {51, 0, 8, 61}, {"CH4_", "C6+_", "N2__", "C6__"}},
        {"all listed", {"C2__", "CH4_"}, {1, 0}, {"CH4_", "C2__"}},
        {"none listed", {"X___", "Y___"}, {70, -1}, {"X___", "Y___"}},
        {"one table row twice keeps both", {"a___", "CH4_", "b___"}, {1, 0, 1}, {"CH4_", "a___", "b___"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MemoryStream stream = Rows(test.rows);
        const int count = static_cast<int>(test.rows.size());
        // In the method B case, methane (0) and C6+ (61) lead in that order, while n-hexane (8),
        // which is not listed, stays last.
        runs::ReorderReportRows(stream, {3, 4, count}, test.tableRows, runs::ReportOrder2020B);
        EXPECT_EQ(Names(stream, count), test.expected);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()), 3), "hdr");
    }
}

TEST(ReorderReportRows, TheMethodTablesDifferWhereTheStandardDoes)
{
    // n-heptane (13) and C6+ (61): method A lists only n-heptane, method C lists C6+ before it.
    const std::vector<std::int32_t> tableRows = {13, 61, 0};
    // Identical inputs, so any difference in the result comes from the order table alone.
    MemoryStream a = Rows({"C7__", "C6+_", "CH4_"});
    MemoryStream c = Rows({"C7__", "C6+_", "CH4_"});
    runs::ReorderReportRows(a, {3, 4, 3}, tableRows, runs::ReportOrder2020A);
    runs::ReorderReportRows(c, {3, 4, 3}, tableRows, runs::ReportOrder2020C);
    EXPECT_EQ(Names(a, 3), (std::vector<std::string>{"CH4_", "C7__", "C6+_"}));
    EXPECT_EQ(Names(c, 3), (std::vector<std::string>{"CH4_", "C6+_", "C7__"}));
}

TEST(ReorderReportRows, ABlockTheStreamDoesNotHoldIsLeftAlone)
{
    MemoryStream stream = Rows({"C2__", "CH4_"});
    // The layout claims three rows while the stream holds two, and the rows are expected to stay
    // as they were.
    runs::ReorderReportRows(stream, {3, 4, 3}, std::vector<std::int32_t>{1, 0, 2}, runs::ReportOrder2020A);
    EXPECT_EQ(Names(stream, 2), (std::vector<std::string>{"C2__", "CH4_"}));
}

}  // namespace
}  // namespace korvel::test
