// A report list's rows as plain values, for comparing in tests.
#pragma once

#include "core/ReportListModel.h"

#include <QMetaType>
#include <vector>

using Rows = std::vector<ReportListModel::Row>;
Q_DECLARE_METATYPE(Rows)

// Of a list view or of its rows alone.
template <typename List> Rows RowsOf(const List &list) {
    Rows rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        rows.push_back({list.cell(row, 0), list.cell(row, 1), list.cell(row, 2)});
    }
    return rows;
}
