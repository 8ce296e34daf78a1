/*
 * Keeps roster rows as fixed three-cell arrays for a Qt view, plus an optional Look per row held
 * in a sparse map keyed by row index. Each editing method checks its bounds through holds and
 * wraps its change in the matching begin/end calls or a dataChanged signal, so attached views stay
 * in step with the rows. Every insert or removal clears all Looks, because rows shifting up or
 * down would leave the keyed Looks on the wrong rows.
 */
#include "core/ReportListModel.h"

#include <algorithm>

namespace {

// A cell may hold a whole malformed file; showing its start is enough and keeps painting fast.
constexpr qsizetype kShownUnits = 4096;

QString DisplayText(const QString &cell) {
    if (cell.size() <= kShownUnits) {
        return cell;
    }
    // Never half of a surrogate pair (a name such as 𠮷).
    const qsizetype end =
        cell.at(kShownUnits - 1).isHighSurrogate() ? kShownUnits + 1 : kShownUnits;
    // Example: with 4096 units shown and 𠮷 in units 4095 and 4096 (counted from 0), unit 4095 is a
    // high surrogate, so 4097 units are returned.
    return cell.left(end);
}

} // namespace

ReportListModel::ReportListModel(QObject *parent) : QAbstractTableModel(parent) {}

int ReportListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ReportListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        // row() checks nothing itself, so this relies on the index being one this model made,
        // inside the rows and the three columns.
        return DisplayText(row(index.row())[static_cast<size_t>(index.column())]);
    }
    if (role == LookRole) {
        return static_cast<int>(look(index.row()));
    }
    return {};
}

// A row with no entry in the map is Plain, so clearing the map makes every row plain at once.
ReportListModel::Look ReportListModel::look(int row) const {
    const auto found = m_looks.find(row);
    return found == m_looks.end() ? Look::Plain : found->second;
}

void ReportListModel::setLook(int row, Look look) {
    if (!holds(row, 0)) {
        return;
    }
    m_looks[row] = look;
    // Covers all three cells of the row but names only LookRole, so the view repaints colours and
    // fonts without rereading the text.
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1), {LookRole});
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Any other orientation, role or section gets an empty QVariant, which lets the view fall back
    // to its own defaults.
    static const char *const kTitles[kColumnCount] = {"序号", "名字", "座位号"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount) {
        return {};
    }
    return QString::fromUtf8(kTitles[section]);
}

int ReportListModel::insertRowAt(int index, Row row) {
    // Example: index -1 or 7 in a 5-row model both become 5, which appends the row.
    if (index < 0 || index > rowCount()) {
        index = rowCount();
    }
    m_looks.clear();
    beginInsertRows({}, index, index);
    m_rows.insert(m_rows.begin() + index, std::move(row));
    endInsertRows();
    return index;
}

void ReportListModel::setCell(int row, int column, QString text) {
    if (!holds(row, column)) {
        return;
    }
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(text);
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void ReportListModel::removeRowAt(int index) {
    if (!holds(index, 0)) {
        return;
    }
    m_looks.clear();
    beginRemoveRows({}, index, index);
    m_rows.erase(m_rows.begin() + index);
    endRemoveRows();
}

void ReportListModel::removeAll() {
    beginResetModel();
    m_looks.clear();
    m_rows.clear();
    endResetModel();
}

void ReportListModel::appendRows(std::vector<Row> rows) {
    if (rows.empty()) {
        return;
    }
    m_looks.clear();
    const int first = static_cast<int>(m_rows.size());
    // The announced range is the new rows' indexes: appending 3 rows to 5 announces rows 5 to 7.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    endInsertRows();
}

bool ReportListModel::holds(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < kColumnCount;
}

QString ReportListModel::cell(int row, int column) const {
    if (!holds(row, column)) {
        return {};
    }
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void ReportListModel::removeRowsAt(std::vector<int> rows) {
    // std::unique below only removes adjacent duplicates, so the list must be sorted first; input
    // that is already sorted skips the sort.
    if (!std::is_sorted(rows.begin(), rows.end())) {
        std::sort(rows.begin(), rows.end());
    }
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Out-of-range indexes, negative ones included, are dropped after deduplication, which leaves
    // the ascending, unique, valid list that removeRowsSorted needs.
    std::erase_if(rows, [this](int row) { return !holds(row, 0); });
    removeRowsSorted(rows);
}

void ReportListModel::removeRowsSorted(const std::vector<int> &ascendingRows) {
    if (ascendingRows.empty()) {
        return;
    }
    // One compacting pass instead of one removal per row keeps this linear.
    beginResetModel();
    m_looks.clear();
    // kept is the next slot to write to, and next walks ascendingRows in step with i. Example:
    // removing {1,3} from rows 0-4 moves rows 0, 2 and 4 into slots 0, 1 and 2, and the vector is
    // then cut to 3.
    size_t kept = 0;
    size_t next = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (next < ascendingRows.size() && static_cast<size_t>(ascendingRows[next]) == i) {
            ++next;
            continue;
        }
        // Until the first removed row is reached, every row is already in its slot, so no
        // self-move happens.
        if (kept != i) {
            m_rows[kept] = std::move(m_rows[i]);
        }
        ++kept;
    }
    m_rows.resize(kept);
    endResetModel();
}
