// Batch import of a roster from any text file into the editing list.
#pragma once

#include <QString>

struct ClassList;
struct EditorState;

class Dialogs;
class QObject;
class ReportListModel;

// The class name an imported file stands for: its file name (after the path's last separator)
// up to the first "txt" (any case), without its first ".". '/home/t/名单/3年9班.txt' gives
// '3年9班'. A workbook or a .csv is named by its file name without the extension.
QString ImportedClassNameFromPath(const QString &path);

// What an import tells the teacher: how many students came in, and how many lines that are
// not blank gave none, with the first of them.
QString ImportReport(const ClassList &list);

// Shows the format hint, lets the user choose a file in the class folder, appends its
// students to the list (all of them, or none when the file is refused), remembers its class
// name for the save and says what it read.
// The open dialog's choices for a class list.
QString ClassListFilter();

void ImportRoster(ReportListModel &list, EditorState &editor, Dialogs &dialogs, QObject *window);
