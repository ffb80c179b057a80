// The result lists: model, cell drawing and header titles.
#include "ui/result_list_view.h"

#include <QPainter>
#include <algorithm>

#include "korvel/cp1251.h"
#include "ui/logic/result_list_rules.h"

namespace korvel::ui {
namespace {

// 32 px fits two title lines, which paintSection draws at offsets 2 and 16.
constexpr int kHeaderHeight = 32;
constexpr int kRowHeight = 16;

QString FromCp1251(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

}  // namespace

const char* ResultListName(runs::ResultList list)
{
    // Indexed by the list's enum value, so the names must follow the enum's order.
    static const char* const kNames[runs::kResultListCount] = {
        "LMDListBox_Comp",      "LMDListBox_ParamGas",   "LMDListBox_ParamGas2",
        "LMDListBox_Grad",      "LMDListBox_Accuracy",   "LMDListBox_FirstGrad",
        "LMDListBox_FirstGrad2", "LMDListBox_LineDet",   "LMDListBox_LineDet2",
    };
    return kNames[static_cast<int>(list)];
}

ResultListModel::ResultListModel(const runs::ResultModel& results, runs::ResultList list, const ListRules& rules,
                                 QObject* parent)
    : QAbstractTableModel(parent), results_(results), list_(list), rules_(rules)
{
}

void ResultListModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    // One row for each line the result model holds for this list.
    return parent.isValid() ? 0 : static_cast<int>(results_.Lines(list_).size());
}

int ResultListModel::columnCount(const QModelIndex& parent) const
{
    // Counts every header section. data gives nothing for sections beyond the columns in force
    // under the current rules.
    return parent.isValid() ? 0 : logic::SectionCount(list_);
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // The rules are read on every call, so a change to ListRules shows at the next redraw without
    // a reset.
    const int columns = logic::ColumnCount(list_, rules_.TypeCalc, rules_.Use2021Library);
    if (index.column() >= columns) return {};
    if (role == Qt::DisplayRole) {
        const std::string& line = results_.Lines(list_).at(static_cast<std::size_t>(index.row()));
        // The line is split into `columns` cells on every call. An empty result leaves the cell
        // blank.
        std::vector<std::string> cells = logic::SplitCells(line, columns);
        if (cells.empty()) return {};
        // ShownCell may alter the cell's text before it is converted from CP1251.
        return FromCp1251(logic::ShownCell(list_, std::move(cells[static_cast<std::size_t>(index.column())])));
    }
    if (role == kFlaggedRole) {
        // Each column maps to a flag region, or to none, which means never flagged.
        const auto region = logic::FlaggedRegion(list_, index.column(), rules_.TypeCalc, rules_.Use2021Library);
        if (!region) return false;
        const int row = index.row();
        // Line-det regions read LineDetFlag and the others RowFlag, with the 0-based row. Any
        // nonzero flag means flagged.
        return (region->LineDet ? results_.LineDetFlag(region->Region, row) : results_.RowFlag(region->Region, row)) != 0;
    }
    return {};
}

ResultListHeader::ResultListHeader(runs::ResultList list, const ListRules& rules, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), list_(list), rules_(rules)
{
    // A minimum of 0 lets resizeSection set widths smaller than the header's default minimum.
    setMinimumSectionSize(0);
    setSectionsMovable(false);
    setStretchLastSection(false);
    setSectionResizeMode(QHeaderView::Interactive);
}

// Keeps the base width but fixes the height at 32.
QSize ResultListHeader::sizeHint() const { return {QHeaderView::sizeHint().width(), kHeaderHeight}; }

void ResultListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    // Sections are painted by hand on the button colour, with no frame from the style.
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().color(QPalette::WindowText));
    const logic::SectionTitle title =
        logic::HeaderTitle(list_, logicalIndex, rules_.TypeCalc, rules_.Use2021Library);
    const int left = rect.left();
    const int right = rect.right();
    const int top = rect.top();
    const auto draw = [&](const QRect& box, const std::string& text) {
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                          FromCp1251(text));
    };
    // A one-line title is drawn in the band 8..25. A two-line title draws its lines in bands 2..19
    // and 16..bottom-2, each aligned to the top of its band.
    if (title.Second.empty()) {
        draw(QRect(QPoint(left, top + 8), QPoint(right, top + 25)), title.First);
    } else {
        draw(QRect(QPoint(left, top + 2), QPoint(right, top + 19)), title.First);
        draw(QRect(QPoint(left, top + 16), QPoint(right, rect.bottom() - 2)), title.Second);
    }
    painter->restore();
}

void ResultListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    // The whole cell is filled, even when it has no text, so selected rows show as one unbroken
    // bar.
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        QFont font = option.font;
        QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // Flagged cells are red italic whether selected or not; the red replaces the highlighted
        // text colour.
        if (index.data(ResultListModel::kFlaggedRole).toBool()) {
            colour = Qt::red;
            font.setItalic(true);
        }
        painter->setFont(font);
        painter->setPen(colour);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    painter->restore();
}

QSize ResultListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Every row is 16 px tall; the width comes from the base delegate.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

ResultListView::ResultListView(const runs::ResultModel& results, runs::ResultList list, const ListRules& rules,
                               QWidget* parent)
    : QTreeView(parent), list_(list), model_(new ResultListModel(results, list, rules, this))
{
    setObjectName(ResultListName(list));
    // No root decoration, so the tree view draws as a flat list.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHeader(new ResultListHeader(list, rules, this));
    setItemDelegate(new ResultListDelegate(this));
    // The Grad list uses a different item font and the Comp list a different header font. Both
    // fonts are 11 pixels.
    QFont itemFont(list == runs::ResultList::Grad ? "MS Sans Serif" : "Arial");
    itemFont.setPixelSize(11);
    setFont(itemFont);
    QFont headerFont(list == runs::ResultList::Comp ? "Arial" : "MS Sans Serif");
    headerFont.setPixelSize(11);
    header()->setFont(headerFont);
    // The custom header is installed before the model, so setModel hands the model to that header.
    setModel(model_);
}

void ResultListView::SetSectionWidths(const std::vector<int>& widths, int charWidth)
{
    for (int section = 0; section < static_cast<int>(widths.size()); ++section) {
        const int width = widths[static_cast<std::size_t>(section)];
        // A width of 0 hides its section, whose earlier width stays as it was. For example, {3, 0,
        // 5} with charWidth 7 gives 21 px, hidden, and 35 px.
        header()->setSectionHidden(section, width == 0);
        if (width > 0) header()->resizeSection(section, width * charWidth);
    }
}

void ResultListView::SetSectionWidth(int section, runs::SectionWidth width, int charWidth)
{
    // For example, MinWidth 40 with 3 chars of 8 px gives max(40, 24) = 40. A section is hidden
    // only when both values come to 0.
    const int pixels = std::max(width.MinWidth, width.Chars * charWidth);
    header()->setSectionHidden(section, pixels == 0);
    if (pixels > 0) header()->resizeSection(section, pixels);
}

}  // namespace korvel::ui
