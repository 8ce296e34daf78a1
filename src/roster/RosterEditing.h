// The handlers of the roster editing page: single add, delete all, delete selected, the
// save-name box and the save.
#pragma once

#include <QString>
#include <string>

class Dialogs;
class QObject;
class ReportListModel;

// What the handlers see of the editing page's controls; the window implements it on them.
class EditView {
public:
    virtual ~EditView() = default;
    // 透明标签2, the reminder and status line.
    virtual void showStatus(const QString &text) = 0;
    // 编辑框1, the class name to save under.
    virtual QString saveName() const = 0;
    virtual void clearSaveName() = 0;
    // The row selected in 超级列表框1, or -1 when none is.
    virtual int selectedRow() const = 0;
};

// What the editing page remembers between its handlers, for as long as its window lives.
struct EditorState {
    // Base name of the last imported roster file: the class name a save uses by default.
    QString ImportedClassName;
    // Our addition: the file that name came from (a native path), so a save under the name
    // replaces that class without asking but never another class of the same name unasked.
    QString ImportedFrom;
    // Whether the save-name box has been pressed once in this run.
    bool SaveNameBoxPressed = false;
};

// The rows and controls of the editing page that the handlers work on.
struct EditPage {
    ReportListModel &list; // 超级列表框1's rows, the roster being edited
    EditView &view;
    EditorState &editor;
    Dialogs &dialogs;
    QObject *window; // the message boxes' window
};

// "确定" of the add window: checks the two texts and inserts the student at the top
// of the list, numbered with the list's new row count. True when the student was added.
bool ConfirmAddStudent(ReportListModel &list, const QString &name, const QString &seat,
                       Dialogs &dialogs, QObject *window);

// Shows the reminder that the roster has unsaved changes.
void ShowSaveReminder(EditView &view);

void DeleteAllStudents(const EditPage &page);
void DeleteSelectedStudent(const EditPage &page);

// A left-button press on the save-name box: the first one in a run clears the hint.
void PressSaveNameBox(EditView &view, EditorState &editor);

void SaveRoster(const EditPage &page);

// The hint the save-name box starts with.
QString SaveNameHint();
