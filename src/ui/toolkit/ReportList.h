// The three-column report list ("序号", "名字", "座位号") that holds a roster on screen.
// Cells are GBK texts; rows are numbered from 0. Out-of-range reads give "" and out-of-range
// writes do nothing.
#pragma once

#include "ui/toolkit/ReportListModel.h"

#include <QTreeView>
#include <string>
#include <vector>

class ReportList final : public QTreeView {
    Q_OBJECT

public:
    using Row = ReportListModel::Row;
    static constexpr int kColumnCount = ReportListModel::kColumnCount;

    explicit ReportList(QWidget *parent = nullptr);

    int rowCount() const;
    // Inserts an empty row before `index`, or at the end when `index` is negative or past
    // the end; returns the new row's index.
    int insertRow(int index = -1);
    std::string cell(int row, int column) const;
    void setCell(int row, int column, std::string text);
    void removeRow(int row);
    void removeAllRows();
    // The selected row, or -1 when none is selected.
    int currentRow() const;

    // Bulk forms for whole rosters: one model change however many rows.
    void appendRows(std::vector<Row> rows);
    // Removes the rows at the given indexes in one pass; the others keep their order.
    void removeRows(std::vector<int> rows);

    // The rows themselves, for code that needs no view.
    ReportListModel &rows() const { return *m_model; }

    using Look = ReportListModel::Look;
    void setRowLook(int row, Look look) { m_model->setLook(row, look); }

private:
    bool holds(int row, int column = 0) const;

    ReportListModel *m_model;
};
