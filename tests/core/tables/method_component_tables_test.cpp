// The program's component tables: the seven method copies built from the
// library tables (codes, rows left at 0, every other byte unchanged), the
// copies a calculation gets per TypeCalc, and which rows the current rules
// measure.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "core/tables/component_tables.h"

namespace korvel::core {
namespace {

class MethodComponentTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tables_ = std::make_unique<ComponentTables>();
        LoadLibraryComponentTables(*tables_);
        BuildMethodComponentTables(*tables_);
    }
    static void TearDownTestSuite() { tables_.reset(); }

    static ComponentTables& Tables() { return *tables_; }

private:
    static inline std::unique_ptr<ComponentTables> tables_;
};

struct CodeCase {
    const char* copy;
    int row;
    int code;
};

int CodeOf(const ComponentTables& t, const std::string& copy, int row)
{
    if (copy == "2008A") return t.MethodComponentTable2008A[row].ComponentGroupCode;
    if (copy == "2008B") return t.MethodComponentTable2008B[row].ComponentGroupCode;
    if (copy == "2008C") return t.MethodComponentTable2008C[row].ComponentGroupCode;
    if (copy == "2021A") return t.MethodComponentTable2021A[row].ComponentGroupCode;
    if (copy == "2021B") return t.MethodComponentTable2021B[row].ComponentGroupCode;
    if (copy == "2021C") return t.MethodComponentTable2021C[row].ComponentGroupCode;
    return t.MethodComponentTable2021Rules2008[row].ComponentGroupCode;
}

TEST_F(MethodComponentTables, CodesOfTheMethodsLists)
{
    const CodeCase cases[] = {
        // Method B measures "C6+" (the hexanes and heavier) instead of n-hexane,
        // and neither "C7+", "C8+", benzene nor toluene.
        {"2008B", 8, 0}, {"2008B", 59, 9}, {"2008B", 60, 0}, {"2008B", 61, 0}, {"2008B", 34, 0}, {"2008B", 35, 0},
        {"2008B", 51, 14}, {"2008B", 38, 15},
        // Method A measures n-hexane, not "C6+".
        {"2008A", 59, 0}, {"2008A", 8, 9}, {"2008A", 60, 10}, {"2008A", 38, 19},
        // Method C measures both.
        {"2021C", 8, 9}, {"2021C", 61, 10}, {"2021C", 62, 11}, {"2021C", 51, 19}, {"2021C", 38, 20},
        {"2008C", 59, 10}, {"2008C", 61, 12},
        // The 2021 copies carry "C6+" .. "C8+" at rows 61..63, not 59..61.
        {"2021A", 61, 0}, {"2021A", 62, 10}, {"2021A", 63, 11}, {"2021A", 59, 0}, {"2021B", 61, 9},
        // The 2008 rules: the groups of GOST 31371.7-2008.
        {"Rules2008", 8, 9}, {"Rules2008", 9, 9}, {"Rules2008", 10, 9}, {"Rules2008", 11, 9}, {"Rules2008", 12, 9},
        {"Rules2008", 61, 9}, {"Rules2008", 13, 10}, {"Rules2008", 62, 10}, {"Rules2008", 14, 11},
        {"Rules2008", 63, 11}, {"Rules2008", 64, 0}, {"Rules2008", 65, 0}, {"Rules2008", 38, 0},
        {"Rules2008", 51, 18}, {"Rules2008", 53, 14},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.copy) + " row " + std::to_string(c.row));
        EXPECT_EQ(CodeOf(Tables(), c.copy, c.row), c.code);
    }
}

