#include "ui/AddStudentWindow.h"

#include "core/Dialogs.h"
#include "core/ReportListModel.h"
#include "platform/TextCodec.h"
#include "roster/RosterEditing.h"
#include "ui/toolkit/Place.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

AddStudentWindow::AddStudentWindow(ReportListModel &list, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_list(list), m_dialogs(dialogs),
      标签1(Place(new QLabel(QStringLiteral("姓名"), this), "标签1", {24, 16, 24, 24})),
      编辑框1(Place(new QLineEdit(this), "编辑框1", {64, 16, 96, 24})),
      标签2(Place(new QLabel(QStringLiteral("座号"), this), "标签2", {24, 48, 24, 24})),
      编辑框2(Place(new QLineEdit(this), "编辑框2", {64, 48, 96, 24})),
      按钮1(Place(new QPushButton(QStringLiteral("确定"), this), "按钮1", {32, 96, 40, 24})),
      按钮2(Place(new QPushButton(QStringLiteral("取消"), this), "按钮2", {104, 96, 40, 24})) {
    setObjectName(QStringLiteral("AddStudentWindow"));
    // Modal to the main window alone: the tray icon's menu, with 退出, stays in reach.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("添加"));
    setFixedSize(194, 159);
    setModal(true);
    按钮1->setAutoDefault(false);
    按钮2->setAutoDefault(false);
    按钮1->setDefault(true); // Enter adds, and the window stays open for the next
    编辑框1->setFocus();
    connect(按钮1, &QPushButton::clicked, this, &AddStudentWindow::confirm);
    connect(按钮2, &QPushButton::clicked, this, &QDialog::reject);
}

void AddStudentWindow::confirm() {
    const QString student = 编辑框1->text() + u'\n' + 编辑框2->text();
    // A second Enter, or a name not yet typed over, would add the same student again. Two
    // students of one name with different seats are common and pass without a question.
    if (student == m_lastAdded &&
        m_dialogs.showMessage(this,
                              QStringLiteral("刚刚已经添加了%1（%2号），还要再添加一次吗？")
                                  .arg(编辑框1->text(), 编辑框2->text()),
                              QStringLiteral("信息"),
                              MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    if (ConfirmAddStudent(m_list, platform::GbkFromQString(编辑框1->text()),
                          platform::GbkFromQString(编辑框2->text()), m_dialogs, this)) {
        m_lastAdded = student;
        编辑框2->selectAll();
        编辑框1->setFocus();
        编辑框1->selectAll();
    }
}
