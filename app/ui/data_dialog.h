// The GOST 31369-2021 input dialog: the component grid, the information
// grid, the methane and matrix choices, the ".dat2" files and OK, which
// runs the calculation of the entered composition. Its rules live in
// logic::Data31369Model; the widgets show the model and filter the keys
// through it. It opens where it was last closed (placement slot 4,
// position only).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "korvel/sysstate_31369.h"
#include "core/state/state_record.h"
#include "ui/logic/data31369_model.h"
#include "ui/ui_services.h"

class QAction;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace korvel::ui {

class TForm_Data final : public QDialog {
public:
    struct Setup {
        InstrumentState* State = nullptr;
        std::string ProgramDir;
        int InstrumentIndex = 0;
        int GridCharWidth = 1;
        std::string SelectedChromatogram;       // the first selected of the page; empty for none
        std::function<int(const SYSSTATE_31369&)> Run;  // RunCalc2_2021 of the accepted record
        std::function<void()> RunSucceeded;     // the page's results and report commands
        std::function<void()> ErrorSound;
    };
    TForm_Data(Setup setup, UiServices& services, QWidget* parent = nullptr);
    ~TForm_Data() override;

    logic::Data31369Model& Model() { return model_; }

    void ComboBox_MatrixClick();
    void MCreateClick();
    void MDelClick();
    void MDelAllClick();
    void Button_OKClick();
    void BOpenClick();
    void MSaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void FormCreate();
    void FormClose();
    void ShowModel();
    void ShowCursor();
    void SetRowCommands(bool enabled);
    void ShowMessage(const logic::DataMessage& message);
    bool FilterKey(QObject* watched, QKeyEvent* key);

    Setup setup_;
    UiServices& services_;
    logic::Data31369Model model_;
    std::unique_ptr<SYSSTATE_31369> record_;  // Data31369: the working record
    logic::GridCell cursor_;
    bool showing_ = false;

    QTableWidget* data_ = nullptr;
    QTableWidget* inform_ = nullptr;
    QComboBox* metan_ = nullptr;
    QComboBox* matrix_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<QAction*> rowActions_;
};

}  // namespace korvel::ui
