// The file picker.
#include "ui/picker_dialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QWidget>

#include "ui/qt_language.h"

namespace korvel::ui {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

PickerDialog::PickerDialog(const FilePicker& picker, QWidget* parent)
    : QFileDialog(parent, Text(picker.Title)), canClose_(picker.CanClose), filters_(picker.Filters)
{
    setObjectName(picker.Save ? "SaveDialog" : "OpenDialog");
    setOption(QFileDialog::DontUseNativeDialog);
    ShowFileDetailsInDefaultLocale(*this);
    setOption(QFileDialog::ReadOnly);  // no new folders, nothing renamed or deleted
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(picker.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A name that does not exist reaches the close check, which answers it.
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix(QString());
    setSidebarUrls({});
    if (QWidget* sidebar = findChild<QWidget*>("sidebar")) sidebar->hide();
    if (!picker.OkText.empty()) setLabelText(QFileDialog::Accept, Text(picker.OkText));

    QStringList filters;
    for (const std::string& filter : picker.Filters) filters << Text(filter);
    if (!filters.isEmpty()) {
        setNameFilters(filters);
        selectNameFilter(filters.value(std::clamp(picker.FilterIndex, 0, static_cast<int>(filters.size()) - 1)));
    }
    setDirectory(Text(picker.Folder));
    selectFile(Text(picker.Name));

    if (picker.Panel) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout()))
            grid->addWidget(picker.Panel, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    if (picker.CurrentChanged) {
        const auto report = picker.CurrentChanged;
        connect(this, &QFileDialog::currentChanged, this, [report](const QString& path) { report(path.toStdString()); });
    }
}

std::string PickerDialog::CurrentPath() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : files.first().toStdString();
}

void PickerDialog::accept()
{
    std::string path = CurrentPath();
    // A folder typed or selected is opened, as the dialog does itself.
    if (path.empty() || QFileInfo(Text(path)).isDir()) {
        QFileDialog::accept();
        return;
    }
    if (canClose_ && !canClose_(path)) return;
    chosen_ = path;
    QDialog::accept();
}

std::optional<PickedFile> PickerDialog::Run()
{
    if (exec() != QDialog::Accepted || chosen_.empty()) return std::nullopt;
    const int index = static_cast<int>(nameFilters().indexOf(selectedNameFilter()));
    return PickedFile{chosen_, std::max(index, 0)};
}

}  // namespace korvel::ui
