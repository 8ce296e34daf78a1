#include "roster/RosterImport.h"

#include "core/Dialogs.h"
#include "core/Folders.h"
#include "core/ReportListModel.h"
#include "roster/ClassListFile.h"
#include "roster/RosterEditing.h"
#include "roster/RosterFormat.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString ImportedClassNameFromPath(const QString &path) {
    // The system's own separators end a folder: on Linux a "\\" is part of a file's name, and
    // cutting there would name the class after another one.
    const QString fileName = QFileInfo(path).fileName();
    if (fileName == path) {
        return {}; // no folder before the name
    }
    // Our addition: the other kinds it reads are named without their extension too.
    for (const QLatin1StringView kind : {".xlsx"_L1, ".xls"_L1, ".csv"_L1}) {
        if (path.size() > kind.size() && path.endsWith(kind, Qt::CaseInsensitive)) {
            return fileName.left(fileName.indexOf(kind, 0, Qt::CaseInsensitive));
        }
    }
    const qsizetype txt = fileName.indexOf("txt"_L1, 0, Qt::CaseInsensitive);
    if (txt < 0) {
        return {};
    }
    QString name = fileName.left(txt);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.remove(dot, 1);
    }
    return name;
}

QString ClassListFilter() {
    // Every kind the import reads, in either case of its extension (file names are case
    // sensitive here), and any file, for lists saved without a usual extension.
    return QStringLiteral("文档文件|*.txt;*.csv;*.xlsx;*.xls;*.TXT;*.CSV;*.XLSX;*.XLS|所有文件|*");
}

void ImportRoster(ReportListModel &list, EditorState &editor, Dialogs &dialogs, QObject *window) {
    dialogs.showMessage(
        window,
        QStringLiteral("格式是姓名加减号加座位号，例如\"Tovan-048\"\r\n导入后要记得保存修改哦"),
        DefaultMessageTitle(), MessageButtons::Ok);
    // The class folder: importing a saved class is how one is edited again.
    const std::optional<QString> chosen =
        dialogs.chooseFileToOpen(window, ClassFolder(), ClassListFilter());
    if (!chosen) {
        SweepBlankRows(list);
        return;
    }
    editor.ImportedClassName = ImportedClassNameFromPath(*chosen);
    editor.ImportedFrom = *chosen;
    const ClassListFile file = ReadClassListFile(*chosen);
    if (!file.refusal.isEmpty()) {
        SweepBlankRows(list);
        dialogs.showMessage(window, file.refusal, DefaultMessageTitle(), MessageButtons::Ok);
        return;
    }
    std::vector<ReportListModel::Row> rows;
    rows.reserve(file.list.students.size());
    for (const ImportedStudent &student : file.list.students) {
        rows.push_back({QString::number(student.line), student.name, student.seat});
    }
    list.appendRows(std::move(rows));
    SweepBlankRows(list);
    // Our addition: a class list read only in part, or not at all, is said, never silent.
    dialogs.showMessage(window, ImportReport(file.list), DefaultMessageTitle(), MessageButtons::Ok);
}

QString ImportReport(const ClassList &list) {
    QString report;
    if (!list.students.empty()) {
        report = QStringLiteral("导入了%1名同学。").arg(list.students.size());
    } else if (list.shape == ClassListShape::Table) {
        report = QStringLiteral("没有导入任何同学：表格里没有找到姓名。");
    } else {
        report = QStringLiteral("没有导入任何同学：文件里没有“姓名-座位号”这样的行。");
    }
    if (list.skipped > 0) {
        report += QStringLiteral("\r\n有%1行没有读出姓名，第一处是第%2行：")
                      .arg(list.skipped)
                      .arg(list.firstSkipped) +
                  list.firstSkippedText;
    }
    return report;
}
