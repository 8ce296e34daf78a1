// The handlers of the roster editing page: single add, delete all, delete selected, the
// save-name box and the save.
#pragma once

#include <string>

class Dialogs;
class QLabel;
class QLineEdit;
class QWidget;
class ReportList;

// The controls of the editing page that the handlers work on.
struct EditPage {
    ReportList &list;       // 超级列表框1, the roster being edited
    QLabel &statusLabel;    // 透明标签2, the reminder and status line
    QLineEdit &saveNameBox; // 编辑框1, the class name to save under
    Dialogs &dialogs;
    QWidget *window; // parent of the message boxes
};

// "确定" of the add window: checks the two texts (GBK) and inserts the student at the top
// of the list, numbered with the list's new row count.
void ConfirmAddStudent(ReportList &list, const std::string &name, const std::string &seat,
                       Dialogs &dialogs, QWidget *window);

// Shows the reminder that the roster has unsaved changes.
void ShowSaveReminder(QLabel &statusLabel);

void DeleteAllStudents(const EditPage &page);
void DeleteSelectedStudent(const EditPage &page);

// A left-button press on the save-name box: the first one in a run clears the hint.
void PressSaveNameBox(QLineEdit &saveNameBox);

void SaveRoster(const EditPage &page);

// The hint the save-name box starts with, as GBK.
const std::string &SaveNameHint();
