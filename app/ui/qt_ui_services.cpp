// The Qt services of the interactive program.
#include "ui/qt_ui_services.h"

#include <QDesktopServices>
#include <QUrl>

#include "korvel/cp1251.h"
#include "platform/process.h"
#include "ui/folder_dialog.h"
#include "ui/picker_dialog.h"
#include "ui/printer_setup_dialog.h"
#include "ui/qt_printers.h"

namespace korvel::ui {

std::optional<std::string> QtUiServices::PickFolder(const std::string& title, const std::string& preselected)
{
    // The title is converted from CP1251. The preselected path is passed as it is, and
    // fromStdString reads it as UTF-8.
    FolderDialog dialog(QString::fromStdString(Cp1251ToUtf8(title)), QString::fromStdString(preselected), parent_);
    // A cancelled dialog gives nullopt. An accepted dialog with nothing selected gives an empty
    // string, so callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // The chosen path is returned as UTF-8, not CP1251.
    return chosen.isEmpty() ? std::string() : chosen.first().toStdString();
}

bool QtUiServices::StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    const std::optional<pid_t> started = platform::StartProcess(program, arguments);
    // The started process is released at once. The result reports only whether it started, never
    // how it ended.
    if (started) platform::ReleaseProcess(*started);
    return started.has_value();
}

std::optional<PickedFile> QtUiServices::PickFile(const FilePicker& picker)
{
    PickerDialog dialog(picker, parent_);
    return dialog.Run();
}

// Returns exec's result code, for example QDialog::Accepted.
int QtUiServices::RunModal(QDialog& dialog) { return dialog.exec(); }

void QtUiServices::OpenDocument(const std::string& path)
{
    // openUrl's result is ignored, so the caller hears nothing when no program opens the document.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::unique_ptr<core::Printers> QtUiServices::MakePrinters() { return std::make_unique<QtPrinters>(); }

void QtUiServices::SetUpPrinter(core::Printers& printers)
{
    // Only printers made by MakePrinters (QtPrinters) can be set up. Any other Printers object is
    // left as it is and no dialog opens.
    auto* qtPrinters = dynamic_cast<QtPrinters*>(&printers);
    if (qtPrinters == nullptr) return;
    // The dialog edits the QPrinter held inside `printers` itself, so its choices stay in that
    // object after the dialog closes.
    PrinterSetUpDialog dialog(qtPrinters->Current(), parent_);
    dialog.exec();
}

}  // namespace korvel::ui
