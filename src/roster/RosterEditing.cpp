#include "roster/RosterEditing.h"

#include "app/Folders.h"
#include "app/GlobalState.h"
#include "platform/FileSystem.h"
#include "platform/NativePath.h"
#include "platform/TextCodec.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/ReportList.h"
#include "web/TextUtils.h"

#include <QLabel>
#include <QLineEdit>

using platform::Gbk;
using platform::QStringFromGbk;

namespace {

void Tell(Dialogs &dialogs, QWidget *window, const char *utf8Text) {
    dialogs.showMessage(window, Gbk(utf8Text), Gbk("提示"), MessageButtons::Ok);
}

} // namespace

const std::string &SaveNameHint() {
    static const std::string hint = Gbk("保存名称如-3年9班");
    return hint;
}

void ShowSaveReminder(QLabel &statusLabel) {
    statusLabel.setText(QStringLiteral("记得保存修改哦"));
}

void ConfirmAddStudent(ReportList &list, const std::string &name, const std::string &seat,
                       Dialogs &dialogs, QWidget *window) {
    if (name.empty()) {
        Tell(dialogs, window, "姓名不能为空!");
    } else if (seat.empty()) {
        Tell(dialogs, window, "座号不能为空!");
    } else if (name.find('-') != std::string::npos || seat.find('-') != std::string::npos) {
        // The file separates name and seat with "-", so such a student could not be read
        // back as typed after a save.
        Tell(dialogs, window, "姓名和座号里不能有减号“-”!");
    } else {
        const int row = list.insertRow(0);
        list.setCell(row, kNumberColumn, std::to_string(list.rowCount()));
        list.setCell(row, kNameColumn, name);
        list.setCell(row, kSeatColumn, seat);
    }
    SweepBlankRows(list.rows());
}

void DeleteAllStudents(const EditPage &page) {
    page.list.removeAllRows();
    ShowSaveReminder(page.statusLabel);
}

void DeleteSelectedStudent(const EditPage &page) {
    ShowSaveReminder(page.statusLabel);
    const int selected = page.list.currentRow();
    if (selected == -1) {
        Tell(page.dialogs, page.window, "您还没选择项目!");
        return;
    }
    const MessageAnswer answer = page.dialogs.showMessage(page.window, Gbk("确定要删除吗?"),
                                                          Gbk("提示"), MessageButtons::OkCancel);
    if (answer == MessageAnswer::Ok) {
        page.list.removeRow(selected);
    }
}

void PressSaveNameBox(QLineEdit &saveNameBox) {
    if (!Globals().SaveNameBoxPressed) {
        saveNameBox.clear();
    }
    Globals().SaveNameBoxPressed = true;
}

void SaveRoster(const EditPage &page) {
    const std::string text = FormatRosterText(page.list.rows());
    const std::string folder = ClassFolder() + "\\";
    page.statusLabel.setText(QStringLiteral("保存目录") + platform::NativePathFromText(folder));

    const std::string typed = platform::GbkFromQString(page.saveNameBox.text());
    const bool typedName = typed != SaveNameHint();
    const std::string name = typedName ? typed : Globals().ImportedClassName;
    // No name would write a hidden ".txt" that the next nameless save overwrites unasked.
    if (name.find_first_not_of(' ') == std::string::npos) {
        page.statusLabel.setText(QStringLiteral("保存失败"));
        Tell(page.dialogs, page.window, "请先填写班级名称!");
        return;
    }
    // A separator in the name would put the file outside the class folder.
    if (FindText(name, "\\") > 0 || name.find('/') != std::string::npos) {
        page.statusLabel.setText(QStringLiteral("保存失败"));
        Tell(page.dialogs, page.window, "班级名称里不能有“\\”或“/”!");
        return;
    }
    const std::string target = folder + name + ".txt";
    if (typedName && platform::PathExists(target)) {
        const MessageAnswer answer =
            page.dialogs.showMessage(page.window, Gbk("即将覆盖原文件是否确认。"), Gbk("确认选择"),
                                     MessageButtons::OkCancel);
        if (answer != MessageAnswer::Ok) {
            return;
        }
    }
    if (!WriteRosterText(target, text)) {
        page.statusLabel.setText(QStringLiteral("保存失败"));
        Tell(page.dialogs, page.window, "保存失败，请检查班级名称和保存目录!");
    }
}
