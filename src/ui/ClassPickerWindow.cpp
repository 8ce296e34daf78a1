#include "ui/ClassPickerWindow.h"

#include "app/GlobalState.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QPushButton>

ClassPickerWindow::ClassPickerWindow(QWidget *parent)
    : QDialog(parent), 组合框1(new QComboBox(this)),
      按钮1(new QPushButton(QStringLiteral("确定"), this)) {
    setObjectName(QStringLiteral("ClassPickerWindow"));
    setWindowTitle(QStringLiteral("请选择班级"));
    move(50, 50);
    setFixedSize(243, 171);
    组合框1->setObjectName(QStringLiteral("组合框1"));
    组合框1->setGeometry(32, 32, 176, 20);
    组合框1->setPlaceholderText(QStringLiteral("点击选择班级"));
    按钮1->setObjectName(QStringLiteral("按钮1"));
    按钮1->setGeometry(152, 64, 56, 32);
    按钮1->setAutoDefault(false);
    按钮1->setDefault(true); // Enter confirms the choice

    // Every slot is an item, filled or not, so item i is slot i + 1.
    const GlobalState &state = Globals();
    for (int slot = 1; slot <= kRosterTableSlots; ++slot) {
        组合框1->addItem(platform::QStringFromGbk(state.RosterNameTable.get(slot)));
    }
    组合框1->setCurrentIndex(-1);
    connect(按钮1, &QPushButton::clicked, this, &ClassPickerWindow::confirm);
}

void ClassPickerWindow::confirm() {
    const int index = 组合框1->currentIndex();
    if (index < 0 || 组合框1->itemText(index).isEmpty()) {
        emit emptyChoice();
        return;
    }
    m_chosenSlot = index + 1;
    accept();
}

void ClassPickerWindow::reject() {
    Globals().FoundRosterCount = 0;
    QDialog::reject();
}
