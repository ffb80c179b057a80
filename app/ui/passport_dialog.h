// The passport dialog: the header data of the customer passport (laboratory,
// passport number, engineer, head of laboratory) and one of three header
// layouts. OK checks and stores them into the instrument's state and hands
// over to the main window, which saves and recalculates. It opens where it
// was last closed (placement slot 3, position only).
#pragma once

#include <QDialog>
#include <functional>

#include "core/state/state_record.h"
#include "ui/logic/passport_model.h"
#include "ui/ui_services.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;
class QTimeEdit;

namespace korvel::ui {

class TForm_Passport final : public QDialog {
public:
    // `stored` runs after OK has stored the data, before the dialog closes.
    TForm_Passport(InstrumentState& state, const std::string& programDir, UiServices& services,
                   std::function<void()> stored, QWidget* parent = nullptr);

    void ComboBox_HeaderChange();
    void SpeedButton_AddClick();
    void Button_OKClick();

private:
    void Build();
    void FormCreate();
    void FormClose();
    bool OpenDialog_AddCanClose(std::string& path);
    void ShowHeaderFile();
    QLineEdit* Edit(const char* name) const;

    InstrumentState& state_;
    std::string programDir_;
    UiServices& services_;
    std::function<void()> stored_;
    logic::PassportModel model_;  // HeaderFileName lives here

    QComboBox* header_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QDateEdit* date2_ = nullptr;
};

}  // namespace korvel::ui
