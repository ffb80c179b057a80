// The GOST 31369-2021 input dialog offscreen: the composition from a
// chromatogram's stored report or from the last input, the two layouts, the
// key filters in open editors, the row commands' keys and OK's run.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include "korvel/sysstate_31369.h"
#include "main_window_fixture.h"
#include "reports/rtf_document.h"
#include "reports/rtf_writer.h"
#include "ui/logic/page_rules.h"

namespace korvel::test {
namespace {

using ui::logic::CalcAction;
using ui::logic::kTabCalc2;

// Sends a key with its text. Line editors insert the event's text, so the text has to match the
// key.
void Press(QWidget* target, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
}

// Text of one cell of the data grid; the item at that row and column has to exist.
QString Cell(QDialog& dialog, int row, int column)
{
    return dialog.findChild<QTableWidget*>("StringGrid_Data")->item(row, column)->text();
}

class DataDialogTest : public MainWindowTest {
protected:
    // Calculation type 2 is set in the constructor, before any Open reads the instrument state.
    DataDialogTest() { Instrument().TypeCalc = 2; }

    // A properties folder with one chromatogram whose stored report lists
    // methane and nitrogen, and one without a report.
    void WriteChromatograms()
    {
        const std::filesystem::path folder = folder_.Path() / "calc2";
        std::filesystem::create_directories(folder);
        reports::RtfDocument report;
        // Report lines in the stored report's layout: a caption, the methane mode and the results
        // table with tab-separated rows. They are stored in code page 1251.
        for (const char* line : {"Протокол", "Способ определения доли метана: по разности", "Результаты расчета",
                                 "Компонент", "", "", "Метан\t98,5\t± 0,12", "Азот\t1,5\t± 0,03", "Итого"})
            report.AppendLine(Utf8ToCp1251(line));
        tools::ChromatogramDescription withReport;
        withReport.Report = reports::ToRtf(report);
        withReport.Idents = {{98.5, 0, 0, 1}, {1.5, 0, 1, 2}};
        tools::SetText(withReport.Header.Sample, "Проба 12");
        WriteBytes(folder / "a.chr", tools::ChromatogramBytes(withReport));
        // A description with no report, so the dialog has to fall back on the last input.
        WriteBytes(folder / "b.chr", tools::ChromatogramBytes(tools::ChromatogramDescription{}));
        SetFolder(kTabCalc2, folder.string());
    }

    // Stores a last input of two rows.
    void StoreLastInput()
    {
        auto record = std::make_unique<SYSSTATE_31369>();
        // Every byte of the record is zeroed, padding included, before it is copied whole into
        // Data31369.
        std::memset(record.get(), 0, sizeof *record);
        record->Count = 2;
        SetFieldText(record->Name[0], Utf8ToCp1251("Метан"));
        SetFieldText(record->Name[1], Utf8ToCp1251("Этан"));
        record->Conc[0] = 90;
        record->Conc[1] = 10;
        // Data31369 takes the record's raw bytes: the count of 2 and the two names with their
        // shares.
        std::memcpy(Instrument().Data31369, record.get(), sizeof *record);
    }

    void OpenOnProperties()
    {
        Instrument().LastPage = kTabCalc2;
        Open();
        // Registered after Open because the dispatcher belongs to the new window. When it runs,
        // the accepted input must already be in the program's working record.
        window_->Dispatcher().Register(CalcAction::RunCalc2_2021, [this] {
            ++runs_;
            // The run reads the accepted composition from the program's working record.
            EXPECT_EQ(int{program_.Data31369.Count}, 2);
            return 2;
        });
    }

    // Selects the list row whose name is `name` and runs Calculate.
    void CalculateWith(const char* name)
    {
        QTreeView* list = List("ListView_ChromCalc2");
        list->clearSelection();
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString().trimmed() == name)
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Calculate opens the modal data dialog, and services_.OnModal acts inside it before the
        // call returns.
        window_->BCalcClick();
    }

