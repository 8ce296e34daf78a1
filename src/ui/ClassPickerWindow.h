// The small window "请选择班级": a combo box listing the classes a walk of the class folder
// found, one item per slot of the list.
#pragma once

#include "draw/ClassFolderWalk.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QPushButton;

class ClassPickerWindow final : public QDialog {
    Q_OBJECT

public:
    // Offers `classes` (at most kListedClasses are listed), in their order.
    ClassPickerWindow(std::vector<FoundRoster> classes, QWidget *parent);

    // The chosen class's roster file, a native path, once "确定" found a non-empty choice;
    // empty before.
    QString chosenPath() const { return m_chosenPath; }

signals:
    // "确定" with an empty choice.
    void emptyChoice();

private:
    void confirm();

    QComboBox *classCombo;
    QPushButton *confirmButton;
    std::vector<FoundRoster> m_classes;
    QString m_chosenPath;
};
