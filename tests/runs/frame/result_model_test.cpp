/*
 * Tests ResultModel, which keeps text lines for each ResultList and two flag arrays, row alarms
 * and line-detector alarms, split into regions of kFlagRows entries each. kOwnership records which
 * regions belong to which list. Clear on a list must empty its lines and zero only its own
 * regions, and each region's owner must be reported by RowAlarmRegionList or
 * LineDetAlarmRegionList. Each change notifies listeners with the list it concerns, writes outside
 * the arrays are ignored without notice, and JoinCells joins cells with "; " as given.
 */
#include "runs/frame/result_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace korvel::runs {
namespace {

// Which flag regions each list owns (the window draws them in its cells).
struct ListRegions {
    ResultList list;
    std::vector<int> rowRegions;
    std::vector<int> lineDetRegions;
};

// The table covers row regions 0 to 23 and line-detector regions 0 to 10, each under exactly one
// list.
const std::vector<ListRegions> kOwnership = {
    {ResultList::Comp, {0, 1}, {}},
    {ResultList::ParamGas, {2}, {}},
    {ResultList::ParamGas2, {3}, {}},
    {ResultList::Grad, {4, 8, 9, 10, 11}, {}},
    {ResultList::Accuracy, {5, 6, 7}, {}},
    {ResultList::FirstGrad, {12, 13, 14, 15, 16, 17, 18, 19}, {}},
    {ResultList::FirstGrad2, {20, 21, 22, 23}, {}},
    {ResultList::LineDet, {}, {0, 1, 2, 3, 4, 5}},
    {ResultList::LineDet2, {}, {6, 7, 8, 9, 10}},
};

// Marks the first row of every region with the default value and the last with 7, and gives each
// list one line, so a Clear shows exactly what it zeroed.
void FillEverything(ResultModel& model) {
    for (int region = 0; region < kRowAlarmRegions; ++region) {
        model.SetRowFlag(region, 0);
        // The two-argument form is expected to store 1, as the checks below read back.
        model.SetRowFlag(region, kFlagRows - 1, 7);
    }
    for (int region = 0; region < kLineDetAlarmRegions; ++region) {
        model.SetLineDetFlag(region, 0);
        model.SetLineDetFlag(region, kFlagRows - 1, 7);
    }
    for (int list = 0; list < kResultListCount; ++list)
        model.AddLine(static_cast<ResultList>(list), " line");
}

bool Owns(const std::vector<int>& regions, int region) {
    return std::find(regions.begin(), regions.end(), region) != regions.end();
}

TEST(ResultModel, ClearZeroesExactlyTheRegionsOfItsList) {
    for (const ListRegions& owner : kOwnership) {
        SCOPED_TRACE(static_cast<int>(owner.list));
        ResultModel model;
        FillEverything(model);
        model.Clear(owner.list);

        EXPECT_TRUE(model.Lines(owner.list).empty());
        for (int list = 0; list < kResultListCount; ++list) {
            if (static_cast<ResultList>(list) != owner.list) {
                EXPECT_EQ(model.Lines(static_cast<ResultList>(list)).size(), 1u) << list;
            }
        }
        for (int region = 0; region < kRowAlarmRegions; ++region) {
            const std::uint8_t expectedLast = Owns(owner.rowRegions, region) ? 0 : 7;
            EXPECT_EQ(model.RowFlag(region, kFlagRows - 1), expectedLast) << region;
            // Row 0 keeps its 1 where the region survives and reads 0 where it was cleared.
            EXPECT_EQ(model.RowFlag(region, 0), expectedLast ? 1 : 0) << region;
        }
        for (int region = 0; region < kLineDetAlarmRegions; ++region) {
            const std::uint8_t expectedLast = Owns(owner.lineDetRegions, region) ? 0 : 7;
            EXPECT_EQ(model.LineDetFlag(region, kFlagRows - 1), expectedLast) << region;
        }
    }
}

TEST(ResultModel, RegionsNameTheListTheyFlag) {
    for (const ListRegions& owner : kOwnership) {
        for (int region : owner.rowRegions) EXPECT_EQ(RowAlarmRegionList(region), owner.list) << region;
        for (int region : owner.lineDetRegions)
            EXPECT_EQ(LineDetAlarmRegionList(region), owner.list) << region;
    }
}

TEST(ResultModel, FlagsOutsideTheArraysAreIgnored) {
    ResultModel model;
    std::vector<ResultList> notices;
    model.AddListener([&](ResultList list) { notices.push_back(list); });
    // A negative region or row, row kFlagRows and region kRowAlarmRegions each lie just outside
    // the array.
    const int outside[][2] = {{-1, 0}, {0, -1}, {0, kFlagRows}, {kRowAlarmRegions, 0}};
    for (const auto& [region, row] : outside) {
        model.SetRowFlag(region, row);
        EXPECT_EQ(model.RowFlag(region, row), 0);
    }
    model.SetLineDetFlag(kLineDetAlarmRegions, 0);
    model.SetLineDetFlag(0, kFlagRows);
    // Ignored writes notify nobody.
    EXPECT_TRUE(notices.empty());
    for (std::uint8_t flag : model.RowAlarmFlags()) ASSERT_EQ(flag, 0);
    for (std::uint8_t flag : model.LineDetAlarmFlags()) ASSERT_EQ(flag, 0);

    // Entry 100 * region + row of the whole array.
    model.SetRowFlag(23, 99);
    model.SetLineDetFlag(10, 5);
    // Worked: region 23, row 99 gives 100 * 23 + 99 = 2399, and line-detector region 10, row 5
    // gives 1005.
    EXPECT_EQ(model.RowAlarmFlags()[2399], 1);
    EXPECT_EQ(model.LineDetAlarmFlags()[1005], 1);
}

TEST(ResultModel, EveryChangeNotifiesItsList) {
    ResultModel model;
    std::vector<ResultList> notices;
    model.AddListener([&](ResultList list) { notices.push_back(list); });
    model.AddLine(ResultList::Accuracy, " Метан; 1");
    // Row region 9 belongs to Grad and line-detector region 6 to LineDet2, so the notices name
    // those lists.
    model.SetRowFlag(9, 3);
    model.SetLineDetFlag(6, 0);
    model.Clear(ResultList::ParamGas2);
    EXPECT_EQ(notices, (std::vector<ResultList>{ResultList::Accuracy, ResultList::Grad,
                                                ResultList::LineDet2, ResultList::ParamGas2}));
    EXPECT_EQ(model.Lines(ResultList::Accuracy), std::vector<std::string>{" Метан; 1"});
}

TEST(ResultModel, CellsAreJoinedUntrimmed) {
    // No trimming: the leading space of " -" yields two spaces after the separator, and an empty
    // last cell leaves a trailing "; ".
    EXPECT_EQ(JoinCells({" Метан", "95.0", " -", ""}), " Метан; 95.0;  -; ");
    // A single cell gets no separator, and an empty list gives an empty string.
    EXPECT_EQ(JoinCells({" one"}), " one");
    EXPECT_EQ(JoinCells({}), "");
}

}  // namespace
}  // namespace korvel::runs
