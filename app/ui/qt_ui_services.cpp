// The Qt services of the interactive program.
#include "ui/qt_ui_services.h"

#include <QFileDialog>

#include "korvel/cp1251.h"
#include "platform/process.h"
#include "ui/qt_printers.h"

namespace korvel::ui {

std::optional<std::string> QtUiServices::PickFolder(const std::string& title, const std::string& preselected)
{
    QFileDialog dialog(parent_, QString::fromStdString(Cp1251ToUtf8(title)));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(QString::fromStdString(preselected));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : chosen.first().toStdString();
}

bool QtUiServices::StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    const std::optional<pid_t> started = platform::StartProcess(program, arguments);
    if (started) platform::ReleaseProcess(*started);
    return started.has_value();
}

std::unique_ptr<core::Printers> QtUiServices::MakePrinters() { return std::make_unique<QtPrinters>(); }

}  // namespace korvel::ui
