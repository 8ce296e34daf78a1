#include "ui/ClassPickerWindow.h"

#include "ui/toolkit/Place.h"

#include <QComboBox>
#include <QPushButton>

namespace {

constexpr int kVisibleClasses = 15;

} // namespace

ClassPickerWindow::ClassPickerWindow(std::vector<FoundRoster> classes, QWidget *parent)
    : QDialog(parent), classCombo(Place(new QComboBox(this), "组合框1", {32, 32, 176, 20})),
      confirmButton(
          Place(new QPushButton(QStringLiteral("确定"), this), "按钮1", {152, 64, 56, 32})),
      m_classes(std::move(classes)) {
    setObjectName(QStringLiteral("ClassPickerWindow"));
    // Modal to the main window alone: the tray icon's menu, with 退出, stays in reach.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("请选择班级"));
    // Not moved: a dialog opens centred over its main window (over the screen without one),
    // where the teacher is looking, not in the screen's corner.
    setFixedSize(243, 171);
    classCombo->setPlaceholderText(QStringLiteral("点击选择班级"));
    // A scrolling list of a few rows, not every one of the 120 slots around the current one
    // (as the Fusion style would pop them up): the classes there are what the teacher sees.
    classCombo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    classCombo->setMaxVisibleItems(kVisibleClasses);
    confirmButton->setAutoDefault(false);
    confirmButton->setDefault(true); // Enter confirms the choice

    // Every slot of the list is an item, filled or not, so item i is class i.
    if (m_classes.size() > static_cast<size_t>(kListedClasses)) {
        m_classes.resize(static_cast<size_t>(kListedClasses));
    }
    for (const QString &label : ClassLabels(m_classes)) {
        classCombo->addItem(label);
    }
    for (int slot = static_cast<int>(m_classes.size()); slot < kListedClasses; ++slot) {
        classCombo->addItem(QString());
    }
    classCombo->setCurrentIndex(-1);
    connect(confirmButton, &QPushButton::clicked, this, &ClassPickerWindow::confirm);
}

void ClassPickerWindow::confirm() {
    const int index = classCombo->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_classes.size()) ||
        classCombo->itemText(index).isEmpty()) {
        emit emptyChoice();
        return;
    }
    m_chosenPath = m_classes[static_cast<size_t>(index)].path();
    accept();
}
