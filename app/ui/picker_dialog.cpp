// The file picker.
#include "ui/picker_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <QWidget>

#include "ui/qt_language.h"

namespace korvel::ui {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The size, type and date columns of the file list show their texts whole
// (Qt sizes them for English ones); the name takes the room that is left.
void FitColumnsToTheirTexts(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>("treeView");
    if (list == nullptr) return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// The panel goes to the right of everything; Qt sized the dialog for its
// file list alone, so the panel widens it instead of taking the list's room.
void AddPanel(QFileDialog& dialog, QWidget& panel)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr) return;
    const int before = dialog.sizeHint().width();
    grid->addWidget(&panel, 0, grid->columnCount(), grid->rowCount(), 1);
    dialog.resize(dialog.width() + dialog.sizeHint().width() - before, dialog.height());
}

// The folder box shows the folder's whole path, as far as the screen allows.
void WidenForTheFolderPath(QFileDialog& dialog)
{
    auto* folderBox = dialog.findChild<QComboBox*>("lookInCombo");
    if (folderBox == nullptr) return;
    // The width its texts want, without letting a long path hold the dialog wide later.
    const QComboBox::SizeAdjustPolicy policy = folderBox->sizeAdjustPolicy();
    folderBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int wanted = folderBox->sizeHint().width();
    folderBox->setSizeAdjustPolicy(policy);
    dialog.layout()->activate();
    const int missing = wanted - folderBox->width();
    const int room = QGuiApplication::primaryScreen()->availableSize().width() - dialog.width();
    if (missing > 0 && room > 0) dialog.resize(dialog.width() + std::min(missing, room), dialog.height());
}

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

    FitColumnsToTheirTexts(*this);
    if (picker.Panel) AddPanel(*this, *picker.Panel);
    WidenForTheFolderPath(*this);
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
