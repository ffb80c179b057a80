// One of the nine result lists of the main window: a list view over a list
// of the result model, drawn cell by cell under its header sections (flagged
// cells red italic), with a header that draws the one- or two-line titles of
// the rules in force. Rows are 16 pixels high, the header 32.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "runs/frame/result_model.h"

namespace korvel::ui {

// The rules the lists are drawn by, read at every redraw.
struct ListRules {
    int TypeCalc = 0;
    bool Use2021Library = false;
};

class ResultListModel final : public QAbstractTableModel {
public:
    // Whether a cell is drawn flagged (bool).
    static constexpr int kFlaggedRole = Qt::UserRole + 1;

    ResultListModel(const runs::ResultModel& results, runs::ResultList list, const ListRules& rules,
                    QObject* parent = nullptr);

    // The model's lines or flags of this list changed.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const runs::ResultModel& results_;
    runs::ResultList list_;
    const ListRules& rules_;
};

class ResultListHeader final : public QHeaderView {
public:
    ResultListHeader(runs::ResultList list, const ListRules& rules, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    runs::ResultList list_;
    const ListRules& rules_;
};

class ResultListDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ResultListView final : public QTreeView {
public:
    ResultListView(const runs::ResultModel& results, runs::ResultList list, const ListRules& rules,
                   QWidget* parent = nullptr);

    runs::ResultList List() const { return list_; }
    ResultListModel& Model() { return *model_; }
    // Section widths in units of `charWidth` pixels; 0 hides a section.
    void SetSectionWidths(const std::vector<int>& widths, int charWidth);
    // The width a run gave one section: at least its minimum, hidden when both are 0.
    void SetSectionWidth(int section, runs::SectionWidth width, int charWidth);

private:
    runs::ResultList list_;
    ResultListModel* model_;
};

// The objectName of each list: "LMDListBox_Comp" ... "LMDListBox_LineDet2".
const char* ResultListName(runs::ResultList list);

}  // namespace korvel::ui
