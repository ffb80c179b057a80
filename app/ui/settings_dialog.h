// The settings dialog: a flat tree of pages on the left and the page in view
// on the right, every control named as the settings name it. Its rules live
// in logic::SettingsView; the widgets show the view and tell it what the
// user changed. It opens where it was last closed (placement slot 1,
// position only).
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "ui/logic/settings_view.h"
#include "ui/ui_services.h"

class QTabWidget;
class QTreeWidget;

namespace korvel::ui {

class TForm_Property final : public QDialog {
public:
    TForm_Property(core::Program& program, logic::CalcTypeCaptions& captions, logic::SettingsHost& host,
                   UiServices& ui, logic::SettingsView::Services services, int mainActivePage,
                   QWidget* parent = nullptr);
    ~TForm_Property() override;

    logic::SettingsView& View() { return view_; }
    // Shows the view's state in the widgets.
    void Sync();

    void Button_OKClick();
    // The pickers and the periodic archive.
    void SpeedButton_MixClick(const std::string& button);
    void SpeedButton_BegClick(const std::string& button);
    void ButtonWriteClick();
    // Cancel, Escape and the close box: nothing changes.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The contents of a group with a check box are usable only while it is checked.
    void EnableCheckedGroups();
    void Build();
    QWidget* BuildGeneral();
    QWidget* BuildCalc();
    QWidget* BuildCalc2();
    QWidget* BuildGrad();
    QWidget* BuildAccuracy();
    QWidget* BuildFirstGrad();
    QWidget* BuildLineDet();
    QWidget* BuildArchive();
    template <typename W>
    W* Add(W* widget, const char* name);
    void Changed(const std::string& name);
    void TreeChanged();
    void FormClose();
    void ShowBox(const platform::Message& message);

    core::Program& program_;
    logic::SettingsHost& host_;
    UiServices& ui_;
    logic::SettingsView view_;
    std::map<std::string, QWidget*> widgets_;
    QTreeWidget* tree_ = nullptr;
    QTabWidget* pages_ = nullptr;
    bool syncing_ = false;
};

}  // namespace korvel::ui
