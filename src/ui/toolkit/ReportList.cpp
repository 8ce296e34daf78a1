#include "ui/toolkit/ReportList.h"

#include "ui/toolkit/ContentScale.h"

#include <QHeaderView>

ReportList::ReportList(QWidget *parent) : QTreeView(parent), m_model(new ReportListModel(this)) {
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    content_scale::SetColumnWidths(*this, {100, 120, 120});
}

bool ReportList::holds(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < kColumnCount;
}

int ReportList::rowCount() const {
    return m_model->rowCount();
}

int ReportList::insertRow(int index) {
    if (index < 0 || index > rowCount()) {
        index = rowCount();
    }
    m_model->insertRowAt(index, {});
    return index;
}

std::string ReportList::cell(int row, int column) const {
    return m_model->cell(row, column);
}

void ReportList::setCell(int row, int column, std::string text) {
    if (holds(row, column)) {
        m_model->setCell(row, column, std::move(text));
    }
}

void ReportList::removeRow(int row) {
    if (holds(row)) {
        m_model->removeRowAt(row);
        // The view would pass the selection on to the next row, and a second delete would
        // take a student nobody chose.
        selectionModel()->clear();
    }
}

void ReportList::removeAllRows() {
    m_model->removeAll();
}

int ReportList::currentRow() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ReportList::appendRows(std::vector<Row> rows) {
    m_model->appendRows(std::move(rows));
}

void ReportList::removeRows(std::vector<int> rows) {
    m_model->removeRowsAt(std::move(rows));
}
