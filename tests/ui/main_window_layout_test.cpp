// The main window's layout offscreen: the result columns a run opens, the
// pane heights kept across a restart, and what the settings' OK leaves on
// screen (captions, passport command, result columns).
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>

#include "main_window_fixture.h"
#include "runs/rules2020/first_grad_2020.h"
#include "ui/logic/page_rules.h"

namespace korvel::test {
namespace {

using runs::ResultList;

QHeaderView* HeaderOf(ui::TFormMain& window, ResultList list)
{
    auto* view = window.findChild<QTreeView*>(ui::ResultListName(list));
    EXPECT_NE(view, nullptr);
    return view->header();
}

// A primary calibration of 15 chromatograms opens the columns of the third
// mixture and keeps those of the fourth closed; one of 20 opens both.
TEST_F(MainWindowTest, TheColumnsOfTheThirdAndFourthMixtureFollowTheRun)
{
    Open();
    const int unit = window_->GridCharWidth;
    QHeaderView* first = HeaderOf(*window_, ResultList::FirstGrad);
    QHeaderView* second = HeaderOf(*window_, ResultList::FirstGrad2);
    for (const int chromatograms : {15, 20, 10}) {
        SCOPED_TRACE(chromatograms);
        runs::SetFirstGradColumns(window_->Results(), chromatograms);
        for (int section = 5; section <= 8; ++section) {
            const bool shown = chromatograms > (section <= 6 ? 10 : 15);
            EXPECT_EQ(first->isSectionHidden(section), !shown) << section;
            EXPECT_EQ(second->isSectionHidden(section + 1), !shown) << section + 1;
            if (!shown) continue;
            EXPECT_EQ(first->sectionSize(section), std::max(50, 18 * unit)) << section;
            EXPECT_EQ(second->sectionSize(section + 1), std::max(50, 17 * unit)) << section + 1;
        }
    }
}

// A pane is saved at the height it was shown with; a page never shown in
// the session keeps the height it was started with.
TEST_F(MainWindowTest, OnlyPanesShownAreSavedWithTheirHeight)
{
    Instrument().LastPage = ui::logic::kTabCalc;
    Instrument().SplitCalc = 120;
    Instrument().SplitGrad = 100;
    Instrument().SplitAccuracy = 0;
    Instrument().SplitLineDet = 90;
    Open();
    Find<QSplitter>("Panel_AllCalc")->setSizes({300, 140});
    Pages()->setCurrentIndex(ui::logic::kTabGrad);
    QApplication::processEvents();
    window_->M2FileExitClick();
    ASSERT_TRUE(window_->MainClosing);
    const auto saved = SavedState();
    // The packed fields are read by value.
    const std::int32_t heights[] = {saved->Instr[0].SplitCalc, saved->Instr[0].SplitGrad,
                                    saved->Instr[0].SplitAccuracy, saved->Instr[0].SplitLineDet};
    EXPECT_EQ(heights[0], 140);
    EXPECT_EQ(heights[1], 100);
    EXPECT_EQ(heights[2], 0);
    EXPECT_EQ(heights[3], 90);
}

// At its minimum width the window shows every tool button with its icon
// and text, none behind the tool bar's overflow arrow; the window has an icon.
TEST_F(MainWindowTest, EveryToolButtonShowsAtTheMinimumWidth)
{
    Instrument().Passport = 4;  // the passport button shows too
    Instrument().LastPage = ui::logic::kTabCalc;
    Open();
    window_->resize(window_->minimumWidth(), window_->minimumHeight());
    QApplication::processEvents();
    ASSERT_EQ(window_->width(), 836);
    EXPECT_FALSE(window_->windowIcon().isNull());
    auto* toolBar = Find<QToolBar>("ToolBar_Main");
    for (const char* name : {"BFolder", "BPreView", "BPrint", "BSaveAs", "BReview", "BCalc", "BProperty",
                             "BPassport", "BJournal", "BHelp"}) {
        SCOPED_TRACE(name);
        auto* button = Find<QToolButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        EXPECT_LE(button->geometry().right(), toolBar->width());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_FALSE(button->text().isEmpty());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    for (const QToolButton* button : toolBar->findChildren<QToolButton*>("qt_toolbar_ext_button"))
        EXPECT_FALSE(button->isVisible());
    // The menu bar keeps its texts: none of its entries shows an icon instead.
    for (const QAction* entry : window_->menuBar()->actions()) EXPECT_TRUE(entry->icon().isNull());
}

// The reference page's panel starts every value after the longest caption,
// in one column for every component.
TEST_F(MainWindowTest, TheReferencePanelsValuesFollowTheLongestCaption)
{
    Instrument().LastPage = ui::logic::kTabLibData;
    Open();
    auto* grid = Find<QTableView>("StringGrid_Data");
    std::set<int> valueColumns;
    for (const int row : {2, 17}) {
        SCOPED_TRACE(row);
        grid->setCurrentIndex(grid->model()->index(row, 3));
        QApplication::processEvents();
        std::map<int, const QLabel*> captions;
        std::vector<const QLabel*> values;
        auto* panel = Find<QScrollArea>("ReferencePanel")->widget();
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            if (label->x() == panel->findChildren<QLabel*>().front()->x()) captions[label->y()] = label;
            else values.push_back(label);
        }
        ASSERT_FALSE(values.empty());
        for (const QLabel* value : values) {
            const QLabel* caption = captions.at(value->y());
            EXPECT_GE(value->x(), caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()))
                << caption->text().toStdString();
            valueColumns.insert(value->x());
        }
    }
    EXPECT_EQ(valueColumns.size(), 1u);
}

// The chromatogram lists' columns keep to their limits when resized.
TEST_F(MainWindowTest, TheChromatogramColumnsKeepToTheirLimits)
{
    Open();
    QHeaderView* header = List("ListView_ChromCalc")->header();
    const struct {
        int column, start, min, max;
    } limits[] = {{0, 200, 80, 1000}, {1, 60, 20, 200}, {2, 60, 20, 200}, {3, 400, 50, 1000}};
    for (const auto& limit : limits) {
        SCOPED_TRACE(limit.column);
        EXPECT_EQ(header->sectionSize(limit.column), limit.start);
        header->resizeSection(limit.column, 1);
        EXPECT_EQ(header->sectionSize(limit.column), limit.min);
        header->resizeSection(limit.column, 5000);
        EXPECT_EQ(header->sectionSize(limit.column), limit.max);
    }
}

// The leftmost dark pixel of a cell of a rendered grid.
int TextLeft(const QImage& image, const QRect& cell)
{
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 96) return x - cell.left();
    return -1;
}

