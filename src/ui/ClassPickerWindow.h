// The small window "请选择班级": a combo box listing the found roster files by slot.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

class ClassPickerWindow final : public QDialog {
    Q_OBJECT

public:
    explicit ClassPickerWindow(QWidget *parent);

    // The chosen slot (1..120) once "确定" found a non-empty choice; 0 before.
    int chosenSlot() const { return m_chosenSlot; }

    // Closing with the close box (or Esc) forgets the walk's count.
    void reject() override;

signals:
    // "确定" with an empty choice.
    void emptyChoice();

private:
    void confirm();

    QComboBox *classCombo;
    QPushButton *confirmButton;
    int m_chosenSlot = 0;
};
