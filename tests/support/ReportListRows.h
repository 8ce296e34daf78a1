// A report list's rows as plain values, for comparing in tests.
#pragma once

#include "core/ReportListModel.h"

#include <QMetaType>
#include <vector>

using Rows = std::vector<ReportListModel::Row>;
Q_DECLARE_METATYPE(Rows)

inline Rows RowsOf(const ReportListModel &list) {
    Rows rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        rows.push_back({list.cell(row, 0), list.cell(row, 1), list.cell(row, 2)});
    }
    return rows;
}
