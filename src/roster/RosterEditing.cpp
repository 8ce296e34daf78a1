#include "roster/RosterEditing.h"

#include "core/Dialogs.h"
#include "core/FileProblemText.h"
#include "core/Folders.h"
#include "core/ReportListModel.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"
#include "web/TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace {

void Tell(Dialogs &dialogs, QObject *window, const QString &text) {
    dialogs.showMessage(window, text, QStringLiteral("提示"), MessageButtons::Ok);
}

} // namespace

QString SaveNameHint() {
    return QStringLiteral("保存名称如-3年9班");
}

void ShowSaveReminder(EditView &view) {
    view.showStatus(QStringLiteral("记得保存修改哦"));
}

bool ConfirmAddStudent(ReportListModel &list, const QString &name, const QString &seat,
                       Dialogs &dialogs, QObject *window) {
    bool added = false;
    if (name.isEmpty()) {
        Tell(dialogs, window, QStringLiteral("姓名不能为空!"));
    } else if (seat.isEmpty()) {
        Tell(dialogs, window, QStringLiteral("座号不能为空!"));
    } else if (name.contains(u'-') || seat.contains(u'-')) {
        // The file separates name and seat with "-", so such a student could not be read
        // back as typed after a save.
        Tell(dialogs, window, QStringLiteral("姓名和座号里不能有减号“-”!"));
    } else {
        const int row = list.insertRowAt(0);
        list.setCell(row, kNumberColumn, QString::number(list.rowCount()));
        list.setCell(row, kNameColumn, name);
        list.setCell(row, kSeatColumn, seat);
        added = true;
    }
    SweepBlankRows(list);
    return added;
}

void DeleteAllStudents(const EditPage &page) {
    page.list.removeAll();
    ShowSaveReminder(page.view);
}

void DeleteSelectedStudent(const EditPage &page) {
    ShowSaveReminder(page.view);
    const int selected = page.view.selectedRow();
    if (selected == -1) {
        Tell(page.dialogs, page.window, QStringLiteral("您还没选择项目!"));
        return;
    }
    const MessageAnswer answer =
        page.dialogs.showMessage(page.window, QStringLiteral("确定要删除吗?"),
                                 QStringLiteral("提示"), MessageButtons::OkCancel);
    if (answer == MessageAnswer::Ok) {
        page.list.removeRowAt(selected);
    }
}

void PressSaveNameBox(EditView &view, EditorState &editor) {
    if (!editor.SaveNameBoxPressed) {
        view.clearSaveName();
    }
    editor.SaveNameBoxPressed = true;
}

void SaveRoster(const EditPage &page) {
    const QString text = FormatRosterText(page.list);
    const QString folder = ClassFolder();
    page.view.showStatus(QStringLiteral("保存目录") + QDir::toNativeSeparators(folder + u'/'));

    const QString typed = page.view.saveName();
    const bool typedName = typed != SaveNameHint();
    const QString name = typedName ? typed : page.editor.ImportedClassName;
    // No name would write a hidden ".txt" that the next nameless save overwrites unasked.
    if (name.count(u' ') == name.size()) {
        page.view.showStatus(QStringLiteral("保存失败"));
        Tell(page.dialogs, page.window, QStringLiteral("请先填写班级名称!"));
        return;
    }
    // A separator in the name would put the file outside the class folder.
    if (name.contains(u'\\') || name.contains(u'/')) {
        page.view.showStatus(QStringLiteral("保存失败"));
        Tell(page.dialogs, page.window, QStringLiteral("班级名称里不能有“\\”或“/”!"));
        return;
    }
    const QString target = QDir(folder).filePath(name + QStringLiteral(".txt"));
    // Our change: saved under the imported name, it replaces without asking only the class
    // it was imported from; another class of that name (a list imported from elsewhere) is
    // asked about as a typed name is.
    const bool sameClass = !typedName && QFileInfo(page.editor.ImportedFrom).canonicalFilePath() ==
                                             QFileInfo(target).canonicalFilePath();
    if (!sameClass && platform::PathExists(target)) {
        const MessageAnswer answer =
            page.dialogs.showMessage(page.window, QStringLiteral("即将覆盖原文件是否确认。"),
                                     QStringLiteral("确认选择"), MessageButtons::OkCancel);
        if (answer != MessageAnswer::Ok) {
            return;
        }
    }
    if (!WriteRosterText(target, text)) {
        page.view.showStatus(QStringLiteral("保存失败"));
        // A full disk or a locked folder is named, so the teacher fixes the disk, not the name.
        const QString told = RosterNotSavedText(target, RosterFileBytes(text).size());
        if (told.isEmpty()) {
            Tell(page.dialogs, page.window, QStringLiteral("保存失败，请检查班级名称和保存目录!"));
        } else {
            page.dialogs.showMessage(page.window, told, QStringLiteral("提示"), MessageButtons::Ok);
        }
    }
}