// Each method copy numbers its measured components 1..N once each; every
// other row has 0.
TEST_F(MethodComponentTables, EachMethodNumbersItsComponentsOnce)
{
    const struct {
        const char* copy;
        int rows;
        int measured;
    } cases[] = {
        {"2008A", 62, 19}, {"2008B", 62, 15}, {"2008C", 62, 20},
        {"2021A", 66, 19}, {"2021B", 66, 15}, {"2021C", 66, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        std::map<int, int> occurrences;
        int zeros = 0;
        for (int row = 0; row < c.rows; ++row) {
            const int code = CodeOf(Tables(), c.copy, row);
            if (code == 0) ++zeros; else ++occurrences[code];
        }
        // The 42 (46) rows that no order entry names, and the entries the method skips.
        EXPECT_EQ(zeros, c.rows - c.measured);
        EXPECT_EQ(static_cast<int>(occurrences.size()), c.measured);
        for (const auto& [code, count] : occurrences) {
            EXPECT_GE(code, 1);
            EXPECT_LE(code, c.measured);
            EXPECT_EQ(count, 1) << "code " << code;
        }
    }
}

// Beyond ComponentGroupCode every byte of a copy is the library's row.
TEST_F(MethodComponentTables, CopiesDifferFromTheLibraryOnlyInTheCode)
{
    const ComponentTables& t = Tables();
    const auto sameBeyondCode = [](const auto& copy, const auto& library, const char* name) {
        for (std::size_t row = 0; row < copy.size(); ++row) {
            auto expected = library[row];
            expected.ComponentGroupCode = copy[row].ComponentGroupCode;
            EXPECT_EQ(0, std::memcmp(&expected, &copy[row], sizeof expected)) << name << " row " << row;
        }
    };
    sameBeyondCode(t.MethodComponentTable2008A, t.ComponentTable2008, "2008A");
    sameBeyondCode(t.MethodComponentTable2008B, t.ComponentTable2008, "2008B");
    sameBeyondCode(t.MethodComponentTable2008C, t.ComponentTable2008, "2008C");
    sameBeyondCode(t.MethodComponentTable2021Rules2008, t.ComponentTable2021, "Rules2008");
    sameBeyondCode(t.MethodComponentTable2021A, t.ComponentTable2021, "2021A");
    sameBeyondCode(t.MethodComponentTable2021B, t.ComponentTable2021, "2021B");
    sameBeyondCode(t.MethodComponentTable2021C, t.ComponentTable2021, "2021C");
    // The library tables themselves keep their own codes.
    EXPECT_EQ(t.ComponentTable2021[64].ComponentGroupCode, 11);
    EXPECT_EQ(t.ComponentTable2008[59].ComponentGroupCode, 9);
}

TEST_F(MethodComponentTables, TablesOfACalculationByTypeCalc)
{
    ComponentTables& t = Tables();
    const struct {
        int typeCalc;
        const ComponentTable2008Row* library;
        const ComponentTable2021Row* library2021;
    } cases[] = {
        {0, t.ComponentTable2008.data(), t.MethodComponentTable2021Rules2008.data()},
        {1, t.ComponentTable2008.data(), t.MethodComponentTable2021Rules2008.data()},
        {2, t.MethodComponentTable2008A.data(), t.MethodComponentTable2021A.data()},
        {3, t.MethodComponentTable2008B.data(), t.MethodComponentTable2021B.data()},
        {4, t.MethodComponentTable2008C.data(), t.MethodComponentTable2021C.data()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeCalc);
        const CalcTables tables = TablesForTypeCalc(t, c.typeCalc);
        EXPECT_EQ(tables.Library, c.library);
        EXPECT_EQ(tables.Library2021, c.library2021);
    }
}

TEST(Use2021Library, AlwaysForThe2020RulesAndByTheOptionForThe2008Rules)
{
    for (int typeCalc = 0; typeCalc <= 4; ++typeCalc) {
        SCOPED_TRACE(typeCalc);
        EXPECT_TRUE(Use2021Library(typeCalc, true));
        EXPECT_EQ(Use2021Library(typeCalc, false), typeCalc >= 2);
    }
    EXPECT_EQ(LibraryRowCount(true), 66);
    EXPECT_EQ(LibraryRowCount(false), 62);
}

TEST_F(MethodComponentTables, MeasuredRowsFollowTheCurrentRules)
{
    const struct {
        int typeCalc;
        bool option;
        int row;
        bool measured;
    } cases[] = {
        {0, false, 59, true},   // "C6+" of the 2008 table, group 9
        {0, false, 15, false},  // n-nonane: no group
        {1, true, 61, true},    // "C6+" of the 2021 table under the 2008 rules
        {1, true, 64, false},   // "C9+" carries 11 in the library table, 0 for the 2008 rules
        {1, true, 38, false},   // methanol: not a group of GOST 31371.7-2008
        {2, false, 38, true},   // methanol: the last component of method A
        {3, false, 8, false},   // n-hexane: not measured by method B
        {3, false, 61, true},
        {4, true, 8, true},
        {4, false, 65, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.typeCalc) + (c.option ? " with" : " without") + " the option, row " +
                     std::to_string(c.row));
        EXPECT_EQ(IsMeasuredComponent(Tables(), c.typeCalc, c.option, c.row), c.measured);
    }
}

}  // namespace
}  // namespace korvel::core
