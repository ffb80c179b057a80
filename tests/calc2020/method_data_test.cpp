// The normative data of each build: its method constant and its method's
// tables. The three builds live in this one test program side by side, and
// each keeps its own constant, tables and globals.
#include <gtest/gtest.h>

#include "build_probe.h"
#include "calc_fixture.h"

namespace korvel::test {
namespace {

struct Expected {
    const BuildProbe& build;
    int methodConstant;
    std::span<const norms2020::NormRow> methodNorms;
    std::span<const norms2020::NormRow> gsoRequirements;
};

TEST(MethodData, EachBuildCarriesItsOwnMethod)
{
    const Expected builds[] = {
        {BuildAProbe(), 2, norms2020::NormTable2020A, norms2020::GsoRequirementsA0},
        {BuildBProbe(), 3, norms2020::NormTable2020B, norms2020::GsoRequirementsB0},
        {BuildCProbe(), 4, norms2020::NormTable2020C, norms2020::GsoRequirementsA0},
    };
    for (const Expected& expected : builds) {
        SCOPED_TRACE(expected.build.name);
        EXPECT_EQ(expected.build.methodConstant, expected.methodConstant);
        EXPECT_EQ(expected.build.methodNorms.data(), expected.methodNorms.data());
        EXPECT_EQ(expected.build.methodNorms.size(), expected.methodNorms.size());
        EXPECT_EQ(expected.build.gsoRequirements.data(), expected.gsoRequirements.data());
        EXPECT_EQ(expected.build.gsoRequirements.size(), expected.gsoRequirements.size());
    }
}

TEST(MethodData, RowsOfTheMethodTables)
{
    const struct {
        const char* what;
        norms2020::NormRow row;
        norms2020::NormRow expected;
    } cases[] = {
        {"A: n-hexane", BuildAProbe().methodNorms[8], {0.001, 1, 0.06, 0.00024}},
        {"A: methanol", BuildAProbe().methodNorms[18], {0.001, 0.05, 0.08, 0.00022}},
        {"B: C6+", BuildBProbe().methodNorms[8], {0.005, 1.5, 0.1, 0.001}},
        {"B: nitrogen", BuildBProbe().methodNorms[13], {0.005, 15, 0.04, 0.0013}},
        {"C: methane", BuildCProbe().methodNorms[0], {40, 99.97, 0.006, 0}},
        {"C: C6+", BuildCProbe().methodNorms[9], {0.005, 1.5, 0.15, 0.0007}},
        {"C: methanol", BuildCProbe().methodNorms[19], {0.005, 0.05, 0.12, 0.0007}},
        {"C: C7+ gas", BuildCProbe().gsoRequirements[9], {0.001, 0.25, 0.03, 0.00008}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.row.Min, c.expected.Min);
        EXPECT_EQ(c.row.Max, c.expected.Max);
        EXPECT_EQ(c.row.A, c.expected.A);
        EXPECT_EQ(c.row.B, c.expected.B);
    }
}

TEST(MethodData, OnlyTheMethodCBuildKeepsGroupMassConcentrations)
{
    EXPECT_EQ(BuildAProbe().groupMassConc, nullptr);
    EXPECT_EQ(BuildBProbe().groupMassConc, nullptr);
    ASSERT_NE(BuildCProbe().groupMassConc, nullptr);
}

// The same gas and component table given to the builds of methods A and B:
// carbon dioxide at 0.01 % with code 10 (method B's list). Method A reads
// code 10 as its C7+ row (0.03 x + 0.00008 = 0.00038, shown as 0.0004),
// method B as its carbon dioxide row (0.03 x + 0.0004 = 0.0007).
TEST(MethodData, BuildsOfMethodsAAndBReadTheSameInputWithTheirOwnTables)
{
    Record data = NewRecord();
    std::vector<ComponentTable2021Row> table = WithCodes(LibraryTable2021(), {{53, 10}});
    TYPE_OTHER_DLL other{};
    other.Library2021 = table.data();
    other.Use2021 = 1;
    data->LibraryCount = kComponentTable2021Rows;
    data->MethaneIndex = -1;
    SetGas(*data->Gso, {{"Диоксид углерода", 0.01, 0.0005}});

    EXPECT_EQ(Cp1251ToUtf8(BuildAProbe().listGsoOutOfNormative(*data, other, false)), "Диоксид углерода");
    EXPECT_EQ(BuildBProbe().listGsoOutOfNormative(*data, other, false), "");
}

}  // namespace
}  // namespace korvel::test
