#include "ui/AddStudentWindow.h"

#include "core/Dialogs.h"
#include "core/ReportListModel.h"
#include "roster/RosterEditing.h"
#include "ui/toolkit/Place.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AddStudentWindow::AddStudentWindow(ReportListModel &list, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_list(list), m_dialogs(dialogs),
      nameCaption(Place(new QLabel(QStringLiteral("姓名"), this), "标签1", {24, 16, 24, 24})),
      nameEdit(Place(new QLineEdit(this), "编辑框1", {64, 16, 96, 24})),
      seatCaption(Place(new QLabel(QStringLiteral("座号"), this), "标签2", {24, 48, 24, 24})),
      seatEdit(Place(new QLineEdit(this), "编辑框2", {64, 48, 96, 24})),
      confirmButton(
          Place(new QPushButton(QStringLiteral("确定"), this), "按钮1", {32, 96, 40, 24})),
      cancelButton(
          Place(new QPushButton(QStringLiteral("取消"), this), "按钮2", {104, 96, 40, 24})) {
    setObjectName(QStringLiteral("AddStudentWindow"));
    // Modal to the main window alone: the tray icon's menu, with 退出, stays in reach.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("添加"));
    setFixedSize(194, 159);
    setModal(true);
    confirmButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    confirmButton->setDefault(true); // Enter adds, and the window stays open for the next
    nameEdit->setFocus();
    connect(confirmButton, &QPushButton::clicked, this, &AddStudentWindow::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void AddStudentWindow::confirm() {
    const QString student = nameEdit->text() + u'\n' + seatEdit->text();
    // A second Enter, or a name not yet typed over, would add the same student again. Two
    // students of one name with different seats are common and pass without a question.
    if (student == m_lastAdded &&
        m_dialogs.showMessage(this,
                              QStringLiteral("刚刚已经添加了%1（%2号），还要再添加一次吗？")
                                  .arg(nameEdit->text(), seatEdit->text()),
                              QStringLiteral("信息"),
                              MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    if (ConfirmAddStudent(m_list, nameEdit->text(), seatEdit->text(), m_dialogs, this)) {
        m_lastAdded = student;
        seatEdit->selectAll();
        nameEdit->setFocus();
        nameEdit->selectAll();
    }
}
