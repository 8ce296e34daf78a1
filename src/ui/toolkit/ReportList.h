// The three-column report list ("序号", "名字", "座位号") that shows a roster on screen.
// The rows live in a ReportListModel (core/), which the handlers work on; the view adds the
// selection and shows each row's look as colour and font.
#pragma once

#include "core/ReportListModel.h"

#include <QTreeView>

class ReportList final : public QTreeView {
    Q_OBJECT

public:
    explicit ReportList(QWidget *parent = nullptr);

    // The rows shown, which the handlers work on.
    ReportListModel &rows() const { return *m_model; }

    // The selected row, or -1 when none is selected.
    int currentRow() const;

private:
    ReportListModel *m_model;
};
