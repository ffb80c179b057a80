// The demo's program folder as `scripts/run --demo` writes it: Calculate on
// the composition page, with the two chromatograms the state keeps
// selected, gives the result lists and a report.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "ui/logic/page_rules.h"
#include "ui_fixtures/program_folder.h"

namespace korvel::test {
namespace {

using runs::ResultList;
using ui::logic::kTabCalc;

class DemoFolderTest : public MainWindowTest {
protected:
    // Opens the window on the demo's folder and state.
    void OpenDemo()
    {
        tools::WriteProgramFolder(folder_.Path(), {});
        const std::vector<unsigned char> written = ReadBytes(folder_.Path() / core::kStateFileName);
        ASSERT_EQ(written.size(), sizeof *state_);
        std::memcpy(state_.get(), written.data(), written.size());
        Open();
    }
};

TEST_F(DemoFolderTest, CalculateOnTheFirstPageFillsTheResultLists)
{
    OpenDemo();
    ASSERT_EQ(window_->ActivePage(), kTabCalc);
    ASSERT_EQ(Selected("ListView_ChromCalc"), 2);
    // The list runs in name order, so the pair kept selected is the first two analyses.
    std::vector<std::string> pair;
    for (const QModelIndex& row : List("ListView_ChromCalc")->selectionModel()->selectedRows())
        pair.push_back(row.data().toString().toStdString());
    std::sort(pair.begin(), pair.end());
    EXPECT_EQ(pair, (std::vector<std::string>{" analysis01.chr", " analysis02.chr"}));
    window_->BCalcClick();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(window_->ResultsPresent[kTabCalc], 1);
    EXPECT_TRUE(Enabled("M2FilePreView"));
    EXPECT_GT(program_.ReportStreamCalc->Size(), 0u);

    const std::vector<std::string>& comp = window_->Results().Lines(ResultList::Comp);
    const char* const names[] = {"Метан", "Этан", "Пропан", "Азот", "Диоксид углерода"};
    ASSERT_EQ(comp.size(), std::size(names));
    for (std::size_t k = 0; k < comp.size(); ++k)
        EXPECT_EQ(Cp1251ToUtf8(comp[k]).rfind(std::string(" ") + names[k] + "; ", 0), 0u) << Cp1251ToUtf8(comp[k]);
    // Each of the twelve analyses is off by at most 0.24 % a component, up
    // or down in turn; normalised, methane stays within 96.5 ± 0.0125 %
    // (96.5 · 1.0024 / (100 + 94.6 · 0.0024) = 96.5124), and so does the
    // mean of two.
    const std::string methane = Cp1251ToUtf8(comp[0]);
    const std::size_t from = methane.find("; ") + 2;
    std::string mean = methane.substr(from, methane.find(';', from) - from);
    std::replace(mean.begin(), mean.end(), ',', '.');
    EXPECT_NEAR(std::stod(mean), 96.5, 0.0125) << methane;
    EXPECT_FALSE(window_->Results().Lines(ResultList::ParamGas).empty());
}

}  // namespace
}  // namespace korvel::test
