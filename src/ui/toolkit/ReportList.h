// The three-column report list ("序号", "名字", "座位号") that shows a roster on screen.
// The rows live in a ReportListModel (core/), which the handlers work on; the view adds the
// selection and shows each row's look as colour and font.
#pragma once

#include "core/ReportListModel.h"

#include <QTreeView>
#include <string>
#include <vector>

class ReportList final : public QTreeView {
    Q_OBJECT

public:
    using Row = ReportListModel::Row;
    using Look = ReportListModel::Look;
    static constexpr int kColumnCount = ReportListModel::kColumnCount;

    explicit ReportList(QWidget *parent = nullptr);

    // The rows themselves, for the handlers.
    ReportListModel &rows() const { return *m_model; }

    // Short forms of the model's own, for the windows.
    int rowCount() const { return m_model->rowCount(); }
    int insertRow(int index = -1) { return m_model->insertRowAt(index); }
    std::string cell(int row, int column) const { return m_model->cell(row, column); }
    void setCell(int row, int column, std::string text) {
        m_model->setCell(row, column, std::move(text));
    }
    void removeRow(int row) { m_model->removeRowAt(row); }
    void removeAllRows() { m_model->removeAll(); }
    void appendRows(std::vector<Row> rows) { m_model->appendRows(std::move(rows)); }
    void removeRows(std::vector<int> rows) { m_model->removeRowsAt(std::move(rows)); }
    void setRowLook(int row, Look look) { m_model->setLook(row, look); }

    // The selected row, or -1 when none is selected.
    int currentRow() const;

private:
    ReportListModel *m_model;
};
