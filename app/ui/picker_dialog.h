// The one file picker of the program, for opening and saving alike: Qt's own
// dialog (the same on every desktop), without the side bar and without
// making folders, with no default suffix and no overwrite question of its
// own (the commands ask theirs), its close check asked before it accepts,
// an optional panel at its right that widens it, its columns and folder path
// shown whole, and the current file reported as it moves.
#pragma once

#include <QFileDialog>
#include <optional>

#include "ui/ui_services.h"

namespace korvel::ui {

class PickerDialog final : public QFileDialog {
public:
    PickerDialog(const FilePicker& picker, QWidget* parent = nullptr);

    // Runs the picker; nullopt when cancelled.
    std::optional<PickedFile> Run();

    // The path the picker would close on now (the typed or selected file).
    std::string CurrentPath() const;

    void accept() override;

private:
    std::function<bool(std::string&)> canClose_;
    std::vector<std::string> filters_;
    std::string chosen_;
};

}  // namespace korvel::ui
