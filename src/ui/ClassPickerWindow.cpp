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
    : QDialog(parent), 组合框1(Place(new QComboBox(this), "组合框1", {32, 32, 176, 20})),
      按钮1(Place(new QPushButton(QStringLiteral("确定"), this), "按钮1", {152, 64, 56, 32})) {
    setObjectName(QStringLiteral("ClassPickerWindow"));
    // Modal to the main window alone: the tray icon's menu, with 退出, stays in reach.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("请选择班级"));
    // Not moved: a dialog opens centred over its main window (over the screen without one),
    // where the teacher is looking, not in the screen's corner.
    setFixedSize(243, 171);
    组合框1->setPlaceholderText(QStringLiteral("点击选择班级"));
    // A scrolling list of a few rows, not every one of the 120 slots around the current one
    // (as the Fusion style would pop them up): the classes there are what the teacher sees.
    组合框1->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    组合框1->setMaxVisibleItems(kVisibleClasses);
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
