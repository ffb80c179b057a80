// The reference-data page: the grid of components with their synonyms over
// the core's ReferencePage, shaded by its rules (the current component
// green, the measured ones in the menu colour), with only the synonym
// column editable and a 25th synonym character refused with the error
// sound, and the panel of the current component's library values.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "core/tables/reference_page.h"

namespace korvel::ui {

class ReferenceGridModel final : public QAbstractTableModel {
public:
    explicit ReferenceGridModel(core::ReferencePage& page, QObject* parent = nullptr)
        : QAbstractTableModel(parent), page_(page)
    {
    }
    // The page was filled anew.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    core::ReferencePage& page_;
};

class ReferenceGrid final : public QTableView {
public:
    // `refused` signals a refused key (the error sound); `changed` follows
    // every change of the current row or of a synonym being typed.
    ReferenceGrid(core::ReferencePage& page, std::function<void()> refused, std::function<void()> changed,
                  QWidget* parent = nullptr);

    // After FillReferenceGrid: shows the rows and makes the page's current cell current.
    void Refresh();
    // Column widths from the character width: 5, 19 and 10 characters, the
    // rest of the grid for the synonyms.
    void SetColumnWidths(int charWidth);
    core::ReferencePage& Page() { return page_; }

private:
    void CurrentChanged(const QModelIndex& current);
    void SelectCurrentCell();

    core::ReferencePage& page_;
    ReferenceGridModel* model_;
    std::function<void()> changed_;
};

// The value panel: labels and values at the tops the page lays out.
class ReferencePanel final : public QWidget {
public:
    explicit ReferencePanel(QWidget* parent = nullptr) : QWidget(parent) {}
    void Show(const std::vector<core::PanelLine>& lines);
};

}  // namespace korvel::ui
