#include "ui/ClassPickerWindow.h"

#include "core/GlobalState.h"
#include "platform/TextCodec.h"
#include "ui/toolkit/Place.h"

#include <QComboBox>
#include <QPushButton>

namespace {

constexpr int kVisibleClasses = 15;

} // namespace

ClassPickerWindow::ClassPickerWindow(QWidget *parent)
    : QDialog(parent), classCombo(Place(new QComboBox(this), "组合框1", {32, 32, 176, 20})),
      confirmButton(
          Place(new QPushButton(QStringLiteral("确定"), this), "按钮1", {152, 64, 56, 32})) {
    setObjectName(QStringLiteral("ClassPickerWindow"));
    // Modal to the main window alone: the tray icon's menu, with 退出, stays in reach.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("请选择班级"));
    move(50, 50);
    setFixedSize(243, 171);
    classCombo->setPlaceholderText(QStringLiteral("点击选择班级"));
    // A scrolling list of a few rows, not every one of the 120 slots around the current one
    // (as the Fusion style would pop them up): the classes there are what the teacher sees.
    classCombo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    classCombo->setMaxVisibleItems(kVisibleClasses);
    confirmButton->setAutoDefault(false);
    confirmButton->setDefault(true); // Enter confirms the choice

    // Every slot is an item, filled or not, so item i is slot i + 1.
    const GlobalState &state = Globals();
    for (int slot = 1; slot <= kRosterTableSlots; ++slot) {
        classCombo->addItem(platform::QStringFromGbk(state.RosterNameTable.get(slot)));
    }
    classCombo->setCurrentIndex(-1);
    connect(confirmButton, &QPushButton::clicked, this, &ClassPickerWindow::confirm);
}

void ClassPickerWindow::confirm() {
    const int index = classCombo->currentIndex();
    if (index < 0 || classCombo->itemText(index).isEmpty()) {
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
