// The ".grd" preview panel.
#include "ui/grd_panel.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "korvel/cp1251.h"

namespace korvel::ui {
namespace {

// Converts a code page 1251 string from the preview into a QString by way of UTF-8. Every text
// field of the preview passes through it.
QString FromCp(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

}  // namespace

// Builds one tab holding three labelled read-only line edits and a comment box. Show looks these
// widgets up by the object names set here, so the names in both methods must match.
TForm_DirGrad::TForm_DirGrad(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form_DirGrad");
    setFixedWidth(300);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageDirPacket");
    auto* sheet = new QWidget;
    sheet->setObjectName("TabSheet6");
    auto* layout = new QVBoxLayout(sheet);
    // The fields only show: read-only and out of the tab order, yet drawn
    // enabled, so their texts read black on white rather than grey on grey.
    const auto showOnly = [](QWidget* field) { field->setFocusPolicy(Qt::NoFocus); };
    // Adds a label with a read-only line edit under it. A limit of 0 or less keeps the line edit's
    // default maximum length.
    const auto edit = [&](const char* name, const char* label, int limit) {
        auto* made = new QLineEdit;
        made->setObjectName(name);
        made->setReadOnly(true);
        showOnly(made);
        if (limit > 0) made->setMaxLength(limit);
        layout->addWidget(new QLabel(QString::fromUtf8(label)));
        layout->addWidget(made);
    };
    edit("Edit_NameGrad", "Название калибровки", 70);
    edit("Edit_NumComp", "Число компонент", 0);
    edit("Edit_Size", "Размерность", 0);
    layout->addWidget(new QLabel(QString::fromUtf8("Комментарий")));
    auto* comment = new QPlainTextEdit;
    comment->setObjectName("Memo_ComGrad");
    comment->setReadOnly(true);
    showOnly(comment);
    layout->addWidget(comment, 1);
    pages->addTab(sheet, QString::fromUtf8("Паспорт"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(pages);
}

// Each field is found by the object name the constructor gave it; findChild returns null for a
// name that is not there. The component count is shown as a decimal number, and the other texts
// are converted from code page 1251.
void TForm_DirGrad::Show(const logic::GrdPreview& preview)
{
    findChild<QLineEdit*>("Edit_NameGrad")->setText(FromCp(preview.Name));
    findChild<QLineEdit*>("Edit_NumComp")->setText(QString::number(preview.ComponentCount));
    findChild<QLineEdit*>("Edit_Size")->setText(FromCp(preview.Unit));
    findChild<QPlainTextEdit*>("Memo_ComGrad")->setPlainText(FromCp(preview.Comment));
}

}  // namespace korvel::ui
