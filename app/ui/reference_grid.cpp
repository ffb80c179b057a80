// The reference-data grid and its value panel.
#include "ui/reference_grid.h"

#include <QApplication>

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

#include "korvel/cp1251.h"

namespace korvel::ui {
namespace {

// Default left edge of the value column in the panel, in pixels. Show moves it further right when
// a caption is longer.
constexpr int kValueLeft = 260;
constexpr int kLabelLeft = 8;
constexpr int kValueGap = 12;  // between the longest caption and the values

QString FromCp1251(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

// The page's key of a Qt key event: Enter, Backspace or the typed character.
char PageKey(const QKeyEvent& event)
{
    // Enter on the main keyboard and on the keypad both become the page's Enter key.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return core::kKeyEnter;
    if (event.key() == Qt::Key_Backspace) return core::kKeyBackspace;
    // Other keys take the first CP1251 byte of their text. Keys with no text, such as arrows, give
    // '\0', which the filter lets through unjudged.
    const std::string typed = Utf8ToCp1251(event.text().toStdString());
    return typed.empty() ? '\0' : typed.front();
}

// Paints each cell by the page's shading and edits synonyms under its key rule.
class ReferenceDelegate final : public QStyledItemDelegate {
public:
    // `refused` is called when a typed key is refused; `changed` is called after each edit of a
    // synonym.
    ReferenceDelegate(core::ReferencePage& page, std::function<void()> refused, std::function<void()> changed,
                      QObject* parent)
        : QStyledItemDelegate(parent), page_(page), refused_(std::move(refused)), changed_(std::move(changed))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        QColor fill;
        // Page rows are numbered from 1 and model rows from 0, hence the +1 here and throughout
        // the file.
        switch (page_.Shade(index.column(), index.row() + 1, selected)) {
        // The current row gets a fixed green, measured rows the palette's button colour, and plain
        // rows the base colour.
        case core::CellShade::CurrentRow: fill = QColor(192, 220, 192); break;
        case core::CellShade::Measured: fill = option.palette.color(QPalette::Button); break;
        case core::CellShade::Plain: fill = option.palette.color(QPalette::Base); break;
        case core::CellShade::GridDefault:
            // GridDefault leaves the whole cell to the standard delegate, selection highlight
            // included.
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Drawn as the grid draws its other cells, on the shade's colour and
        // never highlighted, so that the texts of all rows align.
        QStyleOptionViewItem shaded(option);
        initStyleOption(&shaded, index);
        // Clearing the selected flag keeps the style from painting its highlight over the shade.
        shaded.state &= ~QStyle::State_Selected;
        shaded.backgroundBrush = fill;
        const QWidget* widget = option.widget;
        // Falls back to the application's style when the option carries no widget.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &shaded, painter, widget);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The default editor for the model's string data is taken to be a QLineEdit. Only the
        // synonym column is editable (see flags), so only that column gets an editor.
        auto* editor = static_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        // The delegate filters the editor's key presses, so eventFilter can refuse a key before
        // the editor inserts it.
        editor->installEventFilter(const_cast<ReferenceDelegate*>(this));
        // The row is stored on the editor in the page's 1-based numbering. Both the textEdited
        // handler and eventFilter read it back.
        editor->setProperty("row", index.row() + 1);
        // Pasted text is held to the same length as typed text.
        editor->setMaxLength(static_cast<int>(core::kSynonymMaxLength));
        // Each edit writes the whole text to the page, then reports a key release with 'x' as the
        // key, then calls the changed callback.
        QObject::connect(editor, &QLineEdit::textEdited, editor, [this, editor](const QString& text) {
            const int row = editor->property("row").toInt();
            page_.SetCell(core::kColumnSynonym, row, Utf8ToCp1251(text.toStdString()));
            page_.KeyReleased(core::kColumnSynonym, row, 'x');
            changed_();
        });
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Only key presses are judged; every other event goes to the base filter.
        if (event->type() == QEvent::KeyPress) {
            auto* editor = static_cast<QLineEdit*>(object);
            const int row = editor->property("row").toInt();
            const char key = PageKey(*static_cast<QKeyEvent*>(event));
            // The rule judges what the cell holds while it is typed into.
            page_.SetCell(core::kColumnSynonym, row, Utf8ToCp1251(editor->text().toStdString()));
            // A key is judged only when it maps to a page key and nothing is selected, since
            // typing over a selection replaces text. A refused key triggers the callback and is
            // swallowed.
            if (key != '\0' && editor->selectedText().isEmpty() && !page_.AcceptsKey(core::kColumnSynonym, row, key)) {
                refused_();
                return true;
            }
        }
        // The base filter keeps Qt's usual editor handling, such as Tab, Escape and committing
        // when focus is lost.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    core::ReferencePage& page_;
    std::function<void()> refused_;
    std::function<void()> changed_;
};

}  // namespace

void ReferenceGridModel::Refresh()
{
    // A reset with nothing between begin and end makes views drop their indexes and re-read row
    // count and cells from the page.
    beginResetModel();
    endResetModel();
}

int ReferenceGridModel::rowCount(const QModelIndex& parent) const
{
    // The page's table rows; a valid parent has no children, as in any flat table.
    return parent.isValid() ? 0 : page_.TableRows();
}

// Four fixed columns, one for each header title.
int ReferenceGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant ReferenceGridModel::data(const QModelIndex& index, int role) const
{
    // Display and edit roles both give the page's cell, so the editor opens holding the current
    // text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return FromCp1251(page_.Cell(index.column(), index.row() + 1));
}

bool ReferenceGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only edits of the synonym column are accepted; any other column returns false and leaves the
    // page as it was.
    if (role != Qt::EditRole || index.column() != core::kColumnSynonym) return false;
    page_.SetCell(core::kColumnSynonym, index.row() + 1, Utf8ToCp1251(value.toString().toStdString()));
    // dataChanged makes the view repaint just that one cell.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags ReferenceGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Name and formula come from the library and stay as they are.
    if (index.column() == core::kColumnSynonym) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ReferenceGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[] = {"   N ", " Название ", " Формула ", " Синоним "};
    return QString::fromUtf8(kTitles[section]);
}

ReferenceGrid::ReferenceGrid(core::ReferencePage& page, std::function<void()> refused, std::function<void()> changed,
                             QWidget* parent)
    : QTableView(parent), page_(page), model_(new ReferenceGridModel(page, this)), changed_(std::move(changed))
{
    setObjectName("StringGrid_Data");
    setModel(model_);
    // The delegate gets a copy of changed_, so grid and delegate call the same callback. The
    // refused callback goes to the delegate only.
    setItemDelegate(new ReferenceDelegate(page, std::move(refused), changed_, this));
    verticalHeader()->hide();
    // Each row is the font's height plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a cell open its editor straight away.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // The user's moves of the current cell reach CurrentChanged. SelectCurrentCell blocks these
    // signals, so its own moves do not come back here.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
}

void ReferenceGrid::Refresh()
{
    model_->Refresh();
    // A model reset loses the current index, so the page's current cell is made current again.
    SelectCurrentCell();
}

void ReferenceGrid::SetColumnWidths(int charWidth)
{
    // For example, charWidth 8 gives 40, 152 and 80 pixels.
    setColumnWidth(0, 5 * charWidth);
    setColumnWidth(1, 19 * charWidth);
    setColumnWidth(2, 10 * charWidth);
    // The synonyms take the rest of the grid, however wide it is.
    horizontalHeader()->setStretchLastSection(true);
}

void ReferenceGrid::CurrentChanged(const QModelIndex& current)
{
    // An invalid index or a move within the same row is ignored, so a change of column alone never
    // reaches the page.
    if (!current.isValid() || current.row() + 1 == page_.CurRow()) return;
    // The page decides the row. SelectCurrentCell then puts the grid's cell where the page says,
    // which may differ from the one clicked.
    page_.SelectRow(current.row() + 1);
    SelectCurrentCell();
}

void ReferenceGrid::SelectCurrentCell()
{
    // CurRow 0 means no current row. No cell is made current, but the grid still repaints and the
    // changed callback still runs.
    if (page_.CurRow() > 0) {
        const QSignalBlocker blocker(selectionModel());
        setCurrentIndex(model_->index(page_.CurRow() - 1, page_.CurrentColumn()));
    }
    // The whole viewport is repainted because the shading of both the old and the new current row
    // changes.
    viewport()->update();
    changed_();
}

void ReferencePanel::Show(const std::vector<core::PanelLine>& lines)
{
    // Removes only the labels made by earlier calls (direct children), so each call rebuilds the
    // panel from scratch.
    qDeleteAll(findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly));
    // The values start after the longest caption of the layout, so no caption
    // runs into its value.
    int valueLeft = kValueLeft;
    // For example, 8 + a 300 px caption + 12 = 320, which exceeds 260, so the values start at 320.
    for (const core::PanelLine& line : lines)
        valueLeft = std::max(valueLeft, kLabelLeft + fontMetrics().horizontalAdvance(FromCp1251(line.Label)) + kValueGap);
    int bottom = 0;
    for (const core::PanelLine& line : lines) {
        auto* label = new QLabel(FromCp1251(line.Label), this);
        label->move(kLabelLeft, line.Top);
        label->show();
        // A line with an empty value shows only its caption.
        if (!line.Value.empty()) {
            auto* value = new QLabel(FromCp1251(line.Value), this);
            value->move(valueLeft, line.Top);
            value->show();
        }
        // Each line is taken as 16 px tall, so the bottom is the lowest top plus 16.
        bottom = std::max(bottom, line.Top + 16);
    }
    // The values get 200 px beyond their left edge, plus 8 px of margin under the last line.
    setMinimumSize(valueLeft + 200, bottom + 8);
}

}  // namespace korvel::ui
