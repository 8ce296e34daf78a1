/*
 * Shows a ReportListModel's rows in a flat, read-only, single-selection tree view. An identity
 * proxy between model and view turns each row's LookRole value into a colour and a strike-out. The
 * view is the Qt parent of both the model and the proxy. Handlers reach the model directly, and
 * rows removed from it clear the selection.
 */
#include "ui/toolkit/ReportList.h"

#include "ui/toolkit/ContentScale.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QIdentityProxyModel>

namespace {

// Shows each row's look: drawn rows grey, rows left out lighter and struck out.
class LookProxy final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the foreground and font roles change; every other role passes through unchanged.
    QVariant data(const QModelIndex &index, int role) const override {
        if (role != Qt::ForegroundRole && role != Qt::FontRole) {
            return QIdentityProxyModel::data(index, role);
        }
        const auto look = static_cast<ReportListModel::Look>(
            QIdentityProxyModel::data(index, ReportListModel::LookRole).toInt());
        // An empty value lets the view keep its own palette colour and font.
        if (look == ReportListModel::Look::Plain) {
            return {};
        }
        // Drawn rows are mid grey. Every other look that is not Plain, LeftOut included, gets the
        // lighter grey.
        if (role == Qt::ForegroundRole) {
            return look == ReportListModel::Look::Drawn ? QColor(0x80, 0x80, 0x80)
                                                        : QColor(0xB8, 0xB8, 0xB8);
        }
        // Only LeftOut rows are struck out; Drawn rows keep the default font.
        if (look != ReportListModel::Look::LeftOut) {
            return {};
        }
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
};

} // namespace

ReportList::ReportList(QWidget *parent) : QTreeView(parent), m_model(new ReportListModel(this)) {
    auto *looks = new LookProxy(this);
    looks->setSourceModel(m_model);
    setModel(looks);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With the last section not stretched, spare width stays empty instead of widening the seat
    // column.
    header()->setStretchLastSection(false);
    content_scale::SetColumnWidths(*this, {100, 120, 120});
    // The view would pass the selection on to the next row, and a second delete would take a
    // student nobody chose.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { selectionModel()->clear(); });
}

// Gives -1 after a removal too, since removing rows clears the selection. SingleSelection with
// SelectRows keeps at most one row, and the identity proxy's row numbers match the model's.
int ReportList::currentRow() const {
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}
