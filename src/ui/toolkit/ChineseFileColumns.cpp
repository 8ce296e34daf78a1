/*
 * Passes every cell of Qt's file model through unchanged except the shown text of the size and
 * date columns. It rewrites those from the source model's own size and time in the China Chinese
 * locale.
 */
#include "ui/toolkit/ChineseFileColumns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of Qt's file model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

QVariant ChineseFileColumns::data(const QModelIndex &index, int role) const {
    const QVariant shown = QIdentityProxyModel::data(index, role);
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || !files ||
        (index.column() != kSizeColumn && index.column() != kDateColumn) ||
        shown.toString().isEmpty()) { // a folder has no size
        return shown;
    }
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Size and time come from the source model, so the index is mapped back to it first.
    const QModelIndex file = mapToSource(index);
    if (index.column() == kSizeColumn) {
        return chinese.formattedDataSize(files->size(file));
    }
    return chinese.toString(files->lastModified(file), QLocale::ShortFormat);
}
