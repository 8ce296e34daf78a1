// The rows of a three-column report list: a roster without any window.
// Rows are numbered from 0; reads outside the rows give "" and writes outside them do nothing.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <map>
#include <vector>

class ReportListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = 3;
    using Row = std::array<QString, kColumnCount>;

    explicit ReportListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Row &row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    // The cell's text; "" outside the rows and columns.
    QString cell(int row, int column) const;
    // Removes the rows at the given indexes in one pass, whatever their order; indexes outside
    // the rows are ignored, and the other rows keep their order.
    void removeRowsAt(std::vector<int> rows);
    // Inserts `row` before `index`, or at the end when `index` is negative or past the end;
    // returns the new row's index.
    int insertRowAt(int index, Row row = {});
    void setCell(int row, int column, QString text);
    void removeRowAt(int index);
    void removeAll();
    void appendRows(std::vector<Row> rows);

    // How a row is shown: plain, or greyed in one of two ways. Any change of the rows
    // makes every row plain again. The view reads it as LookRole (an int of Look) and
    // chooses colours and fonts itself.
    enum class Look { Plain, Drawn, LeftOut };
    static constexpr int LookRole = Qt::UserRole + 1;
    void setLook(int row, Look look);
    Look look(int row) const;

private:
    bool holds(int row, int column) const;
    void removeRowsSorted(const std::vector<int> &ascendingRows);

    std::vector<Row> m_rows;
    std::map<int, Look> m_looks;
};
