// The chromatogram list of a page as a Qt model that the folder scan fills:
// four columns (name, date, time, sample) whose texts are made from the
// stored code-page-1251 items only when the view asks for them. A scan runs
// between Clear and Publish; Publish shows the items and selects again the
// items the scan found selected.
#pragma once

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QPointer>
#include <vector>

#include "core/hostfiles/chrom_list.h"

namespace korvel::ui {

class ChromListModel final : public QAbstractTableModel, public core::ChromListSink {
public:
    explicit ChromListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The selection that Publish sets.
    void SetSelectionModel(QItemSelectionModel* selection) { selection_ = selection; }

    void Clear() override;
    void Add(core::ChromListItem item) override { list_.Add(std::move(item)); }
    std::size_t Count() const override { return list_.Count(); }
    void Select(std::size_t index) override { list_.Select(index); }
    void Publish();

    const core::ChromListItem& Item(int row) const { return list_.Items.at(static_cast<std::size_t>(row)); }
    // The items as the runs read them (the list a run's stored selection indexes).
    const core::ChromList& List() const { return list_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    core::ChromList list_;
    bool resetting_ = false;
    QPointer<QItemSelectionModel> selection_;
};

}  // namespace korvel::ui
