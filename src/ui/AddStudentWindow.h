// The small window "添加" that adds students one at a time to the editing list. It stays
// open for several adds; after each its boxes keep their texts, selected, so the next
// student's are typed over them, and the same student twice in a row is asked about.
#pragma once

#include <QDialog>

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportListModel;

class AddStudentWindow final : public QDialog {
    Q_OBJECT

public:
    AddStudentWindow(ReportListModel &list, Dialogs &dialogs, QWidget *parent);

private:
    void confirm();

    ReportListModel &m_list; // the editing list's rows
    Dialogs &m_dialogs;
    QLabel *nameCaption;
    QLineEdit *nameEdit; // the name
    QLabel *seatCaption;
    QLineEdit *seatEdit; // the seat number
    QPushButton *confirmButton;
    QPushButton *cancelButton;
    QString m_lastAdded; // name and seat of the student added last, "" before the first
};
