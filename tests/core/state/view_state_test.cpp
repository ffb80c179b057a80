// The main window's view state: selections as many as each page keeps, the
// active page and the panel heights.
#include <gtest/gtest.h>

#include "core/state/view_state.h"
#include "packed_copy.h"

namespace korvel::core {
namespace {

using korvel::test::Copy;

std::vector<bool> Selection(std::size_t items, std::initializer_list<std::size_t> selected)
{
    std::vector<bool> flags(items, false);
    for (const std::size_t item : selected) flags[item] = true;
    return flags;
}

TEST(ViewState, SelectionsKeepTheFirstIndicesInItemOrder)
{
    InstrumentState state{};
    state.SelCountCalc = 4;  // an earlier selection is replaced
    MainViewState view;
    view.Selected[0] = Selection(5, {});
    view.Selected[1] = std::vector<bool>(150, true);
    view.Selected[2] = std::vector<bool>(20, false);
    for (std::size_t item = 3; item < 18; ++item) view.Selected[2][item] = true;  // 15 selected
    view.Selected[4] = Selection(30, {29, 2});
    view.Selected[5] = Selection(3, {1});
    SaveViewState(state, view);

    EXPECT_EQ(Copy(state.SelCountCalc), 0);
    EXPECT_EQ(Copy(state.SelCountCalc2), 100);
    EXPECT_EQ(Copy(state.SelCalc2[99]), 99);
    EXPECT_EQ(Copy(state.SelCountGrad), 10);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Copy(state.SelGrad[k]), 3 + k);
    EXPECT_EQ(Copy(state.SelCountAccuracy), 0);
    EXPECT_EQ(Copy(state.SelCountFirstGrad), 2);
    EXPECT_EQ(Copy(state.SelFirstGrad[0]), 2);
    EXPECT_EQ(Copy(state.SelFirstGrad[1]), 29);
    EXPECT_EQ(Copy(state.SelCountLineDet), 1);
    EXPECT_EQ(Copy(state.SelLineDet[0]), 1);
}

// The primary calibration takes up to 30 chromatograms while its stored
// selection holds 10: a larger selection is kept as none, never in part.
TEST(ViewState, APrimaryCalibrationLargerThanItsStoredSelectionIsStoredAsNone)
{
    for (const std::size_t selected : {10u, 11u, 15u, 20u, 35u}) {
        SCOPED_TRACE(selected);
        InstrumentState state{};
        state.SelCountFirstGrad = 3;
        MainViewState view;
        view.Selected[4] = std::vector<bool>(40, false);
        for (std::size_t item = 0; item < selected; ++item) view.Selected[4][item + 2] = true;
        SaveViewState(state, view);
        EXPECT_EQ(Copy(state.SelCountFirstGrad), selected == 10 ? 10 : 0);
        if (selected == 10) {
            EXPECT_EQ(Copy(state.SelFirstGrad[9]), 11);
        }
    }
}

TEST(ViewState, ActivePageAndPanelHeights)
{
    InstrumentState state{};
    state.LastPage = 2;
    MainViewState view;
    view.PanelHeights = {101, 102, 103, 104, 105, 106};
    SaveViewState(state, view);  // no main page active: the page stays
    EXPECT_EQ(state.LastPage, 2);
    EXPECT_EQ(Copy(state.SplitCalc), 101);
    EXPECT_EQ(Copy(state.SplitCalc2), 102);
    EXPECT_EQ(Copy(state.SplitGrad), 103);
    EXPECT_EQ(Copy(state.SplitAccuracy), 104);
    EXPECT_EQ(Copy(state.SplitFirstGrad), 105);
    EXPECT_EQ(Copy(state.SplitLineDet), 106);

    view.ActivePage = 6;
    SaveViewState(state, view);
    EXPECT_EQ(state.LastPage, 6);
}

}  // namespace
}  // namespace korvel::core