    int runs_ = 0;
};

TEST_F(DataDialogTest, AStoredReportGivesTheRowsAndLocksThem)
{
    WriteChromatograms();
    StoreLastInput();
    OpenOnProperties();
    services_.OnModal = [](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>("StringGrid_Data");
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(Cell(dialog, 0, 1).toStdString(), "Метан");
        EXPECT_EQ(Cell(dialog, 0, 2).toStdString(), "98,5");
        // The uncertainty cell holds only the number, so "± 0,03" becomes "0,03". Column 4 holds
        // 0.
        EXPECT_EQ(Cell(dialog, 1, 3).toStdString(), "0,03");
        EXPECT_EQ(Cell(dialog, 1, 4).toStdString(), "0");
        EXPECT_FALSE(grid->item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
        EXPECT_EQ(dialog.findChild<QComboBox*>("ComboBox_Matrix")->currentIndex(), 0);
        EXPECT_FALSE(dialog.findChild<QAction*>("MCreate")->isEnabled());
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Данные для расчета о ГОСТ 31369-2021");
        dialog.reject();
    };
    CalculateWith("a.chr");
    // The second handler checks b.chr: with no stored report, the rows come from the last input
    // and stay editable.
    services_.OnModal = [](QDialog& dialog) {
        EXPECT_EQ(Cell(dialog, 1, 1).toStdString(), "Этан");  // the last input
        EXPECT_TRUE(dialog.findChild<QTableWidget*>("StringGrid_Data")->item(0, 1)->flags().testFlag(Qt::ItemIsEditable));
        EXPECT_FALSE(dialog.findChild<QAction*>("MDelAll")->isEnabled());
        dialog.reject();
    };
    CalculateWith("b.chr");
    EXPECT_EQ(services_.ModalDialogs, (std::vector<std::string>{"Form_Data", "Form_Data"}));
    // Both dialogs were rejected, so nothing ran.
    EXPECT_EQ(runs_, 0);
}

TEST_F(DataDialogTest, TheFullMatrixByAnalysisWidensTheDialog)
{
    OpenOnProperties();
    services_.OnModal = [](QDialog& dialog) {
        auto* grid = dialog.findChild<QTableWidget*>("StringGrid_Data");
        // The form is the grid and its margins wide (472 for a grid of 451).
        EXPECT_EQ(dialog.width(), grid->width() + 21);
        const int narrowGrid = grid->width();
        EXPECT_TRUE(grid->isColumnHidden(4));
        auto* metan = dialog.findChild<QComboBox*>("ComboBox_Metan");
        EXPECT_FALSE(metan->isEnabled());
        auto* matrix = dialog.findChild<QComboBox*>("ComboBox_Matrix");
        matrix->setCurrentIndex(1);
        // The signal is emitted by hand because setCurrentIndex does not emit activated, which the
        // dialog reacts to.
        emit matrix->activated(1);
        EXPECT_TRUE(metan->isEnabled());
        metan->setCurrentIndex(1);
        emit metan->activated(1);
        for (int column = 0; column < 6; ++column) EXPECT_FALSE(grid->isColumnHidden(column)) << column;
        EXPECT_GE(grid->width(), 681);
        EXPECT_GT(grid->width(), narrowGrid);
        EXPECT_EQ(dialog.width(), grid->width() + 21);
        dialog.reject();
    };
    CalculateWith("");
}

// In both layouts every column shown fits its caption and the grid fits
// its columns, so the number column stays in view as rows are added.
TEST_F(DataDialogTest, TheColumnsFitTheirCaptionsAndTheNumberStaysInView)
{
    OpenOnProperties();
    services_.OnModal = [](QDialog& dialog) {
        // The dialog is shown so that layout and font metrics take effect before widths are
        // measured.
        dialog.show();
        auto* grid = dialog.findChild<QTableWidget*>("StringGrid_Data");
        const QFontMetrics metrics = grid->horizontalHeader()->fontMetrics();
        for (const int wide : {0, 1}) {
            SCOPED_TRACE(wide);
            for (const char* name : {"ComboBox_Matrix", "ComboBox_Metan"}) {
                auto* combo = dialog.findChild<QComboBox*>(name);
                combo->setCurrentIndex(wide);
                emit combo->activated(wide);
            }
            // Rows are added so that the checks also cover a grid that has grown.
            for (int add = 0; add < 14; ++add) dialog.findChild<QToolButton*>("BAdd")->click();
            QApplication::processEvents();
            for (int column = 0; column < grid->columnCount(); ++column) {
                if (grid->isColumnHidden(column)) continue;
                const QString caption = grid->horizontalHeaderItem(column)->text();
                EXPECT_GE(grid->columnWidth(column), metrics.horizontalAdvance(caption)) << caption.toStdString();
            }
            auto* inform = dialog.findChild<QTableWidget*>("StringGrid_Inform");
            for (int row = 0; row < inform->rowCount(); ++row)
                EXPECT_GE(inform->columnWidth(0), inform->fontMetrics().horizontalAdvance(inform->item(row, 0)->text()));
            // A scroll maximum of 0 means no horizontal scrolling, and column 0 sits at the left
            // edge of the view.
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(grid->columnViewportPosition(0), 0);
        }
        dialog.reject();
    };
    CalculateWith("");
}

TEST_F(DataDialogTest, OpenEditorsFollowTheFiltersAndLeaveTheRowKeys)
{
    OpenOnProperties();
    services_.OnModal = [this](QDialog& dialog) {
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        auto* grid = dialog.findChild<QTableWidget*>("StringGrid_Data");
        // The cell is emptied before editing, so the filter starts from an empty text.
        grid->item(0, 2)->setText("");
        grid->setCurrentCell(0, 2);
        grid->editItem(grid->item(0, 2));
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->clear();
        editor->setFocus();
        // "1" is kept, "." is entered as ",", "5" is kept, and the second "," and the "-" are
        // refused with a sound each. That gives "1,5" and two sounds.
        Press(editor, Qt::Key_1, "1");
        Press(editor, Qt::Key_Period, ".");
        Press(editor, Qt::Key_5, "5");
        Press(editor, Qt::Key_Comma, ",");
        Press(editor, Qt::Key_Minus, "-");
        EXPECT_EQ(editor->text().toStdString(), "1,5");
        EXPECT_EQ(services_.Sounds.Calls.size(), 2u);

        // Ctrl+A in the editor reaches "Удалить все"; then every key is refused.
        Press(editor, Qt::Key_A, "\x01", Qt::ControlModifier);
        EXPECT_TRUE(Cell(dialog, 0, 0).isEmpty());
        grid->setCurrentCell(0, 1);
        // A letter is refused in the name column, which gives the third sound and leaves the cell
        // empty.
        Press(grid, Qt::Key_X, "x");
        EXPECT_EQ(services_.Sounds.Calls.size(), 3u);
        EXPECT_TRUE(Cell(dialog, 0, 1).isEmpty());
        dialog.reject();
    };
    CalculateWith("");
}

TEST_F(DataDialogTest, OkRunsTheCalculationAndKeepsTheInput)
{
    StoreLastInput();
    OpenOnProperties();
    // OK accepts the stored input as it is, and the run sees the count of 2.
    services_.OnModal = [](QDialog& dialog) { dialog.findChild<QPushButton*>("Button_OK")->click(); };
    CalculateWith("");
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(window_->ResultsPresent[kTabCalc2], 1);
    for (const char* name : {"M2FilePreView", "M2FilePrint", "M2FileSaveAs"}) EXPECT_TRUE(Enabled(name)) << name;
    // The accepted input is kept in the instrument's Data31369.
    EXPECT_EQ(reinterpret_cast<const SYSSTATE_31369*>(program_.CurInstrument->Data31369)->Count, 2);

    // A refused OK keeps the dialog open and runs nothing.
    services_.OnModal = [](QDialog& dialog) {
        // The shares become 90 + 9 = 99, so OK refuses with the sum message, and the dialog stays
        // open until rejected.
        dialog.findChild<QTableWidget*>("StringGrid_Data")->item(1, 2)->setText("9");
        dialog.findChild<QPushButton*>("Button_OK")->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    };
    CalculateWith("");
    EXPECT_EQ(runs_, 1);
    EXPECT_EQ(MessageTexts().back(), "Сумма нормализованных молярных долей не равна 100%");
}

}  // namespace
}  // namespace korvel::test