// The reference grid writes the names of shaded rows (the components the
// rules measure, the current row) where it writes the others.
TEST_F(MainWindowTest, TheReferenceGridsRowsAlign)
{
    Instrument().LastPage = ui::logic::kTabLibData;
    Open();
    auto* grid = Find<QTableView>("StringGrid_Data");
    const QImage image = grid->viewport()->grab().toImage();
    std::set<int> lefts;
    for (const int row : {0, 1, 12, 20}) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 2));
        const int left = TextLeft(image, cell.adjusted(1, 1, -1, -1));
        ASSERT_GE(left, 0) << row;
        lefts.insert(left);
    }
    EXPECT_LE(*lefts.rbegin() - *lefts.begin(), 1);
}

void PressOk(QDialog& dialog)
{
    auto* ok = dialog.findChild<QPushButton*>("Button_OK");
    ASSERT_NE(ok, nullptr);
    ok->click();
}

// OK lays the columns out by the settings' own table: under method C the
// primary-calibration lists show every mixture, which the start-up hides.
TEST_F(MainWindowTest, SettingsOkLaysTheColumnsOutByItsOwnTable)
{
    Open();
    const int unit = window_->GridCharWidth;
    QHeaderView* first = HeaderOf(*window_, ResultList::FirstGrad);
    QHeaderView* second = HeaderOf(*window_, ResultList::FirstGrad2);
    ASSERT_TRUE(first->isSectionHidden(5));
    services_.OnModal = PressOk;
    window_->BPropertyClick();
    for (int section = 1; section <= 8; ++section) {
        EXPECT_FALSE(first->isSectionHidden(section)) << section;
        EXPECT_EQ(first->sectionSize(section), 18 * unit) << section;
    }
    for (int section = 2; section <= 9; ++section) {
        EXPECT_FALSE(second->isSectionHidden(section)) << section;
        EXPECT_EQ(second->sectionSize(section), 17 * unit) << section;
    }
}

// After OK the window is captioned by the page in view, and the passport
// command shows only on the composition page.
TEST_F(MainWindowTest, SettingsOkCaptionsTheWindowByThePageInView)
{
    Instrument().Passport = 4;  // the customer's passport
    for (const int page : {ui::logic::kTabGrad, ui::logic::kTabCalc}) {
        SCOPED_TRACE(page);
        Instrument().LastPage = static_cast<std::uint8_t>(page);
        Reopen();
        ASSERT_EQ(Pages()->currentIndex(), page);
        services_.OnModal = PressOk;
        window_->BPropertyClick();
        EXPECT_EQ(Pages()->currentIndex(), page);
        EXPECT_TRUE(window_->windowTitle().endsWith(" - " + Pages()->tabText(page)))
            << window_->windowTitle().toStdString();
        EXPECT_EQ(Find<QAction>("MPassport")->isVisible(), page == ui::logic::kTabCalc);
    }
}

}  // namespace
}  // namespace korvel::test
